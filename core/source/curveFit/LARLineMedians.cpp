// The alternating weighted medians of the least-absolute-residual line, shared by the
// free and the bounded line.
#include <cmath>

#include "curveFit/BoundLinearFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/RobustFits.h"
#include "curveFit/RobustWork.h"
#include "utility/ErrorCodes.h"

namespace kxcf {

// Seeks the smallest mean of |y - s * x - b| by solving for one coefficient while the other is
// held, starting at s0 and b0. maxB and minB hold the slope limit first, then the intercept limit.
// At most limit passes run, fewer once the error stops falling.
errnum LARLineMedians(const floatnum* x, const floatnum* y, const floatnum* w, sizenum n, floatnum s0, floatnum b0,
                      const floatnum* maxB, const floatnum* minB, floatnum tol, intnum limit, floatnum absTol,
                      intnum* passes, floatnum* s, floatnum* b, floatnum* e)
{
    Work work;
    IntWork stack;
    // sort2 uses stack entries 1 to nstack, hence the extra element in the allocation.
    const sizenum nstack = n / 7 + 2;
    errnum err = work.Get(2LL * n);
    if (err == 0) err = stack.Get(static_cast<long long>(nstack) + 1);
    if (err != 0) return err;
    floatnum* c = work.get();
    floatnum* cw = work + n;
    // A point at x = 0 says nothing about the slope; two of them are refused.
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

    // ePrev starts at twice e0 so that the first loop test sees a falling error.
    floatnum sLast = s0, bLast = b0, eLast = e0, sPrev = s0, bPrev = b0, ePrev = 2.0 * e0;
    intnum it = 0;
    while (limit > it && std::fabs(ePrev - eLast) > ePrev * tol && eLast > absTol && ePrev > eLast) {
        sPrev = sLast;
        bPrev = bLast;
        ePrev = eLast;
        sizenum m = 0;
        for (sizenum i = 0; i < n; ++i) {
            if (i == zeroAt) continue;
            // |y - b - s * x| equals |x| * |(y - b) / x - s|, so the best slope is a median of
            // ratios weighted by |x|. With x = 2, y = 7 and b = 1 the ratio is 3 with weight 2; a
            // slope of 2 misses by 2 in both forms.
            c[m] = (y[i] - bLast) / x[i];
            cw[m] = std::fabs(w ? x[i] * w[i] : x[i]);
            ++m;
        }
        err = sort2(c, cw, m, stack.get(), nstack);
        if (err == 0) err = WeightedMedian(c, cw, m, &sLast);
        if (err != 0) return err;
        sLast = ClampInto(sLast, maxB[0], minB[0]);
        // Sorting has permuted c and cw, so both are rebuilt in the original order.
        for (sizenum i = 0; i < n; ++i) {
            c[i] = y[i] - sLast * x[i];
            cw[i] = w ? std::fabs(w[i]) : 1.0;
        }
        err = sort2(c, cw, n, stack.get(), nstack);
        if (err == 0) err = WeightedMedian(c, cw, n, &bLast);
        if (err != 0) return err;
        bLast = ClampInto(bLast, maxB[1], minB[1]);
        for (sizenum i = 0; i < n; ++i) c[i] = x[i] * sLast + bLast;
        meanAbsErr(c, y, w, n, &eLast);
        ++it;
    }
    *passes = it;
    switch (LARSelect(e0, ePrev, eLast)) {
    case 0: *s = s0, *b = b0, *e = e0; break;
    case 1: *s = sPrev, *b = bPrev, *e = ePrev; break;
    case 2: *s = sLast, *b = bLast, *e = eLast; break;
    default: return kx::kInfNaNErr;
    }
    return 0;
}

}  // namespace kxcf
