#include "platform/Platform.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/time.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mac/loadjxfunction/LoadJXFunction.h"

namespace kxplat {

const char kBundleIdentifierSymbol[] = "QuillonBundleIdentifier";

namespace {

struct link_map* MapOf(void* handle)
{
    struct link_map* lm = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &lm) != 0) return nullptr;
    return lm;
}

// dlsym on a handle also searches the object's dependencies (and, for the main
// program, the global scope); accept only a symbol the object defines itself.
void* OwnSymbol(BundleRef bundle, const char* name)
{
    if (!bundle || !name) return nullptr;
    dlerror();
    void* sym = dlsym(bundle, name);
    if (!sym) return nullptr;
    Dl_info info;
    struct link_map* owner = nullptr;
    if (!dladdr1(sym, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) || !owner) return nullptr;
    return owner == MapOf(bundle) ? sym : nullptr;
}

// Only records names: the loader holds its lock while it walks the objects, and a
// dlopen or dlclose from inside the walk can deadlock against a thread that is
// loading a library at the same moment.
int CollectObjectName(struct dl_phdr_info* info, size_t, void* data)
{
    auto* out = static_cast<std::vector<std::string>*>(data);
    const char* name = info->dlpi_name;
    out->emplace_back(name ? name : "");
    return 0;
}

const char* Setting(const char* env, const char* fallback)
{
    const char* v = std::getenv(env);
    return (v && *v) ? v : fallback;
}

std::atomic<int> gAlertCount{0};

}  // namespace

std::vector<BundleRef> AllBundles()
{
    std::vector<std::string> names;
    dl_iterate_phdr(CollectObjectName, &names);
    std::vector<BundleRef> out;
    for (const std::string& name : names) {
        void* h = nullptr;
        if (name.empty()) {
            if (out.empty()) h = dlopen(nullptr, RTLD_LAZY);  // the main program comes first
        } else {
            h = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
            // The object was loaded already; give back the reference NOLOAD took.
            if (h) dlclose(h);
        }
        if (h) out.push_back(h);
    }
    return out;
}

const char* BundleIdentifier(BundleRef bundle)
{
    return static_cast<const char*>(OwnSymbol(bundle, kBundleIdentifierSymbol));
}

BundleRef BundleWithIdentifier(const char* identifier)
{
    if (!identifier) return nullptr;
    for (BundleRef b : AllBundles()) {
        const char* id = BundleIdentifier(b);
        if (id && std::strcmp(id, identifier) == 0) return b;
    }
    return nullptr;
}

void* BundleFunction(BundleRef bundle, const char* name) { return OwnSymbol(bundle, name); }

std::string BundleDescription(BundleRef bundle)
{
    struct link_map* lm = MapOf(bundle);
    const char* id = BundleIdentifier(bundle);
    char buf[512];
    std::snprintf(buf, sizeof buf, "<bundle %p \"%s\" %s>", bundle, id ? id : "",
                  (lm && lm->l_name && *lm->l_name) ? lm->l_name : "(main program)");
    return buf;
}

const char* BrokerIdentifier() { return Setting("KESTREL_BROKER_ID", "org.quillon.broker"); }
const char* DevSystemIdentifier() { return Setting("KESTREL_DEVSYSTEM_ID", "org.quillon.devsystem"); }
const char* RuntimeIdentifier() { return Setting("KESTREL_RUNTIME_ID", "org.quillon.runtime"); }

LocalTime CurrentLocalTime()
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tmv;
    localtime_r(&ts.tv_sec, &tmv);
    LocalTime t;
    t.year = tmv.tm_year + 1900;
    t.month = tmv.tm_mon + 1;
    t.day = tmv.tm_mday;
    t.hour = tmv.tm_hour;
    t.minute = tmv.tm_min;
    t.seconds = tmv.tm_sec + ts.tv_nsec * 1e-9;
    return t;
}

void DisplayAlert(const char* header, const char* message)
{
    gAlertCount.fetch_add(1);
    LogFPrintf("%s: %s\n", header ? header : "", message ? message : "");
}

int AlertCount() { return gAlertCount.load(); }

uint32_t SystemVersion()
{
    const char* v = std::getenv("KESTREL_SYSTEM_VERSION");
    if (!v || !*v) return kDefaultSystemVersion;
    char* end = nullptr;
    unsigned long x = std::strtoul(v, &end, 16);
    if (end == v || *end != '\0' || x > 0xFFFFFFFFul) return kDefaultSystemVersion;
    return static_cast<uint32_t>(x);
}

}  // namespace kxplat
