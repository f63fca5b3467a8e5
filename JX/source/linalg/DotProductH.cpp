// Dot products (the complex one unconjugated); the first failing check decides.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// Lengths are compared before emptiness is tested: 0 against 3 elements is a size mismatch, while
// two empty vectors report kEmptyArrayErr. The function result stays 0, so a failure shows only in
// dsperr and in the NaN product.
template <class VBlock, class T, class Core>
int32 Dot(VBlock** x, VBlock** y, T* dot, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 n = jxla::Len(x);
    errnum e;
    if (n != jxla::Len(y))
        e = kx::kSizeMismatchErr;
    else if (n < 1)
        e = kx::kEmptyArrayErr;
    else
        e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(x), jx::Data(y), n, dot); });
    if (e != 0) jxla::SetNaN(dot);
    d.Set(e);
    return 0;
}

}  // namespace

int32 DotProduct_head(FlNum1DH xH, FlNum1DH yH, floatnum* dotprod, errnum* dsperr)
{
    return Dot(xH, yH, dotprod, dsperr, qxDotProduct);
}

int32 DotprodCx(CxFlNum1DH xH, CxFlNum1DH yH, complexnum* dotprod, errnum* dsperr)
{
    return Dot(xH, yH, dotprod, dsperr, qxCxDotProduct);
}
