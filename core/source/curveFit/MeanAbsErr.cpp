/*
 * Averages |y - x|, scaling each difference by the magnitude of its weight when weights are given;
 * the divisor is n, not the weight sum.
 */
#include <cmath>

#include "curveFit/RobustFits.h"
#include "utility/ErrorCodes.h"

errnum meanAbsErr(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum n, floatnum* meanErr)
{
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum sum = 0.0;
    if (weight)
        for (sizenum i = 0; i < n; ++i) sum += std::fabs(weight[i] * (y[i] - x[i]));
    else
        for (sizenum i = 0; i < n; ++i) sum += std::fabs(y[i] - x[i]);
    *meanErr = sum / n;
    return 0;
}
