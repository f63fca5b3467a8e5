/*
 * Averages the given power of each value's deviation from the mean, so qxMean has to run before
 * the summing loop.
 */
#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"

namespace {
// d^k by repeated squaring, in the order callers have always seen.
double PowBySquaring(double d, intnum k)
{
    // Needs k >= 1, which qxMoment ensures, as zero would never leave this loop. For k = 6 it
    // yields d^2, and the next loop multiplies in d^4.
    while ((k & 1) == 0) {
        d = d * d;
        k /= 2;
    }
    double r = d;
    k /= 2;
    while (k != 0) {
        d = d * d;
        if (k & 1) r = r * d;
        k /= 2;
    }
    return r;
}
}  // namespace

errnum qxMoment(const floatnum* x, sizenum n, intnum order, floatnum* moment)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (order < 1) return kx::kOrderErr;
    double mean = 0.0;
    qxMean(x, n, &mean);
    double s = 0.0;
    for (sizenum i = 0; i < n; ++i) s += PowBySquaring(x[i] - mean, order);
    *moment = s / static_cast<double>(n);
    return 0;
}
