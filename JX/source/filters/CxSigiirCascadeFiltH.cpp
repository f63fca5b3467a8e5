// CxSigIIR_Filter2: cascade IIR filtering of a complex signal in place.
#include "JX/source/filters/IIRFilterFrame.h"
#include "kestrel/filters.h"

errnum CxSigIIR_Filter2(CxNum1DH xH, intnum* stage_type, FlNum1DH aH, FlNum1DH bH, CxNum1DH sH,
                        JXBoolean* reset, errnum* dsperr)
{
    return jxf::CascadeInPlace(xH, stage_type, aH, bH, sH, reset, dsperr, qxCxSigIIRCascadeFiltering);
}
