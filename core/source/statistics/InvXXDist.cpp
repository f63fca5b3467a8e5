#include <cstdint>

#include "statistics/DistSearch.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

namespace {

double Cdf(double xx, sizenum n)
{
    double q = iDNaN.d;
    qxXXDist(xx, n, &q);
    return q;
}

// The upper end of the search is the first multiple of 5000 whose probability is not
// below p. Widening one step at a time costs n/5000 evaluations; a doubling search
// followed by halving finds the same multiple of a monotone distribution function in
// a few dozen.
double UpperEnd(double p, sizenum n)
{
    const double kStep = 5000;
    auto below = [&](int64_t j) { return p > Cdf(kStep * static_cast<double>(j), n); };
    if (!below(1)) return kStep;
    int64_t lo = 1, hi = 2;  // below(lo) holds; hi is tried next
    while (below(hi)) {
        lo = hi;
        if (hi > (int64_t(1) << 52)) return kStep * static_cast<double>(hi);  // beyond any quantile
        hi *= 2;
    }
    while (hi - lo > 1) {
        int64_t mid = lo + (hi - lo) / 2;
        if (below(mid))
            lo = mid;
        else
            hi = mid;
    }
    return kStep * static_cast<double>(hi);
}

}  // namespace

errnum qxInvXXDist(floatnum p, sizenum n, floatnum* xx)
{
    if (p > 1 || p < 0) return kx::kProbabilityErr;
    if (n < 1) return kx::kDegreesOfFreedomErr;
    if (kx::ProbabilityEnd(p, 0, xx)) return 0;
    double hi = UpperEnd(p, n);
    *xx = kx::BisectLower(p, 0.0, hi, [n](double mid) { return Cdf(mid, n); });
    return 0;
}
