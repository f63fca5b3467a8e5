// Matrix by vector products, real and complex, with their forwarders. Every check
// runs and the last failing one's code stands.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

template <class MBlock, class VBlock, class Core>
int32 AxVect(MBlock** a, VBlock** x, VBlock** y, intnum isAligned, errnum* dsperr, bool returnsHostCode, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(a), cols = jxla::Cols(a), len = jxla::Len(x);
    errnum code = 0;
    if (rows < 0 || cols < 0 || len < 0) code = kx::kNegativeDimErr;
    // Overrides the code above: cols -1 with len 3 ends as kInnerDimErr, while rows -1 with cols
    // and len both 3 stays kNegativeDimErr.
    if (cols != len) code = kx::kInnerDimErr;
    // An empty matrix is no error: 0 by 3 with a vector of 3 empties y and reports 0. The product
    // is taken in 64 bits so that it cannot overflow.
    if (code != 0 || static_cast<int64_t>(rows) * cols == 0) {
        jxla::Empty(y);
        d.Set(code);
        return 0;
    }
    // Must be built before y is resized, because x and y may be the same handle and the core still
    // needs the old x.
    const jxla::Operand<VBlock> v(x, y, len);
    if (v.Refused()) {
        jxla::Empty(y);
        d.Set(kx::kOutOfMemoryErr);
        return 0;
    }
    if (int32 host = jxla::Size1D(y, rows)) {
        jxla::Empty(y);
        return d.ResizeFailed(host, returnsHostCode);
    }
    // The data pointers are fetched after the resize, which may have moved the block of y.
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(a), rows, cols, v.Data(), jx::Data(y), isAligned); });
    if (e != 0) jxla::Empty(y);
    d.Set(e);
    return 0;
}

}  // namespace

int32 AxVectAligned_head(FlNum2DH aHandle, FlNum1DH xHandle, FlNum1DH yHandle, intnum isAligned, errnum* dsperr)
{
    // The true lets a failed resize of y return the host's code; the complex version passes false.
    return AxVect(aHandle, xHandle, yHandle, isAligned, dsperr, true, qxAxVectAligned);
}

int32 AxVect_head(FlNum2DH aHandle, FlNum1DH xHandle, FlNum1DH yHandle, errnum* dsperr)
{
    return AxVectAligned_head(aHandle, xHandle, yHandle, 0, dsperr);
}

int32 AxVectorCxAligned(CxFlNum2DH aHandle, CxFlNum1DH xHandle, CxFlNum1DH yHandle, intnum isAligned, errnum* dsperr)
{
    return AxVect(aHandle, xHandle, yHandle, isAligned, dsperr, false, qxAxVectCxAligned);
}

int32 AxVectorCx(CxFlNum2DH aHandle, CxFlNum1DH xHandle, CxFlNum1DH yHandle, errnum* dsperr)
{
    return AxVectorCxAligned(aHandle, xHandle, yHandle, 0, dsperr);
}
