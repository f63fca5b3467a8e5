/*
 * Inverts qxFDist by bisecting between 1e-6 and 10000 for the f whose lower-tail probability is p;
 * p = 0 and p = 1 are answered beforehand.
 */
#include "statistics/DistSearch.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

errnum qxInvFDist(floatnum p, sizenum n, sizenum m, floatnum* f)
{
    if (n < 1 || m < 1) return kx::kDegreesOfFreedomErr;
    if (p > 1 || p < 0) return kx::kProbabilityErr;
    if (kx::ProbabilityEnd(p, 0, f)) return 0;
    *f = kx::BisectLower(p, 1e-6, 10000.0, [n, m](double mid) {
        double q = iDNaN.d;
        qxFDist(mid, n, m, &q);
        return q;
    });
    return 0;
}
