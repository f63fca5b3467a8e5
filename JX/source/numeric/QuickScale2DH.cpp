/*
 * Scales a 2-D array in place, giving the core its row and column counts separately.
 */
#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum QScale(FlNum2DH xH, floatnum* qscale, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxQuickScale2D(jx::Data(xH), jx::Rows(xH), jx::Cols(xH), jx::Data(xH), qscale);
    return jx::FinishInPlace(xH, err, dsperr, qscale);
}
