// Cubic spline evaluation: bisection for the bracketing interval, then the cubic.
#include "curveFit/Interpolation.h"
#include "utility/ErrorCodes.h"

// Returns the value through y only on success, so an error leaves *y untouched.
errnum qxSplineInterp(floatnum* xa, floatnum* ya, floatnum* y2ndDer, sizenum n, floatnum x, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    sizenum lo = 0, hi = n - 1;
    // Tables may ascend or descend, but must be monotonic for the bisection.
    const bool ascending = xa[n - 1] > xa[0];
    while (hi - lo > 1) {
        const sizenum k = lo + (hi - lo) / 2;
        if (ascending ? xa[k] > x : x > xa[k])
            hi = k;
        else
            lo = k;
    }
    const floatnum h = xa[hi] - xa[lo];
    if (h == 0.0) return kx::kXValuesErr;
    // For x outside the table, a or b goes negative and the end cubic is extrapolated.
    const floatnum a = (xa[hi] - x) / h, b = (x - xa[lo]) / h;
    *y = a * ya[lo] + b * ya[hi] + ((a * a * a - a) * y2ndDer[lo] + (b * b * b - b) * y2ndDer[hi]) * (h * h) / 6.0;
    return 0;
}
