// The bisquare general linear fit, without and with the final weights handed back.
#include "JX/source/curvefit/RobustFitFrame.h"
#include "curveFit/RobustFits.h"
#include "kestrel/curvefit.h"

namespace {

// Both entry points end here and differ in weightsOut alone. It is used twice: the shared frame
// needs it to handle weightH, and the core receives it as 1 or 0.
int32 GenBisquare(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag, floatnum tolerance,
                  intnum* maxIter, FlNum1DH coefH, FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse, bool weightsOut)
{
    intnum noLimit = 0;
    // A null maxIter is replaced by a local 0. The local lives until the fit returns, so the
    // lambda may hold a pointer to it.
    intnum* limit = jxcf::Or(maxIter, noLimit);
    // The frame takes flag, while algorithm, the limit and the tolerance bypass it and reach the
    // core through the captures.
    return jxcf::RobustGeneralFit(HH, yH, weightH, weightsOut, flag, coefH, BestFitH, CovarH, mse,
                                  [&](const floatnum* H, int32 row, int32 col, floatnum* y, floatnum* w, floatnum* coef,
                                      floatnum* fit, floatnum* m, floatnum* covar) {
                                      return qxBiGenLinearFit(H, row, col, y, w, coef, fit, m, covar, algorithm, limit,
                                                              tolerance, weightsOut ? 1 : 0);
                                  });
}

}  // namespace

int32 GenBisquareFit_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag,
                          floatnum tolerance, intnum* maxIter, FlNum1DH coefH, FlNum1DH BestFitH, FlNum2DH CovarH,
                          floatnum* mse)
{
    // With false, the core is told not to hand its final weights back.
    return GenBisquare(HH, yH, weightH, algorithm, flag, tolerance, maxIter, coefH, BestFitH, CovarH, mse, false);
}

int32 GenBisquareFit_Weight_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag,
                                 floatnum tolerance, intnum* maxIter, FlNum1DH coefH, FlNum1DH BestFitH,
                                 FlNum2DH CovarH, floatnum* mse)
{
    // With true, the caller's weight array is an output as well as an input.
    return GenBisquare(HH, yH, weightH, algorithm, flag, tolerance, maxIter, coefH, BestFitH, CovarH, mse, true);
}
