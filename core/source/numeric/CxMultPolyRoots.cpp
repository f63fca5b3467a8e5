// Roots of a complex polynomial with their multiplicities: closed forms up to degree
// 2, otherwise the GCD-chain structure, an optional refinement with the structure
// held, and plain companion eigenvalues when either does not hold up.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "numeric/MultRoots.h"
#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/NumericHelpers.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

constexpr floatnum kEps = 2.220446049250313e-16;

inline bool IsZero(complexnum c) { return c.re == 0.0 && c.im == 0.0; }

// y / x by Smith's method with d = Re x (1 + r^2) (or Im x (1 + r^2)), the rounding
// of the closed forms.
complexnum SmithDiv(complexnum y, complexnum x)
{
    if (std::fabs(x.re) >= std::fabs(x.im)) {
        const floatnum r = x.im / x.re, d = x.re * (1.0 + r * r);
        return {(y.re + r * y.im) / d, (y.im - r * y.re) / d};
    }
    const floatnum r = x.re / x.im, d = x.im * (1.0 + r * r);
    return {(r * y.re + y.im) / d, (r * y.im - y.re) / d};
}

inline complexnum Mul(complexnum x, complexnum y) { return {x.re * y.re - x.im * y.im, x.im * y.re + x.re * y.im}; }
inline floatnum Norm2(complexnum x) { return x.re * x.re + x.im * x.im; }

// w = P reversed into descending powers and made monic.
void Descending(const complexnum* P, sizenum N, complexnum* w)
{
    for (sizenum i = 0; i < N; ++i) w[i] = P[N - 1 - i];
    MonicPoly(w, N);
}

}  // namespace

namespace {

// The closed form on c + b x + a2 x^2: the sum without cancellation, on a tie b + s.
void QuadraticRoots(complexnum c, complexnum b, complexnum a2, complexnum* root)
{
    const complexnum bb = Mul(b, b), ac = Mul(a2, c);
    const complexnum D = {bb.re - 4.0 * ac.re, bb.im - 4.0 * ac.im};
    complexnum s;
    qxCxSqrt(D.re, D.im, &s.re, &s.im);
    const complexnum plus = {b.re + s.re, b.im + s.im}, minus = {b.re - s.re, b.im - s.im};
    const complexnum q = Norm2(minus) > Norm2(plus) ? minus : plus;
    const complexnum r0 = SmithDiv(q, a2), r1 = SmithDiv(c, q);
    root[0] = {-0.5 * r0.re, -0.5 * r0.im};
    root[1] = {-2.0 * r1.re, -2.0 * r1.im};
}

inline floatnum Larger(complexnum z) { return std::max(std::fabs(z.re), std::fabs(z.im)); }
// Nonzero parts within 2^-240 .. 2^240: the discriminant and the square of its
// modulus (formed by the square root) neither overflow nor underflow.
inline bool Moderate(complexnum z) { return Larger(z) >= 0x1p-240 && Larger(z) <= 0x1p240; }
inline complexnum Scaled(complexnum z, int e) { return {std::ldexp(z.re, e), std::ldexp(z.im, e)}; }

}  // namespace

errnum Quadratic(const complexnum* a, complexnum* root)
{
    const complexnum c = a[0], b = a[1], a2 = a[2];
    if (Moderate(c) && Moderate(a2) && (IsZero(b) || Moderate(b))) {
        QuadraticRoots(c, b, a2, root);
        return 0;
    }
    // Far from 1 the discriminant or the square of its modulus overflows or
    // underflows (1 + 1e-300i x^2 gave the roots 0 and NaN). Solve instead for
    // y = x / 2^k, k balancing a2 against c, with the coefficients scaled by a power
    // of two so that the largest is near 1; powers of two change no digit.
    const int ea = std::ilogb(Larger(a2)), ec = std::ilogb(Larger(c));
    const int k = (ec - ea) / 2;
    int top = std::max(ea + 2 * k, ec);
    if (!IsZero(b)) top = std::max(top, std::ilogb(Larger(b)) + k);
    QuadraticRoots(Scaled(c, -top), Scaled(b, k - top), Scaled(a2, 2 * k - top), root);
    for (int i = 0; i < 2; ++i) root[i] = Scaled(root[i], k);
    return 0;
}

errnum qxCxMultPolyRoots(const complexnum* p, sizenum n, intnum doRef, floatnum tol, complexnum* approot,
                         sizenum* nappr, complexnum* root, sizenum* mult, sizenum* nroot)
{
    if (n < 1) return kx::kEmptyArrayErr;
    doRef = doRef != 0 ? 1 : 0;
    if (qxCxHasInfNaN(p, n)) return kx::kPolyInfNaNErr;
    if (tol <= 0.0) tol = 1e-10;
    sizenum len = n;
    while (len > 0 && IsZero(p[len - 1])) --len;
    if (len == 0) return kx::kAllCoefZeroErr;
    if (len == 1) return kx::kOrderErr;
    sizenum z = 0;
    while (IsZero(p[z])) ++z;
    const complexnum* P = p + z;
    const sizenum N = len - z;

    if (N <= 3) {
        sizenum cnt = 0;
        if (N == 1) {
            root[0] = {0.0, 0.0};
            mult[0] = z;
            cnt = 1;
        } else {
            if (N == 2) {
                root[0] = SmithDiv({-P[0].re, -P[0].im}, P[1]);
            } else {
                Quadratic(P, root);
            }
            for (sizenum i = 0; i < N - 1; ++i) mult[i] = 1;
            cnt = N - 1;
            if (z > 0) {
                root[cnt] = {0.0, 0.0};
                mult[cnt] = z;
                ++cnt;
            }
        }
        for (sizenum i = 0; i < cnt; ++i) approot[i] = root[i];
        *nappr = *nroot = cnt;
        return 0;
    }

    complexnum* w = nullptr;
    if (ZEBAllocateMem(&w, static_cast<size_t>(N) * sizeof(complexnum)) != 0 || !w) return kx::kOutOfMemoryErr;
    complexnum* comp = nullptr;
    absroot* rec = nullptr;
    errnum err = 0;
    sizenum nr = 0;
    floatnum s = 1.0;
    bool fallback = false;

    Descending(P, N, w);
    // Work in y = x/s, s the geometric mean of the root moduli.
    s = std::pow(CxAbs(w[N - 1]), 1.0 / static_cast<floatnum>(N - 1));
    if (s != 1.0) {
        floatnum t = 1.0;
        for (sizenum i = 1; i < N; ++i) {
            t = t * s;
            w[i] = {w[i].re / t, w[i].im / t};
        }
        if (qxCxHasInfNaN(w, N)) {
            Descending(P, N, w);
            s = 1.0;
        }
    }

    err = GCDRoot(w, N, tol, approot, mult, &nr);
    if (err != 0) goto done;
    if (doRef == 1) {
        if (ZEBAllocateMem(&rec, static_cast<size_t>(nr) * sizeof(absroot)) != 0 || !rec) {
            err = kx::kOutOfMemoryErr;
            goto done;
        }
        for (sizenum i = 0; i < nr; ++i) rec[i] = {mult[i], CxAbs(approot[i]), approot[i]};
        qxQuickSort(rec, nr, static_cast<sizenum>(sizeof(absroot)), CompAbsDescend);
        for (sizenum i = 0; i < nr; ++i) {
            approot[i] = root[i] = rec[i].root;
            mult[i] = rec[i].mult;
        }
    }
    if (s != 1.0)
        for (sizenum i = 0; i < nr; ++i) {
            approot[i].re *= s;
            approot[i].im *= s;
        }
    *nappr = nr;
    if (z > 0) {
        approot[nr] = {0.0, 0.0};
        *nappr = nr + 1;
        if (doRef == 0) mult[nr] = z;
    }
    {
        int64_t T = 0;
        for (sizenum i = 0; i < nr; ++i) T += mult[i];
        fallback = T != N - 1;
    }
    if (!fallback && doRef == 1) {
        err = PejRoot(w, N, root, mult, nr);
        if (err == kx::kNoConvergenceErr) {
            err = 0;
            fallback = true;
        } else if (err != 0) {
            goto done;
        } else {
            const floatnum small = static_cast<floatnum>(N) * kEps;
            for (sizenum i = 0; i < nr; ++i) {
                root[i].re *= s;
                root[i].im *= s;
                if (approot[i].im == 0.0 && std::fabs(root[i].im) < small) root[i].im = 0.0;
            }
            if (z > 0) {
                root[nr] = {0.0, 0.0};
                mult[nr] = z;
                ++nr;
            }
        }
    }
    if (fallback) {
        Descending(P, N, w);
        const int64_t d = int64_t(N) - 1;
        if (ZEBAllocateMem(&comp, static_cast<size_t>(d * d) * sizeof(complexnum)) != 0 || !comp) {
            err = kx::kOutOfMemoryErr;
            goto done;
        }
        err = PolyRootsCompMtrx(w, N, root, comp);
        if (err != 0) goto done;
        // Exactly equal eigenvalues collapse onto their first occurrence.
        sizenum l = 0;
        for (sizenum i = 0; i < N - 1; ++i) {
            const complexnum r = root[i];
            sizenum j = 0;
            while (j < l && !(root[j].re == r.re && root[j].im == r.im)) ++j;
            if (j < l) {
                ++mult[j];
            } else {
                root[l] = r;
                mult[l] = 1;
                ++l;
            }
        }
        if (z > 0) {
            root[l] = {0.0, 0.0};
            mult[l] = z;
            ++l;
        }
        nr = l;
        if (doRef == 0) {
            for (sizenum i = 0; i < nr; ++i) approot[i] = root[i];
            *nappr = nr;
        }
    }
    *nroot = doRef == 1 ? nr : 0;
done:
    ZEBDisposeMem(rec);
    ZEBDisposeMem(comp);
    ZEBDisposeMem(w);
    return err;
}
