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
    // I(n/2, m/2, nf/(nf + m)) with the complement m/(nf + m) formed on its own: the
    // incomplete beta subtracts from 1 only above the mean, where that cannot cancel
    // (1 - I(m/2, n/2, m/(nf + m)) gave 0 for 4.65e-35 at f = 0.01, n = 349, m = 2).
    if (std::isinf(nf)) {
        *p = 1;
        return 0;
    }
    double s = nf + dm;
    *p = qxIncompleteBetaPair(dn / 2, dm / 2, nf / s, dm / s);
    return 0;
}
