// The logarithmic fit with its curve written over y and its MSE. No lock.
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"

int32 LogFit_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum logBase, floatnum* amplitude,
                  floatnum* scale, floatnum* mse)
{
    // The sizes are checked first; the core then refuses a base <= 0.
    errnum e = kx::kSizeMismatchErr;
    floatnum sa, sk, sm;
    if (jxcf::SamplesFit(yHandle, xHandle, weightH))
        e = qxLogFit(jx::Data(xHandle), jx::Data(yHandle), jxcf::Weights(weightH), jx::Count(xHandle), nullptr,
                     logBase, jxcf::Or(amplitude, sa), jxcf::Or(scale, sk), jxcf::Or(mse, sm));
    return jxcf::Settle(
        e, [&] { jx::Empty(yHandle); }, [&] { jx::SetNaN(amplitude, scale, mse); });
}
