// 1-D FFT front ends: complex and real, forward and inverse, full and halfcomplex.
// Each runs on the plan its call site's slot holds and empties its output on any
// nonzero result.
#include <algorithm>
#include <cstring>

#include "JX/source/transform/FrontEnd.h"
#include "kestrel/transform.h"
#include "transform/Transform.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_lanes.h"

namespace {

using jxt::EmptyOnError;

errnum CheckForward(int32 n, sizenum org, sizenum fftSize)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (org < 0 || org >= n) return kx::kIndexRangeErr;
    if (fftSize < 1) return kx::kSecondaryCountErr;
    return 0;
}

// Whether the fftSize input values from x[org] are read from a zero-padded copy: when
// the host's array does not hold them all or does not outlive the output's resize.
template <class In, class Out>
bool CopiesInput(In** xH, Out** yH, sizenum org, sizenum fftSize)
{
    const int64_t avail = static_cast<int64_t>(jx::Count(xH)) - org;
    return avail < fftSize || jxt::SameHandle(xH, yH);
}

// A call's scratch as one block, given back whole: `copy` elements of T (the input's
// copy, null when 0) after `work` doubles (null when 0). Nothing is allocated when
// both are 0. One block rather than two, so that the allocator hands the same memory
// back call after call: two large blocks freed together can shrink the heap and make
// the next call fault every page in again.
template <class T>
errnum CallScratch(int64_t work, int64_t copy, floatnum** block, floatnum** workAt, T** copyAt)
{
    static_assert(sizeof(T) % sizeof(floatnum) == 0, "copies hold whole doubles");
    *block = *workAt = nullptr;
    *copyAt = nullptr;
    const int64_t doubles = work + copy * static_cast<int64_t>(sizeof(T) / sizeof(floatnum));
    if (doubles == 0) return 0;
    // The work on a 64-byte boundary (every path's vector size), so that the engine's
    // twiddle steps store their kernels' outputs in place on the split result (n a
    // multiple of 8 keeps its imaginary half on one too). Aligned within a block a
    // little larger rather than by posix_memalign, whose split-off remainders made
    // the allocator consolidate its free lists on every call (5 % of a call at 1024).
    constexpr int64_t kPad = 64 / sizeof(floatnum) - 1;
    if (AllocScratch(block, doubles + kPad) != 0) return kx::kOutOfMemoryErr;
    floatnum* at = *block + (-(reinterpret_cast<std::uintptr_t>(*block) / sizeof(floatnum)) & kPad);
    if (work) *workAt = at;
    if (copy) *copyAt = reinterpret_cast<T*>(at + work);
    return 0;
}

// The engine runs fastest on split arrays at unit stride: its interleaved form pays a
// regrouping on every load and store of every step, which on wide lanes from n = 1024
// up to the cache's sizes costs more than one pass that joins a split result into the
// host's layout (past them, see SplitPaysInPlace).
// The passes only move values (and flip signs), so results are those of the
// transform on the host's layout.

// Two doubles, moved as one: the passes run two values per load or store.
typedef floatnum v2 __attribute__((vector_size(2 * sizeof(floatnum))));

// Elements i and j of the four of a and b (a first).
template <int i, int j>
inline v2 Pick(v2 a, v2 b)
{
#if defined(__clang__)
    return __builtin_shufflevector(a, b, i, j);
#else
    typedef long long v2i __attribute__((vector_size(sizeof(v2))));
    return __builtin_shuffle(a, b, v2i{i, j});
#endif
}
inline v2 Load(const floatnum* p)
{
    v2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(void* p, v2 v) { std::memcpy(p, &v, sizeof v); }

// On the two-lane path the interleaved form's regrouping is nearly free (one 16-byte
// value is one vector), so there the engine runs on the host's layout directly.
inline bool SplitPays() { return yvfft_LanePath() != kYVLaneSse2; }

// The joins: y[j] = re[j] + i im[j] (kRev false) or (re[-j] + i im[-j]) * s (kRev
// true: the inverse's index reversal and scaling, done as the result is joined rather
// than in a pass of its own) for j < count. The wide forms do the first count rounded
// down to their lanes and return how many they did; the scalar one does the rest.
template <bool kRev>
inline complexnum JoinOne(const floatnum* re, const floatnum* im, sizenum j, floatnum s)
{
    if (kRev) return complexnum{re[-j] * s, im[-j] * s};
    return complexnum{re[j], im[j]};
}

template <bool kRev>
void JoinScalar(const floatnum* re, const floatnum* im, sizenum count, floatnum s, complexnum* y)
{
    for (sizenum j = 0; j < count; ++j) y[j] = JoinOne<kRev>(re, im, j, s);
}

// Four doubles per load or store where the wide lane paths run (every processor that
// has them has AVX2): the same moves, half the instructions.
#if defined(__x86_64__) || defined(__i386__)
#define KX_WIDE_PASSES 1
#include <immintrin.h>
typedef floatnum v4 __attribute__((vector_size(4 * sizeof(floatnum))));
#if defined(__clang__)
#define KX_PICK4(a, b, i, j, k, l) __builtin_shufflevector(a, b, i, j, k, l)
#else
typedef long long v4i __attribute__((vector_size(sizeof(v4))));
#define KX_PICK4(a, b, i, j, k, l) __builtin_shuffle(a, b, v4i{i, j, k, l})
#endif

template <bool kRev>
__attribute__((target("avx2"))) sizenum JoinRun4(const floatnum* re, const floatnum* im, sizenum count, floatnum s,
                                                 complexnum* y)
{
    const __m256d sv = _mm256_set1_pd(s);
    sizenum j = 0;
    for (; j + 3 < count; j += 4) {
        // Reversed: a, b hold the values of y[j+3] .. y[j] in that order.
        __m256d a = _mm256_loadu_pd(kRev ? re - j - 3 : re + j), b = _mm256_loadu_pd(kRev ? im - j - 3 : im + j);
        if (kRev) a = _mm256_mul_pd(a, sv), b = _mm256_mul_pd(b, sv);
        // In-lane unpacks and one 128-bit permute per half: GCC spells a generic
        // zip as four lane permutes and two blends.
        const __m256d ul = _mm256_unpacklo_pd(a, b), uh = _mm256_unpackhi_pd(a, b);
        const __m256d lo = kRev ? _mm256_permute2f128_pd(uh, ul, 0x31) : _mm256_permute2f128_pd(ul, uh, 0x20);
        const __m256d hi = kRev ? _mm256_permute2f128_pd(uh, ul, 0x20) : _mm256_permute2f128_pd(ul, uh, 0x31);
        _mm256_storeu_pd(&y[j].re, lo);
        _mm256_storeu_pd(&y[j + 2].re, hi);
    }
    return j;
}

// Eight lanes: one two-source permute per four complex values.
template <bool kRev>
__attribute__((target("avx512f"))) sizenum JoinRun8(const floatnum* re, const floatnum* im, sizenum count,
                                                    floatnum s, complexnum* y)
{
    const __m512d sv = _mm512_set1_pd(s);
    const __m512i lo = kRev ? _mm512_set_epi64(12, 4, 13, 5, 14, 6, 15, 7) : _mm512_set_epi64(11, 3, 10, 2, 9, 1, 8, 0);
    const __m512i hi = kRev ? _mm512_set_epi64(8, 0, 9, 1, 10, 2, 11, 3) : _mm512_set_epi64(15, 7, 14, 6, 13, 5, 12, 4);
    sizenum j = 0;
    for (; j + 7 < count; j += 8) {
        __m512d a = _mm512_loadu_pd(kRev ? re - j - 7 : re + j), b = _mm512_loadu_pd(kRev ? im - j - 7 : im + j);
        if (kRev) a = _mm512_mul_pd(a, sv), b = _mm512_mul_pd(b, sv);
        _mm512_storeu_pd(&y[j].re, _mm512_permutex2var_pd(a, lo, b));
        _mm512_storeu_pd(&y[j + 4].re, _mm512_permutex2var_pd(a, hi, b));
    }
    return j;
}

// The pairs k .. of Expand (unshifted) four at a time while k + 3 <= half; returns the
// first pair not done.
__attribute__((target("avx2"))) sizenum ExpandRun4(const floatnum* hc, sizenum n, sizenum half, sizenum k,
                                                   complexnum* y)
{
    for (; k + 3 <= half; k += 4) {
        // a: hc[k .. k+3], b: hc[n-k-3 .. n-k], so bin k+j has im b[3-j].
        v4 a, b;
        std::memcpy(&a, hc + k, sizeof a);
        std::memcpy(&b, hc + (n - k - 3), sizeof b);
        const v4 nb = -b;
        const v4 f0 = KX_PICK4(a, b, 0, 7, 1, 6), f1 = KX_PICK4(a, b, 2, 5, 3, 4);
        const v4 m0 = KX_PICK4(a, nb, 3, 4, 2, 5), m1 = KX_PICK4(a, nb, 1, 6, 0, 7);
        std::memcpy(y + k, &f0, sizeof f0);
        std::memcpy(y + k + 2, &f1, sizeof f1);
        std::memcpy(y + (n - k - 3), &m0, sizeof m0);
        std::memcpy(y + (n - k - 1), &m1, sizeof m1);
    }
    return k;
}

// The values i .. of CopyValues two at a time while i + 1 < count; returns the first
// not done.
__attribute__((target("avx2"))) sizenum CopyRun4(const complexnum* src, sizenum count, complexnum* dst)
{
    sizenum i = 0;
    for (; i + 1 < count; i += 2) {
        __m256d v = _mm256_loadu_pd(&src[i].re);
        __asm__("" : "+x"(v));
        _mm256_storeu_pd(&dst[i].re, v);
    }
    return i;
}
#endif

inline bool WidePasses()
{
#ifdef KX_WIDE_PASSES
    return yvfft_LanePath() != kYVLaneSse2;
#else
    return false;
#endif
}

// The join of count values (see JoinOne), as many lanes at a time as the path has.
template <bool kRev>
void Join(const floatnum* re, const floatnum* im, sizenum count, floatnum s, complexnum* y)
{
    sizenum j = 0;
#ifdef KX_WIDE_PASSES
    if (yvfft_LanePath() == kYVLaneAvx512)
        j = JoinRun8<kRev>(re, im, count, s, y);
    else if (WidePasses())
        j = JoinRun4<kRev>(re, im, count, s, y);
#endif
    JoinScalar<kRev>(kRev ? re - j : re + j, kRev ? im - j : im + j, count - j, s, y + j);
}

// y[i] = re[i] + i im[i] for i < count.
void Join(const floatnum* re, const floatnum* im, sizenum count, complexnum* y)
{
    Join<false>(re, im, count, 1.0, y);
}

// y[(i + to) mod n] = re[i] + i im[i] for i < n (to <= n).
void Interleave(const floatnum* re, const floatnum* im, sizenum n, sizenum to, complexnum* y)
{
    Join(re, im, n - to, y + to);
    Join(re + (n - to), im + (n - to), to, y);
}

// The full spectrum of n reals from their halfcomplex transform hc, bin k at
// y[(k + to) mod n]: X[k] = hc[k] + i hc[n-k] and X[n-k] its conjugate, both written
// as the pair is read, so hc is read once and y written once.
void Expand(const floatnum* hc, sizenum n, sizenum to, complexnum* y)
{
    const sizenum wrap = n - to;  // bins from here on wrap to the front
    auto at = [&](sizenum k) -> complexnum& { return y[k < wrap ? k + to : k - wrap]; };
    at(0) = complexnum{hc[0], 0.0};
    // Pairs k, n-k with 1 <= k <= half (not 2k < n: that overflows int32 near INT32_MAX).
    const sizenum half = (n - 1) / 2;
    sizenum k = 1;
#ifdef KX_WIDE_PASSES
    if (to == 0 && WidePasses()) k = ExpandRun4(hc, n, half, k, y);
#endif
    if (to == 0)
        for (; k + 1 <= half; k += 2) {
            // Bins k, k+1 and their mirrors n-k, n-k-1.
            const v2 a = Load(hc + k), b = Load(hc + (n - k - 1)), nb = -b;
            Store(y + k, Pick<0, 3>(a, b));
            Store(y + k + 1, Pick<1, 2>(a, b));
            Store(y + (n - k), Pick<0, 3>(a, nb));
            Store(y + (n - k - 1), Pick<1, 2>(a, nb));
        }
    for (; k <= half; ++k) {
        const floatnum re = hc[k], im = hc[n - k];
        at(k) = complexnum{re, im};
        at(n - k) = complexnum{re, -im};
    }
    if (n % 2 == 0) at(n / 2) = complexnum{hc[n / 2], 0.0};
}

// The complex transforms on the wide paths: into a split result, then joined into the
// host's output. The engine reads its input before the output is resized or written
// wherever it can (from the host's array in place, or from a copy only when the
// output is the input and the input must be rearranged first); otherwise the output,
// once sized, holds the rearranged input, read whole before the join writes it back.
//
// The split result's real half is scratch. Its imaginary half is scratch too, or, with
// imInOutput (the host's values read in place into another handle, joined unrotated),
// the output's upper half, sized first: the join then runs in place, since writing
// y[j] (doubles 2j, 2j+1) never reaches an imaginary part not yet read (double n + j'
// for j' > j) and each pass of the join reads its values before it stores. The
// scratch is then n doubles rather than 2n, and the call touches that much less
// memory; either way one block, below the allocator's large-block threshold up to
// n = 2^20, so no page is faulted in anew. Only from n = kImInOutputFrom: the host's
// array lies on no vector boundary, so there the twiddle steps cannot store in place
// on the imaginary half, which below costs more than the larger scratch (n = 1024 to
// 4096: 7-12 % of the call on four and eight lanes; 8192 about 3 % the other way).
//
// direct: the host's values, read in place, or null; arrange(dst) writes the input
// otherwise (to a copy or to the output); finish(re, im, y) joins the result. last
// kForwardLast: the result is the forward's, rotated by to, so where the engine's last
// step can write the host's layout itself (CxYVFFTToInterleaved: four lanes, plans
// 16 x 32 and 32 x 32 unrotated, and those whose last radix is 2-5 or 10, as 1000,
// 4096, 65536, 100000, rotated too where no lane group spans the wrap) there is no
// join pass
// (complex 512 and 1024 about 10 % faster than the transform and the join; 1000 and
// 4096 3-4 points less over the engine, 65536 and 100000 4-8: these then take the whole
// split result in the scratch rather than its imaginary half in the output);
// kInverseLast: the inverse's, unrotated, whose last step writes the host's layout where
// the path has that form for the plan (InvCxYVFFTToInterleaved: four lanes, last radix
// 2-5 or 10, as 160, 500, 1000, 4096, 65536, 100000), the reversal and scaling in that
// step's stores.
const sizenum kImInOutputFrom = 1 << 13;
enum Last { kJoin, kForwardLast, kInverseLast };
template <class Arrange, class Finish>
errnum SplitCx(yvfft_table* plan, CxNum1DH xH, CxNum1DH yH, sizenum n, const complexnum* direct, bool imInOutput,
               Arrange arrange, Finish finish, Last last = kJoin, sizenum to = 0)
{
    const bool same = jxt::SameHandle(xH, yH);
    // The engine's last step writes the host's layout itself where it can (its split
    // input then all in the scratch).
    const bool writes = direct && !same &&
                        (last == kForwardLast   ? CxYVFFTWritesInterleaved(plan, to)
                         : last == kInverseLast ? CxYVFFTInverseWritesInterleaved(plan)
                                                : false);
    imInOutput = imInOutput && !writes && direct && !same && n >= kImInOutputFrom;
    floatnum *block = nullptr, *re = nullptr;
    complexnum* copy = nullptr;
    errnum err = CallScratch((imInOutput ? 1 : 2) * static_cast<int64_t>(n), !direct && same ? n : 0, &block, &re,
                             &copy);
    if (err == 0 && copy) arrange(copy);
    const complexnum* src = direct ? direct : copy;
    // No offset from the null block of a failed allocation.
    floatnum* im = err == 0 ? re + n : nullptr;
    if (err == 0 && imInOutput) {
        err = jx::SetSize(yH, n);
        if (err == 0) im = &jx::Data(yH)->re + n;
    }
    if (err == 0 && writes) {
        err = jx::SetSize(yH, n);
        floatnum* y = err == 0 ? &jx::Data(yH)->re : nullptr;
        const errnum done = err != 0                ? 0
                            : last == kForwardLast ? CxYVFFTToInterleaved(plan, SplitRe(src), re, im, y, n, to)
                                                   : InvCxYVFFTToInterleaved(plan, SplitRe(src), re, im, y, n);
        if (done > 0) {
            FreeScratch(block);
            return 0;
        }
        if (done < 0) err = done;
    }
    if (err == 0 && src) err = CxYVFFT(plan, SplitRe(src), SplitIm(src), re, im, 2, 1, n);
    if (err == 0 && !imInOutput) err = jx::SetSize(yH, n);
    if (err == 0 && !src) {
        complexnum* y = jx::Data(yH);
        arrange(y);
        err = CxYVFFT(plan, SplitRe(y), SplitIm(y), re, im, 2, 1, n);
    }
    if (err == 0) finish(re, im, jx::Data(yH));
    FreeScratch(block);
    return err;
}

// Whether the complex transform of n values runs split and joined (SplitPays) where
// its input is the host's values read in place, unrotated, into another handle: from
// n = 2^17 on the engine writes the host's layout directly. There the split result
// and the join's pass over it cost more memory traffic than the engine's interleaved
// stores (two full stores of an even/odd merge per run), measured per size on both
// wide paths; below, the interleaved steps cost more than the join.
inline bool SplitPaysInPlace(sizenum n) { return SplitPays() && n < (1 << 17); }

errnum CxForward(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize, intnum shift)
{
    errnum err = CheckForward(jx::Count(xH), org, fftSize);
    if (err == 0) err = JX_create_yvfft_table(tbl, fftSize);
    if (err != 0) return err;
    const complexnum* x = jx::Data(xH) + org;
    const int64_t avail = jx::Count(xH) - static_cast<int64_t>(org);
    const sizenum to = shift ? fftSize / 2 : 0;  // shifted: zero frequency at fftSize/2
    const bool inPlace = avail >= fftSize && !shift && !jxt::SameHandle(xH, yH);
    if (inPlace ? SplitPaysInPlace(fftSize) : SplitPays()) {
        // The host's values read in place (the leaves take them at stride 2), the
        // transform split into the scratch, where every later step runs at unit
        // stride, then joined into the output.
        return SplitCx(
            SlotPlan(tbl), xH, yH, fftSize, avail >= fftSize ? x : nullptr, !shift,
            [&](complexnum* dst) { jxt::PadInto(x, avail, fftSize, dst); },
            [&](const floatnum* re, const floatnum* im, complexnum* y) { Interleave(re, im, fftSize, to, y); },
            kForwardLast, to);
    }
    complexnum* copy = nullptr;
    if (CopiesInput(xH, yH, org, fftSize)) err = jxt::PaddedCopy(x, avail, fftSize, &copy);
    if (err == 0) err = jx::SetSize(yH, fftSize);
    if (err == 0) {
        const complexnum* src = copy ? copy : x;
        complexnum* y = jx::Data(yH);
        err = CxYVFFT(SlotPlan(tbl), SplitRe(src), SplitIm(src), &y->re, &y->im, 2, 2, fftSize);
        if (err == 0 && shift) std::rotate(y, y + (fftSize - to), y + fftSize);
    }
    FreeScratch(copy);
    return err;
}

// y[k] = (re[(n-k) mod n] + i im[(n-k) mod n]) * s for k < n: the inverse from the
// forward transform, as InvCxYVFFT forms it.
void JoinInverse(const floatnum* re, const floatnum* im, sizenum n, floatnum s, complexnum* y)
{
    y[0] = JoinOne<true>(re, im, 0, s);
    Join<true>(re + (n - 1), im + (n - 1), n - 1, s, y + 1);
}

// dst[i] = src[i] for i < count (the arrays apart): by memcpy, except where glibc's
// memcpy is slow (jxt::MemcpySlow: the destination a few bytes past the source modulo
// 4 KiB, as two host arrays of one size allocated one after the other lie; the
// centred inverse took twice the engine's time there), which runs a loop of our own.
void CopyValues(const complexnum* src, sizenum count, complexnum* dst)
{
    if (!jxt::MemcpySlow(src, static_cast<size_t>(count) * sizeof(complexnum), dst)) {
        std::memcpy(static_cast<void*>(dst), src, static_cast<size_t>(count) * sizeof(complexnum));
        return;
    }
    sizenum i = 0;
#ifdef KX_WIDE_PASSES
    if (WidePasses()) i = CopyRun4(src, count, dst);
#endif
    jxt::CopyChunks(src + i, count - i, dst + i);
}

// dst[i] = x[(i + from) mod n] for i < n, from <= n.
void RotateInto(const complexnum* x, sizenum n, sizenum from, complexnum* dst)
{
    CopyValues(x + from, n - from, dst);
    CopyValues(x, from, dst + (n - from));
}

errnum CxInverse(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, intnum shifted)
{
    const int32 n = jx::Count(xH);
    if (n < 1) return kx::kEmptyArrayErr;
    errnum err = JX_create_yvfft_table(tbl, n);
    if (err != 0) return err;
    const complexnum* x = jx::Data(xH);
    // A centred input is read from n/2 on.
    const sizenum from = shifted ? n / 2 : 0;
    if (!shifted && !jxt::SameHandle(xH, yH) ? SplitPaysInPlace(n) : SplitPays()) {
        // As the forward; the inverse's reversal and scaling ride on the join.
        return SplitCx(
            SlotPlan(tbl), xH, yH, n, shifted ? nullptr : x, false,
            [&](complexnum* dst) { RotateInto(x, n, from, dst); },
            [&](const floatnum* re, const floatnum* im, complexnum* y) { JoinInverse(re, im, n, 1.0 / n, y); },
            kInverseLast);
    }
    complexnum* copy = nullptr;
    if (shifted || jxt::SameHandle(xH, yH)) {
        if (AllocScratch(&copy, n) != 0) err = kx::kOutOfMemoryErr;
        if (err == 0) RotateInto(x, n, from, copy);
    }
    if (err == 0) err = jx::SetSize(yH, n);
    if (err == 0) {
        const complexnum* src = copy ? copy : x;
        complexnum* y = jx::Data(yH);
        err = InvCxYVFFT(SlotPlan(tbl), SplitRe(src), SplitIm(src), &y->re, &y->im, 2, 2, n);
    }
    FreeScratch(copy);
    return err;
}

errnum ReForward(FlNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize, intnum shift)
{
    errnum err = CheckForward(jx::Count(xH), org, fftSize);
    if (err == 0) err = JX_create_yvfft_table(tbl, fftSize);
    floatnum *block = nullptr, *hc = nullptr, *copy = nullptr;
    if (err == 0) {
        const int64_t copySize = CopiesInput(xH, yH, org, fftSize) ? fftSize : 0;
        err = CallScratch(fftSize, copySize, &block, &hc, &copy);
        if (err == 0 && copy) jxt::PadInto(jx::Data(xH) + org, jx::Count(xH) - static_cast<int64_t>(org), fftSize, copy);
    }
    if (err == 0) err = jx::SetSize(yH, fftSize);
    if (err == 0) {
        floatnum* src = const_cast<floatnum*>(copy ? copy : jx::Data(xH) + org);
        yvfft_table* plan = SlotPlan(tbl);
        // Even lengths unshifted: the split step writes the full spectrum itself, so
        // nothing is read back. Otherwise the halfcomplex at unit stride, then
        // expanded into the output in one pass.
        if (!shift && ReYVFFTFullTakes(plan)) {
            err = ReYVFFTFull(plan, src, hc, &jx::Data(yH)->re, fftSize);
        } else {
            err = ReYVFFT(plan, src, hc, 1, 1, fftSize);
            if (err == 0) Expand(hc, fftSize, shift ? fftSize / 2 : 0, jx::Data(yH));
        }
    }
    FreeScratch(block);
    return err;
}

errnum ReInverse(CxNum1DH xH, FlNum1DH yH, yvfft_table*** tbl, intnum shifted)
{
    const int32 n = jx::Count(xH);
    if (n < 1) return kx::kEmptyArrayErr;
    errnum err = JX_create_yvfft_table(tbl, n);
    floatnum* hc = nullptr;
    if (err == 0) err = AllocScratch(&hc, n);
    // Packed before the resize, so an output that is the input reads intact values.
    if (err == 0) qxCplxToHcplx(jx::Data(xH), n, shifted, hc);
    if (err == 0) err = jx::SetSize(yH, n);
    if (err == 0) err = InvReYVFFT(SlotPlan(tbl), hc, jx::Data(yH), 1, 1, n);
    FreeScratch(hc);
    return err;
}

// Halfcomplex forward (inverse = false) or inverse; the inverse works on its input.
errnum Halfcomplex(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl, bool inverse)
{
    const int32 n = jx::Count(xH);
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum* copy = nullptr;
    errnum err = 0;
    if (jxt::SameHandle(xH, yH)) err = jxt::PaddedCopy(jx::Data(xH), n, n, &copy);
    if (err == 0) err = jx::SetSize(yH, n);
    if (err == 0) err = JX_create_yvfft_table(tbl, n);
    if (err == 0) {
        floatnum* src = copy ? copy : jx::Data(xH);
        err = inverse ? InvReYVFFT(SlotPlan(tbl), src, jx::Data(yH), 1, 1, n)
                      : ReYVFFT(SlotPlan(tbl), src, jx::Data(yH), 1, 1, n);
    }
    FreeScratch(copy);
    return err;
}

}  // namespace

errnum CxYVFFTH80(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize, intnum shift)
{
    return EmptyOnError(CxForward(xH, yH, tbl, org, fftSize, shift), yH);
}

errnum CxYVFFTH(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl)
{
    return CxYVFFTH80(xH, yH, tbl, 0, jx::Count(xH), 0);
}

errnum InvCxYVFFTH80(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, intnum shifted)
{
    return EmptyOnError(CxInverse(xH, yH, tbl, shifted), yH);
}

errnum InvCxYVFFTH(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl)
{
    return InvCxYVFFTH80(xH, yH, tbl, 0);
}

errnum ReYVFFTH80(FlNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize, intnum shift)
{
    return EmptyOnError(ReForward(xH, yH, tbl, org, fftSize, shift), yH);
}

errnum ReYVFFTH(FlNum1DH xH, CxNum1DH yH, yvfft_table*** tbl)
{
    return ReYVFFTH80(xH, yH, tbl, 0, jx::Count(xH), 0);
}

errnum ReYVFFTHCH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl)
{
    return EmptyOnError(Halfcomplex(xH, yH, tbl, false), yH);
}

errnum InvReYVFFTH80(CxNum1DH xH, FlNum1DH yH, yvfft_table*** tbl, intnum shifted)
{
    return EmptyOnError(ReInverse(xH, yH, tbl, shifted), yH);
}

errnum InvReYVFFTH(CxNum1DH xH, FlNum1DH yH, yvfft_table*** tbl)
{
    return InvReYVFFTH80(xH, yH, tbl, 0);
}

errnum InvReYVFFTHCH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl)
{
    return EmptyOnError(Halfcomplex(xH, yH, tbl, true), yH);
}
