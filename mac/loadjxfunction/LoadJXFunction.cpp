/*
 * Binds three host services by name on first use and forwards calls to them. Each wrapper in kx
 * passes its slot to Bound, which returns the stored pointer or has ExtCodeLoadJXFunction find the
 * host bundle, look up the symbol and fill the slot. The slots share one cached bundle, so the
 * bundle search is not repeated once it has succeeded. If the bundle or the symbol is not found,
 * an alert is shown, the slot stays null and the wrapper returns kHostBindFailed; the next call
 * tries again.
 */
#include "mac/loadjxfunction/LoadJXFunction.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"

// The string is the exact symbol name looked up in the bundle and also the name shown in alerts.
FunctionPtrStorage gHostArraySetSize = {{nullptr}, "HostArraySetSize"};
FunctionPtrStorage gHostConfigValue = {{nullptr}, "HostConfigValue"};
FunctionPtrStorage gHostRegisterCleanup = {{nullptr}, "HostRegisterCleanup"};

namespace {

// Null means not found yet. No lock guards the search, so threads racing on first use may each run
// it and store their own result.
std::atomic<kxplat::BundleRef> gJXRTBundle{nullptr};

const char kAlertHeader[] = "Library Calling a Quillon Function";

typedef kxplat::BundleRef (*GetBundleProc)();

// The broker's answer wins; otherwise the loaded bundles are scanned. A development bundle is
// returned at once, while a runtime bundle is only remembered, because a development one may still
// follow. With runtime A, development D, runtime B in that order the result is D; without D it is
// A.
kxplat::BundleRef LookupQuillonRunTimeBundle(const char* fnName)
{
    kxplat::BundleRef broker = kxplat::BundleWithIdentifier(kxplat::BrokerIdentifier());
    if (broker) {
        auto get = reinterpret_cast<GetBundleProc>(kxplat::BundleFunction(broker, "GetQuillonBundle"));
        if (get) {
            kxplat::BundleRef rt = get();
            if (rt) return rt;
        }
    }
    const char* devId = kxplat::DevSystemIdentifier();
    const char* rtId = kxplat::RuntimeIdentifier();
    kxplat::BundleRef runtime = nullptr;
    for (kxplat::BundleRef b : kxplat::AllBundles()) {
        if (!b) continue;
        const char* id = kxplat::BundleIdentifier(b);
        if (!id) continue;
        if (std::strcmp(id, devId) == 0) {
            LogFPrintf("LookupQuillonRunTimeBundle: Fallback found a HMB bundle %p for function \"%s\"\n  bundle = ",
                       b, fnName);
            std::fprintf(stderr, "%s\n", kxplat::BundleDescription(b).c_str());
            return b;
        }
        if (!runtime && std::strcmp(id, rtId) == 0) {
            LogFPrintf(
                "LookupQuillonRunTimeBundle: Fallback found a runtime bundle %p for function \"%s\"\n  bundle = ", b,
                fnName);
            std::fprintf(stderr, "%s\n", kxplat::BundleDescription(b).c_str());
            runtime = b;
        }
    }
    return runtime;
}

}  // namespace

void* ExtCodeLoadJXFunction(FunctionPtrStorage* ps)
{
    kxplat::BundleRef bundle = gJXRTBundle.load(std::memory_order_acquire);
    if (!bundle) {
        bundle = LookupQuillonRunTimeBundle(ps->functionName);
        // Storing a null result is harmless: it reads as not found yet, so a later call searches
        // again.
        gJXRTBundle.store(bundle, std::memory_order_release);
        if (!bundle) {
            ExitAlert("Couldn't find Quillon bundle", ps->functionName);
            return nullptr;
        }
    }
    void* fn = kxplat::BundleFunction(bundle, ps->functionName);
    if (!fn) {
        ExitAlert("Had Quillon bundle but failed to find function", ps->functionName);
        return nullptr;
    }
    // The release store pairs with the acquire load in Bound.
    ps->functionPtr.store(fn, std::memory_order_release);
    return fn;
}

int FormatLogPrefix(char* buf, size_t size, int year, int month, int day, int hour, int minute, double seconds,
                    int pid)
{
    return std::snprintf(buf, size, "%04d-%02d-%02d %02d:%02d:%06.3f - pid=%d: ", year, month, day, hour, minute,
                         seconds + 0.0005, pid);
}

void LogFPrintf(const char* fmt, ...)
{
    kxplat::LocalTime t = kxplat::CurrentLocalTime();
    char prefix[96];
    FormatLogPrefix(prefix, sizeof prefix, t.year, t.month, t.day, t.hour, t.minute, t.seconds,
                    static_cast<int>(getpid()));
    // Format the whole line first so that concurrent writers do not interleave.
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    va_copy(ap2, ap);
    // This pass only measures, and it uses up ap, so the second pass needs the copy. For n = 5 the
    // buffer takes 6 bytes and the append drops the terminator. If n is zero or negative, only the
    // prefix is written.
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string line(prefix);
    if (n > 0) {
        std::vector<char> body(static_cast<size_t>(n) + 1);
        std::vsnprintf(body.data(), body.size(), fmt, ap2);
        line.append(body.data(), static_cast<size_t>(n));
    }
    va_end(ap2);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void ExitAlert(const char* msg, const char* fName)
{
    char buf[256];
    // Text beyond 255 characters is cut off.
    std::snprintf(buf, sizeof buf, "%s; function= \"%s\"", msg, fName);
    kxplat::DisplayAlert(kAlertHeader, buf);
}

namespace kx {

namespace {
void* Bound(FunctionPtrStorage& slot)
{
    void* f = slot.functionPtr.load(std::memory_order_acquire);
    return f ? f : ExtCodeLoadJXFunction(&slot);
}
}  // namespace

int32 HostArraySetSize(int32 typeCode, int32 nDims, void* handleAddr, int32 count)
{
    // The symbol is untyped, so this signature must match the host's function exactly; nothing
    // checks it.
    typedef int32 (*Fn)(int32, int32, void*, int32);
    auto f = reinterpret_cast<Fn>(Bound(gHostArraySetSize));
    return f ? f(typeCode, nDims, handleAddr, count) : kHostBindFailed;
}

int32 HostConfigValue(uint32_t tag, const uint8_t* key, void* value)
{
    typedef int32 (*Fn)(uint32_t, const uint8_t*, void*);
    auto f = reinterpret_cast<Fn>(Bound(gHostConfigValue));
    return f ? f(tag, key, value) : kHostBindFailed;
}

int32 HostRegisterCleanup(CleanupProc proc, void* data, int32 mode)
{
    typedef int32 (*Fn)(CleanupProc, void*, int32);
    auto f = reinterpret_cast<Fn>(Bound(gHostRegisterCleanup));
    return f ? f(proc, data, mode) : kHostBindFailed;
}

}  // namespace kx
