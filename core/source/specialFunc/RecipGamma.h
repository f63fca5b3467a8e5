// ln|1/Gamma(y)| with its sign, for every real y: the reflection formula carries
// negative arguments, so neither a pole nor an over- or underflowing Gamma is met.
#pragma once
#include <cmath>

#include "specialFunc/GammaFamily.h"

// Returns ln|1/Gamma(y)| and sets *sign to +-1, or to 0 at the poles of Gamma
// (y = 0, -1, -2, ...), where 1/Gamma vanishes.
inline double LnRecipGamma(double y, int* sign)
{
    if (y > 0.0) {
        *sign = 1;
        return -qxLnGamma(y);
    }
    if (std::floor(y) == y) {
        *sign = 0;
        return 0.0;
    }
    // 1/Gamma(y) = Gamma(1 - y) sin(pi y) / pi, with sin(pi y) = (-1)^n sin(pi (y - n))
    // on the exactly reduced argument y - n in [-1/2, 1/2], n the nearest integer.
    double n = std::round(y);
    double s = std::sin(3.141592653589793 * (y - n));
    if (std::fmod(n, 2.0) != 0.0) s = -s;
    *sign = s > 0.0 ? 1 : -1;
    return qxLnGamma(1.0 - y) + std::log(std::fabs(s)) - 1.1447298858494002;
}
