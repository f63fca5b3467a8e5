// Second derivatives of the interpolating cubic spline by one tridiagonal sweep.
#include "curveFit/Interpolation.h"
#include "curveFit/ModelFitWork.h"
#include "utility/ErrorCodes.h"

// y2 receives the values that qxSplineInterp takes as y2ndDer. yp1 and ypn are the slopes at the
// two ends; one above 9.9e29 selects a natural end instead, where the second derivative is 0.
errnum qxSplineDer(floatnum* x, floatnum* y, sizenum n, floatnum yp1, floatnum ypn, floatnum* y2)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // The end conditions read the first and last intervals.
    if (n < 2) return kx::kFewerThan2Err;
    if (x[1] == x[0] || x[n - 1] == x[n - 2]) return kx::kXValuesErr;
    kxcf::Work work;
    if (errnum e = work.Get(n)) return e;
    floatnum* u = work.get();
    if (yp1 > 9.9e29) {
        y2[0] = u[0] = 0.0;
    } else {
        y2[0] = -0.5;
        u[0] = (3.0 / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
    }
    // The forward sweep keeps the elimination factors in y2 and the reduced right-hand side in u,
    // so each row needs the one before it.
    for (sizenum i = 1; i < n - 1; ++i) {
        if (x[i - 1] == x[i] || x[i] == x[i + 1] || x[i - 1] == x[i + 1]) return kx::kXValuesErr;
        const floatnum sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const floatnum q = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / q;
        floatnum ui = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * ui / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / q;
    }
    floatnum qn = 0.0, un = 0.0;
    if (!(ypn > 9.9e29)) {
        qn = 0.5;
        un = (3.0 / (x[n - 1] - x[n - 2])) * (ypn - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
    }
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0);
    // Back substitution must run downward: each step reads the finished y2[k + 1] and replaces the
    // factor in y2[k].
    for (sizenum k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
    return 0;
}
