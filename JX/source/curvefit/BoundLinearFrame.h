// What the three bounded-line entry points share: the size checks, the bounds read
// from the host (first two values; missing ones infinite), the core under the lock
// with the line written over y, and the error outputs.
#pragma once
#include <cmath>

#include "JX/source/curvefit/CFFrame.h"

namespace jxcf {

// core(x, y, w, n, maxBound, minBound) runs the core; nans() sets the three scalar
// outputs to NaN. `strict`: bound arrays of 1 value or of unequal sizes are refused
// (-20008) rather than warned about (+20010).
template <class Core, class NaNs>
int32 BoundLinearFit(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH minBoundH, FlNum1DH maxBoundH, bool strict,
                     NaNs nans, Core core)
{
    const int32 n = jx::Count(yH);
    auto settle = [&](errnum e) {
        if (e < 0 && e != kx::kNoConvergenceErr) {
            nans();
            jx::Empty(yH);
        }
        return e;
    };
    if (!SameLength(xH, n) || !WeightsFit(weightH, n)) return settle(kx::kSizeMismatchErr);
    const int32 nMin = jx::Count(minBoundH), nMax = jx::Count(maxBoundH);
    const bool badSizes = nMin == 1 || nMax == 1 || nMin != nMax;
    if (badSizes && strict) return settle(kx::kInconsistentSizesErr);
    floatnum maxBound[2] = {INFINITY, INFINITY}, minBound[2] = {-INFINITY, -INFINITY};
    for (int32 i = 0; i < 2 && i < nMax; ++i) maxBound[i] = jx::Data(maxBoundH)[i];
    for (int32 i = 0; i < 2 && i < nMin; ++i) minBound[i] = jx::Data(minBoundH)[i];
    for (int i = 0; i < 2; ++i)
        if (std::isnan(maxBound[i]) || std::isnan(minBound[i])) return settle(kx::kNaNInputErr);
    const errnum e = settle(Locked([&] { return core(jx::Data(xH), jx::Data(yH), Weights(weightH), n, maxBound, minBound); }));
    return e == 0 && badSizes ? kx::kInitCoefSizeWarn : e;
}

}  // namespace jxcf
