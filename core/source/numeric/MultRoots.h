// Multiple roots of a polynomial and the approximate-GCD kernels beneath them.
// Polynomials here are in descending powers (index 0 the leading coefficient),
// matrices row-major. Workspace sizes are counted in 64 bits by the *Work helpers.
#pragma once
#include <cstdint>
#include <cstring>

#include "kestrel/types.h"

// The structured matrices of the root finder, over real or complex coefficients
// (the fill is the same for both).
namespace kxpoly {

// C_k(p): (n + k - 1) x k, column i holding p shifted down by i rows.
template <class T>
void Cauchy(const T* p, sizenum n, sizenum k, T* a)
{
    const int64_t rows = int64_t(n) + k - 1;
    std::memset(static_cast<void*>(a), 0, static_cast<size_t>(rows * k) * sizeof(T));
    for (int64_t i = 0; i < k; ++i)
        for (int64_t j = 0; j < n; ++j) a[(i + j) * k + i] = p[j];
}

// [C_{k+1}(q) | C_k(p)] for p of n and q of n - 1 coefficients.
template <class T>
void SylDis(const T* p, const T* q, sizenum n, sizenum k, T* a)
{
    const int64_t rows = int64_t(n) + k - 1, cols = 2 * int64_t(k) + 1;
    std::memset(static_cast<void*>(a), 0, static_cast<size_t>(rows * cols) * sizeof(T));
    for (int64_t i = 0; i <= k; ++i)
        for (int64_t j = 0; j + 1 < n; ++j) a[(i + j) * cols + i] = q[j];
    for (int64_t i = 0; i < k; ++i)
        for (int64_t j = 0; j < n; ++j) a[(i + j) * cols + k + 1 + i] = p[j];
}

// Jacobian of (g, u, v) -> (g u, g v) for monic factors, columns g[1..], u[1..], v[1..].
template <class T>
void SylRes(const T* g, sizenum ng, const T* u, sizenum nu, const T* v, sizenum nv, T* a)
{
    const int64_t mg = ng - 1, mu = nu - 1, mv = nv - 1;
    const int64_t np = mu + mg, nq = mv + mg, cols = mg + mu + mv;
    std::memset(static_cast<void*>(a), 0, static_cast<size_t>((np + nq) * cols) * sizeof(T));
    for (int64_t i = 0; i < mg; ++i) {
        for (int64_t j = 0; j <= mu; ++j) a[(i + j) * cols + i] = u[j];
        for (int64_t j = 0; j <= mv; ++j) a[(np + i + j) * cols + i] = v[j];
    }
    for (int64_t i = 0; i < mu; ++i)
        for (int64_t j = 0; j <= mg; ++j) a[(i + j) * cols + mg + i] = g[j];
    for (int64_t i = 0; i < mv; ++i)
        for (int64_t j = 0; j <= mg; ++j) a[(np + i + j) * cols + mg + mu + i] = g[j];
}

// One level of the structure stage: the m roots found of the cofactor. At the first
// level they become the distinct roots (m = 1: one root of multiplicity k); later
// each adds 1 to the multiplicity of the nearest root so far (squared distance, the
// lowest index on ties), and a single one a further k - 1.
inline void RecordLevel(const complexnum* found, int64_t m, int64_t k, bool first, complexnum* root, sizenum* mult,
                        sizenum& nr)
{
    if (first) {
        for (int64_t i = 0; i < m; ++i) root[i] = found[i];
        if (m == 1) {
            mult[0] = static_cast<sizenum>(k);
            nr = 1;
            return;
        }
        for (int64_t i = 0; i < m; ++i) mult[i] = 1;
        nr = static_cast<sizenum>(m);
        return;
    }
    for (int64_t i = 0; i < m; ++i) {
        sizenum best = 0;
        floatnum bestD = 0.0;
        for (sizenum j = 0; j < nr; ++j) {
            const floatnum dr = found[i].re - root[j].re, di = found[i].im - root[j].im;
            const floatnum d = dr * dr + di * di;
            if (j == 0 || d < bestD) {
                best = j;
                bestD = d;
            }
        }
        mult[best] += 1;
        if (m == 1) mult[best] += static_cast<sizenum>(k - 1);
    }
}

inline floatnum Minus(floatnum a, floatnum b) { return a - b; }
inline complexnum Minus(complexnum a, complexnum b) { return {a.re - b.re, a.im - b.im}; }

// The Gauss-Newton steps of the GCD refinement over real or complex factors: the
// Jacobian into lay.J, the correction lay.d by solve(), the trial factors
// (1, f[1] - d[.], ...), their residual lay.bt and its weighted size by resid(); a
// step is taken only when that size is strictly smaller (a NaN one ends it all).
// At most 200 steps; e holds the size of the factors kept.
template <class T, class Layout, class Solve, class Resid>
errnum RefineSteps(Layout& lay, T* g, sizenum ng, T* u, sizenum nu, T* v, sizenum nv, floatnum& e, Solve solve,
                   Resid resid)
{
    auto trial = [](const T* f, sizenum n, const T*& d, T* out) {
        out[0] = T{1.0};
        for (sizenum i = 1; i < n; ++i) out[i] = Minus(f[i], *d++);
    };
    for (int step = 0; step < 200; ++step) {
        SylRes(g, ng, u, nu, v, nv, lay.J);
        errnum err = solve();
        if (err != 0) return err;
        const T* d = lay.d;
        trial(g, ng, d, lay.g);
        trial(u, nu, d, lay.u);
        trial(v, nv, d, lay.v);
        floatnum et = 0.0;
        err = resid(&et);
        if (err != 0) return err;
        if (!(et < e)) break;
        std::memcpy(static_cast<void*>(g), lay.g, static_cast<size_t>(ng) * sizeof(T));
        std::memcpy(static_cast<void*>(u), lay.u, static_cast<size_t>(nu) * sizeof(T));
        std::memcpy(static_cast<void*>(v), lay.v, static_cast<size_t>(nv) * sizeof(T));
        std::memcpy(static_cast<void*>(lay.b), lay.bt, static_cast<size_t>(lay.rows) * sizeof(T));
        e = et;
    }
    return 0;
}

}  // namespace kxpoly

// --- approximate GCD refinement and scaled least squares -------------------------
// p[i] /= p[0] for i >= 1, then p[0] = 1; unchanged when p[0] is exactly 0 or 1.
errnum MonicPoly(floatnum* p, sizenum n);
// R^T x = b and R x = b with R the upper triangle of the n x n matrix a; a zero
// diagonal entry is replaced by 2^-52 max |R_ii|. x null solves in place in b.
errnum ForwardSub(const floatnum* a, sizenum n, floatnum* b, floatnum* x);
errnum BackwardSub(const floatnum* a, sizenum n, floatnum* b, floatnum* x);
// Doubles ScaLS needs in `work` for a row x col system (weights derived or given).
int64_t ScaLSWork(sizenum row, sizenum col, bool deriveWeights);
// Row-weighted least squares a x ~ b (row >= col) by economy QR and one
// semi-normal-equation correction. w null: w_i = 1/|b_i| where |b_i| > 1, else 1.
// a is overwritten by the weighted matrix.
errnum ScaLS(floatnum* a, sizenum row, sizenum col, const floatnum* b, const floatnum* w, floatnum* x,
             floatnum* work);
// Jacobian of (g, u, v) -> (g u, g v) for monic factors: (np + nq) x (mg + mu + mv).
errnum SylResMtrx(const floatnum* g, sizenum ng, const floatnum* u, sizenum nu, const floatnum* v, sizenum nv,
                  floatnum* a);
int64_t GCDRefineWork(sizenum ng, sizenum nu, sizenum nv);
// Gauss-Newton refinement of p ~ g u, q ~ g v; p, q, g, u, v are made monic in
// place, *bke receives the weighted residual of the accepted factors.
errnum GCDRefine(floatnum* p, floatnum* q, floatnum* g, sizenum ng, floatnum* u, sizenum nu, floatnum* v,
                 sizenum nv, floatnum* bke, floatnum* work);

// --- multiplicity structure ---------------------------------------------------------
// The n - 1 roots of p (p[0] != 0) as companion eigenvalues; work (n - 1)^2 doubles.
errnum PolyRootsCompMtrx(const floatnum* p, sizenum n, complexnum* root, floatnum* work);
// [C_{k+1}(q) | C_k(p)], (n + k - 1) x (2k + 1), for p of n and q of n - 1 coefficients.
errnum SylDisMtrx(const floatnum* p, const floatnum* q, sizenum n, sizenum k, floatnum* a);
// C_k(p): (n + k - 1) x k, column i holding p shifted down by i rows.
errnum CauchyMtrx(const floatnum* p, sizenum n, sizenum k, floatnum* a);
// Distinct roots and multiplicities of the monic p (n >= 4 coefficients); root and
// mult need room for n - 1.
errnum GCDRoot(const floatnum* p, sizenum n, floatnum tol, complexnum* root, sizenum* mult, sizenum* nroot);
// True when every non-real root sits beside a partner of equal multiplicity.
bool CheckCDBConjPair(const complexnum* root, const sizenum* mult, sizenum nr);

// --- refinement on the pejorative manifold ------------------------------------------
int64_t CoefOpJacobianWork(sizenum nr, sizenum sm);
// gl: the sm coefficients below the leading 1 of prod (x - z_j)^l_j; a: its sm x nr
// Jacobian with respect to the roots.
errnum CoefOpJacobian(const complexnum* root, const sizenum* mult, sizenum nr, sizenum sm, complexnum* gl,
                      complexnum* a, complexnum* work);
// Gauss-Newton on the roots with the multiplicities held; -20062 without convergence
// (the roots then hold the last iterate).
errnum PejRoot(floatnum* p, sizenum n, complexnum* root, const sizenum* mult, sizenum nr);

// --- the driver ---------------------------------------------------------------------
// Roots of a[0] + a[1] x + a[2] x^2 (a[0], a[2] nonzero).
errnum Quadratic(const floatnum* a, complexnum* root);
struct absroot {
    sizenum mult;
    floatnum absv;
    complexnum root;
};
int CompAbsDescend(const void* x, const void* y);

// --- the complex-coefficient twins ---------------------------------------------------
// Same names and layouts on complexnum polynomials and matrices. Weights, singular
// values and residual norms stay real and live in the rwork arrays. CoefOpJacobian and
// CompAbsDescend serve both finders unchanged.

// max(|re|, |im|) sqrt(1 + (min/max)^2); 0 for 0.
floatnum CxAbs(complexnum x);
// Unchanged when p[0] is exactly 0 + 0i or 1 + 0i; otherwise p[i] / p[0] by qxCxDiv.
errnum MonicPoly(complexnum* p, sizenum n);
// R^H x = b and R x = b; a pivot with both parts 0 is replaced by 2^-52 max |R_ii|.
errnum ForwardSub(const complexnum* a, sizenum n, complexnum* b, complexnum* x);
errnum BackwardSub(const complexnum* a, sizenum n, complexnum* b, complexnum* x);
// Complex values of `work` and doubles of `rwork` for a row x col system.
int64_t CxScaLSWork(sizenum row, sizenum col);
int64_t CxScaLSRWork(sizenum row, bool deriveWeights);
// Row-weighted least squares with real weights (w null: 1/|b_i| where |b_i| > 1).
errnum ScaLS(complexnum* a, sizenum row, sizenum col, const complexnum* b, const floatnum* w, complexnum* x,
             complexnum* work, floatnum* rwork);
errnum SylResMtrx(const complexnum* g, sizenum ng, const complexnum* u, sizenum nu, const complexnum* v,
                  sizenum nv, complexnum* a);
int64_t CxGCDRefineWork(sizenum ng, sizenum nu, sizenum nv);
int64_t CxGCDRefineRWork(sizenum ng, sizenum nu, sizenum nv);
errnum GCDRefine(complexnum* p, complexnum* q, complexnum* g, sizenum ng, complexnum* u, sizenum nu, complexnum* v,
                 sizenum nv, floatnum* bke, complexnum* work, floatnum* rwork);
// work: (n - 1)^2 complex values.
errnum PolyRootsCompMtrx(const complexnum* p, sizenum n, complexnum* root, complexnum* work);
errnum SylDisMtrx(const complexnum* p, const complexnum* q, sizenum n, sizenum k, complexnum* a);
errnum CauchyMtrx(const complexnum* p, sizenum n, sizenum k, complexnum* a);
// The structure as found: there is no pairing of conjugates for complex data.
errnum GCDRoot(const complexnum* p, sizenum n, floatnum tol, complexnum* root, sizenum* mult, sizenum* nroot);
errnum PejRoot(complexnum* p, sizenum n, complexnum* root, const sizenum* mult, sizenum nr);
// Roots of a[0] + a[1] x + a[2] x^2 with complex coefficients (a[0], a[2] nonzero).
errnum Quadratic(const complexnum* a, complexnum* root);
