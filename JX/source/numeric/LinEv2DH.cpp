/*
 * Applies the linear core to a matrix in place; one without rows or columns is refused before the
 * core runs.
 */
#include "JX/source/numeric/NumericFrame.h"
#include "array/ArrayHelpers.h"
#include "kestrel/numeric.h"

errnum LinEv(FlNum2DH xH, floatnum* a, floatnum* b, errnum* dsperr)
{
    *dsperr = 0;
    int32 rows = jx::Rows(xH), cols = jx::Cols(xH);
    errnum err = (rows < 1 || cols < 1) ? kx::kEmptyArrayErr : qxLinEv2D(jx::Data(xH), rows, cols, *a, *b, jx::Data(xH));
    return jx::FinishInPlace(xH, err, dsperr);
}
