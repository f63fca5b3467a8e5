// Cascade IIR filtering of a complex signal with real coefficients.
#include "filters/IIRKernels.h"

// CascadeCore takes the cascade's description from filterInfo, and its error code is passed back
// unchanged.
errnum qxCxSigIIRCascadeFiltering(const complexnum* x, sizenum n, ZEBCxSigIIRFilterPtr filterInfo, complexnum* y)
{
    return kxf::CascadeCore(x, n, filterInfo, y);
}

// Enters at CascadeStages with the stage layout and coefficient arrays given separately, so no
// filterInfo is needed.
errnum CxGenIIRFilterStages(sizenum stage_size, sizenum stage_num, const complexnum* x, sizenum n,
                            const floatnum* a, sizenum na, const floatnum* b, sizenum nb, complexnum* s,
                            complexnum* y)
{
    return kxf::CascadeStages(stage_size, stage_num, x, n, a, na, b, nb, s, y);
}
