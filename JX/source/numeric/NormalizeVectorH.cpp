#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

// sDev before mean here, unlike the 2-D entry point.
errnum Norm1(FlNum1DH xH, floatnum* sDev, floatnum* mean, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(xH);
    errnum err = n < 1 ? kx::kEmptyArrayErr : qxNormalizeVector(jx::Data(xH), n, jx::Data(xH), mean, sDev);
    return jx::FinishInPlace(xH, err, dsperr, sDev, mean);
}
