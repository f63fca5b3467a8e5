// The split step of the even-length real route, for any lane count: kL pairs of bins
// at once at unit output stride, each lane doing the scalar arithmetic of the tail
// loop in its order. The wide units (yvfft/lanes/) compile it again with wider yvv2.
#include <cstddef>

#include "yvfft/kernels/yvfft_cx.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef std::ptrdiff_t sidx;
constexpr sidx kL = (sidx)(sizeof(yvv2) / sizeof(floatnum));

#include "yvfft/split_pair.h"

// The split of bins k .. k+kL-1 of (re, im) with their partners h-k-kL+1 .. h-k (read
// as one run, reversed into lane order) and the roots of k: X[k+j] = (xr, xi) and
// X[h-k-j] = (zr, zi) in lane j.
inline void SplitRun(const floatnum* re, const floatnum* im, const floatnum* wr, const floatnum* wi, sidx k, sidx hh,
                     yvv2& xr, yvv2& xi, yvv2& zr, yvv2& zi)
{
    yvv2 a, b, c, d, u, v;
    __builtin_memcpy(&a, re + k, sizeof a);
    __builtin_memcpy(&b, im + k, sizeof b);
    __builtin_memcpy(&c, re + (hh - k - kL + 1), sizeof c);
    __builtin_memcpy(&d, im + (hh - k - kL + 1), sizeof d);
    __builtin_memcpy(&u, wr + k, sizeof u);
    __builtin_memcpy(&v, wi + k, sizeof v);
    SplitPair(a, b, Reverse(c), Reverse(d), u, v, xr, xi, zr, zi);
}

// The pairs are k = 1 .. (h-1)/2. The first of the last kL pairs, and whether pairs
// are left after the runs of kL from pair 1 while one run holds them all.
inline sidx LastRun(sidx hh) { return (hh - 1) / 2 - kL + 1; }
inline bool LastRunOverlaps(sidx hh) { return LastRun(hh) >= 1 && ((hh - 1) / 2) % kL != 0; }

}  // namespace

namespace {

// The split step, and with Mixed the Hartley mix of the spectrum it leaves after it
// (HartleyMix: the real inverse's last pass) on each value while it is in registers:
// Re X[k] - Im X[k] where Re X[k] goes, Im X[k] + Re X[k] where Im X[k] goes, as the
// pass would have stored.
template <bool Mixed>
void SplitStep(floatnum* y, floatnum* yIm, const floatnum* splitRe, const floatnum* splitIm, sizenum h,
               sizenum ostride)
{
    const sidx o = ostride;
    const floatnum* wr = splitRe - 1;
    const floatnum* wi = splitIm - 1;
    const floatnum a0 = y[0], b0 = yIm[0];
    y[0] = a0 + b0;
    yIm[0] = a0 - b0;
    sidx k = 1;
    const sidx hh = h;
    // Bins k .. k+kL-1 and h-k-kL+1 .. h-k, disjoint while 2k + 2kL - 2 < h.
    // The store of split_pair.h's StoreSplitRun, kept as this lambda: through that
    // function GCC allocated the eight-lane unit's registers otherwise.
    const auto store = [y, yIm, hh](sidx at, yvv2 xr, yvv2 xi, yvv2 zr, yvv2 zi) {
        if (Mixed) {
            const yvv2 mxr = xr - xi, mzr = zr - zi;
            xi = xi + xr;
            zi = zi + zr;
            xr = mxr;
            zr = mzr;
        }
        const yvv2 rxi = Reverse(xi), rzr = Reverse(zr);
        __builtin_memcpy(y + at, &xr, sizeof xr);
        __builtin_memcpy(yIm + (hh - at - kL + 1), &rxi, sizeof rxi);
        __builtin_memcpy(y + (hh - at - kL + 1), &rzr, sizeof rzr);
        __builtin_memcpy(yIm + at, &zi, sizeof zi);
    };
    // The pairs left after the runs go as the run of the last kL pairs, overlapping
    // the runs: split first, from the bins as they come, and stored last, its overlap
    // stores the values the runs stored.
    const bool last = o == 1 && LastRunOverlaps(hh);
    yvv2 lxr{}, lxi{}, lzr{}, lzi{};
    if (last) SplitRun(y, yIm, wr, wi, LastRun(hh), hh, lxr, lxi, lzr, lzi);
    if (o == 1)
        for (; 2 * k + 2 * kL - 2 < hh; k += kL) {
            yvv2 xr, xi, zr, zi;
            SplitRun(y, yIm, wr, wi, k, hh, xr, xi, zr, zi);
            store(k, xr, xi, zr, zi);
        }
    if (last) {
        store(LastRun(hh), lxr, lxi, lzr, lzi);
        k = LastRun(hh) + kL;
    }
    for (; k < hh - k; ++k) {
        floatnum* pr = y + k * o;           // Re Z[k]    -> Re X[k]
        floatnum* pi = yIm + k * o;         // Im Z[k]    -> Im X[h-k]
        floatnum* qr = y + (hh - k) * o;    // Re Z[h-k]  -> Re X[h-k]
        floatnum* qi = yIm + (hh - k) * o;  // Im Z[h-k]  -> Im X[k]
        floatnum xr, xi, zr, zi;
        SplitPair(*pr, *pi, *qr, *qi, wr[k], wi[k], xr, xi, zr, zi);
        *pr = Mixed ? xr - xi : xr;
        *qi = Mixed ? xi + xr : xi;
        *qr = Mixed ? zr - zi : zr;
        *pi = Mixed ? zi + zr : zi;
    }
    if (h % 2 == 0) {  // W = -i, E and O real
        floatnum* mr = y + (sidx)(h / 2) * o;
        floatnum* mi = yIm + (sidx)(h / 2) * o;
        const floatnum xr = *mr, xi = -*mi;
        *mr = Mixed ? xr - xi : xr;
        *mi = Mixed ? xi + xr : xi;
    }
}

}  // namespace

void re_split_step(floatnum* y, floatnum* yIm, const floatnum* splitRe, const floatnum* splitIm, sizenum h,
                   sizenum ostride)
{
    SplitStep<false>(y, yIm, splitRe, splitIm, h, ostride);
}

void re_split_mix_step(floatnum* y, floatnum* yIm, const floatnum* splitRe, const floatnum* splitIm, sizenum h,
                       sizenum ostride)
{
    SplitStep<true>(y, yIm, splitRe, splitIm, h, ostride);
}

namespace {

// The Hartley mix, each value first times scale when Scaled (the real inverse's 1/n,
// x[0] and x[n/2] too): t = x[i], x[i] = t - x[n-i], x[n-i] += t. At unit stride kL
// pairs a vector, i .. i+kL-1 with n-i .. n-i-kL+1, while they are disjoint.
template <bool Scaled>
void Mix(floatnum* x, sizenum stride, sizenum n, floatnum scale)
{
    const sidx s = stride, nn = n;
    if (Scaled) {
        x[0] *= scale;
        if (nn % 2 == 0) x[nn / 2 * s] *= scale;
    }
    sidx i = 1;
    if (s == 1)
        for (; 2 * i + 2 * kL - 2 < nn; i += kL) {
            yvv2 a, c;
            __builtin_memcpy(&a, x + i, sizeof a);
            __builtin_memcpy(&c, x + (nn - i - kL + 1), sizeof c);
            yvv2 b = Reverse(c);
            if (Scaled) {
                a *= scale;
                b *= scale;
            }
            const yvv2 lo = a - b, rhi = Reverse(b + a);
            __builtin_memcpy(x + i, &lo, sizeof lo);
            __builtin_memcpy(x + (nn - i - kL + 1), &rhi, sizeof rhi);
        }
    for (; i < nn - i; ++i) {  // not 2*i < n: that overflows near INT32_MAX
        floatnum* a = x + i * s;
        floatnum* b = x + (nn - i) * s;
        if (Scaled) {
            *a *= scale;
            *b *= scale;
        }
        floatnum t = *a;
        *a = t - *b;
        *b = *b + t;
    }
}

}  // namespace

void re_scaled_mix_step(floatnum* x, sizenum stride, sizenum n, floatnum scale) { Mix<true>(x, stride, n, scale); }

#ifndef YV_LANE_NS
void HartleyMix(floatnum* x, sizenum stride, sizenum n) { Mix<false>(x, stride, n, 1.0); }
#endif

namespace {

// Lanes 0 .. kL-1 of lo then hi: re[0], im[0], re[1], im[1], ... (the interleaved
// layout of kL complex values).
#if defined(__clang__)
#if YV_LANE_BYTES == 16
#define YV_ZIP_LO(a, b) __builtin_shufflevector(a, b, 0, 2)
#define YV_ZIP_HI(a, b) __builtin_shufflevector(a, b, 1, 3)
#define YV_RZIP_LO(a, b) __builtin_shufflevector(a, b, 1, 3)
#define YV_RZIP_HI(a, b) __builtin_shufflevector(a, b, 0, 2)
#elif YV_LANE_BYTES == 32
#define YV_ZIP_LO(a, b) __builtin_shufflevector(a, b, 0, 4, 1, 5)
#define YV_ZIP_HI(a, b) __builtin_shufflevector(a, b, 2, 6, 3, 7)
#define YV_RZIP_LO(a, b) __builtin_shufflevector(a, b, 3, 7, 2, 6)
#define YV_RZIP_HI(a, b) __builtin_shufflevector(a, b, 1, 5, 0, 4)
#else
#define YV_ZIP_LO(a, b) __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11)
#define YV_ZIP_HI(a, b) __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15)
#define YV_RZIP_LO(a, b) __builtin_shufflevector(a, b, 7, 15, 6, 14, 5, 13, 4, 12)
#define YV_RZIP_HI(a, b) __builtin_shufflevector(a, b, 3, 11, 2, 10, 1, 9, 0, 8)
#endif
#else
#if YV_LANE_BYTES == 16
const yvlanemask kZipLo = {0, 2}, kZipHi = {1, 3};
const yvlanemask kRZipLo = {1, 3}, kRZipHi = {0, 2};
#elif YV_LANE_BYTES == 32
const yvlanemask kZipLo = {0, 4, 1, 5}, kZipHi = {2, 6, 3, 7};
const yvlanemask kRZipLo = {3, 7, 2, 6}, kRZipHi = {1, 5, 0, 4};
#else
const yvlanemask kZipLo = {0, 8, 1, 9, 2, 10, 3, 11}, kZipHi = {4, 12, 5, 13, 6, 14, 7, 15};
const yvlanemask kRZipLo = {7, 15, 6, 14, 5, 13, 4, 12}, kRZipHi = {3, 11, 2, 10, 1, 9, 0, 8};
#endif
#define YV_ZIP_LO(a, b) __builtin_shuffle(a, b, kZipLo)
#define YV_ZIP_HI(a, b) __builtin_shuffle(a, b, kZipHi)
#define YV_RZIP_LO(a, b) __builtin_shuffle(a, b, kRZipLo)
#define YV_RZIP_HI(a, b) __builtin_shuffle(a, b, kRZipHi)
#endif

#if YV_LANE_BYTES == 32 && defined(__AVX__)
// Four lanes: GCC spells the zips as two lane permutes and a blend each; the in-lane
// unpacks and one 128-bit permute per half do it in four moves for the pair.
#undef YV_ZIP_LO
#undef YV_ZIP_HI
#undef YV_RZIP_LO
#undef YV_RZIP_HI
// Zipped (0x20, 0x31) or zipped in reverse (0x31, 0x20 on the swapped unpacks).
template <int sel, bool swapped>
inline yvv2 Zip4(yvv2 a, yvv2 b)
{
    const __m256d lo = _mm256_unpacklo_pd((__m256d)a, (__m256d)b), hi = _mm256_unpackhi_pd((__m256d)a, (__m256d)b);
    return (yvv2)(swapped ? _mm256_permute2f128_pd(hi, lo, sel) : _mm256_permute2f128_pd(lo, hi, sel));
}
#define YV_ZIP_LO(a, b) Zip4<0x20, false>(a, b)
#define YV_ZIP_HI(a, b) Zip4<0x31, false>(a, b)
#define YV_RZIP_LO(a, b) Zip4<0x31, true>(a, b)
#define YV_RZIP_HI(a, b) Zip4<0x20, true>(a, b)
#endif

// Complex values re[j] + i im[j], j < kL, to y[2p ..] in that order.
inline void StoreZipped(floatnum* y, sidx p, yvv2 re, yvv2 im)
{
    const yvv2 lo = YV_ZIP_LO(re, im), hi = YV_ZIP_HI(re, im);
    __builtin_memcpy(y + 2 * p, &lo, sizeof lo);
    __builtin_memcpy(y + 2 * p + kL, &hi, sizeof hi);
}
// The same of the lanes in reverse order: re[kL-1] + i im[kL-1] first.
inline void StoreZippedReversed(floatnum* y, sidx p, yvv2 re, yvv2 im)
{
    const yvv2 lo = YV_RZIP_LO(re, im), hi = YV_RZIP_HI(re, im);
    __builtin_memcpy(y + 2 * p, &lo, sizeof lo);
    __builtin_memcpy(y + 2 * p + kL, &hi, sizeof hi);
}
#undef YV_ZIP_LO
#undef YV_ZIP_HI
#undef YV_RZIP_LO
#undef YV_RZIP_HI

}  // namespace

void re_split_expand_step(const floatnum* zRe, const floatnum* zIm, const floatnum* splitRe, const floatnum* splitIm,
                          sizenum h, floatnum* y)
{
    const floatnum* wr = splitRe - 1;
    const floatnum* wi = splitIm - 1;
    const sidx hh = h, n = 2 * hh;
    auto put = [y](sidx bin, floatnum re, floatnum im) {
        y[2 * bin] = re;
        y[2 * bin + 1] = im;
    };
    const floatnum a0 = zRe[0], b0 = zIm[0];
    put(0, a0 + b0, 0.0);
    put(hh, a0 - b0, 0.0);
    // Bins k .. k+kL-1 and h-k-kL+1 .. h-k with their mirrors n-k.. and h+k.. Inlined
    // into the loop: called, the run reloads the captures after every store (y may
    // alias them) and pays a call and vzeroupper per kL pairs.
    const auto run = [=](sidx k) __attribute__((always_inline)) {
        yvv2 xr, xi, zr, zi;
        SplitRun(zRe, zIm, wr, wi, k, hh, xr, xi, zr, zi);
        StoreZipped(y, k, xr, xi);                       // X[k+j]
        StoreZippedReversed(y, n - k - kL + 1, xr, -xi);  // X[n-k-j] = conj X[k+j]
        StoreZippedReversed(y, hh - k - kL + 1, zr, zi);  // X[h-k-j]
        StoreZipped(y, hh + k, zr, -zi);                  // X[h+k+j] = conj X[h-k-j]
    };
    sidx k = 1;
    for (; 2 * k + 2 * kL - 2 < hh; k += kL) run(k);
    // The pairs left as the run of the last kL pairs: the bins it shares with the runs
    // above get the values they got.
    if (LastRunOverlaps(hh)) {
        run(LastRun(hh));
        k = LastRun(hh) + kL;
    }
    for (; k < hh - k; ++k) {
        floatnum xr, xi, zr, zi;
        SplitPair(zRe[k], zIm[k], zRe[hh - k], zIm[hh - k], wr[k], wi[k], xr, xi, zr, zi);
        put(k, xr, xi);
        put(n - k, xr, -xi);
        put(hh - k, zr, zi);
        put(hh + k, zr, -zi);
    }
    if (hh % 2 == 0) {  // W = -i, E and O real
        const floatnum im = -zIm[hh / 2];
        put(hh / 2, zRe[hh / 2], im);
        put(hh + hh / 2, zRe[hh / 2], -im);
    }
}
