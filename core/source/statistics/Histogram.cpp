/*
 * Finds the smallest and largest value in one pass, both seeded from x[0], and lets
 * qxHistogramInRange fill the bins over that range.
 */
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

errnum qxCalHistogram(floatnum* x, sizenum n, floatnum* axis, sizenum* hist, sizenum m)
{
    if (n < 1) return kx::kEmptyArrayErr;
    double min = x[0], max = x[0];
    for (sizenum i = 0; i < n; ++i) {
        double v = x[i];
        if (v < min)
            min = v;
        else if (v > max)
            max = v;
    }
    return qxHistogramInRange(x, n, min, max, hist, axis, m);
}
