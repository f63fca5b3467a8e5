// Kaiser window, periodic: w_k = I0(beta*sqrt(1 - (1 - 2k/n)^2)) / I0(beta).
#include <cfloat>
#include <cmath>

#include "windows/WindowKernel.h"
#include "windows/Windows.h"

namespace {

// I0 by its power series, ended by the absolute test (a term <= 1e-8) alone; the
// series stops early, returning +inf, once the sum overflows.
floatnum Io(floatnum x)
{
    floatnum sum = 1.0, term = 1.0, d = 0.0;
    const floatnum x2 = x * x;
    while (term > 1e-8 && sum <= DBL_MAX) {
        d += 2.0;
        term *= x2 / (d * d);
        sum += term;
    }
    return sum;
}

// Beyond this argument I0(x) exp(-x) comes from its asymptotic expansion, which
// is then accurate to rounding; below it from the series.
constexpr floatnum kAsymptoticFrom = 700.0;

// exp(-x) I0(x) for x >= 0, finite for every finite x.
floatnum IoScaled(floatnum x)
{
    if (x < kAsymptoticFrom) return Io(x) * std::exp(-x);
    // 1/sqrt(2 pi x) * sum_k ((2k-1)!!)^2 / (k! (8x)^k)
    floatnum sum = 1.0, term = 1.0;
    for (int k = 1; k < 30; ++k) {
        const floatnum odd = 2.0 * k - 1.0;
        term *= odd * odd / (8.0 * x * k);
        sum += term;
        if (term < 1e-17 * sum) break;
    }
    // sqrt(2 pi) apart: 2 pi x overflows for x above DBL_MAX / (2 pi).
    return sum / (std::sqrt(2.0 * M_PI) * std::sqrt(x));
}

template <class T>
errnum KsrWin(T* x, sizenum n, floatnum beta)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const floatnum d = Io(beta);
    // Where I0(beta) overflows, the ratio is formed from scaled values.
    const bool scaled = std::isinf(d);
    const floatnum b = std::fabs(beta);
    const floatnum ds = scaled ? IoScaled(b) : d;
    auto w = [&](floatnum a) {
        if (!scaled) return Io(a) / d;
        if (std::isinf(b)) return 0.0;  // the limit off the peak as beta grows
        a = std::fabs(a);
        return IoScaled(a) * std::exp(a - b) / ds;
    };

    kxwin::MulBy(x[0], scaled ? w(0.0) : Io(0.0) / d);
    sizenum h = n / 2;
    if (n % 2 == 0) --h;
    for (sizenum k = 1; k <= h; ++k) {
        const floatnum t = 1.0 - k * (2.0 / n);
        const floatnum v = w(beta * std::sqrt(1.0 - t * t));
        kxwin::MulBy(x[k], v);
        kxwin::MulBy(x[n - k], v);
    }
    return 0;
}

}  // namespace

floatnum qxWindowBesselI0(floatnum x) { return Io(x); }
errnum qxKsrWin(floatnum* x, sizenum n, floatnum beta) { return KsrWin(x, n, beta); }
errnum qxCxKsrWin(complexnum* x, sizenum n, floatnum beta) { return KsrWin(x, n, beta); }
