// Cholesky entry points: the packed group (factor, inverse from the factor, solve
// with the factor), the full-matrix group (factor, driver solves, driver inverse)
// and the allocation-free inverse in arrays the caller sized.
#include <cmath>

#include "JX/source/linalg/PackedFrame.h"
#include "linalg/LAWork.h"
#include "linalg/LinAlgPacked.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// --- packed group, overwrite form: nothing is resized, the result is always 0 ------
template <class Block, class Core>
int32 PackedInPlace(Block** aH, errnum* dsperr, Core core)
{
    // The guard clears dsperr to 0 on construction, so the Set at the end is what the caller sees
    // on every path.
    jxla::Dsperr d(dsperr);
    const int32 len = jxla::Len(aH);
    errnum code = jxla::CheckPacked(len, kx::kNoErr);
    if (code == kx::kNoErr) {
        // The order is recovered from the length alone: 6 packed elements hold the triangle of
        // order 3, since 3 * 4 / 2 = 6.
        const int32 n = jxla::PackedOrder(len);
        code = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(aH), n); });
    }
    // A length that fails the check empties aH just as a core failure does, so the caller's input
    // does not survive an error.
    if (code != kx::kNoErr) jxla::Empty(aH);
    d.Set(code);
    return 0;
}

// xH carries the right-hand side in and the solution out. On any nonzero code xH is emptied, while
// aH, the factor, is left alone unless it is the same handle.
template <class Block, class Core>
int32 PackedSolve(Block** aH, Block** xH, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 len = jxla::Len(aH);
    const int32 n = jxla::PackedOrder(len);
    errnum code = jxla::CheckPacked(len, kx::kNoErr);
    // The length test comes second and overwrites the code from CheckPacked, so when both fail the
    // size mismatch is reported.
    if (jxla::Len(xH) != n) code = kx::kSizeMismatchErr;
    if (code == kx::kNoErr) {
        // The factor read from a copy when it is also b: the solve writes x over b.
        jxla::Operand<Block> a(aH, xH, len);
        if (a.Refused())
            code = kx::kOutOfMemoryErr;
        else
            code = jxla::Locked(&gZEBMutex, [&] { return core(a.Data(), jx::Data(xH), n, jx::Data(xH)); });
    }
    if (code != kx::kNoErr) jxla::Empty(xH);
    d.Set(code);
    return 0;
}

// --- full-matrix group ---------------------------------------------------------------
template <class Block, class Core>
int32 FullFactor(Block** aH, errnum* dsperr, Core core)
{
    using T = jx::Elem<Block>;
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH);
    errnum code = kx::kNoErr;
    // Squareness is tested before emptiness, so 0 x 3 reports kNotSquareErr and only 0 x 0 gets as
    // far as kEmptyArrayErr.
    if (rows != cols)
        code = kx::kNotSquareErr;
    else if (rows < 1)
        code = kx::kEmptyArrayErr;
    if (code == kx::kNoErr) {
        // The product is formed in size_t because rows * rows in int32 would overflow from order
        // 46341 up.
        const size_t count = size_t(rows) * size_t(rows);
        T* copy = nullptr;
        code = ZEBAllocateMem(&copy, count * sizeof(T));
        if (code == kx::kNoErr) {
            // The core factors a private copy, which is written back whatever code it returned.
            // The order matters: the copy back must come before the dispose, and the emptying of
            // aH on failure must come after both.
            kxla::CopyN(copy, jx::Data(aH), count);
            code = jxla::Locked(&gZEBMutex, [&] { return core(copy, rows, 1); });
            kxla::CopyN(jx::Data(aH), copy, count);
            ZEBDisposeMem(copy);
        }
    }
    if (code != kx::kNoErr) jxla::Empty(aH);
    d.Set(code);
    // Unlike the packed group, the code is the function result as well as the dsperr value.
    return code;
}

// Solves for one right-hand side, leaving bH intact when it is a separate handle. squareDecides
// settles which code wins when the matrix is not square and b has the wrong length too: for a 3 x
// 2 matrix with a b of 2 elements, true reports kNotSquareErr and false reports kSizeMismatchErr.
template <class MBlock, class VBlock, class Core>
int32 SolveOne(MBlock** aH, VBlock** bH, VBlock** xH, errnum* dsperr, bool squareDecides, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH);
    errnum code = kx::kNoErr;
    if (rows < 1 || cols < 1) {
        code = kx::kEmptyArrayErr;
    } else {
        if (rows != cols) code = kx::kNotSquareErr;
        if (!(squareDecides && code != kx::kNoErr) && jxla::Len(bH) != rows) code = kx::kSizeMismatchErr;
    }
    if (code != kx::kNoErr) {
        jxla::Empty(xH);
        d.Set(code);
        return 0;
    }
    // This must precede the resize of xH, which could move or shrink the elements of b when both
    // are one handle.
    jxla::Operand<VBlock> b(bH, xH, rows);
    if (b.Refused()) {
        jxla::Empty(xH);
        d.Set(kx::kOutOfMemoryErr);
        return 0;
    }
    // A failed resize is the one path with a nonzero function result: the host's code is returned,
    // and dsperr gets -20001.
    if (int32 host = jxla::Size1D(xH, rows)) {
        jxla::Empty(xH);
        return d.ResizeFailed(host, true);
    }
    code = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(aH), rows, 1, b.Data(), jx::Data(xH)); });
    if (code != kx::kNoErr) jxla::Empty(xH);
    d.Set(code);
    return 0;
}

// Many right-hand sides in one call, with no dsperr: the code is the function result. Both aH and
// bH may be the output handle, so each is guarded by an Operand before xH is resized. The host's
// own resize code is not passed on but replaced by kOutOfMemoryErr.
template <class Block, class Core>
int32 SolveSet(Block** aH, intnum uplo, Block** bH, Block** xH, Core core)
{
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH), nB = jxla::Cols(bH);
    errnum code = jxla::CheckSolveSet(rows, cols, jxla::Rows(bH), nB, uplo);
    if (code == kx::kNoErr) {
        jxla::Operand<Block> a(aH, xH, int64_t(rows) * rows), b(bH, xH, int64_t(rows) * nB);
        if (a.Refused() || b.Refused())
            code = kx::kOutOfMemoryErr;
        else if (jxla::Size2D(xH, rows, nB) != 0)
            code = kx::kOutOfMemoryErr;
        else
            code = jxla::Locked(&gZEBMutex, [&] { return core(a.Data(), rows, uplo, b.Data(), nB, jx::Data(xH)); });
    }
    if (code != kx::kNoErr) jxla::Empty(xH);
    return code;
}

}  // namespace

int32 Cholesky_head(FlNum1DH aH, errnum* dsperr) { return PackedInPlace(aH, dsperr, qxCompactCholesky); }
int32 CxCholesky_head(CxFlNum1DH aH, errnum* dsperr) { return PackedInPlace(aH, dsperr, qxCxCompactCholesky); }

int32 Cholesky_InvMatrix_head(FlNum1DH aH, errnum* dsperr)
{
    // The array is passed as both input and output, so the inverse replaces the factor in the same
    // packed storage.
    return PackedInPlace(aH, dsperr, [](floatnum* a, sizenum n) { return qxCholeskyInvMatrix(a, n, a); });
}
int32 CxCholesky_InvMatrix_head(CxFlNum1DH aH, errnum* dsperr)
{
    return PackedInPlace(aH, dsperr, [](complexnum* a, sizenum n) { return qxCxCholeskyInvMatrix(a, n, a); });
}

int32 CholeskyLinEqs_head(FlNum1DH aH, FlNum1DH xH, errnum* dsperr) { return PackedSolve(aH, xH, dsperr, qxCholeskyLinEqs); }
int32 CxCholeskyLinEqs_head(CxFlNum1DH aH, CxFlNum1DH xH, errnum* dsperr)
{
    return PackedSolve(aH, xH, dsperr, qxCxCholeskyLinEqs);
}

int32 FullCholesky_head(FlNum2DH aH, errnum* dsperr) { return FullFactor(aH, dsperr, qxFullCholesky); }
int32 CxFullCholesky_head(CxFlNum2DH aH, errnum* dsperr) { return FullFactor(aH, dsperr, qxCxFullCholesky); }

int32 EqsByCholeskyDri_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, errnum* dsperr)
{
    return SolveOne(aH, bH, xH, dsperr, true, qxEqsByCholeskyDri);
}
int32 CxEqsByCholeskyDri_head(CxFlNum2DH aH, CxFlNum1DH bH, CxFlNum1DH xH, errnum* dsperr)
{
    return SolveOne(aH, bH, xH, dsperr, false, qxCxEqsByCholeskyDri);
}

int32 EqsSetByCholeskyDri_head(FlNum2DH aH, intnum uplo, FlNum2DH bH, FlNum2DH xH)
{
    return SolveSet(aH, uplo, bH, xH, qxEqsSetByCholeskyDri);
}
int32 CxEqsSetByCholeskyDri_head(CxFlNum2DH aH, intnum uplo, CxFlNum2DH bH, CxFlNum2DH xH)
{
    return SolveSet(aH, uplo, bH, xH, qxCxEqsSetByCholeskyDri);
}

int32 InvMatrixChoDri_head(FlNum2DH aH, errnum* dsperr)
{
    return jxla::SquareInPlace(aH, dsperr, &gZEBMutex, [](floatnum* a, sizenum n) { return qxInvMatrixChoDri(a, n, a); });
}
int32 CxInvMatrixChoDri_head(CxFlNum2DH aH, errnum* dsperr)
{
    return jxla::SquareInPlace(aH, dsperr, &gZEBMutex, [](complexnum* a, sizenum n) { return qxCxInvMatrixChoDri(a, n, a); });
}

// The library's own left-looking factorisation and column-by-column inverse, in the
// caller's arrays: no sizing, no allocation, no lock, dsperr untouched. The arrays
// must be square (-20040) and aH, xH must be two arrays holding n(n+1)/2 and n
// elements (-20002); otherwise nothing is touched.
int32 PreallocInvMatrixChoDri_H(FlNum2DH matrixH, FlNum1DH aH, FlNum1DH xH, errnum* /*dsperr*/)
{
    // The order is held in 64 bits so that index products such as i * n + j below are formed in 64
    // bits too.
    const int64_t n = jxla::Rows(matrixH);
    if (jxla::Cols(matrixH) != n) return kx::kNotSquareErr;
    // Order 0 counts as success with nothing to do, whatever the two workspaces look like.
    if (n < 1) return kx::kNoErr;
    if (jxla::Len(aH) < jxla::PackedLength(n) || jxla::Len(xH) < n || !jx::Data(matrixH)) return kx::kSizeMismatchErr;
    // One array as both workspaces: the inverse columns would overwrite the factor.
    if (jx::SameHandle(aH, xH)) return kx::kSizeMismatchErr;
    floatnum* m = jx::Data(matrixH);
    floatnum* a = jx::Data(aH);
    floatnum* x = jx::Data(xH);
    // Maps row i, column j of the lower triangle to its place when columns are packed one after
    // another; it holds only for i >= j. With n = 3, column 0 takes places 0 to 2, column 1 places
    // 3 and 4, column 2 place 5, so p(2, 1) = 3 - 0 + 1 = 4.
    auto p = [n](int64_t i, int64_t j) { return j * n - j * (j - 1) / 2 + (i - j); };
    errnum code = kx::kNoErr;
    // Only the elements i * n + j with i >= j are read. The other triangle is taken to mirror them
    // and is overwritten at the end.
    for (int64_t j = 0; j < n; ++j)
        for (int64_t i = j; i < n; ++i) a[p(i, j)] = m[i * n + j];
    // Column j first loses the contributions of the finished columns k < j, then is scaled by the
    // root of its pivot. For rows (4, 2) and (2, 5), column 0 becomes 2, 1; the second pivot is 5
    // - 1 * 1 = 4 with root 2, so a holds 2, 1, 2.
    for (int64_t j = 0; j < n; ++j) {
        for (int64_t k = j - 1; k >= 0; --k)
            for (int64_t i = j; i < n; ++i) a[p(i, j)] -= a[p(i, k)] * a[p(j, k)];
        // The code is only recorded here. The loops run on and matrixH is still written, so the
        // caller has to go by the returned code before using the matrix.
        if (a[p(j, j)] <= 0) code = kx::kNotPosDefErr;
        a[p(j, j)] = std::sqrt(a[p(j, j)]);
        for (int64_t i = j + 1; i < n; ++i) a[p(i, j)] /= a[p(j, j)];
    }
    // Column i of the inverse solves A x = e_i, by a forward pass with the factor and a backward
    // pass with its transpose. Rows above i are skipped, since symmetry supplies them from earlier
    // columns. With the factor 2, 1, 2 and i = 0, the forward pass gives 0.5, -0.25 and the
    // backward pass 0.3125, -0.125.
    for (int64_t i = 0; i < n; ++i) {
        x[i] = 1;
        for (int64_t r = i + 1; r < n; ++r) x[r] = 0;
        for (int64_t r = i; r < n; ++r) {
            x[r] /= a[p(r, r)];
            for (int64_t s = r + 1; s < n; ++s) x[s] -= x[r] * a[p(s, r)];
        }
        for (int64_t r = n - 1; r >= i; --r) {
            for (int64_t s = n - 1; s > r; --s) x[r] -= x[s] * a[p(s, r)];
            x[r] /= a[p(r, r)];
        }
        // Column i of the factor can be overwritten now, because later columns of the inverse read
        // only factor columns beyond i.
        for (int64_t r = i; r < n; ++r) a[p(r, i)] = x[r];
    }
    // Both triangles are filled from the packed result, and aH is left holding the inverse, no
    // longer the factor.
    for (int64_t j = 0; j < n; ++j)
        for (int64_t i = j; i < n; ++i) m[i * n + j] = m[j * n + i] = a[p(i, j)];
    return code;
}
