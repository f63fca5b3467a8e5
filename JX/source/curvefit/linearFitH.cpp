// The straight-line fit with the best-fit line returned in y. No lock: the core
// shares nothing.
#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/CurveFit.h"
#include "kestrel/curvefit.h"

int32 LinFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum* slope, floatnum* intercept, floatnum* mse)
{
    const int32 n = jx::Count(yH);
    errnum e = kx::kSizeMismatchErr;
    if (jxcf::SameLength(xH, n) && jxcf::WeightsFit(weightH, n))
        e = qxLinearFit(jx::Data(xH), jx::Data(yH), n, jxcf::Weights(weightH), nullptr, slope, intercept, mse);
    return jxcf::Settle(
        e, [&] { jx::Empty(yH); }, [&] { jx::SetNaN(slope, intercept, mse); });
}
