// Gauss-Newton refinement of multiple roots with their multiplicities held fixed:
// the iteration moves on the polynomials of that structure, where the roots are
// well conditioned.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/LinAlg.h"
#include "numeric/MultRoots.h"
#include "timeSeries/TimeSeries.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

inline complexnum CMul(complexnum a, complexnum b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// cur (n coefficients) times (x - z) into next (n + 1).
inline errnum TimesLinear(const complexnum* cur, sizenum n, complexnum z, complexnum* next)
{
    const complexnum lin[2] = {{1.0, 0.0}, {-z.re, -z.im}};
    return qxCxConvolve(cur, n, lin, 2, next, 0);
}

}  // namespace

int64_t CoefOpJacobianWork(sizenum nr, sizenum sm)
{
    // rows of the Jacobian (nr x sm), two product buffers of sm, u of sm.
    return int64_t(nr) * sm + 3 * int64_t(sm) + 2;
}

errnum CoefOpJacobian(const complexnum* root, const sizenum* mult, sizenum nr, sizenum sm, complexnum* gl,
                      complexnum* a, complexnum* work)
{
    const int64_t t = int64_t(sm) - nr + 1;
    complexnum* rowsJ = work;
    complexnum* u = rowsJ + int64_t(nr) * sm;
    complexnum* b1 = u + sm + 1;
    complexnum* b2 = b1 + sm + 1;

    // u = prod (x - z_j)^(l_j - 1), one factor per root and round.
    sizenum lmax = 0;
    for (sizenum j = 0; j < nr; ++j) lmax = std::max(lmax, mult[j]);
    complexnum* cur = b1;
    complexnum* nxt = b2;
    cur[0] = {1.0, 0.0};
    sizenum len = 1;
    for (sizenum r = 1; r < lmax; ++r)
        for (sizenum j = 0; j < nr; ++j) {
            if (mult[j] - 1 < r) continue;
            errnum e = TimesLinear(cur, len, root[j], nxt);
            if (e != 0) return e;
            std::swap(cur, nxt);
            ++len;
        }
    if (len != t) return kx::kOrderErr;  // multiplicities not summing to sm
    std::memcpy(u, cur, static_cast<size_t>(t) * sizeof(complexnum));

    // Column i: dG/dz_i = -l_i (prod_{j != i} (x - z_j)) u.
    for (sizenum i = 0; i < nr; ++i) {
        cur = b1;
        nxt = b2;
        std::memcpy(cur, u, static_cast<size_t>(t) * sizeof(complexnum));
        len = static_cast<sizenum>(t);
        for (sizenum j = 0; j < nr; ++j) {
            if (j == i) continue;
            errnum e = TimesLinear(cur, len, root[j], nxt);
            if (e != 0) return e;
            std::swap(cur, nxt);
            ++len;
        }
        const floatnum l = static_cast<floatnum>(mult[i]);
        complexnum* ci = rowsJ + int64_t(i) * sm;
        for (sizenum k = 0; k < sm; ++k) ci[k] = {-l * cur[k].re, -l * cur[k].im};
    }
    errnum e = qxCxUnConjTranspose(rowsJ, nr, sm, a);
    if (e != 0) return e;

    // G = (x - z)(-c/l) from the last column.
    const complexnum* c = rowsJ + int64_t(nr - 1) * sm;
    const complexnum z = root[nr - 1];
    const floatnum l = static_cast<floatnum>(mult[nr - 1]);
    complexnum cz = CMul(c[sm - 1], z);
    gl[sm - 1] = {cz.re / l, cz.im / l};
    for (int64_t i = int64_t(sm) - 2; i >= 0; --i) {
        cz = CMul(c[i], z);
        gl[i] = {(cz.re - c[i + 1].re) / l, (cz.im - c[i + 1].im) / l};
    }
    return 0;
}

namespace {

inline floatnum Modulus(floatnum c) { return std::fabs(c); }
inline floatnum Modulus(complexnum c) { return CxAbs(c); }
// w (g - c) for a real or a complex coefficient c.
inline complexnum WeightedDiff(floatnum w, complexnum g, floatnum c) { return {w * (g.re - c), w * g.im}; }
inline complexnum WeightedDiff(floatnum w, complexnum g, complexnum c)
{
    return {w * (g.re - c.re), w * (g.im - c.im)};
}

// The iteration is the same for real and complex coefficients; only the residual
// against p and the moduli of its coefficients depend on their type.
template <class T>
errnum PejRootT(T* p, sizenum n, complexnum* root, const sizenum* mult, sizenum nr)
{
    const sizenum sm = n - 1;
    if (sm < 1 || nr < 1 || nr > sm) return kx::kOrderErr;
    const int64_t nJ = int64_t(sm) * nr;
    const int64_t nc = nJ + sm + nr + CoefOpJacobianWork(nr, sm);
    complexnum* cw = nullptr;
    if (ZEBAllocateMem(&cw, static_cast<size_t>(nc) * sizeof(complexnum)) != 0 || !cw) return kx::kOutOfMemoryErr;
    floatnum* wts = nullptr;
    if (ZEBAllocateMem(&wts, static_cast<size_t>(sm) * sizeof(floatnum)) != 0 || !wts) {
        ZEBDisposeMem(cw);
        return kx::kOutOfMemoryErr;
    }
    complexnum* J = cw;
    complexnum* gl = J + nJ;
    complexnum* x = gl + sm;
    complexnum* scratch = x + nr;

    MonicPoly(p, n);
    for (sizenum i = 0; i < sm; ++i) {
        const floatnum a = Modulus(p[i + 1]);
        wts[i] = a >= 1.0 ? 1.0 / a : 1.0;
    }

    errnum err = 0;
    floatnum nu = 0.0;
    bool converged = false;
    bool stopped = false;
    for (int it = 0; it < 20 && !stopped; ++it) {
        err = CoefOpJacobian(root, mult, nr, sm, gl, J, scratch);
        if (err != 0) break;
        for (sizenum i = 0; i < sm; ++i) {
            const floatnum w = wts[i];
            gl[i] = WeightedDiff(w, gl[i], p[i + 1]);
            complexnum* Ji = J + int64_t(i) * nr;
            for (sizenum j = 0; j < nr; ++j) Ji[j] = {w * Ji[j].re, w * Ji[j].im};
        }
        err = qxCxEqsSetBySVDDri(J, sm, nr, gl, 1, x, -1.0);
        if (err < 0) break;
        err = 0;
        const floatnum nuPrev = nu;
        err = qxCxVnorm2(x, nr, &nu);
        if (err != 0) break;
        if (nu < 1e-6) converged = true;
        if (it > 0) {
            if (nu >= nuPrev) {
                if (converged) {
                    stopped = true;
                    break;
                }
            } else if (nu * nu / (nuPrev - nu) < 1e-6) {
                converged = true;
            }
        }
        for (sizenum j = 0; j < nr; ++j) {
            root[j].re -= x[j].re;
            root[j].im -= x[j].im;
        }
    }
    if (err == 0 && !converged) err = kx::kNoConvergenceErr;
    ZEBDisposeMem(wts);
    ZEBDisposeMem(cw);
    return err;
}

}  // namespace

errnum PejRoot(floatnum* p, sizenum n, complexnum* root, const sizenum* mult, sizenum nr)
{
    return PejRootT(p, n, root, mult, nr);
}

errnum PejRoot(complexnum* p, sizenum n, complexnum* root, const sizenum* mult, sizenum nr)
{
    return PejRootT(p, n, root, mult, nr);
}
