// Approximate GCD of two real polynomials (ascending powers): the degree from the
// first nearly rank-deficient Sylvester matrix, the cofactors from its null vector,
// the GCD by least squares on their convolution matrices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/LinAlg.h"
#include "numeric/MultRoots.h"
#include "numeric/Numeric.h"
#include "numeric/PolyGCDDriver.h"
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

namespace {

struct RealOps {
    static bool HasInfNaN(const floatnum* p, sizenum n) { return qxHasInfNaN(p, n) != 0; }
    static bool IsZero(floatnum c) { return c == 0.0; }
    static floatnum Zero() { return 0.0; }
    static floatnum One() { return 1.0; }
    static errnum Monic(floatnum* p, sizenum n) { return monicPoly(p, n); }
    static constexpr auto FindOrder = findGCDOrder;
    static constexpr auto FindInitial = findGCDInitial;
};

}  // namespace

errnum qxPolyGCD(const floatnum* p, sizenum nP, const floatnum* q, sizenum nQ, floatnum tol, floatnum* u,
                 sizenum* nU, floatnum* v, sizenum* nV, floatnum* w, sizenum* nW)
{
    return kxpoly::PolyGCDT<RealOps>(p, nP, q, nQ, tol, u, nU, v, nV, w, nW);
}
