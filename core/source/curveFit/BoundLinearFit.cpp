// The bounded least-squares line. Everything after one pass over the data works on
// the five weighted sums, so the cost of the bounded solve does not depend on n.
//
// The objective F(s, b) = H0 s^2/2 + H2 b^2/2 + H1 s b - C0 s - C1 b is a convex
// quadratic on a box. When the free minimiser lies outside the box the minimum sits on
// an edge, and on an edge F is a convex parabola in the other coefficient, minimised by
// clamping its own minimiser. Trying the (at most four) edges therefore gives the
// exact bounded optimum in a fixed number of operations. (A barrier-damped iteration
// started from the clamped free minimiser stalls there: at a bound its damping is
// 2^52 times the barrier weight, so no step leaves the bound.)
#include "curveFit/BoundLinearFit.h"

#include <cmath>
#include <initializer_list>

#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"

namespace {

struct Sums {
    floatnum H0 = 0, H1 = 0, H2 = 0, C0 = 0, C1 = 0;
    floatnum F(floatnum s, floatnum b) const
    {
        return 0.5 * H0 * (s * s) + 0.5 * H2 * (b * b) + H1 * (s * b) - C0 * s - C1 * b;
    }
};

// The bounded minimiser of F; H2 > 0 (at least two points of non-zero weight).
void Solve(const Sums& q, const floatnum* mx, const floatnum* mn, floatnum* ps, floatnum* pb)
{
    const floatnum s = (q.H1 * q.C1 - q.H2 * q.C0) / (q.H1 * q.H1 - q.H0 * q.H2);
    const floatnum b = (q.C1 - s * q.H1) / q.H2;
    if (mn[0] <= s && s <= mx[0] && mn[1] <= b && b <= mx[1]) {
        *ps = s;
        *pb = b;
        return;
    }
    floatnum bestF = INFINITY, bs = NAN, bb = NAN;
    auto consider = [&](floatnum cs, floatnum cb) {
        const floatnum f = q.F(cs, cb);
        if (std::isnan(bs) || f < bestF) {
            bestF = f;
            bs = cs;
            bb = cb;
        }
    };
    // The slope on one of its bounds, the intercept best for it.
    auto slopeAt = [&](floatnum v) { consider(v, kxcf::ClampInto((q.C1 - v * q.H1) / q.H2, mx[1], mn[1])); };
    for (floatnum v : {mn[0], mx[0]})
        if (std::isfinite(v)) slopeAt(v);
    for (floatnum v : {mn[1], mx[1]}) {
        if (!std::isfinite(v)) continue;
        // All abscissae 0 (H0 = 0): F does not depend on the slope.
        const floatnum cs = q.H0 > 0.0 ? (q.C0 - v * q.H1) / q.H0 : 0.0;
        consider(kxcf::ClampInto(cs, mx[0], mn[0]), v);
    }
    // No finite bound and no free minimiser: every abscissa is the same, so any slope
    // fits as well as another; the one nearest 0.
    if (std::isnan(bs)) slopeAt(kxcf::ClampInto(0.0, mx[0], mn[0]));
    *ps = bs;
    *pb = bb;
}

}  // namespace

errnum qxBoundLinearFit(floatnum* x1, floatnum* y1, floatnum* weight1, sizenum nData, floatnum* maxBound,
                        floatnum* minBound, floatnum* fittedValue, floatnum* slope, floatnum* intercept,
                        floatnum* residue)
{
    if (nData < kxcf::FreeCoefficients(maxBound, minBound)) return kx::kTooFewSamplesErr;
    if (nData == 0) {
        *slope = maxBound[0];
        *intercept = maxBound[1];
        if (residue) *residue = 0.0;
        return 0;
    }
    // One point: a second one on the line the fixed coefficients allow through it.
    floatnum two[6];
    floatnum *x = x1, *y = y1, *w = weight1;
    sizenum n = nData;
    if (nData == 1) {
        const floatnum x0 = x1[0], y0 = y1[0];
        two[0] = x0;
        two[1] = x0 + 1.0;
        two[2] = y0;
        if (minBound[0] == maxBound[0] && minBound[1] == maxBound[1])
            two[3] = maxBound[0] * (x0 + 1.0) + maxBound[1];
        else if (minBound[0] == maxBound[0])
            two[3] = y0 + maxBound[0];
        else
            two[3] = x0 != 0.0 ? ((x0 + 1.0) * y0 - maxBound[1]) / x0 : y0 + 1.0;
        two[4] = two[5] = weight1 ? weight1[0] : 1.0;
        x = two;
        y = two + 2;
        w = weight1 ? two + 4 : nullptr;
        n = 2;
    }
    floatnum wmax = 0.0;
    if (w) {
        if (qxHasInfNaN(w, n)) return kx::kInfNaNErr;
        sizenum nonzero = 0;
        for (sizenum i = 0; i < n; ++i) {
            const floatnum a = std::fabs(w[i]);
            if (a != 0.0) ++nonzero;
            if (a > wmax) wmax = a;
        }
        if (nonzero == 1) return kx::kMustBeNonzeroErr;
        if (nonzero == 0) w = nullptr;  // all zero: unweighted
    }
    for (int i = 0; i < 2; ++i)
        if (minBound[i] > maxBound[i]) return kx::kBoundsOrderErr;

    Sums q;
    for (sizenum i = 0; i < n; ++i) {
        const floatnum W = w ? std::fabs(w[i]) / wmax : 1.0;
        const floatnum Wx = W * x[i];
        q.H0 += Wx * x[i];
        q.H1 += Wx;
        q.H2 += W;
        q.C0 += Wx * y[i];
        q.C1 += W * y[i];
    }
    // A NaN or an overflow in the data leaves no line to find.
    const floatnum sums[5] = {q.H0, q.H1, q.H2, q.C0, q.C1};
    if (qxHasInfNaN(sums, 5)) return kx::kInfNaNErr;
    floatnum s, b;
    Solve(q, maxBound, minBound, &s, &b);
    *slope = s;
    *intercept = b;
    if (residue) {
        const bool weighted = weight1 && w;  // all-zero weights count as none
        floatnum* out = fittedValue ? fittedValue : y1;
        floatnum sum = 0.0;
        for (sizenum i = 0; i < nData; ++i) {
            const floatnum yi = y1[i], xi = x1[i], wi = weighted ? std::fabs(weight1[i]) : 1.0;
            const floatnum f = xi * s + b, d = yi - f;
            out[i] = f;
            sum += wi * (d * d);
        }
        *residue = sum / nData;
    }
    return 0;
}
