// Cubic spline value at one abscissa from a table and its second derivatives.
#include <cmath>

#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/Interpolation.h"
#include "kestrel/curvefit.h"

// Receives pointers to handles, so each is tested before it is dereferenced, and the three tables
// must agree in length before the core runs. Any nonzero code, positive ones included, sets y to
// NaN.
int32 SpInterp_head(FlNum1DH* yaHandle, FlNum1DH* xaHandle, FlNum1DH* y2aHandle, floatnum* x, floatnum* y,
                    errnum* dsperr)
{
    errnum e = kx::kEmptyArrayErr;
    if (yaHandle && xaHandle && y2aHandle) {
        const int32 n = jx::Count(*xaHandle);
        e = kx::kSizeMismatchErr;
        if (jx::Count(*yaHandle) == n && jx::Count(*y2aHandle) == n) {
            // A null x is passed on as a NaN abscissa.
            const floatnum at = x ? *x : NAN;
            e = jxcf::Locked([&] {
                return qxSplineInterp(jx::Data(*xaHandle), jx::Data(*yaHandle), jx::Data(*y2aHandle), n, at, y);
            });
        }
    }
    if (e != 0) jx::SetNaN(y);
    return jxcf::ToDsperr(dsperr, e);
}
