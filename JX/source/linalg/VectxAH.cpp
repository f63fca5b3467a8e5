// Vector by matrix products x^T A, computed as a 1 x len(x) matrix times A; the
// first failing check decides.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// Treats x as a single row: with len 3 and a 3 x 2 matrix the core multiplies 1 x 3 by 3 x 2, and
// y gets 2 elements.
template <class MBlock, class VBlock, class Core>
int32 VectxA(VBlock** x, MBlock** a, VBlock** y, intnum isAligned, Core core)
{
    const int32 rows = jxla::Rows(a), cols = jxla::Cols(a), len = jxla::Len(x);
    errnum code = 0;
    if (rows < 0 || cols < 0 || len < 0)
        code = kx::kNegativeDimErr;
    else if (rows != len)
        code = kx::kInnerDimErr;
    // An empty product is a success with an empty y: x of length 0 with a 0 x 5 matrix returns 0,
    // not five zeros. The widened product cannot overflow.
    if (code != 0 || static_cast<int64_t>(len) * cols == 0) {
        jxla::Empty(y);
        return code;
    }
    // Set up before y is resized, because y may be the same handle as x.
    const jxla::Operand<VBlock> v(x, y, len);
    if (v.Refused()) {
        jxla::Empty(y);
        return kx::kOutOfMemoryErr;
    }
    if (int32 host = jxla::Size1D(y, cols)) {
        jxla::Empty(y);
        return jxla::ResizeResult(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(v.Data(), jx::Data(a), 1, len, cols, jx::Data(y), isAligned); });
    // A positive code empties y as well, and is still returned.
    if (e != 0) jxla::Empty(y);
    return e;
}

}  // namespace

int32 vectxAAligned_head(FlNum1DH xHandle, FlNum2DH aHandle, FlNum1DH yHandle, intnum isAligned)
{
    return VectxA(xHandle, aHandle, yHandle, isAligned, qxMatrixMulAligned);
}

int32 vectxA_head(FlNum1DH xHandle, FlNum2DH aHandle, FlNum1DH yHandle)
{
    return vectxAAligned_head(xHandle, aHandle, yHandle, 0);
}

int32 CxVectxAAligned_head(CxFlNum1DH xHandle, CxFlNum2DH aHandle, CxFlNum1DH yHandle, intnum isAligned)
{
    return VectxA(xHandle, aHandle, yHandle, isAligned, qxMatrixMulCxAligned);
}

int32 CxVectxA_head(CxFlNum1DH xHandle, CxFlNum2DH aHandle, CxFlNum1DH yHandle)
{
    return CxVectxAAligned_head(xHandle, aHandle, yHandle, 0);
}
