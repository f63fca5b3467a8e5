// Matrix by matrix products, real and complex, with their forwarders.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// Multiplies a by b into c, so a 2 x 3 by a 3 x 4 matrix gives 2 x 4. Only the inner dimension is
// checked here, and every failure empties c.
template <class Block, class Core>
int32 MatMul(Block** a, Block** b, Block** c, intnum isAligned, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rowsA = jxla::Rows(a), colsA = jxla::Cols(a), colsB = jxla::Cols(b);
    if (jxla::Rows(b) != colsA) {
        jxla::Empty(c);
        d.Set(kx::kInnerDimErr);
        return 0;
    }
    // c may be the handle of a or b, so both operands are set up before c takes its new shape. The
    // dimensions were read earlier for the same reason: after the resize, a shared handle would
    // report those of the result.
    const jxla::Operand<Block> x(a, c, jx::Elements2D(a)), y(b, c, jx::Elements2D(b));
    if (x.Refused() || y.Refused()) {
        jxla::Empty(c);
        d.Set(kx::kOutOfMemoryErr);
        return 0;
    }
    if (int32 host = jxla::Size2D(c, rowsA, colsB)) {
        jxla::Empty(c);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] {
        return core(x.Data(), y.Data(), rowsA, colsA, colsB, jx::Data(c), isAligned);
    });
    // Any nonzero code, positive ones too, discards the product.
    if (e != 0) jxla::Empty(c);
    d.Set(e);
    return 0;
}

}  // namespace

int32 MatrixMulAligned_head(FlNum2DH aHandle, FlNum2DH bHandle, FlNum2DH cHandle, intnum isAligned, errnum* dsperr)
{
    return MatMul(aHandle, bHandle, cHandle, isAligned, dsperr, qxMatrixMulAligned);
}

int32 MatrixMul_head(FlNum2DH aHandle, FlNum2DH bHandle, FlNum2DH cHandle, errnum* dsperr)
{
    // The plain product is the aligned one with the flag set to 0, so both forms share the same
    // checks and error handling.
    return MatrixMulAligned_head(aHandle, bHandle, cHandle, 0, dsperr);
}

int32 AxBCxAlignedEKP(CxFlNum2DH aHandle, CxFlNum2DH bHandle, CxFlNum2DH cHandle, intnum isAligned, errnum* dsperr)
{
    return MatMul(aHandle, bHandle, cHandle, isAligned, dsperr, qxMatrixMulCxAligned);
}

int32 AxBCxEKP(CxFlNum2DH aHandle, CxFlNum2DH bHandle, CxFlNum2DH cHandle, errnum* dsperr)
{
    return AxBCxAlignedEKP(aHandle, bHandle, cHandle, 0, dsperr);
}
