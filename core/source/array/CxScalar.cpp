/*
 * Computes complex products, quotients, exponentials, logarithms, roots and powers on separate
 * real and imaginary parts. Logarithm, root and power go through polar form, taking the angle from
 * atan2 and so staying on the principal branch. Both results are held in locals or by-value
 * arguments before anything is stored.
 */
#include <cmath>

#include "array/ArrayHelpers.h"
#include "utility/ErrorCodes.h"

errnum qxCxMul(floatnum xr, floatnum xi, floatnum yr, floatnum yi, floatnum* zr, floatnum* zi)
{
    double r = xr * yr - xi * yi;
    double i = xi * yr + xr * yi;
    *zr = r;
    *zi = i;
    return 0;
}

// Smith's method; a zero divisor yields NaN parts with code 0.
errnum qxCxDiv(floatnum xr, floatnum xi, floatnum yr, floatnum yi, floatnum* zr, floatnum* zi)
{
    double r, d, a, b;
    // Scaling by the larger part of the divisor keeps |r| at most 1 and avoids squaring it. For (1
    // + 2i) / (3 + 4i), r = 0.75 and d = 6.25, giving 0.44 + 0.08i.
    if (std::fabs(yr) >= std::fabs(yi)) {
        r = yi / yr;
        d = r * yi + yr;
        a = (r * xi + xr) / d;
        b = (xi - r * xr) / d;
    } else {
        r = yr / yi;
        d = r * yr + yi;
        a = (xr * r + xi) / d;
        b = (xi * r - xr) / d;
    }
    *zr = a;
    *zi = b;
    return 0;
}

errnum qxCxExp(floatnum xr, floatnum xi, floatnum* yr, floatnum* yi)
{
    // Keeps real input exactly real; for xr = 1000 the general path would multiply infinity by
    // sin(0) and return NaN.
    if (xi == 0.0) {
        *yr = std::exp(xr);
        *yi = 0.0;
        return 0;
    }
    double e = std::exp(xr);
    double r = std::cos(xi) * e, i = std::sin(xi) * e;
    *yr = r;
    *yi = i;
    return 0;
}

errnum qxCxLn(floatnum xr, floatnum xi, floatnum* yr, floatnum* yi)
{
    double s = xi * xi + xr * xr;
    if (s == 0.0) return kx::kComplexZeroErr;
    double r = 0.5 * std::log(s), i = std::atan2(xi, xr);
    *yr = r;
    *yi = i;
    return 0;
}

errnum qxCxSqrt(floatnum xr, floatnum xi, floatnum* yr, floatnum* yi)
{
    double s = xi * xi + xr * xr;
    if (s == 0.0) {
        *yr = 0.0;
        *yi = 0.0;
        return 0;
    }
    // s is the squared modulus, so two roots give the square root of the modulus. Halving the
    // angle picks the root with non-negative real part: -4 gives r = 2 and h = pi/2, that is 2i up
    // to rounding.
    double r = std::sqrt(std::sqrt(s));
    double h = std::atan2(xi, xr) / 2;
    *yr = std::cos(h) * r;
    *yi = std::sin(h) * r;
    return 0;
}

errnum qxCxRecip(floatnum xr, floatnum xi, floatnum* yr, floatnum* yi)
{
    if (xr == 0.0 && xi == 0.0) return kx::kComplexZeroErr;
    double s = xi * xi + xr * xr;
    double r = xr / s, i = -xi / s;
    *yr = r;
    *yi = i;
    return 0;
}

errnum qxCxPow(complexnum x, floatnum a, complexnum* y)
{
    double s = x.im * x.im + x.re * x.re;
    if (s == 0.0) {
        // Zero to the power zero is an error; a zero base with another exponent gives 0.
        if (a == 0.0) return kx::kComplexZeroErr;
        y->re = 0.0;
        y->im = 0.0;
        return 0;
    }
    // The exponent is halved because s is already squared: 2i with a = 2 gives 4^1 = 4 at angle
    // pi, that is -4.
    double m = std::pow(s, 0.5 * a);
    double t = std::atan2(x.im, x.re);
    y->re = std::cos(t * a) * m;
    y->im = std::sin(t * a) * m;
    return 0;
}
