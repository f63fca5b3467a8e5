// The bisquare line, exponential, Gaussian, logarithmic and power fits: coefficients
// only (isCoef nonzero) or with the curve over y and its mean squared error.
#include <cstdint>

#include "JX/source/curvefit/RobustFitFrame.h"
#include "curveFit/RobustFits.h"
#include "kestrel/curvefit.h"

// The five entry points have one shape: RobustModelFit does the checks and the handling of y, one
// lambda sets the scalar outputs to NaN, and the other calls the core. The host passes y before x,
// but the core takes x before y.
int32 BiLinearFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, floatnum* slope, floatnum* intercept,
                       floatnum* meanErr, intnum* maxIter, intnum isCoef)
{
    floatnum s0, s1;
    // Used when maxIter is null; the core then sees an iteration value of 0.
    intnum budget = 0;
    // The line needs neither a log base nor initial coefficients, hence the two nulls and the
    // count 0.
    return jxcf::RobustModelFit(
        yH, xH, weightH, nullptr, nullptr, 0, meanErr, isCoef, true, [&] { jx::SetNaN(slope, intercept); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum*, floatnum* err) {
            return qxBiLinearFit(x, y, w, n, nullptr, jxcf::Or(slope, s0), jxcf::Or(intercept, s1), err, tol,
                                 jxcf::Or(maxIter, budget));
        });
}

int32 BiExpFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH, uint16_t algorithm,
                    floatnum* amplitude, floatnum* damp, floatnum* meanErr, intnum* maxIter, floatnum absTol,
                    intnum isCoef)
{
    floatnum s0, s1;
    intnum budget = 0;
    // The 2 is the number of initial coefficients and must agree with the outputs, amplitude and
    // damp.
    return jxcf::RobustModelFit(
        yH, xH, weightH, nullptr, initCoefH, 2, meanErr, isCoef, true, [&] { jx::SetNaN(amplitude, damp); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* init, floatnum* err) {
            // The core takes algorithm and init ahead of the tolerances, unlike the host's order.
            // Amplitude and damp share a type, so swapping them would compile silently.
            return qxBiExpFit(x, y, w, n, nullptr, jxcf::Or(amplitude, s0), jxcf::Or(damp, s1), err, algorithm, init,
                              tol, jxcf::Or(maxIter, budget), absTol);
        });
}

int32 BiGaussFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                      floatnum* amplitude, floatnum* center, floatnum* width, floatnum* meanErr, intnum* maxIter,
                      floatnum absTol, intnum isCoef)
{
    floatnum s0, s1, s2;
    intnum budget = 0;
    // Three initial coefficients here, one for each of amplitude, center and width; the NaN lambda
    // lists the same three.
    return jxcf::RobustModelFit(
        yH, xH, weightH, nullptr, initCoefH, 3, meanErr, isCoef, true, [&] { jx::SetNaN(amplitude, center, width); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* init, floatnum* err) {
            return qxBiGaussFit(x, y, w, n, nullptr, jxcf::Or(amplitude, s0), jxcf::Or(center, s1),
                                jxcf::Or(width, s2), err, init, tol, jxcf::Or(maxIter, budget), absTol);
        });
}

int32 BiLogFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum logBase, floatnum tol, floatnum* amplitude,
                    floatnum* scale, floatnum* meanErr, intnum* maxIter, intnum isCoef)
{
    floatnum s0, s1;
    intnum budget = 0;
    // The frame gets the address of logBase, where the other fits pass null, and the core gets its
    // value. The address is that of this function's own parameter, valid until the call returns.
    return jxcf::RobustModelFit(
        yH, xH, weightH, &logBase, nullptr, 0, meanErr, isCoef, true, [&] { jx::SetNaN(amplitude, scale); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum*, floatnum* err) {
            return qxBiLogFit(x, y, w, n, nullptr, logBase, jxcf::Or(amplitude, s0), jxcf::Or(scale, s1), err, tol,
                              jxcf::Or(maxIter, budget));
        });
}

int32 BiPowerFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                      floatnum* amplitude, floatnum* power, floatnum* meanErr, intnum* maxIter, floatnum absTol,
                      intnum isCoef)
{
    floatnum s0, s1;
    intnum budget = 0;
    // Set up like the exponential fit, with two initial coefficients, but there is no algorithm
    // choice to pass on.
    return jxcf::RobustModelFit(
        yH, xH, weightH, nullptr, initCoefH, 2, meanErr, isCoef, true, [&] { jx::SetNaN(amplitude, power); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* init, floatnum* err) {
            // absTol comes last, after the iteration value, while tol comes before it; both are
            // doubles.
            return qxBiPowerFit(x, y, w, n, nullptr, jxcf::Or(amplitude, s0), jxcf::Or(power, s1), err, init, tol,
                                jxcf::Or(maxIter, budget), absTol);
        });
}
