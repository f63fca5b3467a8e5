// Cascade IIR filtering of a real signal.
#include "filters/IIRKernels.h"

// Forwards its arguments unchanged to shared kernels and returns their codes; one entry takes
// coefficients in a filter record, the other as separate arrays.
errnum qxIIRCascadeFiltering(const floatnum* x, sizenum n, ZEBIIRFilterPtr filterInfo, floatnum* y)
{
    return kxf::CascadeCore(x, n, filterInfo, y);
}

errnum GenIIRFilterStages(sizenum stage_size, sizenum stage_num, const floatnum* x, sizenum n, const floatnum* a,
                          sizenum na, const floatnum* b, sizenum nb, floatnum* s, floatnum* y)
{
    return kxf::CascadeStages(stage_size, stage_num, x, n, a, na, b, nb, s, y);
}
