// The bounded bisquare line: leverage-adjusted Tukey reweighting whose every pass is a
// bounded least-squares line.
#include <cmath>
#include <cstddef>

#include "curveFit/BoundLinearFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/RobustWork.h"
#include "linalg/SVDCores.h"
#include "utility/ErrorCodes.h"

namespace kxcf {

// All-zero weights are no weights, as in the least-squares line.
floatnum* NonzeroWeights(floatnum* w, sizenum n)
{
    if (!w) return nullptr;
    for (sizenum i = 0; i < n; ++i)
        if (w[i] != 0.0) return w;
    return nullptr;
}

}  // namespace kxcf

errnum qxBoundLinearFitBi(floatnum* x, floatnum* y, floatnum* w, sizenum n, floatnum* maxBound, floatnum* minBound,
                          floatnum* bestFit, floatnum* slope, floatnum* intercept, floatnum* meanErr, floatnum tol,
                          intnum* maxIteration)
{
    if (n < kxcf::FreeCoefficients(maxBound, minBound)) return kx::kTooFewSamplesErr;
    // Two points or fewer: the bounded least-squares line (through two points it is
    // the line through them whenever that line respects the bounds).
    if (n <= 2) {
        floatnum scratch = 0.0;
        floatnum* res = meanErr ? meanErr : (bestFit ? &scratch : nullptr);
        const errnum e = qxBoundLinearFit(x, y, w, n, maxBound, minBound, bestFit, slope, intercept, res);
        if (e == 0 && n < 2 && maxIteration) *maxIteration = 0;
        return e;
    }
    if (tol <= 0.0) tol = 1e-4;
    const intnum limit = maxIteration ? *maxIteration : 0;
    floatnum s0 = NAN, b0 = NAN;
    errnum e = qxBoundLinearFit(x, y, w, n, maxBound, minBound, nullptr, &s0, &b0, nullptr);
    if (e < 0) return e;
    w = kxcf::NonzeroWeights(w, n);

    kxcf::Work work;
    e = work.Get(5LL * n + 4);
    if (e != 0) return e;
    floatnum* factor = work.get();
    floatnum* f = work + n;
    floatnum* r = work + 2 * static_cast<std::ptrdiff_t>(n);
    floatnum* d = work + 3 * static_cast<std::ptrdiff_t>(n);
    floatnum* wNew = work + 4 * static_cast<std::ptrdiff_t>(n);
    floatnum* Z = work + 5 * static_cast<std::ptrdiff_t>(n);

    // Leverages of the line from the weighted normal matrix [S0 S1; S1 S2].
    Z[0] = Z[1] = Z[2] = Z[3] = 0.0;
    for (sizenum i = 0; i < n; ++i) {
        const floatnum v = w ? std::fabs(w[i]) : 1.0;
        Z[0] += v;
        Z[1] += v * x[i];
        Z[3] += v * (x[i] * x[i]);
    }
    Z[2] = Z[1];
    e = qxPseudoInverse(Z, 2, 2, -1.0, nullptr);
    if (e < 0) return e;
    for (sizenum i = 0; i < n; ++i) {
        const floatnum v = w ? std::fabs(w[i]) : 1.0;
        const floatnum h = (Z[0] + (Z[1] + Z[2]) * x[i] + Z[3] * (x[i] * x[i])) * v;
        factor[i] = kxcf::AdjustFactor(h, v);
    }

    // A fixed coefficient never moves, so it takes no part in the settle test; the
    // passes stop as soon as a free one settles (both fixed: one pass).
    const bool freeS = !(minBound[0] == maxBound[0]), freeB = !(minBound[1] == maxBound[1]);
    floatnum s1 = s0 + 100000.0, b1 = b0 + 100000.0, s2 = s0, b2 = b0;
    auto moving = [&] {
        if (!freeS && !freeB) return false;
        const bool ms = std::fabs(s1 - s2) > std::fabs(s1) * tol, mb = std::fabs(b1 - b2) > std::fabs(b1) * tol;
        return (!freeS || ms) && (!freeB || mb);
    };
    intnum iter = 0;
    while (iter == 0 || (iter < limit && moving())) {
        s1 = s2;
        b1 = b2;
        for (sizenum i = 0; i < n; ++i) f[i] = x[i] * s1 + b1;
        kxcf::BiOutcome out;
        e = kxcf::BisquareStep(y, f, factor, w, n, n - 1, r, d, wNew, &out);
        if (e < 0) return e;
        if (out != kxcf::kRefit) break;
        e = qxBoundLinearFit(x, y, wNew, n, maxBound, minBound, nullptr, &s2, &b2, nullptr);
        if (e < 0) return e;
        ++iter;
    }
    *slope = s2;
    *intercept = b2;
    if (bestFit || meanErr) {
        floatnum* outp = bestFit ? bestFit : y;
        floatnum sum = 0.0;
        for (sizenum i = 0; i < n; ++i) {
            const floatnum yi = y[i], v = w ? std::fabs(w[i]) : 1.0;
            const floatnum fi = s2 * x[i] + b2;
            outp[i] = fi;
            sum += v * ((fi - 2.0 * yi) * fi + yi * yi);
        }
        if (meanErr) *meanErr = sum / n;
    }
    return 0;
}
