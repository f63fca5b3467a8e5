// Cholesky factorisation, solves and inverses of symmetric (Hermitian) positive
// definite matrices, packed and full. LAPACK works on aligned copies, never on the
// caller's arrays.
#include "linalg/LAWork.h"
#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/LinAlgPacked.h"
#include "utility/InputCheck.h"

namespace {

using kxla::Work;

// --- LAPACK by element type --------------------------------------------------------
void pptrf(const char* u, la_int n, double* a, la_int* info) { dpptrf_(u, &n, a, info, 1); }
void pptrf(const char* u, la_int n, complexnum* a, la_int* info) { zpptrf_(u, &n, a, info, 1); }
void pptri(const char* u, la_int n, double* a, la_int* info) { dpptri_(u, &n, a, info, 1); }
void pptri(const char* u, la_int n, complexnum* a, la_int* info) { zpptri_(u, &n, a, info, 1); }
// Solves for one right-hand side, so n also serves as the leading dimension of b.
void pptrs(const char* u, la_int n, const double* a, double* b, la_int* info)
{
    const la_int one = 1;
    dpptrs_(u, &n, &one, a, b, &n, info, 1);
}
void pptrs(const char* u, la_int n, const complexnum* a, complexnum* b, la_int* info)
{
    const la_int one = 1;
    zpptrs_(u, &n, &one, a, b, &n, info, 1);
}
void potrf(const char* u, la_int n, double* a, la_int* info) { dpotrf_(u, &n, a, &n, info, 1); }
void potrf(const char* u, la_int n, complexnum* a, la_int* info) { zpotrf_(u, &n, a, &n, info, 1); }
void potri(const char* u, la_int n, double* a, la_int* info) { dpotri_(u, &n, a, &n, info, 1); }
void potri(const char* u, la_int n, complexnum* a, la_int* info) { zpotri_(u, &n, a, &n, info, 1); }
void posv(const char* u, la_int n, la_int nrhs, double* a, double* b, la_int* info)
{
    dposv_(u, &n, &nrhs, a, &n, b, &n, info, 1);
}
void posv(const char* u, la_int n, la_int nrhs, complexnum* a, complexnum* b, la_int* info)
{
    zposv_(u, &n, &nrhs, a, &n, b, &n, info, 1);
}
intnum HasInfNaN(const floatnum* x, sizenum n) { return qxHasInfNaN(x, n); }
intnum HasInfNaN(const complexnum* x, sizenum n) { return qxCxHasInfNaN(x, n); }

// Only the argument's type counts. The templates call this with T{} inside if constexpr to choose
// the real or complex branch.
constexpr bool IsCx(double) { return false; }
constexpr bool IsCx(complexnum) { return true; }

// --- packed --------------------------------------------------------------------
template <class T>
errnum CompactCholesky(T* a, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // Input and output are both a, so the packed factor replaces the matrix. A positive info from
    // pptrf is the order of the first leading minor that is not positive definite.
    return kxla::OnCopy(a, kxla::PackedLen(n), a, kx::kNotPosDefErr, [n](T* w) {
        la_int info = 0;
        pptrf("L", n, w, &info);
        return info;
    });
}

// Here a must already hold the packed factor from CompactCholesky, not the matrix itself. pptri
// reports a positive info when a diagonal element of that factor is zero, and the caller chooses
// the error code for it.
template <class T>
errnum CholeskyInv(T* a, sizenum n, T* inva, errnum singular)
{
    if (n < 1) return kx::kEmptyArrayErr;
    return kxla::OnCopy(a, kxla::PackedLen(n), inva, singular, [n](T* w) {
        la_int info = 0;
        pptri("L", n, w, &info);
        return info;
    });
}

inline void MulSub(double& x, double y, double l) { x -= y * l; }
inline void MulSub(complexnum& x, complexnum y, complexnum l)
{
    x.re -= y.re * l.re - y.im * l.im;
    x.im -= y.im * l.re + y.re * l.im;
}
inline void DivDiag(double& x, double d) { x /= d; }
// The diagonal of a Cholesky factor is real, so d.im is ignored and both parts are divided by
// d.re.
inline void DivDiag(complexnum& x, complexnum d)
{
    x.re /= d.re;
    x.im /= d.re;
}

// Forward L y = b column by column, then backward L^T x = y (L^H for complex) row
// by row from the end, on the packed lower factor. No test of the diagonal.
template <class T>
void OwnSubstitution(const T* L, sizenum n, T* x)
{
    // k walks the packed factor in storage order, which is by columns: for n = 3 that is L00, L10,
    // L20, L11, L21, L22. The loops must visit elements in exactly this order, as no index is
    // computed.
    int64_t k = 0;
    for (sizenum i = 0; i < n; ++i) {
        // Earlier columns have already been subtracted from x[i], so this division gives its final
        // forward value.
        DivDiag(x[i], L[k++]);
        for (sizenum j = i + 1; j < n; ++j) MulSub(x[j], x[i], L[k++]);
    }
    // The backward pass reads the same array from its last element. For n = 3, row 2 takes index
    // 5, row 1 takes 4 and 3, and row 0 takes 2, 1 and 0. That is why j runs downwards and the
    // diagonal comes last.
    k = kxla::PackedLen(n) - 1;
    for (sizenum i = n - 1; i >= 0; --i) {
        for (sizenum j = n - 1; j > i; --j) MulSub(x[i], x[j], kxla::Conj(L[k--]));
        DivDiag(x[i], L[k--]);
    }
}

template <class T>
errnum CholeskyLinEqs(T* L, T* b, sizenum n, T* x, sizenum ownLimit)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // A null x means the solution replaces b. Otherwise b is copied first and stays intact, since
    // both routes below work from x.
    if (!x)
        x = b;
    else
        kxla::CopyN(x, b, n);
    // Orders up to the limit are solved in place and need no memory. With a limit of 13, n = 13
    // uses the loops and n = 14 goes to LAPACK.
    if (n <= ownLimit) {
        OwnSubstitution(L, n, x);
        return kx::kNoErr;
    }
    const int64_t len = kxla::PackedLen(n);
    Work<T> wl(len), wx(n);
    if (!wl.ok() || !wx.ok()) return kx::kOutOfMemoryErr;
    kxla::CopyN(wl.get(), L, len);
    kxla::CopyN(wx.get(), x, n);
    la_int info = 0;
    pptrs("L", n, wl.get(), wx.get(), &info);
    if (info != 0) return kx::kInternalErr;
    // x is updated only after success; on an error it still holds the right-hand side.
    kxla::CopyN(x, wx.get(), n);
    return kx::kNoErr;
}

// --- full --------------------------------------------------------------------------
template <class T>
errnum FullCholesky(T* a, sizenum n, intnum uplo)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t N = n, nn = N * N;
    Work<T> w(nn);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    kxla::CopyN(w.get(), a, nn);
    // LAPACK reads the row-major array as its transpose: its 'L' is our upper triangle.
    la_int info = 0;
    // With uplo nonzero the result is the upper U of A = U^T U, otherwise the lower L of A = L L^T
    // (conjugate transposes for complex). Only the chosen triangle of a is read.
    potrf(uplo ? "L" : "U", n, w.get(), &info);
    errnum e = kxla::InfoCode(info, kx::kNotPosDefErr);
    if (e != kx::kNoErr) return e;
    kxla::CopyN(a, w.get(), nn);
    // potrf leaves the opposite triangle as it found it, so the old matrix entries there must be
    // cleared. For n = 2 and uplo 1 this zeroes a[2].
    for (int64_t i = 0; i < N; ++i)
        for (int64_t j = 0; j < N; ++j)
            if (uplo ? j < i : j > i) a[i * N + j] = T{};
    return kx::kNoErr;
}

template <class T>
errnum EqsSetByCholesky(T* A, sizenum nA, intnum uplo, T* B, sizenum nB, T* X)
{
    if (nA < 1 || nB < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(nA) * nA, nb = int64_t(nA) * nB;
    // The counts are narrowed to sizenum for the scans below, so they must fit 32 bits. An nA of
    // 50000 gives 2500000000 elements and is refused with the out-of-memory code.
    if (!kx::FitsInt32(nn) || !kx::FitsInt32(nb)) return kx::kOutOfMemoryErr;
    // The scan covers all of A, so an infinity or NaN in the triangle that uplo does not select is
    // rejected as well.
    if (HasInfNaN(A, static_cast<sizenum>(nn)) || HasInfNaN(B, static_cast<sizenum>(nb))) return kx::kInfNaNErr;
    Work<T> wa(nn), wb(nb);
    if (!wa.ok() || !wb.ok()) return kx::kOutOfMemoryErr;
    errnum e;
    const char* letter;
    // A Hermitian matrix read in the wrong order becomes its conjugate, which is a different
    // system. The complex branch therefore transposes A and keeps the letter's sense, while a real
    // symmetric A can be copied as it stands with the letter swapped.
    if constexpr (IsCx(T{})) {
        e = qxCxUnConjTranspose(A, nA, nA, wa.get());
        letter = uplo ? "U" : "L";
        if (e == kx::kNoErr) e = qxCxUnConjTranspose(B, nA, nB, wb.get());
    } else {
        kxla::CopyN(wa.get(), A, nn);
        letter = uplo ? "L" : "U";
        e = qxTranspose(B, nA, nB, wb.get());
    }
    if (e != kx::kNoErr) return e;
    la_int info = 0;
    // posv replaces wa with the factor and wb with the solution, leaving A untouched.
    posv(letter, nA, nB, wa.get(), wb.get(), &info);
    e = kxla::InfoCode(info, kx::kNotPosDefErr);
    if (e != kx::kNoErr) return e;
    // A null X sends the solution to B, which up to this point is unchanged.
    T* out = X ? X : B;
    if constexpr (IsCx(T{}))
        return qxCxUnConjTranspose(wb.get(), nB, nA, out);
    else
        return qxTranspose(wb.get(), nB, nA, out);
}

template <class T>
errnum InvMatrixCho(T* a, sizenum n, T* inva)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t N = n, nn = N * N;
    Work<T> w(nn);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    if (!inva) inva = a;
    // Row i of the upper triangle becomes column i of LAPACK's lower triangle.
    for (int64_t i = 0; i < N; ++i)
        for (int64_t j = 0; j < N; ++j) w[i * N + j] = j >= i ? a[i * N + j] : T{};
    la_int info = 0;
    potrf("L", n, w.get(), &info);
    errnum e = kxla::InfoCode(info, kx::kNotPosDefErr);
    if (e != kx::kNoErr) return e;
    // potri needs the factor that potrf left in w, so the two calls must stay in this order on the
    // same array.
    potri("L", n, w.get(), &info);
    e = kxla::InfoCode(info, kx::kSingularErr);
    if (e != kx::kNoErr) return e;
    // For complex input LAPACK has worked on the conjugate of the matrix, whose inverse is the
    // conjugate of the wanted one. Reading w back in the layout it was filled in undoes this, so
    // the upper triangle needs no conjugation and only the mirrored half does.
    for (int64_t i = 0; i < N; ++i)
        for (int64_t j = i; j < N; ++j) {
            const T v = w[i * N + j];
            inva[i * N + j] = v;
            if (j > i) inva[j * N + i] = kxla::Conj(v);
        }
    return kx::kNoErr;
}

}  // namespace

errnum qxCompactCholesky(floatnum* a, sizenum n) { return CompactCholesky(a, n); }
errnum qxCxCompactCholesky(complexnum* a, sizenum n) { return CompactCholesky(a, n); }
// The real version reports a zero on the factor's diagonal as not positive definite, the complex
// one below as singular, so callers must test for different codes.
errnum qxCholeskyInvMatrix(floatnum* a, sizenum n, floatnum* inva) { return CholeskyInv(a, n, inva, kx::kNotPosDefErr); }
errnum qxCxCholeskyInvMatrix(complexnum* a, sizenum n, complexnum* inva)
{
    return CholeskyInv(a, n, inva, kx::kSingularErr);
}
// L is the packed factor, not the matrix. The loops serve real systems up to order 13 and complex
// ones up to 39.
errnum qxCholeskyLinEqs(floatnum* L, floatnum* b, sizenum n, floatnum* x) { return CholeskyLinEqs(L, b, n, x, 13); }
errnum qxCxCholeskyLinEqs(complexnum* L, complexnum* b, sizenum n, complexnum* x)
{
    return CholeskyLinEqs(L, b, n, x, 39);
}
errnum qxFullCholesky(floatnum* a, sizenum n, intnum uplo) { return FullCholesky(a, n, uplo); }
errnum qxCxFullCholesky(complexnum* a, sizenum n, intnum uplo) { return FullCholesky(a, n, uplo); }
errnum qxEqsSetByCholeskyDri(floatnum* A, sizenum nA, intnum uplo, floatnum* B, sizenum nB, floatnum* X)
{
    return EqsSetByCholesky(A, nA, uplo, B, nB, X);
}
errnum qxCxEqsSetByCholeskyDri(complexnum* A, sizenum nA, intnum uplo, complexnum* B, sizenum nB, complexnum* X)
{
    return EqsSetByCholesky(A, nA, uplo, B, nB, X);
}
errnum qxEqsByCholeskyDri(floatnum* A, sizenum n, intnum uplo, floatnum* b, floatnum* x)
{
    // One column stored by rows is just a vector, so b and x need no rearranging by the caller.
    return qxEqsSetByCholeskyDri(A, n, uplo, b, 1, x);
}
errnum qxCxEqsByCholeskyDri(complexnum* A, sizenum n, intnum uplo, complexnum* b, complexnum* x)
{
    return qxCxEqsSetByCholeskyDri(A, n, uplo, b, 1, x);
}
errnum qxInvMatrixChoDri(floatnum* a, sizenum n, floatnum* inva) { return InvMatrixCho(a, n, inva); }
errnum qxCxInvMatrixChoDri(complexnum* a, sizenum n, complexnum* inva) { return InvMatrixCho(a, n, inva); }
