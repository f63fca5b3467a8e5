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
