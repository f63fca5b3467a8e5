// Householder QR on LAPACK. Without pivoting the row-major array, read column-major,
// is A^T, so its LQ factorisation A^T = L Ql gives A = Ql^T L^T with no transpose of
// A: one contiguous copy per row, at a stride already sized for the full Q. With
// pivoting A is transposed into column-major form for dgeqp3 / zgeqp3.
#include <cblas.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/QR.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Computes R, and Q on request, of a dense row-major matrix through LAPACK, with one set of
// templates for real and complex data. RealOps and ComplexOps carry the element type and the
// matching BLAS and LAPACK calls, passing scalars by address as Fortran expects. A routine derives
// its sizes with ShapeOf, passes CheckInput, loads a work matrix, factors it, writes R, and then
// expands the reflectors into Q inside that same matrix. This order is binding, because building Q
// overwrites the triangle that R is read from. The unpivoted routine and its caller-workspace
// variant share the load and store helpers.
struct RealOps {
    using T = floatnum;
    static intnum HasInfNaN(const T* a, sizenum n) { return qxHasInfNaN(a, n); }
    static void Copy(la_int n, const T* x, T* y) { cblas_dcopy(n, x, 1, y, 1); }
    static errnum Transpose(T* x, sizenum r, sizenum c, T* y) { return qxTranspose(x, r, c, y); }
    static void Gelqf(la_int m, la_int n, T* a, la_int lda, T* tau, T* work, la_int lwork, la_int* info)
    {
        dgelqf_(&m, &n, a, &lda, tau, work, &lwork, info);
    }
    static void Orglq(la_int m, la_int n, la_int k, T* a, la_int lda, const T* tau, T* work, la_int lwork,
                      la_int* info)
    {
        dorglq_(&m, &n, &k, a, &lda, tau, work, &lwork, info);
    }
    static void Geqp3(la_int m, la_int n, T* a, la_int lda, la_int* jpvt, T* tau, T* work, la_int lwork, double*,
                      la_int* info)
    {
        dgeqp3_(&m, &n, a, &lda, jpvt, tau, work, &lwork, info);
    }
    static void Orgqr(la_int m, la_int n, la_int k, T* a, la_int lda, const T* tau, T* work, la_int lwork,
                      la_int* info)
    {
        dorgqr_(&m, &n, &k, a, &lda, tau, work, &lwork, info);
    }
    // WithPivot then allocates no rwork and hands Geqp3 a null pointer, which the real wrapper
    // ignores.
    static constexpr bool kNeedsRwork = false;
    static double Re(T v) { return v; }
};

// Complex counterpart of RealOps with the same member signatures, so each template compiles for
// either. Transpose must not conjugate: it only changes the storage order, and a conjugate would
// yield a different matrix.
struct ComplexOps {
    using T = complexnum;
    static intnum HasInfNaN(const T* a, sizenum n) { return qxCxHasInfNaN(a, n); }
    static void Copy(la_int n, const T* x, T* y) { cblas_zcopy(n, x, 1, y, 1); }
    static errnum Transpose(T* x, sizenum r, sizenum c, T* y) { return qxCxUnConjTranspose(x, r, c, y); }
    static void Gelqf(la_int m, la_int n, T* a, la_int lda, T* tau, T* work, la_int lwork, la_int* info)
    {
        zgelqf_(&m, &n, a, &lda, tau, work, &lwork, info);
    }
    static void Orglq(la_int m, la_int n, la_int k, T* a, la_int lda, const T* tau, T* work, la_int lwork,
                      la_int* info)
    {
        zunglq_(&m, &n, &k, a, &lda, tau, work, &lwork, info);
    }
    static void Geqp3(la_int m, la_int n, T* a, la_int lda, la_int* jpvt, T* tau, T* work, la_int lwork,
                      double* rwork, la_int* info)
    {
        zgeqp3_(&m, &n, a, &lda, jpvt, tau, work, &lwork, rwork, info);
    }
    static void Orgqr(la_int m, la_int n, la_int k, T* a, la_int lda, const T* tau, T* work, la_int lwork,
                      la_int* info)
    {
        zungqr_(&m, &n, &k, a, &lda, tau, work, &lwork, info);
    }
    // zgeqp3 takes an extra real array of 2n doubles, which WithPivot allocates when this is true.
    static constexpr bool kNeedsRwork = true;
    // A complex workspace query reports the size in the real part of its first work element.
    static double Re(T v) { return v.re; }
};

template <class T>
T ZeroOf()
{
    return T{};
}

// The size a workspace query reports, at least 1.
template <class Ops>
la_int QueriedSize(typename Ops::T w)
{
    // A NaN fails the first comparison and gives 1, as do values below 1 or from 2147483647 up, so
    // the cast to la_int stays in range.
    const double v = Ops::Re(w);
    return v >= 1 && v < 2147483647.0 ? la_int(v) : 1;
}

// Shapes shared by every routine of this file.
struct Shape {
    sizenum m, n, k;
    // full is set only when Q is wanted and eco is 0; without Q the wider work matrix is not
    // needed.
    bool wantQ, full;
    int64_t ld;       // leading dimension of the LQ work matrix
    sizenum qcols;    // columns of Q
    sizenum rrows;    // rows of R
    size_t wCount;    // elements of the work matrix (m x ld)
};

// Runs before CheckInput, so sizes may still be zero or negative here. Nothing may rely on the
// result until the check has passed.
Shape ShapeOf(sizenum m, sizenum n, intnum eco, bool wantQ)
{
    Shape s;
    s.m = m;
    s.n = n;
    s.k = std::min(m, n);
    s.wantQ = wantQ;
    s.full = wantQ && eco == 0;
    // The full Q needs m entries per stride, the factorisation n. For a 5 x 3 matrix, full Q gives
    // ld 5 and 25 elements; economy mode, or no Q, gives ld 3 and 15.
    s.ld = s.full ? std::max(m, n) : n;
    s.qcols = eco != 0 ? s.k : m;
    s.rrows = eco != 0 ? s.k : m;
    s.wCount = size_t(m) * size_t(s.ld);
    return s;
}

// The first checks of every routine: sizes (a product beyond int32 cannot be worked
// on by LAPACK's int32 indices, so it is refused as a workspace) and Inf/NaN.
template <class Ops>
errnum CheckInput(const typename Ops::T* A, sizenum m, sizenum n, const Shape& s, bool testValues)
{
    if (m < 1 || n < 1) return kx::kEmptyArrayErr;
    // The second test can fail alone: a 50000 x 1 matrix with full Q has only 50000 elements but
    // needs a work matrix of 50000 x 50000, beyond int32.
    if (!kx::FitsInt32(int64_t(m) * n) || !kx::FitsInt32(int64_t(s.wCount))) return kx::kOutOfMemoryErr;
    // Must follow the size test, which guarantees that the int32 product m * n does not overflow.
    if (testValues && Ops::HasInfNaN(A, m * n)) return kx::kInfNaNErr;
    return kx::kNoErr;
}

// A^T into W: row i of A at W + i ld.
template <class Ops>
void LoadRows(const typename Ops::T* A, const Shape& s, typename Ops::T* W)
{
    // Only the first n entries of each stride are set. Where ld is larger, the remainder stays
    // unset until Orglq generates the extra rows of Ql.
    for (sizenum i = 0; i < s.m; ++i) Ops::Copy(s.n, A + size_t(i) * s.n, W + size_t(i) * size_t(s.ld));
}

// R = L^T from the factored W (R zeroed first, then row i from its diagonal on).
template <class Ops>
void StoreR(const typename Ops::T* W, const Shape& s, typename Ops::T* R)
{
    using T = typename Ops::T;
    // Supplies the zeros below the diagonal and, for a full R with m > n, the rows from k on. R
    // may be A itself, so every row must have been loaded into W before this.
    std::fill(R, R + size_t(s.rrows) * s.n, ZeroOf<T>());
    // With n = 3, row 1 of R takes two entries starting at W + ld + 1. The entries skipped in
    // front belong to the Householder vectors.
    for (sizenum i = 0; i < s.k; ++i)
        Ops::Copy(s.n - i, W + size_t(i) * size_t(s.ld) + i, R + size_t(i) * s.n + i);
}

// Q = Ql^T: row i of Q is the first qcols entries of column i of W.
template <class Ops>
void StoreQ(const typename Ops::T* W, const Shape& s, typename Ops::T* Q)
{
    // Valid only after Orglq has replaced the reflectors in W by the explicit matrix.
    for (sizenum i = 0; i < s.m; ++i) Ops::Copy(s.qcols, W + size_t(i) * size_t(s.ld), Q + size_t(i) * s.qcols);
}

// Unpivoted driver. R is stored before the Q stage, so a failure while building Q returns an error
// with R, or A in its place, already overwritten.
template <class Ops>
errnum WithoutPivot(typename Ops::T* A, sizenum m, sizenum n, intnum eco, typename Ops::T* Q, typename Ops::T* R)
{
    using T = typename Ops::T;
    const Shape s = ShapeOf(m, n, eco, Q != nullptr);
    errnum err = CheckInput<Ops>(A, m, n, s, true);
    if (err != kx::kNoErr) return err;
    T* W = nullptr;
    T* tau = nullptr;
    T* work = nullptr;
    if (ZEBAllocateMem_Aligned(&W, s.wCount * sizeof(T), 16) != kx::kNoErr ||
        ZEBAllocateMem(&tau, size_t(s.k) * sizeof(T)) != kx::kNoErr) {
        err = kx::kOutOfMemoryErr;
    }
    la_int info = 0;
    const la_int ld = la_int(s.ld);
    if (err == kx::kNoErr) {
        LoadRows<Ops>(A, s, W);
        T q{};
        // With lwork -1 LAPACK only reports the best workspace size in q. The matrix is passed as
        // n x m because W holds A^T.
        Ops::Gelqf(n, m, W, ld, tau, &q, -1, &info);
        la_int lw = QueriedSize<Ops>(q);
        if (info != 0)
            err = kx::kInternalErr;
        else if (ZEBAllocateMem_Aligned(&work, size_t(lw) * sizeof(T), 16) != kx::kNoErr)
            err = kx::kOutOfMemoryErr;
        else {
            Ops::Gelqf(n, m, W, ld, tau, work, lw, &info);
            if (info != 0) err = kx::kInternalErr;
        }
        if (err == kx::kNoErr) StoreR<Ops>(W, s, R ? R : A);
        if (err == kx::kNoErr && Q) {
            Ops::Orglq(s.qcols, m, s.k, W, ld, tau, &q, -1, &info);
            // work never shrinks, and its old contents do not matter: the reflectors live in W and
            // tau.
            lw = std::max(lw, QueriedSize<Ops>(q));
            if (info != 0)
                err = kx::kInternalErr;
            else if (ZEBReallocateMem_Aligned(reinterpret_cast<void**>(&work), size_t(lw) * sizeof(T), 16) !=
                     kx::kNoErr)
                err = kx::kOutOfMemoryErr;
            else {
                // Expands the k reflectors into qcols orthonormal rows; qcols is m for the full Q
                // and k in economy mode.
                Ops::Orglq(s.qcols, m, s.k, W, ld, tau, work, lw, &info);
                if (info != 0)
                    err = kx::kInternalErr;
                else
                    StoreQ<Ops>(W, s, Q);
            }
        }
    }
    // Failures after the allocations also come through here. The pointers start null, so a block
    // that was never requested is skipped.
    if (W) kx::MergeErr(&err, ZEBDisposeMem_Aligned(W));
    if (tau) kx::MergeErr(&err, ZEBDisposeMem(tau));
    if (work) kx::MergeErr(&err, ZEBDisposeMem_Aligned(work));
    return err;
}

// Pivoted driver, working on a true column-major copy with leading dimension m, so s.ld serves
// only to size W. That size suffices: the factorisation uses m x n elements, the full Q m x m and
// the economy Q m x k.
template <class Ops>
errnum WithPivot(typename Ops::T* A, sizenum m, sizenum n, intnum eco, sizenum* pvt, typename Ops::T* Q,
                 typename Ops::T* R)
{
    using T = typename Ops::T;
    const Shape s = ShapeOf(m, n, eco, Q != nullptr);
    errnum err = CheckInput<Ops>(A, m, n, s, true);
    if (err != kx::kNoErr) return err;
    T* W = nullptr;
    T* tau = nullptr;
    T* work = nullptr;
    double* rwork = nullptr;
    if (ZEBAllocateMem_Aligned(&W, s.wCount * sizeof(T), 16) != kx::kNoErr ||
        ZEBAllocateMem(&tau, size_t(s.k) * sizeof(T)) != kx::kNoErr ||
        (Ops::kNeedsRwork && ZEBAllocateMem_Aligned(&rwork, 2 * size_t(n) * sizeof(double), 16) != kx::kNoErr)) {
        err = kx::kOutOfMemoryErr;
    }
    la_int info = 0;
    if (err == kx::kNoErr) err = Ops::Transpose(A, m, n, W);  // column-major m x n, leading dimension m
    if (err == kx::kNoErr) {
        // LAPACK moves columns with a nonzero entry to the front and pins them there, so whatever
        // the caller left in pvt must be cleared.
        std::fill(pvt, pvt + n, 0);  // every column free to move
        T q{};
        Ops::Geqp3(m, n, W, m, pvt, tau, &q, -1, rwork, &info);
        la_int lw = QueriedSize<Ops>(q);
        if (info != 0)
            err = kx::kInternalErr;
        else if (ZEBAllocateMem_Aligned(&work, size_t(lw) * sizeof(T), 16) != kx::kNoErr)
            err = kx::kOutOfMemoryErr;
        else {
            Ops::Geqp3(m, n, W, m, pvt, tau, work, lw, rwork, &info);
            if (info != 0) err = kx::kInternalErr;
        }
        if (err == kx::kNoErr) {
            T* out = R ? R : A;
            std::fill(out, out + size_t(s.rrows) * n, ZeroOf<T>());
            // W is column-major, so R(i, j) is at j * m + i. Only the part on and above the
            // diagonal is copied, since the reflectors lie below it.
            for (sizenum i = 0; i < s.k; ++i)
                for (sizenum j = i; j < n; ++j) out[size_t(i) * n + j] = W[size_t(j) * m + i];
            // LAPACK counts columns from 1: a result of 3, 1, 2 becomes 2, 0, 1.
            for (sizenum j = 0; j < n; ++j) pvt[j] -= 1;
        }
        if (err == kx::kNoErr && Q) {
            Ops::Orgqr(m, s.qcols, s.k, W, m, tau, &q, -1, &info);
            lw = std::max(lw, QueriedSize<Ops>(q));
            if (info != 0)
                err = kx::kInternalErr;
            else if (ZEBReallocateMem_Aligned(reinterpret_cast<void**>(&work), size_t(lw) * sizeof(T), 16) !=
                     kx::kNoErr)
                err = kx::kOutOfMemoryErr;
            else {
                // Leaves Q column-major, m x qcols. Read row-major that is a qcols x m array,
                // hence the argument order of the transpose that follows.
                Ops::Orgqr(m, s.qcols, s.k, W, m, tau, work, lw, &info);
                if (info != 0)
                    err = kx::kInternalErr;
                else
                    err = Ops::Transpose(W, s.qcols, m, Q);
            }
        }
    }
    if (W) kx::MergeErr(&err, ZEBDisposeMem_Aligned(W));
    if (tau) kx::MergeErr(&err, ZEBDisposeMem(tau));
    if (work) kx::MergeErr(&err, ZEBDisposeMem_Aligned(work));
    if (rwork) kx::MergeErr(&err, ZEBDisposeMem_Aligned(rwork));
    return err;
}

}  // namespace

errnum qxQRWithoutPivot(floatnum* A, sizenum rows, sizenum cols, intnum eco, floatnum* Q, floatnum* R)
{
    return WithoutPivot<RealOps>(A, rows, cols, eco, Q, R);
}

errnum qxCxQRWithoutPivot(complexnum* A, sizenum rows, sizenum cols, intnum eco, complexnum* Q, complexnum* R)
{
    return WithoutPivot<ComplexOps>(A, rows, cols, eco, Q, R);
}

errnum qxQRWithPivot(floatnum* A, sizenum rows, sizenum cols, intnum eco, sizenum* pvt, floatnum* Q, floatnum* R)
{
    return WithPivot<RealOps>(A, rows, cols, eco, pvt, Q, R);
}

errnum qxCxQRWithPivot(complexnum* A, sizenum rows, sizenum cols, intnum eco, sizenum* pvt, complexnum* Q,
                       complexnum* R)
{
    return WithPivot<ComplexOps>(A, rows, cols, eco, pvt, Q, R);
}

// Same computation as WithoutPivot without allocating. The size depends on rows, cols, eco and
// whether Q is null, so the size call and the working call must agree on these, and workIn must
// hold the reported number of doubles.
errnum qxQRWithoutPivot_workspace(floatnum* A, sizenum rows, sizenum cols, intnum eco, floatnum* Q, floatnum* R,
                                  floatnum* workIn, sizenum* nWork)
{
    const Shape s = ShapeOf(rows, cols, eco, Q != nullptr);
    // A size query does not read the values of A, so the Inf/NaN test is left to the working call.
    errnum err = CheckInput<RealOps>(A, rows, cols, s, workIn != nullptr);
    if (err != kx::kNoErr) return err;
    // LAPACK does not touch the matrix in a query; a dummy stands in for it.
    double dummy = 0, q = 0;
    la_int info = 0;
    const la_int ld = la_int(s.ld);
    RealOps::Gelqf(cols, rows, workIn ? workIn : &dummy, ld, &dummy, &q, -1, &info);
    if (info != 0) return kx::kInternalErr;
    const la_int lw1 = QueriedSize<RealOps>(q);
    la_int lw2 = 0;
    if (Q) {
        RealOps::Orglq(s.qcols, rows, s.k, workIn ? workIn : &dummy, ld, &dummy, &q, -1, &info);
        if (info != 0) return kx::kInternalErr;
        lw2 = QueriedSize<RealOps>(q);
    }
    // The block holds W, tau, the Gelqf workspace and the Orglq workspace, in that order. For a 5
    // x 3 matrix with full Q that is 25 + 3 + lw1 + lw2; without Q it is 15 + 3 + lw1.
    const int64_t need = int64_t(s.wCount) + s.k + lw1 + lw2;
    if (!kx::FitsInt32(need)) return kx::kOutOfMemoryErr;
    if (nWork) *nWork = sizenum(need);
    if (!workIn) return kx::kNoErr;

    floatnum* W = workIn;
    floatnum* tau = W + s.wCount;
    floatnum* work1 = tau + s.k;
    floatnum* work2 = work1 + lw1;
    LoadRows<RealOps>(A, s, W);
    RealOps::Gelqf(cols, rows, W, ld, tau, work1, lw1, &info);
    if (info != 0) return kx::kInternalErr;
    StoreR<RealOps>(W, s, R ? R : A);
    if (Q) {
        RealOps::Orglq(s.qcols, rows, s.k, W, ld, tau, work2, lw2, &info);
        if (info != 0) return kx::kInternalErr;
        StoreQ<RealOps>(W, s, Q);
    }
    return kx::kNoErr;
}
