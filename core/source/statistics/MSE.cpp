#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"

errnum qxMSE(const floatnum* x, sizenum n, const floatnum* y, sizenum m, floatnum* mse)
{
    errnum code = (m == n) ? 0 : kx::kUnequalLengthWarn;
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    sizenum len = n < m ? n : m;
    double s = 0.0;
    // The difference is squared directly: the expanded form cancels for data with
    // a large common offset.
    for (sizenum i = 0; i < len; ++i) {
        double d = x[i] - y[i];
        s += d * d;
    }
    *mse = s / static_cast<double>(len);
    return code;
}
