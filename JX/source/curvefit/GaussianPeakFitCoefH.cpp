// The Gaussian-peak coefficients without the curve.
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"

// Fits a Gaussian peak and returns amplitude, center and width, passing null where
// GaussianPeakFit_head passes the MSE.
int32 GaussianPeakFitCoef_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance,
                               FlNum1DH initialCoef, floatnum* amp, floatnum* center, floatnum* width,
                               intnum* maxIter, floatnum absTol)
{
    const int32 n = jx::Count(xHandle);
    // Stays the result when SamplesFit refuses the handles, as the core call is then skipped.
    errnum e = kx::kSizeMismatchErr;
    floatnum sa, sb, sc;
    intnum budget = 0;
    const jxcf::Initial init = jxcf::InitialCoef(initialCoef, 3);
    if (jxcf::SamplesFit(yHandle, xHandle, weightH))
        e = jxcf::Locked([&] {
            return qxGaussianPeakFit(jx::Data(xHandle), jx::Data(yHandle), jxcf::Weights(weightH), n, nullptr,
                                     jxcf::Or(amp, sa), jxcf::Or(center, sb), jxcf::Or(width, sc), nullptr,
                                     init.coef, tolerance, jxcf::Or(maxIter, budget), absTol);
        });
    // Settle works on the fit's own code before WithWarning brings in init. There is no array to
    // empty.
    return jxcf::WithWarning(jxcf::Settle(e, [] {}, [&] { jx::SetNaN(amp, center, width); }), init);
}
