// The least-absolute-residual line, exponential, Gaussian, logarithmic and power fits:
// coefficients only (isCoef nonzero) or with the curve over y and its error.
#include <cstdint>

#include "JX/source/curvefit/RobustFitFrame.h"
#include "curveFit/RobustFits.h"
#include "kestrel/curvefit.h"

// Fits five models by least absolute residuals. Each entry point passes its handles to
// RobustModelFit with two lambdas, one that sets its coefficients to NaN and one that calls its
// core. meanErr goes to that function, and the cores write to the err pointer it hands back.
int32 LARLinearFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, floatnum* slope,
                        floatnum* intercept, floatnum* meanErr, intnum* maxIter, floatnum absTol, intnum isCoef)
{
    // Locals for Or to use in place of coefficient pointers; they must outlive the call, since the
    // lambda captures them by reference.
    floatnum s0, s1;
    intnum budget = 0;
    return jxcf::RobustModelFit(
        yH, xH, weightH, nullptr, nullptr, 0, meanErr, isCoef, false, [&] { jx::SetNaN(slope, intercept); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum*, floatnum* err) {
            // The initial-coefficient parameter is left unnamed above because the line takes none,
            // matching the null handle and the count of 0.
            return qxLARLinearFit(x, y, w, n, nullptr, jxcf::Or(slope, s0), jxcf::Or(intercept, s1), err, tol,
                                  jxcf::Or(maxIter, budget), absTol);
        });
}

// The standard deviations are handed to the core as they are, as weights.
int32 LARExpFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH stdDevH, floatnum tol, FlNum1DH initCoefH,
                     uint16_t algorithm, floatnum* amplitude, floatnum* damp, floatnum* meanErr, intnum* maxIter,
                     floatnum absTol, intnum isCoef)
{
    floatnum s0, s1;
    intnum budget = 0;
    // The 2 is the number of initial coefficients, amplitude and damping. The flag before the NaN
    // lambda is true in the three forms that accept initCoefH and false in the other two.
    return jxcf::RobustModelFit(
        yH, xH, stdDevH, nullptr, initCoefH, 2, meanErr, isCoef, true, [&] { jx::SetNaN(amplitude, damp); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* init, floatnum* err) {
            return qxLARExpFit(x, y, w, n, nullptr, jxcf::Or(amplitude, s0), jxcf::Or(damp, s1), err, algorithm,
                               init, tol, jxcf::Or(maxIter, budget), absTol);
        });
}

int32 LARGaussFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                       floatnum* amplitude, floatnum* center, floatnum* width, floatnum* meanErr, intnum* maxIter,
                       floatnum absTol, intnum isCoef)
{
    floatnum s0, s1, s2;
    intnum budget = 0;
    // Three initial coefficients here, and three scalars to set to NaN; the count and the lambda
    // have to change together.
    return jxcf::RobustModelFit(
        yH, xH, weightH, nullptr, initCoefH, 3, meanErr, isCoef, true, [&] { jx::SetNaN(amplitude, center, width); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* init, floatnum* err) {
            return qxLARGaussFit(x, y, w, n, nullptr, jxcf::Or(amplitude, s0), jxcf::Or(center, s1),
                                 jxcf::Or(width, s2), err, init, tol, jxcf::Or(maxIter, budget), absTol);
        });
}

int32 LARLogFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum logBase, floatnum tol, floatnum* amplitude,
                     floatnum* scale, floatnum* meanErr, intnum* maxIter, floatnum absTol, intnum isCoef)
{
    floatnum s0, s1;
    intnum budget = 0;
    // The one form that passes a base, by address; the others give null in that place.
    return jxcf::RobustModelFit(
        yH, xH, weightH, &logBase, nullptr, 0, meanErr, isCoef, false, [&] { jx::SetNaN(amplitude, scale); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum*, floatnum* err) {
            // This core takes logBase and tol ahead of the coefficient pointers, unlike the other
            // four, where tol follows err.
            return qxLARLogFit(x, y, w, n, nullptr, logBase, tol, jxcf::Or(amplitude, s0), jxcf::Or(scale, s1), err,
                               jxcf::Or(maxIter, budget), absTol);
        });
}

int32 LARPowerFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                       floatnum* amplitude, floatnum* power, floatnum* meanErr, intnum* maxIter, floatnum absTol,
                       intnum isCoef)
{
    floatnum s0, s1;
    intnum budget = 0;
    return jxcf::RobustModelFit(
        yH, xH, weightH, nullptr, initCoefH, 2, meanErr, isCoef, true, [&] { jx::SetNaN(amplitude, power); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* init, floatnum* err) {
            // init comes right after err, as in the Gaussian core, while the exponential core has
            // algorithm between them.
            return qxLARPowerFit(x, y, w, n, nullptr, jxcf::Or(amplitude, s0), jxcf::Or(power, s1), err, init, tol,
                                 jxcf::Or(maxIter, budget), absTol);
        });
}
