// Deconvolution: spectral division, with polynomial long division (the impulse
// response of a direct-form IIR filter) when the divisor's spectrum has a null.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "filters/IIRFilter.h"
#include "timeSeries/TimeSeries.h"
#include "utility/ErrorCodes.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

constexpr sizenum kMaxDeconvLength = 8388608;

// Time-domain quotient y(z)/x(z): the first nb terms of the series, k0 leading zeros
// of x shifting the result. The impulse response of y(z)/x'(z) is y filtered through
// 1/x'(z): the same recursion with the same numerator terms y[n] (the impulse only
// picks them out), at a cost of nb·na instead of nb·ny, which grew as ny² and took
// minutes from about a million samples. w = [y's first nb samples | output history].
errnum TimeDomainDivide(floatnum* y, const floatnum* x, sizenum ny, sizenum nx)
{
    sizenum k0 = 0;
    while (k0 < nx && x[k0] == 0.0) ++k0;
    const sizenum na = nx - k0;
    if (na < 1) return kx::kEmptyArrayErr;  // no denominator: x is all zeros
    const sizenum nb = ny - nx + k0 + 1;
    const int64_t total = static_cast<int64_t>(nb) + na - 1;
    floatnum* w = nullptr;
    if (AllocScratch(&w, total) != 0) return kx::kOutOfMemoryErr;
    std::memcpy(w, y, static_cast<size_t>(nb) * sizeof(floatnum));
    std::memset(w + nb, 0, static_cast<size_t>(na - 1) * sizeof(floatnum));
    floatnum* y1 = w + nb;
    const floatnum one = 1.0;
    floatnum noInputHistory = 0.0;
    errnum err = qxIIRDirectFiltering(w, nb, x + k0, y1, na, &one, &noInputHistory, 1, w);
    if (err >= 0) {
        const sizenum nOut = ny - nx + 1;
        for (sizenum i = 0; i < nOut; ++i) y[i] = w[k0 + i];
    }
    FreeScratch(w);
    return err;
}

}  // namespace

void Divide(floatnum* xReal, const floatnum* yReal, sizenum n)
{
    xReal[0] /= yReal[0];
    if (n == 1) return;
    for (sizenum k = 1; k < n / 2; ++k) {
        const floatnum xr = xReal[k], xi = xReal[n - k], yr = yReal[k], yi = yReal[n - k];
        const floatnum d = 1.0 / (yr * yr + yi * yi);
        xReal[k] = (yi * xi + xr * yr) * d;
        xReal[n - k] = (xi * yr - yi * xr) * d;
    }
    xReal[n / 2] /= yReal[n / 2];
}

errnum DeconvCore(floatnum* y, floatnum* x, sizenum n, sizenum ny, sizenum nx)
{
    floatnum* H = nullptr;
    if (AllocScratch(&H, n) != 0) return kx::kOutOfMemoryErr;
    yvfft_table* plan = create_yvfft_table(n);
    if (!plan) {
        FreeScratch(H);
        return kx::kOutOfMemoryErr;
    }
    errnum err = ReYVFFT(plan, x, H, 1, 1, n);
    if (err >= 0) {
        floatnum tol = 2.220446049250313e-16 * n;
        if (tol > 1e-9) tol = 1e-9;
        bool singular = false;
        for (sizenum k = 0; k <= n / 2; ++k) {
            const floatnum re = H[k];
            const floatnum im = (k == 0 || 2 * k == n) ? 0.0 : H[n - k];
            if (tol > std::fabs(re) && tol > std::fabs(im)) {
                singular = true;
                break;
            }
        }
        if (!singular) {
            err = ReYVFFT(plan, y, x, 1, 1, n);
            if (err >= 0) {
                Divide(x, H, n);
                err = InvReYVFFT(plan, x, y, 1, 1, n);
            }
        } else {
            // x was only read by the forward transform, so it still holds the divisor.
            err = TimeDomainDivide(y, x, ny, nx);
        }
    }
    FreeScratch(H);
    destroy_yvfft_table(plan);
    return err;
}

errnum qxDeconvolve(const floatnum* y, sizenum ny, const floatnum* x, sizenum nx, floatnum* h)
{
    if (nx < 1 || ny < 1) return kx::kEmptyArrayErr;
    if (nx > kMaxDeconvLength || ny > kMaxDeconvLength) return kx::kTooManySamplesErr;
    const sizenum nOut = ny - nx + 1;
    if (nOut < 1) return kx::kInconsistentSizesErr;
    sizenum N = 1;
    while (N < ny) N <<= 1;
    floatnum *a = nullptr, *b = nullptr;
    if (AllocScratch(&a, N) != 0) return kx::kOutOfMemoryErr;
    if (AllocScratch(&b, N) != 0) {
        FreeScratch(a);
        return kx::kOutOfMemoryErr;
    }
    std::memcpy(a, x, static_cast<size_t>(nx) * sizeof(floatnum));
    std::memset(a + nx, 0, static_cast<size_t>(N - nx) * sizeof(floatnum));
    std::memcpy(b, y, static_cast<size_t>(ny) * sizeof(floatnum));
    std::memset(b + ny, 0, static_cast<size_t>(N - ny) * sizeof(floatnum));
    errnum err = DeconvCore(b, a, N, ny, nx);
    std::memmove(h, b, static_cast<size_t>(nOut) * sizeof(floatnum));
    FreeScratch(a, b);
    return err;
}
