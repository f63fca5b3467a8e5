#include <cmath>

#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

errnum qxHistogramInRange(const floatnum* x, sizenum n, floatnum xBase, floatnum xTop, sizenum* hist,
                          floatnum* axis, sizenum m)
{
    if (xBase > xTop) return kx::kHistMaxMinErr;
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    if (xBase == xTop) {
        for (sizenum b = 0; b < m; ++b) {
            axis[b] = xBase;
            hist[b] = 0;
        }
        hist[m - 1] = n;
        return 0;
    }
    // With finite ends further apart than the largest double the width overflows;
    // the same bins are then formed from halved values (k = 1/2).
    const bool halve = !std::isfinite(xTop - xBase) && std::isfinite(xBase) && std::isfinite(xTop);
    const double k = halve ? 0.5 : 1.0;
    const double span = xTop * k - xBase * k;
    const double dx = span / m;  // the bin width times k
    double c = xBase + dx / 2 / k;
    for (sizenum b = 0; b < m; ++b) {
        axis[b] = c;
        c += dx / k;
        hist[b] = 0;
    }
    double scale = m / span;
    // Divide first when m / span would be subnormal (halved ends) or would overflow (a
    // range narrower than m / DBL_MAX).
    const bool divide = halve || std::isinf(scale);
    for (sizenum i = 0; i < n; ++i) {
        double v = x[i];
        // The bin is decided on the double: values far outside the range, and NaN,
        // must never reach an integer conversion.
        double q = std::floor(divide ? (v * k - xBase * k) / span * m : (v - xBase) * scale);
        if (q >= 0 && q < m)
            ++hist[static_cast<sizenum>(q)];
        else if (v == xTop || (q >= m && v < xTop))  // the rounded scale can push values
            ++hist[m - 1];                           // just below xTop to index m
    }
    return 0;
}
