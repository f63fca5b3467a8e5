// The frame of the approximate polynomial GCD, shared by the real and the complex
// coefficients: checks, the common power of x, the longer polynomial first, the
// coprime case and the shift of u. Ops gives the coefficient type's HasInfNaN,
// IsZero, Zero, One, Monic (ascending) and the degree search and least squares
// (FindOrder, FindInitial).
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace kxpoly {

// S_order of the GCD's degree search: (row) x (col), column 2i holding P and column
// 2i + 1 holding Q, both shifted down by i rows.
template <class T>
void Sylvester(const T* polyP, sizenum nP, const T* polyQ, sizenum nQ, sizenum order, T* sylMtx, sizenum row,
               sizenum col)
{
    std::memset(static_cast<void*>(sylMtx), 0, static_cast<size_t>(int64_t(row) * col) * sizeof(T));
    for (int64_t i = 0; i <= order; ++i) {
        for (int64_t k = 0; k < nP; ++k) sylMtx[(i + k) * col + 2 * i] = polyP[k];
        for (int64_t k = 0; k < nQ; ++k) sylMtx[(i + k) * col + 2 * i + 1] = polyQ[k];
    }
}

// The degree search over S_j, j = nP - nQ ... nP - 2: the first j whose smallest
// singular value is within sqrt(2j + 2) tol gives the cofactors from the null vector
// (the last column of V, not conjugated): w (Q's) from its even and -v (P's) from its
// odd entries, both made monic. No hit leaves *nU = 0. S, Us, Vs: (2 nP)^2 values; sv
// 2 nP. Ops gives Sylvester, SVDS, SVD, Neg and Monic.
template <class Ops, class T>
errnum DegreeSearch(const T* polyP, sizenum nP, const T* polyQ, sizenum nQ, floatnum tol, T* S, T* Us, T* Vs,
                    floatnum* sv, sizenum* nU, T* polyV, sizenum* nV, T* polyW, sizenum* nW)
{
    errnum err = 0;
    *nU = 0;
    for (sizenum j = nP - nQ; j < nP - 1; ++j) {
        const sizenum rows = nP + j, cols = 2 * j + 2;
        Ops::Sylvester(polyP, nP, polyQ, nQ, j, S, rows, cols);
        err = Ops::SVDS(S, rows, cols, sv);
        if (err < 0) break;
        err = 0;
        const floatnum tolGCD = std::sqrt(static_cast<floatnum>(cols)) * tol;
        if (!(std::fabs(sv[cols - 1]) <= tolGCD)) continue;
        Ops::Sylvester(polyP, nP, polyQ, nQ, j, S, rows, cols);
        err = Ops::SVD(S, rows, cols, Us, sv, Vs, 0);
        if (err < 0) break;
        err = 0;
        *nU = nP - j;
        *nV = j + 1;
        *nW = nQ - *nU + 1;
        for (sizenum i = 0; i < *nW; ++i) polyW[i] = Vs[int64_t(2 * i) * cols + cols - 1];
        for (sizenum i = 0; i < *nV; ++i) polyV[i] = Ops::Neg(Vs[int64_t(2 * i + 1) * cols + cols - 1]);
        Ops::Monic(polyV, *nV);
        Ops::Monic(polyW, *nW);
        break;
    }
    return err;
}

template <class Ops, class T>
errnum PolyGCDT(const T* p, sizenum nP, const T* q, sizenum nQ, floatnum tol, T* u, sizenum* nU, T* v, sizenum* nV,
                T* w, sizenum* nW)
{
    if (nP <= 0 || nQ <= 0) return kx::kEmptyArrayErr;
    if (Ops::HasInfNaN(p, nP) || Ops::HasInfNaN(q, nQ)) return kx::kPolyInfNaNErr;
    if (tol <= 0.0) tol = 1e-8;
    sizenum lp = nP, lq = nQ;
    while (lp > 0 && Ops::IsZero(p[lp - 1])) --lp;
    if (lp == 0) return kx::kAllCoefZeroErr;
    while (lq > 0 && Ops::IsZero(q[lq - 1])) --lq;
    if (lq == 0) return kx::kAllCoefZeroErr;
    sizenum k = 0;
    while (k < lp && k < lq && Ops::IsZero(p[k]) && Ops::IsZero(q[k])) ++k;
    lp -= k;
    lq -= k;

    T* pq = nullptr;
    if (ZEBAllocateMem(&pq, (static_cast<size_t>(lp) + lq) * sizeof(T)) != 0 || !pq) return kx::kOutOfMemoryErr;
    const bool swapped = lp < lq;
    const T* longer = swapped ? q + k : p + k;
    const T* shorter = swapped ? p + k : q + k;
    const sizenum nL = swapped ? lq : lp, nS = swapped ? lp : lq;
    T* P = pq;
    T* Q = pq + nL;
    std::memcpy(static_cast<void*>(P), longer, static_cast<size_t>(nL) * sizeof(T));
    std::memcpy(static_cast<void*>(Q), shorter, static_cast<size_t>(nS) * sizeof(T));
    Ops::Monic(P, nL);
    Ops::Monic(Q, nS);
    // Each cofactor goes straight into the room of its own polynomial.
    T* vP = swapped ? w : v;
    T* wQ = swapped ? v : w;
    sizenum* nVP = swapped ? nW : nV;
    sizenum* nWQ = swapped ? nV : nW;

    errnum err = 0;
    sizenum nu = 1;
    if (nL > 1 && nS > 1) {
        err = Ops::FindOrder(P, nL, Q, nS, tol, &nu, vP, nVP, wQ, nWQ);
        if (err < 0) goto done;
        if (nu == 0) nu = 1;
    }
    if (nu == 1) {
        // Coprime apart from x^k: the cofactors are the normalised inputs themselves.
        for (sizenum i = 0; i < k; ++i) u[i] = Ops::Zero();
        u[k] = Ops::One();
        *nU = k + 1;
        std::memcpy(static_cast<void*>(v), swapped ? Q : P, static_cast<size_t>(lp) * sizeof(T));
        std::memcpy(static_cast<void*>(w), swapped ? P : Q, static_cast<size_t>(lq) * sizeof(T));
        *nV = lp;
        *nW = lq;
        goto done;
    }
    {
        const double need = double(nu) * (double(nL) + nS) + nL + nS;
        if (need * sizeof(T) > double(SIZE_MAX) / 2) {
            err = kx::kOutOfMemoryErr;
            goto done;
        }
        T* work = nullptr;
        const int64_t nwork = int64_t(nu) * (int64_t(nL) + nS) + nL + nS;
        if (ZEBAllocateMem(&work, static_cast<size_t>(nwork) * sizeof(T)) != 0 || !work) {
            err = kx::kOutOfMemoryErr;
            goto done;
        }
        err = Ops::FindInitial(P, nL, Q, nS, vP, *nVP, wQ, *nWQ, u, nu, work);
        ZEBDisposeMem(work);
        if (err < 0) goto done;
        if (k > 0) {
            std::memmove(static_cast<void*>(u + k), u, static_cast<size_t>(nu) * sizeof(T));
            for (sizenum i = 0; i < k; ++i) u[i] = Ops::Zero();
        }
        *nU = nu + k;
    }
done:
    ZEBDisposeMem(pq);
    return err;
}

}  // namespace kxpoly
