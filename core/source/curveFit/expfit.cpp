#include <cmath>
#include <cstddef>

#include "curveFit/CurveFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/ModelFits.h"
#include "utility/InputCheck.h"

namespace kxcf {

namespace {

floatnum Basis(bool power, floatnum xi, floatnum b) { return power ? std::pow(xi, b) : std::exp(b * xi); }

void Model(bool power, const floatnum* x, sizenum n, floatnum a, floatnum b, floatnum* f)
{
    for (sizenum i = 0; i < n; ++i) f[i] = a * Basis(power, x[i], b);
}

}  // namespace

errnum ExpPowerFit(bool power, const floatnum* x, floatnum* y, const floatnum* weight, sizenum n, floatnum* z,
                   floatnum* a, floatnum* b, floatnum* mse, bool refine, const floatnum* coef, floatnum tolerance,
                   intnum* maxIter, floatnum absTol)
{
    if (n < 2) return kx::kFewerThan2Err;
    const floatnum* w = nullptr;
    errnum e = ScreenWeights(weight, n, false, &w);
    if (e != 0) return e;
    if (tolerance <= 0.0) tolerance = 0.0001;
    if (absTol <= 0.0) absTol = 1e-12;
    const floatnum s = _DominativeSign(y, n);
    if (power)
        for (sizenum i = 0; i < n; ++i)
            if (x[i] <= 0.0) return kx::kMustBePositiveErr;

    // [n: linearised weights, later the curve | n: ln(s y), later residuals | 2n: design]
    Work work;
    e = work.Get(4LL * n);
    if (e != 0) return e;
    floatnum* f = work + 0;
    floatnum* r = work + n;
    floatnum* D = work + 2 * static_cast<std::ptrdiff_t>(n);
    const bool usable = coef && qxHasInfNaN(coef, 2) == 0;

    floatnum A = 0.0, B = 0.0;
    errnum last = 0;  // the code of the latest linear solve
    if (!refine || !usable) {
        // The weights y^2 are taken relative to a power of two near the largest
        // usable |y|: a common factor leaves the fit unchanged (a power of two
        // leaves it bit for bit), and y^2 itself underflows to 0 below about
        // 1e-162 (a fit of nothing) and overflows above about 1e154.
        floatnum big = 0.0;
        for (sizenum i = 0; i < n; ++i)
            if (s * y[i] > big) big = s * y[i];
        const floatnum m = big > 0.0 && std::isfinite(big) ? std::ldexp(1.0, std::ilogb(big)) : 1.0;
        sizenum k = 0;
        for (sizenum i = 0; i < n; ++i) {
            if (!(s * y[i] > 0.0)) continue;
            const floatnum q = y[i] / m, y2 = q * q;
            f[k] = w ? std::fabs(w[i]) * y2 : y2;
            r[k] = std::log(s * y[i]);
            D[2 * k] = 1.0;
            D[2 * k + 1] = power ? std::log(x[i]) : x[i];
            ++k;
        }
        floatnum c[2];
        last = qxGenLSFit(D, k, 2, r, f, c, nullptr, nullptr, nullptr, 0);
        if (last < 0) return last;
        A = s * std::exp(c[0]);
        B = c[1];
    } else {
        A = coef[0];
        B = coef[1];
    }

    if (refine) {
        intnum noBudget = 0;
        intnum* budget = maxIter ? maxIter : &noBudget;
        floatnum cur = 0.0;
        Model(power, x, n, A, B, f);
        meanSqrErr(y, f, w, n, &cur);
        floatnum bestA = A, bestB = B, best = cur, prev = 2.0 * cur;
        intnum steps = 0;
        while (steps <= *budget && std::fabs(prev - cur) > prev * tolerance && cur > absTol) {
            prev = cur;
            for (sizenum i = 0; i < n; ++i) {
                const floatnum g = Basis(power, x[i], B), t = A * g;
                D[2 * i] = g;
                D[2 * i + 1] = power ? t * std::log(x[i]) : x[i] * t;
                r[i] = y[i] - t;
            }
            floatnum d[2];
            last = qxGenLSFit(D, n, 2, r, w, d, nullptr, nullptr, nullptr, 0);
            if (last < 0) return last;
            A += d[0];
            B += d[1];
            Model(power, x, n, A, B, f);
            meanSqrErr(y, f, w, n, &cur);
            ++steps;
            if (!std::isfinite(cur)) break;
            if (steps > *budget / 5 && cur > prev && cur > best) break;
            if (cur < best) {
                bestA = A;
                bestB = B;
                best = cur;
            }
        }
        A = bestA;
        B = bestB;
        *budget = steps;
    }
    *a = A;
    *b = B;

    if (z || mse) {
        floatnum* out = z ? z : y;
        floatnum sum = 0.0;
        // Each error is formed from y_i (and w_i) before f_i is stored over them.
        if (w) {
            for (sizenum i = 0; i < n; ++i) {
                const floatnum yi = y[i], wi = std::fabs(w[i]);
                const floatnum fi = A * Basis(power, x[i], B);
                out[i] = fi;
                sum += wi * ((fi - yi) * (fi - yi));
            }
        } else {
            for (sizenum i = n; i-- > 0;) {
                const floatnum yi = y[i];
                const floatnum fi = A * Basis(power, x[i], B);
                out[i] = fi;
                sum += (fi - yi) * (fi - yi);
            }
        }
        if (mse) *mse = sum / n;
    }
    return last;
}

}  // namespace kxcf

errnum qxExpFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* a, floatnum* b,
                floatnum* mse, intnum algorithm, floatnum* coef, floatnum tolerance, intnum* maxIter, floatnum absTol)
{
    // Any other selector would leave a and b unwritten behind a success code.
    if (algorithm != 0 && algorithm != 1) return kx::kSelectorErr;
    return kxcf::ExpPowerFit(false, x, y, weight, n, z, a, b, mse, algorithm == 1, coef, tolerance, maxIter, absTol);
}
