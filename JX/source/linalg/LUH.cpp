// LU factorisation, solves and inverses, real and complex: the factor group (factor,
// solve with a factor, inverse from a factor) and the driver group (one or several
// right-hand sides, inverse), each core call under gZEBMutex.
#include <cstring>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// Pivots from the host index rows and columns of the factor: every entry must lie in
// 0..n-1 before anything uses it.
bool PivotsInRange(Int1DH pivotH, int32 n)
{
    const int32* p = jx::Data(pivotH);
    // With n = 3 the entries 0, 1 and 2 pass, while -1 and 3 fail. The loop reads n entries
    // without looking at the array's length, so a caller must first know that pivotH holds n of
    // them.
    for (int32 i = 0; i < n; ++i)
        if (p[i] < 0 || p[i] >= n) return false;
    return true;
}

// Factors in place: the core works on the matrix's own storage and fills a pivot array sized here
// to the row count. The matrix may be rectangular, since only empty shapes are turned away. The
// sign is left to the core, so the early exits do not write it.
template <class MBlock, class Core>
int32 Factor(MBlock** xH, Int1DH pivotH, intnum* sign, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(xH), cols = jxla::Cols(xH);
    if (rows < 1 || cols < 1) {
        jxla::EmptyAll(pivotH, xH);
        d.Set(kx::kEmptyArrayErr);
        return 0;
    }
    // The pivot array gets one entry per row, and its data pointer is taken only after this
    // resize, which may move the block.
    if (int32 host = jxla::Size1D(pivotH, rows)) {
        jxla::EmptyAll(pivotH, xH);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(xH), rows, cols, jx::Data(pivotH), sign); });
    // Only a negative code empties the factor and the pivots. A positive one is still reported
    // through dsperr, but both arrays keep what the core wrote.
    if (e < 0) jxla::EmptyAll(pivotH, xH);
    d.Set(e);
    return 0;
}

// The checks shared by the solve and the inverse with a factor; the last failing one
// stands.
template <class MBlock>
errnum FactorChecks(MBlock** LUH, Int1DH pivotH)
{
    // Later tests overwrite earlier ones. A 0 x 3 factor with no pivots first gets the empty code
    // and then the not-square code; with two pivots it ends as a size mismatch.
    const int32 rows = jxla::Rows(LUH), cols = jxla::Cols(LUH);
    errnum code = 0;
    if (rows < 1 || cols < 1) code = kx::kEmptyArrayErr;
    if (rows != cols) code = kx::kNotSquareErr;
    if (jxla::Len(pivotH) != rows) code = kx::kSizeMismatchErr;
    return code;
}

// The solve's checks: those of the factor, then the length of x; the pivots' range
// once every length is right.
template <class MBlock, class VBlock>
errnum SolveChecks(MBlock** LUH, Int1DH pivotH, VBlock** xH)
{
    // x arrives holding the right-hand side and leaves holding the solution, so its length must
    // equal the factor's order.
    const int32 n = jxla::Rows(LUH);
    errnum code = FactorChecks(LUH, pivotH);
    if (jxla::Len(xH) != n) code = kx::kSizeMismatchErr;
    // The range test reads n pivots, so it has to wait until code is 0, which proves that the
    // array has that length.
    if (code == 0 && !PivotsInRange(pivotH, n)) code = kx::kIndexRangeErr;
    return code;
}

// Solves with a real factor, overwriting the right-hand side in xH with the solution. The factor
// and the pivots stay with the caller even on failure; only x is emptied.
int32 SolveReal(FlNum2DH LUH, Int1DH pivotH, FlNum1DH xH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    const int32 n = jxla::Rows(LUH);
    errnum code = SolveChecks(LUH, pivotH, xH);
    floatnum* copy = nullptr;
    // The product is formed in 64 bits because n * n can pass the int32 limit: n = 50000 gives
    // 2500000000, above 2147483647.
    const int64_t count = static_cast<int64_t>(n) * n;
    // The short-circuit order matters: nothing is allocated unless the checks passed and the count
    // fits. The error exit below therefore has no copy to release.
    if (code == 0 && (!kx::FitsInt32(count) ||
                      ZEBAllocateMem(&copy, static_cast<size_t>(count) * sizeof(floatnum)) != kx::kNoErr))
        code = kx::kOutOfMemoryErr;
    if (code != 0) {
        jxla::Empty(xH);
        d.Set(code);
        return 0;
    }
    // The substitutions only read the factor; the private copy keeps the host's
    // factor out of reach of the core all the same.
    errnum e = jxla::Locked(&gZEBMutex, [&] {
        // The copy is filled inside the lock, so reading the factor and solving with it form one
        // step under the mutex.
        std::memcpy(copy, jx::Data(LUH), static_cast<size_t>(count) * sizeof(floatnum));
        return qxLULinEqs(copy, jx::Data(pivotH), jx::Data(xH), n, jx::Data(xH));
    });
    // Released before the code is looked at, so a failed solve does not leak the copy.
    ZEBDisposeMem(copy);
    // Any nonzero code empties x here, warnings included, unlike in Factor.
    if (e != 0) jxla::Empty(xH);
    d.Set(e);
    return 0;
}

// The complex twin of SolveReal hands the host's factor straight to the core. With no copy to
// allocate, it has no out-of-memory exit of its own.
int32 SolveComplex(CxFlNum2DH LUH, Int1DH pivotH, CxFlNum1DH xH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    const int32 n = jxla::Rows(LUH);
    const errnum code = SolveChecks(LUH, pivotH, xH);
    if (code != 0) {
        jxla::Empty(xH);
        d.Set(code);
        return 0;
    }
    errnum e = jxla::Locked(
        &gZEBMutex, [&] { return qxCxLULinEqs(jx::Data(LUH), jx::Data(pivotH), jx::Data(xH), n, jx::Data(xH)); });
    if (e != 0) jxla::Empty(xH);
    d.Set(e);
    return 0;
}

// The inverse replaces the factor in LUH, so after success the handle can no longer serve a solve.
// On failure LUH is emptied, while the pivots are left to the caller.
template <class MBlock, class Core>
int32 InverseFromFactor(MBlock** LUH, Int1DH pivotH, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 n = jxla::Rows(LUH);
    errnum code = FactorChecks(LUH, pivotH);
    // As in SolveChecks, the pivots are read only once their length is known to be n.
    if (code == 0 && !PivotsInRange(pivotH, n)) code = kx::kIndexRangeErr;
    if (code != 0) {
        jxla::Empty(LUH);
        d.Set(code);
        return 0;
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(LUH), jx::Data(pivotH), n, jx::Data(LUH)); });
    if (e != 0) jxla::Empty(LUH);
    d.Set(e);
    return 0;
}

// Solves from the unfactored matrix: checks the shapes, secures both operands, sizes x, then runs
// the core. Every failure empties x and leaves the handles of A and b alone, unless x is one of
// them.
template <class MBlock, class VBlock, class Core>
int32 SolveDriver(MBlock** aH, VBlock** bH, VBlock** xH, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH);
    errnum code = 0;
    if (rows < 1 || cols < 1) code = kx::kEmptyArrayErr;
    // A wrong length of b outranks the other codes. A 2 x 3 matrix with two entries in b is
    // reported as not square, but with three entries as a size mismatch.
    if (jxla::Len(bH) != rows) code = kx::kSizeMismatchErr;
    if (code == 0 && rows != cols) code = kx::kNotSquareErr;
    if (code != 0) {
        jxla::Empty(xH);
        d.Set(code);
        return 0;
    }
    const int32 n = rows;
    // Both operands must be set up before x is resized: x may be b's own handle, and the resize
    // would then disturb the data still to be read.
    const jxla::Operand<MBlock> A(aH, xH, static_cast<int64_t>(n) * n);
    const jxla::Operand<VBlock> b(bH, xH, n);
    if (A.Refused() || b.Refused()) {
        jxla::Empty(xH);
        d.Set(kx::kOutOfMemoryErr);
        return 0;
    }
    if (int32 host = jxla::Size1D(xH, n)) {
        jxla::Empty(xH);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(A.Data(), n, b.Data(), jx::Data(xH)); });
    if (e != 0) jxla::Empty(xH);
    d.Set(e);
    return 0;
}

// Solves for nB right-hand sides at once, the columns of B. There is no dsperr here: the code
// itself is the return value, and the first failing check decides it.
template <class MBlock, class Core>
int32 SolveSetDriver(MBlock** aH, MBlock** bH, MBlock** xH, Core core)
{
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH), nB = jxla::Cols(bH);
    errnum e = 0;
    if (rows < 1 || cols < 1 || nB < 1)
        e = kx::kEmptyArrayErr;
    else if (rows != cols)
        e = kx::kNotSquareErr;
    else if (jxla::Rows(bH) != rows)
        e = kx::kSizeMismatchErr;
    if (e == 0) {
        const int32 n = rows;
        const jxla::Operand<MBlock> A(aH, xH, static_cast<int64_t>(n) * n);
        // B has n rows and nB columns, and X takes the same shape: n = 3 with nB = 2 needs six
        // elements in each.
        const jxla::Operand<MBlock> B(bH, xH, static_cast<int64_t>(n) * nB);
        if (A.Refused() || B.Refused())
            e = kx::kOutOfMemoryErr;
        else if (int32 host = jxla::Size2D(xH, n, nB))
            e = jxla::ResizeResult(host, false);
        else
            e = jxla::Locked(&gZEBMutex, [&] { return core(A.Data(), n, B.Data(), nB, jx::Data(xH)); });
    }
    // All failures, from the checks to the core, meet here, so this one test is enough to empty X.
    if (e != 0) jxla::Empty(xH);
    return e;
}

// Inverts in place, with the same storage as input and output. On any nonzero code the original
// matrix is lost too, because aH is emptied.
template <class MBlock, class Core>
int32 InverseDriver(MBlock** aH, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH);
    errnum code = 0;
    if (rows < 1 || cols < 1) code = kx::kEmptyArrayErr;
    // Replaces the empty code when both apply: 0 x 3 is reported as not square, 0 x 0 as empty.
    if (rows != cols) code = kx::kNotSquareErr;
    if (code != 0) {
        jxla::Empty(aH);
        d.Set(code);
        return 0;
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(aH), rows, jx::Data(aH)); });
    if (e != 0) jxla::Empty(aH);
    d.Set(e);
    return 0;
}

}  // namespace

int32 LU_head(FlNum2DH xH, sizenum1DH pivotH, intnum* sign, errnum* dsperr)
{
    return Factor(xH, pivotH, sign, dsperr, qxLUFactorEx);
}
int32 CxLU_head(CxFlNum2DH xH, sizenum1DH pivotH, intnum* sign, errnum* dsperr)
{
    return Factor(xH, pivotH, sign, dsperr, qxCxLUEx);
}

int32 LULinEqs_head(FlNum2DH LUH, sizenum1DH pivotH, FlNum1DH xH, errnum* dsperr)
{
    return SolveReal(LUH, pivotH, xH, dsperr);
}
int32 CxLULinEqs_head(CxFlNum2DH LUH, sizenum1DH pivotH, CxFlNum1DH xH, errnum* dsperr)
{
    return SolveComplex(LUH, pivotH, xH, dsperr);
}

int32 LUInvMatrix_head(FlNum2DH LUH, sizenum1DH pivotH, errnum* dsperr)
{
    return InverseFromFactor(LUH, pivotH, dsperr, qxLUInvMatrix);
}
int32 CxLUInvMatrix_head(CxFlNum2DH LUH, sizenum1DH pivotH, errnum* dsperr)
{
    return InverseFromFactor(LUH, pivotH, dsperr, qxCxLUInvMatrix);
}

int32 EqsByLUDri_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, errnum* dsperr)
{
    return SolveDriver(aH, bH, xH, dsperr, qxEqsByLUDri);
}
int32 CxEqsByLUDri_head(CxFlNum2DH aH, CxFlNum1DH bH, CxFlNum1DH xH, errnum* dsperr)
{
    return SolveDriver(aH, bH, xH, dsperr, qxCxEqsByLUDri);
}

int32 EqsSetByLUDri_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH xH) { return SolveSetDriver(aH, bH, xH, qxEqsSetByLUDri); }
int32 CxEqsSetByLUDri_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH xH)
{
    return SolveSetDriver(aH, bH, xH, qxCxEqsSetByLUDri);
}

int32 InvMatrixLUDri_head(FlNum2DH aH, errnum* dsperr) { return InverseDriver(aH, dsperr, qxInvMatrixLUDri); }
int32 CxInvMatrixLUDri_head(CxFlNum2DH aH, errnum* dsperr) { return InverseDriver(aH, dsperr, qxCxInvMatrixLUDri); }
