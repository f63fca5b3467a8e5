#include <cmath>

#include "specialFunc/GammaFamily.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

errnum qxTDist(floatnum t, sizenum n, floatnum* p)
{
    if (n < 1) return kx::kDegreesOfFreedomErr;
    if (std::isnan(t)) {
        *p = iDNaN.d;
        return kx::kNaNInputErr;
    }
    bool negative = t < 0;
    if (negative) t = std::fabs(t);
    double dn = n;
    // B is the two-sided tail probability P(|T| > t).
    double B = (t == 0) ? 1.0 : qxIncompleteBeta(dn / 2, 0.5, dn / (t * t + dn));
    *p = negative ? B / 2 : 1 - B / 2;
    return 0;
}
