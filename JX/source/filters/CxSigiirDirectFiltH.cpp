// CxSigIIR_Filter: direct-form filtering of a complex signal with real coefficients.
#include "JX/source/filters/IIRFilterFrame.h"
#include "kestrel/filters.h"

errnum CxSigIIR_Filter(CxNum1DH xH, FlNum1DH aH, FlNum1DH bH, CxNum1DH x1H, CxNum1DH y1H, JXBoolean* reset,
                       errnum* dsperr)
{
    return jxf::DirectInPlace(xH, aH, bH, x1H, y1H, reset, dsperr, qxCxSigIIRDirectFiltering);
}
