// Neville interpolation at one abscissa.
#include "JX/source/curvefit/InterpFrame.h"
#include "curveFit/Interpolation.h"
#include "kestrel/curvefit.h"

// Passes the tables, abscissa and outputs to the shared InterpHead, with qxPolyInterp as the core
// it runs.
int32 PolyInterp_head(FlNum1DH yaHandle, FlNum1DH xaHandle, floatnum* x, floatnum* y, floatnum* error_test,
                      errnum* dsperr)
{
    return jxcf::InterpHead(yaHandle, xaHandle, x, y, error_test, dsperr, qxPolyInterp);
}
