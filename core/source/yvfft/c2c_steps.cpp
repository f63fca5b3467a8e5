// Complex leaf steps (rows independent DFTs of one radix) and complex twiddle steps
// (one in-place combining pass of the decimation-in-time recursion).
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "yvfft/yvfft_lanes.h"
#include "yvfft/yvfft_radix.h"
#include "yvfft/yvfft_steps.h"
#include "yvfft/kernels/yvfft_fft32.h"
#include "yvfft/kernels/yvfft_pfa.h"
#include "yvfft/kernels/yvfft_radix5.h"

namespace {

typedef ptrdiff_t idx;

const floatnum c3_1 = -1.5;
const floatnum c3_2 = 0.8660254037844386;  // sin(pi/3)

// Lanes per vector: two here; the wide units compile this file with four or eight.
constexpr int kL = (int)(sizeof(yvv2) / sizeof(floatnum));
typedef std::make_index_sequence<kL> Lanes;

// Leaf: row i reads x[i*istride + j*rows*istride], writes y[(i*N + k)*ostride].
// Lane loads and stores: lane l lies l*d elements after lane 0.
template <std::size_t... l>
inline yvv2 LdLanes(const floatnum* p, idx d, std::index_sequence<l...>)
{
    return yvv2{p[(idx)l * d]...};
}
template <std::size_t... l>
inline void StLanes(floatnum* p, idx d, yvv2 v, std::index_sequence<l...>)
{
    ((p[(idx)l * d] = v[l]), ...);
}
inline yvv2 Ld2(const floatnum* p, idx d)
{
    if (__builtin_constant_p(d) && d == 1) {
        yvv2 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    return LdLanes(p, d, Lanes());
}
inline void St2(floatnum* p, idx d, yvv2 v)
{
    if (__builtin_constant_p(d) && d == 1)
        std::memcpy(p, &v, sizeof v);
    else
        StLanes(p, d, v, Lanes());
}
// Gather and scatter at kL offsets of their own.
template <std::size_t... l>
inline yvv2 LdAt(const floatnum* p, const idx* off, std::index_sequence<l...>)
{
    return yvv2{p[off[l]]...};
}
template <std::size_t... l>
inline void StAt(floatnum* p, const idx* off, yvv2 v, std::index_sequence<l...>)
{
    ((p[off[l]] = v[l]), ...);
}

// kL complex values, lane l at offset off[l] (or l*d). With Cx the data are interleaved
// (im right after re, as the front ends pass host arrays): each value is one 16-byte
// load or store, regrouped into the re and im lanes, where the split form takes 2*kL
// 8-byte ones. The regrouping only moves values: results are those of the split form.
typedef floatnum yvc __attribute__((vector_size(2 * sizeof(floatnum))));
typedef long long yvi __attribute__((vector_size(sizeof(yvv2))));

// Elements e... of the 2*kL elements of a and b (a first).
template <std::size_t... e>
__attribute__((always_inline)) inline yvv2 Pick(yvv2 a, yvv2 b, std::index_sequence<e...>)
{
#if defined(__clang__)
    return __builtin_shufflevector(a, b, (int)e...);
#else
    return __builtin_shuffle(a, b, yvi{(long long)e...});
#endif
}
// Even and odd elements of a and b: the re and im of kL interleaved values.
template <std::size_t... l>
inline yvv2 Evens(yvv2 a, yvv2 b, std::index_sequence<l...>)
{
    return Pick(a, b, std::index_sequence<2 * l...>());
}
template <std::size_t... l>
inline yvv2 Odds(yvv2 a, yvv2 b, std::index_sequence<l...>)
{
    return Pick(a, b, std::index_sequence<2 * l + 1 ...>());
}
// Re and im lanes interleaved again: the first or the second kL of the 2*kL elements.
template <std::size_t... j>
inline yvv2 Zip(yvv2 r, yvv2 i, std::index_sequence<j...>)
{
    return Pick(r, i, std::index_sequence<(j % 2) * kL + j / 2 ...>());
}
template <std::size_t... j>
inline yvv2 ZipHigh(yvv2 r, yvv2 i, std::index_sequence<j...>)
{
    return Pick(r, i, std::index_sequence<(j % 2) * kL + kL / 2 + j / 2 ...>());
}
// kL/2 values of c as one vector, re and im alternating.
template <std::size_t... j>
inline yvv2 Join(const yvc* c, std::index_sequence<j...>)
{
    return yvv2{c[j / 2][j % 2]...};
}
inline void LdCx(const floatnum* p, const idx* off, yvv2& r, yvv2& i)
{
    yvc c[kL];
    for (int l = 0; l < kL; ++l) std::memcpy(&c[l], p + off[l], sizeof c[l]);
    const yvv2 a = Join(c, Lanes()), b = Join(c + kL / 2, Lanes());
    r = Evens(a, b, Lanes());
    i = Odds(a, b, Lanes());
}
inline void StCx(floatnum* p, const idx* off, yvv2 r, yvv2 i)
{
    const yvv2 a = Zip(r, i, Lanes()), b = ZipHigh(r, i, Lanes());
    for (int h = 0; h < kL / 2; ++h) {
        std::memcpy(p + off[h], (const char*)&a + h * sizeof(yvc), sizeof(yvc));
        std::memcpy(p + off[kL / 2 + h], (const char*)&b + h * sizeof(yvc), sizeof(yvc));
    }
}
// kL neighbouring interleaved values (lane l at p + 2l): two full vector loads, or
// stores, and the same regrouping, where a gather takes 2*kL single accesses.
inline void LdCxRun(const floatnum* p, yvv2& r, yvv2& i)
{
    yvv2 a, b;
    std::memcpy(&a, p, sizeof a);
    std::memcpy(&b, p + kL, sizeof b);
    r = Evens(a, b, Lanes());
    i = Odds(a, b, Lanes());
}
inline void StCxRun(floatnum* p, yvv2 r, yvv2 i)
{
    const yvv2 a = Zip(r, i, Lanes()), b = ZipHigh(r, i, Lanes());
    std::memcpy(p, &a, sizeof a);
    std::memcpy(p + kL, &b, sizeof b);
}
// With Cx and d a constant 2 the kL values are neighbours.
template <bool Cx>
__attribute__((always_inline)) inline void LdPair(const floatnum* re, const floatnum* im, idx d, yvv2& r,
                                                  yvv2& i)
{
    if constexpr (Cx) {
        if (__builtin_constant_p(d) && d == 2) return LdCxRun(re, r, i);
        idx off[kL];
        for (int l = 0; l < kL; ++l) off[l] = l * d;
        LdCx(re, off, r, i);
    } else {
        r = Ld2(re, d);
        i = Ld2(im, d);
    }
}
#if YV_LANE_BYTES == 32 && defined(__AVX__)
// Four interleaved values, lane l at p + 4l (a sibling's value between each two): two
// 16-byte values to a vector and the even/odd unpacks, where LdCx's element-wise join
// took more instructions than the split form's gathers.
__attribute__((always_inline)) inline void LdCxQuad(const floatnum* p, yvv2& r, yvv2& i)
{
    const __m256d a = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p)), _mm_loadu_pd(p + 8), 1);
    const __m256d b = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p + 4)), _mm_loadu_pd(p + 12), 1);
    r = (yvv2)_mm256_unpacklo_pd(a, b);  // re of lanes 0, 1, 2, 3
    i = (yvv2)_mm256_unpackhi_pd(a, b);
}
#define YV_HAVE_LDCXQUAD 1
#endif
template <bool Cx>
__attribute__((always_inline)) inline void StPair(floatnum* re, floatnum* im, idx d, yvv2 r, yvv2 i)
{
    if constexpr (Cx) {
        if (__builtin_constant_p(d) && d == 2) return StCxRun(re, r, i);
        idx off[kL];
        for (int l = 0; l < kL; ++l) off[l] = l * d;
        StCx(re, off, r, i);
    } else {
        St2(re, d, r);
        St2(im, d, i);
    }
}

// Both arrays interleaved complex values (each im right after its re).
inline bool Interleaved(const floatnum* xRe, const floatnum* xIm, const floatnum* yRe, const floatnum* yIm)
{
    return xIm == xRe + 1 && yIm == yRe + 1;
}

// Lane q of each of kL vectors into vector q (a kL x kL transpose), one bit of the
// lane index per stage, each stage two-source shuffles; values are only moved.
template <int M, std::size_t... q>
__attribute__((always_inline)) inline yvv2 LowOf(yvv2 a, yvv2 b, std::index_sequence<q...>)
{
    return Pick(a, b, std::index_sequence<((q & M) ? kL + q - M : q)...>());
}
template <int M, std::size_t... q>
__attribute__((always_inline)) inline yvv2 HighOf(yvv2 a, yvv2 b, std::index_sequence<q...>)
{
    return Pick(a, b, std::index_sequence<((q & M) ? kL + q : q + M)...>());
}
template <int M = 1>
__attribute__((always_inline)) inline void Transpose(yvv2* v)
{
    if constexpr (M < kL) {
#pragma GCC unroll 8
        for (int j = 0; j < kL; ++j)
            if (!(j & M)) {
                const yvv2 a = v[j], b = v[j + M];
                v[j] = LowOf<M>(a, b, Lanes());
                v[j + M] = HighOf<M>(a, b, Lanes());
            }
        Transpose<2 * M>(v);
    }
}
// kL outputs of kL lanes turned over: tr[l], ti[l] hold lane l's outputs zr[k .. k+kL-1],
// so that each can be stored as one wide vector where the lane's outputs are contiguous.
template <int N>
__attribute__((always_inline)) inline void Regroup(const yvv2 (&zr)[N], const yvv2 (&zi)[N], int k, yvv2 (&tr)[kL],
                                                   yvv2 (&ti)[kL])
{
#pragma GCC unroll 8
    for (int l = 0; l < kL; ++l) {
        tr[l] = zr[k + l];
        ti[l] = zi[k + l];
    }
    Transpose(tr);
    Transpose(ti);
}

// Four lanes, radix 5 and 10: lane q's N outputs to re + o[q], im + o[q] (contiguous),
// every store unrolled, so the kernel's outputs go from its registers (a loop over the
// outputs kept them in a stack copy): four outputs of a lane as one vector store, and
// radix 10's last two of each lane as one 16-byte store.
template <int N>
__attribute__((always_inline)) inline void StRuns4(floatnum* re, floatnum* im, const idx* o, const yvv2 (&zr)[N],
                                                   const yvv2 (&zi)[N])
{
    static_assert(kL == 4 && (N == 5 || N == 10), "four lanes, radix 5 or 10");
    const auto quad = [&](int k) __attribute__((always_inline)) {
        yvv2 tr[kL], ti[kL];
        Regroup(zr, zi, k, tr, ti);
#pragma GCC unroll 8
        for (int q = 0; q < kL; ++q) {
            St2(re + o[q] + k, 1, tr[q]);
            St2(im + o[q] + k, 1, ti[q]);
        }
    };
    quad(0);
    if constexpr (N == 10) {
        quad(4);
        // Outputs 8 and 9: lanes 0 and 2 paired in one vector, 1 and 3 in the other.
        const auto pair = [&](floatnum* p, yvv2 u, yvv2 v) __attribute__((always_inline)) {
            const yvv2 e = Pick(u, v, std::index_sequence<0, 4, 2, 6>());
            const yvv2 d = Pick(u, v, std::index_sequence<1, 5, 3, 7>());
#pragma GCC unroll 8
            for (int q = 0; q < kL; ++q)
                std::memcpy(p + o[q] + 8, (const char*)(q % 2 ? &d : &e) + q / 2 * sizeof(yvc), sizeof(yvc));
        };
        pair(re, zr[8], zr[9]);
        pair(im, zi[8], zi[9]);
    } else {
        StAt(re + 4, o, zr[4], Lanes());
        StAt(im + 4, o, zi[4], Lanes());
    }
}

// The lane kernel of a leaf or twiddle step. Radix 5's and 10's (two radix-5 modules
// and their butterflies) are compiled into the step (the callers are flattened): the
// values reach them in registers, without a call or a buffer, and the strides are
// known. The same templates as the kernel unit's, so the same arithmetic.
template <int N>
constexpr bool kStepKernel = N == 5 || N == 10;
template <int N>
__attribute__((always_inline)) inline void StepKernel(yvv2* xr, yvv2* xi, yvv2* yr, yvv2* yi, idx os)
{
    if constexpr (N == 5)
        yvfftStrided5(xr, xi, yr, yi, 1, os);
    else if constexpr (N == 10)
        yvfftPrimeFactor2Inline<5, yvfftStrided5<yvv2>>(xr, xi, yr, yi, 1, os);
    else
        yvk::P<N>::fft(xr, xi, yr, yi, 1, os);
}

// Four lanes: the radix-16 and 32 kernels in forms that read their inputs straight from
// a leaf's rows, or write their outputs straight to a twiddle step's rows, where the
// plain kernel works on a stack block the step fills, or empties, with a copy of all
// its values: on Zen 3 (one vector store a cycle) those copies cost about as much as the
// kernel's own stores. Each form is a function of its own: compiled into the step's
// loop (loads and twiddles at the kernel's inputs too) GCC spilled the loaded values
// and ran 8-14 % slower despite a quarter fewer instructions. The kernel template is
// the kernel unit's (yvfft_fft16.h, yvfft_fft32.h), so the arithmetic is the same.
template <int N>
constexpr bool kFused = kL == 4 && (N == 16 || N == 32);
// Unaligned vector loads and stores as values (memcpy's temporaries went through
// stack slots once they fed the kernel's arithmetic).
typedef floatnum yvvu __attribute__((vector_size(sizeof(yvv2)), aligned(alignof(floatnum)), may_alias));
// kL values at p (Cx: interleaved ones, two full loads and the even/odd split).
template <bool Cx>
__attribute__((always_inline)) inline YVCxT<yvv2> RowLd(const floatnum* re, const floatnum* im)
{
    if constexpr (Cx) {
        const yvv2 a = *reinterpret_cast<const yvvu*>(re), b = *reinterpret_cast<const yvvu*>(re + kL);
        return {Evens(a, b, Lanes()), Odds(a, b, Lanes())};
    } else {
        return {*reinterpret_cast<const yvvu*>(re), *reinterpret_cast<const yvvu*>(im)};
    }
}
// Output k's parts at p + k*s (unaligned vector stores). Each part is a store of its
// own, not a yvvu&: clang (14) takes a reference's alignment from the vector type, not
// the typedef, and stored through one with aligned moves, which fault off 32 bytes.
struct YVRowPart {
    floatnum* p;
    __attribute__((always_inline)) void operator=(yvv2 v) const { *reinterpret_cast<yvvu*>(p) = v; }
};
struct YVRows {
    floatnum* re;
    floatnum* im;
    idx s;
    __attribute__((always_inline)) YVRowPart r(int k) const { return {re + k * s}; }
    __attribute__((always_inline)) YVRowPart i(int k) const { return {im + k * s}; }
};
// The kernel of radix N on kL transforms, input k in(k), output k to y.r(k), y.i(k).
template <int N, class In, class Y>
__attribute__((always_inline)) inline void KernelOf(In in, Y y)
{
    if constexpr (N == 32) {
        Fft32From<yvv2>([&](int k) __attribute__((always_inline)) { return in(2 * k); },
                        [&](int k) __attribute__((always_inline)) { return in(2 * k + 1); }, y);
    } else {
        Fft16From<yvv2>(in, [&](int k, YVCxT<yvv2> v) __attribute__((always_inline)) {
            y.r(k) = v.r;
            y.i(k) = v.i;
        });
    }
}

// The kernel on kL transforms whose element k lies at pr + k*ns, pi + k*ns (Cx: the
// transforms' values interleaved there, as neighbours), into zr, zi.
template <int N, bool Cx>
__attribute__((noinline)) void KernelFromRows(const floatnum* pr, const floatnum* pi, idx ns, yvv2* zr, yvv2* zi)
{
    KernelOf<N>([=](int k) __attribute__((always_inline)) { return RowLd<Cx>(pr + k * ns, pi + k * ns); },
                   YVStrided<yvv2>{zr, zi, 1});
}
// The kernel on kL transforms in zr, zi, output k to pr + k*ns, pi + k*ns.
template <int N>
__attribute__((noinline)) void KernelToRows(const yvv2* zr, const yvv2* zi, floatnum* pr, floatnum* pi, idx ns)
{
    KernelOf<N>([=](int k) __attribute__((always_inline)) { return YVCxT<yvv2>{zr[k], zi[k]}; },
                   YVRows{pr, pi, ns});
}

// Rows kL at a time from row i up to end, one per lane, of a leaf of `rows` rows; with U
// the input stride is U (1: a group is one vector load; 2 with CxIn: the rows'
// interleaved values are neighbours; 4 with CxIn, four lanes: a sibling's value between
// each two). Cx: the output interleaved too; CxIn: the input.
// Returns the first row not done.
template <int N, int U, bool Cx, bool CxIn = Cx>
inline sizenum LeafPairs(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, idx istride, idx ostride,
                         sizenum rows, sizenum i, sizenum end)
{
    const idx is = U ? U : istride;
    const idx ns = (idx)rows * is;
    const idx ob = (idx)N * ostride;
    if constexpr (kL == 4 && kStepKernel<N> && !Cx) {
        if (ostride == 1) {
            // A loop of its own: there the outputs are indexed by constants only, so
            // they stay in registers (the loop below keeps them in a stack array).
            idx o[kL];
            for (int l = 0; l < kL; ++l) o[l] = l * ob;
            for (; i + kL - 1 < end; i += kL) {
                yvv2 zr[N], zi[N];
                for (int k = 0; k < N; ++k)
                    LdPair<CxIn>(xRe + (idx)i * is + k * ns, xIm + (idx)i * is + k * ns, is, zr[k], zi[k]);
                StepKernel<N>(zr, zi, zr, zi, 1);
                StRuns4<N>(yRe + i * ob, yIm + i * ob, o, zr, zi);
            }
            return i;
        }
    }
    yvv2 zr[N], zi[N];
    for (; i + kL - 1 < end; i += kL) {
        const floatnum* pr = xRe + (idx)i * is;
        const floatnum* pi = xIm + (idx)i * is;
        if constexpr (kFused<N> && U == (CxIn ? 2 : 1)) {
            KernelFromRows<N, CxIn>(pr, pi, ns, zr, zi);
        } else {
#if defined(YV_HAVE_LDCXQUAD)
            if constexpr (U == 4 && CxIn)
                for (int k = 0; k < N; ++k) LdCxQuad(pr + k * ns, zr[k], zi[k]);
            else
#endif
                for (int k = 0; k < N; ++k) LdPair<CxIn>(pr + k * ns, pi + k * ns, is, zr[k], zi[k]);
            StepKernel<N>(zr, zi, zr, zi, 1);
        }
        floatnum* qr = yRe + i * ob;
        floatnum* qi = yIm + i * ob;
        int k = 0;
        if (!Cx && ostride == 1) {
            // The rows' outputs are contiguous: regroup kL neighbouring outputs of one row
            // into a vector, one wide store instead of kL 8-byte ones.
            for (; k + kL - 1 < N; k += kL) {
                yvv2 tr[kL], ti[kL];
                Regroup(zr, zi, k, tr, ti);
#pragma GCC unroll 8
                for (int l = 0; l < kL; ++l) {
                    St2(qr + l * ob + k, 1, tr[l]);
                    St2(qi + l * ob + k, 1, ti[l]);
                }
            }
        }
        for (; k < N; ++k) StPair<Cx>(qr + k * ostride, qi + k * ostride, ob, zr[k], zi[k]);
    }
    return i;
}

// Rows first .. end-1 of a leaf of `rows` rows in lane groups; returns the first not done.
template <int N>
inline sizenum LeafGroupsOf(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                          sizenum ostride, sizenum rows, sizenum first, sizenum end)
{
    if constexpr (yvk::P<N>::kHas) {
        if (istride == 1) return LeafPairs<N, 1, false>(xRe, xIm, yRe, yIm, 1, ostride, rows, first, end);
        if (istride == 2 && Interleaved(xRe, xIm, yRe, yIm))
            return LeafPairs<N, 2, true>(xRe, xIm, yRe, yIm, 2, ostride, rows, first, end);
        if (istride == 2 && xIm == xRe + 1)
            return LeafPairs<N, 2, false, true>(xRe, xIm, yRe, yIm, 2, ostride, rows, first, end);
        // Four lanes, interleaved input at stride 4 into split output (every other complex
        // value: plans 2 x r x 16|32 on contiguous interleaved input, as the real route's
        // half plans of real 4096 or 1280, or r x 16|32 on interleaved input at stride 2):
        // each value one 16-byte load, regrouped, where the split form gathers 2*kL values.
#if defined(YV_HAVE_LDCXQUAD)
        if constexpr (kFused<N>)
            if (istride == 4 && xIm == xRe + 1 && yIm != yRe + 1)
                return LeafPairs<N, 4, false, true>(xRe, xIm, yRe, yIm, 4, ostride, rows, first, end);
#endif
        if (Interleaved(xRe, xIm, yRe, yIm))
            return LeafPairs<N, 0, true>(xRe, xIm, yRe, yIm, istride, ostride, rows, first, end);
        return LeafPairs<N, 0, false>(xRe, xIm, yRe, yIm, istride, ostride, rows, first, end);
    }
    return first;
}

// With the kernel compiled in (StepKernel) the leaf is flattened, as the twiddle steps
// are, so the kernel's values stay in registers between the loads and the stores.
template <int N>
__attribute__((flatten)) sizenum LeafGroupsFlat(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                                                sizenum istride, sizenum ostride, sizenum rows, sizenum first,
                                                sizenum end)
{
    return LeafGroupsOf<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, first, end);
}
template <int N>
inline sizenum LeafGroups(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                          sizenum ostride, sizenum rows, sizenum first, sizenum end)
{
    if constexpr (kStepKernel<N>) return LeafGroupsFlat<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, first, end);
    return LeafGroupsOf<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, first, end);
}

// The range form of the leaf (yv_leaf_range_fn).
template <int N>
void LeafRange(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
               sizenum rows, sizenum first, sizenum count)
{
    LeafGroups<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, first, first + count);
}

// The rows or columns i .. end-1 left after a wide step's lane groups: with Four, four
// of them in the four-lane path's groups, then with Two two in the two-lane path's,
// where those paths have a range form for the radix (run(steps, first, count) says
// whether it ran); returns the first left for the scalar code. Each lane does the
// scalar arithmetic, so the result is the same as row by row.
template <bool Four, bool Two, class Run>
inline idx Narrower(idx i, idx end, Run run)
{
    if constexpr (kL > 2) {
        // The tables are filled once, before any step runs.
        if (Four && kL > 4 && end - i >= 4) {
            static const YVLaneSteps& four = yvfft_LaneSteps(kYVLaneAvx2);
            if (run(four, i, 4)) i += 4;
        }
        if (Two && end - i >= 2) {
            static const YVLaneSteps& two = yvfft_LaneSteps(kYVLaneSse2);
            if (run(two, i, 2)) i += 2;
        }
    }
    return i;
}
// Where the narrower groups pay (AVX2 instruction counts of whole steps against the
// scalar rows or columns they replace): four rows of a leaf in four lanes cost less
// than half of four scalar rows at every radix; two rows in two lanes, whose SSE2 code
// is longer than the wide unit's scalar code, only for the longer kernels (radix 13 and
// below and 16 and 32 ran 2-20 % more); two twiddle columns from radix 7 on (radix 5:
// 3-10 % more).
template <int N>
constexpr bool kTwoLaneRows = N == 14 || (N >= 17 && N != 32);
template <int N>
constexpr bool kNarrowColumns = N >= 7;

// Four lanes, the odd prime leaves: the two or three rows left after the lane groups
// as one more group, its idle lane repeating the last row (loaded, never stored), in
// place of as many scalar kernels (complex 15015's 13-point leaf of 11 rows left three
// of them in every call). Loads and stores one value at a time, so any layout serves;
// with unit output stride the valid lanes' outputs go as four-wide runs. Each lane
// does the scalar arithmetic, so the results are those of the rows on their own.
template <int N>
constexpr bool kPartRows = kL == 4 && (N == 3 || N == 7 || N == 11 || N == 13);
// One lane group of Left < kL transforms (lanes Left .. kL-1 idle: ld fills them with
// copies of valid values, and they are never stored): ld(k, r, i) loads element k,
// lane q's outputs go to yRe + o[q] + k*ostride. With runs (unit output stride, split)
// four neighbouring outputs of a lane are one vector store.
template <int N, int Left, class Ld>
__attribute__((always_inline)) inline void PartGroup(Ld ld, floatnum* yRe, floatnum* yIm, const idx* o, idx ostride,
                                                     bool runs)
{
    yvv2 zr[N], zi[N];
#pragma GCC unroll 16
    for (int k = 0; k < N; ++k) ld(k, zr[k], zi[k]);
    yvk::P<N>::fft(zr, zi, zr, zi, 1, 1);
    int k = 0;
    if (runs) {
        for (; k + kL - 1 < N; k += kL) {
            yvv2 tr[kL], ti[kL];
            Regroup(zr, zi, k, tr, ti);
#pragma GCC unroll 4
            for (int q = 0; q < Left; ++q) {
                St2(yRe + o[q] + k, 1, tr[q]);
                St2(yIm + o[q] + k, 1, ti[q]);
            }
        }
    }
    for (; k < N; ++k)
#pragma GCC unroll 4
        for (int q = 0; q < Left; ++q) {
            yRe[o[q] + k * ostride] = zr[k][q];
            yIm[o[q] + k * ostride] = zi[k][q];
        }
}
template <int N, int Left, std::size_t... l>
__attribute__((always_inline)) inline void LeafPartOf(const floatnum* xRe, const floatnum* xIm, floatnum* yRe,
                                                      floatnum* yIm, idx istride, idx ostride, idx ns,
                                                      std::index_sequence<l...>)
{
    const idx ob = (idx)N * ostride;
    const idx o[kL] = {(idx)l * ob...};
    const auto ld = [&](int k, yvv2& r, yvv2& i) __attribute__((always_inline)) {
        r = yvv2{xRe[k * ns + (idx)(l < Left ? l : Left - 1) * istride]...};
        i = yvv2{xIm[k * ns + (idx)(l < Left ? l : Left - 1) * istride]...};
    };
    PartGroup<N, Left>(ld, yRe, yIm, o, ostride, ostride == 1 && yIm != yRe + 1);
}
template <int N>
inline sizenum LeafPartRows(const floatnum* xRe, const floatnum* xIm, floatnum* yRe, floatnum* yIm, idx istride,
                            idx ostride, sizenum rows, sizenum i)
{
    const sizenum left = rows - i;
    if (left < 2 || left >= (sizenum)kL) return i;
    const idx ns = (idx)rows * istride, a = (idx)i * istride, o = (idx)i * N * ostride;
    if (left == 3)
        LeafPartOf<N, 3>(xRe + a, xIm + a, yRe + o, yIm + o, istride, ostride, ns, Lanes());
    else
        LeafPartOf<N, 2>(xRe + a, xIm + a, yRe + o, yIm + o, istride, ostride, ns, Lanes());
    return rows;
}

template <int N>
inline void LeafRows(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
                     sizenum rows)
{
    const idx ns = (idx)rows * istride;
    const idx ob = (idx)N * ostride;
    sizenum i = LeafGroups<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, 0, rows);
    if constexpr (kPartRows<N>) i = LeafPartRows<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, i);
    i = Narrower<true, kTwoLaneRows<N>>(i, rows, [&](const YVLaneSteps& t, idx first, idx count) {
        if (!t.leafRange[N]) return false;
        t.leafRange[N](xRe, xIm, yRe, yIm, istride, ostride, rows, first, count);
        return true;
    });
    for (; i < rows; ++i)
        yvk::K<N>::fft(xRe + (idx)i * istride, xIm + (idx)i * istride, yRe + i * ob, yIm + i * ob, ns, ostride);
}

inline void Leaf2(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
                  sizenum rows)
{
    const idx ns = (idx)rows * istride;
    for (sizenum i = 0; i < rows; ++i) {
        const idx a = (idx)i * istride, o = (idx)2 * i * ostride;
        floatnum r0 = xRe[a], i0 = xIm[a], r1 = xRe[a + ns], i1 = xIm[a + ns];
        yRe[o] = r0 + r1;
        yIm[o] = i0 + i1;
        yRe[o + ostride] = r0 - r1;
        yIm[o + ostride] = i0 - i1;
    }
}

// out_k at p[k*s]; inputs already loaded.
template <class T>
inline void Bfly4(T r0, T i0, T r1, T i1, T r2, T i2, T r3, T i3, T* pr, T* pi, idx s)
{
    T t0r = r0 + r2, t0i = i0 + i2, t1r = r1 + r3, t1i = i1 + i3;
    T t2r = r0 - r2, t2i = i0 - i2, t3r = r1 - r3, t3i = i1 - i3;
    pr[0] = t0r + t1r;
    pi[0] = t0i + t1i;
    pr[2 * s] = t0r - t1r;
    pi[2 * s] = t0i - t1i;
    pr[s] = t2r + t3i;
    pi[s] = t2i - t3r;
    pr[3 * s] = t2r - t3i;
    pi[3 * s] = t2i + t3r;
}

template <class T>
inline void Bfly3(T r0, T i0, T r1, T i1, T r2, T i2, T* pr, T* pi, idx s)
{
    T sr = r1 + r2, si = i1 + i2;
    T tr = r0 + sr, ti = i0 + si;
    T rr = tr + c3_1 * sr, ri = ti + c3_1 * si;
    T er = c3_2 * (i1 - i2), ei = c3_2 * (r2 - r1);
    pr[0] = tr;
    pi[0] = ti;
    pr[s] = rr + er;
    pi[s] = ri + ei;
    pr[2 * s] = rr - er;
    pi[2 * s] = ri - ei;
}

inline void Leaf4(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
                  sizenum rows)
{
    const idx ns = (idx)rows * istride;
    for (sizenum i = 0; i < rows; ++i) {
        const idx a = (idx)i * istride;
        const idx o = (idx)4 * i * ostride;
        Bfly4(xRe[a], xIm[a], xRe[a + ns], xIm[a + ns], xRe[a + 2 * ns], xIm[a + 2 * ns], xRe[a + 3 * ns],
              xIm[a + 3 * ns], yRe + o, yIm + o, ostride);
    }
}

// Twiddle step: column j of N blocks of `columns` values, each element k >= 1 of a
// column j >= 1 multiplied by its table entry, then the column's DFT in place.
// Columns are handled kBlock at a time: with a power-of-two row distance all N rows
// of a column fall into one cache set, so a column-by-column walk would reload every
// line once per column. Each column's arithmetic is the same as on its own.
enum { kBlock = 8 };

// Lanes 1 .. kL-1 from p + (l-1)*d, lane 0 a copy of lane 1: column 0 has no
// twiddles, so its lane only needs a readable value (its products are replaced by
// the input).
template <std::size_t... l>
inline yvv2 LdLanesFrom1(const floatnum* p, idx d, std::index_sequence<l...>)
{
    return yvv2{p[(idx)(l == 0 ? 0 : l - 1) * d]...};
}

// Columns kL at a time, one per lane, kBlock columns per pass; with U the lanes lie U
// apart (1: adjacent; 2 with Cx: neighbouring interleaved values). With First the pass
// is the one from column 0, whose lane takes its values untwiddled, as the column's
// plain DFT does. With Lane the twiddles are the lane-ordered copy (yvfft_TwLaneAt):
// a group's entries for one row are one vector load, where the plain table's lie N-1
// apart and are transposed. Returns the first column not done (fewer than kL remain).
template <int N, int U, bool Cx, bool First, bool Lane = false>
inline idx TwPairs(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, idx io, idx cs, idx j0, idx end)
{
    const idx d = U ? U : io;
    yvv2 zRe[kBlock / kL][N], zIm[kBlock / kL][N];
    const bool direct = U == 1 && !Cx && io == 1 && cs % kL == 0 &&
                        (reinterpret_cast<std::size_t>(xRe) | reinterpret_cast<std::size_t>(xIm)) % sizeof(yvv2) == 0;
    while (j0 + kL - 1 < end) {
        const int np = (int)((end - j0 < kBlock ? end - j0 : (idx)kBlock) / kL);
        // Row by row across the block, so each row's cache line is fetched once. Column
        // j's entries start at (j-1)*(N-1); the first pass reads from column 1 on.
        const idx base = (j0 - 1) * (N - 1);
        for (int b = 0; b < np; ++b)
            LdPair<Cx>(xRe + (j0 + kL * b) * io, xIm + (j0 + kL * b) * io, d, zRe[b][0], zIm[b][0]);
        // Rows k .. k+kL-1 together: each column's twiddles for those rows are one
        // vector load per part, transposed into one vector per row. Rows from k + q0 on
        // are taken (the last chunk may overlap rows already done).
        const auto chunk = [&](int k, int q0) __attribute__((always_inline)) {
            const floatnum* rp = xRe + k * cs + j0 * io;
            const floatnum* ip = xIm + k * cs + j0 * io;
            for (int b = 0; b < np; ++b) {
                const idx t = kL * b * (N - 1) + k - 1;
                const bool zero = First && b == 0;
                yvv2 cr[kL], sr[kL];
#pragma GCC unroll 8
                for (int l = 0; l < kL; ++l) {
                    const idx at = t + (zero && l == 0 ? 1 : l) * (N - 1);
                    cr[l] = Ld2(twRe + (base + at), 1);
                    sr[l] = Ld2(twIm + (base + at), 1);
                }
                Transpose(cr);
                Transpose(sr);
#pragma GCC unroll 8
                for (int q = q0; q < kL; ++q) {
                    const yvv2 c = cr[q], s = sr[q];
                    yvv2 a, v;
                    LdPair<Cx>(rp + q * cs + kL * b * io, ip + q * cs + kL * b * io, d, a, v);
                    zRe[b][k + q] = a * c - s * v;
                    zIm[b][k + q] = v * c + s * a;
                    if (zero) {
                        zRe[b][k + q][0] = a[0];
                        zIm[b][k + q][0] = v[0];
                    }
                }
            }
        };
        int k = 1;
        if constexpr (Lane) {
            // Group b's entries for row q at at[b] + (q-1)*kYVTwLaneGroup.
            idx at[kBlock / kL];
            for (int b = 0; b < np; ++b) at[b] = yvfft_TwLaneAt(N, j0 + kL * b, 1);
            const idx at1 = yvfft_TwLaneAt(N, j0 + kL, 1);
            const floatnum* rp = xRe + j0 * io;
            const floatnum* ip = xIm + j0 * io;
            const auto row = [&](int b, int q) __attribute__((always_inline)) {
                yvv2 a, v;
                LdPair<Cx>(rp + q * cs + kL * b * io, ip + q * cs + kL * b * io, d, a, v);
                const idx t = (kL == 4 ? (b ? at1 : at[0]) : at[b]) + (idx)(q - 1) * kYVTwLaneGroup;
                const yvv2 c = Ld2(twRe + t, 1), s = Ld2(twIm + t, 1);
                zRe[b][q] = a * c - s * v;
                zIm[b][q] = v * c + s * a;
                if (First && b == 0) {
                    zRe[b][q][0] = a[0];
                    zIm[b][q][0] = v[0];
                }
            };
            if constexpr (kL == 4) {
                // The pass's two groups row by row, each row's line fetched once (in four
                // lanes faster than a group at a time).
#pragma GCC unroll 32
                for (int q = 1; q < N; ++q)
                    for (int b = 0; b < np; ++b) row(b, q);
            } else {
                // A group at a time over all rows (their lines stay in L1 for the next).
                for (int b = 0; b < np; ++b)
#pragma GCC unroll 32
                    for (int q = 1; q < N; ++q) row(b, q);
            }
            k = N;
        }
        for (; k + kL - 1 < N; k += kL) chunk(k, 0);
        // More than kL/2 rows left: they are the tail of the chunk ending at row N-1,
        // whose twiddles lie within each column, so the same transposed loads serve
        // instead of a strided gather per row (for fewer rows the gathers cost less).
        if (k < N && N - kL >= 1 && 2 * (N - k) > kL) {
            chunk(N - kL, k - (N - kL));
            k = N;
        }
        for (; k < N; ++k) {
            const floatnum* rp = xRe + k * cs + j0 * io;
            const floatnum* ip = xIm + k * cs + j0 * io;
            for (int b = 0; b < np; ++b) {
                yvv2 a, v;
                LdPair<Cx>(rp + kL * b * io, ip + kL * b * io, d, a, v);
                const idx t = base + kL * b * (N - 1) + k - 1;
                const bool zero = First && b == 0;
                const yvv2 c = zero ? LdLanesFrom1(twRe + (t + N - 1), N - 1, Lanes()) : Ld2(twRe + t, N - 1);
                const yvv2 s = zero ? LdLanesFrom1(twIm + (t + N - 1), N - 1, Lanes()) : Ld2(twIm + t, N - 1);
                zRe[b][k] = a * c - s * v;
                zIm[b][k] = v * c + s * a;
                if (zero) {
                    zRe[b][k][0] = a[0];
                    zIm[b][k][0] = v[0];
                }
            }
        }
        if (direct) {
            // Adjacent split columns on vector boundaries: the kernel writes its outputs
            // in place, as the copy below would.
            for (int b = 0; b < np; ++b)
                yvk::P<N>::fft(zRe[b], zIm[b], reinterpret_cast<yvv2*>(xRe + j0 + kL * b),
                               reinterpret_cast<yvv2*>(xIm + j0 + kL * b), 1, cs / kL);
        } else if constexpr (kFused<N> && U == 1 && !Cx) {
            // Off vector boundaries (or rows not all on the same): the kernel still writes
            // in place, through unaligned stores, instead of the copy below.
            for (int b = 0; b < np; ++b) KernelToRows<N>(zRe[b], zIm[b], xRe + j0 + kL * b, xIm + j0 + kL * b, cs);
        } else {
            for (int b = 0; b < np; ++b) yvk::P<N>::fft(zRe[b], zIm[b], zRe[b], zIm[b], 1, 1);
            // Last rows first: with a power-of-two row distance only the rows loaded last
            // are still in their cache set.
            for (int k = N - 1; k >= 0; --k) {
                floatnum* rp = xRe + k * cs + j0 * io;
                floatnum* ip = xIm + k * cs + j0 * io;
                for (int b = 0; b < np; ++b)
                    StPair<Cx>(rp + kL * b * io, ip + kL * b * io, d, zRe[b][k], zIm[b][k]);
            }
        }
        j0 += (idx)np * kL;
        if (First || np * kL < kBlock) break;
    }
    return j0;
}

// With a power-of-two row distance the N rows of a column share one cache set, so a
// pass of a few columns has evicted its first rows' lines by the time it stores them
// back. kWide columns at a time are therefore copied to a stack block whose rows lie
// kWidePitch apart (not a power of two: the rows spread over the sets), transformed
// there, and copied back, each row's lines read and written once in sequence.
enum { kWide = 32, kWidePitch = kWide + 8, kAliasPitch = 256, kLine = 8, kFarSpan = 1 << 15 };

template <int N, bool Lane>
inline idx TwBlocked(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, idx cs, idx end)
{
    alignas(64) floatnum bRe[N * kWidePitch], bIm[N * kWidePitch];
    const idx P = kWidePitch;
    const bool far = N * cs >= kFarSpan;
    idx jb = 0;
    for (; jb + kWide <= end; jb += kWide) {
        for (int k = 0; k < N; ++k) {
            std::memcpy(bRe + k * P, xRe + k * cs + jb, kWide * sizeof(floatnum));
            std::memcpy(bIm + k * P, xIm + k * cs + jb, kWide * sizeof(floatnum));
        }
        // The next block's rows are N streams a row distance apart, too many for the
        // hardware prefetchers: fetched while this block is transformed, where the
        // step's rows span more than L2 can be counted on to hold (complex 16384's
        // radix-16 step stays in L2, and prefetching there only costs).
        if (far && jb + 2 * kWide <= end)
            for (int k = 0; k < N; ++k)
                for (int l = 0; l < kWide; l += kLine) {
                    __builtin_prefetch(xRe + k * cs + jb + kWide + l);
                    __builtin_prefetch(xIm + k * cs + jb + kWide + l);
                }
        if (jb == 0) {
            const idx j = TwPairs<N, true, false, true, Lane>(bRe, bIm, twRe, twIm, 1, P, 0, kWide);
            TwPairs<N, true, false, false, Lane>(bRe, bIm, twRe, twIm, 1, P, j, kWide);
        } else {
            // Block column 0 is column jb: its entries start at (jb-1)*(N-1), the pass's
            // base from column 1; in lane order (jb a multiple of the copy's group) at
            // jb*(N-1) too.
            const idx at = jb * (N - 1);
            TwPairs<N, true, false, false, Lane>(bRe, bIm, twRe + at, twIm + at, 1, P, 0, kWide);
        }
        for (int k = 0; k < N; ++k) {
            std::memcpy(xRe + k * cs + jb, bRe + k * P, kWide * sizeof(floatnum));
            std::memcpy(xIm + k * cs + jb, bIm + k * P, kWide * sizeof(floatnum));
        }
    }
    return jb < end ? TwPairs<N, 1, false, false, Lane>(xRe, xIm, twRe, twIm, 1, cs, jb, end) : jb;
}

template <int N, int U, bool Cx>
__attribute__((flatten)) inline idx TwInlinePairs(floatnum* xRe, floatnum* xIm, const floatnum* twRe,
                                                  const floatnum* twIm, idx io, idx cs, idx end);

template <int N, int U, bool Cx, bool Lane>
inline idx TwColumns(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, idx io, idx cs, idx end)
{
    if constexpr (kStepKernel<N> && !Lane) return TwInlinePairs<N, U, Cx>(xRe, xIm, twRe, twIm, io, cs, end);
    if constexpr (U == 1 && !Cx && N >= 16 && N <= 32) {
        if (cs % kAliasPitch == 0 && end >= kWide) return TwBlocked<N, Lane>(xRe, xIm, twRe, twIm, cs, end);
    }
    const idx j = TwPairs<N, U, Cx, true, Lane>(xRe, xIm, twRe, twIm, io, cs, 0, end);
    return j == 0 ? 0 : TwPairs<N, U, Cx, false, Lane>(xRe, xIm, twRe, twIm, io, cs, j, end);
}

// Interleaved columns out of line, so the split steps' code stays as it is alone.
template <int N, bool Lane>
__attribute__((noinline)) idx TwColumnsCx(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, idx io,
                                          idx cs, idx end)
{
    return io == 2 ? TwColumns<N, 2, true, Lane>(xRe, xIm, twRe, twIm, io, cs, end)
                   : TwColumns<N, 0, true, Lane>(xRe, xIm, twRe, twIm, io, cs, end);
}

// The lane groups of a twiddle step from column 0 (the plain table, or with Lane the
// lane-ordered copy); returns the first column not done.
template <int N, bool Lane>
inline idx TwFromZero(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, idx io, idx cs, idx columns)
{
    return io == 1            ? TwColumns<N, 1, false, Lane>(xRe, xIm, twRe, twIm, io, cs, columns)
           : xIm == xRe + 1 ? TwColumnsCx<N, Lane>(xRe, xIm, twRe, twIm, io, cs, columns)
                            : TwColumns<N, 0, false, Lane>(xRe, xIm, twRe, twIm, io, cs, columns);
}

// Column (rp, ip) alone, at row distance cs: its elements k >= 1 times the entries at
// at(k), then its DFT in place (the scalar arithmetic each lane of a group does).
template <int N, class At>
inline void TwColumnAlone(floatnum* rp, floatnum* ip, const floatnum* twRe, const floatnum* twIm, idx cs, At at)
{
    floatnum zRe[N], zIm[N];
    zRe[0] = rp[0];
    zIm[0] = ip[0];
    for (int k = 1; k < N; ++k) {
        const idx t = at(k);
        const floatnum a = rp[k * cs], v = ip[k * cs], c = twRe[t], s = twIm[t];
        zRe[k] = a * c - s * v;
        zIm[k] = v * c + s * a;
    }
    yvk::K<N>::fft(zRe, zIm, rp, ip, 1, cs);
}

template <int N>
inline void TwKernel(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,
                     sizenum columns)
{
    const idx cs = (idx)iostride * columns, io = iostride;
    static_assert(yvk::P<N>::kHas, "twiddle steps run their columns in lane groups");
    // Columns from 0 in groups of kL (column 0 untwiddled in its lane); the fewer than
    // kL left after them run alone, column 0 too when there are fewer than kL in all.
    const idx rest = TwFromZero<N, false>(xRe, xIm, twRe, twIm, io, cs, columns);
    if (rest == 0) {
        yvk::K<N>::fft(xRe, xIm, xRe, xIm, cs, cs);
    }
    const auto narrow = [&](const YVLaneSteps& t, idx first, idx count) {
        if (!t.twRange[N]) return false;
        t.twRange[N](xRe, xIm, twRe, twIm, iostride, columns, first, count);
        return true;
    };
    const idx from = rest == 0 ? 1 : Narrower<kNarrowColumns<N>, kNarrowColumns<N>>(rest, columns, narrow);
    for (idx j = from; j < columns; ++j)
        TwColumnAlone<N>(xRe + j * io, xIm + j * io, twRe, twIm, cs, [j](int k) { return (j - 1) * (N - 1) + k - 1; });
}

// The twiddle step on the lane-ordered copy of the twiddles (yvfft_TwLaneCopied
// steps): the same lane groups and arithmetic as TwKernel, the group's entries for a
// row one vector load. The slots take it for column counts that leave no column after
// the groups; any left run alone here all the same.
template <int N>
void TwLaneStep(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)
{
    const idx cs = (idx)iostride * columns, io = iostride;
    const idx rest = TwFromZero<N, true>(xRe, xIm, twRe, twIm, io, cs, columns);
    if (rest == 0) yvk::K<N>::fft(xRe, xIm, xRe, xIm, cs, cs);
    for (idx j = rest == 0 ? 1 : rest; j < columns; ++j)
        TwColumnAlone<N>(xRe + j * io, xIm + j * io, twRe, twIm, cs, [j](int k) { return yvfft_TwLaneAt(N, j, k); });
}

// The radix-2, 3 and 4 butterflies of z into (pr, pi) at stride s.
template <int N, class T>
inline void InlineBfly(const T* zr, const T* zi, T* pr, T* pi, idx s)
{
    if constexpr (N == 2) {
        const T r0 = zr[0] + zr[1], i0 = zi[0] + zi[1], r1 = zr[0] - zr[1], i1 = zi[0] - zi[1];
        pr[0] = r0;
        pi[0] = i0;
        pr[s] = r1;
        pi[s] = i1;
    } else if constexpr (N == 3) {
        Bfly3(zr[0], zi[0], zr[1], zi[1], zr[2], zi[2], pr, pi, s);
    } else {
        Bfly4(zr[0], zi[0], zr[1], zi[1], zr[2], zi[2], zr[3], zi[3], pr, pi, s);
    }
}

// One lane group of sibling leaves: element k of row i (at `at`) of the kL members at
// offsets o. Unit: the members' inputs adjacent; Run: interleaved input, the values
// neighbours (as the even-length real route passes its samples); Cx: interleaved.
template <bool Unit, bool Cx, bool Run>
__attribute__((always_inline)) inline void SiblingLd(const floatnum* xRe, const floatnum* xIm, idx at, const idx* o,
                                                     yvv2& r, yvv2& i)
{
    if (Unit) {
        r = Ld2(xRe + o[0] + at, 1);
        i = Ld2(xIm + o[0] + at, 1);
    } else if (Run) {
        LdCxRun(xRe + o[0] + at, r, i);
    } else if (Cx) {
        LdCx(xRe + at, o, r, i);
    } else {
        r = LdAt(xRe + at, o, Lanes());
        i = LdAt(xIm + at, o, Lanes());
    }
}
// The group's N outputs of a row (row start a) to the members at offsets o.
template <int N, bool Cx>
__attribute__((always_inline)) inline void SiblingSt(floatnum* yRe, floatnum* yIm, idx a, idx ostride, const idx* o,
                                                     const yvv2 (&zr)[N], const yvv2 (&zi)[N])
{
    int k = 0;
    if (!Cx && ostride == 1) {
        // Each member's outputs of the row are contiguous: kL neighbouring outputs of
        // one member regrouped into a vector, one wide store instead of kL 8-byte ones.
        for (; k + kL - 1 < N; k += kL) {
            yvv2 tr[kL], ti[kL];
            Regroup(zr, zi, k, tr, ti);
#pragma GCC unroll 8
            for (int q = 0; q < kL; ++q) {
                St2(yRe + a + k + o[q], 1, tr[q]);
                St2(yIm + a + k + o[q], 1, ti[q]);
            }
        }
    }
    for (; k < N; ++k) {
        if (Cx) {
            StCx(yRe + a + k * ostride, o, zr[k], zi[k]);
        } else {
            StAt(yRe + a + k * ostride, o, zr[k], Lanes());
            StAt(yIm + a + k * ostride, o, zi[k], Lanes());
        }
    }
}

#if defined(YV_HAVE_LDCXQUAD)
// Four lanes, radix 32 (complex 4096's leaves; no plan was found to reach the same
// case with radix 16): the sibling leaves of one lane group of adjacent
// interleaved members (a row 2*kL doubles) whose rows start S doubles past a cache line,
// as the host's arrays lie (8 bytes past a 16-byte boundary: S odd). Read as they lie,
// a row's last S doubles share a line with the next row's start, and at complex 4096's
// leaf (a row's 32 elements 2 KiB apart, all on four sets of L1's) that line is gone
// again by the next row: every line came from L2 twice (the engine on such input 14 %
// slower than on input on a line). Here each element of a row is two aligned loads of
// its own line and the start of the next line, kept from the row after it (the rows run
// last first), so each line is read once. The lanes come out in the order 0, 2, 1, 3
// (in-lane unpacks only); their stores take the members in that order.
//
// Doubles O .. O+3 of the row's line (l0, l1) and the next (n0, n1), O even.
template <int O>
__attribute__((always_inline)) inline __m256d LineAt(__m256d l0, __m256d l1, __m256d n0, __m256d n1)
{
    static_assert(O % 2 == 0 && O <= 12, "within the two lines");
    if constexpr (O == 0)
        return l0;
    else if constexpr (O == 2)
        return _mm256_permute2f128_pd(l0, l1, 0x21);
    else if constexpr (O == 4)
        return l1;
    else if constexpr (O == 6)
        return _mm256_permute2f128_pd(l1, n0, 0x21);
    else if constexpr (O == 8)
        return n0;
    else if constexpr (O == 10)
        return _mm256_permute2f128_pd(n0, n1, 0x21);
    else
        return n1;
}
// Doubles O, O+4, O+2, O+6 of the two lines.
template <int O>
__attribute__((always_inline)) inline yvv2 LineLanes(__m256d l0, __m256d l1, __m256d n0, __m256d n1)
{
    constexpr int e = O % 2;
    const __m256d a = LineAt<O - e>(l0, l1, n0, n1), b = LineAt<O - e + 4>(l0, l1, n0, n1);
    return (yvv2)(e ? _mm256_unpackhi_pd(a, b) : _mm256_unpacklo_pd(a, b));
}
// Up to S = 4 a row needs the next line's first half and the rows run last first, each
// keeping its line's first half for the row before; from S = 5 on it needs the second
// half of its own line and the rows run first to last, each keeping the next line's
// second half for the row after: one vector kept an element either way.
template <int S>
constexpr bool kLinesForward = S > 4;
// The kernel on the group's row whose element k's line is at line + k*ns (64-byte
// aligned), the half of the other line it needs at keep[k], which then takes the half
// the next row in the walk needs.
template <int N, int S>
__attribute__((noinline)) void KernelFromLines(const floatnum* line, idx ns, yvv2* keep, yvv2* zr, yvv2* zi)
{
    KernelOf<N>(
        [=](int k) __attribute__((always_inline)) {
            const floatnum* p = line + k * ns;
            __m256d l0, l1, n0, n1;
            if constexpr (kLinesForward<S>) {
                n0 = _mm256_load_pd(p + 2 * kL);
                n1 = _mm256_load_pd(p + 3 * kL);
                l0 = l1 = (__m256d)keep[k];
                keep[k] = (yvv2)n1;
            } else {
                l0 = _mm256_load_pd(p);
                l1 = _mm256_load_pd(p + kL);
                n0 = n1 = (__m256d)keep[k];
                keep[k] = (yvv2)l0;
            }
            return YVCxT<yvv2>{LineLanes<S>(l0, l1, n0, n1), LineLanes<S + 1>(l0, l1, n0, n1)};
        },
        YVStrided<yvv2>{zr, zi, 1});
}
template <int N, int S>
void LeafLines(const floatnum* x, floatnum* yRe, floatnum* yIm, idx ostride, idx rows, idx ns, const idx* yoff)
{
    constexpr bool fwd = kLinesForward<S>;
    constexpr idx is = 2 * kL;
    yvv2 keep[N], zr[N], zi[N];
    const idx swapped[kL] = {yoff[0], yoff[2], yoff[1], yoff[3]};
    // The first and last rows as they lie: the last row's next line may run past the
    // input, the first row's own line start before it.
    const auto plain = [&](idx i) {
        KernelFromRows<N, true>(x + i * is, x + i * is + 1, ns, zr, zi);
        SiblingSt<N, false>(yRe, yIm, i * N * ostride, ostride, yoff, zr, zi);
    };
    const auto row = [&](idx i) {
        KernelFromLines<N, S>(x + i * is - S, ns, keep, zr, zi);
        SiblingSt<N, false>(yRe, yIm, i * N * ostride, ostride, swapped, zr, zi);
    };
    const idx first = fwd ? 0 : rows - 1;
    plain(first);
    // The half of the first walked row's other line: row 1's second half, or the line of
    // the last row's first.
    const floatnum* line = x + (fwd ? is : first * is) - S + (fwd ? kL : 0);
    for (int k = 0; k < N; ++k) keep[k] = (yvv2)_mm256_load_pd(line + k * ns);
    if (fwd)
        for (idx i = 1; i + 1 < rows; ++i) row(i);
    else
        for (idx i = rows - 2; i > 0; --i) row(i);
    plain(fwd ? rows - 1 : 0);
}
// The group's leaves that way where they lie so (true: done): rows 2*kL doubles apart,
// elements a whole number of lines apart, an odd S.
template <int N>
bool LeafLinesRun(const floatnum* x, floatnum* yRe, floatnum* yIm, idx istride, idx ostride, idx rows, idx ns,
                  const idx* yoff)
{
    const std::size_t at = reinterpret_cast<std::size_t>(x);
    if (istride != 2 * kL || ns % 8 != 0 || rows < 3 || at % sizeof(floatnum) != 0) return false;
    typedef void (*Form)(const floatnum*, floatnum*, floatnum*, idx, idx, idx, const idx*);
    static constexpr Form kForm[8] = {nullptr, &LeafLines<N, 1>, nullptr, &LeafLines<N, 3>,
                                      nullptr, &LeafLines<N, 5>, nullptr, &LeafLines<N, 7>};
    const Form form = kForm[at / sizeof(floatnum) % 8];
    if (form) form(x, yRe, yIm, ostride, rows, ns, yoff);
    return form != nullptr;
}
#endif

// Sibling leaves, up to kBlock members (kBlock/kL lane groups) per pass over the rows
// (the loads and stores as SiblingLd and SiblingSt). With the kernel compiled in
// (StepKernel) each group is loaded, transformed and stored before the next, so its
// values stay in registers.
//
// From kAheadFrom doubles between a row's elements (the split leaves of 2^17 and up,
// the interleaved ones of 2^16) each element is a line of its own page, far beyond L2,
// and the hardware prefetchers do not follow N lines a page apart: the next row's
// lines are prefetched while this row's kernels run (with TwBlocked's prefetch,
// complex and real 2^18 to 2^21 up to 4-15 % faster on both wide paths in alternating
// runs on a quiet machine; within noise on a loaded one).
enum { kAheadFrom = 4096 };

template <int N, bool Unit, bool Cx, bool Run = false>
inline void LeafSiblings(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, idx istride, idx ostride,
                         idx rows, const idx* xoff, const idx* yoff, int count)
{
    const idx ns = rows * istride;
    yvv2 zRe[kBlock / kL][N], zIm[kBlock / kL][N];
    const bool ahead = (Unit || Run) && ns >= kAheadFrom;
    for (int g0 = 0; g0 < count; g0 += kBlock) {
        const int np = (count - g0 < kBlock ? count - g0 : (int)kBlock) / kL;
        // The lines of an element's values in the groups (Run: both parts; Unit: the
        // imaginary part at the same offsets), each once, as neighbouring members share
        // them: those of element 0 of row 0, which serve every element where the
        // offsets between elements are whole lines (the power-of-two lengths).
#if defined(YV_HAVE_LDCXQUAD)
        // One group of interleaved members off the cache lines (the host's arrays).
        if constexpr (kFused<N> && N == 32 && Run && !Cx) {
            if (np == 1 && !ahead &&
                LeafLinesRun<N>(xRe + xoff[g0], yRe, yIm, istride, ostride, rows, ns, yoff + g0))
                continue;
        }
#endif
        idx line[2 * kBlock / kL];
        int nl = 0;
        if (ahead) {
            const auto at = [&](idx v) { return reinterpret_cast<std::size_t>(xRe + v) / 64; };
            for (int e = 0; e < 2 * np; ++e) {
                const idx v = xoff[g0 + kL * (e / 2)] + (e % 2 ? (Run ? 2 * kL : kL) - 1 : 0);
                if (nl == 0 || at(line[nl - 1]) != at(v)) line[nl++] = v;
            }
        }
        for (idx i = 0; i < rows; ++i) {
            if (ahead && i + 1 < rows) {
                for (int k = 0; k < N; ++k)
                    for (int q = 0; q < nl; ++q) {
                        const idx at = line[q] + (i + 1) * istride + k * ns;
                        __builtin_prefetch(xRe + at);
                        if (Unit) __builtin_prefetch(xIm + at);
                    }
            }
            const idx a = i * N * ostride;
            if constexpr (kStepKernel<N> && kL == 4 && !Cx) {
                if (ostride == 1) {
                    // A loop of its own, as in LeafPairs.
                    for (int b = 0; b < np; ++b) {
                        yvv2 zr[N], zi[N];
#pragma GCC unroll 16
                        for (int k = 0; k < N; ++k)
                            SiblingLd<Unit, Cx, Run>(xRe, xIm, i * istride + k * ns, xoff + g0 + kL * b, zr[k],
                                                     zi[k]);
                        StepKernel<N>(zr, zi, zr, zi, 1);
                        StRuns4<N>(yRe + a, yIm + a, yoff + g0 + kL * b, zr, zi);
                    }
                    continue;
                }
            }
            if constexpr (kStepKernel<N>) {
                for (int b = 0; b < np; ++b) {
                    yvv2 zr[N], zi[N];
#pragma GCC unroll 16
                    for (int k = 0; k < N; ++k)
                        SiblingLd<Unit, Cx, Run>(xRe, xIm, i * istride + k * ns, xoff + g0 + kL * b, zr[k], zi[k]);
                    StepKernel<N>(zr, zi, zr, zi, 1);
                    SiblingSt<N, Cx>(yRe, yIm, a, ostride, yoff + g0 + kL * b, zr, zi);
                }
                continue;
            }
            // Adjacent split members of one lane group (complex 4096's leaves): either
            // order reads the same lines, so the kernel reads their rows directly, without
            // the stack block's copy.
            if constexpr (kFused<N> && Unit) {
                if (np == 1) {
                    KernelFromRows<N, false>(xRe + xoff[g0] + i * istride, xIm + xoff[g0] + i * istride, ns, zRe[0],
                                             zIm[0]);
                    SiblingSt<N, Cx>(yRe, yIm, a, ostride, yoff + g0, zRe[0], zIm[0]);
                    continue;
                }
            }
            // Interleaved runs only (real 2^18 and 2^20 about 5 % faster): on split input
            // the member-by-member reads ran 4 % faster at complex 4096 but 8-12 % slower
            // from 16384 to 2^18 than the row-by-row order below (AMD EPYC, four lanes).
            if constexpr (kFused<N> && Run) {
                for (int b = 0; b < np; ++b) {
                    const idx at = xoff[g0 + kL * b] + i * istride;
                    KernelFromRows<N, Run>(xRe + at, xIm + at, ns, zRe[b], zIm[b]);
                }
            } else {
                for (int k = 0; k < N; ++k)
                    for (int b = 0; b < np; ++b)
                        SiblingLd<Unit, Cx, Run>(xRe, xIm, i * istride + k * ns, xoff + g0 + kL * b, zRe[b][k],
                                                 zIm[b][k]);
                for (int b = 0; b < np; ++b) yvk::P<N>::fft(zRe[b], zIm[b], zRe[b], zIm[b], 1, 1);
            }
            for (int b = 0; b < np; ++b) SiblingSt<N, Cx>(yRe, yIm, a, ostride, yoff + g0 + kL * b, zRe[b], zIm[b]);
        }
    }
}

template <int N>
inline void LeafSiblingsAny(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, idx istride, idx ostride,
                            idx rows, const idx* xoff, const idx* yoff, int count)
{
    bool unit = true, run = xIm == xRe + 1;
    for (int g = 0; g < count; g += kL)
        for (int l = 1; l < kL; ++l) {
            unit = unit && xoff[g + l] - xoff[g] == l;
            run = run && xoff[g + l] - xoff[g] == 2 * l;
        }
    if (unit)
        LeafSiblings<N, true, false>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
    else if (run && yIm == yRe + 1)
        LeafSiblings<N, false, true, true>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
    else if (run)
        LeafSiblings<N, false, false, true>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
    else if (Interleaved(xRe, xIm, yRe, yIm))
        LeafSiblings<N, false, true>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
    else
        LeafSiblings<N, false, false>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
}

// The sibling leaves with the kernel compiled in (as LeafGroupsFlat).
template <int N>
__attribute__((flatten)) void LeafSiblingsFlat(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, idx istride,
                                               idx ostride, idx rows, const idx* xoff, const idx* yoff, int count)
{
    LeafSiblingsAny<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
}

// The padded Rader route's element p + o[l] in lane l (YVGather; S: its stride, 0 for
// g.stride): kL permuted loads below g.n, zeros from there on (+0.0, the bits of the
// zero-filled work array the leaves read otherwise). lo, hi: the least and greatest
// of the offsets o.
template <int S, std::size_t... l>
__attribute__((always_inline)) inline void GatherLd(const floatnum* __restrict xRe, const floatnum* __restrict xIm,
                                                    const sizenum* __restrict ip, idx stride, idx n, idx p,
                                                    const idx* o, idx lo, idx hi, yvv2& r, yvv2& i,
                                                    std::index_sequence<l...>)
{
    const idx d = S ? S : stride;
    if (p + lo >= n) {
        r = i = yvv2{};
    } else if (p + hi < n) {
        const idx s[kL] = {(idx)ip[p + o[l]] * d...};
        r = yvv2{xRe[s[l]]...};
        i = yvv2{xIm[s[l]]...};
    } else {
        // Lane by lane on the position, not on the sign of the offset: strides may be
        // negative.
        r = yvv2{(p + o[l] < n ? xRe[(idx)ip[p + o[l]] * d] : 0.0)...};
        i = yvv2{(p + o[l] < n ? xIm[(idx)ip[p + o[l]] * d] : 0.0)...};
    }
}

// The sibling leaves of LeafSiblings on the padded Rader route's input (the route's
// gather and zero fill done in the leaves' loads): each lane group's values, kernel
// and stores are those of the sibling or single leaves on the filled work array. A
// group short of kL members repeats its first member's loads in the spare lanes and
// stores only its own.
template <int N, int S>
void GatherRows(const YVGather& g, idx at, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
                sizenum rows, const idx* xoff, const idx* yoff, int count)
{
    const idx ns = (idx)rows * istride, os = ostride, n = g.n, stride = g.stride;
    const floatnum *xRe = g.xRe, *xIm = g.xIm;
    const sizenum* ip = g.ip + 1;
    for (idx i = 0; i < rows; ++i) {
        const idx a = i * N * os;
        for (int g0 = 0; g0 < count; g0 += kL) {
            const int used = count - g0 < kL ? count - g0 : kL;
            idx o[kL];
            for (int l = 0; l < kL; ++l) o[l] = at + xoff[g0 + (l < used ? l : 0)];
            idx lo = o[0], hi = o[0];
            for (int l = 1; l < kL; ++l) {
                lo = o[l] < lo ? o[l] : lo;
                hi = o[l] > hi ? o[l] : hi;
            }
            yvv2 zr[N], zi[N];
#pragma GCC unroll 16
            for (int k = 0; k < N; ++k)
                GatherLd<S>(xRe, xIm, ip, stride, n, i * istride + k * ns, o, lo, hi, zr[k], zi[k], Lanes());
            if constexpr (kStepKernel<N>)
                StepKernel<N>(zr, zi, zr, zi, 1);
            else
                yvk::P<N>::fft(zr, zi, zr, zi, 1, 1);
            if (used == kL) {
                SiblingSt<N, false>(yRe, yIm, a, os, yoff + g0, zr, zi);
                continue;
            }
            for (int l = 0; l < used; ++l)
                for (int k = 0; k < N; ++k) {
                    yRe[a + k * os + yoff[g0 + l]] = zr[k][l];
                    yIm[a + k * os + yoff[g0 + l]] = zi[k][l];
                }
        }
    }
}
// Unit stride (the route on a whole transform) without the multiplies.
template <int N>
void GatherLeaves(const YVGather& g, idx at, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
                  sizenum rows, const idx* xoff, const idx* yoff, int count)
{
    if (g.stride == 1)
        GatherRows<N, 1>(g, at, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
    else
        GatherRows<N, 0>(g, at, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
}
template <int N>
void FillGather(YVLaneSteps* t)
{
    if constexpr (kL == 4 && yvk::P<N>::kHas) t->gatherLeaves[N] = &GatherLeaves<N>;
}

// The four-lane radix-3 and 4 inline steps' twiddles for a lane group: the table holds
// each column's N-1 entries together, so the group's are 4*(N-1) consecutive values,
// N-1 vector loads regrouped into the rows' vectors (each shuffle one AVX instruction)
// where a load per row takes four single values at a stride of N-1.
template <int N>
__attribute__((always_inline)) inline void TwOfGroup(const floatnum* tw, yvv2* c)
{
    static_assert(kL == 4 && (N == 3 || N == 4), "four lanes, radix 3 or 4");
    yvv2 v[N - 1];
    for (int q = 0; q < N - 1; ++q) v[q] = Ld2(tw + q * kL, 1);
    using std::index_sequence;
    if constexpr (N == 3) {
        c[0] = Evens(v[0], v[1], Lanes());
        c[1] = Odds(v[0], v[1], Lanes());
    } else {
        // v: e0..e3, e4..e7, e8..e11; rows 1-3 want e0 e3 e6 e9, e1 e4 e7 e10, e2 e5 e8 e11.
        const yvv2 t0 = Pick(v[0], v[1], index_sequence<2, 3, 4, 5>());
        const yvv2 t1 = Pick(v[1], v[2], index_sequence<2, 3, 4, 5>());
        const yvv2 a = Pick(v[0], t1, index_sequence<0, 1, 4, 5>());    // e0 e1 e6 e7
        const yvv2 b = Pick(t0, v[2], index_sequence<0, 1, 4, 5>());    // e2 e3 e8 e9
        const yvv2 d = Pick(v[1], v[2], index_sequence<0, 1, 6, 7>());  // e4 e5 e10 e11
        c[0] = Pick(a, b, index_sequence<0, 5, 2, 7>());
        c[1] = Pick(a, d, index_sequence<1, 4, 3, 6>());
        c[2] = Pick(b, d, index_sequence<0, 5, 2, 7>());
    }
}

// Radices 2, 3 and 4 inline, and 5 and 10 with their kernel compiled in (through
// TwColumns): twiddled values are kept in locals. Columns go kL at a time, one per
// lane (with U the lanes lie U apart, as in TwPairs); with First the group is the
// one from column 0, whose lane takes its values untwiddled. With out (four lanes) the
// kernel's outputs go to it rather than back in place (TwInlineToCx).
template <int N, int U, bool Cx, bool First, class Out = void>
__attribute__((always_inline)) inline void TwInlineGroup(floatnum* xRe, floatnum* xIm, const floatnum* twRe,
                                                        const floatnum* twIm, idx io, idx cs, idx j,
                                                        const Out* out = nullptr)
{
    const idx d = U ? U : io;
    floatnum* rp = xRe + j * io;
    floatnum* ip = xIm + j * io;
    // Column j's entries start at (j-1)*(N-1); the first group reads from column 1 on.
    const idx base = (j - 1) * (N - 1);
    yvv2 zr[N], zi[N], yr[N], yi[N];
    constexpr bool kGrouped = !First && kL == 4 && (N == 3 || N == 4);
    yvv2 tc[N], ts[N];
    if constexpr (kGrouped) {
        TwOfGroup<N>(twRe + base, tc);
        TwOfGroup<N>(twIm + base, ts);
    }
    LdPair<Cx>(rp, ip, d, zr[0], zi[0]);
    const auto twiddle = [&](int k, yvv2 c, yvv2 s) __attribute__((always_inline)) {
        yvv2 a, b;
        LdPair<Cx>(rp + k * cs, ip + k * cs, d, a, b);
        zr[k] = a * c - s * b;
        zi[k] = b * c + s * a;
        if (First) {
            zr[k][0] = a[0];
            zi[k][0] = b[0];
        }
    };
    int k = 1;
    if constexpr (kStepKernel<N> && kL > 2) {
        // Rows k .. k+kL-1 together: each column's entries for them are one vector
        // load, transposed into one vector per row (as in TwPairs); the rows left
        // after the chunks are gathered below (at most kL/2 for these radices: radix
        // 5 on eight lanes takes no chunk, its four rows all gathered).
        const auto chunk = [&](int k0) __attribute__((always_inline)) {
            yvv2 cr[kL], sr[kL];
#pragma GCC unroll 8
            for (int l = 0; l < kL; ++l) {
                const idx at = base + k0 - 1 + (First && l == 0 ? 1 : l) * (N - 1);
                cr[l] = Ld2(twRe + at, 1);
                sr[l] = Ld2(twIm + at, 1);
            }
            Transpose(cr);
            Transpose(sr);
#pragma GCC unroll 8
            for (int q = 0; q < kL; ++q) twiddle(k0 + q, cr[q], sr[q]);
        };
#pragma GCC unroll 8
        for (; k + kL - 1 < N; k += kL) chunk(k);
    }
    // Unrolled, so the column's values stay in registers rather than a stack array.
#pragma GCC unroll 4
    for (; k < N; ++k) {
        const idx t = base + k - 1;
        twiddle(k,
                kGrouped ? tc[k - 1] : First ? LdLanesFrom1(twRe + (t + N - 1), N - 1, Lanes()) : Ld2(twRe + t, N - 1),
                kGrouped ? ts[k - 1] : First ? LdLanesFrom1(twIm + (t + N - 1), N - 1, Lanes()) : Ld2(twIm + t, N - 1));
    }
    if constexpr (N <= 4)
        InlineBfly<N>(zr, zi, yr, yi, 1);
    else
        StepKernel<N>(zr, zi, yr, yi, 1);
    if constexpr (!std::is_void<Out>::value) {
#pragma GCC unroll 16
        for (int k = 0; k < N; ++k) (*out)(k, j, yr[k], yi[k]);
    } else if constexpr (kStepKernel<N> && kL <= 4) {
        // All rows unrolled: the kernel's outputs go from its registers to the columns,
        // not through a stack copy of them (AVX2 complex 1000 and 100000 about 14 %
        // faster). Eight lanes keep the partial unroll.
#pragma GCC unroll 16
        for (int k = 0; k < N; ++k) StPair<Cx>(rp + k * cs, ip + k * cs, d, yr[k], yi[k]);
    } else {
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k) StPair<Cx>(rp + k * cs, ip + k * cs, d, yr[k], yi[k]);
    }
}

// Returns the first column not done (0 when there are fewer than kL).
template <int N, int U, bool Cx>
__attribute__((flatten)) inline idx TwInlinePairs(floatnum* xRe, floatnum* xIm, const floatnum* twRe,
                                                  const floatnum* twIm, idx io, idx cs, idx end)
{
    if (end < kL) return 0;
    TwInlineGroup<N, U, Cx, true>(xRe, xIm, twRe, twIm, io, cs, 0);
    idx j = kL;
    for (; j + kL - 1 < end; j += kL) TwInlineGroup<N, U, Cx, false>(xRe, xIm, twRe, twIm, io, cs, j);
    return j;
}

template <int N>
inline void TwInline(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,
                     sizenum columns)
{
    const idx cs = (idx)iostride * columns, io = iostride;
    // The fewer than kL columns after the last lane group run alone (column 0, which
    // has no twiddles, too when there are fewer than kL in all).
    const bool cx = xIm == xRe + 1;
    const idx rest = io == 1         ? TwInlinePairs<N, 1, false>(xRe, xIm, twRe, twIm, io, cs, columns)
                     : cx && io == 2 ? TwInlinePairs<N, 2, true>(xRe, xIm, twRe, twIm, io, cs, columns)
                     : cx            ? TwInlinePairs<N, 0, true>(xRe, xIm, twRe, twIm, io, cs, columns)
                                     : TwInlinePairs<N, 0, false>(xRe, xIm, twRe, twIm, io, cs, columns);
    for (idx j = rest; j < columns; ++j) {
        floatnum* rp = xRe + j * io;
        floatnum* ip = xIm + j * io;
        floatnum zr[N], zi[N];
        zr[0] = rp[0];
        zi[0] = ip[0];
        for (int k = 1; k < N; ++k) {
            floatnum a = rp[k * cs], b = ip[k * cs];
            if (j == 0) {
                zr[k] = a;
                zi[k] = b;
            } else {
                const floatnum c = twRe[(j - 1) * (N - 1) + k - 1], s = twIm[(j - 1) * (N - 1) + k - 1];
                zr[k] = a * c - s * b;
                zi[k] = b * c + s * a;
            }
        }
        InlineBfly<N>(zr, zi, rp, ip, cs);
    }
}

// The range form of the twiddle steps (yv_tw_range_fn): columns first .. first+count-1,
// first >= 1, in lane groups.
template <int N, int U, bool Cx>
__attribute__((flatten)) inline void TwGroups(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, idx io,
                                              idx cs, idx first, idx end)
{
    for (idx j = first; j + kL - 1 < end; j += kL) TwInlineGroup<N, U, Cx, false>(xRe, xIm, twRe, twIm, io, cs, j);
}
template <int N>
void TwRange(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns,
             sizenum first, sizenum count)
{
    const idx cs = (idx)iostride * columns, io = iostride, end = (idx)first + count;
    if (io == 1)
        TwGroups<N, 1, false>(xRe, xIm, twRe, twIm, io, cs, first, end);
    else if (xIm == xRe + 1)
        TwGroups<N, 0, true>(xRe, xIm, twRe, twIm, io, cs, first, end);
    else
        TwGroups<N, 0, false>(xRe, xIm, twRe, twIm, io, cs, first, end);
}

// Two values as one vector load (unaligned, as yvvu).
typedef floatnum yvcu __attribute__((vector_size(2 * sizeof(floatnum)), aligned(alignof(floatnum)), may_alias));
// Two halves of a vector (four lanes: u's values, then v's), and p[0], p[d] repeated.
template <std::size_t... l>
__attribute__((always_inline)) inline yvv2 Halves(yvc u, yvc v, std::index_sequence<l...>)
{
    return yvv2{(l < 2 ? u : v)[l % 2]...};
}
template <std::size_t... l>
__attribute__((always_inline)) inline yvv2 LdAlternate(const floatnum* p, idx d, std::index_sequence<l...>)
{
    return yvv2{p[(idx)(l % 2) * d]...};
}

// Four lanes, radix 5 and 10: columns j, j+1 of two members' steps (at a and b, unit
// stride, rows cs apart) as one lane group, the lanes a j, a j+1, b j, b j+1 (j >= 1,
// twiddles from column j's). Each lane's arithmetic is TwInlineGroup's.
template <int N>
__attribute__((always_inline)) inline void TwJoinedGroup(floatnum* aRe, floatnum* aIm, floatnum* bRe, floatnum* bIm,
                                                        const floatnum* twRe, const floatnum* twIm, idx cs)
{
    static_assert(kL == 4 && kStepKernel<N>, "four lanes, radix 5 or 10");
    const auto ld = [&](const floatnum* a, const floatnum* b) __attribute__((always_inline)) {
        return Halves(*reinterpret_cast<const yvcu*>(a), *reinterpret_cast<const yvcu*>(b), Lanes());
    };
    yvv2 zr[N], zi[N], yr[N], yi[N];
    zr[0] = ld(aRe, bRe);
    zi[0] = ld(aIm, bIm);
    const auto twiddle = [&](int k, yvv2 c, yvv2 s) __attribute__((always_inline)) {
        const yvv2 a = ld(aRe + k * cs, bRe + k * cs), b = ld(aIm + k * cs, bIm + k * cs);
        zr[k] = a * c - s * b;
        zi[k] = b * c + s * a;
    };
    // Rows k0 .. k0+3: each column's entries for them one vector load, paired across
    // the two columns and each pair repeated for the second member.
    const auto chunk = [&](int k0) __attribute__((always_inline)) {
        const auto rows = [&](const floatnum* tw, yvv2* c) __attribute__((always_inline)) {
            const yvv2 p = Ld2(tw + k0 - 1, 1), q = Ld2(tw + k0 - 1 + N - 1, 1);
            const yvv2 e = Pick(p, q, std::index_sequence<0, 4, 2, 6>());
            const yvv2 d = Pick(p, q, std::index_sequence<1, 5, 3, 7>());
            c[0] = Pick(e, e, std::index_sequence<0, 1, 0, 1>());
            c[1] = Pick(d, d, std::index_sequence<0, 1, 0, 1>());
            c[2] = Pick(e, e, std::index_sequence<2, 3, 2, 3>());
            c[3] = Pick(d, d, std::index_sequence<2, 3, 2, 3>());
        };
        yvv2 c[kL], s[kL];
        rows(twRe, c);
        rows(twIm, s);
#pragma GCC unroll 8
        for (int q = 0; q < kL; ++q) twiddle(k0 + q, c[q], s[q]);
    };
    chunk(1);
    if constexpr (N == 10) {
        chunk(5);
        const floatnum* c = twRe + 8;
        const floatnum* s = twIm + 8;
        twiddle(9, LdAlternate(c, N - 1, Lanes()), LdAlternate(s, N - 1, Lanes()));
    }
    StepKernel<N>(zr, zi, yr, yi, 1);
#pragma GCC unroll 16
    for (int k = 0; k < N; ++k) {
        std::memcpy(aRe + k * cs, &yr[k], sizeof(yvc));
        std::memcpy(bRe + k * cs, (const char*)&yr[k] + sizeof(yvc), sizeof(yvc));
        std::memcpy(aIm + k * cs, &yi[k], sizeof(yvc));
        std::memcpy(bIm + k * cs, (const char*)&yi[k] + sizeof(yvc), sizeof(yvc));
    }
}

// Four lanes, radix 5 and 10, on the copy of the twiddles (yvfft_preCompute::twQuadRe):
// TwInlineGroup's lane group of columns j .. j+3 (j a multiple of four), each row's
// entries for them one vector load where the plain table's are four loads transposed
// or gathered; the same products, kernel and stores. With out the kernel's outputs go
// to it rather than back in place (TwInlineToCx), as in TwInlineGroup.
template <int N, int U, bool Cx, bool First, class Out = void>
__attribute__((always_inline)) inline void TwQuadGroup(floatnum* xRe, floatnum* xIm, const floatnum* twRe,
                                                      const floatnum* twIm, idx io, idx cs, idx j,
                                                      const Out* out = nullptr)
{
    static_assert(kL == 4 && kStepKernel<N>, "four lanes, radix 5 or 10");
    const idx d = U ? U : io;
    floatnum* rp = xRe + j * io;
    floatnum* ip = xIm + j * io;
    const floatnum* tr = twRe + j * (N - 1);
    const floatnum* ti = twIm + j * (N - 1);
    // Row k's values, twiddled (row 0 as it is).
    const auto row = [&](int k, yvv2& zr, yvv2& zi) __attribute__((always_inline)) {
        yvv2 a, b;
        LdPair<Cx>(rp + k * cs, ip + k * cs, d, a, b);
        if (k == 0) {
            zr = a;
            zi = b;
            return;
        }
        const yvv2 c = Ld2(tr + (k - 1) * kL, 1), s = Ld2(ti + (k - 1) * kL, 1);
        zr = a * c - s * b;
        zi = b * c + s * a;
        if (First) {
            zr[0] = a[0];
            zi[0] = b[0];
        }
    };
    if constexpr (N == 10) {
        // The kernel's two 5-point modules (yvfftPrimeFactor2Inline's, the same
        // arithmetic) each on its own rows as they are loaded: the even rows' module
        // is done before the odd rows are read, so fewer values are live at once
        // (GCC keeps the source order of the loads).
        yvv2 er[5], ei[5], ar[5], ai[5], br[5], bi[5];
#pragma GCC unroll 8
        for (int q = 0; q < 5; ++q) row(2 * q, er[q], ei[q]);
        yvfftModule5(er, ei, ar, ai);
#pragma GCC unroll 8
        for (int q = 0; q < 5; ++q) row((5 + 2 * q) % 10, er[q], ei[q]);
        yvfftModule5(er, ei, br, bi);
#pragma GCC unroll 8
        for (int q = 0; q < 5; ++q) {
            const int sum = q % 2 ? q + 5 : q, diff = q % 2 ? q : q + 5;
            if constexpr (!std::is_void<Out>::value) {
                (*out)(sum, j, ar[q] + br[q], ai[q] + bi[q]);
                (*out)(diff, j, ar[q] - br[q], ai[q] - bi[q]);
            } else {
                StPair<Cx>(rp + sum * cs, ip + sum * cs, d, ar[q] + br[q], ai[q] + bi[q]);
                StPair<Cx>(rp + diff * cs, ip + diff * cs, d, ar[q] - br[q], ai[q] - bi[q]);
            }
        }
    } else {
        yvv2 zr[N], zi[N], yr[N], yi[N];
#pragma GCC unroll 16
        for (int k = 0; k < N; ++k) row(k, zr[k], zi[k]);
        StepKernel<N>(zr, zi, yr, yi, 1);
#pragma GCC unroll 16
        for (int k = 0; k < N; ++k)
            if constexpr (!std::is_void<Out>::value)
                (*out)(k, j, yr[k], yi[k]);
            else
                StPair<Cx>(rp + k * cs, ip + k * cs, d, yr[k], yi[k]);
    }
}
// The lane groups from column 0 on the copy; returns the first column not done. CS:
// the row distance cs as a constant (0: cs as passed), so that the rows' addresses are
// displacements from one column pointer rather than a register each.
template <int N, int U, bool Cx, idx CS = 0>
__attribute__((flatten)) inline idx TwQuadPairs(floatnum* xRe, floatnum* xIm, const floatnum* twRe,
                                                const floatnum* twIm, idx io, idx cs, idx end)
{
    if (CS) cs = CS;
    TwQuadGroup<N, U, Cx, true>(xRe, xIm, twRe, twIm, io, cs, 0);
    idx j = kL;
    for (; j + kL - 1 < end; j += kL) TwQuadGroup<N, U, Cx, false>(xRe, xIm, twRe, twIm, io, cs, j);
    return j;
}

// The four-lane radix-5/10 twiddle step on the copy (the c2c_twQuad slot, for
// yvfft_TwQuadCopied column counts): TwKernel's groups, columns and arithmetic. The
// columns after the groups read the copy's plain part, which from twRe + N-1 on is
// indexed as the plain table.
template <int N>
void TwQuadStep(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)
{
    const idx cs = (idx)iostride * columns, io = iostride;
    const bool cx = xIm == xRe + 1;
    // 100 columns (complex 1000 and 100000, real 1000) with the row distance a constant.
    const idx rest = io == 1 && cs == 100 ? TwQuadPairs<N, 1, false, 100>(xRe, xIm, twRe, twIm, io, cs, columns)
                     : io == 1         ? TwQuadPairs<N, 1, false>(xRe, xIm, twRe, twIm, io, cs, columns)
                     : cx && io == 2 ? TwQuadPairs<N, 2, true>(xRe, xIm, twRe, twIm, io, cs, columns)
                     : cx            ? TwQuadPairs<N, 0, true>(xRe, xIm, twRe, twIm, io, cs, columns)
                                     : TwQuadPairs<N, 0, false>(xRe, xIm, twRe, twIm, io, cs, columns);
    floatnum* pr = twRe + (N - 1);
    floatnum* pi = twIm + (N - 1);
    const auto narrow = [&](const YVLaneSteps& t, idx first, idx count) {
        if (!t.twRange[N]) return false;
        t.twRange[N](xRe, xIm, pr, pi, iostride, columns, first, count);
        return true;
    };
    const idx from = Narrower<kNarrowColumns<N>, kNarrowColumns<N>>(rest, columns, narrow);
    for (idx j = from; j < columns; ++j)
        TwColumnAlone<N>(xRe + j * io, xIm + j * io, pr, pi, cs, [j](int k) { return (j - 1) * (N - 1) + k - 1; });
}

// Two members' twiddle steps of radix 5 or 10 (yv_tw_pair_fn), four lanes: where each
// leaves two columns after its lane groups (split columns at unit stride), those of
// both are one lane group (TwJoinedGroup) instead of a two-lane group each. Otherwise
// the steps run apart. Quad: the twiddles are the copy (twQuadRe), the two columns'
// entries in its plain part.
template <int N, bool Quad>
void TwPairOf(floatnum* aRe, floatnum* aIm, floatnum* bRe, floatnum* bIm, floatnum* twRe, floatnum* twIm,
              sizenum iostride, sizenum columns)
{
    const idx cs = columns;
    if (iostride != 1 || cs % kL != 2 || cs < kL + 2) {
        if constexpr (Quad) {
            TwQuadStep<N>(aRe, aIm, twRe, twIm, iostride, columns);
            TwQuadStep<N>(bRe, bIm, twRe, twIm, iostride, columns);
        } else {
            TwKernel<N>(aRe, aIm, twRe, twIm, iostride, columns);
            TwKernel<N>(bRe, bIm, twRe, twIm, iostride, columns);
        }
        return;
    }
    idx j;
    if constexpr (Quad) {
        if (cs == 10) {
            j = TwQuadPairs<N, 1, false, 10>(aRe, aIm, twRe, twIm, 1, cs, cs);
            TwQuadPairs<N, 1, false, 10>(bRe, bIm, twRe, twIm, 1, cs, cs);
        } else {
            j = TwQuadPairs<N, 1, false>(aRe, aIm, twRe, twIm, 1, cs, cs);
            TwQuadPairs<N, 1, false>(bRe, bIm, twRe, twIm, 1, cs, cs);
        }
    } else {
        j = TwInlinePairs<N, 1, false>(aRe, aIm, twRe, twIm, 1, cs, cs);
        TwInlinePairs<N, 1, false>(bRe, bIm, twRe, twIm, 1, cs, cs);
    }
    const idx at = (Quad ? j : j - 1) * (N - 1);
    // Ten columns (complex 1000 and 100000, real 1000) with the row distance a constant
    // (the lane groups above too): the rows' addresses are then displacements, not forty
    // pointers kept in registers.
    if (cs == 10)
        TwJoinedGroup<N>(aRe + j, aIm + j, bRe + j, bIm + j, twRe + at, twIm + at, 10);
    else
        TwJoinedGroup<N>(aRe + j, aIm + j, bRe + j, bIm + j, twRe + at, twIm + at, cs);
}
template <int N>
void TwPairStep(floatnum* aRe, floatnum* aIm, floatnum* bRe, floatnum* bIm, floatnum* twRe, floatnum* twIm,
                sizenum iostride, sizenum columns)
{
    TwPairOf<N, false>(aRe, aIm, bRe, bIm, twRe, twIm, iostride, columns);
}
template <int N>
void TwQuadPairStep(floatnum* aRe, floatnum* aIm, floatnum* bRe, floatnum* bIm, floatnum* twRe, floatnum* twIm,
                    sizenum iostride, sizenum columns)
{
    TwPairOf<N, true>(aRe, aIm, bRe, bIm, twRe, twIm, iostride, columns);
}

// Four lanes, radix 5 and 10: the leaves of two members whose inputs are neighbours
// (split at a and a+1, or interleaved at a and a+2 as the real route's samples) into
// split rows at unit output stride, two rows of both a lane group, where the plain
// leaf takes each member's rows four a group and its two left one by one. Split: the
// lanes a i, b i, a i+1, b i+1, each pair one 16-byte load; interleaved: a i, a i+1,
// b i, b i+1, the re and im of a row's two values one 32-byte load.
template <int N, bool Cx>
__attribute__((always_inline)) inline void PairRows(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                                                    idx is, idx rows, const idx* xoff, const idx* yoff)
{
    const idx ns = rows * is;
    // Four, not kL: the two-lane unit sees the initializer too (clang rejects it there).
    const idx o[4] = {yoff[0], Cx ? yoff[0] + N : yoff[1], Cx ? yoff[1] : yoff[0] + N, yoff[1] + N};
    for (idx i = 0; i < rows; i += 2) {
        const floatnum* pr = xRe + xoff[0] + i * is;
        const floatnum* pi = xIm + xoff[0] + i * is;
        yvv2 zr[N], zi[N];
#pragma GCC unroll 16
        for (int k = 0; k < N; ++k) {
            const floatnum* r = pr + k * ns;
            if (Cx) {
                const yvv2 u = Ld2(r, 1), v = Ld2(r + is, 1);
                zr[k] = Pick(u, v, std::index_sequence<0, 4, 2, 6>());
                zi[k] = Pick(u, v, std::index_sequence<1, 5, 3, 7>());
            } else {
                const floatnum* m = pi + k * ns;
                zr[k] = Halves(*reinterpret_cast<const yvcu*>(r), *reinterpret_cast<const yvcu*>(r + is), Lanes());
                zi[k] = Halves(*reinterpret_cast<const yvcu*>(m), *reinterpret_cast<const yvcu*>(m + is), Lanes());
            }
        }
        StepKernel<N>(zr, zi, zr, zi, 1);
        StRuns4<N>(yRe + i * N, yIm + i * N, o, zr, zi);
    }
}
template <int N>
__attribute__((flatten)) bool LeafPairRows(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                                           sizenum istride, sizenum ostride, sizenum rows, const idx* xoff,
                                           const idx* yoff)
{
    static_assert(kL == 4 && kStepKernel<N>, "four lanes, radix 5 or 10");
    const bool cx = xIm == xRe + 1;
    if (ostride != 1 || rows % 2 != 0 || xoff[1] - xoff[0] != (cx ? 2 : 1) || yIm == yRe + 1) return false;
    if (cx)
        PairRows<N, true>(xRe, xIm, yRe, yIm, istride, rows, xoff, yoff);
    else
        PairRows<N, false>(xRe, xIm, yRe, yIm, istride, rows, xoff, yoff);
    return true;
}

// Range forms for the radices with lane kernels (twiddle steps of radix 2-4 run inline),
// and the twiddle steps of radix 16 and 32 that read a lane-ordered copy.
template <int N>
void FillRanges(YVLaneSteps* t)
{
    if constexpr (yvk::P<N>::kHas) {
        t->leafRange[N] = &LeafRange<N>;
        if constexpr (N >= 5) t->twRange[N] = &TwRange<N>;
    }
    if constexpr (N == 16 || N == 32) t->c2c_twLane[N] = reinterpret_cast<yvfft_proc>(&TwLaneStep<N>);
    if constexpr (kL == 4 && kStepKernel<N>) {
        t->twPair[N] = &TwPairStep<N>;
        t->leafPair[N] = &LeafPairRows<N>;
        t->c2c_twQuad[N] = reinterpret_cast<yvfft_proc>(&TwQuadStep<N>);
        t->twPairQuad[N] = &TwQuadPairStep<N>;
    }
}

// Four lanes, odd radices up to 13: the leaves of three members whose split inputs
// are neighbours (the children of a top-level radix 3 walked together, as complex
// 15015's) into split rows at unit output stride. Four rows of the three are twelve
// transforms, transform t member t % 3's row t / 3, taken four a lane group in that
// order: a group's values of one element then lie in at most two rows, its two lanes
// of one row one 16-byte load, where each member's own leaf gathers its rows'
// elements, rows*istride apart, a value a lane (and leaves rows % 4 of them to a part
// group). Fewer than four transforms left: the idle lanes repeat the last (loaded,
// never stored), one left runs alone. Each lane does the scalar arithmetic, so the
// results are those of the members' own leaves.
// (A function: only the four-lane unit fills the slot, and clang warns of a variable
// template a unit leaves unused.)
template <int N>
constexpr bool ThreeMembers()
{
    return kL == 4 && N % 2 == 1 && N <= 13 && yvk::P<N>::kHas && !kStepKernel<N>;
}
// Transform 4g + q of a block of four rows in lane q (lanes from Left on: the last).
template <int G, int Left>
constexpr int kThreeAt(int q)
{
    return 4 * G + (q < Left ? q : Left - 1);
}
template <int G, int Left, int H>
__attribute__((always_inline)) inline yvc ThreeHalf(const floatnum* p, idx is)
{
    constexpr int a = kThreeAt<G, Left>(2 * H), b = kThreeAt<G, Left>(2 * H + 1);
    const floatnum* u = p + a % 3 + (a / 3) * is;
    if constexpr (b == a + 1 && a / 3 == b / 3) return *reinterpret_cast<const yvcu*>(u);
    return yvc{u[0], p[b % 3 + (b / 3) * is]};
}
template <int N, int G, int Left>
__attribute__((always_inline)) inline void ThreeGroup(const floatnum* xr, const floatnum* xi, idx is, idx ns,
                                                      floatnum* yRe, floatnum* yIm, const idx* yo)
{
    idx o[kL];
#pragma GCC unroll 4
    for (int q = 0; q < kL; ++q) o[q] = yo[kThreeAt<G, Left>(q) % 3] + kThreeAt<G, Left>(q) / 3 * N;
    const auto ld = [&](int k, yvv2& r, yvv2& v) __attribute__((always_inline)) {
        r = Halves(ThreeHalf<G, Left, 0>(xr + k * ns, is), ThreeHalf<G, Left, 1>(xr + k * ns, is), Lanes());
        v = Halves(ThreeHalf<G, Left, 0>(xi + k * ns, is), ThreeHalf<G, Left, 1>(xi + k * ns, is), Lanes());
    };
    PartGroup<N, Left>(ld, yRe, yIm, o, 1, true);
}
template <int N>
bool LeafThree(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
               sizenum rows, const idx* xoff, const idx* yoff)
{
    static_assert(ThreeMembers<N>(), "four lanes, odd radix");
    if (ostride != 1 || xIm == xRe + 1 || yIm == yRe + 1 || xoff[1] != xoff[0] + 1 || xoff[2] != xoff[0] + 2)
        return false;
    const idx is = istride, ns = (idx)rows * is, end = rows;
    // In locals: the stores would make the offsets reload from memory.
    const idx yo[3] = {yoff[0], yoff[1], yoff[2]};
    const floatnum* xr = xRe + xoff[0];
    const floatnum* xi = xIm + xoff[0];
    idx i = 0;
    for (; i + 3 < end; i += 4) {
        const idx a = i * is, o = i * N;
        ThreeGroup<N, 0, 4>(xr + a, xi + a, is, ns, yRe + o, yIm + o, yo);
        ThreeGroup<N, 1, 4>(xr + a, xi + a, is, ns, yRe + o, yIm + o, yo);
        ThreeGroup<N, 2, 4>(xr + a, xi + a, is, ns, yRe + o, yIm + o, yo);
    }
    const idx a = i * is, o = i * N;
    switch (end - i) {
        case 1:
            ThreeGroup<N, 0, 3>(xr + a, xi + a, is, ns, yRe + o, yIm + o, yo);
            break;
        case 2:
            ThreeGroup<N, 0, 4>(xr + a, xi + a, is, ns, yRe + o, yIm + o, yo);
            ThreeGroup<N, 1, 2>(xr + a, xi + a, is, ns, yRe + o, yIm + o, yo);
            break;
        case 3:
            ThreeGroup<N, 0, 4>(xr + a, xi + a, is, ns, yRe + o, yIm + o, yo);
            ThreeGroup<N, 1, 4>(xr + a, xi + a, is, ns, yRe + o, yIm + o, yo);
            // Transform 8: member 2's row i + 2.
            yvk::K<N>::fft(const_cast<floatnum*>(xr + a + 2 + 2 * is), const_cast<floatnum*>(xi + a + 2 + 2 * is),
                           yRe + o + yo[2] + 2 * N, yIm + o + yo[2] + 2 * N, ns, 1);
            break;
        default:
            break;
    }
    return true;
}

// Four lanes, odd radices 7 to 13 (TwKernel's steps): the twiddle steps of three
// members (as walked together for LeafThree), each as its own step runs its lane
// groups and pairs, but the last column of each, left alone where the column count is
// odd, one lane group across the three (lane 3 repeats member 2's, never stored),
// where each ran in the scalar kernel. Column j's twiddles are the same in every
// lane; each lane does TwColumnAlone's arithmetic, so the results are the steps'.
template <int N>
constexpr bool ThreeTwiddles()
{
    return ThreeMembers<N>() && N >= 7;
}
template <std::size_t... l>
__attribute__((always_inline)) inline yvv2 LdMembers(floatnum* const* p, idx at, std::index_sequence<l...>)
{
    return yvv2{p[l < 3 ? l : 2][at]...};
}
template <int N>
void TwThreeColumn(floatnum* const* re, floatnum* const* im, const floatnum* twRe, const floatnum* twIm, idx cs, idx j)
{
    floatnum* const r[3] = {re[0] + j, re[1] + j, re[2] + j};
    floatnum* const i[3] = {im[0] + j, im[1] + j, im[2] + j};
    const floatnum* tr = twRe + (j - 1) * (N - 1);
    const floatnum* ti = twIm + (j - 1) * (N - 1);
    yvv2 zr[N], zi[N];
    zr[0] = LdMembers(r, 0, Lanes());
    zi[0] = LdMembers(i, 0, Lanes());
#pragma GCC unroll 16
    for (int k = 1; k < N; ++k) {
        const yvv2 a = LdMembers(r, k * cs, Lanes()), v = LdMembers(i, k * cs, Lanes());
        const floatnum c = tr[k - 1], s = ti[k - 1];
        zr[k] = a * c - s * v;
        zi[k] = v * c + s * a;
    }
    yvk::P<N>::fft(zr, zi, zr, zi, 1, 1);
#pragma GCC unroll 16
    for (int k = 0; k < N; ++k)
        for (int q = 0; q < 3; ++q) {
            r[q][k * cs] = zr[k][q];
            i[q][k * cs] = zi[k][q];
        }
}
template <int N>
void TwThree(floatnum* const* re, floatnum* const* im, floatnum* twRe, floatnum* twIm, sizenum iostride,
             sizenum columns)
{
    static_assert(ThreeTwiddles<N>(), "four lanes, odd radix from 7");
    const idx cs = columns, j = cs - 1;
    if (iostride != 1 || cs % 2 == 0 || cs < kL) {
        for (int g = 0; g < 3; ++g) TwKernel<N>(re[g], im[g], twRe, twIm, iostride, columns);
        return;
    }
    for (int g = 0; g < 3; ++g) {
        floatnum* xRe = re[g];
        floatnum* xIm = im[g];
        // Up to column j the same groups as up to the odd column count.
        const idx rest = TwFromZero<N, false>(xRe, xIm, twRe, twIm, 1, cs, j);
        const auto narrow = [&](const YVLaneSteps& t, idx first, idx count) {
            if (!t.twRange[N]) return false;
            t.twRange[N](xRe, xIm, twRe, twIm, 1, columns, first, count);
            return true;
        };
        const idx from = Narrower<kNarrowColumns<N>, kNarrowColumns<N>>(rest, j, narrow);
        for (idx c = from; c < j; ++c)
            TwColumnAlone<N>(xRe + c, xIm + c, twRe, twIm, cs, [c](int k) { return (c - 1) * (N - 1) + k - 1; });
    }
    TwThreeColumn<N>(re, im, twRe, twIm, cs, j);
}
template <int N>
void FillThree(YVLaneSteps* t)
{
    if constexpr (ThreeMembers<N>()) t->leafThree[N] = &LeafThree<N>;
    if constexpr (ThreeTwiddles<N>()) t->twThree[N] = &TwThree<N>;
}

template <int N>
inline void LeafStep(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
                     sizenum rows)
{
    if constexpr (N == 2)
        Leaf2(xRe, xIm, yRe, yIm, istride, ostride, rows);
    else if constexpr (N == 4)
        Leaf4(xRe, xIm, yRe, yIm, istride, ostride, rows);
    else
        LeafRows<N>(xRe, xIm, yRe, yIm, istride, ostride, rows);
}
template <int N>
inline void TwStep(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)
{
    if constexpr (N <= 4)
        TwInline<N>(xRe, xIm, twRe, twIm, iostride, columns);
    else
        TwKernel<N>(xRe, xIm, twRe, twIm, iostride, columns);
}
template <int N>
inline bool SiblingStep(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
                     sizenum rows, const std::ptrdiff_t* xoff, const std::ptrdiff_t* yoff, int count)
{
    if constexpr (kStepKernel<N>) {
        LeafSiblingsFlat<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
        return true;
    } else if constexpr (yvk::P<N>::kHas) {
        LeafSiblingsAny<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
        return true;
    }
    return false;
}

// The last twiddle step of a transform out of place, into interleaved values: rows of
// the split result at x (unit stride, row distance `columns`), output k of column j to
// y[2(k columns + j)], y[2(k columns + j) + 1]. The front ends' join pass then has
// nothing left to do. With lane the twiddles are the lane-ordered copy
// (yvfft_preCompute::twLaneRe). Four lanes, radix 16 and 32, columns a multiple of the
// lanes; each column's twiddles, products and kernel are those of the in-place step
// (TwPairs and the radix's kernel), so the values are its values, only stored elsewhere.
// Output k's real part held until its imaginary part comes (the kernels give the two
// one after the other), then both stored as kL interleaved values.
struct YVCxPend {
    yvv2* v;
    __attribute__((always_inline)) void operator=(yvv2 r) const { *v = r; }
};
// Four values interleaved as in-lane unpacks and a 128-bit permute per half, where the
// generic zip (Zip, ZipHigh) takes two lane permutes and a shuffle per half.
template <int L>
__attribute__((always_inline)) inline void StCxRun4(floatnum* p, yvv2 r, yvv2 i)
{
    static_assert(L == 4, "four lanes");
    typedef std::index_sequence<0, 4, 2, 6> Lo;
    typedef std::index_sequence<1, 5, 3, 7> Hi;
    const yvv2 ul = Pick(r, i, Lo()), uh = Pick(r, i, Hi());
    const yvv2 a = Pick(ul, uh, std::index_sequence<0, 1, 4, 5>()), b = Pick(ul, uh, std::index_sequence<2, 3, 6, 7>());
    std::memcpy(p, &a, sizeof a);
    std::memcpy(p + L, &b, sizeof b);
}
template <int L>
struct YVCxPart {
    floatnum* p;
    const yvv2* re;
    __attribute__((always_inline)) void operator=(yvv2 i) const { StCxRun4<L>(p, *re, i); }
};
template <int L>
struct YVCxOut {
    floatnum* y;
    idx s;
    yvv2* pend;
    __attribute__((always_inline)) YVCxPend r(int k) const { return {pend + k}; }
    __attribute__((always_inline)) YVCxPart<L> i(int k) const { return {y + 2 * k * s, pend + k}; }
};
template <int N>
__attribute__((noinline)) void KernelToCx(const yvv2* zr, const yvv2* zi, floatnum* y, idx s)
{
    yvv2 pend[N];
    KernelOf<N>([=](int k) __attribute__((always_inline)) { return YVCxT<yvv2>{zr[k], zi[k]}; },
                YVCxOut<kL>{y, s, pend});
}
template <int N>
void TwToCx(const floatnum* xRe, const floatnum* xIm, const floatnum* twRe, const floatnum* twIm, bool lane,
            sizenum columns, sizenum, floatnum* y)
{
    static_assert(kL == 4 && N % kL == 0, "four lanes, rows in whole lane groups");
    const idx cs = columns;
    for (idx j0 = 0; j0 + kL - 1 < cs; j0 += kL) {
        yvv2 zr[N], zi[N];
        zr[0] = Ld2(xRe + j0, 1);
        zi[0] = Ld2(xIm + j0, 1);
        const bool first = j0 == 0;
        // Rows k + q0 .. k + kL - 1: column j's entry for row k at (j-1)(N-1) + k-1, kL
        // rows of a column one load, transposed into one vector per row (column 0, with
        // no twiddles, reads column 1's and keeps its input).
        const auto chunk = [&](int k, int q0) __attribute__((always_inline)) {
            yvv2 cr[kL], sr[kL];
#pragma GCC unroll 8
            for (int l = 0; l < kL; ++l) {
                const idx at = (j0 + (first && l == 0 ? 1 : l) - 1) * (N - 1) + k - 1;
                cr[l] = Ld2(twRe + at, 1);
                sr[l] = Ld2(twIm + at, 1);
            }
            Transpose(cr);
            Transpose(sr);
#pragma GCC unroll 8
            for (int q = q0; q < kL; ++q) {
                const yvv2 c = cr[q], s = sr[q];
                const yvv2 a = Ld2(xRe + (k + q) * cs + j0, 1), v = Ld2(xIm + (k + q) * cs + j0, 1);
                zr[k + q] = a * c - s * v;
                zi[k + q] = v * c + s * a;
                if (first) {
                    zr[k + q][0] = a[0];
                    zi[k + q][0] = v[0];
                }
            }
        };
        if (lane) {
            // The lane-ordered copy: the group's entries for a row are one load.
            const idx at = yvfft_TwLaneAt(N, j0, 1);
#pragma GCC unroll 32
            for (int k = 1; k < N; ++k) {
                const idx t = at + (idx)(k - 1) * kYVTwLaneGroup;
                const yvv2 c = Ld2(twRe + t, 1), s = Ld2(twIm + t, 1);
                const yvv2 a = Ld2(xRe + k * cs + j0, 1), v = Ld2(xIm + k * cs + j0, 1);
                zr[k] = a * c - s * v;
                zi[k] = v * c + s * a;
                if (first) {
                    zr[k][0] = a[0];
                    zi[k][0] = v[0];
                }
            }
        } else {
            int k = 1;
#pragma GCC unroll 8
            for (; k + kL - 1 < N; k += kL) chunk(k, 0);
            chunk(N - kL, k - (N - kL));
        }
        KernelToCx<N>(zr, zi, y + 2 * j0, cs);
    }
}
// Output k of column j (a lane group from j) as L interleaved values, from y, in row
// k + H mod N (H N/2: rotated by half the outputs, as a centred spectrum).
template <int L, int N, int H>
struct YVCxRows {
    floatnum* y;
    idx cs;
    __attribute__((always_inline)) void operator()(int k, idx j, yvv2 r, yvv2 i) const
    {
        StCxRun4<L>(y + 2 * ((k + H) % N * cs + j), r, i);
    }
};
// The same for the steps of radix 2-5 and 10 (TwInlineGroup, or TwQuadGroup on the
// radix-5/10 copy with Quad): each lane group's twiddles, products and kernel those of
// the in-place step's (TwInlinePairs or TwQuadPairs on split rows at unit stride), its
// outputs stored as interleaved values. Columns a multiple of the lanes.
// CS as in TwQuadPairs.
template <int N, int H, bool Quad, idx CS = 0>
void TwInlineRowsToCx(floatnum* re, floatnum* im, const floatnum* twRe, const floatnum* twIm, idx cs, floatnum* y)
{
    if (CS) cs = CS;
    const YVCxRows<kL, N, H> out{y, cs};
    if constexpr (Quad) {
        TwQuadGroup<N, 1, false, true>(re, im, twRe, twIm, 1, cs, 0, &out);
        for (idx j = kL; j + kL - 1 < cs; j += kL) TwQuadGroup<N, 1, false, false>(re, im, twRe, twIm, 1, cs, j, &out);
    } else {
        TwInlineGroup<N, 1, false, true>(re, im, twRe, twIm, 1, cs, 0, &out);
        for (idx j = kL; j + kL - 1 < cs; j += kL)
            TwInlineGroup<N, 1, false, false>(re, im, twRe, twIm, 1, cs, j, &out);
    }
}
// to: 0, or for even N half the outputs (N/2 rows). quad: the twiddles are the
// radix-5/10 copy (yvfft_preCompute::twQuadRe), else the plain table.
template <int N>
void TwInlineToCx(const floatnum* xRe, const floatnum* xIm, const floatnum* twRe, const floatnum* twIm, bool quad,
                  sizenum columns, sizenum to, floatnum* y)
{
    static_assert(kL == 4 && N > 1, "four lanes");
    floatnum* re = const_cast<floatnum*>(xRe);
    floatnum* im = const_cast<floatnum*>(xIm);
    const bool half = N % 2 == 0 && to != 0;
    if constexpr (kStepKernel<N>) {
        if (quad) {
            // 100 columns: the last step of complex 1000 and 500.
            if (half && columns == 100)
                TwInlineRowsToCx<N, N / 2, true, 100>(re, im, twRe, twIm, columns, y);
            else if (half)
                TwInlineRowsToCx<N, N / 2, true>(re, im, twRe, twIm, columns, y);
            else if (columns == 100)
                TwInlineRowsToCx<N, 0, true, 100>(re, im, twRe, twIm, columns, y);
            else
                TwInlineRowsToCx<N, 0, true>(re, im, twRe, twIm, columns, y);
            return;
        }
    }
    if (half)
        TwInlineRowsToCx<N, N / 2, false>(re, im, twRe, twIm, columns, y);
    else
        TwInlineRowsToCx<N, 0, false>(re, im, twRe, twIm, columns, y);
}
// The inverse's form of YVCxRows: lanes l of output k of column j, times s, at y's
// place (n - (k cs + j + l)) mod n, n = N cs: each lane group a reversed run, stored
// as one (the reversed join's shuffles), except output 0's group (First, k 0), stored
// lane by lane (its lane 0 stays at 0).
template <int N, bool First>
struct YVCxRowsInv {
    floatnum* y;
    idx cs;
    floatnum s;
    __attribute__((always_inline)) void operator()(int k, idx j, yvv2 r, yvv2 i) const
    {
        const yvv2 sv = yvv2{} + s;
        r *= sv;
        i *= sv;
        const idx m = k * cs + j;
        if (First && k == 0) {
            y[0] = r[0];
            y[1] = i[0];
            for (int l = 1; l < kL; ++l) {
                y[2 * (N * cs - l)] = r[l];
                y[2 * (N * cs - l) + 1] = i[l];
            }
            return;
        }
        const yvv2 ul = Pick(r, i, std::index_sequence<0, 4, 2, 6>()), uh = Pick(r, i, std::index_sequence<1, 5, 3, 7>());
        const yvv2 a = Pick(uh, ul, std::index_sequence<2, 3, 6, 7>()), b = Pick(uh, ul, std::index_sequence<0, 1, 4, 5>());
        floatnum* p = y + 2 * (N * cs - m - (kL - 1));
        std::memcpy(p, &a, sizeof a);
        std::memcpy(p + kL, &b, sizeof b);
    }
};
// The inverse's rows (YVCxRowsInv) from TwInlineGroup, or TwQuadGroup on the radix-5/10
// copy with Quad; CS as in TwQuadPairs.
template <int N, bool Quad, idx CS = 0>
void TwInlineRowsToCxInv(floatnum* re, floatnum* im, const floatnum* twRe, const floatnum* twIm, idx cs,
                         floatnum scale, floatnum* y)
{
    if (CS) cs = CS;
    const YVCxRowsInv<N, true> first{y, cs, scale};
    const YVCxRowsInv<N, false> out{y, cs, scale};
    if constexpr (Quad) {
        TwQuadGroup<N, 1, false, true>(re, im, twRe, twIm, 1, cs, 0, &first);
        for (idx j = kL; j + kL - 1 < cs; j += kL) TwQuadGroup<N, 1, false, false>(re, im, twRe, twIm, 1, cs, j, &out);
    } else {
        TwInlineGroup<N, 1, false, true>(re, im, twRe, twIm, 1, cs, 0, &first);
        for (idx j = kL; j + kL - 1 < cs; j += kL)
            TwInlineGroup<N, 1, false, false>(re, im, twRe, twIm, 1, cs, j, &out);
    }
}
// quad as in TwInlineToCx.
template <int N>
void TwInlineToCxInv(const floatnum* xRe, const floatnum* xIm, const floatnum* twRe, const floatnum* twIm,
                     bool quad, sizenum columns, floatnum scale, floatnum* y)
{
    static_assert(kL == 4 && N > 1, "four lanes");
    floatnum* re = const_cast<floatnum*>(xRe);
    floatnum* im = const_cast<floatnum*>(xIm);
    if constexpr (kStepKernel<N>) {
        if (quad) {
            // 100 columns: the last step of complex 1000 and 500.
            if (columns == 100)
                TwInlineRowsToCxInv<N, true, 100>(re, im, twRe, twIm, columns, scale, y);
            else
                TwInlineRowsToCxInv<N, true>(re, im, twRe, twIm, columns, scale, y);
            return;
        }
    }
    TwInlineRowsToCxInv<N, false>(re, im, twRe, twIm, columns, scale, y);
}
template <int N>
void FillToCxInv(YVLaneSteps* t)
{
    if constexpr (kL == 4 && (N <= 5 || N == 10)) t->twToCxInv[N] = &TwInlineToCxInv<N>;
}
#if YV_LANE_BYTES == 32 && defined(YV_C2C_SLICE) && YV_C2C_SLICE == 0
namespace yvsplit {
#include "yvfft/split_pair.h"
}  // namespace yvsplit

// A column group's two outputs kept in registers (TwInlineGroup's out).
struct YVBfly2Out {
    yvv2* re;
    yvv2* im;
    __attribute__((always_inline)) void operator()(int k, idx, yvv2 r, yvv2 i) const
    {
        re[k] = r;
        im[k] = i;
    }
};
// The radix-2 top step of the even real route's half transform with the route's split
// fused (yv_tw_split2_fn). Column c's outputs are bins c and c + m (m columns); bin
// c's partner h - c is column m-c's second output, and column m-c's first output's is
// column c's second, so the columns c .. c+3 and m-c-3 .. m-c form four pairs of bins
// each from their two outputs, split while in registers: the step's stores and the
// split step's loads of them go. The groups from the ends inwards, the last pair of
// groups sharing column m/2 (which pairs with itself; both give it the same values);
// column 0 (bins 0 and h/2) on its own. Each column's twiddles, products and
// butterfly are TwInlinePairs' (its column-0 lane untwiddled), each pair's split the
// split step's: the values are those of the two steps.
template <bool Mixed>
void TwSplit2Of(floatnum* xRe, floatnum* xIm, const floatnum* twRe, const floatnum* twIm, idx m,
                const floatnum* splitRe, const floatnum* splitIm)
{
    static_assert(kL == 4, "four lanes");
    const floatnum* wr = splitRe - 1;
    const floatnum* wi = splitIm - 1;
    floatnum* hRe = xRe + m;
    floatnum* hIm = xIm + m;
    const auto pair = [&](idx j, idx q) __attribute__((always_inline)) {
        yvv2 pr[2], pi[2], qr[2], qi[2];
        const YVBfly2Out po{pr, pi}, qo{qr, qi};
        TwInlineGroup<2, 1, false, false>(xRe, xIm, twRe, twIm, 1, m, j, &po);
        TwInlineGroup<2, 1, false, false>(xRe, xIm, twRe, twIm, 1, m, q, &qo);
        // Bins j .. j+3 with h-j-3 .. h-j (column q's second outputs), and q .. q+3
        // with h-q-3 .. h-q (column j's).
        yvv2 u, v, xr, xi, zr, zi, yr, yi, sr, si;
        std::memcpy(&u, wr + j, sizeof u);
        std::memcpy(&v, wi + j, sizeof v);
        yvsplit::SplitPair(pr[0], pi[0], yvsplit::Reverse(qr[1]), yvsplit::Reverse(qi[1]), u, v, xr, xi, zr, zi);
        std::memcpy(&u, wr + q, sizeof u);
        std::memcpy(&v, wi + q, sizeof v);
        yvsplit::SplitPair(qr[0], qi[0], yvsplit::Reverse(pr[1]), yvsplit::Reverse(pi[1]), u, v, yr, yi, sr, si);
        yvsplit::StoreSplitRun<Mixed>(xRe, xIm, j, m + q, xr, xi, zr, zi);
        yvsplit::StoreSplitRun<Mixed>(xRe, xIm, q, m + j, yr, yi, sr, si);
    };
    idx j = 1;
    for (; j + 3 < m - j - 3; j += 4) pair(j, m - j - 3);
    pair(j, m - j - 3);
    // Column 0, untwiddled: bins 0 and h/2, as the split step ends them.
    const floatnum r0 = xRe[0] + hRe[0], i0 = xIm[0] + hIm[0], r1 = xRe[0] - hRe[0], i1 = xIm[0] - hIm[0];
    xRe[0] = r0 + i0;
    xIm[0] = r0 - i0;
    const floatnum xr = r1, xi = -i1;
    hRe[0] = Mixed ? xr - xi : xr;
    hIm[0] = Mixed ? xi + xr : xi;
}
void TwSplit2(floatnum* xRe, floatnum* xIm, const floatnum* twRe, const floatnum* twIm, sizenum columns,
              const floatnum* splitRe, const floatnum* splitIm, bool mixed)
{
    if (mixed)
        TwSplit2Of<true>(xRe, xIm, twRe, twIm, columns, splitRe, splitIm);
    else
        TwSplit2Of<false>(xRe, xIm, twRe, twIm, columns, splitRe, splitIm);
}
#endif

template <int N>
void FillToCx(YVLaneSteps* t)
{
    if constexpr (kL == 4 && (N == 16 || N == 32)) t->twToCx[N] = &TwToCx<N>;
    if constexpr (kL == 4 && N <= 5) t->twToCx[N] = &TwInlineToCx<N>;
    if constexpr (kL == 4 && N == 10) t->twToCx[N] = &TwInlineToCx<N>;
}

}  // namespace

// The steps of the radices YV_C2C_OWN lists: all of them here; a wide unit is compiled
// in slices, each for a group of radices under names of its own for the range filler
// and the sibling leaves (lanes/lane_c2c.inc).
#ifndef YV_C2C_OWN
#define YV_C2C_OWN YV_RADICES
#define YV_C2C_RANGES c2c_fill_ranges
#define YV_C2C_SIBLINGS c2c_leaf_siblings
#endif

void YV_C2C_RANGES(YVLaneSteps* t)
{
#define YV_RANGE(N) FillRanges<N>(t);
    YV_C2C_OWN(YV_RANGE)
#undef YV_RANGE
}

#define YV_STEPS(N)                                                                                           \
    void c2c_##N(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride, \
                 sizenum rows)                                                                              \
    {                                                                                                       \
        LeafStep<N>(xRe, xIm, yRe, yIm, istride, ostride, rows);                                            \
    }                                                                                                       \
    void c2c_tw_##N(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,          \
                    sizenum columns)                                                                        \
    {                                                                                                       \
        TwStep<N>(xRe, xIm, twRe, twIm, iostride, columns);                                                 \
    }
YV_C2C_OWN(YV_STEPS)
#undef YV_STEPS

bool YV_C2C_SIBLINGS(sizenum radix, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                     sizenum ostride, sizenum rows, const std::ptrdiff_t* xoff, const std::ptrdiff_t* yoff, int count)
{
    if (count % kL != 0) return false;
    switch (radix) {
#define YV_SIBLINGS(N) \
    case N:            \
        return SiblingStep<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
        YV_C2C_OWN(YV_SIBLINGS)
#undef YV_SIBLINGS
        default:
            return false;
    }
}
