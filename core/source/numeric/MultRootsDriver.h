// The driver of the multiple-root finders, shared by the real and the complex
// coefficients: the checks, the closed forms up to degree 2, the roots at zero, the
// scaling of the variable, the structure stage, the order, the refinement and the
// fallback to companion eigenvalues. Ops gives what depends on the coefficient type:
// HasInfNaN, IsZero, Linear (the root of p0 + p1 x), Modulus, DivReal (both parts by
// a real), Descending (reversed and made monic), SortKey (of a root) and Pow2 (both
// parts times a power of two).
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "numeric/MultRoots.h"
#include "utility/ErrorCodes.h"
#include "utility/NumericHelpers.h"
#include "utility/ZEBMemoryAllocate.h"

namespace kxpoly {

template <class Ops, class T>
errnum MultPolyRootsT(const T* p, sizenum n, intnum doRef, floatnum tol, complexnum* approot, sizenum* nappr,
                      complexnum* root, sizenum* mult, sizenum* nroot, bool rescaled = false);

// When the constant and the highest coefficient are so far apart that the monic
// polynomial overflows or loses its constant term to underflow (roots of modulus
// 1e150 or 1e-150), the roots are those of p(2^e y) times 2^e, 2^e near the geometric
// mean of the root moduli: the powers of two change no digit. Returns false, with
// nothing written, where that substitution cannot help.
template <class Ops, class T>
bool RetryRescaled(const T* p, sizenum n, sizenum z, sizenum len, intnum doRef, floatnum tol, complexnum* approot,
                   sizenum* nappr, complexnum* root, sizenum* mult, sizenum* nroot, errnum* err)
{
    const floatnum lo = Ops::Modulus(p[z]), hi = Ops::Modulus(p[len - 1]);
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo == 0.0 || hi == 0.0) return false;
    const int64_t e = (int64_t(std::ilogb(lo)) - std::ilogb(hi)) / (int64_t(len) - 1 - z);
    if (e == 0) return false;
    T* q = nullptr;
    if (ZEBAllocateMem(&q, static_cast<size_t>(n) * sizeof(T)) != 0 || !q) {
        *err = kx::kOutOfMemoryErr;
        return true;
    }
    // p(2^e y) without the common factor 2^(z e): p[z] keeps its value.
    for (sizenum i = 0; i < n; ++i) {
        const int64_t k = (int64_t(i) - z) * e;
        q[i] = Ops::Pow2(p[i], static_cast<int>(std::max<int64_t>(-8192, std::min<int64_t>(8192, k))));
    }
    if (Ops::HasInfNaN(q, n)) {
        ZEBDisposeMem(q);
        return false;
    }
    *err = MultPolyRootsT<Ops>(q, n, doRef, tol, approot, nappr, root, mult, nroot, true);
    ZEBDisposeMem(q);
    if (*err == 0) {
        const int s = static_cast<int>(e);
        for (sizenum i = 0; i < *nappr; ++i) approot[i] = {std::ldexp(approot[i].re, s), std::ldexp(approot[i].im, s)};
        for (sizenum i = 0; i < *nroot; ++i) root[i] = {std::ldexp(root[i].re, s), std::ldexp(root[i].im, s)};
    }
    return true;
}

template <class Ops, class T>
errnum MultPolyRootsT(const T* p, sizenum n, intnum doRef, floatnum tol, complexnum* approot, sizenum* nappr,
                      complexnum* root, sizenum* mult, sizenum* nroot, bool rescaled)
{
    if (n < 1) return kx::kEmptyArrayErr;
    doRef = doRef != 0 ? 1 : 0;
    if (Ops::HasInfNaN(p, n)) return kx::kPolyInfNaNErr;
    if (tol <= 0.0) tol = 1e-10;
    sizenum len = n;
    while (len > 0 && Ops::IsZero(p[len - 1])) --len;
    if (len == 0) return kx::kAllCoefZeroErr;
    if (len == 1) return kx::kOrderErr;
    sizenum z = 0;
    while (Ops::IsZero(p[z])) ++z;
    const T* P = p + z;
    const sizenum N = len - z;

    if (N <= 3) {
        sizenum cnt = 0;
        if (N == 1) {
            root[0] = {0.0, 0.0};
            mult[0] = z;
            cnt = 1;
        } else {
            if (N == 2) {
                root[0] = Ops::Linear(P[0], P[1]);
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

    T* w = nullptr;
    if (ZEBAllocateMem(&w, static_cast<size_t>(N) * sizeof(T)) != 0 || !w) return kx::kOutOfMemoryErr;
    T* comp = nullptr;
    absroot* rec = nullptr;
    errnum err = 0;
    sizenum nr = 0;
    floatnum s = 1.0;
    bool fallback = false;

    Ops::Descending(P, N, w);
    if (!rescaled && (Ops::HasInfNaN(w, N) || Ops::IsZero(w[N - 1]))) {
        ZEBDisposeMem(w);
        w = nullptr;
        if (RetryRescaled<Ops>(p, n, z, len, doRef, tol, approot, nappr, root, mult, nroot, &err)) return err;
        if (ZEBAllocateMem(&w, static_cast<size_t>(N) * sizeof(T)) != 0 || !w) return kx::kOutOfMemoryErr;
        Ops::Descending(P, N, w);
    }
    // Work in y = x/s, s the geometric mean of the root moduli.
    s = std::pow(Ops::Modulus(w[N - 1]), 1.0 / static_cast<floatnum>(N - 1));
    if (s != 1.0) {
        floatnum t = 1.0;
        for (sizenum i = 1; i < N; ++i) {
            t = t * s;
            w[i] = Ops::DivReal(w[i], t);
        }
        if (Ops::HasInfNaN(w, N)) {
            Ops::Descending(P, N, w);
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
            rec[i] = {mult[i], Ops::SortKey(approot[i]), approot[i]};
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
        int64_t total = 0;
        for (sizenum i = 0; i < nr; ++i) total += mult[i];
        fallback = total != N - 1;
    }
    if (!fallback && doRef == 1) {
        err = PejRoot(w, N, root, mult, nr);
        if (err == kx::kNoConvergenceErr) {
            err = 0;
            fallback = true;
        } else if (err != 0) {
            goto done;
        } else {
            const floatnum small = static_cast<floatnum>(N) * 2.220446049250313e-16;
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
        Ops::Descending(P, N, w);
        const int64_t d = int64_t(N) - 1;
        if (ZEBAllocateMem(&comp, static_cast<size_t>(d * d) * sizeof(T)) != 0 || !comp) {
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

}  // namespace kxpoly
