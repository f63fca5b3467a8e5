/*
 * Evaluates the polynomial in coefH at the elements of a matrix, writing the values over them.
 */
#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum EvPoly2D(FlNum2DH xH, FlNum1DH coefH, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxPolyEv2D(jx::Data(xH), jx::Rows(xH), jx::Cols(xH), jx::Data(coefH), jx::Count(coefH), jx::Data(xH));
    return jx::FinishInPlace(xH, err, dsperr);
}
