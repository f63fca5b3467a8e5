// Refinement of approximate roots of a real polynomial: real candidates one at a time
// by a safeguarded Newton iteration, complex candidates in pairs as real quadratic
// factors by Bairstow's method.
#include <cmath>

#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

double ValueAt(const floatnum* a, sizenum m, double x)
{
    // An empty coefficient array makes qxPolyEv1D return its error without storing anything; the
    // ignored error then shows up as the value 0.
    double v = 0.0;
    qxPolyEv1D(&x, 1, a, m, &v);
    return v;
}

// The result is the visited point of smallest |P|, not necessarily the last one.
errnum polyRootsNewton(const floatnum* poly, sizenum n, floatnum rootCand, intnum NtMaxIter, floatnum NtTol,
                       floatnum* root, const floatnum* dP)
{
    // Smallest |P| recorded so far; points where |P| is 1e30 or more are never recorded, so *root
    // then stays at the candidate.
    double PxMin = 1e30;
    int noise = 0;
    double x = rootCand;
    *root = rootCand;
    double P = ValueAt(poly, n, x);
    if (P == 0.0) return 0;
    double D = n > 1 ? ValueAt(dP, n - 1, x) : 0.0;
    // A zero derivative gives no Newton step, so a unit step moves x off the flat point.
    double delta = D == 0.0 ? 1.0 : P / D;
    double dxAbs = std::fabs(delta);
    for (intnum it = 0; it < NtMaxIter; ++it) {
        P = ValueAt(poly, n, x);
        if (P == 0.0) {
            *root = x;
            return 0;
        }
        D = n > 1 ? ValueAt(dP, n - 1, x) : 0.0;
        if (std::fabs(P) < PxMin) {
            *root = x;
            PxMin = std::fabs(P);
            noise = 0;
        }
        // A step five or more times the previous one is rejected, as is a zero derivative; x then
        // repeats the previous delta, sign included. This keeps a nearly flat spot from throwing
        // the iterate far away.
        if (D != 0.0 && std::fabs(P / D) < 5 * dxAbs) {
            delta = P / D;
            dxAbs = std::fabs(delta);
        }
        if (x != 0.0) {
            // Relative test, hence skipped at x = 0. It returns before the pending step is
            // applied, so *root is a point whose |P| was evaluated.
            if (dxAbs / std::fabs(x) < NtTol) return 0;
            // Five passes in a row without a smaller |P| mean that rounding noise dominates.
            if (noise == 5) return 0;
        }
        x = x - delta;
        ++noise;
    }
    return 0;
}

// Relative change of a quadratic-factor coefficient, with the previous change kept
// when the coefficient itself is 0.
inline double RelChange(double d, double v, double prev)
{
    if (v != 0.0) return std::fabs(d / v);
    return d != 0.0 ? prev : 0.0;
}

// Appends to roots from *nRoots on. Each pair becomes a factor x^2 - r x - s of the original
// polynomial; no deflation takes place, so pairs don't affect each other.
errnum polyRootsBairstow(const floatnum* poly, sizenum n, const complexnum* BstRoots, sizenum nRootsBst,
                         intnum BstMaxIter, floatnum BstTol, complexnum* roots, sizenum* nRoots)
{
    // The correction below reads c[3], which needs at least four coefficients; shorter polynomials
    // get their candidates back unrefined.
    if (n <= 3) {
        for (sizenum i = 0; i < nRootsBst; ++i) roots[(*nRoots)++] = BstRoots[i];
        return 0;
    }
    const size_t nb = static_cast<size_t>(n);
    double* work = nullptr;
    if (ZEBAllocateMem(&work, (2 * nb + static_cast<size_t>(nRootsBst)) * sizeof(double)) != 0)
        return kx::kOutOfMemoryErr;
    complexnum* cplx = nullptr;
    if (ZEBAllocateMem(&cplx, static_cast<size_t>(nRootsBst) * sizeof(complexnum)) != 0) {
        ZEBDisposeMem(work);
        return kx::kOutOfMemoryErr;
    }
    double* b = work;
    double* c = work + nb;
    double* real = work + 2 * nb;
    sizenum nReal = 0, nCplx = 0;

    for (sizenum i = 0; i + 1 < nRootsBst; i += 2) {
        const complexnum z1 = BstRoots[i], z2 = BstRoots[i + 1];
        // For the pair 1 + 2i, 1 - 2i this gives r = 2 and s = -(1 + 4) = -5, the factor x^2 - 2x
        // + 5.
        double r = z1.re + z2.re;
        double s = -(z1.re * z2.re - z1.im * z2.im);
        const double r0 = r, s0 = s;
        // The first correction must change each coefficient by less than 10 percent, or the start
        // values are kept. A coefficient negligible beside the other may change by up to 120
        // percent, since its relative change says little.
        double drRel = 0.1, dsRel = 0.1;
        if (std::fabs(s) > 1e12 * std::fabs(r)) drRel = 1.2;
        if (1e-12 * std::fabs(r) > std::fabs(s)) dsRel = 1.2;

        double r1, s1, r2 = r, s2 = s, drRel1, dsRel1, drRel2 = drRel, dsRel2 = dsRel;
        intnum iter = 0;
        do {
            ++iter;
            r1 = r2;
            s1 = s2;
            drRel1 = drRel2;
            dsRel1 = dsRel2;
            // Synthetic division: b[2] upwards is the quotient, b[1] and b[0] vanish when the
            // factor is exact. With x^3 - 3x^2 + 7x - 5, r = 2, s = -5, b from the top is 1, -1,
            // 0, 0.
            b[n - 1] = poly[n - 1];
            b[n - 2] = poly[n - 2] + r1 * b[n - 1];
            c[n - 1] = b[n - 1];
            c[n - 2] = b[n - 2] + r1 * c[n - 1];
            // The countdown ends by j passing below zero, so sizenum must be signed.
            for (sizenum j = n - 3; j >= 0; --j) {
                b[j] = poly[j] + r1 * b[j + 1] + s1 * b[j + 2];
                c[j] = b[j] + r1 * c[j + 1] + s1 * c[j + 2];
            }
            // The same recurrence run over b yields the partial derivatives: c[1], c[2] of b[0]
            // and c[2], c[3] of b[1] by r and s. Cramer's rule then solves for the step that
            // zeroes both.
            double det = c[2] * c[2] - c[3] * c[1];
            double dr = 1.0, ds = 1.0;
            if (det != 0.0) {
                dr = (b[0] * c[3] - b[1] * c[2]) / det;
                ds = (b[1] * c[1] - b[0] * c[2]) / det;
            }
            r2 = r1 + dr;
            s2 = s1 + ds;
            drRel2 = RelChange(dr, r1, drRel1);
            dsRel2 = RelChange(ds, s1, dsRel1);
        } while ((drRel2 >= BstTol || dsRel2 >= BstTol) && drRel2 < drRel1 && dsRel2 < dsRel1 && iter <= BstMaxIter);

        // Hitting the limit discards all progress and restores the candidates' own factor.
        // Otherwise the last step counts only if both changes shrank.
        if (iter > BstMaxIter) {
            r = r0;
            s = s0;
        } else if (drRel2 < drRel1 && dsRel2 < dsRel1) {
            r = r2;
            s = s2;
        } else {
            r = r1;
            s = s1;
        }
        double disc = r * r + 4 * s;
        // For r = 2, s = -5, disc = -16 and h = 2, giving 1 - 2i and 1 + 2i.
        if (disc < 0) {
            double h = std::sqrt(-disc) / 2;
            cplx[nCplx++] = {r / 2, -h};
            cplx[nCplx++] = {r / 2, h};
        } else {
            double q = std::sqrt(disc);
            real[nReal++] = (r + q) / 2;
            real[nReal++] = (r - q) / 2;
        }
    }
    // Real roots go out before complex ones, so output order can differ from candidate order.
    for (sizenum i = 0; i < nReal; ++i) roots[(*nRoots)++] = {real[i], 0.0};
    for (sizenum i = 0; i < nCplx; ++i) roots[(*nRoots)++] = cplx[i];
    ZEBDisposeMem(cplx);
    ZEBDisposeMem(work);
    return 0;
}

}  // namespace

// Newton results come first in candidate order, then Bairstow's, so roots needs room for nRootsNt
// + nRootsBst entries. The early size errors leave *nRoots untouched.
errnum qxPolyRootsNtBst(const floatnum* poly, sizenum n, const floatnum* NtRoots, sizenum nRootsNt, intnum NtMaxIter,
                        floatnum NtTol, const complexnum* BstRoots, sizenum nRootsBst, intnum BstMaxIter,
                        floatnum BstTol, complexnum* roots, sizenum* nRoots)
{
    if (n <= 0) return kx::kEmptyPolyWarn;
    // Bairstow candidates come in pairs; an unpaired last one has no factor to refine.
    if (n > 3 && nRootsBst % 2 != 0) return kx::kInconsistentSizesErr;
    *nRoots = 0;
    double* dP = nullptr;
    if (ZEBAllocateMem(&dP, static_cast<size_t>(n > 1 ? n - 1 : 1) * sizeof(double)) != 0)
        return kx::kOutOfMemoryErr;
    // Derivative coefficients: 5 + 3x + 2x^2 gives {3, 4}.
    for (sizenum i = 1; i < n; ++i) dP[i - 1] = i * poly[i];
    for (sizenum i = 0; i < nRootsNt; ++i) {
        double r = NtRoots[i];
        polyRootsNewton(poly, n, NtRoots[i], NtMaxIter, NtTol, &r, dP);
        roots[(*nRoots)++] = {r, 0.0};
    }
    errnum err = polyRootsBairstow(poly, n, BstRoots, nRootsBst, BstMaxIter, BstTol, roots, nRoots);
    ZEBDisposeMem(dP);
    return err;
}
