#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum PolyEv(FlNum1DH inArray, FlNum1DH Coeff, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(inArray), m = jx::Count(Coeff);
    errnum err = (n < 1 || m < 1) ? kx::kEmptyArrayErr
                                  : qxPolyEv1D(jx::Data(inArray), n, jx::Data(Coeff), m, jx::Data(inArray));
    return jx::FinishInPlace(inArray, err, dsperr);
}
