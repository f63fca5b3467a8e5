// One-dimensional cross-correlation: the convolution of the reversed (for complex
// data reversed and conjugated) x with y, and its normalisations.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "timeSeries/TimeSeries.h"
#include "timeSeries/TimeSeriesWork.h"
#include "utility/ErrorCodes.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

// The overloads let Normalise treat real and complex lags alike; a complex lag has both parts
// divided by the same real count.
inline void DivideBy(floatnum& v, floatnum d) { v /= d; }
inline void DivideBy(complexnum& v, floatnum d)
{
    v.re /= d;
    v.im /= d;
}

// norm 1 divides each lag by its number of overlapping products, norm 2 every lag
// by max(nx, ny); 0 leaves z alone; any other value is -20061.
template <class T>
errnum Normalise(T* z, sizenum nx, sizenum ny, intnum norm)
{
    const sizenum a = std::min(nx, ny), b = std::max(nx, ny);
    if (norm == 1) {
        // Both ends are handled together, the overlap growing from 1 at the front and shrinking to
        // 1 at the back. For lengths 2 and 3 the four lags are divided by 1, 2, 2 and 1. With a =
        // 1 this loop does not run and every lag is divided by 1 below.
        for (sizenum i = 0; i <= a - 2; ++i) {
            DivideBy(z[i], static_cast<floatnum>(i + 1));
            DivideBy(z[i + b], static_cast<floatnum>(a - 1 - i));
        }
        for (sizenum i = a - 1; i <= b - 1; ++i) DivideBy(z[i], static_cast<floatnum>(a));
    } else if (norm == 2) {
        const int64_t total = ts::OutputLength(nx, ny);
        for (int64_t i = 0; i < total; ++i) DivideBy(z[i], static_cast<floatnum>(b));
    } else if (norm != 0) {
        return kx::kSelectorErr;
    }
    return 0;
}

// Circular autocorrelation of x (n values) at length N >= 2n - 1, through the
// power spectrum; lag m lands at z[n - 1 + m].
errnum AutoFFT(yvfft_table* plan, const floatnum* x, sizenum n, sizenum N, floatnum* z)
{
    floatnum* w = nullptr;
    if (AllocScratch(&w, 2 * static_cast<int64_t>(N)) != 0) return kx::kOutOfMemoryErr;
    floatnum *p = w, *q = w + N;
    ts::CopyPadded(x, n, p, N);
    errnum err = ReYVFFT(plan, p, q, 1, 1, N);
    if (err == 0) {
        // Passing q twice selects the power spectrum branch of MultiReFFT, which is what makes
        // this a correlation without reversing x.
        MultiReFFT(q, q, p, N);
        err = InvReYVFFT(plan, p, q, 1, 1, N);
    }
    if (err == 0) {
        for (sizenum m = 0; m < n; ++m) z[n - 1 + m] = q[m];
        // Negative lags wrap to the end of the cyclic result. With n = 3 and N = 8, q[0..2] go to
        // z[2..4] and q[6..7] to z[0..1]; N >= 2n - 1 keeps the two groups apart.
        for (sizenum m = 0; m < n - 1; ++m) z[m] = q[N - n + 1 + m];
    }
    FreeScratch(w);
    return err;
}

// Convolves the reversed x with y, rotating three buffers: the spectrum of the reversed x goes to
// c, that of y to a, the product to b and the inverse back to a.
errnum CrossFFT(yvfft_table* plan, const floatnum* x, sizenum nx, const floatnum* y, sizenum ny, sizenum N,
                floatnum* z)
{
    floatnum* w = nullptr;
    if (AllocScratch(&w, 3 * static_cast<int64_t>(N)) != 0) return kx::kOutOfMemoryErr;
    floatnum *a = w, *b = w + N, *c = w + 2 * static_cast<int64_t>(N);
    // The reversal puts zero lag at index nx - 1, the same place as in the direct sums of
    // qxCorrelate.
    for (sizenum i = 0; i < nx; ++i) a[i] = x[nx - 1 - i];
    std::memset(a + nx, 0, static_cast<size_t>(N - nx) * sizeof(floatnum));
    ts::CopyPadded(y, ny, b, N);
    errnum err = ReYVFFT(plan, a, c, 1, 1, N);
    if (err == 0) err = ReYVFFT(plan, b, a, 1, 1, N);
    if (err == 0) {
        MultiReFFT(c, a, b, N);
        err = InvReYVFFT(plan, b, a, 1, 1, N);
    }
    if (err == 0) std::memcpy(z, a, static_cast<size_t>(ts::OutputLength(nx, ny)) * sizeof(floatnum));
    FreeScratch(w);
    return err;
}

}  // namespace

errnum qxCorrelate(const floatnum* x, sizenum nx, const floatnum* y, sizenum ny, intnum domain, floatnum* z,
                   intnum norm)
{
    if (nx < 1 || ny < 1) return kx::kEmptyArrayErr;
    const int64_t total = ts::OutputLength(nx, ny);
    if (!kx::FitsInt32(total)) return kx::kOutOfMemoryErr;
    errnum err = 0;
    if (domain == 0) {
        std::memset(z, 0, static_cast<size_t>(total) * sizeof(floatnum));
        for (sizenum j = 0; j < ny; ++j) {
            const floatnum yj = y[j];
            floatnum* zj = z + j;
            // Output j + i collects x[nx - 1 - i] * y[j], so index k holds lag k - (nx - 1). For x
            // = {1, 2} and y = {3, 4} this gives {6, 11, 4}, with zero lag 1*3 + 2*4 = 11 at index
            // 1.
            for (sizenum i = 0; i < nx; ++i) zj[i] += x[nx - 1 - i] * yj;
        }
    } else if (domain == 1) {
        const sizenum N = qxGoodFFTSize(static_cast<sizenum>(total));
        // A failed size search also yields a null plan, so one test covers both failures.
        yvfft_table* plan = N < 1 ? nullptr : create_yvfft_table(N);
        if (!plan) return kx::kOutOfMemoryErr;
        // One array with two counts (a prefix against the whole) is a cross-correlation.
        err = (x == y && nx == ny) ? AutoFFT(plan, x, nx, N, z) : CrossFFT(plan, x, nx, y, ny, N, z);
        destroy_yvfft_table(plan);
    }
    const errnum normErr = Normalise(z, nx, ny, norm);
    return normErr != 0 ? normErr : err;
}

errnum qxCxCorrelation(const complexnum* x, sizenum nx, const complexnum* y, sizenum ny, complexnum* rxy,
                       intnum domain, intnum norm)
{
    if (nx < 1 || ny < 1) return kx::kEmptyArrayErr;
    if (!kx::FitsInt32(ts::OutputLength(nx, ny))) return kx::kOutOfMemoryErr;
    complexnum* w = nullptr;
    if (AllocScratch(&w, nx) != 0) return kx::kOutOfMemoryErr;
    // The reversed conjugate is built in scratch, leaving the caller's x unchanged; each lag then
    // sums conj(x[i]) * y[i + lag].
    for (sizenum i = 0; i < nx; ++i) w[i] = {x[nx - 1 - i].re, -x[nx - 1 - i].im};
    errnum err = qxCxConvolve(w, nx, y, ny, rxy, domain);
    FreeScratch(w);
    // An unknown domain is refused by qxCxConvolve and returns here, so only a finished result is
    // normalised.
    if (err != 0) return err;
    return Normalise(rxy, nx, ny, norm);
}
