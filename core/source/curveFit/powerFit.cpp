/*
 * Fits y = a * x^b through ExpPowerFit with refinement switched on; a finite coef pair replaces
 * the log-linear starting estimate.
 */
#include "curveFit/ModelFitWork.h"
#include "curveFit/ModelFits.h"

errnum qxPowerFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* a, floatnum* b,
                  floatnum* mse, floatnum* coef, floatnum tolerance, intnum* maxIter, floatnum absTol)
{
    return kxcf::ExpPowerFit(true, x, y, weight, n, z, a, b, mse, true, coef, tolerance, maxIter, absTol);
}
