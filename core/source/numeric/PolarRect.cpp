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

errnum qxPolarToRect1D(const floatnum* mag, const floatnum* phase, sizenum n, floatnum* x, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum* ox = x ? x : const_cast<floatnum*>(mag);
    floatnum* oy = y ? y : const_cast<floatnum*>(phase);
    for (sizenum i = 0; i < n; ++i) {
        double m = mag[i], p = phase[i];
        qxPolarToRect(m, p, &ox[i], &oy[i]);
    }
    return 0;
}

errnum qxRectToPolar1D(const floatnum* x, const floatnum* y, sizenum n, floatnum* mag, floatnum* phase)
{
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum* om = mag ? mag : const_cast<floatnum*>(x);
    floatnum* op = phase ? phase : const_cast<floatnum*>(y);
    for (sizenum i = 0; i < n; ++i) {
        double a = x[i], b = y[i];
        qxRectToPolar(a, b, &om[i], &op[i]);
    }
    return 0;
}
