/*
 * Logarithm and power to a given base, where 2.71828 selects the natural functions and 10.0 the
 * decimal logarithm.
 */
#include <cmath>

#include "curveFit/ModelFits.h"

floatnum logBx(floatnum x, floatnum logBase, floatnum lnB)
{
    if (logBase == 2.71828) return std::log(x);
    if (logBase == 10.0) return std::log10(x);
    return std::log(x) / lnB;
}

floatnum powBx(floatnum logBase, floatnum x)
{
    if (logBase == 2.71828) return std::exp(x);
    return std::pow(logBase, x);
}
