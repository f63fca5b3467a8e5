#include "specialFunc/GammaFamily.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

errnum qxXXDist(floatnum xx, sizenum n, floatnum* p)
{
    // Zero degrees of freedom has no distribution: refuse it like every other
    // distribution here instead of answering NaN with success.
    if (n < 1) return kx::kDegreesOfFreedomErr;
    if (xx <= 0) {
        *p = 0;
        return 0;
    }
    *p = qxIncompleteGamma(static_cast<double>(n) / 2, xx / 2);
    return 0;
}
