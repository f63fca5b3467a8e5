/*
 * Inverts qxTDist by bisecting between -10000 and 10000 for the t whose lower-tail probability is
 * p; p = 0 and p = 1 are answered beforehand.
 */
#include "statistics/DistSearch.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

errnum qxInvTDist(floatnum p, sizenum n, floatnum* t)
{
    if (n < 1) return kx::kDegreesOfFreedomErr;
    if (p > 1 || p < 0) return kx::kProbabilityErr;
    if (kx::ProbabilityEnd(p, -iDInf.d, t)) return 0;
    *t = kx::BisectLower(p, -10000.0, 10000.0, [n](double mid) {
        double q = iDNaN.d;
        qxTDist(mid, n, &q);
        return q;
    });
    return 0;
}
