/*
 * Computes the mean and the population standard deviation (divisor n) in two passes; an n below 1
 * is refused before either output is written.
 */
#include <cmath>

#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"

errnum qxStdDev(const floatnum* x, sizenum n, floatnum* mean, floatnum* sDev)
{
    if (n < 1) return kx::kEmptyArrayErr;
    double s = 0.0;
    for (sizenum i = 0; i < n; ++i) s += x[i];
    *mean = s / static_cast<double>(n);
    double m = *mean, q = 0.0;
    for (sizenum i = 0; i < n; ++i) q += (x[i] - m) * (x[i] - m);
    *sDev = std::sqrt(q / static_cast<double>(n));
    return 0;
}
