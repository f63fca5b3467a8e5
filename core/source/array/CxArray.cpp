/*
 * Runs elementwise complex arithmetic over arrays of re/im pairs supplied by the caller. The
 * functions return an error for a length below 1 and otherwise walk the arrays once, front to
 * back. Results pass through local temporaries where a part could be needed again, which lets a
 * destination coincide with a source.
 */
#include <cmath>

#include "array/ArrayHelpers.h"
#include "utility/ErrorCodes.h"

errnum qxCxAdd1d_CxPtr(const complexnum* x, const complexnum* y, sizenum n, complexnum* z)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) {
        double r = x[i].re + y[i].re, m = x[i].im + y[i].im;
        z[i].re = r;
        z[i].im = m;
    }
    return 0;
}

errnum qxCxSub1D_CxPtr(const complexnum* x, const complexnum* y, sizenum n, complexnum* z)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) {
        double r = x[i].re - y[i].re, m = x[i].im - y[i].im;
        z[i].re = r;
        z[i].im = m;
    }
    return 0;
}

errnum qxCxMul1D_CxPtr(const complexnum* x, const complexnum* y, sizenum n, complexnum* z)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) {
        // Both parts into temporaries first: z may alias x or y.
        double r = x[i].re * y[i].re - y[i].im * x[i].im;
        double m = x[i].im * y[i].re + y[i].im * x[i].re;
        z[i].re = r;
        z[i].im = m;
    }
    return 0;
}

errnum qxCxLn1D(const complexnum* x, sizenum n, complexnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) {
        double s = x[i].im * x[i].im + x[i].re * x[i].re;
        // Stops at the first zero element; the entries of y before it have already been written.
        if (s == 0.0) return kx::kComplexZeroErr;
        // Half the log of the squared modulus is the log of the modulus, with no square root: 3 +
        // 4i gives s = 25, real part 1.609 and angle 0.927.
        double r = 0.5 * std::log(s), m = std::atan2(x[i].im, x[i].re);
        y[i].re = r;
        y[i].im = m;
    }
    return 0;
}

errnum qxConjugate(complexnum* A, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) A[i].im = -A[i].im;
    return 0;
}
