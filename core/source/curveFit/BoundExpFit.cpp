// The bounded exponential fit and the frame it shares with the bounded power and
// Gaussian fits: padding of short data, the weights, the budget split, the start and
// the two engine passes (unbounded least squares, then bounded in the chosen sense).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "curveFit/BoundFitWork.h"
#include "curveFit/PolyFitBounds.h"
#include "curveFit/ModelFits.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace kxbound {

// Fits a curve to points while holding its coefficients between given minima and maxima. A public
// fit hands its Model record to BoundModelFit, which checks the counts, pads short data, screens
// the weights and picks a start. It then calls the engine twice through gEngine on one coefficient
// array, so the bounded pass begins where the unbounded one ended. Box holds the bounds and Work
// owns the scratch memory for the length of a call. ExpInitGuess supplies the exponential's start
// when the caller gives none and the data is long enough.
Engine gEngine = &qxBoundNLFit;

// A count of zero or less allocates nothing and is not a failure: Failed() stays false while
// Data() is null, so a caller that may ask for 0 must test the pointer.
Work::Work(int64_t count)
{
    if (count <= 0) return;
    if (ZEBAllocateMem(&p_, static_cast<size_t>(count) * sizeof(floatnum)) != 0 || !p_) {
        p_ = nullptr;
        failed_ = true;
    }
}

Work::~Work()
{
    if (p_) ZEBDisposeMem(p_);
}

Box::Box(const floatnum* maxBound, const floatnum* minBound, sizenum K)
{
    for (sizenum j = 0; j < K && j < 4; ++j) {
        maxB[j] = maxBound ? maxBound[j] : INFINITY;
        minB[j] = minBound ? minBound[j] : -INFINITY;
    }
}

sizenum Box::Free(sizenum K) const
{
    sizenum free = 0;
    for (sizenum j = 0; j < K; ++j)
        if (!(minB[j] == maxB[j])) ++free;  // NaN counts as free
    return free;
}

errnum ScreenWeights(floatnum** w, sizenum n, sizenum K)
{
    if (!*w) return 0;
    if (qxHasInfNaN(*w, n)) return kx::kInfNaNErr;
    sizenum nonzero = 0;
    for (sizenum i = 0; i < n; ++i)
        if ((*w)[i] != 0.0) ++nonzero;
    // All-zero weights are dropped before the count is compared with K, otherwise they would be
    // refused as too few. A negative weight counts as non-zero.
    if (nonzero == 0)
        *w = nullptr;
    else if (nonzero < K)
        return kx::kMustBeNonzeroErr;
    return 0;
}

// With a split limit of 41 and a cap of 20, M = 41 gives 20 and 21, and M = 50 gives 20 and 30.
// The first pass gets at least one iteration even when M is 0 or 1, so the two budgets can add up
// to more than M.
void SplitBudget(const Model& m, int algorithm, intnum M, intnum* m1, intnum* m2)
{
    if (m.power && (algorithm & 0xFFFF) == 0) {
        *m1 = M;
        *m2 = 0;
    } else {
        *m1 = M <= m.splitLimit ? M / 2 : m.firstCap;
        *m2 = M - *m1;
        if (!m.power && *m2 <= 0) *m2 = 1;
    }
    if (*m1 <= 0) *m1 = 1;
}

errnum BoundModelFit(const Model& m, floatnum* x, floatnum* y, floatnum* weight, sizenum nData, const floatnum* maxBound,
                     const floatnum* minBound, int algorithm, const floatnum* initCoef, floatnum tol,
                     intnum* maxIteration, floatnum* fittedValue, floatnum* const* coefOut, floatnum* residue)
{
    const sizenum K = m.K;
    Box box(maxBound, minBound, K);
    // A coefficient whose bounds are equal needs no data, so three coefficients with one fixed are
    // accepted from two points on.
    if (nData < 0 || nData < box.Free(K)) return kx::kTooFewSamplesErr;
    // Only reached when no coefficient is free, so the maxima returned here equal the minima and
    // are the fixed values themselves.
    if (nData == 0) {
        for (sizenum j = 0; j < K; ++j)
            if (coefOut[j]) *coefOut[j] = box.maxB[j];
        if (residue) *residue = 0.0;
        if (maxIteration) *maxIteration = 0;
        return 0;
    }

    // Too few points for the coefficients: the engine works on padded copies and
    // starts from the bounds.
    floatnum coef[4] = {0.0, 0.0, 0.0, 0.0};
    floatnum *xw = x, *yw = y, *ww = weight;
    sizenum n = nData;
    const bool shortData = nData < K;
    // Short data means at most three points, since K is at most 4. Two points become 4 and three
    // become 6, enough for K either way. The block holds x, y and weights in turn, each len long.
    const int64_t len = nData == 1 ? K : int64_t(2) * nData;
    Work pad(shortData ? 3 * len : 0);
    if (pad.Failed()) return kx::kOutOfMemoryErr;
    if (shortData) {
        xw = pad.Data();
        yw = xw + len;
        ww = weight ? yw + len : nullptr;
        ShortLenProcess(x, y, weight, &n, xw, yw, ww, K);
        for (sizenum j = 0; j < K; ++j) {
            const floatnum hi = box.maxB[j], lo = box.minB[j];
            // The maximum is preferred, then the minimum: bounds [2, 5] start at 5, [2, infinity]
            // at 2, and an unbounded coefficient at 0.
            coef[j] = hi == INFINITY && lo == -INFINITY ? 0.0 : (hi != INFINITY ? hi : lo);
        }
    }

    // Written as a negation so that a NaN tolerance also falls back to the default.
    if (!(tol > 0.0)) tol = 1e-4;
    const int alg = algorithm & 0xFFFF;
    if (alg > 2) return kx::kSelectorErr;
    if (m.power)
        for (sizenum i = 0; i < nData; ++i)
            if (x[i] <= 0.0) return kx::kMustBePositiveErr;
    // The padded weights are screened, not the caller's: one point of non-zero weight has become K
    // of them and passes.
    errnum e = ScreenWeights(&ww, n, K);
    if (e < 0) return e;

    intnum m1 = 0, m2 = 0;
    SplitBudget(m, alg, maxIteration ? *maxIteration : 0, &m1, &m2);

    // Short data keeps the start taken from the bounds, even when the caller supplies initCoef.
    if (!shortData) {
        if (initCoef) {
            for (sizenum j = 0; j < K; ++j) coef[j] = initCoef[j];
        } else {
            e = m.guess(x, y, ww, nData, coef);
            if (e < 0) return e;
        }
    }
    if (m.gaussian && coef[2] == 0.0) return kx::kGaussWidthErr;

    floatnum lamda = 0.1, r = 0.0;
    // The square root loosens the tolerance of this pass, 1e-4 becoming 1e-2, because its result
    // only serves as a start for the bounded pass.
    e = gEngine(xw, yw, ww, n, 0, m.value, nullptr, m.gradHess, coef, nullptr, nullptr, K, &m1, std::sqrt(tol), &lamda,
                nullptr, &r, nullptr);
    // Running out of iterations is tolerated here, as the coefficients reached are still a usable
    // start. After the second pass the same code is returned to the caller, with the outputs
    // filled in.
    if (e < 0 && e != kx::kNoConvergenceErr) return e;
    // The engine receives lamda by address, so it is set again to give the second pass the same
    // initial value.
    lamda = 0.1;
    e = gEngine(xw, yw, ww, n, static_cast<uint16_t>(alg), m.value, nullptr, m.gradHess, coef, box.maxB,
                box.minB, K, &m2, tol, &lamda, nullptr, &r, nullptr);
    if (e < 0 && e != kx::kNoConvergenceErr) return e;

    if (m.gaussian) coef[2] = std::fabs(coef[2]);
    for (sizenum j = 0; j < K; ++j)
        if (coefOut[j]) *coefOut[j] = coef[j];
    if (fittedValue || residue) {
        // With only residue requested, the curve overwrites the caller's y. It is evaluated at the
        // nData original abscissae, never at the padded ones.
        floatnum* out = fittedValue ? fittedValue : y;
        for (sizenum i = 0; i < nData; ++i) out[i] = m.value(x[i], coef, K, nullptr);
        if (residue) *residue = r;
    }
    return e;
}

}  // namespace kxbound

void ShortLenProcess(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum* nData, floatnum* x1,
                     floatnum* y1, floatnum* weight1, sizenum nPara)
{
    const sizenum n = *nData;
    if (n == 1) {
        for (sizenum i = 0; i < nPara; ++i) {
            x1[i] = x[0];
            y1[i] = y[0];
            if (weight) weight1[i] = weight[0];
        }
        *nData = nPara;
    } else if (n == 2 || n == 3) {
        for (sizenum r = 0; r < 2; ++r)
            for (sizenum i = 0; i < n; ++i) {
                x1[r * n + i] = x[i];
                y1[r * n + i] = y[i];
                if (weight) weight1[r * n + i] = weight[i];
            }
        *nData = 2 * n;
    }
}

errnum ExpInitGuess(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum nData, floatnum* initCoef)
{
    // The fits below take non-const arrays: they work on copies.
    const int64_t n = nData > 0 ? nData : 0;
    kxbound::Work work(n * (weight ? 3 : 2));
    if (work.Failed()) return kx::kOutOfMemoryErr;
    floatnum* yc = work.Data();
    floatnum* xc = yc ? yc + n : nullptr;
    floatnum* wc = weight && yc ? xc + n : nullptr;
    if (n > 0) {
        std::memcpy(yc, y, sizeof(floatnum) * n);
        std::memcpy(xc, x, sizeof(floatnum) * n);
        if (wc) std::memcpy(wc, weight, sizeof(floatnum) * n);
    }
    // The parabola through the data: its extreme value stands for the offset.
    errnum e = qxPolyFit(xc, yc, wc, nData, 2, 0, nullptr, nullptr, 0, nullptr, initCoef, nullptr, 0, -1.0, -1.0,
                         nullptr);
    if (e < 0) return e;
    const floatnum c0 = initCoef[0], c1 = initCoef[1], c2 = initCoef[2];
    // A parabola with no measurable curvature has no extreme value, and dividing by c2 would blow
    // up; the offset then starts at 0. Otherwise, c = (3, -4, 2) gives 3 - 16/8 = 1, the value at
    // the vertex x = 1.
    if (std::isfinite(c2) && std::fabs(c2) > 2.220446049250313e-16) {
        const floatnum off = c0 - c1 * c1 / (4.0 * c2);
        initCoef[2] = off;
        for (int64_t i = 0; i < n; ++i) yc[i] -= off;
    } else {
        initCoef[2] = 0.0;
    }
    intnum budget = 50;
    // The offset is already in initCoef[2] and has been subtracted from yc, so this fit only has
    // to find the first two coefficients.
    return qxExpFit(xc, yc, wc, nData, nullptr, &initCoef[0], &initCoef[1], nullptr, 0, nullptr, 1e-4, &budget, 1e-12);
}

namespace {
const kxbound::Model kExp = {3, ExpModelFun, ExpGradHessFun, 41, 20, false, false, ExpInitGuess};
}

errnum qxBoundExpFit(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* maxBound,
                     floatnum* minBound, int algorithm, floatnum* initCoef, floatnum tol, intnum* maxIteration,
                     floatnum* fittedValue, floatnum* amplitude, floatnum* damping, floatnum* offset,
                     floatnum* residue)
{
    // This order fixes the coefficient indices: bounds and initCoef must also run amplitude,
    // damping, offset.
    floatnum* const out[3] = {amplitude, damping, offset};
    return kxbound::BoundModelFit(kExp, x, y, weight, nData, maxBound, minBound, algorithm, initCoef, tol,
                                  maxIteration, fittedValue, out, residue);
}
