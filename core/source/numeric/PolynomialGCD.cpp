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
    kxpoly::Sylvester(polyP, nP, polyQ, nQ, order, sylMtx, row, col);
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
    struct Ops {
        static void Sylvester(const floatnum* P, sizenum np, const floatnum* Q, sizenum nq, sizenum j, floatnum* S,
                              sizenum r, sizenum c)
        {
            sylvstMtx(P, np, Q, nq, j, S, r, c);
        }
        static errnum SVDS(floatnum* S, sizenum r, sizenum c, floatnum* s) { return qxSVDS(S, r, c, s); }
        static errnum SVD(floatnum* S, sizenum r, sizenum c, floatnum* u, floatnum* s, floatnum* v, intnum jobz)
        {
            return qxSVD(S, r, c, u, s, v, jobz);
        }
        static floatnum Neg(floatnum x) { return -x; }
        static errnum Monic(floatnum* p, sizenum n) { return monicPoly(p, n); }
    };
    const errnum err =
        kxpoly::DegreeSearch<Ops>(polyP, nP, polyQ, nQ, tol, S, Us, Vs, sv, nU, polyV, nV, polyW, nW);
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
