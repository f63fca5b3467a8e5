// Determinant, numerical rank and condition number, real and complex.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// The square test comes last and overrides the empty one, so 0 x 3 reports kNotSquareErr. The
// function result is 0 even on failure; the caller learns of it from dsperr and from a NaN
// determinant. mtype is read only once the shape has passed.
template <class MBlock, class T, class Core>
int32 Det(MBlock** xH, intnum* mtype, T* det, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(xH), cols = jxla::Cols(xH);
    errnum e = 0;
    if (rows < 1 || cols < 1) e = kx::kEmptyArrayErr;
    if (rows != cols) e = kx::kNotSquareErr;
    if (e == 0) e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(xH), rows, *mtype, det); });
    if (e != 0) jxla::SetNaN(det);
    d.Set(e);
    return 0;
}

// The rank is set to -1 before anything else and again on failure, because the core is handed the
// same pointer and could have written to it before returning a nonzero code.
template <class MBlock, class Core>
int32 Rank(MBlock** xH, floatnum* tol, sizenum* rank, errnum* dsperr, Core core)
{
    *rank = -1;
    // There is no square test here, so a rectangular matrix goes to the core with its own row and
    // column counts.
    return jxla::ScalarOfMatrix(
        xH, dsperr, &gZEBMutex_86, [&](auto* a, int32 rows, int32 cols) { return core(a, rows, cols, *tol, rank); },
        [&] { *rank = -1; });
}

// Any nonzero code, positive ones included, turns the condition number into NaN. As with the rank,
// only an empty matrix is refused before the core runs.
template <class MBlock, class Core>
int32 Cond(MBlock** xH, intnum* ntype, floatnum* cond, errnum* dsperr, Core core)
{
    return jxla::ScalarOfMatrix(
        xH, dsperr, &gZEBMutex_86, [&](auto* a, int32 rows, int32 cols) { return core(a, rows, cols, *ntype, cond); },
        [&] { jxla::SetNaN(cond); });
}

}  // namespace

int32 Determinant_head(FlNum2DH xH, intnum* mtype, floatnum* det, errnum* dsperr)
{
    return Det(xH, mtype, det, dsperr, qxDeterminant);
}
int32 CxDeterminant_head(CxFlNum2DH xH, intnum* mtype, complexnum* det, errnum* dsperr)
{
    return Det(xH, mtype, det, dsperr, qxCxDeterminant);
}
int32 Rank_head(FlNum2DH xH, floatnum* tol, sizenum* rank, errnum* dsperr)
{
    return Rank(xH, tol, rank, dsperr, qxMatrixRank);
}
int32 CxRank_head(CxFlNum2DH xH, floatnum* tol, sizenum* rank, errnum* dsperr)
{
    return Rank(xH, tol, rank, dsperr, qxCxMatrixRank);
}
int32 CondNumber_head(FlNum2DH xH, intnum* ntype, floatnum* cond, errnum* dsperr)
{
    return Cond(xH, ntype, cond, dsperr, qxConditionNumber);
}
int32 CxCondNumber_head(CxFlNum2DH xH, intnum* ntype, floatnum* cond, errnum* dsperr)
{
    return Cond(xH, ntype, cond, dsperr, qxCxConditionNumber);
}
