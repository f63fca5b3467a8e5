// The complex twins of the approximate-GCD kernels: triangular solves with R and R^H,
// the row-weighted least squares with real weights, and the Gauss-Newton refinement
// of p ~ g u, q ~ g v.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "linalg/LinAlg.h"
#include "linalg/QR.h"
#include "numeric/MultRoots.h"
#include "timeSeries/TimeSeries.h"
#include "utility/ErrorCodes.h"

namespace {

// Improves approximate complex factors g, u and v so that g u and g v come closer to p and q.
// GCDRefine makes all five polynomials monic, cuts the caller's buffers into slices with CxLayout,
// and gives kxpoly::RefineSteps two callbacks: ScaLS solves for a step and CxResidual measures a
// trial. The weights are set once from the monic p and q, and the solves and residuals then share
// them. Buffer sizes come from the matching Work functions, which must stay in step with the
// layout.
constexpr floatnum kEps = 2.220446049250313e-16;

inline complexnum Mul(complexnum x, complexnum y) { return {x.re * y.re - x.im * y.im, x.im * y.re + x.re * y.im}; }
inline complexnum Div(complexnum x, complexnum y)
{
    complexnum z;
    qxCxDiv(x.re, x.im, y.re, y.im, &z.re, &z.im);
    return z;
}

// A pivot with both parts 0 stands in as eps times the largest diagonal modulus.
complexnum Pivot(const complexnum* a, sizenum n, int64_t i, floatnum s)
{
    const complexnum d = a[i * n + i];
    return (d.re == 0.0 && d.im == 0.0) ? complexnum{s, 0.0} : d;
}

floatnum DiagFloor(const complexnum* a, sizenum n)
{
    floatnum m = 0.0;
    for (int64_t i = 0; i < n; ++i) m = std::max(m, CxAbs(a[i * n + i]));
    return kEps * m;
}

// Errors count relative to large coefficients and absolutely for small ones: |c| = 200 gives
// 0.005, while |c| = 0.01 gives 1, so tiny coefficients never blow up a row.
inline floatnum RelWeight(complexnum c)
{
    const floatnum a = CxAbs(c);
    return a > 1.0 ? 1.0 / a : 1.0;
}

// Chooses where a solve runs: a null x means in place on b, otherwise b is copied to x and kept.
// The two may be equal but must not partly overlap, because of the memcpy.
complexnum* Target(sizenum n, complexnum* b, complexnum* x)
{
    if (x && x != b) std::memcpy(static_cast<void*>(x), b, static_cast<size_t>(n) * sizeof(complexnum));
    return x ? x : b;
}

}  // namespace

// Factoring out the larger part keeps the squares in range: 3e200 + 4e200i gives r = 0.75 and
// 4e200 * 1.25 = 5e200, where squaring the parts directly would overflow.
floatnum CxAbs(complexnum x)
{
    const floatnum a = std::fabs(x.re), b = std::fabs(x.im);
    const floatnum M = std::max(a, b), m = std::min(a, b);
    if (M == 0.0) return 0.0;
    const floatnum r = m / M;
    return M * std::sqrt(1.0 + r * r);
}

// Coefficients are in descending powers, so p[0] leads. A leading 0 leaves the polynomial
// unchanged.
errnum MonicPoly(complexnum* p, sizenum n)
{
    const complexnum h = p[0];
    if (h.im == 0.0 && (h.re == 0.0 || h.re == 1.0)) return 0;
    for (sizenum i = 1; i < n; ++i) p[i] = Div(p[i], h);
    // Stored as an exact 1 instead of a computed quotient, since CxResidual leaves the leading
    // entries out.
    p[0] = {1.0, 0.0};
    return 0;
}

// Solves R^H y = b from the top row down. Only the upper triangle of a is read: element (i, j) of
// R^H is the conjugate of a[j * n + i].
errnum ForwardSub(const complexnum* a, sizenum n, complexnum* b, complexnum* x)
{
    complexnum* y = Target(n, b, x);
    const floatnum s = DiagFloor(a, n);
    for (int64_t i = 0; i < n; ++i) {
        complexnum t = y[i];
        for (int64_t j = 0; j < i; ++j) {
            const complexnum r = a[j * n + i];
            const complexnum pr = Mul({r.re, -r.im}, y[j]);
            t.re -= pr.re;
            t.im -= pr.im;
        }
        const complexnum d = Pivot(a, n, i, s);
        y[i] = Div(t, {d.re, -d.im});
    }
    return 0;
}

// Solves R y = b from the last row up, so each y[j] with j > i is already final when row i uses
// it.
errnum BackwardSub(const complexnum* a, sizenum n, complexnum* b, complexnum* x)
{
    if (n < 1) return 0;
    complexnum* y = Target(n, b, x);
    const floatnum s = DiagFloor(a, n);
    for (int64_t i = n - 1; i >= 0; --i) {
        complexnum t = y[i];
        for (int64_t j = i + 1; j < n; ++j) {
            const complexnum pr = Mul(a[i * n + j], y[j]);
            t.re -= pr.re;
            t.im -= pr.im;
        }
        y[i] = Div(t, Pivot(a, n, i, s));
    }
    return 0;
}

// Adds up tb, Q, R, res and f as ScaLS lays them out; 5 rows and 3 columns need 5 + 30 + 5 + 3 =
// 43 values.
int64_t CxScaLSWork(sizenum row, sizenum col)
{
    const int64_t r = row, c = col;
    return r + 2 * r * c + r + c;
}

int64_t CxScaLSRWork(sizenum row, bool deriveWeights) { return deriveWeights ? int64_t(row) : 0; }

// Weighted least squares by QR plus one correction. The rows of a are overwritten with their
// weighted values, so the caller has to rebuild a before another solve. R is read as col x col
// inside a row x col block, which needs row >= col. With w null, rwork must hold row values;
// otherwise it is not touched.
errnum ScaLS(complexnum* a, sizenum row, sizenum col, const complexnum* b, const floatnum* w, complexnum* x,
             complexnum* work, floatnum* rwork)
{
    const int64_t r = row, c = col;
    complexnum* tb = work;
    complexnum* Q = tb + r;
    complexnum* R = Q + r * c;
    complexnum* res = R + r * c;
    complexnum* f = res + r;
    if (!w) {
        for (int64_t i = 0; i < r; ++i) rwork[i] = RelWeight(b[i]);
        w = rwork;
    }
    for (int64_t i = 0; i < r; ++i) {
        tb[i] = {w[i] * b[i].re, w[i] * b[i].im};
        complexnum* ai = a + i * c;
        for (int64_t j = 0; j < c; ++j) ai[j] = {w[i] * ai[j].re, w[i] * ai[j].im};
    }
    errnum e = qxCxQRWithoutPivot(a, row, col, 1, Q, R);
    if (e != 0) return e;
    e = qxCxTranspose(Q, row, col, nullptr);
    if (e != 0) return e;
    e = qxAxVectCx(Q, col, row, tb, x);
    if (e != 0) return e;
    BackwardSub(R, col, x, nullptr);

    // One correction by the semi-normal equations R^H R c = a^H (tb - a x).
    e = qxAxVectCx(a, row, col, x, res);
    if (e != 0) return e;
    // The residual uses the weighted a and tb, so it relies on the factorisation having left a
    // intact.
    for (int64_t i = 0; i < r; ++i) res[i] = {tb[i].re - res[i].re, tb[i].im - res[i].im};
    for (int64_t j = 0; j < c; ++j) f[j] = {0.0, 0.0};
    for (int64_t i = 0; i < r; ++i) {
        const complexnum* ai = a + i * c;
        for (int64_t j = 0; j < c; ++j) {
            const complexnum pr = Mul({ai[j].re, -ai[j].im}, res[i]);
            f[j].re += pr.re;
            f[j].im += pr.im;
        }
    }
    // R^H z = f has to be solved before R c = z; both run in place in f.
    ForwardSub(R, col, f, nullptr);
    BackwardSub(R, col, f, nullptr);
    for (int64_t j = 0; j < c; ++j) x[j] = {x[j].re + f[j].re, x[j].im + f[j].im};
    return 0;
}

errnum SylResMtrx(const complexnum* g, sizenum ng, const complexnum* u, sizenum nu, const complexnum* v,
                  sizenum nv, complexnum* a)
{
    kxpoly::SylRes(g, ng, u, nu, v, nv, a);
    return 0;
}

namespace {

// Sizes and slices of one refinement. The pointers refer to the caller's buffers, so nothing here
// is freed.
struct CxRefineLayout {
    int64_t np, nq, rows, cols;
    complexnum *J, *b, *d, *g, *u, *v, *pp, *pq, *bt, *ls;
    floatnum* w;
};

CxRefineLayout CxLayout(sizenum ng, sizenum nu, sizenum nv, complexnum* base, floatnum* rbase)
{
    CxRefineLayout L;
    L.np = int64_t(nu) + ng - 1;
    L.nq = int64_t(nv) + ng - 1;
    // Both leading residuals are dropped from the rows, and the three leading ones of g, u and v
    // from the unknowns. For ng = 3, nu = 3, nv = 2: np = 5, nq = 4, rows = 7, cols = 5.
    L.rows = L.np + L.nq - 2;
    L.cols = int64_t(ng) + nu + nv - 3;
    complexnum* p = base;
    // With a null base only the sizes are computed and the pointers stay null, which is how the
    // Work functions use it.
    auto take = [&p](int64_t n) {
        complexnum* r = p;
        if (p) p += n;
        return r;
    };
    L.J = take(L.rows * L.cols);
    L.b = take(L.rows);
    L.d = take(L.cols);
    L.g = take(ng);
    L.u = take(nu);
    L.v = take(nv);
    L.pp = take(L.np);
    L.pq = take(L.nq);
    L.bt = take(L.rows);
    // Takes no length: ls is whatever remains, so it must stay the last slice.
    L.ls = take(0);
    L.w = rbase;
    return L;
}

// b = (g u - p, g v - q) without the leading entries; the weighted max modulus.
errnum CxResidual(const CxRefineLayout& L, const complexnum* p, const complexnum* q, const complexnum* g,
                  sizenum ng, const complexnum* u, sizenum nu, const complexnum* v, sizenum nv, complexnum* b,
                  floatnum* e)
{
    errnum err = qxCxConvolve(g, ng, u, nu, L.pp, 0);
    if (err == 0) err = qxCxConvolve(g, ng, v, nv, L.pq, 0);
    if (err != 0) return err;
    for (int64_t i = 1; i < L.np; ++i) b[i - 1] = {L.pp[i].re - p[i].re, L.pp[i].im - p[i].im};
    // The q block starts right after the np - 1 entries of p: with np = 5, q[1] lands in b[4].
    for (int64_t i = 1; i < L.nq; ++i) b[L.np - 2 + i] = {L.pq[i].re - q[i].re, L.pq[i].im - q[i].im};
    floatnum m = 0.0;
    for (int64_t i = 0; i < L.rows; ++i) {
        // The weights enter only the norm; b itself stays unweighted because ScaLS applies them to
        // its right-hand side.
        const floatnum t = CxAbs({b[i].re * L.w[i], b[i].im * L.w[i]});
        // A NaN is taken over and then stays, since no later comparison with it is true; a broken
        // trial cannot look like a small error.
        m = (t > m || std::isnan(t)) ? t : m;
    }
    *e = m;
    return 0;
}

}  // namespace

int64_t CxGCDRefineWork(sizenum ng, sizenum nu, sizenum nv)
{
    CxRefineLayout L = CxLayout(ng, nu, nv, nullptr, nullptr);
    // The 2 * rows are b and bt. For ng = 3, nu = 3, nv = 2 this is 35 + 14 + 5 + 8 + 9 = 71, plus
    // 89 for ScaLS, 160 in all.
    return L.rows * L.cols + 2 * L.rows + L.cols + int64_t(ng) + nu + nv + L.np + L.nq +
           CxScaLSWork(static_cast<sizenum>(L.rows), static_cast<sizenum>(L.cols));
}

int64_t CxGCDRefineRWork(sizenum ng, sizenum nu, sizenum nv)
{
    return CxLayout(ng, nu, nv, nullptr, nullptr).rows;
}

// p and q must have nu + ng - 1 and nv + ng - 1 coefficients; their lengths are not passed. All
// five polynomials are rescaled in place, and bke is written only on success.
errnum GCDRefine(complexnum* p, complexnum* q, complexnum* g, sizenum ng, complexnum* u, sizenum nu, complexnum* v,
                 sizenum nv, floatnum* bke, complexnum* work, floatnum* rwork)
{
    CxRefineLayout L = CxLayout(ng, nu, nv, work, rwork);
    MonicPoly(p, static_cast<sizenum>(L.np));
    MonicPoly(q, static_cast<sizenum>(L.nq));
    MonicPoly(g, ng);
    MonicPoly(u, nu);
    MonicPoly(v, nv);
    for (int64_t i = 1; i < L.np; ++i) L.w[i - 1] = RelWeight(p[i]);
    for (int64_t i = 1; i < L.nq; ++i) L.w[L.np - 2 + i] = RelWeight(q[i]);

    floatnum e = 0.0;
    errnum err = CxResidual(L, p, q, g, ng, u, nu, v, nv, L.b, &e);
    if (err != 0) return err;
    const sizenum rows = static_cast<sizenum>(L.rows), cols = static_cast<sizenum>(L.cols);
    // rows - cols equals ng - 1, so for ng >= 1 only the case of three constants stops here.
    if (cols < 1 || rows < cols) {  // nothing to adjust
        *bke = e;
        return 0;
    }
    // The solve reads J and b and leaves the step in d; L.w is given, so no rwork is needed.
    // Trials are measured from the layout's own g, u and v into bt, which keeps the current
    // residual b.
    err = kxpoly::RefineSteps(
        L, g, ng, u, nu, v, nv, e, [&] { return ScaLS(L.J, rows, cols, L.b, L.w, L.d, L.ls, nullptr); },
        [&](floatnum* et) { return CxResidual(L, p, q, L.g, ng, L.u, nu, L.v, nv, L.bt, et); });
    if (err != 0) return err;
    *bke = e;
    return 0;
}
