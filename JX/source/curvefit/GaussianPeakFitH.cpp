// The Gaussian-peak fit with its curve written over y and its MSE.
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"

// Fits a Gaussian peak with yHandle as both input and output, and also returns the MSE.
int32 GaussianPeakFit_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance,
                           FlNum1DH initialCoef, floatnum* amp, floatnum* center, floatnum* width, floatnum* mse,
                           intnum* maxIter, floatnum absTol)
{
    const int32 n = jx::Count(xHandle);
    // yHandle counts as an output, so a negative code empties it and sets the four scalars to NaN.
    auto settle = [&](errnum e) {
        return jxcf::Settle(
            e, [&] { jx::Empty(yHandle); }, [&] { jx::SetNaN(amp, center, width, mse); });
    };
    // Returns before the initial coefficients are looked at, so WithWarning plays no part in a
    // size mismatch.
    if (!jxcf::SamplesFit(yHandle, xHandle, weightH)) return settle(kx::kSizeMismatchErr);
    const jxcf::Initial init = jxcf::InitialCoef(initialCoef, 3);
    floatnum sa, sb, sc, sm;
    intnum budget = 0;
    const errnum e = jxcf::Locked([&] {
        return qxGaussianPeakFit(jx::Data(xHandle), jx::Data(yHandle), jxcf::Weights(weightH), n, nullptr,
                                 jxcf::Or(amp, sa), jxcf::Or(center, sb), jxcf::Or(width, sc), jxcf::Or(mse, sm),
                                 init.coef, tolerance, jxcf::Or(maxIter, budget), absTol);
    });
    // Outputs are settled on the fit's code first, then WithWarning combines it with init.
    return jxcf::WithWarning(settle(e), init);
}
