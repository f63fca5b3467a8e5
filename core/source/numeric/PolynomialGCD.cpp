// Approximate GCD of two real polynomials (ascending powers): the degree from the
// first nearly rank-deficient Sylvester matrix, the cofactors from its null vector,
// the GCD by least squares on their convolution matrices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/LinAlg.h"
#include "numeric/MultRoots.h"
#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Ascending powers: the highest coefficient h becomes exactly 1, the others times 1/h.
errnum monicPoly(floatnum* poly, sizenum nPoly)
{
    const floatnum h = poly[nPoly - 1];
    if (h == 0.0) return 0;
    const floatnum r = 1.0 / h;
    // A subnormal h has no finite reciprocal: divide by h itself there.
    if (std::isinf(r))
        for (sizenum i = 0; i + 1 < nPoly; ++i) poly[i] /= h;
    else
        for (sizenum i = 0; i + 1 < nPoly; ++i) poly[i] *= r;
    poly[nPoly - 1] = 1.0;
    return 0;
}

errnum sylvstMtx(const floatnum* polyP, sizenum nP, const floatnum* polyQ, sizenum nQ, sizenum order,
                 floatnum* sylMtx, sizenum row, sizenum col)
{
    std::memset(sylMtx, 0, static_cast<size_t>(int64_t(row) * col) * sizeof(floatnum));
    for (int64_t i = 0; i <= order; ++i) {
        for (int64_t k = 0; k < nP; ++k) sylMtx[(i + k) * col + 2 * i] = polyP[k];
        for (int64_t k = 0; k < nQ; ++k) sylMtx[(i + k) * col + 2 * i + 1] = polyQ[k];
    }
    return 0;
}

errnum cauchyMtx(const floatnum* poly, sizenum nPoly, floatnum* cauMtx, sizenum col)
{
    kxpoly::Cauchy(poly, nPoly, col, cauMtx);
    return 0;
}

// Degree search over the Sylvester matrices S_j; on a hit the cofactors go to polyV
// (P's) and polyW (Q's). No hit leaves *nU = 0.
errnum findGCDOrder(const floatnum* polyP, sizenum nP, const floatnum* polyQ, sizenum nQ, floatnum tol, sizenum* nU,
                    floatnum* polyV, sizenum* nV, floatnum* polyW, sizenum* nW)
{
    // S_j is at most (2 nP) x (2 nP); its U and V as large.
    const int64_t side = 2 * int64_t(nP);
    const double doubles = 3.0 * double(side) * double(side) + double(side);
    if (doubles * sizeof(floatnum) > double(SIZE_MAX) / 2) return kx::kOutOfMemoryErr;
    const int64_t sq = side * side;
    floatnum* work = nullptr;
    if (ZEBAllocateMem(&work, static_cast<size_t>(3 * sq + side) * sizeof(floatnum)) != 0 || !work)
        return kx::kOutOfMemoryErr;
    floatnum* S = work;
    floatnum* Us = S + sq;
    floatnum* Vs = Us + sq;
    floatnum* sv = Vs + sq;
    errnum err = 0;
    *nU = 0;
    for (sizenum j = nP - nQ; j < nP - 1; ++j) {
        const sizenum rows = nP + j, cols = 2 * j + 2;
        sylvstMtx(polyP, nP, polyQ, nQ, j, S, rows, cols);
        err = qxSVDS(S, rows, cols, sv);
        if (err < 0) break;
        err = 0;
        const floatnum tolGCD = std::sqrt(static_cast<floatnum>(cols)) * tol;
        if (!(std::fabs(sv[cols - 1]) <= tolGCD)) continue;
        sylvstMtx(polyP, nP, polyQ, nQ, j, S, rows, cols);
        err = qxSVD(S, rows, cols, Us, sv, Vs, 0);
        if (err < 0) break;
        err = 0;
        *nU = nP - j;
        *nV = j + 1;
        *nW = nQ - *nU + 1;
        // The null vector: the last column of V (cols x cols).
        for (sizenum i = 0; i < *nW; ++i) polyW[i] = Vs[int64_t(2 * i) * cols + cols - 1];
        for (sizenum i = 0; i < *nV; ++i) polyV[i] = -Vs[int64_t(2 * i + 1) * cols + cols - 1];
        monicPoly(polyV, *nV);
        monicPoly(polyW, *nW);
        break;
    }
    ZEBDisposeMem(work);
    return err;
}

// u by least squares on [C(v, nU); C(w, nU)] u = [P; Q].
errnum findGCDInitial(const floatnum* polyP, sizenum nP, const floatnum* polyQ, sizenum nQ, const floatnum* polyV,
                      sizenum nV, const floatnum* polyW, sizenum nW, floatnum* polyU, sizenum nU, floatnum* work)
{
    const int64_t rows = int64_t(nP) + nQ;
    floatnum* A = work;
    floatnum* B = A + rows * nU;
    cauchyMtx(polyV, nV, A, nU);
    cauchyMtx(polyW, nW, A + int64_t(nP) * nU, nU);
    std::memcpy(B, polyP, static_cast<size_t>(nP) * sizeof(floatnum));
    std::memcpy(B + nP, polyQ, static_cast<size_t>(nQ) * sizeof(floatnum));
    errnum err = qxEqsSetBySVDDri(A, static_cast<sizenum>(rows), nU, B, 1, polyU, -1.0);
    if (err < 0) return err;
    monicPoly(polyU, nU);
    return err;
}

}  // namespace

errnum qxPolyGCD(const floatnum* p, sizenum nP, const floatnum* q, sizenum nQ, floatnum tol, floatnum* u,
                 sizenum* nU, floatnum* v, sizenum* nV, floatnum* w, sizenum* nW)
{
    if (nP <= 0 || nQ <= 0) return kx::kEmptyArrayErr;
    if (qxHasInfNaN(p, nP) || qxHasInfNaN(q, nQ)) return kx::kPolyInfNaNErr;
    if (tol <= 0.0) tol = 1e-8;
    sizenum lp = nP, lq = nQ;
    while (lp > 0 && p[lp - 1] == 0.0) --lp;
    if (lp == 0) return kx::kAllCoefZeroErr;
    while (lq > 0 && q[lq - 1] == 0.0) --lq;
    if (lq == 0) return kx::kAllCoefZeroErr;
    sizenum k = 0;
    while (k < lp && k < lq && p[k] == 0.0 && q[k] == 0.0) ++k;
    lp -= k;
    lq -= k;

    floatnum* pq = nullptr;
    if (ZEBAllocateMem(&pq, (static_cast<size_t>(lp) + lq) * sizeof(floatnum)) != 0 || !pq)
        return kx::kOutOfMemoryErr;
    const bool swapped = lp < lq;
    const floatnum* longer = swapped ? q + k : p + k;
    const floatnum* shorter = swapped ? p + k : q + k;
    const sizenum nL = swapped ? lq : lp, nS = swapped ? lp : lq;
    floatnum* P = pq;
    floatnum* Q = pq + nL;
    std::memcpy(P, longer, static_cast<size_t>(nL) * sizeof(floatnum));
    std::memcpy(Q, shorter, static_cast<size_t>(nS) * sizeof(floatnum));
    monicPoly(P, nL);
    monicPoly(Q, nS);
    // Each cofactor goes straight into the room of its own polynomial.
    floatnum* vP = swapped ? w : v;
    floatnum* wQ = swapped ? v : w;
    sizenum* nVP = swapped ? nW : nV;
    sizenum* nWQ = swapped ? nV : nW;

    errnum err = 0;
    sizenum nu = 1;
    if (nL > 1 && nS > 1) {
        err = findGCDOrder(P, nL, Q, nS, tol, &nu, vP, nVP, wQ, nWQ);
        if (err < 0) goto done;
        if (nu == 0) nu = 1;
    }
    if (nu == 1) {
        // Coprime apart from x^k: the cofactors are the normalised inputs themselves.
        for (sizenum i = 0; i < k; ++i) u[i] = 0.0;
        u[k] = 1.0;
        *nU = k + 1;
        const floatnum* np_ = swapped ? Q : P;
        const floatnum* nq_ = swapped ? P : Q;
        std::memcpy(v, np_, static_cast<size_t>(lp) * sizeof(floatnum));
        std::memcpy(w, nq_, static_cast<size_t>(lq) * sizeof(floatnum));
        *nV = lp;
        *nW = lq;
        goto done;
    }
    {
        const double need = double(nu) * (double(nL) + nS) + nL + nS;
        if (need * sizeof(floatnum) > double(SIZE_MAX) / 2) {
            err = kx::kOutOfMemoryErr;
            goto done;
        }
        floatnum* work = nullptr;
        const int64_t nwork = int64_t(nu) * (int64_t(nL) + nS) + nL + nS;
        if (ZEBAllocateMem(&work, static_cast<size_t>(nwork) * sizeof(floatnum)) != 0 || !work) {
            err = kx::kOutOfMemoryErr;
            goto done;
        }
        err = findGCDInitial(P, nL, Q, nS, vP, *nVP, wQ, *nWQ, u, nu, work);
        ZEBDisposeMem(work);
        if (err < 0) goto done;
        if (k > 0) {
            std::memmove(u + k, u, static_cast<size_t>(nu) * sizeof(floatnum));
            for (sizenum i = 0; i < k; ++i) u[i] = 0.0;
        }
        *nU = nu + k;
    }
done:
    ZEBDisposeMem(pq);
    return err;
}
