// Approximate GCD of two complex polynomials (ascending powers): the degree from the
// first nearly rank-deficient Sylvester matrix, the cofactors from its null vector,
// the GCD by least squares on their convolution matrices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "linalg/LinAlg.h"
#include "numeric/MultRoots.h"
#include "numeric/Numeric.h"
#include "numeric/PolyGCDDriver.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

inline bool IsZero(complexnum c) { return c.re == 0.0 && c.im == 0.0; }

// Ascending powers: the highest coefficient h becomes exactly 1 + 0i, the others are
// multiplied by 1/h.
errnum CxMonicPoly(complexnum* poly, sizenum nPoly)
{
    const complexnum h = poly[nPoly - 1];
    if (IsZero(h)) return 0;
    complexnum r;
    qxCxDiv(1.0, 0.0, h.re, h.im, &r.re, &r.im);
    // A subnormal h has no finite reciprocal: divide by h itself there.
    const bool direct = !std::isfinite(r.re) || !std::isfinite(r.im);
    for (sizenum i = 0; i + 1 < nPoly; ++i) {
        complexnum& c = poly[i];
        if (direct)
            qxCxDiv(c.re, c.im, h.re, h.im, &c.re, &c.im);
        else
            qxCxMul(c.re, c.im, r.re, r.im, &c.re, &c.im);
    }
    poly[nPoly - 1] = {1.0, 0.0};
    return 0;
}

errnum CxSylvstMtx(const complexnum* polyP, sizenum nP, const complexnum* polyQ, sizenum nQ, sizenum order,
                   complexnum* sylMtx, sizenum row, sizenum col)
{
    kxpoly::Sylvester(polyP, nP, polyQ, nQ, order, sylMtx, row, col);
    return 0;
}

errnum CxCauchyMtx(const complexnum* poly, sizenum nPoly, complexnum* cauMtx, sizenum col)
{
    kxpoly::Cauchy(poly, nPoly, col, cauMtx);
    return 0;
}

// Degree search over the Sylvester matrices S_j; on a hit the cofactors go to polyV
// (P's) and polyW (Q's). No hit leaves *nU = 0.
errnum CxFindGCDOrder(const complexnum* polyP, sizenum nP, const complexnum* polyQ, sizenum nQ, floatnum tol,
                      sizenum* nU, complexnum* polyV, sizenum* nV, complexnum* polyW, sizenum* nW)
{
    // S_j is at most (2 nP) x (2 nP); its U and V as large.
    const int64_t side = 2 * int64_t(nP);
    const double bytes = 3.0 * double(side) * double(side) * sizeof(complexnum);
    if (bytes > double(SIZE_MAX) / 2) return kx::kOutOfMemoryErr;
    const int64_t sq = side * side;
    complexnum* work = nullptr;
    floatnum* sv = nullptr;
    if (ZEBAllocateMem(&work, static_cast<size_t>(3 * sq) * sizeof(complexnum)) != 0 || !work)
        return kx::kOutOfMemoryErr;
    if (ZEBAllocateMem(&sv, static_cast<size_t>(side) * sizeof(floatnum)) != 0 || !sv) {
        ZEBDisposeMem(work);
        return kx::kOutOfMemoryErr;
    }
    complexnum* S = work;
    complexnum* Us = S + sq;
    complexnum* Vs = Us + sq;
    struct Ops {
        static void Sylvester(const complexnum* P, sizenum np, const complexnum* Q, sizenum nq, sizenum j,
                              complexnum* S, sizenum r, sizenum c)
        {
            CxSylvstMtx(P, np, Q, nq, j, S, r, c);
        }
        static errnum SVDS(complexnum* S, sizenum r, sizenum c, floatnum* s) { return qxCxSVDS(S, r, c, s); }
        static errnum SVD(complexnum* S, sizenum r, sizenum c, complexnum* u, floatnum* s, complexnum* v,
                          intnum jobz)
        {
            return qxCxSVD(S, r, c, u, s, v, jobz);
        }
        static complexnum Neg(complexnum x) { return {-x.re, -x.im}; }
        static errnum Monic(complexnum* p, sizenum n) { return CxMonicPoly(p, n); }
    };
    const errnum err =
        kxpoly::DegreeSearch<Ops>(polyP, nP, polyQ, nQ, tol, S, Us, Vs, sv, nU, polyV, nV, polyW, nW);
    ZEBDisposeMem(sv);
    ZEBDisposeMem(work);
    return err;
}

// u by least squares on [C(v, nU); C(w, nU)] u = [P; Q].
errnum CxFindGCDInitial(const complexnum* polyP, sizenum nP, const complexnum* polyQ, sizenum nQ,
                        const complexnum* polyV, sizenum nV, const complexnum* polyW, sizenum nW, complexnum* polyU,
                        sizenum nU, complexnum* work)
{
    const int64_t rows = int64_t(nP) + nQ;
    complexnum* A = work;
    complexnum* B = A + rows * nU;
    CxCauchyMtx(polyV, nV, A, nU);
    CxCauchyMtx(polyW, nW, A + int64_t(nP) * nU, nU);
    std::memcpy(static_cast<void*>(B), polyP, static_cast<size_t>(nP) * sizeof(complexnum));
    std::memcpy(static_cast<void*>(B + nP), polyQ, static_cast<size_t>(nQ) * sizeof(complexnum));
    errnum err = qxCxEqsSetBySVDDri(A, static_cast<sizenum>(rows), nU, B, 1, polyU, -1.0);
    if (err < 0) return err;
    CxMonicPoly(polyU, nU);
    return err;
}

}  // namespace

namespace {

struct CxOps {
    static bool HasInfNaN(const complexnum* p, sizenum n) { return qxCxHasInfNaN(p, n) != 0; }
    static bool IsZero(complexnum c) { return ::IsZero(c); }
    static complexnum Zero() { return {0.0, 0.0}; }
    static complexnum One() { return {1.0, 0.0}; }
    static errnum Monic(complexnum* p, sizenum n) { return CxMonicPoly(p, n); }
    static constexpr auto FindOrder = CxFindGCDOrder;
    static constexpr auto FindInitial = CxFindGCDInitial;
};

}  // namespace

errnum qxCxPolyGCD(const complexnum* p, sizenum nP, const complexnum* q, sizenum nQ, floatnum tol, complexnum* u,
                   sizenum* nU, complexnum* v, sizenum* nV, complexnum* w, sizenum* nW)
{
    return kxpoly::PolyGCDT<CxOps>(p, nP, q, nQ, tol, u, nU, v, nV, w, nW);
}
