// Windows shaped by one parameter: cosine taper, exponential and force windows of
// impact testing, Gaussian. Each core is one template serving real and complex.
#include <cmath>

#include "windows/WindowKernel.h"
#include "windows/Windows.h"

namespace {

// Hann tapers over the first and last m samples. The real form accumulates the
// angle, the complex form forms it directly: they agree to rounding.
template <class T, bool directAngle>
errnum CosTapered(T* x, sizenum n, floatnum r)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (r <= 0.0 || n == 1) return 0;
    if (r >= 1.0) return kxwin::AllCos(x, n, 1, 0);
    const floatnum mt = std::trunc(n * (r * 0.5));
    if (!(mt > 0.0)) return 0;  // also a NaN fraction
    const sizenum m = static_cast<sizenum>(mt);
    kxwin::SetZero(x[0]);
    kxwin::SetZero(x[n - 1]);
    const floatnum step = M_PI / (2.0 * m);
    floatnum angle = 0.0;
    for (sizenum k = 1; k < m; ++k) {
        angle += step;
        const floatnum s = std::sin(directAngle ? (k * M_PI) / (2.0 * m) : angle);
        const floatnum w = s * s;
        kxwin::MulBy(x[k], w);
        kxwin::MulBy(x[n - 1 - k], w);
    }
    return 0;
}

// From 1 at the first sample to `final` at the last, the exponent accumulated.
template <class T>
errnum ExpWin(T* x, sizenum n, floatnum final)
{
    if (n < 2) return kx::kFewerThan2Err;
    if (final <= 0.0) return kx::kExpWindowErr;
    const floatnum step = std::log(final) / (n - 1);
    floatnum e = 0.0;
    for (sizenum i = 0; i < n; ++i) {
        kxwin::MulBy(x[i], std::exp(e));
        e += step;
    }
    return 0;
}

// Keeps the first duty percent of the samples and zeroes the rest.
template <class T>
errnum ForceWin(T* x, sizenum n, floatnum duty)
{
    if (n < 2) return kx::kFewerThan2Err;
    const floatnum kt = std::trunc(n * (duty * 0.01));
    // Clamped in floating point: a NaN duty keeps nothing.
    const sizenum k = !(kt > 0.0) ? 0 : (kt >= n ? n : static_cast<sizenum>(kt));
    for (sizenum i = k; i < n; ++i) kxwin::SetZero(x[i]);
    return 0;
}

// Symmetric: sigma = dev*n about (n-1)/2. Periodic: the first n values of the
// symmetric window of length n + 1.
template <class T>
errnum GaussianWin(T* x, sizenum n, floatnum dev, intnum sym)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) return 0;
    if (dev <= 0.0) dev = 0.2;
    if (sym) {
        const floatnum c = -0.5 / (dev * dev * n * n);
        for (sizenum k = 0; k <= (n - 1) / 2; ++k) {
            const floatnum t = -0.5 * (n - 1) + k;
            // The middle of an odd length is 1 exactly, also where dev*n is so
            // small that c is -inf (0*inf would make it NaN).
            const floatnum g = t == 0.0 ? 1.0 : std::exp(t * (t * c));
            kxwin::MulBy(x[k], g);
            kxwin::MulBy(x[n - 1 - k], g);
        }
        return 0;
    }
    const floatnum n1 = n + 1.0;
    const floatnum c = -0.5 / (dev * dev * n1 * n1);
    kxwin::MulBy(x[0], std::exp(0.25 * (n * c * n)));
    for (sizenum k = 1; k <= (n - 1) / 2; ++k) {
        const floatnum t = -0.5 * n + k;
        const floatnum g = std::exp(t * (t * c));
        kxwin::MulBy(x[k], g);
        kxwin::MulBy(x[n - k], g);
    }
    return 0;  // for even n the middle sample is multiplied by exp(0) = 1
}

}  // namespace

errnum qxCosTaperedWin(floatnum* x, sizenum n, floatnum r) { return CosTapered<floatnum, false>(x, n, r); }
errnum qxCxCosTaperedWin(complexnum* x, sizenum n, floatnum r) { return CosTapered<complexnum, true>(x, n, r); }
errnum qxExpWin(floatnum* x, sizenum n, floatnum final) { return ExpWin(x, n, final); }
errnum qxCxExpWin(complexnum* x, sizenum n, floatnum final) { return ExpWin(x, n, final); }
errnum qxForceWin(floatnum* x, sizenum n, floatnum duty) { return ForceWin(x, n, duty); }
errnum qxCxForceWin(complexnum* x, sizenum n, floatnum duty) { return ForceWin(x, n, duty); }
errnum qxGaussianWin(floatnum* x, sizenum n, floatnum dev, intnum sym) { return GaussianWin(x, n, dev, sym); }
errnum qxCxGaussianWin(complexnum* x, sizenum n, floatnum dev, intnum sym) { return GaussianWin(x, n, dev, sym); }
