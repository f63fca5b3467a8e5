// The bounded least-absolute-residual line: from the bounded least-squares start,
// alternating weighted medians for the slope and the intercept, each clamped into its
// bounds; the best of the start, the last pass and the one before it is returned.
#include <cmath>
#include <cstddef>

#include "curveFit/BoundLinearFit.h"
#include "curveFit/RobustFits.h"
#include "curveFit/RobustWork.h"
#include "utility/ErrorCodes.h"

errnum qxBoundLinearFitLAR(floatnum* x, floatnum* y, floatnum* w, sizenum n, floatnum* maxBound, floatnum* minBound,
                           floatnum* z, floatnum* slope, floatnum* intercept, floatnum* meanErr, floatnum tol,
                           intnum* maxIteration, floatnum absTol)
{
    if (n < kxcf::FreeCoefficients(maxBound, minBound)) return kx::kTooFewSamplesErr;
    if (absTol <= 0.0) absTol = 1e-12;
    if (tol <= 0.0) tol = 1e-4;
    floatnum s0 = NAN, b0 = NAN;
    // Two points or fewer: the bounded least-squares line (the line through two points
    // whenever it respects the bounds), with its mean absolute error.
    if (n <= 2) {
        const errnum e = qxBoundLinearFit(x, y, w, n, maxBound, minBound, nullptr, &s0, &b0, nullptr);
        if (e < 0) return e;
        if (n < 2 && maxIteration) *maxIteration = 0;
        floatnum f[2] = {0.0, 0.0}, e0 = 0.0;
        for (sizenum i = 0; i < n; ++i) f[i] = s0 * x[i] + b0;
        if (n > 0) meanAbsErr(f, y, kxcf::NonzeroWeights(w, n), n, &e0);
        *slope = s0;
        *intercept = b0;
        kxcf::LineOutputs(x, y, n, z, meanErr, s0, b0, e0);
        return 0;
    }
    const intnum limit = maxIteration ? *maxIteration : 0;
    errnum err = qxBoundLinearFit(x, y, w, n, maxBound, minBound, nullptr, &s0, &b0, nullptr);
    if (err < 0) return err;
    w = kxcf::NonzeroWeights(w, n);

    floatnum s, b, e;
    intnum passes = 0;
    err = kxcf::LARLineMedians(x, y, w, n, s0, b0, maxBound, minBound, tol, limit, absTol, &passes, &s, &b, &e);
    if (err != 0) return err;
    *slope = s;
    *intercept = b;
    kxcf::LineOutputs(x, y, n, z, meanErr, s, b, e);
    return 0;
}
