// Spherical Bessel functions from the half-integer orders of the real-order routines.
#include "specialFunc/SphericalBessel.h"

#include <cmath>

#include "specialFunc/RealBessel.h"
#include "utility/IEEE754.h"

namespace {

// Shared special values; true when *out is the answer.
bool SpecialArgument(double x, double* out)
{
    if (IsInf(x) == 1) {
        *out = 0.0;
        return true;
    }
    if (std::isnan(x) || IsInf(x) == -1) {
        *out = iDNaN.d;
        return true;
    }
    if (x < 0.0) {
        SetExceptionState(1, kExcDomain);
        *out = iDNaN.d;
        return true;
    }
    return false;
}

}  // namespace

floatnum qxJs(intnum n, floatnum x)
{
    double v;
    if (SpecialArgument(x, &v)) return v;
    if (x == 0.0) {
        if (n >= 0) return n == 0 ? 1.0 : 0.0;
        // j_-m(x) = (-1)^m y_(m-1)(x) grows without bound as x -> 0+: +Inf for m = 1,
        // alternating in sign with m.
        SetExceptionState(1, kExcPole);
        return (n % 2 != 0) ? iDInf.d : -iDInf.d;
    }
    return std::sqrt(1.5707963267948966 / x) * qxJr(n + 0.5, x);
}

floatnum qxYs(intnum n, floatnum x)
{
    double v;
    if (SpecialArgument(x, &v)) return v;
    if (x == 0.0) {
        // y_n(x) = (-1)^(n+1) j_(-n-1)(x): finite at 0 for negative n (1 for n = -1).
        if (n < 0) return n == -1 ? 1.0 : 0.0;
        SetExceptionState(1, kExcPole);
        return -iDInf.d;
    }
    return std::sqrt(1.5707963267948966 / x) * qxYr(n + 0.5, x);
}
