// The bounded logarithmic fit: the ordinary fit of the chosen kind, kept when it lies
// inside the bounds, otherwise one bounded engine pass from it.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "curveFit/BoundFitWork.h"
#include "curveFit/ModelFits.h"
#include "curveFit/RobustFits.h"
#include "utility/ErrorCodes.h"

// Fits amplitude * log(scale * x) in a given base with both coefficients kept inside bounds. A
// single point is first extended to two, then an ordinary least-squares, least-absolute-residual
// or bisquare fit runs on a copy of the ordinates. If its coefficients respect the bounds they are
// the answer; otherwise they become the start of one bounded call to the shared engine, which
// reads the untouched ordinates.
errnum qxBoundLogFit(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* maxBound,
                     floatnum* minBound, int algorithm, floatnum logBase, floatnum* /*initCoef*/, floatnum tol,
                     intnum* maxIteration, floatnum* fittedValue, floatnum* amplitude, floatnum* scale,
                     floatnum* residue)
{
    kxbound::Box box(maxBound, minBound, 2);
    if (nData < 0 || nData < box.Free(2)) return kx::kTooFewSamplesErr;
    if (nData == 0) {
        if (amplitude) *amplitude = box.maxB[0];
        if (scale) *scale = box.maxB[1];
        if (residue) *residue = 0.0;
        if (maxIteration) *maxIteration = 0;
        return 0;
    }

    // One point (at least one coefficient fixed): a second point at 2 x0 on a curve
    // the fixed coefficients allow.
    floatnum pair[6];
    floatnum *xw = x, *yw = y, *ww = weight;
    sizenum n = nData;
    if (nData == 1) {
        const floatnum lnBase = std::log(logBase), x0 = x[0], y0 = y[0];
        const bool ampFixed = box.minB[0] == box.maxB[0], scaleFixed = box.minB[1] == box.maxB[1];
        floatnum v;
        if (ampFixed && scaleFixed) {
            v = box.maxB[0] * std::log(2.0 * x0 * box.maxB[1]) / lnBase;
        } else if (ampFixed) {
            // Doubling x adds amplitude * log(2) whatever the scale: amplitude 3 in base 2 raises
            // y by 3.
            v = y0 + box.maxB[0] * std::log(2.0) / lnBase;
        } else {
            // Here only the scale is fixed, because one point with both coefficients free was
            // refused above. The amplitude follows from y0, so t = 2 gives v = 2 * y0. At t = 1
            // the logarithm is 0 and cannot be divided by, so an arbitrary rise of 1 is used.
            const floatnum t = x0 * box.maxB[1];
            if (t <= 0.0) return kx::kInfNaNErr;
            v = t == 1.0 ? y0 + 1.0 : y0 * (1.0 + std::log(2.0) / std::log(t));
        }
        pair[0] = x0;
        pair[1] = 2.0 * x0;
        pair[2] = y0;
        pair[3] = v;
        xw = pair;
        yw = pair + 2;
        if (weight) {
            // Both points carry the same weight, so a non-zero one satisfies the demand for two
            // non-zero weights.
            pair[4] = pair[5] = weight[0];
            ww = pair + 4;
        }
        n = 2;
    }

    if (!(tol > 0.0)) tol = 1e-4;
    const int alg = algorithm & 0xFFFF;
    if (alg > 2) return kx::kSelectorErr;
    for (sizenum i = 0; i < nData; ++i)
        if (x[i] <= 0.0) return kx::kLogModelXErr;
    errnum e = kxbound::ScreenWeights(&ww, n, 2);
    if (e < 0) return e;

    kxbound::Work copy(n);
    if (copy.Failed()) return kx::kOutOfMemoryErr;
    floatnum* yc = copy.Data();
    std::memcpy(yc, yw, sizeof(floatnum) * static_cast<size_t>(n));
    // The literal 2.71828 is treated as the natural base, with logarithm exactly 1 instead of
    // about 0.9999993.
    floatnum context[2] = {logBase, logBase == 2.71828 ? 1.0 : std::log(logBase)};

    // The ordinary fit writes its curve over the copy.
    intnum count = maxIteration ? *maxIteration : 0;
    floatnum a = 0.0, b = 0.0, r = 0.0;
    if (alg == 0)
        e = qxLogFit(xw, yc, ww, n, nullptr, logBase, &a, &b, &r);
    else if (alg == 1)
        e = qxLARLogFit(xw, yc, ww, n, nullptr, logBase, tol, &a, &b, &r, &count, 1e-12);
    else
        e = qxBiLogFit(xw, yc, ww, n, nullptr, logBase, &a, &b, &r, tol, &count);
    if (e < 0) return e;

    floatnum* out = fittedValue ? fittedValue : y;
    // Values on a bound are accepted. A NaN coefficient fails these comparisons and goes on to the
    // engine.
    if (a >= box.minB[0] && a <= box.maxB[0] && b >= box.minB[1] && b <= box.maxB[1]) {
        if (amplitude) *amplitude = a;
        if (scale) *scale = b;
        if (residue) *residue = r;
        // Copies nData values, which leaves out the added second point.
        std::memcpy(out, yc, sizeof(floatnum) * static_cast<size_t>(nData));
        return e;
    }

    floatnum coef[2] = {a, b};
    floatnum lamda = 1.0;
    e = kxbound::gEngine(xw, yw, ww, n, static_cast<uint16_t>(alg), LogModelFun, nullptr, LogGradHessFun, coef,
                         box.maxB, box.minB, 2, &count, tol, &lamda,
                         nullptr, &r, context);
    // A bounded pass that ran out of iterations still delivers its coefficients, and the code is
    // returned with them.
    if (e < 0 && e != kx::kNoConvergenceErr) return e;
    if (amplitude) *amplitude = coef[0];
    if (scale) *scale = coef[1];
    if (fittedValue || residue) {
        for (sizenum i = 0; i < nData; ++i) out[i] = coef[0] * logBx(coef[1] * x[i], logBase, context[1]);
        if (residue) *residue = r;
    }
    return e;
}
