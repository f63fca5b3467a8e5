// The least-absolute-residual general linear fit.
#include "JX/source/curvefit/RobustFitFrame.h"
#include "curveFit/RobustFits.h"
#include "kestrel/curvefit.h"

// Runs the least-absolute-residual linear fit through RobustGeneralFit, whose lambda adds the
// settings that function is not given: algorithm, iteration limit and tolerances.
int32 GenLARFit_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag, floatnum tolerance,
                     floatnum absTol, intnum* maxIter, FlNum1DH coefH, FlNum1DH BestFitH, FlNum2DH CovarH,
                     floatnum* mse)
{
    intnum noLimit = 0;
    // Resolved once, before the frame runs; noLimit must stay in scope because limit may point to
    // it.
    intnum* limit = jxcf::Or(maxIter, noLimit);
    return jxcf::RobustGeneralFit(HH, yH, weightH, false, flag, coefH, BestFitH, CovarH, mse,
                                  [&](const floatnum* H, int32 row, int32 col, floatnum* y, floatnum* w, floatnum* coef,
                                      floatnum* fit, floatnum* m, floatnum* covar) {
                                      // flag goes to the frame and not to the core, which gets
                                      // covar instead.
                                      return qxLARGenLinearFit(H, row, col, y, w, coef, fit, m, covar, algorithm, limit,
                                                               tolerance, absTol);
                                  });
}
