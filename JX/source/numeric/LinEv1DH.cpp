/*
 * Scales and shifts a vector in place; the core takes scale before offset, unlike the parameters
 * here.
 */
#include "JX/source/numeric/NumericFrame.h"
#include "array/ArrayHelpers.h"
#include "kestrel/numeric.h"

errnum Line1(FlNum1DH x, floatnum* offset, floatnum* scale, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(x);
    errnum err = n < 1 ? kx::kEmptyArrayErr : qxLinEv1D(jx::Data(x), n, *scale, *offset, jx::Data(x));
    return jx::FinishInPlace(x, err, dsperr);
}
