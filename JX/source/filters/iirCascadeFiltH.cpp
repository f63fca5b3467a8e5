// IIR_Filter2: cascade IIR filtering of a real signal in place.
#include "JX/source/filters/IIRFilterFrame.h"
#include "kestrel/filters.h"

errnum IIR_Filter2(FlNum1DH xH, intnum* stage_type, FlNum1DH aH, FlNum1DH bH, FlNum1DH sH, JXBoolean* reset,
                   errnum* dsperr)
{
    return jxf::CascadeInPlace(xH, stage_type, aH, bH, sH, reset, dsperr, qxIIRCascadeFiltering);
}
