// Stand-in host runtime: what a host must provide for the library to run.
#include "quillon_host.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
// The bundle identifier the library's platform layer reads. Sized so it can be set
// from the environment at load.
QH_API char QuillonBundleIdentifier[128] = "org.quillon.broker";
}

namespace {

// One registered procedure with its argument. Entries stay in the list after they have run, so the
// count covers every registration.
struct Cleanup {
    void (*proc)(void*);
    void* data;
    int32_t mode;
    bool ran;
};

// Guards gConfig and gCleanups; the counters and switches below are atomics and need no lock.
std::mutex gLock;
std::map<std::string, int32_t> gConfig;
std::vector<Cleanup> gCleanups;
std::atomic<int32_t> gConfigQueries{0};
std::atomic<int32_t> gResizes{0};
// Countdown to the injected failure: 0 means none is pending, 1 that the next resize fails.
std::atomic<int32_t> gFailIn{0};
std::atomic<int32_t> gFailCode{0};
std::atomic<int32_t> gBrokerAnswers{1};

// An unknown type code returns false and leaves both outputs unset, so callers must test the
// result first.
bool ElementInfo(int32_t typeCode, size_t* size, size_t* align)
{
    switch (typeCode) {
    case 10: *size = 8; *align = alignof(double); return true;
    case 13: *size = 16; *align = alignof(double); return true;
    case 3:
    case 7: *size = 4; *align = 4; return true;
    case 5: *size = 1; *align = 1; return true;
    default: return false;
    }
}

// Size words come first; elements follow at the first offset their alignment allows,
// which is where a C struct {int32 sizes...; T elt[1];} puts them.
size_t HeaderBytes(int32_t nDims, size_t align)
{
    // Rounds the size words up to the alignment: one word before doubles takes 4 bytes and becomes
    // 8, while one word before int32 stays at 4.
    size_t h = 4u * static_cast<size_t>(nDims);
    return (h + align - 1) / align * align;
}

void* AllocBlock(int32_t typeCode, int32_t nDims, int64_t count, void* old)
{
    size_t es, al;
    if (!ElementInfo(typeCode, &es, &al)) return nullptr;
    // A count of 0 still gets room for one element, so the block pointer is not null for an empty
    // array.
    size_t bytes = HeaderBytes(nDims, al) + es * static_cast<size_t>(count > 0 ? count : 1);
    // With old null this allocates afresh. On failure the old block stays valid and still belongs
    // to the caller's handle.
    return std::realloc(old, bytes);
}

void SeedConfigFromEnvironment()
{
    const char* env = std::getenv("QUILLON_CONFIG");
    if (!env) return;
    std::string s(env);
    size_t pos = 0;
    // When pos equals the length, one last empty item is read; it has no '=' and is skipped, and
    // pos then passes the end.
    while (pos <= s.size()) {
        size_t end = s.find(',', pos);
        if (end == std::string::npos) end = s.size();
        std::string item = s.substr(pos, end - pos);
        size_t eq = item.find('=');
        if (eq != std::string::npos) {
            // Nothing is trimmed, and any value but "true" or "1" counts as false. A repeated key
            // keeps its last value.
            std::string v = item.substr(eq + 1);
            gConfig[item.substr(0, eq)] = (v == "true" || v == "1") ? 1 : 0;
        }
        pos = end + 1;
    }
}

// Its constructor runs at load. The object must stay below gConfig, since globals in one source
// are constructed in order and the map has to exist before it is filled.
struct Startup {
    Startup()
    {
        const char* id = std::getenv("KESTREL_BROKER_ID");
        if (id && *id) {
            std::strncpy(QuillonBundleIdentifier, id, sizeof QuillonBundleIdentifier - 1);
            // strncpy adds no terminator when the identifier fills the 127 bytes it may copy.
            QuillonBundleIdentifier[sizeof QuillonBundleIdentifier - 1] = '\0';
        }
        SeedConfigFromEnvironment();
    }
} gStartup;

}  // namespace

extern "C" {

// Resizes the block but does not write its size words: the caller sets them after success. They
// must still hold the old sizes on entry, because they tell how many elements to keep. count is
// the total number of elements, rows times columns for 2-D.
int32_t HostArraySetSize(int32_t typeCode, int32_t nDims, void* handleAddr, int32_t count)
{
    gResizes.fetch_add(1);
    // One atomic step per resize, so concurrent resizes count down exactly once each.
    int32_t k = gFailIn.load();
    // A failed exchange reloads k, so k ends as the value this call took. Starting from 3,
    // successive calls take 3, 2 and 1, and the third fails.
    while (k > 0 && !gFailIn.compare_exchange_weak(k, k - 1)) {
    }
    if (k == 1) {
        int32_t code = gFailCode.load();
        // A stored code of 0 becomes 2, so an injected failure can't be read as success.
        return code != 0 ? code : 2;
    }
    if (!handleAddr || (nDims != 1 && nDims != 2) || count < 0) return 1;
    void*** hp = static_cast<void***>(handleAddr);
    void** handle = *hp;
    if (!handle) {
        handle = static_cast<void**>(std::calloc(1, sizeof(void*)));
        if (!handle) return 2;
        *hp = handle;
    }
    size_t es, al;
    if (!ElementInfo(typeCode, &es, &al)) return 1;
    size_t header = HeaderBytes(nDims, al);
    int32_t oldCount = 0;
    if (*handle) {
        const int32_t* words = static_cast<const int32_t*>(*handle);
        int64_t c = words[0];
        if (nDims == 2) c = static_cast<int64_t>(words[0]) * words[1];
        if (c < 0) c = 0;
        // Capped at count, so shrinking clears nothing. Growing from 20 to 30 elements clears the
        // last 10.
        oldCount = static_cast<int32_t>(c < count ? c : count);
    }
    void* nb = AllocBlock(typeCode, nDims, count, *handle);
    if (!nb) return 2;
    // Existing contents up to the new size are kept; the rest starts zeroed.
    if (count > oldCount)
        std::memset(static_cast<char*>(nb) + header + es * static_cast<size_t>(oldCount), 0,
                    es * static_cast<size_t>(count - oldCount));
    *handle = nb;
    return 0;
}

int32_t HostConfigValue(uint32_t tag, const uint8_t* pascalKey, void* value)
{
    gConfigQueries.fetch_add(1);
    if (tag != 0x6C6F6F42u || !pascalKey || !value) return 1;
    // The first byte is the key's length; the text needs no terminator.
    std::string key(reinterpret_cast<const char*>(pascalKey + 1), pascalKey[0]);
    std::lock_guard<std::mutex> g(gLock);
    auto it = gConfig.find(key);
    if (it == gConfig.end()) return 1;  // unanswered: the value stays as it was
    *static_cast<int32_t*>(value) = it->second;
    return 0;
}

int32_t HostRegisterCleanup(void (*proc)(void*), void* data, int32_t mode)
{
    if (!proc) return 1;
    std::lock_guard<std::mutex> g(gLock);
    gCleanups.push_back({proc, data, mode, false});
    return 0;
}

void* GetQuillonBundle(void)
{
    if (!gBrokerAnswers.load()) return nullptr;
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&GetQuillonBundle), &info) || !info.dli_fname) return nullptr;
    // RTLD_NOLOAD yields a handle only for an object already loaded, but still adds a reference.
    void* h = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (h) dlclose(h);  // this object stays loaded; keep no extra reference
    return h;
}

void* qhNewArray1D(int32_t typeCode, int32_t n)
{
    void** handle = static_cast<void**>(std::calloc(1, sizeof(void*)));
    if (!handle) return nullptr;
    // Goes through the service, so creating an array counts as a resize and can meet the injected
    // failure.
    if (HostArraySetSize(typeCode, 1, &handle, n < 0 ? 0 : n) != 0) {
        std::free(handle);
        return nullptr;
    }
    static_cast<int32_t*>(*handle)[0] = n < 0 ? 0 : n;
    return handle;
}

void* qhNewArray2D(int32_t typeCode, int32_t rows, int32_t cols)
{
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
    // In 32 bits, 65536 by 65536 would wrap to 0; the 64-bit product is refused instead.
    int64_t total = static_cast<int64_t>(rows) * cols;
    if (total > 2147483647) return nullptr;
    void** handle = static_cast<void**>(std::calloc(1, sizeof(void*)));
    if (!handle) return nullptr;
    if (HostArraySetSize(typeCode, 2, &handle, static_cast<int32_t>(total)) != 0) {
        std::free(handle);
        return nullptr;
    }
    static_cast<int32_t*>(*handle)[0] = rows;
    static_cast<int32_t*>(*handle)[1] = cols;
    return handle;
}

void qhFreeArray(void* handle)
{
    if (!handle) return;
    void** h = static_cast<void**>(handle);
    // The block and the cell pointing to it are separate allocations, and the block must go first
    // while the cell can still be read.
    std::free(*h);
    std::free(h);
}

void qhSetConfigBool(const char* key, int32_t value)
{
    if (!key) return;
    std::lock_guard<std::mutex> g(gLock);
    gConfig[key] = value ? 1 : 0;
}

void qhClearConfig(const char* key)
{
    if (!key) return;
    std::lock_guard<std::mutex> g(gLock);
    gConfig.erase(key);
}

int32_t qhConfigQueryCount(void) { return gConfigQueries.load(); }

void qhInjectResizeFailure(int32_t k, int32_t code)
{
    // Stored before the countdown, so a resize that sees the new countdown also finds its code.
    gFailCode.store(code);
    gFailIn.store(k > 0 ? k : 0);
}

int32_t qhResizeCount(void) { return gResizes.load(); }

int32_t qhCleanupCount(void)
{
    std::lock_guard<std::mutex> g(gLock);
    return static_cast<int32_t>(gCleanups.size());
}

int32_t qhRunCleanups(void)
{
    // Run outside the lock: a clean-up may call back into the host.
    std::vector<Cleanup> pending;
    {
        std::lock_guard<std::mutex> g(gLock);
        for (Cleanup& c : gCleanups)
            if (!c.ran) {
                // Marked before it runs, so a nested call doesn't repeat it. Procedures registered
                // meanwhile wait for the next call.
                c.ran = true;
                pending.push_back(c);
            }
    }
    for (const Cleanup& c : pending) c.proc(c.data);
    return static_cast<int32_t>(pending.size());
}

void qhSetBrokerAnswers(int32_t answers) { gBrokerAnswers.store(answers ? 1 : 0); }

}  // extern "C"
