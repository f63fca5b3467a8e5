/*
 * Sums the values and divides by their count; empty data leaves meanval untouched.
 */
#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"

errnum qxMean(const floatnum* x, sizenum n, floatnum* meanval)
{
    if (n < 1) return kx::kEmptyArrayErr;
    double s = 0.0;
    for (sizenum i = 0; i < n; ++i) s += x[i];
    *meanval = s / static_cast<double>(n);
    return 0;
}
