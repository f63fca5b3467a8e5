/*
 * Turns the residuals of a current fit into the weights for the next one, by inverse absolute
 * residuals or by the bisquare rule, and picks weighted medians from sorted candidates. Nothing is
 * kept between calls: scratch and result arrays belong to the caller, and a bisquare outcome tells
 * it whether new weights are ready for a refit.
 */
#include "curveFit/RobustWork.h"

#include <cmath>

#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"

namespace kxcf {

errnum WeightedMedian(const floatnum* c, const floatnum* cw, sizenum m, floatnum* med)
{
    floatnum S = 0.0;
    for (sizenum i = 0; i < m; ++i) S += cw[i];
    // One test on the sum suffices, since a NaN weight makes the whole total NaN.
    if (std::isnan(S)) return kx::kInfNaNErr;
    const bool unit = S == 0.0;
    if (unit) S = m;
    floatnum run = 0.0;
    for (sizenum i = 0; i < m; ++i) {
        run += unit ? 1.0 : cw[i];
        // Weights 1, 1, 3 total 5, so the running sums 1, 2, 5 first reach 2.5 at the third
        // candidate.
        if (run >= S / 2.0) {
            *med = c[i];
            return 0;
        }
    }
    *med = c[m - 1];  // rounding of the running sum: the largest candidate
    return 0;
}

errnum LARReweight(const floatnum* y, const floatnum* f, const floatnum* w0, sizenum n, floatnum* r, floatnum* out)
{
    for (sizenum i = 0; i < n; ++i) r[i] = std::fabs(y[i] - f[i]);
    floatnum med = NAN;
    // The median's code is not otherwise examined (a NaN residual leaves a NaN floor),
    // but a refused copy would silently change the fit.
    if (qxMedian(r, n, &med) == kx::kOutOfMemoryErr) return kx::kOutOfMemoryErr;
    // The floor bounds the weight of points the fit nearly hits: a median of 2 gives 0.02, so a
    // zero residual gets weight 50 instead of a division by zero.
    floatnum m = 0.01 * med;
    if (m == 0.0) m = 1e-7;
    for (sizenum i = 0; i < n; ++i) {
        const floatnum v = w0 ? w0[i] : 1.0;
        out[i] = std::fabs(v / (r[i] > m ? r[i] : m));
    }
    return 0;
}

errnum BisquareStep(const floatnum* y, const floatnum* f, const floatnum* adj, const floatnum* w, sizenum n,
                    sizenum threshold, floatnum* r, floatnum* d, floatnum* wNew, BiOutcome* outcome)
{
    for (sizenum i = 0; i < n; ++i) r[i] = adj[i] * (y[i] - f[i]);
    floatnum mr = 0.0;
    errnum e = qxMedian(r, n, &mr);
    if (e < 0) return e;
    floatnum dmax = -1.0;
    for (sizenum i = 0; i < n; ++i) {
        d[i] = std::fabs(r[i] - mr);
        if (d[i] > dmax) dmax = d[i];
    }
    // All residuals equal: the deviations from their median say nothing.
    if (std::fabs(mr) >= dmax)
        for (sizenum i = 0; i < n; ++i) d[i] = std::fabs(r[i]);
    floatnum s = 0.0;
    e = qxMedian(d, n, &s);
    if (e < 0) return e;
    // The median deviation is 0 when more than half the deviations are; the mean still gives a
    // scale if one of them is not.
    if (s == 0.0) {
        e = qxMean(d, n, &s);
        if (e < 0) return e;
        if (s == 0.0) {
            *outcome = kScaleZero;
            return 0;
        }
    }
    // Residuals from about 6.95 s upwards get weight 0. At half that cutoff u is 0.5 and the
    // weight is 0.75 squared, 0.5625.
    const floatnum k = 0.6745 / (s * 4.685);
    sizenum zeros = 0;
    for (sizenum i = 0; i < n; ++i) {
        const floatnum u = k * r[i];
        if (std::fabs(u) >= 1.0) {
            wNew[i] = 0.0;
            ++zeros;
        } else {
            const floatnum t = 1.0 - u * u;
            wNew[i] = t * t;
        }
    }
    // Counted before the caller's weights are applied, so points the caller weighted 0 do not
    // count as rejected.
    if (zeros >= threshold) {
        *outcome = kTooManyRejected;
        return 0;
    }
    if (w)
        for (sizenum i = 0; i < n; ++i) wNew[i] *= std::fabs(w[i]);
    *outcome = kRefit;
    return 0;
}

}  // namespace kxcf
