/*
 * Normalises a matrix in place and reports its mean and deviation, both NaN on error.
 */
#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum Norm2(FlNum2DH xH, floatnum* mean, floatnum* sDev, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxNormalizeMtrx(jx::Data(xH), jx::Rows(xH), jx::Cols(xH), jx::Data(xH), mean, sDev);
    return jx::FinishInPlace(xH, err, dsperr, mean, sDev);
}
