// Direct-form IIR filtering of a real signal with complex coefficients: real input
// history, complex output and output history.
#include "filters/IIRKernels.h"

errnum qxCxIIRReSigDirectFiltering(const floatnum* x, sizenum n, const complexnum* a, complexnum* y1,
                                   sizenum na, const complexnum* b, floatnum* x1, sizenum nb, complexnum* y)
{
    return kxf::DirectCore(x, n, a, y1, na, b, x1, nb, y);
}

errnum CxGen_IIR_ReSig_Filter(const floatnum* x, sizenum n, const complexnum* a, complexnum* y1, sizenum na,
                              const complexnum* b, floatnum* x1, sizenum nb, complexnum* y)
{
    return kxf::DirectIIR(x, n, a, y1, na, b, x1, nb, y);
}

errnum CxGen_FIR_ReSig_Filter(const floatnum* x, sizenum n, const complexnum* b, floatnum* x1, sizenum nb,
                              complexnum* y)
{
    return kxf::DirectFIR(x, n, b, x1, nb, y);
}
