// Direct-form IIR filtering of a real signal. Deconvolution calls the core with the
// same buffer as input and output.
#include "filters/IIRKernels.h"

errnum qxIIRDirectFiltering(const floatnum* x, sizenum n, const floatnum* a, floatnum* y1, sizenum na,
                            const floatnum* b, floatnum* x1, sizenum nb, floatnum* y)
{
    return kxf::DirectCore(x, n, a, y1, na, b, x1, nb, y);
}

errnum Gen_IIR_Filter(const floatnum* x, sizenum n, const floatnum* a, floatnum* y1, sizenum na,
                      const floatnum* b, floatnum* x1, sizenum nb, floatnum* y)
{
    return kxf::DirectIIR(x, n, a, y1, na, b, x1, nb, y);
}

errnum Gen_FIR_Filter(const floatnum* x, sizenum n, const floatnum* b, floatnum* x1, sizenum nb, floatnum* y)
{
    return kxf::DirectFIR(x, n, b, x1, nb, y);
}
