// The bounded bisquare line, returned over y.
#include "JX/source/curvefit/BoundLinearFrame.h"
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/BoundLinearFit.h"
#include "kestrel/curvefit.h"

int32 BoundLinearFitBi_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter,
                            FlNum1DH minBoundH, FlNum1DH maxBoundH, floatnum* slope, floatnum* intercept,
                            floatnum* mse)
{
    // Slots for outputs the caller passed as null.
    floatnum s0, s1, s2;
    intnum budget = 0;
    // The false makes odd bound sizes a warning: with 2 minimums and 1 maximum, the second maximum
    // stays infinite, the fit runs, and success returns kInitCoefSizeWarn instead of 0.
    return jxcf::BoundLinearFit(
        yH, xH, weightH, minBoundH, maxBoundH, false, [&] { jx::SetNaN(slope, intercept, mse); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* mx, floatnum* mn) {
            // Upper bounds precede lower ones here, the reverse of the host's order.
            return qxBoundLinearFitBi(x, y, w, n, mx, mn, nullptr, jxcf::Or(slope, s0), jxcf::Or(intercept, s1),
                                      jxcf::Or(mse, s2), tol, jxcf::Or(maxIter, budget));
        });
}
