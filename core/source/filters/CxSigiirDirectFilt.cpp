// Direct-form IIR filtering of a complex signal with real coefficients.
#include "filters/IIRKernels.h"

// DirectCore serves several signal and coefficient types; here complex x with floatnum a and b
// gives the real-coefficient case.
errnum qxCxSigIIRDirectFiltering(const complexnum* x, sizenum n, const floatnum* a, complexnum* y1, sizenum na,
                                 const floatnum* b, complexnum* x1, sizenum nb, complexnum* y)
{
    return kxf::DirectCore(x, n, a, y1, na, b, x1, nb, y);
}

// Calls DirectIIR without passing through DirectCore.
errnum CxSigGen_IIR_Filter(const complexnum* x, sizenum n, const floatnum* a, complexnum* y1, sizenum na,
                           const floatnum* b, complexnum* x1, sizenum nb, complexnum* y)
{
    return kxf::DirectIIR(x, n, a, y1, na, b, x1, nb, y);
}

// An FIR filter has no feedback, so there are no a coefficients and no output history y1 to pass.
errnum CxSigGen_FIR_Filter(const complexnum* x, sizenum n, const floatnum* b, complexnum* x1, sizenum nb,
                           complexnum* y)
{
    return kxf::DirectFIR(x, n, b, x1, nb, y);
}
