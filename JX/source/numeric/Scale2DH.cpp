#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

// Scale before offset here, unlike the 1-D entry point.
errnum Scale(FlNum2DH xH, floatnum* scale, floatnum* offset, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxScale2D(jx::Data(xH), jx::Rows(xH), jx::Cols(xH), jx::Data(xH), offset, scale);
    return jx::FinishInPlace(xH, err, dsperr, scale, offset);
}
