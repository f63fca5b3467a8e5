// Stage-structure conversions of an IIR cascade: pairs of second-order stages merged
// into fourth-order stages by convolution, fourth-order stages split into second-order
// stages through the roots of their polynomials.
#include <cmath>
#include <cstdint>
#include <utility>

#include "filters/IIRDesign.h"
#include "numeric/Numeric.h"
#include "timeSeries/TimeSeries.h"

errnum From2ndTo4th(const floatnum* a, sizenum na, const floatnum* b, sizenum nb, sizenum stages,
                    floatnum* resulta, sizenum resultan, floatnum* resultb, sizenum resultbn)
{
    const int64_t st = stages, s4 = (st + 1) >> 1;
    if (!(2 * st <= na && 3 * st <= nb && 4 * s4 <= resultan && 5 * s4 <= resultbn)) return kx::kCascadeErr;
    if (st & 1) {
        resulta[0] = a[0];
        resulta[1] = a[1];
        resulta[2] = resulta[3] = 0.0;
        resultb[0] = b[0];
        resultb[1] = b[1];
        resultb[2] = b[2];
        resultb[3] = resultb[4] = 0.0;
        a += 2;
        b += 3;
        resulta += 4;
        resultb += 5;
    }
    errnum err = 0;
    for (int64_t k = 0; k < st >> 1; ++k, a += 4, b += 6, resulta += 4, resultb += 5) {
        const floatnum p[3] = {1.0, a[0], a[1]}, q[3] = {1.0, a[2], a[3]};
        floatnum den[5];
        err = qxConvolve(p, 3, q, 3, 0, den);
        if (err < 0) return err;
        for (int i = 0; i < 4; ++i) resulta[i] = den[i + 1];
        err = qxConvolve(b, 3, b + 3, 3, 0, resultb);
        if (err < 0) return err;
    }
    return err;
}

namespace {

// The roots to build the two quadratic factors from: the first distinct root and the
// third one (the second when there are two, the first when there is one). The finder
// lists each complex root beside its conjugate, so the two belong to different pairs.
void PickRoots(const complexnum* root, sizenum n, complexnum* r0, complexnum* r2)
{
    *r0 = root[0];
    *r2 = n >= 3 ? root[2] : (n == 2 ? root[1] : root[0]);
}

inline floatnum Norm2(complexnum r) { return r.re * r.re + r.im * r.im; }

// Distinct roots of the quartic p (constant term first) and the sum of their
// multiplicities.
errnum QuarticRoots(const floatnum* p, complexnum* root, sizenum* nroot, int64_t* q)
{
    // The finder needs room for as many entries as there are coefficients.
    complexnum scratch[5];
    sizenum mult[5] = {0, 0, 0, 0, 0};
    sizenum nrefined = 0;
    const errnum err = qxMultPolyRoots(p, 5, 0, -1.0, root, nroot, scratch, mult, &nrefined);
    if (err < 0) return err;
    *q = 0;
    for (sizenum i = 0; i < *nroot && i < 5; ++i) *q += mult[i];
    return err;
}


// Residual of (1 + g0 x + g1 x^2)(1 + g2 x + g3 x^2) against the quartic
// 1 + c[0] x + ... + c[3] x^4, into r; returns its largest magnitude.
floatnum FactorResidual(const floatnum* c, const floatnum* g, floatnum* r)
{
    r[0] = g[0] + g[2] - c[0];
    r[1] = g[1] + g[0] * g[2] + g[3] - c[1];
    r[2] = g[0] * g[3] + g[1] * g[2] - c[2];
    r[3] = g[1] * g[3] - c[3];
    floatnum m = 0.0;
    for (int i = 0; i < 4; ++i) m = std::fmax(m, std::fabs(r[i]));
    return m;
}

// Newton's method on the four coefficient equations of the factors, from g; the best
// factors met go to f with their residual in *best when they improve on it.
void NewtonFactors(const floatnum* c, const floatnum* start, floatnum scale, floatnum* f, floatnum* best)
{
    floatnum g[4] = {start[0], start[1], start[2], start[3]}, r[4];
    floatnum last = FactorResidual(c, g, r);
    for (int it = 0; it < 60; ++it) {
        // Jacobian in (g0, g1, g2, g3), solved by elimination with partial pivoting.
        floatnum J[4][5] = {{1.0, 0.0, 1.0, 0.0, -r[0]},
                            {g[2], 1.0, g[0], 1.0, -r[1]},
                            {g[3], g[2], g[1], g[0], -r[2]},
                            {0.0, g[3], 0.0, g[1], -r[3]}};
        for (int col = 0; col < 4; ++col) {
            int piv = col;
            for (int i = col + 1; i < 4; ++i)
                if (std::fabs(J[i][col]) > std::fabs(J[piv][col])) piv = i;
            if (!(J[piv][col] != 0.0)) return;
            for (int j = 0; j < 5; ++j) std::swap(J[col][j], J[piv][j]);
            for (int i = col + 1; i < 4; ++i) {
                const floatnum m = J[i][col] / J[col][col];
                for (int j = col; j < 5; ++j) J[i][j] -= m * J[col][j];
            }
        }
        floatnum d[4];
        for (int i = 3; i >= 0; --i) {
            floatnum v = J[i][4];
            for (int j = i + 1; j < 4; ++j) v -= J[i][j] * d[j];
            d[i] = v / J[i][i];
        }
        for (int i = 0; i < 4; ++i) g[i] += d[i];
        const floatnum now = FactorResidual(c, g, r);
        if (!(now < 1e3 * last) || !(now < 1e3 * scale)) return;  // diverging or NaN
        last = now;
        if (now < *best) {
            *best = now;
            for (int i = 0; i < 4; ++i) f[i] = g[i];
            if (now <= 1e-16 * scale) return;
        }
    }
}

// Refines the two quadratic factors (1 + f0 x + f1 x^2)(1 + f2 x + f3 x^2) of the quartic
// 1 + c[0] x + ... + c[3] x^4. The root finder may merge two close simple root pairs into
// one double pair within its tolerance (the crowded poles of a narrow or low band), and
// factors built from its roots are then wrong by far more than rounding. The factors are
// refined only when they do not reproduce the quartic to rounding, and the refined ones
// are kept only when they reproduce it better.
void RefineQuadraticFactors(const floatnum* c, floatnum* f)
{
    floatnum scale = 1.0;
    for (int i = 0; i < 4; ++i) scale = std::fmax(scale, std::fabs(c[i]));
    floatnum r[4];
    floatnum best = FactorResidual(c, f, r);
    if (!(best > 1e-14 * scale)) return;
    const floatnum f0[4] = {f[0], f[1], f[2], f[3]};
    if (!(f0[0] == f0[2] && f0[1] == f0[3])) {
        NewtonFactors(c, f0, scale, f, &best);
        if (best <= 1e-14 * scale) return;
    }
    // Two equal factors make the Newton matrix singular: start from the two pairs
    // pulled apart, in radius or in angle, by a few multiples of the distance the
    // residual suggests. Roots u +- iv of 1 + p x + q x^2: q = 1/(u^2 + v^2), p = -2 u q.
    const floatnum p = f0[0], q = f0[1];
    const floatnum u = -p / (2.0 * q), v2 = 1.0 / q - u * u;
    const floatnum v = v2 > 0.0 ? std::sqrt(v2) : 0.0;
    const floatnum h0 = std::sqrt(best / scale);
    for (floatnum h : {h0, 10.0 * h0, 100.0 * h0, 0.1 * h0}) {
        for (int mode = 0; mode < 2; ++mode) {
            floatnum g[4];
            for (int side = 0; side < 2; ++side) {
                const floatnum sgn = side == 0 ? 1.0 : -1.0;
                const floatnum uu = mode == 0 ? u * (1.0 + sgn * h) : u;
                const floatnum vv = mode == 0 ? v * (1.0 + sgn * h) : v * (1.0 + sgn * 0.5 * std::fmin(h * 1e3, 1.0));
                const floatnum qq = 1.0 / (uu * uu + vv * vv);
                g[2 * side] = -2.0 * uu * qq;
                g[2 * side + 1] = qq;
            }
            NewtonFactors(c, g, scale, f, &best);
            if (best <= 1e-14 * scale) return;
        }
    }
}

}  // namespace

errnum From4thTo2nd(const floatnum* a, intnum na, const floatnum* b, intnum nb, intnum stages, floatnum* resulta,
                    intnum resultan, floatnum* resultb, intnum resultbn)
{
    const int64_t st = stages;
    if (!(4 * st <= na && 5 * st <= nb && 4 * st <= resultan && 6 * st <= resultbn)) return kx::kCascadeErr;
    errnum err = 0;
    for (int64_t k = 0; k < st; ++k, a += 4, b += 5, resulta += 4, resultb += 6) {
        complexnum root[5];
        sizenum nroot = 0;
        int64_t q = 0;
        complexnum r0, r2;

        const floatnum den[5] = {1.0, a[0], a[1], a[2], a[3]};
        err = QuarticRoots(den, root, &nroot, &q);
        if (err < 0) return err;
        if (q <= 3) {
            resulta[0] = a[0];
            resulta[1] = a[1];
            resulta[2] = resulta[3] = 0.0;
        } else {
            PickRoots(root, nroot, &r0, &r2);
            const floatnum m0 = Norm2(r0), m2 = Norm2(r2);
            resulta[0] = -2.0 * r0.re / m0;
            resulta[1] = 1.0 / m0;
            resulta[2] = -2.0 * r2.re / m2;
            resulta[3] = 1.0 / m2;
            RefineQuadraticFactors(a, resulta);
        }

        err = QuarticRoots(b, root, &nroot, &q);
        if (err < 0) return err;
        if (q <= 3) {
            resultb[0] = b[0];
            resultb[1] = b[1];
            resultb[2] = b[2];
            resultb[3] = 1.0;
            resultb[4] = resultb[5] = 0.0;
        } else {
            PickRoots(root, nroot, &r0, &r2);
            resultb[0] = b[0] * Norm2(r0);
            resultb[1] = -2.0 * b[0] * r0.re;
            resultb[2] = b[0];
            resultb[3] = Norm2(r2);
            resultb[4] = -2.0 * r2.re;
            resultb[5] = 1.0;
            // Close distinct zeros (the unit-circle zeros of a narrow inverse Chebyshev or
            // elliptic band) can come merged from the finder like close poles; refined
            // factors are written as b0 (1 + f0 x + f1 x^2) and (1 + f2 x + f3 x^2).
            if (b[0] != 0.0 && std::isfinite(b[0])) {
                const floatnum c[4] = {b[1] / b[0], b[2] / b[0], b[3] / b[0], b[4] / b[0]};
                const floatnum m0 = Norm2(r0), m2 = Norm2(r2);
                const floatnum start[4] = {-2.0 * r0.re / m0, 1.0 / m0, -2.0 * r2.re / m2, 1.0 / m2};
                floatnum f[4] = {start[0], start[1], start[2], start[3]};
                RefineQuadraticFactors(c, f);
                if (f[0] != start[0] || f[1] != start[1] || f[2] != start[2] || f[3] != start[3]) {
                    resultb[0] = b[0];
                    resultb[1] = b[0] * f[0];
                    resultb[2] = b[0] * f[1];
                    resultb[3] = 1.0;
                    resultb[4] = f[2];
                    resultb[5] = f[3];
                }
            }
        }
    }
    return err;
}
