/*
 * Scales a 1-D array in place, then FinishInPlace settles the array, error and scale output.
 */
#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum QS1D(FlNum1DH xH, floatnum* qscale, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxQuickScale1D(jx::Data(xH), jx::Count(xH), jx::Data(xH), qscale);
    return jx::FinishInPlace(xH, err, dsperr, qscale);
}
