/*
 * Fills derv with the partial derivatives of a model by each coefficient at one x, using the
 * caller's derivative function when there is one and otherwise two model calls per coefficient.
 */
#include <cmath>

#include "curveFit/BoundNLFit.h"

void MSDerivative(floatnum x, MSmodelfunction func, DerivativeFunc DerFunc, floatnum* coef, floatnum* derv,
                  sizenum nCoef, void* pthis)
{
    if (DerFunc) {
        DerFunc(x, coef, nCoef, derv);
        return;
    }
    // Central differences, the step relative to the coefficient (absolute near 0).
    for (sizenum j = 0; j < nCoef; ++j) {
        const floatnum c = coef[j];
        const floatnum h = std::fabs(c) > 1.4901161193847656e-08 ? 3e-06 * std::fabs(c) : 4.470348358154297e-14;
        coef[j] = c + h;
        const floatnum fp = func(x, coef, nCoef, pthis);
        coef[j] = (c + h) - 2.0 * h;
        const floatnum fm = func(x, coef, nCoef, pthis);
        derv[j] = (fp - fm) / (h + h);
        // Restoring the saved value keeps rounding from the two shifts out of later coefficients.
        coef[j] = c;
    }
}
