#include <cmath>

#include "curveFit/CurveFit.h"
#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"

errnum meanSqrErr(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum n, floatnum* meanErr)
{
    if (n < 1) return kx::kEmptyArrayErr;
    *meanErr = 0.0;
    if (!weight) return qxMSE(x, n, y, n, meanErr);
    // The expanded form, term by term in index order: later fits compare MSEs made
    // this same way, so the rounding must not depend on who computed them.
    floatnum sum = 0.0;
    for (sizenum i = 0; i < n; ++i) sum += ((-2.0 * x[i] + y[i]) * y[i] + x[i] * x[i]) * std::fabs(weight[i]);
    *meanErr = sum / n;
    return 0;
}
