/*
 * Computes the upper tail q at the absolute value of x, then uses symmetry: q itself for negative
 * x, 1 - q otherwise.
 */
#include <cmath>

#include "statistics/Statistics.h"

// Abramowitz and Stegun 26.2.16: absolute error below 1e-5.
errnum qxNDist(floatnum x, floatnum* p)
{
    bool negative = x < 0;
    if (negative) x = std::fabs(x);
    double t = 1 / (1 + 0.33267 * x);
    double z = 0.3989422 * std::exp(-x * x / 2);
    double q = z * t * (0.4361836 + t * (-0.1201676 + t * 0.937298));
    *p = negative ? q : 1 - q;
    return 0;
}
