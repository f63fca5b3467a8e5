// Singular value decompositions by LAPACK's divide-and-conquer drivers. The row-major
// m x n input read column-major is the n x m matrix A^T, so it goes to LAPACK as it
// lies: LAPACK's VT is U of A as it lies in memory, and V is the (conjugate)
// transpose of LAPACK's U read row-major.
#include <algorithm>
#include <cstring>

#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/SVDCores.h"
#include "linalg/SVDWork.h"
#include "utility/InputCheck.h"

namespace {

using svdw::Aligned;
using svdw::Plain;

inline bool NonFinite(const floatnum* a, int64_t n) { return qxHasInfNaN(a, static_cast<sizenum>(n)) != 0; }
inline bool NonFinite(const complexnum* a, int64_t n) { return qxCxHasInfNaN(a, static_cast<sizenum>(n)) != 0; }

inline double RealPart(double w) { return w; }
inline double RealPart(complexnum w) { return w.re; }

inline void Gesdd(const char* job, la_int M, la_int N, double* a, double* s, double* u, la_int ldu, double* vt,
                  la_int ldvt, double* work, la_int lwork, double*, la_int* iwork, la_int* info)
{
    dgesdd_(job, &M, &N, a, &M, s, u, &ldu, vt, &ldvt, work, &lwork, iwork, info, 1);
}
inline void Gesdd(const char* job, la_int M, la_int N, complexnum* a, double* s, complexnum* u, la_int ldu,
                  complexnum* vt, la_int ldvt, complexnum* work, la_int lwork, double* rwork, la_int* iwork,
                  la_int* info)
{
    zgesdd_(job, &M, &N, a, &M, s, u, &ldu, vt, &ldvt, work, &lwork, rwork, iwork, info, 1);
}

// zgesdd's real workspace: k(5k + 7), raised to LAPACK's documented minimum
// max(5k^2 + 5k, 2 mx k + 2k^2 + k) where that is larger (some near-square shapes).
inline int64_t RealWorkCount(int64_t k, int64_t mx)
{
    return std::max(k * (5 * k + 7), 2 * mx * k + 2 * k * k + k);
}

inline errnum TransposeV(floatnum* x, sizenum rows, sizenum cols, floatnum* y) { return qxTranspose(x, rows, cols, y); }
inline errnum TransposeV(complexnum* x, sizenum rows, sizenum cols, complexnum* y)
{
    return qxCxTranspose(x, rows, cols, y);
}

constexpr bool IsComplex(double*) { return false; }
constexpr bool IsComplex(complexnum*) { return true; }

// The one body of the four cores. u and v null: values only (job 'N', written
// straight into s).
template <class T>
errnum Decompose(T* in, sizenum rows, sizenum cols, T* u, floatnum* s, T* v, intnum jobz)
{
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    const int64_t m = rows, n = cols, k = std::min(m, n);
    if (NonFinite(in, m * n)) return kx::kInfNaNErr;
    const bool vectors = (u != nullptr);
    const bool full = vectors && jobz != 0;
    const int64_t ucols = full ? m : k, vcols = full ? n : k;

    errnum e;
    Aligned<T> copy;
    if ((e = copy.Get(m * n))) return e;
    std::memcpy(copy.get(), in, static_cast<size_t>(m * n) * sizeof(T));

    // LAPACK's VT (ucols x m) then its U (n x vcols); the values apart so that a
    // failure leaves every output as it was.
    Aligned<T> factors;
    Aligned<double> values;
    if (vectors) {
        if ((e = factors.Get(m * ucols + n * vcols))) return e;
        if ((e = values.Get(k))) return e;
    }
    Plain<la_int> iwork;
    if ((e = iwork.Get(8 * k))) return e;
    Aligned<double> rwork;
    if (IsComplex(in) && (e = rwork.Get(RealWorkCount(k, std::max(m, n))))) return e;

    T dummy[1] = {};
    T* lvt = vectors ? factors.get() : dummy;
    T* lu = vectors ? factors.get() + m * ucols : dummy;
    double* sv = vectors ? values.get() : s;
    const char* job = vectors ? (full ? "A" : "S") : "N";
    const la_int M = cols, N = rows;
    const la_int ldu = cols, ldvt = static_cast<la_int>(vectors ? ucols : k);

    la_int info = 0;
    T query{};
    Gesdd(job, M, N, copy, sv, lu, ldu, lvt, ldvt, &query, -1, rwork, iwork, &info);
    if (info != 0) return kx::kInternalErr;
    const int64_t lwork = svdw::QueriedCount(RealPart(query));
    if (lwork < 0) return kx::kOutOfMemoryErr;
    Aligned<T> work;
    if ((e = work.Get(lwork))) return e;
    Gesdd(job, M, N, copy, sv, lu, ldu, lvt, ldvt, work, static_cast<la_int>(lwork), rwork, iwork, &info);
    if ((e = svdw::LapackCode(info))) return e;

    if (vectors) {
        // v is not null here: the transpose allocates nothing and cannot fail.
        TransposeV(lu, static_cast<sizenum>(vcols), cols, v);
        std::memcpy(u, lvt, static_cast<size_t>(m * ucols) * sizeof(T));
        std::memcpy(s, sv, static_cast<size_t>(k) * sizeof(double));
    }
    return kx::kNoErr;
}

}  // namespace

errnum qxSVD(floatnum* input_matrix, sizenum rows, sizenum cols, floatnum* u, floatnum* w, floatnum* v, intnum jobz)
{
    return Decompose(input_matrix, rows, cols, u, w, v, jobz);
}

errnum qxSVDS(floatnum* input_matrix, sizenum rows, sizenum cols, floatnum* s)
{
    return Decompose<floatnum>(input_matrix, rows, cols, nullptr, s, nullptr, 0);
}

errnum qxCxSVD(complexnum* input_matrix, sizenum rows, sizenum cols, complexnum* u, floatnum* s, complexnum* v,
               intnum jobz)
{
    return Decompose(input_matrix, rows, cols, u, s, v, jobz);
}

errnum qxCxSVDS(complexnum* input_matrix, sizenum rows, sizenum cols, floatnum* s)
{
    return Decompose<complexnum>(input_matrix, rows, cols, nullptr, s, nullptr, 0);
}
