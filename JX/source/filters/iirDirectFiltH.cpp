// IIR_Filter: direct-form IIR (or FIR) filtering of a real signal in place.
#include "JX/source/filters/IIRFilterFrame.h"
#include "kestrel/filters.h"

errnum IIR_Filter(FlNum1DH xH, FlNum1DH aH, FlNum1DH bH, FlNum1DH x1H, FlNum1DH y1H, JXBoolean* reset,
                  errnum* dsperr)
{
    return jxf::DirectInPlace(xH, aH, bH, x1H, y1H, reset, dsperr, qxIIRDirectFiltering);
}
