/*
 * Fits a * exp(-((x - b) / c)^2 / 2) to samples by gradient descent on the weighted mean squared
 * error. The start comes from the caller's coefficients when they are finite, otherwise from the
 * largest sample and the spread of the strong ones around it. If only one sample is strong, the
 * curve through three points is returned directly without iterating. Each descent trial is kept
 * when the error does not grow; otherwise the step is halved and retried from the same point.
 */
#include <cmath>
#include <cstddef>

#include "curveFit/CurveFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/ModelFits.h"
#include "utility/InputCheck.h"

namespace {

void Peak(const floatnum* x, sizenum n, floatnum a, floatnum b, floatnum c, floatnum* f)
{
    for (sizenum i = 0; i < n; ++i) {
        const floatnum t = (x[i] - b) / c;
        f[i] = a * std::exp(-0.5 * (t * t));
    }
}

// The curve into out (y when null) and, when wanted, its MSE against the data y:
// y is first copied to `copy`, since out may be y itself.
void CurveAndMSE(const floatnum* x, floatnum* y, const floatnum* w, sizenum n, floatnum a, floatnum b, floatnum c,
                 floatnum* out, floatnum* copy, floatnum* mse)
{
    if (!out) out = y;
    for (sizenum i = 0; i < n; ++i) copy[i] = y[i];
    Peak(x, n, a, b, c, out);
    if (mse) meanSqrErr(copy, out, w, n, mse);
}

}  // namespace

// Solves for the Gaussian through three points, ordered left, peak, right. Logarithms of the
// height ratios cancel the amplitude, and t, the quotient of the two equations, cancels the width,
// leaving a linear equation for the center. Points at -1, 0, 1 with equal side heights give t = -1
// and center 0.
void TPEstimation(const floatnum* p, floatnum* a, floatnum* b, floatnum* c)
{
    const floatnum xL = p[0], yL = p[1], xP = p[2], yP = p[3], xR = p[4], yR = p[5];
    const floatnum t = std::log(yL / yP) / std::log(yR / yP) * (xP - xR) / (xP - xL);
    const floatnum bb = ((xP + xR) * t - xL - xP) / (t - 1.0) / 2.0;
    const floatnum cc = std::sqrt((xP - xL) * (xP + xL - 2.0 * bb) / std::log(yL / yP) / 2.0);
    *a = yL / std::exp(-(xL - bb) * (xL - bb) / cc / cc / 2.0);
    *b = bb;
    *c = cc;
}

errnum qxGaussianPeakFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestfit, floatnum* a,
                         floatnum* b, floatnum* c, floatnum* mse, floatnum* coef, floatnum tolerance, intnum* maxIter,
                         floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    if (n < 3) return kx::kFewerThan3Err;
    const floatnum* w = nullptr;
    errnum e = kxcf::ScreenWeights(weight, n, true, &w);
    if (e != 0) return e;
    if (qxHasInfNaN(x, n) != 0) return kx::kInfNaNErr;
    const bool usable = coef && qxHasInfNaN(coef, 3) == 0;
    if (tolerance <= 0.0) tolerance = 0.0001;
    intnum noBudget = 0;
    // A null maxIter acts as a budget of 0 with the step count kept locally; the loop still admits
    // one trial, because it tests steps <= budget.
    intnum* budget = maxIter ? maxIter : &noBudget;

    kxcf::Work trial, absW;
    e = trial.Get(n);
    if (e == 0 && w) e = absW.Get(n);
    if (e != 0) return e;
    floatnum* f = trial.get();
    floatnum* ww = nullptr;
    if (w) {
        ww = absW.get();
        for (sizenum i = 0; i < n; ++i) ww[i] = std::fabs(w[i]);
    }
    const bool curve = bestfit || mse;

    floatnum A, B, C;
    if (usable) {
        A = coef[0];
        B = coef[1];
        C = coef[2];
    } else {
        sizenum j = 0;
        for (sizenum i = 1; i < n; ++i)
            if (std::fabs(y[i]) > std::fabs(y[j])) j = i;
        const floatnum Ap = y[j], Bp = x[j];
        floatnum S1 = 0.0, S2 = 0.0;
        sizenum count = 0;
        for (sizenum i = 0; i < n; ++i) {
            if (y[i] != 0.0 && std::fabs(y[i]) > 0.1 * std::fabs(Ap)) {
                const floatnum q = Ap / y[i];
                // For a Gaussian ln((Ap/y)^2) equals (x - b)^2 / c^2, so S1 / S2 estimates c^2. A
                // sample 2 away from the peak with y = Ap * exp(-2) gives 4 / 4, a width of 1.
                // Samples at or below a tenth of the peak are left out.
                S2 += std::log(q * q);
                S1 += (x[i] - Bp) * (x[i] - Bp);
                ++count;
            }
        }
        if (count == 1) {
            // The only strong sample: the Gaussian through it and its nearest
            // same-sign neighbours, returned as it is.
            floatnum p[6] = {NAN, NAN, x[j], y[j], NAN, NAN};
            floatnum dl = INFINITY, dr = INFINITY;
            bool haveL = false, haveR = false;
            for (sizenum i = 0; i < n; ++i) {
                // Same sign as the peak, tested without the product, which
                // underflows to 0 for small data.
                if (!((Ap > 0.0 && y[i] > 0.0) || (Ap < 0.0 && y[i] < 0.0))) continue;
                if (x[i] < x[j] && (!haveL || x[j] - x[i] < dl)) {
                    dl = x[j] - x[i];
                    p[0] = x[i];
                    p[1] = y[i];
                    haveL = true;
                } else if (x[i] > x[j] && (!haveR || x[i] - x[j] < dr)) {
                    dr = x[i] - x[j];
                    p[4] = x[i];
                    p[5] = y[i];
                    haveR = true;
                }
            }
            if (qxHasInfNaN(p, 6) != 0) return kx::kGaussWidthErr;
            TPEstimation(p, a, b, c);
            *budget = 0;
            if (curve) CurveAndMSE(x, y, ww, n, *a, *b, *c, bestfit, f, mse);
            return 0;
        }
        // S2 is zero when every counted sample has the peak's magnitude, which would leave S1 / S2
        // without a usable value.
        if (S2 != 0.0 || std::isnan(S2)) {
            A = Ap;
            B = Bp;
            C = std::sqrt(S1 / S2);
        } else {
            // A flat top: the middle and the spread of the samples equal to the peak.
            floatnum lo = x[j], hi = x[j];
            for (sizenum i = 0; i < n; ++i) {
                if (y[i] != y[j]) continue;
                if (x[i] < lo) lo = x[i];
                if (x[i] > hi) hi = x[i];
            }
            A = 1.2 * Ap;
            B = (lo + hi) / 2.0;
            C = std::sqrt(hi - lo);
        }
    }
    if (C == 0.0) return kx::kGaussWidthErr;

    const floatnum sA = A, sB = B, sC = C;
    floatnum start = 0.0;
    Peak(x, n, A, B, C, f);
    meanSqrErr(y, f, ww, n, &start);
    floatnum cur = start, prev = 1.0 + start, L = 1.0;
    floatnum da = 0.0, db = 0.0, dc = 0.0;
    bool recompute = true;
    intnum steps = 0;
    while (steps <= *budget && std::fabs(prev - cur) > prev * tolerance && cur > absTol) {
        // After a rejected trial the gradient is still valid, since A, B and C have not moved, so
        // only the step length changes.
        if (recompute) {
            prev = cur;
            da = db = dc = 0.0;
            for (sizenum i = 0; i < n; ++i) {
                const floatnum d = x[i] - B, t = d / C, g = std::exp(-0.5 * (t * t));
                // q is the model's derivative by the center, and q * d / C the one by the width.
                // The sums therefore point downhill on the squared error.
                const floatnum r = y[i] - A * g, q = d * A * g / (C * C), om = ww ? ww[i] : 1.0;
                da += om * r * g;
                db += om * r * q;
                dc += om * r * q * d / C;
            }
        }
        const floatnum tA = A + L * da, tB = B + L * db, tC = C + L * dc;
        Peak(x, n, tA, tB, tC, f);
        meanSqrErr(y, f, ww, n, &cur);
        if (prev >= cur) {
            A = tA;
            B = tB;
            C = tC;
            recompute = true;
        } else {
            // The halved factor carries over to later gradients and never grows back.
            L *= 0.5;
            recompute = false;
        }
        ++steps;
    }
    *budget = steps;
    // With no gain over the start, the starting coefficients are restored.
    if (cur >= start && prev >= start) {
        A = sA;
        B = sB;
        C = sC;
    }
    *a = A;
    *b = B;
    *c = std::fabs(C);
    // The MSE returned is that of the returned curve, not of the last trial (which
    // may have been rejected).
    if (curve) CurveAndMSE(x, y, ww, n, A, B, C, bestfit, f, mse);
    return 0;
}
