// LU factorisation with partial pivoting, solves and inverses, by LAPACK on aligned
// copies. LAPACK is column-major: the factorisation moves the matrix by a transposed
// copy; the inverse of a matrix copies it as it lies, since LAPACK then inverts A^T
// and inv(A^T) = inv(A)^T, which read row-major is inv(A).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/LUWork.h"

namespace {

using luw::Aligned;
using luw::Plain;

// Chosen by the pointer's static type and never dereferenced, so the templates below can branch on
// real or complex elements.
constexpr bool IsComplex(floatnum*) { return false; }
constexpr bool IsComplex(complexnum*) { return true; }

template <class T>
errnum Factor(T* a, sizenum rows, sizenum cols, sizenum* p, intnum* sign)
{
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    const int64_t m = rows, n = cols, k = std::min(m, n);
    // Runs before sign, p or a is written, so a refused complex matrix comes back unchanged. Real
    // input is not scanned.
    if (IsComplex(a) && luw::NonFinite(a, m * n)) return kx::kInfNaNErr;
    *sign = 0;
    // Every column starts on the same alignment.
    const int64_t ld = (m + 15) & ~int64_t(15);
    errnum e;
    Aligned<T> ws;
    Plain<la_int> ipiv;
    // The first nonzero code ends the chain and is returned; a and p are still untouched at that
    // point, but sign is already 0.
    if ((e = ws.Get(ld * n)) || (e = ipiv.Get(k))) return e;
    // For m = 20, ld = (20 + 15) rounded down to a multiple of 16 = 32, so each column carries 12
    // unused elements.
    luw::ToColumns(a, m, n, ws.get(), ld);
    la_int info = 0;
    luw::Getrf(rows, cols, ws, static_cast<la_int>(ld), ipiv, &info);
    if (info < 0) return kx::kInternalErr;
    // A zero pivot is only a warning here: the factors, p and sign are still delivered below.
    e = info > 0 ? kx::kZeroPivotWarn : kx::kNoErr;
    luw::FromColumns(ws.get(), ld, m, n, a);
    // LAPACK counts rows from 1, p from 0. Pivots {3, 3, 3} become {2, 2, 2}: steps 0 and 1 are
    // real exchanges, step 2 is none, so sign goes 0, 1, 0.
    for (int64_t i = 0; i < k; ++i) {
        p[i] = ipiv[i] - 1;
        if (p[i] != i) *sign = 1 - *sign;
    }
    // LAPACK yields only min(m, n) pivots. For a 4 x 2 matrix p[2] = 2 and p[3] = 3, which mean no
    // exchange.
    for (int64_t i = k; i < m; ++i) p[i] = static_cast<sizenum>(i);
    return e;
}

// Smith's division s / d, d nonzero.
inline complexnum Divide(complexnum s, complexnum d)
{
    // Scaling by the larger component keeps |r| <= 1 and avoids squaring d. For 25 / (3 + 4i): r =
    // 0.75, den = 6.25, giving 3 - 4i.
    if (std::fabs(d.re) >= std::fabs(d.im)) {
        const double r = d.im / d.re, den = d.re + r * d.im;
        return complexnum{(s.re + r * s.im) / den, (s.im - r * s.re) / den};
    }
    const double r = d.re / d.im, den = d.im + r * d.re;
    return complexnum{(r * s.re + s.im) / den, (r * s.im - s.re) / den};
}

// s - a x without conjugation; both sweeps of qxCxLULinEqs accumulate with it.
inline complexnum SubMul(complexnum s, complexnum a, complexnum x)
{
    return complexnum{s.re - (a.re * x.re - a.im * x.im), s.im - (a.re * x.im + a.im * x.re)};
}

template <class T>
errnum InverseFromFactor(T* LU, sizenum* pivot, sizenum n, T* inva)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t N = n;
    errnum e;
    Aligned<T> ws;  // the matrix, then LAPACK's n-element work array
    Plain<la_int> ipiv;
    if ((e = ws.Get(N * N + N)) || (e = ipiv.Get(N))) return e;
    // inva may be LU itself, because the result is built in ws and copied out at the end.
    if (!inva) inva = LU;
    luw::ToColumns(LU, N, N, ws.get(), N);
    // Back to LAPACK's 1-based rows, the reverse of the shift in Factor.
    for (int64_t i = 0; i < N; ++i) ipiv[i] = pivot[i] + 1;
    la_int info = 0;
    luw::Getri(n, ws, ipiv, ws + N * N, &info);
    if (info < 0) return kx::kInternalErr;
    // A singular real factor returns before the copy; a complex one goes on, so inva receives the
    // workspace together with the error code.
    if (info > 0) {
        if (!IsComplex(LU)) return kx::kSingularErr;
        e = kx::kSingularErr;
    }
    luw::FromColumns(ws.get(), N, N, N, inva);
    return e;
}

// Solves on copies of A and B: A is never written, and X (or B) changes only on success.
template <class T>
errnum SolveSet(T* A, sizenum nA, T* B, sizenum nB, T* X)
{
    if (nA < 1 || nB < 1) return kx::kEmptyArrayErr;
    const int64_t n = nA, r = nB;
    errnum e;
    Aligned<T> wa, wb;
    Plain<la_int> ipiv;
    if ((e = wa.Get(n * n)) || (e = wb.Get(n * r)) || (e = ipiv.Get(n))) return e;
    if (!X) X = B;
    luw::ToColumns(A, n, n, wa.get(), n);
    // The leading dimension is n, the row count of B, because each right-hand side must be one
    // contiguous column.
    luw::ToColumns(B, n, r, wb.get(), n);
    la_int info = 0;
    luw::Gesv(nA, nB, wa, ipiv, wb, &info);
    if (info < 0) return kx::kInternalErr;
    if (info > 0) return kx::kSingularErr;
    luw::FromColumns(wb.get(), n, n, r, X);
    return kx::kNoErr;
}

template <class T>
errnum InverseDriver(T* a, sizenum n, T* inva)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t N = n;
    if (IsComplex(a) && luw::NonFinite(a, N * N)) return kx::kInfNaNErr;
    errnum e;
    Aligned<T> ws;  // the matrix, then the n-element work array
    Plain<la_int> ipiv;
    if ((e = ws.Get(N * N + N)) || (e = ipiv.Get(N))) return e;
    if (!inva) inva = a;
    // No transposition is needed. {1, 2, 3, 4} is seen by LAPACK as [1 3; 2 4], whose inverse is
    // stored as {-2, 1, 1.5, -0.5}; read by rows, that is the inverse of [1 2; 3 4].
    std::memcpy(static_cast<void*>(ws.get()), a, static_cast<size_t>(N * N) * sizeof(T));
    la_int info = 0;
    luw::Getrf(n, n, ws, n, ipiv, &info);
    if (info < 0) return kx::kInternalErr;
    // Getri needs a nonsingular factor, so a zero pivot stops here with inva untouched.
    if (info > 0) return kx::kSingularErr;
    luw::Getri(n, ws, ipiv, ws + N * N, &info);
    if (info < 0) return kx::kInternalErr;
    if (info > 0) return kx::kSingularErr;
    std::memcpy(static_cast<void*>(inva), ws.get(), static_cast<size_t>(N * N) * sizeof(T));
    return kx::kNoErr;
}

}  // namespace

errnum qxLUFactorEx(floatnum* a, sizenum rows, sizenum cols, sizenum* p, intnum* sign)
{
    return Factor(a, rows, cols, p, sign);
}
errnum qxCxLUEx(complexnum* a, sizenum rows, sizenum cols, sizenum* p, intnum* sign)
{
    return Factor(a, rows, cols, p, sign);
}
errnum qxLUFactor(floatnum* a, sizenum m, sizenum* p, intnum* sign) { return Factor(a, m, m, p, sign); }
errnum qxCxLU(complexnum* a, sizenum m, sizenum* p, intnum* sign) { return Factor(a, m, m, p, sign); }

errnum qxLULinEqs(floatnum* LU, sizenum* pivot, floatnum* y, sizenum n, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (!x) x = y;
    errnum e = qxForwSub(LU, y, n, x, pivot);
    if (e) return e;
    // The forward result in x is both right-hand side and destination, so no scratch vector is
    // needed.
    return qxBackSub(LU, x, n, x);
}

errnum qxCxLULinEqs(complexnum* LU, sizenum* pivot, complexnum* b, sizenum n, complexnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (!x) {
        x = b;
    } else if (x != b) {
        // From here both sweeps work in place on x; memmove allows b and x to overlap.
        std::memmove(static_cast<void*>(x), b, static_cast<size_t>(n) * sizeof(complexnum));
    }
    const int64_t N = n;
    // ii: the first row whose permuted right-hand side is nonzero; -1 while unset
    // (row 0 itself can be that row). Rows before it contribute nothing.
    int64_t ii = -1;
    for (int64_t i = 0; i < N; ++i) {
        // The exchange is interleaved with the elimination, so pivot[i] must lie in i..n-1: a
        // smaller index would overwrite an already solved element.
        const int64_t ip = pivot[i];
        complexnum sum = x[ip];
        x[ip] = x[i];
        if (ii >= 0) {
            const complexnum* row = LU + i * N;
            // Starts at ii because earlier x are zero. With permuted right-hand side (0, 0, 5, 1),
            // ii is 2 and row 3 subtracts one product.
            for (int64_t j = ii; j < i; ++j) sum = SubMul(sum, row[j], x[j]);
        } else if (!(sum.re == 0.0 && sum.im == 0.0)) {
            ii = i;
        }
        // L has a unit diagonal, so no division follows.
        x[i] = sum;
    }
    for (int64_t i = N - 1; i >= 0; --i) {
        const complexnum* row = LU + i * N;
        const complexnum d = row[i];
        // On this exit the rows below i hold solutions, while row i and those above still hold
        // forward-sweep values.
        if (d.re == 0.0 && d.im == 0.0) return kx::kSingularErr;
        complexnum sum = x[i];
        for (int64_t j = i + 1; j < N; ++j) sum = SubMul(sum, row[j], x[j]);
        x[i] = Divide(sum, d);
    }
    return kx::kNoErr;
}

errnum qxLUInvMatrix(floatnum* LU, sizenum* pivot, sizenum n, floatnum* inva)
{
    return InverseFromFactor(LU, pivot, n, inva);
}
errnum qxCxLUInvMatrix(complexnum* LU, sizenum* pivot, sizenum n, complexnum* inva)
{
    return InverseFromFactor(LU, pivot, n, inva);
}

// One right-hand side is the nB = 1 case, where row and column order coincide.
errnum qxEqsByLUDri(floatnum* A, sizenum n, floatnum* b, floatnum* x) { return SolveSet(A, n, b, 1, x); }
errnum qxCxEqsByLUDri(complexnum* A, sizenum n, complexnum* b, complexnum* x) { return SolveSet(A, n, b, 1, x); }
errnum qxEqsSetByLUDri(floatnum* A, sizenum nA, floatnum* B, sizenum nB, floatnum* X)
{
    return SolveSet(A, nA, B, nB, X);
}
errnum qxCxEqsSetByLUDri(complexnum* A, sizenum nA, complexnum* B, sizenum nB, complexnum* X)
{
    return SolveSet(A, nA, B, nB, X);
}

errnum qxInvMatrixLUDri(floatnum* a, sizenum n, floatnum* inva) { return InverseDriver(a, n, inva); }
errnum qxCxInvMatrixLUDri(complexnum* a, sizenum n, complexnum* inva) { return InverseDriver(a, n, inva); }
