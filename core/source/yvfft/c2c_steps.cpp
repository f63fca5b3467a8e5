// Complex leaf steps (rows independent DFTs of one radix) and complex twiddle steps
// (one in-place combining pass of the decimation-in-time recursion).
#include <cstddef>
#include <cstring>

#include "yvfft/yvfft_radix.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef ptrdiff_t idx;

const floatnum c3_1 = -1.5;
const floatnum c3_2 = 0.8660254037844386;  // sin(pi/3)

// Leaf: row i reads x[i*istride + j*rows*istride], writes y[(i*N + k)*ostride].
// Lane loads and stores: lane 1 lies d elements after lane 0.
inline yvv2 Ld2(const floatnum* p, idx d) { return yvv2{p[0], p[d]}; }
inline void St2(floatnum* p, idx d, yvv2 v)
{
    p[0] = v[0];
    p[d] = v[1];
}

// A lane pair of complex values, lane 1 d elements after lane 0. With Cx the data are
// interleaved (im right after re, as the front ends pass host arrays): each value is
// one 16-byte load or store, regrouped into the re and im lanes, where the split form
// takes four 8-byte ones.
// {a[0], b[0]} and {a[1], b[1]}: one unpack each.
inline yvv2 Lo(yvv2 a, yvv2 b)
{
#if defined(__clang__)
    return __builtin_shufflevector(a, b, 0, 2);
#else
    typedef long long yvi2 __attribute__((vector_size(16)));
    return __builtin_shuffle(a, b, yvi2{0, 2});
#endif
}
inline yvv2 Hi(yvv2 a, yvv2 b)
{
#if defined(__clang__)
    return __builtin_shufflevector(a, b, 1, 3);
#else
    typedef long long yvi2 __attribute__((vector_size(16)));
    return __builtin_shuffle(a, b, yvi2{1, 3});
#endif
}
template <bool Cx>
inline void LdPair(const floatnum* re, const floatnum* im, idx d, yvv2& r, yvv2& i)
{
    if constexpr (Cx) {
        yvv2 a, b;
        std::memcpy(&a, re, sizeof a);
        std::memcpy(&b, re + d, sizeof b);
        r = Lo(a, b);
        i = Hi(a, b);
    } else {
        r = Ld2(re, d);
        i = Ld2(im, d);
    }
}
template <bool Cx>
inline void StPair(floatnum* re, floatnum* im, idx d, yvv2 r, yvv2 i)
{
    if constexpr (Cx) {
        const yvv2 a = Lo(r, i), b = Hi(r, i);
        std::memcpy(re, &a, sizeof a);
        std::memcpy(re + d, &b, sizeof b);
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

// Rows in pairs, one per lane; with Unit (input stride 1) a pair is one 16-byte load.
template <int N, bool Unit, bool Cx>
inline sizenum LeafPairs(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, idx istride, idx ostride,
                         sizenum rows)
{
    const idx is = Unit ? 1 : istride;
    const idx ns = (idx)rows * is;
    const idx ob = (idx)N * ostride;
    sizenum i = 0;
    yvv2 zr[N], zi[N];
    for (; i + 1 < rows; i += 2) {
        const floatnum* pr = xRe + (idx)i * is;
        const floatnum* pi = xIm + (idx)i * is;
        for (int k = 0; k < N; ++k) LdPair<Cx>(pr + k * ns, pi + k * ns, is, zr[k], zi[k]);
        yvk::P<N>::fft(zr, zi, zr, zi, 1, 1);
        floatnum* qr = yRe + i * ob;
        floatnum* qi = yIm + i * ob;
        int k = 0;
        if (!Cx && ostride == 1) {
            // The two rows' outputs are contiguous: regroup neighbouring outputs of one row
            // into a pair, one 16-byte store instead of two 8-byte ones.
            for (; k + 1 < N; k += 2) {
                St2(qr + k, 1, yvv2{zr[k][0], zr[k + 1][0]});
                St2(qr + ob + k, 1, yvv2{zr[k][1], zr[k + 1][1]});
                St2(qi + k, 1, yvv2{zi[k][0], zi[k + 1][0]});
                St2(qi + ob + k, 1, yvv2{zi[k][1], zi[k + 1][1]});
            }
        }
        for (; k < N; ++k) StPair<Cx>(qr + k * ostride, qi + k * ostride, ob, zr[k], zi[k]);
    }
    return i;
}

template <int N>
inline void LeafRows(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
                     sizenum rows)
{
    const idx ns = (idx)rows * istride;
    const idx ob = (idx)N * ostride;
    sizenum i = 0;
    if constexpr (yvk::P<N>::kHas) {
        if (istride == 1)
            i = LeafPairs<N, true, false>(xRe, xIm, yRe, yIm, 1, ostride, rows);
        else if (Interleaved(xRe, xIm, yRe, yIm))
            i = LeafPairs<N, false, true>(xRe, xIm, yRe, yIm, istride, ostride, rows);
        else
            i = LeafPairs<N, false, false>(xRe, xIm, yRe, yIm, istride, ostride, rows);
    }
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

// Columns in pairs, one per lane, kBlock columns per pass; with Unit the lanes are
// adjacent in memory.
template <int N, bool Unit, bool Cx>
inline void TwPairs(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, idx io, idx cs, idx j0, idx end)
{
    const idx d = Unit ? 1 : io;
    yvv2 zRe[kBlock / 2][N], zIm[kBlock / 2][N];
    for (; j0 + 1 < end; j0 += kBlock) {
        const int np = (int)((end - j0 < kBlock ? end - j0 : (idx)kBlock) / 2);
        // Row by row across the block, so each row's cache line is fetched once.
        const floatnum* tr = twRe + (j0 - 1) * (N - 1);
        const floatnum* ti = twIm + (j0 - 1) * (N - 1);
        for (int b = 0; b < np; ++b)
            LdPair<Cx>(xRe + (j0 + 2 * b) * io, xIm + (j0 + 2 * b) * io, d, zRe[b][0], zIm[b][0]);
        // Rows k and k+1 together: the two columns' twiddles for both rows are two
        // 16-byte loads per part, regrouped into one pair per row.
        int k = 1;
        for (; k + 1 < N; k += 2) {
            const floatnum* rp = xRe + k * cs + j0 * io;
            const floatnum* ip = xIm + k * cs + j0 * io;
            for (int b = 0; b < np; ++b) {
                const idx t = 2 * b * (N - 1) + k - 1;
                const yvv2 c0 = Ld2(tr + t, 1), c1 = Ld2(tr + t + N - 1, 1);
                const yvv2 s0 = Ld2(ti + t, 1), s1 = Ld2(ti + t + N - 1, 1);
                const yvv2 c = {c0[0], c1[0]}, s = {s0[0], s1[0]};
                const yvv2 cn = {c0[1], c1[1]}, sn = {s0[1], s1[1]};
                yvv2 a, v, an, vn;
                LdPair<Cx>(rp + 2 * b * io, ip + 2 * b * io, d, a, v);
                zRe[b][k] = a * c - s * v;
                zIm[b][k] = v * c + s * a;
                LdPair<Cx>(rp + cs + 2 * b * io, ip + cs + 2 * b * io, d, an, vn);
                zRe[b][k + 1] = an * cn - sn * vn;
                zIm[b][k + 1] = vn * cn + sn * an;
            }
        }
        for (; k < N; ++k) {
            const floatnum* rp = xRe + k * cs + j0 * io;
            const floatnum* ip = xIm + k * cs + j0 * io;
            for (int b = 0; b < np; ++b) {
                yvv2 a, v;
                LdPair<Cx>(rp + 2 * b * io, ip + 2 * b * io, d, a, v);
                const idx t = 2 * b * (N - 1) + k - 1;
                const yvv2 c = Ld2(tr + t, N - 1), s = Ld2(ti + t, N - 1);
                zRe[b][k] = a * c - s * v;
                zIm[b][k] = v * c + s * a;
            }
        }
        for (int b = 0; b < np; ++b) yvk::P<N>::fft(zRe[b], zIm[b], zRe[b], zIm[b], 1, 1);
        for (int k = 0; k < N; ++k) {
            floatnum* rp = xRe + k * cs + j0 * io;
            floatnum* ip = xIm + k * cs + j0 * io;
            for (int b = 0; b < np; ++b) StPair<Cx>(rp + 2 * b * io, ip + 2 * b * io, d, zRe[b][k], zIm[b][k]);
        }
        if (2 * np < kBlock) return;
    }
}

template <int N>
inline void TwKernel(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,
                     sizenum columns)
{
    const idx cs = (idx)iostride * columns, io = iostride;
    static_assert(yvk::P<N>::kHas, "twiddle steps run their columns in pairs");
    yvk::K<N>::fft(xRe, xIm, xRe, xIm, cs, cs);
    // Every column but an odd last one goes through the pair loop.
    const idx end = 1 + ((columns - 1) & ~(idx)1);
    if (io == 1)
        TwPairs<N, true, false>(xRe, xIm, twRe, twIm, io, cs, 1, end);
    else if (xIm == xRe + 1)
        TwPairs<N, false, true>(xRe, xIm, twRe, twIm, io, cs, 1, end);
    else
        TwPairs<N, false, false>(xRe, xIm, twRe, twIm, io, cs, 1, end);
    if (end >= columns) return;
    floatnum* rp = xRe + end * io;
    floatnum* ip = xIm + end * io;
    const floatnum* tr = twRe + (end - 1) * (N - 1);
    const floatnum* ti = twIm + (end - 1) * (N - 1);
    floatnum zRe[N], zIm[N];
    zRe[0] = rp[0];
    zIm[0] = ip[0];
    for (int k = 1; k < N; ++k) {
        const floatnum a = rp[k * cs], v = ip[k * cs], c = tr[k - 1], s = ti[k - 1];
        zRe[k] = a * c - s * v;
        zIm[k] = v * c + s * a;
    }
    yvk::K<N>::fft(zRe, zIm, rp, ip, 1, cs);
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

// Sibling leaves, up to kBlock members (four lane pairs) per pass over the rows.
template <int N, bool Unit, bool Cx>
inline void LeafSiblings(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, idx istride, idx ostride,
                         idx rows, const idx* xoff, const idx* yoff, int count)
{
    const idx ns = rows * istride;
    yvv2 zRe[kBlock / 2][N], zIm[kBlock / 2][N];
    for (int g0 = 0; g0 < count; g0 += kBlock) {
        const int np = (count - g0 < kBlock ? count - g0 : (int)kBlock) / 2;
        for (idx i = 0; i < rows; ++i) {
            for (int k = 0; k < N; ++k) {
                const idx at = i * istride + k * ns;
                for (int b = 0; b < np; ++b) {
                    const idx a = xoff[g0 + 2 * b], d = Unit ? 1 : xoff[g0 + 2 * b + 1] - a;
                    LdPair<Cx>(xRe + a + at, xIm + a + at, d, zRe[b][k], zIm[b][k]);
                }
            }
            for (int b = 0; b < np; ++b) yvk::P<N>::fft(zRe[b], zIm[b], zRe[b], zIm[b], 1, 1);
            for (int b = 0; b < np; ++b) {
                const idx a = yoff[g0 + 2 * b] + i * N * ostride, d = yoff[g0 + 2 * b + 1] - yoff[g0 + 2 * b];
                for (int k = 0; k < N; ++k) StPair<Cx>(yRe + a + k * ostride, yIm + a + k * ostride, d, zRe[b][k], zIm[b][k]);
            }
        }
    }
}

template <int N>
inline void LeafSiblingsAny(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, idx istride, idx ostride,
                            idx rows, const idx* xoff, const idx* yoff, int count)
{
    bool unit = true;
    for (int g = 0; g < count; g += 2) unit = unit && xoff[g + 1] - xoff[g] == 1;
    if (unit)
        LeafSiblings<N, true, false>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
    else if (Interleaved(xRe, xIm, yRe, yIm))
        LeafSiblings<N, false, true>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
    else
        LeafSiblings<N, false, false>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);
}

// Radices 2, 3 and 4 inline: twiddled values are kept in locals. Columns after the
// first go in pairs, one per lane (with Unit the lanes are adjacent in memory).
template <int N, bool Unit, bool Cx>
inline void TwInlinePairs(floatnum* xRe, floatnum* xIm, const floatnum* twRe, const floatnum* twIm, idx io,
                          idx cs, idx end)
{
    const idx d = Unit ? 1 : io;
    for (idx j = 1; j + 1 < end; j += 2) {
        floatnum* rp = xRe + j * io;
        floatnum* ip = xIm + j * io;
        const floatnum* tr = twRe + (j - 1) * (N - 1);
        const floatnum* ti = twIm + (j - 1) * (N - 1);
        yvv2 zr[N], zi[N], yr[N], yi[N];
        LdPair<Cx>(rp, ip, d, zr[0], zi[0]);
        // Unrolled, so the column's values stay in registers rather than a stack array.
#pragma GCC unroll 4
        for (int k = 1; k < N; ++k) {
            yvv2 a, b;
            LdPair<Cx>(rp + k * cs, ip + k * cs, d, a, b);
            const yvv2 c = Ld2(tr + k - 1, N - 1), s = Ld2(ti + k - 1, N - 1);
            zr[k] = a * c - s * b;
            zi[k] = b * c + s * a;
        }
        InlineBfly<N>(zr, zi, yr, yi, 1);
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k) StPair<Cx>(rp + k * cs, ip + k * cs, d, yr[k], yi[k]);
    }
}

template <int N>
inline void TwInline(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,
                     sizenum columns)
{
    const idx cs = (idx)iostride * columns, io = iostride;
    // Column 0 has no twiddles; an odd last column runs alone.
    const idx end = columns < 1 ? 0 : 1 + ((idx)(columns - 1) & ~(idx)1);
    if (io == 1)
        TwInlinePairs<N, true, false>(xRe, xIm, twRe, twIm, io, cs, end);
    else if (xIm == xRe + 1)
        TwInlinePairs<N, false, true>(xRe, xIm, twRe, twIm, io, cs, end);
    else
        TwInlinePairs<N, false, false>(xRe, xIm, twRe, twIm, io, cs, end);
    const idx single[2] = {0, end};
    for (int q = 0; q < 2; ++q) {
        const idx j = single[q];
        if (j >= columns || (q == 1 && j == 0)) continue;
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

}  // namespace

void c2c_2(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
           sizenum rows)
{
    Leaf2(xRe, xIm, yRe, yIm, istride, ostride, rows);
}

void c2c_4(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
           sizenum rows)
{
    Leaf4(xRe, xIm, yRe, yIm, istride, ostride, rows);
}

void c2c_tw_2(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)
{
    TwInline<2>(xRe, xIm, twRe, twIm, iostride, columns);
}

void c2c_tw_3(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)
{
    TwInline<3>(xRe, xIm, twRe, twIm, iostride, columns);
}

void c2c_tw_4(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)
{
    TwInline<4>(xRe, xIm, twRe, twIm, iostride, columns);
}

#define YV_KERNEL_LEAF(N)                                                                                     \
    void c2c_##N(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride, \
                 sizenum rows)                                                                              \
    {                                                                                                       \
        LeafRows<N>(xRe, xIm, yRe, yIm, istride, ostride, rows);                                            \
    }
#define YV_KERNEL_TW(N)                                                                                     \
    void c2c_tw_##N(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,          \
                    sizenum columns)                                                                        \
    {                                                                                                       \
        TwKernel<N>(xRe, xIm, twRe, twIm, iostride, columns);                                               \
    }
#define YV_KERNEL_BOTH(N) YV_KERNEL_LEAF(N) YV_KERNEL_TW(N)

YV_KERNEL_LEAF(3)
YV_KERNEL_BOTH(5)
YV_KERNEL_BOTH(7)
YV_KERNEL_BOTH(8)
YV_KERNEL_BOTH(9)
YV_KERNEL_BOTH(10)
YV_KERNEL_BOTH(11)
YV_KERNEL_BOTH(13)
YV_KERNEL_BOTH(14)
YV_KERNEL_BOTH(16)
YV_KERNEL_BOTH(17)
YV_KERNEL_BOTH(18)
YV_KERNEL_BOTH(19)
YV_KERNEL_BOTH(29)
YV_KERNEL_BOTH(31)
YV_KERNEL_BOTH(32)
YV_KERNEL_BOTH(37)
YV_KERNEL_BOTH(41)
YV_KERNEL_BOTH(43)

bool c2c_leaf_siblings(sizenum radix, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                       sizenum ostride, sizenum rows, const std::ptrdiff_t* xoff, const std::ptrdiff_t* yoff,
                       int count)
{
    switch (radix) {
#define YV_SIBLINGS(N)                                                                                     \
    case N:                                                                                                \
        LeafSiblingsAny<N>(xRe, xIm, yRe, yIm, istride, ostride, rows, xoff, yoff, count);                  \
        return true;
        YV_SIBLINGS(3) YV_SIBLINGS(5) YV_SIBLINGS(7) YV_SIBLINGS(8) YV_SIBLINGS(9) YV_SIBLINGS(10)
        YV_SIBLINGS(11) YV_SIBLINGS(13) YV_SIBLINGS(14) YV_SIBLINGS(16) YV_SIBLINGS(17) YV_SIBLINGS(18)
        YV_SIBLINGS(19) YV_SIBLINGS(29) YV_SIBLINGS(31) YV_SIBLINGS(32) YV_SIBLINGS(37) YV_SIBLINGS(41)
        YV_SIBLINGS(43)
#undef YV_SIBLINGS
        default:
            return false;
    }
}
