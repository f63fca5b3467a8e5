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
    double dx = (xTop - xBase) / m;
    double c = xBase + dx / 2;
    for (sizenum b = 0; b < m; ++b) {
        axis[b] = c;
        c += dx;
        hist[b] = 0;
    }
    double scale = m / (xTop - xBase);
    for (sizenum i = 0; i < n; ++i) {
        double v = x[i];
        // The bin is decided on the double: values far outside the range, and NaN,
        // must never reach an integer conversion.
        double q = std::floor((v - xBase) * scale);
        if (q >= 0 && q < m)
            ++hist[static_cast<sizenum>(q)];
        else if (v == xTop)
            ++hist[m - 1];
    }
    return 0;
}
