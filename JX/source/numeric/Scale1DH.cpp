/*
 * Scales a 1-D array in place; offset comes before scale in both the core and finishing calls.
 */
#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum Scale1DEKP(FlNum1DH x, floatnum* offset, floatnum* scale, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxScale1D(jx::Data(x), jx::Count(x), jx::Data(x), offset, scale);
    return jx::FinishInPlace(x, err, dsperr, offset, scale);
}
