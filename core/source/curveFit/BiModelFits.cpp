// The bisquare line, exponential, power, Gaussian and logarithmic fits: one engine of
// leverage-adjusted Tukey reweighting around each model's own least-squares fit.
#include <cmath>
#include <cstddef>

#include "curveFit/CurveFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/ModelFits.h"
#include "curveFit/RobustFits.h"
#include "curveFit/RobustWork.h"
#include "linalg/SVDCores.h"
#include "utility/ErrorCodes.h"

namespace {

// Settings by which one engine serves all the models. Callers fill it by position, as in {3, 2,
// false, true} for the Gaussian, so the field order must not change.
struct Shape {
    int p;                 // coefficients (at most 3)
    sizenum keep;          // the passes end when at least n - keep points are rejected
    bool leverageOnce;     // the line: leverage from the initial fit only
    bool scaleRows;        // the Gaussian: Jacobian rows scaled by sqrt|w| instead of h by |w|
};

// h_i = J_i Z J_i' with Z = (sum v_i J_i'J_i)^+, turned into the adjustment factors.
template <class Jac>
errnum Leverage(const Shape& s, const floatnum* weight, sizenum n, const floatnum* coef, Jac jac, floatnum* adj)
{
    // Works in two sweeps: the first sums the p x p matrix A, the second evaluates each Jacobian
    // row again to form h, which avoids storing n rows. A is packed with stride p, not 3.
    const int p = s.p;
    floatnum A[9] = {0}, J[3];
    for (sizenum i = 0; i < n; ++i) {
        jac(i, coef, J);
        const floatnum v = weight ? std::fabs(weight[i]) : 1.0;
        floatnum g = v;
        // The root of the weight goes into the row, so the product of two entries already carries
        // the full weight and g drops to 1. With weight 4 the row doubles and its products grow
        // fourfold.
        if (s.scaleRows) {
            const floatnum q = std::sqrt(v);
            for (int a = 0; a < p; ++a) J[a] *= q;
            g = 1.0;
        }
        for (int a = 0; a < p; ++a)
            for (int b = 0; b < p; ++b) A[a * p + b] += g * (J[a] * J[b]);
    }
    // A becomes its pseudo-inverse in place; only negative codes count as failure.
    const errnum e = qxPseudoInverse(A, p, p, -1.0, nullptr);
    if (e < 0) return e;
    for (sizenum i = 0; i < n; ++i) {
        jac(i, coef, J);
        const floatnum v = weight ? std::fabs(weight[i]) : 1.0;
        if (s.scaleRows) {
            const floatnum q = std::sqrt(v);
            for (int a = 0; a < p; ++a) J[a] *= q;
        }
        floatnum h = 0.0;
        for (int a = 0; a < p; ++a) {
            floatnum t = 0.0;
            for (int b = 0; b < p; ++b) t += A[a * p + b] * J[b];
            h += J[a] * t;
        }
        // Scaled rows already carry the weight in h, so multiplying again would count it twice.
        if (weight && !s.scaleRows) h *= v;
        adj[i] = kxcf::AdjustFactor(h, v);
    }
    return 0;
}

// The passes go on only while every coefficient still moves by more than tol relative to its
// previous value; a single settled one ends them. With prev = (2, 5) and tol = 1e-4 the thresholds
// are 0.0002 and 0.0005, so changes of 0.001 and 0.0001 return false. A NaN difference also
// returns false.
bool AllMoved(const floatnum* prev, const floatnum* cur, int p, floatnum tol)
{
    for (int j = 0; j < p; ++j)
        if (!(std::fabs(prev[j] - cur[j]) > std::fabs(prev[j]) * tol)) return false;
    return true;
}

// The curve into out (y when null) and the weighted mean squared error of it; each
// y_i is read before it may be replaced.
template <class Eval1>
void Output(floatnum* y, const floatnum* weight, sizenum n, floatnum* bestFit, floatnum* meanErr, Eval1 at)
{
    // With neither output requested y stays as it is; asking for meanErr alone still overwrites y
    // with the curve.
    if (!bestFit && !meanErr) return;
    floatnum* out = bestFit ? bestFit : y;
    floatnum sum = 0.0;
    for (sizenum i = 0; i < n; ++i) {
        const floatnum f = at(i), yi = y[i], d = (f - yi) * (f - yi);
        sum += weight ? std::fabs(weight[i]) * d : d;
        out[i] = f;
    }
    // The weighted sum is divided by the point count, not by the sum of the weights.
    if (meanErr) *meanErr = sum / n;
}

// at(i, coef) is the model at x_i; jac(i, coef, J) its Jacobian row; fit(w, first,
// coef) the inner least-squares fit. coef holds the result.
template <class At, class Jac, class Fit>
errnum BiModel(const Shape& s, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum* meanErr,
               floatnum tol, intnum* maxIter, floatnum* coef, At at, Jac jac, Fit fit)
{
    // A null maxIter acts as a limit of 0, which still allows one reweighted pass. Otherwise the
    // caller's variable returns the number of refits completed.
    intnum noLimit = 0;
    if (!maxIter) maxIter = &noLimit;
    const intnum limit = *maxIter;
    // The plain fit with the caller's weights; the flag lets a model use its starting values and
    // larger iteration budget here only.
    errnum e = fit(weight, true, coef);
    if (e < 0) return e;
    kxcf::Work work;
    e = work.Get(5LL * n);
    if (e != 0) return e;
    floatnum* f = work.get();
    floatnum* adj = work + n;
    floatnum* r = work + 2 * static_cast<std::ptrdiff_t>(n);
    floatnum* d = work + 3 * static_cast<std::ptrdiff_t>(n);
    floatnum* wNew = work + 4 * static_cast<std::ptrdiff_t>(n);
    floatnum prev[3];
    intnum it = 0;
    // it == 0 is tested first because prev has no values until the first pass has copied coef into
    // it.
    while (it == 0 || (it < limit && AllMoved(prev, coef, s.p, tol))) {
        for (int j = 0; j < s.p; ++j) prev[j] = coef[j];
        // For the line the Jacobian row [1, x] does not depend on the coefficients, so one
        // computation serves all passes; the other models refresh it after each refit.
        if (!s.leverageOnce || it == 0) {
            e = Leverage(s, weight, n, coef, jac, adj);
            if (e < 0) return e;
        }
        for (sizenum i = 0; i < n; ++i) f[i] = at(i, coef);
        kxcf::BiOutcome out;
        // Each pass starts from the caller's weight, not from the previous wNew, so the reductions
        // do not pile up. For n = 10 and keep = 2 the rejection limit passed is 8.
        e = kxcf::BisquareStep(y, f, adj, weight, n, n - s.keep, r, d, wNew, &out);
        if (e < 0) return e;
        // coef keeps the values of the last completed fit.
        if (out != kxcf::kRefit) break;
        e = fit(wNew, false, coef);
        if (e < 0) return e;
        // The points left after the rejections can all sit at one abscissa; the inner
        // fit then answers with non-finite coefficients and code 0, which is no fit.
        for (int j = 0; j < s.p; ++j)
            if (!std::isfinite(coef[j])) return kx::kInfNaNErr;
        ++it;
    }
    *maxIter = it;
    // Runs after the last fit because it may replace y, which every fit reads. The error uses the
    // caller's weights, not the bisquare ones.
    Output(y, weight, n, bestFit, meanErr, [&](sizenum i) { return at(i, coef); });
    return 0;
}

}  // namespace

errnum qxBiLinearFit(floatnum* x, floatnum* y, floatnum* w, sizenum n, floatnum* bestFit, floatnum* slope,
                     floatnum* intercept, floatnum* meanErr, floatnum tol, intnum* maxIter)
{
    if (n <= 1) return kx::kFewerThan2Err;
    if (tol <= 0.0) tol = 1e-4;
    floatnum c[2] = {NAN, NAN};  // intercept, slope: the order of the Jacobian [1, x]
    auto at = [&](sizenum i, const floatnum* k) { return k[1] * x[i] + k[0]; };
    // Two points determine the line exactly, so no reweighting takes place and the weights affect
    // only the mean error. For (1, 3) and (2, 5), dx = -1, the slope is (3 - 5) / -1 = 2 and the
    // intercept (5 - 6) / -1 = 1.
    if (n == 2) {
        const floatnum dx = x[0] - x[1];
        c[1] = (y[0] - y[1]) / dx;
        c[0] = (y[1] * x[0] - x[1] * y[0]) / dx;
        if (maxIter) *maxIter = 0;
        Output(y, w, n, bestFit, meanErr, [&](sizenum i) { return at(i, c); });
    } else {
        auto jac = [&](sizenum i, const floatnum*, floatnum* J) {
            J[0] = 1.0;
            J[1] = x[i];
        };
        // The slope goes to k[1] and the intercept to k[0], to match the Jacobian order used for
        // the leverage.
        auto fit = [&](floatnum* wt, bool, floatnum* k) { return qxLinearFit(x, y, n, wt, nullptr, &k[1], &k[0], nullptr); };
        const errnum e = BiModel({2, 1, true, false}, y, w, n, bestFit, meanErr, tol, maxIter, c, at, jac, fit);
        if (e < 0) return e;
    }
    *slope = c[1];
    *intercept = c[0];
    return 0;
}

errnum qxBiExpFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum* amplitude,
                  floatnum* damp, floatnum* meanErr, intnum algorithm, floatnum* initCoef, floatnum tol,
                  intnum* maxIter, floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    if (n <= 1) return kx::kFewerThan2Err;
    if (tol <= 0.0) tol = 1e-4;
    floatnum c[2] = {NAN, NAN};
    auto at = [&](sizenum i, const floatnum* k) { return kxcf::ExpAt(k, x[i]); };
    // Derivatives of k[0] * exp(k[1] * x) by amplitude and by damp; the shared exponential is
    // computed once.
    auto jac = [&](sizenum i, const floatnum* k, floatnum* J) {
        const floatnum e = std::exp(k[1] * x[i]);
        J[0] = e;
        J[1] = k[0] * x[i] * e;
    };
    auto fit = [&](floatnum* w, bool first, floatnum* k) {
        // A fresh budget for every call, as the fit receives it by pointer. The caller's starting
        // values go to the first fit only; refits pass null and have half the budget.
        intnum budget = first ? 100 : 50;
        return qxExpFit(x, y, w, n, nullptr, &k[0], &k[1], nullptr, algorithm, first ? initCoef : nullptr, -1.0,
                        &budget, absTol);
    };
    const errnum e = BiModel({2, 1, false, false}, y, weight, n, bestFit, meanErr, tol, maxIter, c, at, jac, fit);
    if (e < 0) return e;
    *amplitude = c[0];
    *damp = c[1];
    return 0;
}

errnum qxBiPowerFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum* amplitude,
                    floatnum* power, floatnum* meanErr, floatnum* initCoef, floatnum tol, intnum* maxIter,
                    floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    if (n <= 1) return kx::kFewerThan2Err;
    if (tol <= 0.0) tol = 1e-4;
    floatnum c[2] = {NAN, NAN};
    auto at = [&](sizenum i, const floatnum* k) { return kxcf::PowerAt(k, x[i]); };
    // Derivatives of k[0] * x^k[1]. The logarithm is finite only for x above 0, so the leverage
    // needs positive abscissas.
    auto jac = [&](sizenum i, const floatnum* k, floatnum* J) {
        const floatnum e = std::pow(x[i], k[1]);
        J[0] = e;
        J[1] = k[0] * std::log(x[i]) * e;
    };
    auto fit = [&](floatnum* w, bool first, floatnum* k) {
        intnum budget = first ? 100 : 50;
        return qxPowerFit(x, y, w, n, nullptr, &k[0], &k[1], nullptr, first ? initCoef : nullptr, -1.0, &budget,
                          absTol);
    };
    const errnum e = BiModel({2, 1, false, false}, y, weight, n, bestFit, meanErr, tol, maxIter, c, at, jac, fit);
    if (e < 0) return e;
    *amplitude = c[0];
    *power = c[1];
    return 0;
}

errnum qxBiGaussFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum* amplitude,
                    floatnum* center, floatnum* width, floatnum* meanErr, floatnum* initCoef, floatnum tol,
                    intnum* maxIter, floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    // Three coefficients need at least three points.
    if (n <= 2) return kx::kFewerThan3Err;
    if (tol <= 0.0) tol = 1e-4;
    floatnum c[3] = {NAN, NAN, NAN};
    auto at = [&](sizenum i, const floatnum* k) { return kxcf::GaussAt(k, x[i]); };
    auto jac = [&](sizenum i, const floatnum* k, floatnum* J) {
        // t is the distance from the center in widths. With amplitude 4, center 1, width 2 and x =
        // 3, t = 1 and e = 0.607, so the center and width derivatives are both 1 * 4 * 0.607 / 2 =
        // 1.21.
        const floatnum t = (x[i] - k[1]) / k[2], e = std::exp(-0.5 * (t * t));
        J[0] = e;
        J[1] = t * k[0] * e / k[2];
        J[2] = t * t * k[0] * e / k[2];
    };
    auto fit = [&](floatnum* w, bool first, floatnum* k) {
        // Refits run with a smaller budget and an explicit tolerance of 1e-8 in place of the -1
        // passed first.
        intnum budget = first ? 500 : 300;
        return qxGaussianPeakFit(x, y, w, n, nullptr, &k[0], &k[1], &k[2], nullptr, first ? initCoef : nullptr,
                                 first ? -1.0 : 1e-8, &budget, absTol);
    };
    const errnum e = BiModel({3, 2, false, true}, y, weight, n, bestFit, meanErr, tol, maxIter, c, at, jac, fit);
    // The outputs are written only on success. The width is reported as an absolute value, because
    // it enters the curve squared and either sign gives the same peak.
    if (e < 0) return e;
    *amplitude = c[0];
    *center = c[1];
    *width = std::fabs(c[2]);
    return 0;
}

errnum qxBiLogFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum logBase,
                  floatnum* amplitude, floatnum* scale, floatnum* meanErr, floatnum tol, intnum* maxIter)
{
    if (n <= 1) return kx::kFewerThan2Err;
    if (tol <= 0.0) tol = 1e-4;
    // The literal 2.71828 selects the natural logarithm, with a factor of exactly 1; the
    // comparison is exact, so a more precise e goes through std::log instead.
    const floatnum lnB = logBase == 2.71828 ? 1.0 : std::log(logBase);
    floatnum c[2] = {NAN, NAN};
    auto at = [&](sizenum i, const floatnum* k) { return k[0] * logBx(k[1] * x[i], logBase, lnB); };
    auto jac = [&](sizenum i, const floatnum* k, floatnum* J) {
        J[0] = logBx(k[1] * x[i], logBase, lnB);
        // The derivative by the scale does not contain x: for amplitude 2, scale 4 and base 10 it
        // is 2 / (4 * 2.3026) = 0.217 at every point.
        J[1] = k[0] / (k[1] * lnB);
    };
    // This fit takes no starting values or budget, so the first-call flag is ignored.
    auto fit = [&](floatnum* w, bool, floatnum* k) {
        return qxLogFit(x, y, w, n, nullptr, logBase, &k[0], &k[1], nullptr);
    };
    const errnum e = BiModel({2, 1, false, false}, y, weight, n, bestFit, meanErr, tol, maxIter, c, at, jac, fit);
    if (e < 0) return e;
    *amplitude = c[0];
    *scale = c[1];
    return 0;
}
