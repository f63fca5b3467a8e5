// libFuzzer entry: decodes an input into a few calls of registered entry points,
// checks the output contract after each, and at the end of the input that the host's
// clean-ups leave no FFT plan cached.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>

#include "Fuzz.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

namespace kfuzz {
namespace {

std::vector<EntryPoint>& Table()
{
    static std::vector<EntryPoint> table;
    return table;
}

// An entry point's place on a ring of 2^32 keys, from its name alone (FNV-1a): an input
// names a key and calls the first entry at or after it, so entry points added later take
// over only the inputs whose keys fall just before theirs, and the corpus keeps its aim.
uint32_t NameKey(const char* name)
{
    uint32_t h = 2166136261u;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c; ++c) h = (h ^ *c) * 16777619u;
    return h;
}

const EntryPoint& Select(const std::vector<EntryPoint>& t, uint32_t key)
{
    auto it = std::lower_bound(t.begin(), t.end(), key,
                               [](const EntryPoint& e, uint32_t k) { return NameKey(e.name) < k; });
    return it == t.end() ? t.front() : *it;
}

// Plan slots and plans of the current input.
std::vector<std::unique_ptr<yvfft_table**>> gSlots;

const double kHostile[] = {
    NAN, -NAN, INFINITY, -INFINITY, 0.0, -0.0, DBL_MIN, -DBL_MIN, 4.9406564584124654e-324,
    -4.9406564584124654e-324, 2.2250738585072009e-308, DBL_MAX, -DBL_MAX, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0,
    DBL_EPSILON, 1e-300, -1e-300, 1e300, -1e300, 1e16, -1e16, 9e12, 8796093022208.0, 2147483647.0,
    -2147483648.0, 1e9, 4294967296.0, 1e-8, 30.0, -30.0, 100.0, 700.0, 710.0, -745.0, 1e5, 0.9, -0.9,
    0.999999, 1.000001, 3.141592653589793, 1e-17, 2.5, -2.5, 200.0, -10.0,
};
const int32_t kHostileInt[] = {INT32_MIN, INT32_MIN + 1, -2, -1, 0, 1, 2, 3, INT32_MAX - 1, INT32_MAX,
                               1 << 20, 65536, 1000, 100000, -100000, 200, 150};
const int32_t kCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 13, 16, 17, 23, 29, 31, 32, 43, 47, 53, 64, 97, 101,
                           127, 128, 251, 256, 509, 997, 1000, 1024, 1031, 4096, 4099, 65521, 65536, 65537,
                           131072, 1 << 20, (1 << 20) + 1, 1021 * 1031};

}  // namespace

[[noreturn]] void Fail(const char* what, const char* detail)
{
    std::fprintf(stderr, "kestrel fuzz: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
    std::abort();
}

std::vector<void (*)()>& Releasers()
{
    static std::vector<void (*)()> list;
    return list;
}

int AtInputEnd(void (*release)())
{
    Releasers().push_back(release);
    return static_cast<int>(Releasers().size());
}

int Register(std::initializer_list<EntryPoint> entries)
{
    for (const EntryPoint& e : entries) Table().push_back(e);
    return static_cast<int>(Table().size());
}

double ScalarTimeLimitMs()
{
    static const double limit = [] {
        const char* s = std::getenv("KESTREL_FUZZ_SCALAR_MS");
        return s && *s ? std::atof(s) : 40.0;
    }();
    return limit;
}

double Input::Double()
{
    uint8_t k = U8();
    if (k < 128) return kHostile[k % (sizeof kHostile / sizeof kHostile[0])];
    if (k < 160) return static_cast<double>(static_cast<int8_t>(U8()));
    if (k < 176) return static_cast<int8_t>(U8()) + 0.5;
    if (k < 224) {
        // Moderate magnitudes across the range: mantissa and a binary exponent.
        double m = static_cast<int16_t>(U16()) / 32768.0;
        return std::ldexp(m, static_cast<int8_t>(U8()) % 64);
    }
    uint64_t bits = U64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

int32_t Input::Int()
{
    uint8_t k = U8();
    if (k < 128) return kHostileInt[k % (sizeof kHostileInt / sizeof kHostileInt[0])];
    if (k < 224) return static_cast<int8_t>(U8());
    return static_cast<int32_t>(U32());
}

int32_t Input::Count(int32_t cap)
{
    uint8_t k = U8();
    int32_t n;
    if (k < 96)
        n = kCounts[k % (sizeof kCounts / sizeof kCounts[0])];
    else if (k < 224)
        n = U8() % 70;
    else
        n = static_cast<int32_t>(U32() % ((1u << 20) + 2));
    return n < cap ? n : cap;
}

int32_t Input::CountOrBad(int32_t cap)
{
    static const int32_t kBad[] = {INT32_MIN, -1, 0, INT32_MIN + 1, -2};
    uint8_t k = U8();
    return (k & 7) == 7 ? kBad[(k >> 3) % 5] : Count(cap);
}

void FillDoubles(Input& in, double* v, int64_t n)
{
    if (n <= 0) return;
    double pool[8];
    int np = 1 + in.U8() % 8;
    for (int i = 0; i < np; ++i) pool[i] = in.Double();
    switch (in.U8() & 3) {
    case 0:  // repeated pool
        for (int64_t i = 0; i < n; ++i) v[i] = pool[i % np];
        break;
    case 1:  // a ramp from the first value
        for (int64_t i = 0; i < n; ++i) v[i] = pool[0] + static_cast<double>(i) * pool[np - 1];
        break;
    case 2:  // pseudo-random in [-1, 1) scaled by the first value, hostile values spliced in
    {
        uint64_t s = in.U32() | 1;
        for (int64_t i = 0; i < n; ++i) {
            s ^= s << 13;
            s ^= s >> 7;
            s ^= s << 17;
            v[i] = (static_cast<double>(s >> 11) / 4503599627370496.0 - 1.0) * (std::isfinite(pool[0]) ? pool[0] : 1.0);
        }
        for (int i = 1; i < np; ++i) v[(static_cast<uint64_t>(i) * 2654435761u) % n] = pool[i];
        break;
    }
    default:  // straight from the input, then zeros
        for (int64_t i = 0; i < n; ++i) v[i] = in.empty() ? 0.0 : in.Double();
        break;
    }
}

void FillInts(Input& in, int32_t* v, int64_t n, bool smallValues)
{
    if (n <= 0) return;
    int32_t pool[8];
    int np = 1 + in.U8() % 8;
    for (int i = 0; i < np; ++i) pool[i] = smallValues ? static_cast<int32_t>(in.U8() % 8) : in.Int();
    bool ramp = in.Bool();
    for (int64_t i = 0; i < n; ++i) v[i] = ramp ? static_cast<int32_t>(i % (pool[0] > 0 ? pool[0] : 1)) : pool[i % np];
}

Call::~Call()
{
    for (Held& h : held_) qhFreeArray(h.handle);
}

void Call::MarkOutput(void* handle)
{
    for (Held& h : held_)
        if (h.handle == handle) {
            h.output = true;
            return;
        }
    Fail("an output that is no array of this call");
}

yvfft_table*** Call::PlanSlot()
{
    uint8_t k = in_.U8();
    if (k == 255) return nullptr;
    // Reuse a slot of this input now and then: the same call site called again.
    if (!gSlots.empty() && (k & 3) == 3) return gSlots[k % gSlots.size()].get();
    gSlots.push_back(std::make_unique<yvfft_table**>(nullptr));
    return gSlots.back().get();
}

void Call::Arm()
{
    for (Held& h : held_) {
        const int32_t* words = *static_cast<const int32_t* const*>(h.handle);
        h.before[0] = words[0];
        h.before[1] = h.dims == 2 ? words[1] : 0;
    }
    uint8_t k = in_.U8();
    if ((k & 7) == 7) qhInjectResizeFailure(1 + (k >> 3) % 4, (k & 0x80) ? 2 : -1);
    if ((k & 0x38) == 0x38) ZEBInjectAllocFailure(1 + in_.U8() % 8);
}

void Call::Disarm()
{
    qhInjectResizeFailure(0, 0);
    ZEBInjectAllocFailure(0);
}

void Call::Check(errnum rc, bool timed, double ms)
{
    if (timed && ms > ScalarTimeLimitMs()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f ms", ms);
        Fail("a scalar special function ran past its time bound", buf);
    }
    for (const Held& h : held_) {
        void* block = *static_cast<void**>(h.handle);
        if (!block) Fail("a host array lost its block");
        const int32_t* words = static_cast<const int32_t*>(block);
        int64_t n = words[0];
        if (h.dims == 2) {
            if (words[1] < 0) Fail("negative column count");
            n *= words[1];
        }
        if (words[0] < 0) Fail("negative size word");
        // The host allocates blocks to their size (exactly, under the sanitizer).
        if (n > 0 && malloc_usable_size(block) < h.header + static_cast<size_t>(n) * h.elementSize)
            Fail("size words beyond the block");
        if (h.output && std::find(keep_.begin(), keep_.end(), rc) != keep_.end()) {
            if (words[0] != h.before[0] || (h.dims == 2 && words[1] != h.before[1]))
                Fail("an output changed size on an error that keeps the outputs");
            continue;
        }
        if (h.output && rc < 0 && n != 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "code %d, %lld elements", rc, static_cast<long long>(n));
            Fail("an output is not empty after an error", buf);
        }
    }
}

}  // namespace kfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto& t = kfuzz::Table();
    // KESTREL_FUZZ_SKIP=Name,Name leaves entry points out of a run by hand (the seeds
    // and the committed corpus are meant for the whole table).
    if (const char* skip = std::getenv("KESTREL_FUZZ_SKIP")) {
        const std::string list = std::string(",") + skip + ",";
        t.erase(std::remove_if(t.begin(), t.end(),
                               [&](const kfuzz::EntryPoint& e) {
                                   return list.find(std::string(",") + e.name + ",") != std::string::npos;
                               }),
                t.end());
    }
    std::sort(t.begin(), t.end(), [](const kfuzz::EntryPoint& a, const kfuzz::EntryPoint& b) {
        return kfuzz::NameKey(a.name) < kfuzz::NameKey(b.name);
    });
    for (size_t i = 1; i < t.size(); ++i)
        if (kfuzz::NameKey(t[i].name) == kfuzz::NameKey(t[i - 1].name))
            kfuzz::Fail("two entry points share a key; one could never be called", t[i].name);
    // One seed per entry point and pattern: the entry's key, then bytes that pick
    // the first hostile values, the neutral ones and raw ones.
    if (const char* dir = std::getenv("KESTREL_FUZZ_WRITE_SEEDS")) {
        const uint8_t patterns[][4] = {{0, 0, 0, 0}, {13, 4, 96, 200}, {255, 255, 255, 255}, {3, 130, 2, 7}};
        for (size_t i = 0; i < t.size(); ++i)
            for (size_t p = 0; p < sizeof patterns / sizeof patterns[0]; ++p) {
                std::string path = std::string(dir) + "/" + t[i].name + "-" + std::to_string(p);
                FILE* f = std::fopen(path.c_str(), "wb");
                if (!f) kfuzz::Fail("cannot write a seed", path.c_str());
                uint8_t bytes[4 + 64];
                const uint32_t key = kfuzz::NameKey(t[i].name);
                for (int j = 0; j < 4; ++j) bytes[j] = static_cast<uint8_t>(key >> (8 * j));
                for (int j = 0; j < 64; ++j) bytes[4 + j] = static_cast<uint8_t>(patterns[p][j % 4] + j / 4 * (p == 3));
                std::fwrite(bytes, 1, sizeof bytes, f);
                std::fclose(f);
            }
        std::printf("%zu entry points, %zu seeds written to %s\n", t.size(), t.size() * 4, dir);
        std::exit(0);
    }
    if (std::getenv("KESTREL_FUZZ_LIST")) {
        for (const auto& e : t) std::printf("%s\n", e.name);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto& t = kfuzz::Table();
    if (t.empty()) return 0;
    kfuzz::Input in(data, size);
    // KESTREL_FUZZ_TRACE set: each call's name and wall time go to stderr.
    static const bool trace = std::getenv("KESTREL_FUZZ_TRACE") != nullptr;
    for (int calls = 0; calls < 8 && !in.empty(); ++calls) {
        const kfuzz::EntryPoint& e = kfuzz::Select(t, in.U32());
        auto t0 = std::chrono::steady_clock::now();
        {
            kfuzz::Call call(in);
            e.call(call);
        }
        if (trace)
            std::fprintf(stderr, "kestrel fuzz: %s %.1f ms\n", e.name,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // The host's clean-ups release every plan its call sites hold; then none may stay.
    for (auto release : kfuzz::Releasers()) release();
    qhRunCleanups();
    kfuzz::gSlots.clear();
    if (yvfft_CacheHead()) kfuzz::Fail("an FFT plan is still cached after the host's clean-ups");
    return 0;
}
