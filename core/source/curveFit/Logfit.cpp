/*
 * Fits y = amplitude * log(scale * x) as a straight line in the logarithm of x, then turns the
 * line's intercept into the scale.
 */
#include <cmath>

#include "curveFit/CurveFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/ModelFits.h"

errnum qxLogFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum logBase,
                floatnum* amplitude, floatnum* scale, floatnum* mse)
{
    if (logBase <= 0.0) return kx::kMustBePositiveErr;
    if (n < 2) return kx::kFewerThan2Err;
    const floatnum* w = nullptr;
    errnum e = kxcf::ScreenWeights(weight, n, false, &w);
    if (e != 0) return e;
    const floatnum s = _ValidSign(x, n);
    if (s == 0) return kx::kLogModelXErr;
    const floatnum lnB = logBase == 2.71828 || logBase == 10.0 ? 1.0 : std::log(logBase);

    kxcf::Work u;
    e = u.Get(n);
    if (e != 0) return e;
    for (sizenum i = 0; i < n; ++i) u.get()[i] = logBx(s * x[i], logBase, lnB);
    // A failed line leaves NaN coefficients, so everything derived from them is NaN.
    floatnum amp = NAN, c = NAN;
    e = qxLinearFit(u.get(), y, n, const_cast<floatnum*>(w), nullptr, &amp, &c, nullptr);
    // amp * log(s * x) + c equals amp * log(k * x) once c / amp moves inside the logarithm: base
    // 10, amp = 2 and c = 4 give k = 100 * s. A zero amp would divide by zero, so k is then just
    // s.
    const floatnum k = amp == 0.0 ? s : s * powBx(logBase, c / amp);
    *amplitude = amp;
    *scale = k;

    if (z || mse) {
        floatnum* out = z ? z : y;
        floatnum sum = 0.0;
        for (sizenum i = 0; i < n; ++i) {
            // y[i] is read before out[i] is written, because out is y itself when z is null.
            const floatnum yi = y[i], wi = w ? std::fabs(w[i]) : 1.0;
            const floatnum fi = amp * logBx(k * x[i], logBase, lnB);
            out[i] = fi;
            sum += w ? wi * ((fi - yi) * (fi - yi)) : (fi - yi) * (fi - yi);
        }
        if (mse) *mse = sum / n;
    }
    return e;
}
