// Bisection shared by the inverse distribution functions.
#pragma once
#include <cmath>

#include "utility/IEEE754.h"

namespace kx {

// The ends of an inverse distribution function: p = 0 gives `atZero`, p = 1 gives
// +Inf. Answers whether p was one of them.
inline bool ProbabilityEnd(double p, double atZero, double* out)
{
    if (p == 0) {
        *out = atZero;
        return true;
    }
    if (p == 1) {
        *out = iDInf.d;
        return true;
    }
    return false;
}

// Halves [lo, hi] until it is no wider than 1e-4, keeping cdf(lo) < p <= cdf(hi) for
// an increasing cdf; the answer is the lower end. A NaN p never moves lo.
template <class Cdf>
inline double BisectLower(double p, double lo, double hi, Cdf cdf)
{
    while (std::fabs(hi - lo) > 0.0001) {
        double mid = (lo + hi) / 2;
        if (mid == lo || mid == hi) break;  // ends a double apart: no narrower bracket exists
        if (p > cdf(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace kx
