// Roots of a real polynomial with their multiplicities: closed forms up to degree 2,
// otherwise the GCD-chain structure, an optional refinement with the structure held,
// and plain companion eigenvalues when either does not hold up.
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

// w = P reversed into descending powers and made monic.
void Descending(const floatnum* P, sizenum N, floatnum* w)
{
    qxReverse(P, N, w);
    MonicPoly(w, N);
}

}  // namespace

namespace {

// The closed form on c + b x + a2 x^2, the sum that avoids cancellation.
void QuadraticRoots(floatnum c, floatnum b, floatnum a2, complexnum* root)
{
    const floatnum D = b * b - 4.0 * a2 * c;
    if (D >= 0.0) {
        const floatnum q = b > 0.0 ? -b - std::sqrt(D) : std::sqrt(D) - b;
        root[0] = {0.5 * q / a2, 0.0};
        root[1] = {2.0 * c / q, 0.0};
    } else {
        const floatnum re = 0.5 * (-b / a2);
        const floatnum im = 0.5 * std::sqrt(-D) / a2;
        root[0] = {re, im};
        root[1] = {re, -im};
    }
}

// Nonzero magnitudes within 2^-480 .. 2^480: b^2 - 4 a2 c neither overflows nor
// loses a term to underflow.
bool Moderate(floatnum v) { return std::fabs(v) >= 0x1p-480 && std::fabs(v) <= 0x1p480; }

}  // namespace

errnum Quadratic(const floatnum* a, complexnum* root)
{
    const floatnum c = a[0], b = a[1], a2 = a[2];
    if (Moderate(c) && Moderate(a2) && (b == 0.0 || Moderate(b))) {
        QuadraticRoots(c, b, a2, root);
        return 0;
    }
    // Far from 1 the discriminant overflows or underflows (1 + 1e200 x + x^2 gave -inf
    // and 0, 1e300 (1 + x + x^2) NaN parts). Solve instead for y = x / 2^k, k balancing
    // a2 against c, with the coefficients scaled by a power of two so that the largest
    // is near 1; powers of two change no digit.
    const int ea = std::ilogb(a2), ec = std::ilogb(c);
    const int k = (ec - ea) / 2;
    int top = std::max(ea + 2 * k, ec);
    if (b != 0.0) top = std::max(top, std::ilogb(b) + k);
    QuadraticRoots(std::ldexp(c, -top), std::ldexp(b, k - top), std::ldexp(a2, 2 * k - top), root);
    for (int i = 0; i < 2; ++i) root[i] = {std::ldexp(root[i].re, k), std::ldexp(root[i].im, k)};
    return 0;
}

int CompAbsDescend(const void* x, const void* y)
{
    const floatnum a = static_cast<const absroot*>(x)->absv, b = static_cast<const absroot*>(y)->absv;
    if (a > b) return -1;
    if (a < b) return 1;
    return 0;
}

errnum qxMultPolyRoots(const floatnum* p, sizenum n, intnum doRef, floatnum tol, complexnum* approot,
                       sizenum* nappr, complexnum* root, sizenum* mult, sizenum* nroot)
{
    if (n < 1) return kx::kEmptyArrayErr;
    doRef = doRef != 0 ? 1 : 0;
    if (qxHasInfNaN(p, n)) return kx::kPolyInfNaNErr;
    if (tol <= 0.0) tol = 1e-10;
    sizenum len = n;
    while (len > 0 && p[len - 1] == 0.0) --len;
    if (len == 0) return kx::kAllCoefZeroErr;
    if (len == 1) return kx::kOrderErr;
    sizenum z = 0;
    while (p[z] == 0.0) ++z;
    const floatnum* P = p + z;
    const sizenum N = len - z;

    if (N <= 3) {
        sizenum cnt = 0;
        if (N == 1) {
            root[0] = {0.0, 0.0};
            mult[0] = z;
            cnt = 1;
        } else {
            if (N == 2) {
                root[0] = {-P[0] / P[1], 0.0};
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

    floatnum* w = nullptr;
    if (ZEBAllocateMem(&w, static_cast<size_t>(N) * sizeof(floatnum)) != 0 || !w) return kx::kOutOfMemoryErr;
    floatnum* comp = nullptr;
    absroot* rec = nullptr;
    errnum err = 0;
    sizenum nr = 0;
    floatnum s = 1.0;
    bool fallback = false;

    Descending(P, N, w);
    // Work in y = x/s, s the geometric mean of the root moduli.
    s = std::pow(std::fabs(w[N - 1]), 1.0 / static_cast<floatnum>(N - 1));
    if (s != 1.0) {
        floatnum t = 1.0;
        for (sizenum i = 1; i < N; ++i) {
            t = t * s;
            w[i] = w[i] / t;
        }
        if (qxHasInfNaN(w, N)) {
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
        for (sizenum i = 0; i < nr; ++i)
            rec[i] = {mult[i], approot[i].re * approot[i].re + approot[i].im * approot[i].im, approot[i]};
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
        if (ZEBAllocateMem(&comp, static_cast<size_t>(d * d) * sizeof(floatnum)) != 0 || !comp) {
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
