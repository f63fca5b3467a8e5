// The power-law fit with its curve written over y and its MSE.
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"

// Sets the scalar outputs to NaN, checks the lengths, then runs qxPowerFit under the lock from the
// optional initial coefficients. A local settle handles the outputs for both the size failure and
// the core's code.
int32 PowerFit_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance, FlNum1DH initialCoef,
                    floatnum* amp, floatnum* power, floatnum* mse, intnum* maxIter, floatnum absTol)
{
    jx::SetNaN(amp, power, mse);
    const int32 n = jx::Count(xHandle);
    auto settle = [&](errnum e) {
        return jxcf::Settle(
            e, [&] { jx::Empty(yHandle); }, [&] { jx::SetNaN(amp, power, mse); });
    };
    if (!jxcf::SamplesFit(yHandle, xHandle, weightH)) return settle(kx::kSizeMismatchErr);
    const jxcf::Initial init = jxcf::InitialCoef(initialCoef, 2);
    floatnum sa, sb, sm;
    // Stands in for a null maxIter, so the core then starts from a budget of 0.
    intnum budget = 0;
    const errnum e = jxcf::Locked([&] {
        return qxPowerFit(jx::Data(xHandle), jx::Data(yHandle), jxcf::Weights(weightH), n, nullptr,
                          jxcf::Or(amp, sa), jxcf::Or(power, sb), jxcf::Or(mse, sm), init.coef, tolerance,
                          jxcf::Or(maxIter, budget), absTol);
    });
    // The warning is applied last, so settle never receives it.
    return jxcf::WithWarning(settle(e), init);
}
