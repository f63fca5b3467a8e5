// The bounded Gaussian-peak fit and its start: a peak and a dip candidate from the
// histogram of the ordinates, each refined by the Gaussian peak fit; the better one wins.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "curveFit/BoundFitWork.h"
#include "curveFit/ModelFits.h"
#include "array/ArrayHelpers.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

namespace {

constexpr sizenum kBins = 10;

// One candidate around the extreme (xExt-index iExt, value yExt) over the baseline
// bin `bin`: cand = [amplitude, center, deviation, offset], *r its residue (-1 when
// not finite or the refinement failed). Returns the refinement's code.
errnum Candidate(floatnum* x, floatnum* y, floatnum* w, sizenum n, const floatnum* axis, sizenum bin, floatnum yExt,
                 sizenum iExt, floatnum* ys, floatnum* cand, floatnum* r)
{
    const floatnum o = axis[bin];
    const floatnum center = x[iExt];
    const floatnum half = (axis[1] - axis[0]) / 2.0;
    const floatnum lo = o - half, hi = o + half;
    // The half widths: the nearest baseline point on each side of the extreme (the
    // data ends when none is nearer).
    floatnum dl = std::fabs(x[0] - center), dr = std::fabs(x[n - 1] - center);
    for (sizenum i = 0; i < n; ++i) {
        if (!(y[i] > lo && y[i] < hi)) continue;
        const floatnum d = std::fabs(x[i] - center);
        if (x[i] < center)
            dl = std::min(dl, d);
        else if (x[i] > center)
            dr = std::min(dr, d);
    }
    floatnum start[3] = {yExt - o, center, std::max(dl, dr) / 2.0};
    for (sizenum i = 0; i < n; ++i) ys[i] = y[i] - o;
    cand[0] = start[0];
    cand[1] = start[1];
    cand[2] = start[2];
    cand[3] = o;
    intnum iterations = 20;
    floatnum mse = NAN;
    const errnum e = qxGaussianPeakFit(x, ys, w, n, nullptr, &cand[0], &cand[1], &cand[2], &mse, start, 1e-4,
                                       &iterations, 1e-4);
    *r = e >= 0 && std::isfinite(mse) ? mse : -1.0;
    return e;
}

}  // namespace

errnum GaussianInitGuess(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* initCoef)
{
    if (nData < 1) return kx::kEmptyArrayErr;
    // Two candidates of 4, the bin centres, the shifted ordinates.
    kxbound::Work work(int64_t(nData) + kBins + 8);
    if (work.Failed()) return kx::kOutOfMemoryErr;
    floatnum* peak = work.Data();
    floatnum* dip = peak + 4;
    floatnum* axis = dip + 4;
    floatnum* ys = axis + kBins;
    sizenum hist[kBins];

    floatnum ymax = 0.0, ymin = 0.0;
    sizenum imax = -1, imin = -1;
    errnum e = qxMaxMin1D(y, nData, &ymax, &imax, &ymin, &imin);
    if (e < 0) return e;
    if (imax < 0 || imin < 0) return kx::kNoStateErr;  // no ordinate is a number
    e = qxCalHistogram(y, nData, axis, hist, kBins);
    if (e < 0) return e;

    // Baseline bins: the first holding more than a tenth of the points from either
    // end. When none does (every bin holds exactly n/10), the end bins stand in.
    const sizenum tenth = nData / 10;
    sizenum low = 0, high = kBins - 1;
    for (sizenum b = 0; b < kBins; ++b)
        if (hist[b] > tenth) {
            low = b;
            break;
        }
    for (sizenum b = kBins - 1; b >= 0; --b)
        if (hist[b] > tenth) {
            high = b;
            break;
        }

    floatnum r1 = -1.0, r2 = -1.0;
    const errnum e1 = Candidate(x, y, weight, nData, axis, low, ymax, imax, ys, peak, &r1);
    e = Candidate(x, y, weight, nData, axis, high, ymin, imin, ys, dip, &r2);
    // A refinement that could not get its memory says so, rather than "no candidate".
    if (e1 == kx::kOutOfMemoryErr || e == kx::kOutOfMemoryErr) return kx::kOutOfMemoryErr;
    const floatnum* chosen = nullptr;
    if (r1 >= 0.0 && r2 >= r1)
        chosen = peak;
    else if (r2 >= 0.0 && r1 > r2)
        chosen = dip;
    if (!chosen) return kx::kNoStateErr;
    for (int j = 0; j < 4; ++j) initCoef[j] = chosen[j];
    return e;
}

namespace {
errnum GaussianGuess(const floatnum* x, const floatnum* y, const floatnum* w, sizenum n, floatnum* init)
{
    // The guess reads its inputs only.
    return GaussianInitGuess(const_cast<floatnum*>(x), const_cast<floatnum*>(y), const_cast<floatnum*>(w), n, init);
}
const kxbound::Model kGaussian = {4, GaussianModelFun, GaussianGradHessFun, 41, 20, false, true, GaussianGuess};
}  // namespace

errnum qxBoundGaussianFit(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* maxBound,
                          floatnum* minBound, int algorithm, floatnum* initCoef, floatnum tol, intnum* maxIteration,
                          floatnum* fittedValue, floatnum* amplitude, floatnum* center, floatnum* deviation,
                          floatnum* offset, floatnum* residue)
{
    floatnum* const out[4] = {amplitude, center, deviation, offset};
    return kxbound::BoundModelFit(kGaussian, x, y, weight, nData, maxBound, minBound, algorithm, initCoef, tol,
                                  maxIteration, fittedValue, out, residue);
}
