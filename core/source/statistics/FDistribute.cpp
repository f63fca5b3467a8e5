#include <cmath>

#include "specialFunc/GammaFamily.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

errnum qxFDist(floatnum f, sizenum n, sizenum m, floatnum* p)
{
    if (n < 1 || m < 1) return kx::kDegreesOfFreedomErr;
    if (std::isnan(f)) {
        *p = iDNaN.d;
        return kx::kNaNInputErr;
    }
    if (f <= 0) {
        *p = 0;
        return 0;
    }
    double dn = n, dm = m;
    *p = 1 - qxIncompleteBeta(dm / 2, dn / 2, dm / (dn * f + dm));
    return 0;
}
