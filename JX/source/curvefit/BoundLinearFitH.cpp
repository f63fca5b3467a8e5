// The bounded least-squares line, returned over y.
#include "JX/source/curvefit/BoundLinearFrame.h"
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/BoundLinearFit.h"
#include "kestrel/curvefit.h"

int32 BoundLinearFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH minBoundH, FlNum1DH maxBoundH,
                          floatnum* slope, floatnum* intercept, floatnum* residue)
{
    floatnum s0, s1, s2;
    // The true refuses bound arrays of 1 value or of unequal lengths before any fitting. Two empty
    // arrays pass and leave the line unbounded; two of length 3 pass with their third values
    // ignored.
    return jxcf::BoundLinearFit(
        yH, xH, weightH, minBoundH, maxBoundH, true, [&] { jx::SetNaN(slope, intercept, residue); },
        [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* mx, floatnum* mn) {
            // There is no tolerance or iteration value, unlike the bisquare line.
            return qxBoundLinearFit(x, y, w, n, mx, mn, nullptr, jxcf::Or(slope, s0), jxcf::Or(intercept, s1),
                                    jxcf::Or(residue, s2));
        });
}
