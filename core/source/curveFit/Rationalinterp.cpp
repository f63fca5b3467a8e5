// Diagonal rational interpolation by the Bulirsch-Stoer recurrence.
#include <cfloat>
#include <cmath>

#include "curveFit/Interpolation.h"
#include "curveFit/ModelFitWork.h"
#include "utility/ErrorCodes.h"

namespace {
// One run of the recurrence with the lower table started at ya + hair. 1 reports a
// 0/0 on the way (two neighbouring interpolants agreeing at x, as equal neighbouring
// values do once the hair is below their rounding).
errnum Recurrence(const floatnum* xa, const floatnum* ya, sizenum n, floatnum x, sizenum ns, floatnum hair,
                  floatnum* up, floatnum* dn, floatnum* y, floatnum* error_est)
{
    for (sizenum i = 0; i < n; ++i) {
        up[i] = ya[i];
        dn[i] = ya[i] + hair;
    }
    sizenum j = ns;
    floatnum yy = ya[j], dy = 0.0;
    for (sizenum m = 1; m < n; ++m) {
        for (sizenum i = 0; i < n - m; ++i) {
            const floatnum w = up[i + 1] - dn[i];
            const floatnum h = xa[i + m] - x;
            const floatnum t = (xa[i] - x) * dn[i] / h;
            floatnum dd = t - up[i + 1];
            if (dd == 0.0) return w == 0.0 ? 1 : kx::kRationalPoleErr;
            dd = w / dd;
            dn[i] = up[i + 1] * dd;
            up[i] = t * dd;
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
}  // namespace

errnum qxRationalInterp(floatnum* xa, floatnum* ya, sizenum n, floatnum x, floatnum* y, floatnum* error_est)
{
    if (n < 1) return kx::kEmptyArrayErr;
    kxcf::Work work;
    if (errnum e = work.Get(2LL * n)) return e;
    floatnum* up = work.get();
    floatnum* dn = up + n;
    // The lower table starts a hair above the data so that 0/0 cannot arise; the hair
    // scales with the data, so c*ya interpolates to c times the result. A hair of
    // 1e-25 of the data leaves the result untouched but is lost in the rounding of
    // values that are not small, so equal neighbouring values (a constant table) can
    // still meet 0/0: those tables are run again with a hair of 1e-10 of the data.
    floatnum scale = 0.0;
    for (sizenum i = 0; i < n; ++i) scale = std::fmax(scale, std::fabs(ya[i]));
    sizenum ns = 0;
    floatnum best = std::fabs(x - xa[0]);
    for (sizenum i = 0; i < n; ++i) {
        const floatnum d = std::fabs(x - xa[i]);
        if (d == 0.0) {
            *y = ya[i];
            *error_est = 0.0;
            return 0;
        }
        if (d < best) {
            best = d;
            ns = i;
        }
    }
    const floatnum unit = scale > 0.0 ? scale : DBL_MIN;
    errnum e = Recurrence(xa, ya, n, x, ns, 1e-25 * unit, up, dn, y, error_est);
    if (e == 1) e = Recurrence(xa, ya, n, x, ns, 1e-10 * unit, up, dn, y, error_est);
    return e == 1 ? kx::kRationalPoleErr : e;
}
