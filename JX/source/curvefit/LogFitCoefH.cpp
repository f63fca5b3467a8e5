// The logarithmic coefficients without the curve. No lock: the core shares nothing.
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"

int32 LogFitCoef_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum logBase, floatnum* amplitude,
                      floatnum* scale)
{
    errnum e = kx::kMustBePositiveErr;  // the base is checked before the sizes
    floatnum sa, sk;
    if (!(logBase <= 0.0))
        e = jxcf::SamplesFit(yHandle, xHandle, weightH)
                ? qxLogFit(jx::Data(xHandle), jx::Data(yHandle), jxcf::Weights(weightH), jx::Count(xHandle), nullptr,
                           logBase, jxcf::Or(amplitude, sa), jxcf::Or(scale, sk), nullptr)
                : kx::kSizeMismatchErr;
    return jxcf::Settle(e, [] {}, [&] { jx::SetNaN(amplitude, scale); });
}
