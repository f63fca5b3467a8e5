// Matrix norms of four kinds and vector p-norms, real and complex.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"
#include "numeric/Numeric.h"

namespace {

template <class MBlock, class Core>
int32 MatrixNorm(MBlock** xH, intnum* ntype, floatnum* norm, errnum* dsperr, Core core)
{
    // ntype is dereferenced when the core is called, so it must point to a valid selector. The
    // second function overwrites the norm with NaN, so that a failure need not leave an old number
    // behind.
    return jxla::ScalarOfMatrix(
        xH, dsperr, &gZEBMutex_86, [&](auto* a, int32 rows, int32 cols) { return core(a, rows, cols, *ntype, norm); },
        [&] { jxla::SetNaN(norm); });
}

// Returns its code directly, and calls the core without taking a mutex here.
template <class VBlock, class Core>
int32 VectorNorm(VBlock** xH, floatnum p, floatnum* norm, Core core)
{
    const int32 n = jxla::Len(xH);
    // Starting from the empty code lets a vector without elements skip the core and still reach
    // the NaN step.
    errnum e = kx::kEmptyArrayErr;
    if (n >= 1) e = core(jx::Data(xH), n, p, norm, 0);
    // A positive code keeps the norm that the core wrote.
    if (e < 0) jxla::SetNaN(norm);
    return e;
}

}  // namespace

int32 Norm_head(FlNum2DH xH, intnum* ntype, floatnum* norm, errnum* dsperr)
{
    return MatrixNorm(xH, ntype, norm, dsperr, qxMatrixNorm);
}
int32 CxNorm_head(CxFlNum2DH xH, intnum* ntype, floatnum* norm, errnum* dsperr)
{
    return MatrixNorm(xH, ntype, norm, dsperr, qxCxMatrixNorm);
}

int32 vectorNormH(FlNum1DH xH, floatnum p, floatnum* norm) { return VectorNorm(xH, p, norm, qxUnitVector); }
int32 CxVectorNormH(CxNum1DH xH, floatnum p, floatnum* norm) { return VectorNorm(xH, p, norm, qxCxUnitVector); }
