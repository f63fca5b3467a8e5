// Determinant (LU, Cholesky or the diagonal), numerical rank (singular values) and
// condition number (singular values, or a norm of A times the same norm of A^-1).
// LAPACK receives the row-major matrix as it lies, i.e. A^T: determinants and the
// inverse read back row-major are unaffected.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/LUWork.h"

namespace {

using luw::Aligned;
using luw::Plain;

// 2^-52, the gap between 1.0 and the next double; Rank scales it into its default tolerance.
constexpr double kEps52 = 2.220446049250313e-16;

// The pointer argument only selects the overload by element type; it is not read.
constexpr bool IsComplex(floatnum*) { return false; }
constexpr bool IsComplex(complexnum*) { return true; }

inline floatnum Times(floatnum a, floatnum b) { return a * b; }
inline complexnum Times(complexnum a, complexnum b)
{
    return complexnum{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline floatnum Minus(floatnum a, floatnum b) { return a - b; }
inline complexnum Minus(complexnum a, complexnum b) { return complexnum{a.re - b.re, a.im - b.im}; }
inline floatnum Negate(floatnum a) { return -a; }
inline complexnum Negate(complexnum a) { return complexnum{-a.re, -a.im}; }
inline floatnum Square(floatnum p) { return p * p; }
// Serves the Cholesky branch, where the product of the factor's diagonal is real: the cross term 2
// re im is zero there, so the imaginary part is set to 0.0 outright.
inline complexnum Square(complexnum p) { return complexnum{p.re * p.re - p.im * p.im, 0.0}; }
inline void MakeNaN(floatnum* d) { *d = NAN; }
inline void MakeNaN(complexnum* d) { *d = complexnum{NAN, NAN}; }
inline void MakeZero(floatnum* d) { *d = 0.0; }
inline void MakeZero(complexnum* d) { *d = complexnum{0.0, 0.0}; }
inline floatnum One(floatnum*) { return 1.0; }
inline complexnum One(complexnum*) { return complexnum{1.0, 0.0}; }

inline errnum SingularValues(floatnum* a, sizenum m, sizenum n, floatnum* s) { return qxSVDS(a, m, n, s); }
inline errnum SingularValues(complexnum* a, sizenum m, sizenum n, floatnum* s) { return qxCxSVDS(a, m, n, s); }
inline errnum NormOf(floatnum* a, sizenum n, intnum t, floatnum* v) { return qxMatrixNorm(a, n, n, t, v); }
inline errnum NormOf(complexnum* a, sizenum n, intnum t, floatnum* v) { return qxCxMatrixNorm(a, n, n, t, v); }

// Factorizations run on a copy in ws, so the caller's matrix keeps its values.
template <class T>
errnum Determinant(T* a, sizenum n, intnum mtype, T* det)
{
    // NaN goes in first, so an error exit leaves NaN in *det unless it stores something else, as
    // the not-positive-definite case does with 0.
    MakeNaN(det);
    if (n < 1) return kx::kEmptyArrayErr;
    if (mtype < 0 || mtype > 3) return kx::kSelectorErr;
    const int64_t N = n;
    if (luw::NonFinite(a, N * N)) return kx::kInfNaNErr;
    // Order 2 is answered directly for each valid mtype, without workspace or factorization: {1,
    // 2, 3, 4} gives 1*4 - 3*2 = -2.
    if (n == 2) {
        *det = Minus(Times(a[0], a[3]), Times(a[2], a[1]));
        return kx::kNoErr;
    }
    T prod = One(a);
    if (mtype >= 2) {
        // Diagonal elements lie N + 1 apart: for N = 3 they are a[0], a[4] and a[8]. Nothing off
        // the diagonal enters the product.
        for (int64_t i = 0; i < N; ++i) prod = Times(prod, a[i * (N + 1)]);
        *det = prod;
        return kx::kNoErr;
    }
    errnum e;
    Plain<la_int> ipiv;
    // Only the LU path pivots, so the Cholesky path does without the index array.
    if (mtype == 0 && (e = ipiv.Get(N))) return e;
    Aligned<T> ws;
    if ((e = ws.Get(N * N))) return e;
    std::memcpy(static_cast<void*>(ws.get()), a, static_cast<size_t>(N * N) * sizeof(T));
    la_int info = 0;
    if (mtype == 1) {
        luw::Potrf(n, ws, &info);
        if (info < 0) return kx::kInternalErr;
        if (info > 0) {
            MakeZero(det);
            return kx::kNotPosDefErr;
        }
        // With A = L L^T (complex L^H) the determinant is the squared product of L's diagonal: a
        // diagonal of 2 and 3 gives 6, then 36.
        for (int64_t i = 0; i < N; ++i) prod = Times(prod, ws[i * (N + 1)]);
        *det = Square(prod);
        return kx::kNoErr;
    }
    luw::Getrf(n, n, ws, n, ipiv, &info);
    if (info < 0) return kx::kInternalErr;
    // A positive info marks an exactly zero pivot. That is a valid answer, determinant 0, and not
    // an error.
    if (info > 0) {
        MakeZero(det);
        return kx::kNoErr;
    }
    // The pivots are 1-based, and ipiv[i] != i + 1 means step i swapped two rows. Each swap flips
    // the sign: {2, 2, 3} holds one swap, so the product is negated.
    bool odd = false;
    for (int64_t i = 0; i < N; ++i) {
        prod = Times(prod, ws[i * (N + 1)]);
        if (ipiv[i] != i + 1) odd = !odd;
    }
    *det = odd ? Negate(prod) : prod;
    return kx::kNoErr;
}

template <class T>
errnum Rank(T* a, sizenum m, sizenum n, floatnum tol, sizenum* rank)
{
    *rank = -1;
    if (m < 1 || n < 1) return kx::kEmptyArrayErr;
    const int64_t k = std::min<int64_t>(m, n);
    Aligned<double> s;
    errnum e;
    if ((e = s.Get(k))) return e;
    if ((e = SingularValues(a, m, n, s))) return e;
    // A negative tol asks for the default, which grows with the larger dimension and the largest
    // singular value: a 3 x 2 matrix with s[0] = 10 gets about 6.7e-15. A tol of 0 is taken as
    // given and counts every singular value above zero.
    if (tol < 0) tol = kEps52 * (static_cast<double>(std::max(m, n)) * s[0]);
    sizenum count = 0;
    for (int64_t i = 0; i < k; ++i) count += s[i] > tol ? 1 : 0;
    *rank = count;
    return kx::kNoErr;
}

template <class T>
errnum Condition(T* a, sizenum m, sizenum n, intnum ntype, floatnum* cond)
{
    if (m < 1 || n < 1) return kx::kEmptyArrayErr;
    const int64_t M = m, N = n;
    const bool badType = ntype < 0 || ntype > 3;
    // The order of the tests decides which error wins when both apply: a NaN matrix with ntype 7
    // gives kSelectorErr for real input but kInfNaNErr for complex. *cond is still untouched at
    // all these exits.
    if (!IsComplex(a) && badType) return kx::kSelectorErr;
    if (luw::NonFinite(a, M * N)) return kx::kInfNaNErr;
    if (badType) return kx::kSelectorErr;
    *cond = NAN;
    errnum e;
    if (ntype == 0) {
        // The values are used as descending, so s[0] / s[k - 1] is largest over smallest. The zero
        // test there also makes an all-zero matrix give infinity where 0/0 would give NaN.
        const int64_t k = std::min(M, N);
        Aligned<double> s;
        if ((e = s.Get(k))) return e;
        if ((e = SingularValues(a, m, n, s))) return e;
        *cond = s[k - 1] == 0.0 ? INFINITY : s[0] / s[k - 1];
        return kx::kNoErr;
    }
    if (m != n) return kx::kNotSquareErr;
    Aligned<T> ws;  // the matrix, then 32 n bytes of work
    Plain<la_int> ipiv;
    // Rounds 32 n bytes up to whole elements: for n = 3, 96 bytes are 12 elements of 8 bytes or 6
    // of 16.
    const int64_t workElems = (32 * N + static_cast<int64_t>(sizeof(T)) - 1) / static_cast<int64_t>(sizeof(T));
    if ((e = ws.Get(N * N + workElems)) || (e = ipiv.Get(N))) return e;
    double normA = 0.0, normInv = 0.0;
    if ((e = NormOf(a, n, ntype, &normA))) return e;
    std::memcpy(static_cast<void*>(ws.get()), a, static_cast<size_t>(N * N) * sizeof(T));
    la_int info = 0;
    luw::Getrf(n, n, ws, n, ipiv, &info);
    if (info < 0) return kx::kInternalErr;
    // An exactly singular matrix is reported as an infinite condition number with kNoErr. Getri
    // must not run on such a factor, as it would have to divide by the zero pivot.
    if (info > 0) {
        *cond = INFINITY;
        return kx::kNoErr;
    }
    luw::Getri(n, ws, ipiv, ws + N * N, &info);
    if (info < 0) return kx::kInternalErr;
    if (info > 0) {
        *cond = INFINITY;
        return kx::kNoErr;
    }
    e = NormOf(ws.get(), n, ntype, &normInv);
    // An inverse that overflowed belongs to a numerically singular matrix.
    if (e == kx::kInfNaNErr) {
        *cond = INFINITY;
        return kx::kNoErr;
    }
    if (e) return e;
    *cond = normInv * normA;
    return kx::kNoErr;
}

}  // namespace

errnum qxDeterminant(floatnum* a, sizenum n, intnum mtype, floatnum* det) { return Determinant(a, n, mtype, det); }
errnum qxCxDeterminant(complexnum* a, sizenum n, intnum mtype, complexnum* det)
{
    return Determinant(a, n, mtype, det);
}
errnum qxMatrixRank(floatnum* a, sizenum m, sizenum n, floatnum tol, sizenum* rank) { return Rank(a, m, n, tol, rank); }
errnum qxCxMatrixRank(complexnum* a, sizenum m, sizenum n, floatnum tol, sizenum* rank)
{
    return Rank(a, m, n, tol, rank);
}
errnum qxConditionNumber(floatnum* a, sizenum m, sizenum n, intnum ntype, floatnum* cond)
{
    return Condition(a, m, n, ntype, cond);
}
errnum qxCxConditionNumber(complexnum* a, sizenum m, sizenum n, intnum ntype, floatnum* cond)
{
    return Condition(a, m, n, ntype, cond);
}
