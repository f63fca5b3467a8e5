/*
 * Approximates the normal quantile in closed form from the smaller tail, without a search.
 */
#include <cmath>

#include "statistics/DistSearch.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

namespace {
// Abramowitz and Stegun 26.2.23: absolute error below 4.5e-4, no refinement.
double R(double t)
{
    return (2.515517 + 0.802853 * t + 0.010328 * t * t) / (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
}
}  // namespace

errnum qxInvNDist(floatnum p, floatnum* x)
{
    if (p > 1 || p < 0) return kx::kProbabilityErr;
    if (kx::ProbabilityEnd(p, -iDInf.d, x)) return 0;
    // The formula takes a tail of at most one half, so the upper half uses 1 - p and the opposite
    // sign: p = 0.975 gives t = 2.716 and x about 1.96.
    if (p < 0.5) {
        double t = std::sqrt(-2 * std::log(p));
        *x = R(t) - t;
    } else {
        double t = std::sqrt(-2 * std::log(1 - p));
        *x = t - R(t);
    }
    return 0;
}
