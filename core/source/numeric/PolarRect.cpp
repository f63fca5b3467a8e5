// Polar and rectangular form. Both zeros (of either sign) give magnitude 0 and
// phase +0.
#include <cmath>

#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"

errnum qxPolarToRect(floatnum mag, floatnum phase, floatnum* x, floatnum* y)
{
    *x = std::cos(phase) * mag;
    *y = std::sin(phase) * mag;
    return 0;
}

errnum qxRectToPolar(floatnum x, floatnum y, floatnum* mag, floatnum* phase)
{
    if (x == 0.0 && y == 0.0) {
        *mag = 0.0;
        *phase = 0.0;
        return 0;
    }
    *mag = kx::GuardedModulus(x, y);
    *phase = std::atan2(y, x);
    return 0;
}

namespace {

// Element i of both inputs read before the pair of results is stored; a null output
// writes over its input.
template <class Convert>
errnum Pairwise(const floatnum* a, const floatnum* b, sizenum n, floatnum* oa, floatnum* ob, Convert convert)
{
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum* pa = oa ? oa : const_cast<floatnum*>(a);
    floatnum* pb = ob ? ob : const_cast<floatnum*>(b);
    for (sizenum i = 0; i < n; ++i) {
        double u = a[i], v = b[i];
        convert(u, v, &pa[i], &pb[i]);
    }
    return 0;
}

}  // namespace

errnum qxPolarToRect1D(const floatnum* mag, const floatnum* phase, sizenum n, floatnum* x, floatnum* y)
{
    return Pairwise(mag, phase, n, x, y, qxPolarToRect);
}

errnum qxRectToPolar1D(const floatnum* x, const floatnum* y, sizenum n, floatnum* mag, floatnum* phase)
{
    return Pairwise(x, y, n, mag, phase, qxRectToPolar);
}
