// Determinant, numerical rank and condition number, real and complex.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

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

template <class MBlock, class Core>
int32 Rank(MBlock** xH, floatnum* tol, sizenum* rank, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    *rank = -1;
    const int32 rows = jxla::Rows(xH), cols = jxla::Cols(xH);
    errnum e = kx::kEmptyArrayErr;
    if (rows >= 1 && cols >= 1)
        e = jxla::Locked(&gZEBMutex_86, [&] { return core(jx::Data(xH), rows, cols, *tol, rank); });
    if (e != 0) *rank = -1;
    d.Set(e);
    return 0;
}

template <class MBlock, class Core>
int32 Cond(MBlock** xH, intnum* ntype, floatnum* cond, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(xH), cols = jxla::Cols(xH);
    errnum e = kx::kEmptyArrayErr;
    if (rows >= 1 && cols >= 1)
        e = jxla::Locked(&gZEBMutex_86, [&] { return core(jx::Data(xH), rows, cols, *ntype, cond); });
    if (e != 0) jxla::SetNaN(cond);
    d.Set(e);
    return 0;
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
