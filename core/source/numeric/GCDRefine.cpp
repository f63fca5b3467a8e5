// Gauss-Newton refinement of an approximate polynomial factorisation and the
// row-weighted least-squares solver it runs on.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/LinAlg.h"
#include "linalg/QR.h"
#include "numeric/MultRoots.h"
#include "timeSeries/TimeSeries.h"
#include "utility/ErrorCodes.h"

namespace {

// Refines real factors g, u and v of p and q in place, with a weighted least-squares solve for
// each correction. GCDRefine normalises the polynomials, derives the row weights, and leaves the
// iteration to kxpoly::RefineSteps, which calls back into ScaLS and Residual. Unlike the complex
// version, one real buffer holds everything, weights included. Layout cuts it up, and
// GCDRefineWork gives the size the caller must provide.
constexpr floatnum kEps = 2.220446049250313e-16;

// The divisor for row i: a zero diagonal stands in as eps times the largest one.
floatnum DiagFloor(const floatnum* a, sizenum n)
{
    floatnum m = 0.0;
    for (int64_t i = 0; i < n; ++i) m = std::max(m, std::fabs(a[i * n + i]));
    return kEps * m;
}

// 1/|c| for |c| > 1, else 1.
inline floatnum RelWeight(floatnum c)
{
    const floatnum a = std::fabs(c);
    return a > 1.0 ? 1.0 / a : 1.0;
}

}  // namespace

// Expects descending powers. A leading 0 cannot be divided out, so such a polynomial is left as it
// is.
errnum MonicPoly(floatnum* p, sizenum n)
{
    const floatnum h = p[0];
    if (h == 0.0 || h == 1.0) return 0;
    for (sizenum i = 1; i < n; ++i) p[i] = p[i] / h;
    p[0] = 1.0;
    return 0;
}

// Solves R^T y = b using only the upper triangle of a, read down column i. The result goes to x,
// or over b when x is null.
errnum ForwardSub(const floatnum* a, sizenum n, floatnum* b, floatnum* x)
{
    if (x && x != b) std::memcpy(x, b, static_cast<size_t>(n) * sizeof(floatnum));
    floatnum* y = x ? x : b;
    const floatnum s = DiagFloor(a, n);
    for (int64_t i = 0; i < n; ++i) {
        floatnum t = y[i];
        for (int64_t j = 0; j < i; ++j) t -= a[j * n + i] * y[j];
        const floatnum d = a[i * n + i];
        y[i] = t / (d == 0.0 ? s : d);
    }
    return 0;
}

errnum BackwardSub(const floatnum* a, sizenum n, floatnum* b, floatnum* x)
{
    if (n < 1) return 0;
    if (x && x != b) std::memcpy(x, b, static_cast<size_t>(n) * sizeof(floatnum));
    floatnum* y = x ? x : b;
    const floatnum s = DiagFloor(a, n);
    auto diag = [&](int64_t i) {
        const floatnum d = a[i * n + i];
        return d == 0.0 ? s : d;
    };
    // The last row has no terms to subtract; handling it here keeps zero-length calls away from
    // qxDotProduct.
    y[n - 1] = y[n - 1] / diag(n - 1);
    for (int64_t i = n - 2; i >= 0; --i) {
        floatnum dot = 0.0;
        errnum e = qxDotProduct(const_cast<floatnum*>(a + i * n + i + 1), y + i + 1, static_cast<sizenum>(n - 1 - i),
                                &dot);
        if (e != 0) return e;
        // Entries i + 1 to n - 1 are already solved, so the row leaves one unknown.
        y[i] = (y[i] - dot) / diag(i);
    }
    return 0;
}

// deriveWeights must be true when ScaLS will be called with a null w: the derived weights take row
// more values at the end of work.
int64_t ScaLSWork(sizenum row, sizenum col, bool deriveWeights)
{
    const int64_t r = row, c = col;
    return r + 2 * r * c + r + c + (deriveWeights ? r : 0);
}

// Scales each row of a and b by its weight, solves by QR and corrects once. a is left weighted, so
// it has to be refilled before the next call, and row >= col is needed for R to fit its block.
errnum ScaLS(floatnum* a, sizenum row, sizenum col, const floatnum* b, const floatnum* w, floatnum* x,
             floatnum* work)
{
    const int64_t r = row, c = col;
    floatnum* tb = work;
    floatnum* Q = tb + r;
    floatnum* R = Q + r * c;  // col x col within the second row x col block
    floatnum* res = R + r * c;
    floatnum* f = res + r;
    if (!w) {
        // Lies just past f, in the extra space that ScaLSWork counts only for derived weights.
        floatnum* wd = f + c;
        for (int64_t i = 0; i < r; ++i) wd[i] = RelWeight(b[i]);
        w = wd;
    }
    for (int64_t i = 0; i < r; ++i) {
        tb[i] = w[i] * b[i];
        floatnum* ai = a + i * c;
        for (int64_t j = 0; j < c; ++j) ai[j] = w[i] * ai[j];
    }
    errnum e = qxQRWithoutPivot(a, row, col, 1, Q, R);
    if (e != 0) return e;
    e = qxTranspose(Q, row, col, nullptr);
    if (e != 0) return e;
    e = qxAxVect(Q, col, row, tb, x);
    if (e != 0) return e;
    // Checked here, unlike in the complex version, because the dot product inside can return an
    // error.
    e = BackwardSub(R, col, x, nullptr);
    if (e != 0) return e;

    // One correction step by the semi-normal equations R^T R c = a^T (tb - a x).
    e = qxAxVect(a, row, col, x, res);
    if (e != 0) return e;
    for (int64_t i = 0; i < r; ++i) res[i] = tb[i] - res[i];
    for (int64_t j = 0; j < c; ++j) f[j] = 0.0;
    for (int64_t i = 0; i < r; ++i) {
        const floatnum* ai = a + i * c;
        for (int64_t j = 0; j < c; ++j) f[j] += ai[j] * res[i];
    }
    // Turns f into R^-T f, which the backward solve then turns into the correction; ForwardSub has
    // no failing path to check.
    ForwardSub(R, col, f, nullptr);
    e = BackwardSub(R, col, f, nullptr);
    if (e != 0) return e;
    for (int64_t j = 0; j < c; ++j) x[j] += f[j];
    return 0;
}

errnum SylResMtrx(const floatnum* g, sizenum ng, const floatnum* u, sizenum nu, const floatnum* v, sizenum nv,
                  floatnum* a)
{
    kxpoly::SylRes(g, ng, u, nu, v, nv, a);
    return 0;
}

namespace {

// Holds sizes and borrowed pointers into the caller's work buffer; copying it does not copy the
// data.
struct RefineLayout {
    int64_t np, nq, rows, cols;
    floatnum *J, *b, *w, *d, *g, *u, *v, *pp, *pq, *bt, *ls;
};

RefineLayout Layout(sizenum ng, sizenum nu, sizenum nv, floatnum* base)
{
    RefineLayout L;
    L.np = int64_t(nu) + ng - 1;
    L.nq = int64_t(nv) + ng - 1;
    // For ng = 2, nu = 3, nv = 2: np = 4, nq = 3, so rows = 5 and cols = 4, one unknown for each
    // coefficient after a leading 1.
    L.rows = L.np + L.nq - 2;
    L.cols = int64_t(ng) + nu + nv - 3;
    floatnum* p = base;
    auto take = [&p](int64_t n) {
        floatnum* r = p;
        // Skips pointer arithmetic on a null base, so that GCDRefineWork can ask for the sizes
        // alone.
        if (p) p += n;
        return r;
    };
    L.J = take(L.rows * L.cols);
    L.b = take(L.rows);
    L.w = take(L.rows);
    L.d = take(L.cols);
    L.g = take(ng);
    L.u = take(nu);
    L.v = take(nv);
    L.pp = take(L.np);
    L.pq = take(L.nq);
    L.bt = take(L.rows);
    // Start of the solver's space; a slice taken after it would overlap ScaLS's work.
    L.ls = take(0);
    return L;
}

// b = (g u - p, g v - q) without the leading entries; the weighted max norm.
errnum Residual(const RefineLayout& L, const floatnum* p, const floatnum* q, const floatnum* g, sizenum ng,
                const floatnum* u, sizenum nu, const floatnum* v, sizenum nv, floatnum* b, floatnum* e)
{
    errnum err = qxConvolve(g, ng, u, nu, 0, L.pp);
    if (err == 0) err = qxConvolve(g, ng, v, nv, 0, L.pq);
    if (err != 0) return err;
    for (int64_t i = 1; i < L.np; ++i) b[i - 1] = L.pp[i] - p[i];
    // The p part fills b[0] to b[np - 2], so q[1] goes to b[np - 1]; the weights in GCDRefine use
    // the same index.
    for (int64_t i = 1; i < L.nq; ++i) b[L.np - 1 + i - 1] = L.pq[i] - q[i];
    floatnum m = 0.0;
    for (int64_t i = 0; i < L.rows; ++i) {
        const floatnum t = std::fabs(b[i] * L.w[i]);
        // Once m is NaN it stays NaN, so an invalid product shows up in the error returned.
        m = (t > m || std::isnan(t)) ? t : m;
    }
    *e = m;
    return 0;
}

}  // namespace

int64_t GCDRefineWork(sizenum ng, sizenum nu, sizenum nv)
{
    RefineLayout L = Layout(ng, nu, nv, nullptr);
    // The 4 * rows cover b, w and bt with one row to spare. No weight space is added for ScaLS
    // because GCDRefine passes its own.
    return L.rows * L.cols + 4 * L.rows + L.cols + int64_t(ng) + nu + nv + L.np + L.nq +
           ScaLSWork(static_cast<sizenum>(L.rows), static_cast<sizenum>(L.cols), false);
}

// The lengths of p and q follow from ng, nu and nv and must match them. On an error bke is not
// written.
errnum GCDRefine(floatnum* p, floatnum* q, floatnum* g, sizenum ng, floatnum* u, sizenum nu, floatnum* v,
                 sizenum nv, floatnum* bke, floatnum* work)
{
    RefineLayout L = Layout(ng, nu, nv, work);
    MonicPoly(p, static_cast<sizenum>(L.np));
    MonicPoly(q, static_cast<sizenum>(L.nq));
    MonicPoly(g, ng);
    MonicPoly(u, nu);
    MonicPoly(v, nv);
    // Comes after MonicPoly, because the weights have to fit the scaled coefficients that the
    // residual compares against.
    for (int64_t i = 1; i < L.np; ++i) L.w[i - 1] = RelWeight(p[i]);
    for (int64_t i = 1; i < L.nq; ++i) L.w[L.np - 1 + i - 1] = RelWeight(q[i]);

    floatnum e = 0.0;
    errnum err = Residual(L, p, q, g, ng, u, nu, v, nv, L.b, &e);
    if (err != 0) return err;
    const sizenum rows = static_cast<sizenum>(L.rows), cols = static_cast<sizenum>(L.cols);
    // Three constants give cols = 0: after normalisation each is fixed, and the starting error is
    // returned.
    if (cols < 1 || rows < cols) {  // nothing to adjust
        *bke = e;
        return 0;
    }
    // Step and trial use separate storage: the solve reads b and writes d, while the trial
    // residual goes to bt.
    err = kxpoly::RefineSteps(
        L, g, ng, u, nu, v, nv, e, [&] { return ScaLS(L.J, rows, cols, L.b, L.w, L.d, L.ls); },
        [&](floatnum* et) { return Residual(L, p, q, L.g, ng, L.u, nu, L.v, nv, L.bt, et); });
    if (err != 0) return err;
    *bke = e;
    return 0;
}
