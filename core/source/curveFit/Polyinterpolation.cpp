// Neville's scheme: the tableau differences Up (towards larger abscissae) and Dn
// (towards smaller ones), walking from the nearest tabulated point.
#include <cmath>

#include "curveFit/Interpolation.h"
#include "curveFit/ModelFitWork.h"
#include "utility/ErrorCodes.h"

namespace kxcf {
// Index of the abscissa nearest x, the first on ties.
inline sizenum Nearest(const floatnum* xa, sizenum n, floatnum x)
{
    sizenum ns = 0;
    floatnum best = std::fabs(x - xa[0]);
    for (sizenum i = 1; i < n; ++i) {
        const floatnum d = std::fabs(x - xa[i]);
        if (d < best) {
            best = d;
            ns = i;
        }
    }
    return ns;
}
}  // namespace kxcf

errnum qxPolyInterp(floatnum* xa, floatnum* ya, sizenum n, floatnum x, floatnum* y, floatnum* error_est)
{
    if (n < 1) return kx::kEmptyArrayErr;
    kxcf::Work work;
    if (errnum e = work.Get(2LL * n)) return e;
    floatnum* up = work.get();
    floatnum* dn = up + n;
    for (sizenum i = 0; i < n; ++i) up[i] = dn[i] = ya[i];
    sizenum j = kxcf::Nearest(xa, n, x);
    floatnum yy = ya[j], dy = 0.0;
    for (sizenum m = 1; m < n; ++m) {
        for (sizenum i = 0; i < n - m; ++i) {
            const floatnum w = up[i + 1] - dn[i];
            const floatnum den = xa[i] - xa[i + m];
            if (den == 0.0) return kx::kXValuesErr;
            const floatnum f = w / den;
            dn[i] = (xa[i + m] - x) * f;
            up[i] = (xa[i] - x) * f;
        }
        if (2LL * j < n - m) {
            dy = up[j];
        } else {
            dy = dn[j - 1];
            --j;
        }
        yy += dy;
    }
    *y = yy;
    *error_est = dy;
    return 0;
}
