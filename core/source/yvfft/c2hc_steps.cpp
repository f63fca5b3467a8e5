// Real combining steps: N halfcomplex spectra of length `columns` (one per row, rows
// iostride*columns apart) become, in place, the halfcomplex spectrum of length
// N*columns. Column 0 is a real DFT, columns j and m-j together form one complex
// column, and for even m the middle column m/2 is a real column times complex twiddles.
#include <cstddef>
#include <utility>

#include "yvfft/yvfft_radix.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef ptrdiff_t idx;

const floatnum c3 = -1.5;
const floatnum s3 = 0.8660254037844386;

// In-place complex DFT of a short stack column; T is floatnum, or yvv2 for two
// columns side by side, each lane doing the scalar arithmetic.
template <int N, class T = floatnum>
inline void ColumnDFT(T* zRe, T* zIm)
{
    if constexpr (N == 2) {
        T r = zRe[0] - zRe[1], i = zIm[0] - zIm[1];
        zRe[0] += zRe[1];
        zIm[0] += zIm[1];
        zRe[1] = r;
        zIm[1] = i;
    } else if constexpr (N == 3) {
        T sr = zRe[1] + zRe[2], si = zIm[1] + zIm[2];
        T dr = zRe[1] - zRe[2], di = zIm[1] - zIm[2];
        T x0r = zRe[0] + sr, x0i = zIm[0] + si;
        T mr = x0r + c3 * sr, mi = x0i + c3 * si;
        zRe[0] = x0r;
        zIm[0] = x0i;
        zRe[1] = mr + s3 * di;
        zIm[1] = mi - s3 * dr;
        zRe[2] = mr - s3 * di;
        zIm[2] = mi + s3 * dr;
    } else if constexpr (N == 4) {
        T t0r = zRe[0] + zRe[2], t0i = zIm[0] + zIm[2], t1r = zRe[1] + zRe[3], t1i = zIm[1] + zIm[3];
        T t2r = zRe[0] - zRe[2], t2i = zIm[0] - zIm[2], t3r = zRe[1] - zRe[3], t3i = zIm[1] - zIm[3];
        zRe[0] = t0r + t1r;
        zIm[0] = t0i + t1i;
        zRe[2] = t0r - t1r;
        zIm[2] = t0i - t1i;
        zRe[1] = t2r + t3i;
        zIm[1] = t2i - t3r;
        zRe[3] = t2r - t3i;
        zIm[3] = t2i + t3r;
    } else if constexpr (sizeof(T) == sizeof(yvv2)) {
        yvk::P<N>::fft(zRe, zIm, zRe, zIm, 1, 1);
    } else {
        yvk::K<N>::fft(zRe, zIm, zRe, zIm, 1, 1);
    }
}

// Column 0: a real DFT of length N in place.
template <int N>
inline void Column0(floatnum* x, idx d)
{
    if constexpr (N == 2) {
        floatnum a = x[0], b = x[d];
        x[0] = a + b;
        x[d] = a - b;
    } else if constexpr (N == 3) {
        floatnum u0 = x[0], u1 = x[d], u2 = x[2 * d];
        floatnum s = u1 + u2;
        x[0] = u0 + s;
        x[d] = (u0 + s) + c3 * s;
        x[2 * d] = s3 * (u2 - u1);
    } else {
        yvk::K<N>::single(x, x, d, d);
    }
}

// Column pairs (j, m-j), j = j0 .. j0+nb-1, each with the twiddles of column j. The
// pairs are taken kBlock at a time so each cache line of a row is loaded once (rows a
// power of two apart share one cache set); each pair's arithmetic is as on its own.
enum { kBlock = 8 };
// Lanes per vector: two here; the wide units compile this file with four or eight.
constexpr int kL = (int)(sizeof(yvv2) / sizeof(floatnum));

// Lane l of vector v holds pair kL*v + l; the lanes past the last pair repeat pair
// kL*v, whose results are stored once.
inline int PairOf(int v, int l, int nb) { return kL * v + l < nb ? kL * v + l : kL * v; }
template <class F, std::size_t... l>
inline yvv2 LanesOf(F f, std::index_sequence<l...>)
{
    return yvv2{f((int)l)...};
}

// Four lanes at unit stride: a vector of kL whole pairs is one load or store of the
// columns j, and one of the columns m-j in reverse lane order, where the lane-by-lane
// form takes 2*kL single accesses (the odd real route's steps spent most of their time
// there). The values are only moved, so the arithmetic is that of the lanes above.
typedef floatnum yvvu __attribute__((vector_size(sizeof(yvv2)), aligned(alignof(floatnum)), may_alias));
inline bool RunOf(int v, int nb, idx io) { return kL == 4 && io == 1 && kL * v + kL <= nb; }
// A vector of fewer pairs in the same loads, where the columns of its idle lanes lie
// within the rows and the twiddle table (lanes are independent, and the idle lanes'
// results are never stored): the last block of a short step (radix 11 over 13 columns
// left two of its six pairs to the lane-by-lane form in each call).
inline bool WideOf(int v, idx j0, idx m, idx io) { return kL == 4 && io == 1 && j0 + kL * v + kL <= m; }
inline yvv2 LdRun(const floatnum* p) { return *reinterpret_cast<const yvvu*>(p); }
inline void StRun(floatnum* p, yvv2 v) { *reinterpret_cast<yvvu*>(p) = v; }
template <std::size_t... l>
inline yvv2 ReversedOf(yvv2 v, std::index_sequence<l...>)
{
#if defined(__clang__)
    return __builtin_shufflevector(v, v, (int)(kL - 1 - l)...);
#else
    typedef long long yvi __attribute__((vector_size(sizeof(yvv2))));
    return __builtin_shuffle(v, yvi{(long long)(kL - 1 - l)...});
#endif
}
inline yvv2 Reversed(yvv2 v) { return ReversedOf(v, std::make_index_sequence<kL>()); }

// Four lanes: the twiddles of four whole pairs, each pair's N-1 entries together in the
// table, as the N-1 vectors of the lanes' entries: 4 (N-1) consecutive values read as
// vector runs of each pair's entries (the last run of a pair ending on its last entry,
// overlapping the one before where N-1 is not a multiple of four) and turned over four
// by four; radix 3's eight values as two loads split into even and odd. Only moved.
template <int N>
constexpr bool kTwRuns = kL == 4 && (N == 3 || N >= 5);
template <int A, int B, int C, int D, class V>
__attribute__((always_inline)) inline V Pick4(V a, V b)
{
#if defined(__clang__)
    return __builtin_shufflevector(a, b, A, B, C, D);
#else
    typedef long long yvi __attribute__((vector_size(sizeof(V))));
    return __builtin_shuffle(a, b, yvi{A, B, C, D});
#endif
}
template <int N>
__attribute__((always_inline)) inline void TwRuns(const floatnum* t, yvv2* out)
{
    if constexpr (kTwRuns<N> && N == 3) {
        const yvv2 a = LdRun(t), b = LdRun(t + 4);
        out[0] = Pick4<0, 2, 4, 6>(a, b);
        out[1] = Pick4<1, 3, 5, 7>(a, b);
    } else if constexpr (kTwRuns<N>) {
        for (int c = 0; c < N - 1; c += 4) {
            const int c0 = c + 4 <= N - 1 ? c : N - 1 - 4;
            const yvv2 r0 = LdRun(t + c0), r1 = LdRun(t + (N - 1) + c0), r2 = LdRun(t + 2 * (N - 1) + c0),
                       r3 = LdRun(t + 3 * (N - 1) + c0);
            const yvv2 t0 = Pick4<0, 4, 2, 6>(r0, r1), t1 = Pick4<1, 5, 3, 7>(r0, r1);
            const yvv2 t2 = Pick4<0, 4, 2, 6>(r2, r3), t3 = Pick4<1, 5, 3, 7>(r2, r3);
            out[c0] = Pick4<0, 1, 4, 5>(t0, t2);
            out[c0 + 1] = Pick4<0, 1, 4, 5>(t1, t3);
            out[c0 + 2] = Pick4<2, 3, 6, 7>(t0, t2);
            out[c0 + 3] = Pick4<2, 3, 6, 7>(t1, t3);
        }
    }
}

template <int N>
inline void ColumnPairs(floatnum* x, idx j0, int nb, idx m, idx io, const floatnum* twRe, const floatnum* twIm, idx d)
{
    // Pairs kL*v .. kL*v + kL-1 share one vector column, one pair per lane. Each lane is
    // loaded and twiddled as a whole vector, the pair's own scalar arithmetic per lane.
    typedef std::make_index_sequence<kL> Lanes;
    yvv2 zRe[(kBlock + kL - 1) / kL][N], zIm[(kBlock + kL - 1) / kL][N];
    const floatnum* tr = twRe + (j0 - 1) * (N - 1);
    const floatnum* ti = twIm + (j0 - 1) * (N - 1);
    const int nv = (nb + kL - 1) / kL;
    yvv2 tu[(kBlock + kL - 1) / kL][kTwRuns<N> ? N - 1 : 1], tw[(kBlock + kL - 1) / kL][kTwRuns<N> ? N - 1 : 1];
    if constexpr (kTwRuns<N>)
        for (int v = 0; v < nv && WideOf(v, j0, m, io); ++v) {
            TwRuns<N>(tr + kL * v * (N - 1), tu[v]);
            TwRuns<N>(ti + kL * v * (N - 1), tw[v]);
        }
    for (int k = 0; k < N; ++k) {
        const floatnum* row = x + k * d;
        for (int v = 0; v < nv; ++v) {
            yvv2 p, q;
            if (WideOf(v, j0, m, io)) {
                p = LdRun(row + j0 + kL * v);
                q = Reversed(LdRun(row + m - j0 - kL * v - (kL - 1)));
            } else {
                p = LanesOf([&](int l) { return row[(j0 + PairOf(v, l, nb)) * io]; }, Lanes());
                q = LanesOf([&](int l) { return row[(m - j0 - PairOf(v, l, nb)) * io]; }, Lanes());
            }
            if (k == 0) {
                zRe[v][0] = p;
                zIm[v][0] = q;
            } else {
                yvv2 u, w;
                if (kTwRuns<N> && WideOf(v, j0, m, io)) {
                    u = tu[v][k - 1];
                    w = tw[v][k - 1];
                } else {
                    u = LanesOf([&](int l) { return tr[PairOf(v, l, nb) * (N - 1) + k - 1]; }, Lanes());
                    w = LanesOf([&](int l) { return ti[PairOf(v, l, nb) * (N - 1) + k - 1]; }, Lanes());
                }
                zRe[v][k] = p * u - w * q;
                zIm[v][k] = q * u + w * p;
            }
        }
    }
    for (int v = 0; v < nv; ++v) ColumnDFT<N, yvv2>(zRe[v], zIm[v]);
    for (int q = 0; q < N; ++q) {
        floatnum* row = x + q * d;
        for (int v = 0; v < nv; ++v) {
            const yvv2 lo = (2 * q < N) ? zRe[v][q] : -zIm[v][q];
            const yvv2 hi = (2 * q < N - 1) ? zRe[v][N - 1 - q] : zIm[v][N - 1 - q];
            if (RunOf(v, nb, io)) {
                StRun(row + j0 + kL * v, lo);
                StRun(row + m - j0 - kL * v - (kL - 1), Reversed(hi));
                continue;
            }
            for (int l = 0; l < kL && kL * v + l < nb; ++l) {
                const idx b = kL * v + l;
                row[(j0 + b) * io] = lo[l];
                row[(m - j0 - b) * io] = hi[l];
            }
        }
    }
}

// The middle column m/2 of an even m: real values times their twiddles.
template <int N>
inline void MiddleColumn(floatnum* x, const floatnum* twRe, const floatnum* twIm, idx d)
{
    if constexpr (N == 2) {  // the twiddle is exactly -i
        x[d] = -x[d];
        return;
    }
    floatnum zRe[N], zIm[N];
    zRe[0] = x[0];
    zIm[0] = 0.0;
    for (int k = 1; k < N; ++k) {
        floatnum c = x[k * d];
        zRe[k] = twRe[k - 1] * c;
        zIm[k] = twIm[k - 1] * c;
    }
    ColumnDFT<N>(zRe, zIm);
    for (int q = 0; 2 * q < N; ++q) x[q * d] = zRe[q];
    for (int q = 0; 2 * q < N - 1; ++q) x[(N - 1 - q) * d] = zIm[q];
}

template <int N>
inline void Combine(floatnum* x, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)
{
    const idx m = columns;
    const idx d = (idx)iostride * m;
    Column0<N>(x, d);
    const idx pairs = (m - 1) / 2;
    for (idx j0 = 1; j0 <= pairs; j0 += kBlock)
        ColumnPairs<N>(x, j0, pairs - j0 + 1 < kBlock ? (int)(pairs - j0 + 1) : (int)kBlock, m, iostride, twRe, twIm, d);
    if (m % 2 == 0 && m > 0) {
        const idx h = m / 2;
        MiddleColumn<N>(x + h * iostride, N == 2 ? nullptr : twRe + (h - 1) * (N - 1),
                        N == 2 ? nullptr : twIm + (h - 1) * (N - 1), d);
    }
}

}  // namespace

#define YV_COMBINE(N)                                                                                   \
    void c2hc_tw_##N(floatnum* x, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)      \
    {                                                                                                   \
        Combine<N>(x, twRe, twIm, iostride, columns);                                                   \
    }
YV_RADICES(YV_COMBINE)
