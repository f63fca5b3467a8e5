// What the four bounded nonlinear entry points share: the size checks, the initial
// coefficients with their +20010 warning, the bound arrays (empty: no bounds), NaN
// scalars and an emptied y on failure (an unconverged fit, -20062, keeps its outputs).
#pragma once
#include <cmath>

#include "JX/source/curvefit/ModelFitFrame.h"

namespace jxcf {

// outs: the K coefficient outputs, then the residue (any may be null). finiteStart:
// initial coefficients whose first value is not finite are dropped. core(x, y, w, n,
// maxBound, minBound, init, outs) runs under the lock with the curve over y.
template <class Core>
int32 BoundNLFit(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH initH, FlNum1DH minBoundH, FlNum1DH maxBoundH,
                 int32 K, bool finiteStart, floatnum* const* outs, Core core)
{
    auto settle = [&](errnum e) {
        if (e < 0 && e != kx::kNoConvergenceErr) {
            for (int32 j = 0; j <= K; ++j) jx::SetNaN(outs[j]);
            jx::Empty(yH);
        }
        return e;
    };
    const int32 n = jx::Count(yH);
    if (!SameLength(xH, n) || !WeightsFit(weightH, n)) return settle(kx::kSizeMismatchErr);
    Initial init = InitialCoef(initH, K);
    if (finiteStart && init.coef && !std::isfinite(init.coef[0])) init.coef = nullptr;
    const int32 nMax = jx::Count(maxBoundH), nMin = jx::Count(minBoundH);
    if (nMax != nMin || (nMax != 0 && nMax < K)) return settle(kx::kInconsistentSizesErr);
    floatnum maxB[4], minB[4];
    for (int32 j = 0; j < K; ++j) {
        maxB[j] = nMax > 0 ? jx::Data(maxBoundH)[j] : INFINITY;
        minB[j] = nMin > 0 ? jx::Data(minBoundH)[j] : -INFINITY;
    }
    for (int32 j = 0; j < K; ++j)
        if (std::isnan(maxB[j]) || std::isnan(minB[j])) return settle(kx::kNaNInputErr);
    floatnum scratch[5];
    floatnum* o[5];
    for (int32 j = 0; j <= K; ++j) o[j] = Or(outs[j], scratch[j]);
    const errnum e = Locked([&] {
        return core(jx::Data(xH), jx::Data(yH), Weights(weightH), n, maxB, minB, init.coef, o);
    });
    return WithWarning(settle(e), init);
}

}  // namespace jxcf
