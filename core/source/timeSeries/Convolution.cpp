// One-dimensional convolution, real and complex, by direct sums or through the FFT.
#include <cstdint>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "timeSeries/TimeSeries.h"
#include "timeSeries/TimeSeriesWork.h"
#include "utility/ErrorCodes.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

// Multiplies two packed real spectra of length n, where the real part of bin k sits at index k and
// its imaginary part at n - k. For n = 6 the real parts are at 0 to 3 and the imaginary parts of
// bins 1 and 2 at 5 and 4. Each pair is read into locals before it is written, so xy may be x or
// y.
void MultiReFFT(const floatnum* x, const floatnum* y, floatnum* xy, sizenum n)
{
    xy[0] = x[0] * y[0];
    const sizenum half = (n - 1) / 2;
    // Equal pointers select the autocorrelation product, not the square X * X. To convolve a
    // signal with itself the two spectra must therefore lie in separate buffers, as qxConvolve
    // arranges even when its own x and y are the same array.
    if (x == y) {
        // Power spectrum: X * conj(X), real.
        for (sizenum k = 1; k <= half; ++k) {
            const floatnum xr = x[k], xi = x[n - k];
            xy[k] = xi * xi + xr * xr;
            xy[n - k] = 0.0;
        }
    } else {
        for (sizenum k = 1; k <= half; ++k) {
            const floatnum xr = x[k], xi = x[n - k], yr = y[k], yi = y[n - k];
            xy[k] = xr * yr - xi * yi;
            xy[n - k] = yr * xi + xr * yi;
        }
    }
    // Bin 0 and, for even n, bin n/2 are purely real and have no imaginary slot, so each is one
    // plain product.
    if (n % 2 == 0) xy[n / 2] = y[n / 2] * x[n / 2];
}

errnum qxConvolve(const floatnum* x, sizenum nx, const floatnum* y, sizenum ny, intnum domain, floatnum* cxy)
{
    if (nx < 1 || ny < 1) return kx::kEmptyArrayErr;
    const int64_t total = ts::OutputLength(nx, ny);
    if (!kx::FitsInt32(total)) return kx::kOutOfMemoryErr;
    if (domain == 0) {
        std::memset(cxy, 0, static_cast<size_t>(total) * sizeof(floatnum));
        // Each x[i] adds a scaled copy of y at offset i: {1, 2} with {3, 4} adds {3, 4} and then
        // {6, 8} one place on, giving {3, 10, 8}. The sums build up in cxy, which is cleared
        // first, so cxy must not overlap x or y.
        for (sizenum i = 0; i < nx; ++i) ts::AddScaled(cxy + i, y, ny, x[i]);
        return 0;
    }
    if (domain != 1) return 0;

    // The transform convolves cyclically, so N has to reach the full output length; a shorter one
    // would wrap the tail onto the first outputs.
    const sizenum N = qxGoodFFTSize(static_cast<sizenum>(total));
    if (N < 1) return kx::kOutOfMemoryErr;
    floatnum* w = nullptr;
    if (AllocScratch(&w, 3 * static_cast<int64_t>(N)) != 0) return kx::kOutOfMemoryErr;
    floatnum *a = w, *b = w + N, *c = w + 2 * static_cast<int64_t>(N);
    ts::CopyPadded(x, nx, a, N);
    ts::CopyPadded(y, ny, b, N);
    yvfft_table* plan = create_yvfft_table(N);
    if (!plan) {
        FreeScratch(w);
        return kx::kOutOfMemoryErr;
    }
    // The three buffers rotate: the spectrum of x goes to c, which frees a for the spectrum of y;
    // the product then replaces the padded y in b, and the inverse lands in a.
    errnum err = ReYVFFT(plan, a, c, 1, 1, N);
    if (err == 0) err = ReYVFFT(plan, b, a, 1, 1, N);
    if (err == 0) {
        MultiReFFT(c, a, b, N);
        err = InvReYVFFT(plan, b, a, 1, 1, N);
    }
    if (err == 0) std::memcpy(cxy, a, static_cast<size_t>(total) * sizeof(floatnum));
    FreeScratch(w);
    destroy_yvfft_table(plan);
    return err;
}

// Plain sum of products with no conjugation, as convolution needs.
errnum __CxDotProduct(const complexnum* x, const complexnum* y, sizenum n, complexnum* dotProduct)
{
    floatnum re = 0.0, im = 0.0;
    for (sizenum i = 0; i < n; ++i) {
        re += x[i].re * y[i].re - x[i].im * y[i].im;
        im += x[i].im * y[i].re + x[i].re * y[i].im;
    }
    dotProduct->re = re;
    dotProduct->im = im;
    return 0;
}

errnum cx_conv_direct(const complexnum* x, sizenum nx, const complexnum* y, sizenum ny, complexnum* cxy)
{
    // The shorter sequence s is reversed once, so every output is one dot product
    // of r with a window of the longer l; no zero-padded copy is formed.
    const bool xShort = nx <= ny;
    const complexnum* s = xShort ? x : y;
    const complexnum* l = xShort ? y : x;
    const sizenum ns = xShort ? nx : ny, nl = xShort ? ny : nx;
    complexnum* r = nullptr;
    if (AllocScratch(&r, ns) != 0) return kx::kOutOfMemoryErr;
    for (sizenum i = 0; i < ns; ++i) r[i] = s[ns - 1 - i];
    const int64_t total = ts::OutputLength(nx, ny);
    // Three stretches follow: the window enters l, lies wholly inside it, then leaves it. With ns
    // = 2 and nl = 3, output 0 is s0*l0, outputs 1 and 2 use two products each, and output 3 is
    // s1*l2. Since l is read throughout, cxy must not overlap the longer input.
    for (sizenum k = 0; k < ns; ++k) __CxDotProduct(r + (ns - 1 - k), l, k + 1, cxy + k);
    for (sizenum k = ns; k < nl; ++k) __CxDotProduct(r, l + (k - ns + 1), ns, cxy + k);
    for (int64_t k = nl; k < total; ++k)
        __CxDotProduct(r, l + (k - ns + 1), static_cast<sizenum>(total - k), cxy + k);
    FreeScratch(r);
    return 0;
}

errnum cx_conv_fft(const complexnum* x, sizenum nx, const complexnum* y, sizenum ny, complexnum* cxy)
{
    const int64_t total = ts::OutputLength(nx, ny);
    const sizenum N = kx::FitsInt32(total) ? qxGoodFFTSize(static_cast<sizenum>(total)) : 0;
    if (N < 1) return kx::kOutOfMemoryErr;
    complexnum* w = nullptr;
    if (AllocScratch(&w, 3 * static_cast<int64_t>(N)) != 0) return kx::kOutOfMemoryErr;
    complexnum *A = w, *X = w + N, *Y = w + 2 * static_cast<int64_t>(N);
    ts::CopyPadded(x, nx, X, N);
    ts::CopyPadded(y, ny, Y, N);
    std::memset(static_cast<void*>(A), 0, static_cast<size_t>(N) * sizeof(complexnum));
    yvfft_table* plan = create_yvfft_table(N);
    if (!plan) {
        FreeScratch(w);
        return kx::kOutOfMemoryErr;
    }
    // Stride 2 steps through the interleaved re/im pairs. The spectrum of x goes to A, then that
    // of y overwrites the padded x in X, the product goes to Y and the inverse returns to A.
    errnum err = CxYVFFT(plan, &X->re, &X->im, &A->re, &A->im, 2, 2, N);
    if (err == 0) err = CxYVFFT(plan, &Y->re, &Y->im, &X->re, &X->im, 2, 2, N);
    if (err == 0) {
        for (sizenum k = 0; k < N; ++k) qxCxMul(X[k].re, X[k].im, A[k].re, A[k].im, &Y[k].re, &Y[k].im);
        err = InvCxYVFFT(plan, &Y->re, &Y->im, &A->re, &A->im, 2, 2, N);
    }
    if (err == 0) std::memcpy(static_cast<void*>(cxy), A, static_cast<size_t>(total) * sizeof(complexnum));
    FreeScratch(w);
    destroy_yvfft_table(plan);
    return err;
}

errnum qxCxConvolve(const complexnum* x, sizenum nx, const complexnum* y, sizenum ny, complexnum* cxy,
                    intnum domain)
{
    if (nx < 1 || ny < 1) return kx::kEmptyArrayErr;
    if (!kx::FitsInt32(ts::OutputLength(nx, ny))) return kx::kOutOfMemoryErr;
    if (domain == 0) return cx_conv_direct(x, nx, y, ny, cxy);
    if (domain == 1) return cx_conv_fft(x, nx, y, ny, cxy);
    return kx::kSelectorErr;
}
