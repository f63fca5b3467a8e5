// The exponential fit with its curve written over y and its MSE: from standard
// deviations (linearised fit), or from weights with algorithm, tolerances and budget.
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"

// Both entry points check the lengths, run qxExpFit under the lock with scratch targets for
// omitted scalars, and pass the code through a local settle that can empty y and set the scalars
// to NaN. They differ in where the weights come from and in which fit settings the caller
// controls.
int32 ExpFit_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH stdDevH, floatnum* amp, floatnum* decay,
                  floatnum* mse)
{
    const int32 n = jx::Count(xHandle);
    auto settle = [&](errnum e) {
        return jxcf::Settle(
            e, [&] { jx::Empty(yHandle); }, [&] { jx::SetNaN(amp, decay, mse); });
    };
    if (!jxcf::SamplesFit(yHandle, xHandle, stdDevH)) return settle(kx::kSizeMismatchErr);
    // The converted weights belong to w, which must outlive the core call that reads them through
    // w.Data().
    jxcf::WeightsFromSD w(jx::Data(stdDevH), jx::Count(stdDevH));
    if (w.Failed()) return settle(kx::kOutOfMemoryErr);
    floatnum sa, sb, sm;
    intnum unused = 0;
    const errnum e = jxcf::Locked([&] {
        return qxExpFit(jx::Data(xHandle), jx::Data(yHandle), w.Data(), n, nullptr, jxcf::Or(amp, sa),
                        jxcf::Or(decay, sb), jxcf::Or(mse, sm), 0, nullptr, -1.0, &unused, 1e-10);
    });
    return settle(e);
}

int32 ExpFit80_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance, FlNum1DH initialCoef,
                    uint16_t algorithm, floatnum* amp, floatnum* decay, floatnum* mse, intnum* maxIter,
                    floatnum absTol)
{
    // An output the core leaves unwritten then reads as NaN instead of the caller's old value.
    jx::SetNaN(amp, decay, mse);
    const int32 n = jx::Count(xHandle);
    auto settle = [&](errnum e) {
        return jxcf::Settle(
            e, [&] { jx::Empty(yHandle); }, [&] { jx::SetNaN(amp, decay, mse); });
    };
    if (!jxcf::SamplesFit(yHandle, xHandle, weightH)) return settle(kx::kSizeMismatchErr);
    const jxcf::Initial init = jxcf::InitialCoef(initialCoef, 2);
    floatnum sa, sb, sm;
    intnum budget = 0;
    const errnum e = jxcf::Locked([&] {
        return qxExpFit(jx::Data(xHandle), jx::Data(yHandle), jxcf::Weights(weightH), n, nullptr, jxcf::Or(amp, sa),
                        jxcf::Or(decay, sb), jxcf::Or(mse, sm), algorithm, init.coef, tolerance,
                        jxcf::Or(maxIter, budget), absTol);
    });
    // settle sees the fit's own code before any warning replaces it, so three initial values still
    // leave the fitted curve in y.
    return jxcf::WithWarning(settle(e), init);
}
