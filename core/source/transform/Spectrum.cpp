// Two-sided power and cross spectra, |X|^2/n^2 and conj(X)*Y/n^2, in DFT order.
#include <cstdint>

#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

// Computes power and cross spectra of real or complex signals, scaled by 1/n^2. The entry points
// reject n below 1, answer n == 1 directly without a plan, and otherwise transform with a plan
// held only for the call. Real input gives halfcomplex results, Re X[k] at k and Im X[k] at n-k,
// so the lower half is computed and mirrored. Complex input is computed bin by bin from separate
// real and imaginary scratch arrays.
inline floatnum Scale(sizenum n)
{
    // The product is formed in double because n * n would exceed 32 bits from n = 46341 on.
    return 1.0 / (static_cast<double>(n) * static_cast<double>(n));
}

// Scratch of `count` doubles and a plan of length n, or -20001 with neither held.
errnum TakeScratchAndPlan(int64_t count, sizenum n, floatnum** scratch, yvfft_table** plan)
{
    *plan = nullptr;
    if (AllocScratch(scratch, count) != 0) return kx::kOutOfMemoryErr;
    *plan = create_yvfft_table(n);
    if (!*plan) {
        FreeScratch(*scratch);
        *scratch = nullptr;
        return kx::kOutOfMemoryErr;
    }
    return 0;
}

}  // namespace

errnum qxSpectrum(floatnum* x, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) {
        x[0] = x[0] * x[0];
        return 0;
    }
    floatnum* hc = nullptr;
    yvfft_table* plan = nullptr;
    if (TakeScratchAndPlan(n, n, &hc, &plan) != 0) return kx::kOutOfMemoryErr;
    errnum err = ReYVFFT(plan, x, hc, 1, 1, n);
    if (err == 0) {
        const floatnum s = Scale(n);
        x[0] = hc[0] * hc[0] * s;
        // Bins k and n-k have equal power. For n = 6 the loop fills 1, 2 and their mirrors 5, 4;
        // bin 3 is its own mirror, has no imaginary slot and is set after the loop.
        for (sizenum k = 1; k <= (n - 1) / 2; ++k) {
            x[k] = (hc[n - k] * hc[n - k] + hc[k] * hc[k]) * s;
            x[n - k] = x[k];
        }
        if (n % 2 == 0) x[n / 2] = hc[n / 2] * hc[n / 2] * s;
    }
    FreeScratch(hc);
    destroy_yvfft_table(plan);
    return err;
}

errnum qxCxSpectrum(const complexnum* x, floatnum* specX, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) {
        specX[0] = x[0].im * x[0].im + x[0].re * x[0].re;
        return 0;
    }
    floatnum* w = nullptr;
    yvfft_table* plan = nullptr;
    if (TakeScratchAndPlan(2 * static_cast<int64_t>(n), n, &w, &plan) != 0) return kx::kOutOfMemoryErr;
    floatnum *re = w, *im = w + n;
    // Stride 2 steps over the interleaved re/im pairs of x, so the input needs no separate copy.
    errnum err = CxYVFFT(plan, SplitRe(x), SplitIm(x), re, im, 2, 1, n);
    if (err == 0) {
        const floatnum s = Scale(n);
        for (sizenum k = 0; k < n; ++k) specX[k] = (im[k] * im[k] + re[k] * re[k]) * s;
    }
    FreeScratch(w);
    destroy_yvfft_table(plan);
    return err;
}

// Uses the outputs as the transform buffers, so no scratch is allocated. y must not overlap zr,
// which the first transform fills before y is read.
errnum qxCrossSpectrum_internal(const floatnum* x, const floatnum* y, sizenum istride, sizenum n, floatnum* zr,
                                floatnum* zi, sizenum ostride)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) {
        zr[0] = x[0] * y[0];
        zi[0] = 0.0;
        return 0;
    }
    yvfft_table* plan = create_yvfft_table(n);
    if (!plan) return kx::kOutOfMemoryErr;
    // X into zr, Y into zi (halfcomplex each), then combined in place.
    errnum err = ReYVFFT(plan, const_cast<floatnum*>(x), zr, istride, ostride, n);
    if (err == 0) err = ReYVFFT(plan, const_cast<floatnum*>(y), zi, istride, ostride, n);
    destroy_yvfft_table(plan);
    if (err != 0) return err;
    const floatnum s = Scale(n);
    const int64_t os = ostride;
    auto R = [&](int64_t k) -> floatnum& { return zr[k * os]; };
    auto I = [&](int64_t k) -> floatnum& { return zi[k * os]; };
    // I(0) still holds Y[0] here, so it may be cleared only after the product.
    R(0) = R(0) * I(0) * s;
    I(0) = 0.0;
    for (int64_t k = 1; k <= (n - 1) / 2; ++k) {
        // All four values are read first because the writes below reuse their cells. With X[k] =
        // 1+2i and Y[k] = 3+4i, the unscaled result is 11-2i at k and 11+2i at n-k.
        const floatnum xr = R(k), xi = R(n - k), yr = I(k), yi = I(n - k);
        R(k) = (xr * yr + xi * yi) * s;
        I(k) = (xr * yi - xi * yr) * s;
        R(n - k) = R(k);
        I(n - k) = -I(k);
    }
    if (n % 2 == 0) {
        R(n / 2) = R(n / 2) * I(n / 2) * s;
        I(n / 2) = 0.0;
    }
    return 0;
}

errnum qxCrossSpectrum(const floatnum* x, const floatnum* y, sizenum n, floatnum* zr, floatnum* zi)
{
    return qxCrossSpectrum_internal(x, y, 1, n, zr, zi, 1);
}

errnum qxCxCrossSpectrum(const complexnum* x, const complexnum* y, sizenum n, complexnum* z)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) {
        // Both inputs are copied before z is written, so z may be the same array as x or y.
        const complexnum a = x[0], b = y[0];
        z[0] = {a.re * b.re + a.im * b.im, a.re * b.im - a.im * b.re};
        return 0;
    }
    floatnum* w = nullptr;
    yvfft_table* plan = nullptr;
    if (TakeScratchAndPlan(4 * static_cast<int64_t>(n), n, &w, &plan) != 0) return kx::kOutOfMemoryErr;
    floatnum *xr = w, *xi = w + n, *yr = w + 2 * static_cast<int64_t>(n), *yi = w + 3 * static_cast<int64_t>(n);
    errnum err = CxYVFFT(plan, SplitRe(x), SplitIm(x), xr, xi, 2, 1, n);
    if (err == 0) err = CxYVFFT(plan, SplitRe(y), SplitIm(y), yr, yi, 2, 1, n);
    if (err == 0) {
        const floatnum s = Scale(n);
        for (sizenum k = 0; k < n; ++k)
            z[k] = {(xr[k] * yr[k] + xi[k] * yi[k]) * s, (xr[k] * yi[k] - xi[k] * yr[k]) * s};
    }
    FreeScratch(w);
    destroy_yvfft_table(plan);
    return err;
}
