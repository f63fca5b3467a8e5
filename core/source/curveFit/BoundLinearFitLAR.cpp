// The bounded least-absolute-residual line: from the bounded least-squares start,
// alternating weighted medians for the slope and the intercept, each clamped into its
// bounds; the best of the start, the last and the one before it is returned.
#include <cmath>
#include <cstddef>

#include "curveFit/BoundLinearFit.h"
#include "curveFit/ModelFitWork.h"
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
        floatnum res = 0.0;
        const errnum e = qxBoundLinearFit(x, y, w, n, maxBound, minBound, nullptr, &s0, &b0, n == 0 ? &res : nullptr);
        if (e < 0) return e;
        if (n < 2 && maxIteration) *maxIteration = 0;
        *slope = s0;
        *intercept = b0;
        if (n > 0 && (z || meanErr)) {
            floatnum f[2] = {s0 * x[0] + b0, n > 1 ? s0 * x[1] + b0 : 0.0};
            floatnum e0 = 0.0;
            meanAbsErr(f, y, kxcf::NonzeroWeights(w, n), n, &e0);
            floatnum* out = z ? z : y;
            for (sizenum i = 0; i < n; ++i) out[i] = f[i];
            res = e0;
        }
        if (meanErr) *meanErr = res;
        return 0;
    }
    const intnum limit = maxIteration ? *maxIteration : 0;
    errnum err = qxBoundLinearFit(x, y, w, n, maxBound, minBound, nullptr, &s0, &b0, nullptr);
    if (err < 0) return err;
    w = kxcf::NonzeroWeights(w, n);

    kxcf::Work work;
    kxcf::IntWork stack;
    const sizenum nstack = n / 7 + 2;
    err = work.Get(2LL * n);
    if (err == 0) err = stack.Get(static_cast<long long>(nstack) + 1);
    if (err != 0) return err;
    floatnum* c = work.get();
    floatnum* cw = work + n;
    sizenum zeroAt = -1, zeros = 0;
    for (sizenum i = 0; i < n; ++i)
        if (x[i] == 0.0) {
            zeroAt = i;
            ++zeros;
        }
    if (zeros > 1) return kx::kTableTooSmallErr;
    for (sizenum i = 0; i < n; ++i) c[i] = b0 + s0 * x[i];
    floatnum e0 = 0.0;
    meanAbsErr(c, y, w, n, &e0);

    floatnum s1 = s0 + 100000.0, b1 = b0 + 100000.0, s2 = s0, b2 = b0, e1 = 2.0 * e0, e2 = e0;
    intnum iter = 0;
    while (iter < limit && std::fabs(e2 - e1) > e1 * tol && e2 > absTol && e1 > e2) {
        e1 = e2;
        s1 = s2;
        b1 = b2;
        sizenum m = 0;
        for (sizenum i = 0; i < n; ++i) {
            if (i == zeroAt) continue;
            c[m] = (y[i] - b1) / x[i];
            cw[m] = std::fabs(w ? x[i] * w[i] : x[i]);
            ++m;
        }
        err = sort2(c, cw, m, stack.get(), nstack);
        if (err == 0) err = kxcf::WeightedMedian(c, cw, m, &s2);
        if (err != 0) return err;
        s2 = kxcf::ClampInto(s2, maxBound[0], minBound[0]);
        for (sizenum i = 0; i < n; ++i) {
            c[i] = y[i] - s2 * x[i];
            cw[i] = w ? std::fabs(w[i]) : 1.0;
        }
        err = sort2(c, cw, n, stack.get(), nstack);
        if (err == 0) err = kxcf::WeightedMedian(c, cw, n, &b2);
        if (err != 0) return err;
        b2 = kxcf::ClampInto(b2, maxBound[1], minBound[1]);
        for (sizenum i = 0; i < n; ++i) c[i] = b2 + s2 * x[i];
        meanAbsErr(c, y, w, n, &e2);
        ++iter;
    }
    floatnum s, b, e;
    switch (kxcf::LARSelect(e0, e1, e2)) {
    case 0: s = s0, b = b0, e = e0; break;
    case 1: s = s1, b = b1, e = e1; break;
    case 2: s = s2, b = b2, e = e2; break;
    default: return kx::kInfNaNErr;
    }
    *slope = s;
    *intercept = b;
    if (z || meanErr) {
        floatnum* out = z ? z : y;
        for (sizenum i = 0; i < n; ++i) out[i] = s * x[i] + b;
        if (meanErr) *meanErr = e;
    }
    return 0;
}
