// The power-law coefficients without the curve.
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"

// Runs qxPowerFit under the lock with null curve and MSE pointers, once x, y and any weights agree
// in length. Omitted scalars and a missing maxIter are directed to locals.
int32 PowerFitCoef_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance,
                        FlNum1DH initialCoef, floatnum* amp, floatnum* power, intnum* maxIter, floatnum absTol)
{
    const int32 n = jx::Count(xHandle);
    errnum e = kx::kSizeMismatchErr;
    floatnum sa, sb;
    intnum budget = 0;
    const jxcf::Initial init = jxcf::InitialCoef(initialCoef, 2);
    if (jxcf::SamplesFit(yHandle, xHandle, weightH))
        e = jxcf::Locked([&] {
            return qxPowerFit(jx::Data(xHandle), jx::Data(yHandle), jxcf::Weights(weightH), n, nullptr,
                              jxcf::Or(amp, sa), jxcf::Or(power, sb), nullptr, init.coef, tolerance,
                              jxcf::Or(maxIter, budget), absTol);
        });
    // Settle acts on the fit's own code first; a wrong count of initial values can only turn a
    // final 0 into the warning.
    return jxcf::WithWarning(jxcf::Settle(e, [] {}, [&] { jx::SetNaN(amp, power); }), init);
}
