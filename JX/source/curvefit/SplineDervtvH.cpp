// Spline second derivatives into y2Handle; the host's code is the result when the
// output cannot be sized.
#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/Interpolation.h"
#include "kestrel/curvefit.h"

int32 Spline_head(FlNum1DH yHandle, FlNum1DH xHandle, floatnum* yp1, floatnum* ypn, FlNum1DH y2Handle, errnum* dsperr)
{
    const int32 n = jx::Count(yHandle);
    // An output that is also an input would be overwritten under the sweep: refused,
    // and left as it is.
    if (jx::SameHandle(y2Handle, yHandle) || jx::SameHandle(y2Handle, xHandle))
        return jxcf::ToDsperr(dsperr, kx::kInconsistentSizesErr);
    if (jx::Count(xHandle) != n) {
        jx::Empty(y2Handle);
        return jxcf::ToDsperr(dsperr, kx::kSizeMismatchErr);
    }
    if (const int32 host = jx::SetSize(y2Handle, n)) {
        jx::Empty(y2Handle);
        jxcf::ToDsperr(dsperr, kx::kOutOfMemoryErr);
        return host;
    }
    const floatnum a = yp1 ? *yp1 : 1e30, b = ypn ? *ypn : 1e30;
    const errnum e =
        jxcf::Locked([&] { return qxSplineDer(jx::Data(xHandle), jx::Data(yHandle), n, a, b, jx::Data(y2Handle)); });
    if (e != 0) jx::Empty(y2Handle);
    return jxcf::ToDsperr(dsperr, e);
}
