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
    double dn = n, t2 = t * t;
    if (negative && std::isfinite(t2)) {
        // The lower tail B/2 straight from I(n/2, 1/2, n/(t^2 + n)), its complement
        // t^2/(t^2 + n) formed on its own: no difference with 1/2 that cancels (t = -10,
        // n = 200 gave 0 for 1.19e-19), and no 1 - x that loses digits near the centre.
        double s = t2 + dn;
        *p = qxIncompleteBetaPair(dn / 2, 0.5, dn / s, t2 / s) / 2;
        return 0;
    }
    if (t2 < dn) {
        // Near the centre n / (t^2 + n) rounds towards 1 and the tail formed from it
        // loses the small part; take the central probability P(0 < T < t) from its
        // own small argument instead.
        double c = qxIncompleteBeta(0.5, dn / 2, t2 / (t2 + dn)) / 2;
        *p = negative ? 0.5 - c : 0.5 + c;
        return 0;
    }
    // B is the two-sided tail probability P(|T| > t).
    double B = qxIncompleteBeta(dn / 2, 0.5, dn / (t2 + dn));
    *p = negative ? B / 2 : 1 - B / 2;
    return 0;
}
