// The fuzz target's table of entry points and the decoders its families share.
//
// Each family registers its entry points in a file of its own under tests/fuzz/
// (KFUZZ_REGISTER, one call per file); a caller decodes its arguments from the input
// with the shared decoders below, makes the call through Call(), and declares its
// host-array outputs so that the output contract is checked after the call.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "kestrel/types.h"
#include "kestrel/yvfft.h"
#include "quillon_host.h"

namespace kfuzz {

// Reads the fuzz input front to back; past its end every read gives zeros.
class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ >= end_; }
    uint8_t U8() { return p_ < end_ ? *p_++ : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    uint32_t U32() { return static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16); }
    uint64_t U64() { return static_cast<uint64_t>(U32()) | (static_cast<uint64_t>(U32()) << 32); }
    bool Bool() { return U8() & 1; }

    // A double: mostly from the hostile set (NaN, +-Inf, +-0, subnormals, +-DBL_MAX,
    // values where forms switch), else small integers, halves, scaled or raw bits.
    double Double();
    // An int32: INT32_MIN, -1, 0, 1, INT32_MAX and neighbours, small values, raw.
    int32_t Int();
    // A count for an array: 0, 1, 2, odd, primes, powers of two up to 2^20 and their
    // neighbours, small values; never above 2^20 + 1 (or `cap` when smaller).
    int32_t Count(int32_t cap = (1 << 20) + 1);
    // A count the library must refuse (INT32_MIN, -1, 0) now and then, else Count(cap).
    // Valid huge counts stay out: their outputs would legitimately be gigabytes.
    int32_t CountOrBad(int32_t cap = (1 << 20) + 1);

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Host type codes by element type.
template <class T> struct TypeCode;
template <> struct TypeCode<double> { static constexpr int32_t value = kHostTypeDouble; };
template <> struct TypeCode<complexnum> { static constexpr int32_t value = kHostTypeComplexDouble; };
template <> struct TypeCode<int32_t> { static constexpr int32_t value = kHostTypeInt32; };
template <> struct TypeCode<uint32_t> { static constexpr int32_t value = kHostTypeUInt32; };
template <> struct TypeCode<uint8_t> { static constexpr int32_t value = kHostTypeUInt8; };

template <class Block, class = void> struct TwoD : std::false_type {};
template <class Block> struct TwoD<Block, std::void_t<decltype(Block::cols)>> : std::true_type {};

// Host arrays of one call. They live until the call's checks are done.
class Call;

// Fills n elements of type T from the input: a few decoded values repeated with a
// decoded pattern, so that long arrays need no long input.
void FillDoubles(Input& in, double* v, int64_t n);
void FillInts(Input& in, int32_t* v, int64_t n, bool smallValues);

template <class T>
void Fill(Input& in, T* v, int64_t n)
{
    if constexpr (std::is_same<T, double>::value)
        FillDoubles(in, v, n);
    else if constexpr (std::is_same<T, complexnum>::value)
        FillDoubles(in, reinterpret_cast<double*>(v), 2 * n);
    else
        FillInts(in, reinterpret_cast<int32_t*>(v), n, in.Bool());
}

class Call {
public:
    explicit Call(Input& in) : in_(in) {}
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    Input& in() { return in_; }

    // A 1-D input of a decoded count, filled from the input (or a null handle, rarely).
    template <class Block> Block** In1D(int32_t cap = (1 << 20) + 1);
    // A 2-D input of decoded rows and columns (1xN, Nx1, 0xN among them), each axis
    // at most capAxis.
    template <class Block> Block** In2D(int64_t capElements = 1 << 18, int32_t capAxis = 1 << 16);
    // An output: a fresh array of a decoded starting size, or (when `alias` is given
    // and the input says so) that same handle. Checked after the call.
    template <class Block> Block** Out1D(Block** alias = nullptr);
    template <class Block> Block** Out2D(Block** alias = nullptr);
    // An in/out array (the call writes it in place): checked like an output.
    template <class Block> Block** InOut1D(int32_t cap = (1 << 20) + 1)
    {
        Block** h = In1D<Block>(cap);
        if (h) MarkOutput(h);
        return h;
    }
    // A plan slot for the transforms: kept across the calls of one input, released
    // by the host's clean-ups at its end.
    yvfft_table*** PlanSlot();

    // Arms the injected failures from the input (host resizes, library allocations),
    // runs f timing it, disarms them, and checks the contract of the outputs given the
    // result code. Returns the result code.
    template <class F> errnum Run(F&& f);
    // For scalar special functions: runs f, which returns nothing, under the time bound.
    template <class F> void RunScalar(F&& f);

    // Checks `handle` after the call as an output (it must be tracked already).
    void MarkOutput(void* handle);
    // Codes on which the entry point returns at once with its outputs as they were:
    // after them the outputs must keep their sizes instead of being emptied.
    void KeepsOutputsOn(std::initializer_list<errnum> codes) { keep_.assign(codes.begin(), codes.end()); }

private:
    template <class Block> void Track(Block** handle)
    {
        using T = typename std::remove_extent<decltype(Block::elt)>::type;
        held_.push_back({handle, TwoD<Block>::value ? 2 : 1, offsetof(Block, elt), sizeof(T), false, {0, 0}});
    }
    void Arm();
    void Disarm();
    void Check(errnum rc, bool timed, double ms);

    struct Held {
        void* handle;
        int dims;
        size_t header;
        size_t elementSize;
        bool output;
        int32_t before[2];  // size words when the call began
    };
    Input& in_;
    std::vector<Held> held_;
    std::vector<errnum> keep_;
};

// The error a call reports: its result code when negative, else the code it wrote
// into its error argument.
inline errnum Worst(errnum rc, errnum err) { return rc < 0 ? rc : err; }
// The element count of a host array handle: 0 for no handle or no block.
template <class Block>
int64_t Elements(Block** h)
{
    return h && *h ? (*h)->dimSize : 0;
}

using Caller = void (*)(Call&);
struct EntryPoint {
    const char* name;
    Caller call;
};

// Adds entry points to the table (sorted by name once registration ends).
int Register(std::initializer_list<EntryPoint> entries);

// Runs `release` at the end of every input, before the check that no plan stays
// cached: a family frees there what its callers kept across the calls of one input.
int AtInputEnd(void (*release)());

// Per-call bound on the wall time of a scalar special function, in milliseconds.
double ScalarTimeLimitMs();

[[noreturn]] void Fail(const char* what, const char* detail = nullptr);

// --- templates -------------------------------------------------------------

template <class Block>
Block** Call::In1D(int32_t cap)
{
    using T = typename std::remove_extent<decltype(Block::elt)>::type;
    if ((in_.U8() & 63) == 63) return nullptr;
    int32_t n = in_.Count(cap);
    auto h = static_cast<Block**>(qhNewArray1D(TypeCode<T>::value, n));
    if (!h) Fail("host could not make an input array");
    Track(h);
    Fill(in_, (*h)->elt, n);
    return h;
}

template <class Block>
Block** Call::In2D(int64_t capElements, int32_t capAxis)
{
    using T = typename std::remove_extent<decltype(Block::elt)>::type;
    if ((in_.U8() & 63) == 63) return nullptr;
    int32_t r, c;
    switch (in_.U8() & 3) {
    case 0: r = 1; c = in_.Count(1 << 16); break;
    case 1: r = in_.Count(1 << 16); c = 1; break;
    case 2: r = 0; c = in_.Count(1 << 10); break;
    default: r = in_.Count(1 << 10); c = in_.Count(1 << 10); break;
    }
    if (in_.Bool()) std::swap(r, c);
    if (r > capAxis) r = capAxis;
    if (c > capAxis) c = capAxis;
    while (static_cast<int64_t>(r) * c > capElements) (r > c ? r : c) /= 2;
    auto h = static_cast<Block**>(qhNewArray2D(TypeCode<T>::value, r, c));
    if (!h) Fail("host could not make an input array");
    Track(h);
    Fill(in_, (*h)->elt, static_cast<int64_t>(r) * c);
    return h;
}

template <class Block>
Block** Call::Out1D(Block** alias)
{
    using T = typename std::remove_extent<decltype(Block::elt)>::type;
    uint8_t how = in_.U8();
    if (alias && (how & 7) == 7) {
        MarkOutput(alias);
        return alias;
    }
    auto h = static_cast<Block**>(qhNewArray1D(TypeCode<T>::value, (how & 0x30) ? in_.Count(64) : 0));
    if (!h) Fail("host could not make an output array");
    Track(h);
    MarkOutput(h);
    return h;
}

template <class Block>
Block** Call::Out2D(Block** alias)
{
    using T = typename std::remove_extent<decltype(Block::elt)>::type;
    uint8_t how = in_.U8();
    if (alias && (how & 7) == 7) {
        MarkOutput(alias);
        return alias;
    }
    int32_t r = (how & 0x30) ? in_.Count(8) : 0, c = (how & 0x30) ? in_.Count(8) : 0;
    auto h = static_cast<Block**>(qhNewArray2D(TypeCode<T>::value, r, c));
    if (!h) Fail("host could not make an output array");
    Track(h);
    MarkOutput(h);
    return h;
}

template <class F>
errnum Call::Run(F&& f)
{
    Arm();
    auto t0 = std::chrono::steady_clock::now();
    errnum rc = f();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Disarm();
    Check(rc, false, ms);
    return rc;
}

template <class F>
void Call::RunScalar(F&& f)
{
    // A call past the bound is timed once more: a busy machine can stall one run,
    // not two in a row by the same margin.
    double ms = 0;
    for (int run = 0; run < 2; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (ms <= ScalarTimeLimitMs()) break;
    }
    Check(0, true, ms);
}

}  // namespace kfuzz

#define KFUZZ_CAT2(a, b) a##b
#define KFUZZ_CAT(a, b) KFUZZ_CAT2(a, b)
// Registers a family's entry points: KFUZZ_REGISTER({"Name", caller}, ...);
#define KFUZZ_REGISTER(...) \
    static const int KFUZZ_CAT(kfuzzRegistered, __LINE__) = ::kfuzz::Register({__VA_ARGS__})
