// Pieces shared by the robust fits: the best-of-three choice and the reweighting of
// the least-absolute-residual fits, the bisquare step and its leverage factors.
#pragma once
#include <cmath>

#include "kestrel/types.h"

namespace kxcf {

// Which of the initial (0), previous (1) and last (2) fits has the smallest mean
// absolute error; ties go to the initial, then to the previous fit. A NaN error never
// wins; -1 when all three are NaN.
inline int LARSelect(floatnum e0, floatnum ePrev, floatnum eLast)
{
    if (std::isnan(e0) && std::isnan(ePrev) && std::isnan(eLast)) return -1;
    const floatnum a = std::isnan(e0) ? INFINITY : e0, b = std::isnan(ePrev) ? INFINITY : ePrev,
                   c = std::isnan(eLast) ? INFINITY : eLast;
    if (a <= b && a <= c) return 0;
    if (b <= c) return 1;
    return 2;
}

// New LAR weights |w0_i / max(r_i, m)| from the fitted values f, with r_i = |y_i - f_i|
// and m = 0.01 median(r) (1e-7 when that is exactly 0). r is n doubles of scratch.
// Only a failed allocation of the median is reported.
errnum LARReweight(const floatnum* y, const floatnum* f, const floatnum* w0, sizenum n, floatnum* r, floatnum* out);

// The weighted median of the m sorted candidates c with weights cw: the first whose
// running weight reaches half the total. A zero total counts every candidate once; a
// total that is not a number gives -20068.
errnum WeightedMedian(const floatnum* c, const floatnum* cw, sizenum m, floatnum* med);

// The alternating weighted medians of the least-absolute-residual line from the start
// (s0, b0), at most `limit` passes, each coefficient clamped into [minB, maxB]
// (infinite bounds: none). *passes: the passes made; s, b, e: the best of the start,
// the last pass and the one before it (ties to the start, then the earlier).
// -20055 for two points at x = 0, -20075 from sort2, -20068 when every error is NaN.
errnum LARLineMedians(const floatnum* x, const floatnum* y, const floatnum* w, sizenum n, floatnum s0, floatnum b0,
                      const floatnum* maxB, const floatnum* minB, floatnum tol, intnum limit, floatnum absTol,
                      intnum* passes, floatnum* s, floatnum* b, floatnum* e);

// The line slope x_i + intercept into z (over y when z is null) when z or meanErr is
// asked for, and e into meanErr.
inline void LineOutputs(const floatnum* x, floatnum* y, sizenum n, floatnum* z, floatnum* meanErr, floatnum slope,
                        floatnum intercept, floatnum e)
{
    if (!z && !meanErr) return;
    floatnum* out = z ? z : y;
    for (sizenum i = 0; i < n; ++i) out[i] = slope * x[i] + intercept;
    if (meanErr) *meanErr = e;
}

// The bisquare step on the adjusted residuals adj_i (y_i - f_i). Outcome:
//   kRefit: wNew holds the new weights (times |w_i| with caller weights);
//   kScaleZero: the residual scale and its mean are 0, nothing written to wNew;
//   kTooManyRejected: at least `threshold` points got weight 0; wNew holds the
//   bisquare weights without the caller's factor.
// r and d are n doubles of scratch. Median failures (-20104 for NaN) are returned.
enum BiOutcome { kRefit, kScaleZero, kTooManyRejected };
errnum BisquareStep(const floatnum* y, const floatnum* f, const floatnum* adj, const floatnum* w, sizenum n,
                    sizenum threshold, floatnum* r, floatnum* d, floatnum* wNew, BiOutcome* outcome);

// The model values both robust families evaluate.
inline floatnum ExpAt(const floatnum* k, floatnum x) { return k[0] * std::exp(k[1] * x); }
inline floatnum PowerAt(const floatnum* k, floatnum x) { return k[0] * std::pow(x, k[1]); }
inline floatnum GaussAt(const floatnum* k, floatnum x)
{
    const floatnum t = (x - k[1]) / k[2];
    return k[0] * std::exp(-0.5 * (t * t));
}

// The adjustment factor from a leverage h and the weight magnitude v (1 unweighted).
inline floatnum AdjustFactor(floatnum h, floatnum v)
{
    const floatnum den = h > 0.9999 ? 9.999999999998899e-05 : 1.0 - h;
    return std::sqrt(v / den);
}

}  // namespace kxcf
