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
    double dn = n, dm = m, nf = dn * f;
    // For small f, 1 - I(m/2, n/2, m/(nf + m)) cancels to nothing; the lower tail is
    // then taken directly from its own small argument.
    if (nf < dm)
        *p = qxIncompleteBeta(dn / 2, dm / 2, nf / (nf + dm));
    else
        *p = 1 - qxIncompleteBeta(dm / 2, dn / 2, dm / (nf + dm));
    return 0;
}
