// Kronecker products; no library mutex, the first failing check decides.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

template <class Block, class Core>
int32 Kron(Block** a, Block** b, Block** c, Core core)
{
    const int32 ra = jxla::Rows(a), ca = jxla::Cols(a), rb = jxla::Rows(b), cb = jxla::Cols(b);
    if (ra < 1 || ca < 1 || rb < 1 || cb < 1) {
        jxla::Empty(c);
        return kx::kEmptyArrayErr;
    }
    // Either operand may be the output handle, so copies are taken before c is resized.
    const jxla::Operand<Block> x(a, c, int64_t(ra) * ca), y(b, c, int64_t(rb) * cb);
    if (x.Refused() || y.Refused()) {
        jxla::Empty(c);
        return kx::kOutOfMemoryErr;
    }
    // The result has the products of the row and column counts: 2 x 3 with 4 x 5 gives 8 x 15.
    // They are formed in 64 bits so that they cannot wrap before the size check.
    if (int32 host = jxla::Size2D(c, int64_t(ra) * rb, int64_t(ca) * cb)) {
        jxla::Empty(c);
        return jxla::ResizeResult(host, false);
    }
    errnum e = core(x.Data(), ra, ca, y.Data(), rb, cb, jx::Data(c));
    // A positive code is returned with the product kept.
    if (e < 0) jxla::Empty(c);
    return e;
}

}  // namespace

int32 KroneckerProd_H(FlNum2DH aHandle, FlNum2DH bHandle, FlNum2DH cHandle)
{
    return Kron(aHandle, bHandle, cHandle, qxKroneckerProd);
}

int32 CxKroneckerProd_H(CxFlNum2DH aHandle, CxFlNum2DH bHandle, CxFlNum2DH cHandle)
{
    return Kron(aHandle, bHandle, cHandle, qxCxKroneckerProd);
}
