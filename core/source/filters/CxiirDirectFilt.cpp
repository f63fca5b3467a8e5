// Direct-form IIR filtering of a complex signal with complex coefficients.
#include "filters/IIRKernels.h"

// The same DirectCore call as for real coefficients, but with complexnum a and b; the histories y1
// and x1 are complex too.
errnum qxCxIIRDirectFiltering(const complexnum* x, sizenum n, const complexnum* a, complexnum* y1, sizenum na,
                              const complexnum* b, complexnum* x1, sizenum nb, complexnum* y)
{
    return kxf::DirectCore(x, n, a, y1, na, b, x1, nb, y);
}

// Enters at DirectIIR itself, with the argument order of qxCxIIRDirectFiltering.
errnum CxGen_IIR_Filter(const complexnum* x, sizenum n, const complexnum* a, complexnum* y1, sizenum na,
                        const complexnum* b, complexnum* x1, sizenum nb, complexnum* y)
{
    return kxf::DirectIIR(x, n, a, y1, na, b, x1, nb, y);
}

// Only the input history x1 is passed, since the output does not feed back.
errnum CxGen_FIR_Filter(const complexnum* x, sizenum n, const complexnum* b, complexnum* x1, sizenum nb,
                        complexnum* y)
{
    return kxf::DirectFIR(x, n, b, x1, nb, y);
}
