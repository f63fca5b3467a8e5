// Outer products, real and complex (unconjugated).
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// The length of x gives the rows of z and the length of y its columns: three and four entries make
// a 3 x 4 matrix. The vectors are read in place, without operand copies, since z is a separate
// matrix handle.
template <class VBlock, class MBlock, class Core>
int32 Outer(VBlock** x, VBlock** y, MBlock** z, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 n = jxla::Len(x), m = jxla::Len(y);
    if (n < 1 || m < 1) {
        jxla::Empty(z);
        d.Set(kx::kEmptyArrayErr);
        return 0;
    }
    // n*m is formed in 64 bits: two 65536-element vectors are refused, not wrapped to 0.
    if (int32 host = jxla::Size2D(z, n, m)) {
        jxla::Empty(z);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(x), n, jx::Data(y), m, jx::Data(z)); });
    // A nonzero code from the core empties z, so a partly filled product is not delivered.
    if (e != 0) jxla::Empty(z);
    d.Set(e);
    return 0;
}

}  // namespace

int32 OuterProd_head(FlNum1DH xH, FlNum1DH yH, FlNum2DH zH, errnum* dsperr)
{
    return Outer(xH, yH, zH, dsperr, qxOuterProduct);
}

int32 OuterProdCx_head(CxFlNum1DH xH, CxFlNum1DH yH, CxFlNum2DH zH, errnum* dsperr)
{
    return Outer(xH, yH, zH, dsperr, qxCxOuterProduct);
}
