// Minimum-norm least squares through the SVD. Real systems go to LAPACK's dgelsd,
// except very wide ones, which take the explicit pseudo-inverse; complex systems
// always take the pseudo-inverse of the complex SVD.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/SVDCores.h"
#include "linalg/SVDWork.h"
#include "utility/InputCheck.h"

namespace {

using svdw::Aligned;
using svdw::Plain;

// Wide shapes past this column bound take the own path (dgelsd is slower there).
inline bool TakesOwnPath(int64_t m, int64_t n)
{
    if (m == 1) return n >= 740;
    const int64_t bound = 66 * m + (m - 3) * (m - 2) + 670;
    return n > m && n > bound;
}

errnum LapackPath(floatnum* A, sizenum m, sizenum n, floatnum* B, sizenum nB, floatnum* X, floatnum relativeTol)
{
    const int64_t ldb = std::max(m, n), k = std::min(m, n);
    errnum e;
    Aligned<double> b;
    if ((e = b.Get(ldb * nB))) return e;
    for (int64_t i = 0; i < m; ++i)
        for (int64_t j = 0; j < nB; ++j) b[j * ldb + i] = B[i * nB + j];
    const double tol = relativeTol >= 0 ? relativeTol : svdw::kEps52;
    const double rcond = static_cast<double>(ldb) * tol;

    Aligned<double> a, s;
    if ((e = a.Get(int64_t(m) * n))) return e;
    qxTranspose(A, m, n, a);
    if ((e = s.Get(k))) return e;
    const int64_t nlvl = static_cast<int64_t>(std::log(static_cast<double>(k)) / std::log(2.0)) + 1;
    Plain<la_int> iwork;
    if ((e = iwork.Get(3 * k * nlvl + 11 * k))) return e;

    const la_int M = m, N = n, NRHS = nB, LDA = m, LDB = static_cast<la_int>(ldb);
    la_int rank = 0, info = 0, lwork = -1;
    double query = 0;
    dgelsd_(&M, &N, &NRHS, a, &LDA, b, &LDB, s, &rcond, &rank, &query, &lwork, iwork, &info);
    if (info != 0) return kx::kInternalErr;
    const int64_t nw = svdw::QueriedCount(query);
    if (nw < 0) return kx::kOutOfMemoryErr;
    Aligned<double> work;
    if ((e = work.Get(nw))) return e;
    lwork = static_cast<la_int>(nw);
    dgelsd_(&M, &N, &NRHS, a, &LDA, b, &LDB, s, &rcond, &rank, work, &lwork, iwork, &info);
    if ((e = svdw::LapackCode(info))) return e;
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < nB; ++j) X[i * nB + j] = b[j * ldb + i];
    return rank == k ? kx::kNoErr : kx::kRankDeficientWarn;
}

inline errnum Svd(floatnum* a, sizenum r, sizenum c, floatnum* u, floatnum* s, floatnum* v)
{
    return qxSVD(a, r, c, u, s, v, 0);
}
inline errnum Svd(complexnum* a, sizenum r, sizenum c, complexnum* u, floatnum* s, complexnum* v)
{
    return qxCxSVD(a, r, c, u, s, v, 0);
}

// X = A^+ B with A^+ from the economy SVD; relativeTol > 0 is used, anything else
// means 2^-52. The factor block is reused for B and the product when it is large
// enough. Returns +20001 when fewer than min(m, n) values are retained.
template <class T>
errnum PseudoInversePath(T* A, sizenum m, sizenum n, T* B, sizenum nB, T* X, floatnum relativeTol)
{
    const int64_t k = std::min(m, n);
    errnum e;
    Aligned<T> factors;
    Aligned<double> s;
    if ((e = factors.Get(k * (int64_t(m) + n)))) return e;
    if ((e = s.Get(k))) return e;
    T* u = factors.get();
    T* v = u + int64_t(m) * k;
    if ((e = Svd(A, m, n, u, s, v))) return e;

    const double tol = relativeTol > 0 ? relativeTol : svdw::kEps52;
    // max(m, n) tol first: s1 max(m, n) alone can overflow for values near the top of
    // the range.
    const double threshold = s[0] * (static_cast<double>(std::max(m, n)) * tol);
    Aligned<T> pinv;
    if ((e = pinv.Get(int64_t(m) * n))) return e;
    sizenum kept = 0;
    if ((e = svdw::FormPseudoInverse(u, s.get(), v, m, n, static_cast<sizenum>(k), threshold, pinv.get(), &kept)))
        return e;

    // B then the product, in the factor block when it holds both.
    Aligned<T> extra;
    T* room = factors.get();
    const int64_t need = (int64_t(m) + n) * nB;
    if (need > k * (int64_t(m) + n)) {
        if ((e = extra.Get(need))) return e;
        room = extra.get();
    }
    std::memcpy(room, B, static_cast<size_t>(int64_t(m) * nB) * sizeof(T));
    T* product = room + int64_t(m) * nB;
    if ((e = svdw::MatMul(pinv.get(), room, n, m, nB, product))) return e;
    std::memcpy(X, product, static_cast<size_t>(int64_t(n) * nB) * sizeof(T));

    kx::MergeErr(&e, extra.Release());
    kx::MergeErr(&e, pinv.Release());
    kx::MergeErr(&e, s.Release());
    kx::MergeErr(&e, factors.Release());
    if (e == kx::kNoErr && kept < k) e = kx::kRankDeficientWarn;
    return e;
}

}  // namespace

// The own path of the real solver, for very wide matrices; private to it.
static errnum _EqsSetBySVDDri(floatnum* A, sizenum m, sizenum n, floatnum* B, sizenum nB, floatnum* X, floatnum relativeTol)
{
    return PseudoInversePath(A, m, n, B, nB, X, relativeTol);
}

errnum qxEqsSetBySVDDri(floatnum* A, sizenum m, sizenum n, floatnum* B, sizenum nB, floatnum* X,
                        floatnum relativeTol)
{
    if (n < 1 || m < 1 || nB < 1) return kx::kEmptyArrayErr;
    if (qxHasInfNaN(A, static_cast<sizenum>(int64_t(m) * n))) return kx::kInfNaNErr;
    if (qxHasInfNaN(B, static_cast<sizenum>(int64_t(m) * nB))) return kx::kInfNaNErr;
    if (TakesOwnPath(m, n)) return _EqsSetBySVDDri(A, m, n, B, nB, X, relativeTol);
    return LapackPath(A, m, n, B, nB, X, relativeTol);
}

errnum qxEqsSetBySVDDri_workspace(floatnum*, sizenum, sizenum, floatnum*, sizenum, floatnum*, floatnum, floatnum*,
                                  sizenum*, sizenum*)
{
    return kx::kNotAvailableErr;
}

errnum qxSVDLinEqs(floatnum* a, sizenum m, sizenum n, floatnum* b, floatnum* x, floatnum relativeTol)
{
    return qxEqsSetBySVDDri(a, m, n, b, 1, x, relativeTol);
}

errnum qxCxEqsSetBySVDDri(complexnum* A, sizenum m, sizenum n, complexnum* B, sizenum nB, complexnum* X,
                          floatnum relativeTol)
{
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    if (qxCxHasInfNaN(B, static_cast<sizenum>(int64_t(m) * std::max(nB, 0)))) return kx::kInfNaNErr;
    return PseudoInversePath(A, m, n, B, nB, X, relativeTol);
}

errnum qxCxSVDLinEqs(complexnum* a, sizenum m, sizenum n, complexnum* b, complexnum* x, floatnum relativeTol)
{
    return qxCxEqsSetBySVDDri(a, m, n, b, 1, x, relativeTol);
}
