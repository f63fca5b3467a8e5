// CxIIR_Filter_H: direct-form filtering of a complex signal with complex coefficients.
#include "JX/source/filters/IIRFilterFrame.h"
#include "kestrel/filters.h"

errnum CxIIR_Filter_H(CxNum1DH xH, CxNum1DH aH, CxNum1DH bH, CxNum1DH x1H, CxNum1DH y1H, JXBoolean* reset,
                      errnum* dsperr)
{
    return jxf::DirectInPlace(xH, aH, bH, x1H, y1H, reset, dsperr, qxCxIIRDirectFiltering);
}
