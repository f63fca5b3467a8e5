// The straight-line coefficients only, the code delivered through dsperr; y is
// never written. No lock.
#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/CurveFit.h"
#include "kestrel/curvefit.h"

namespace {

// Coefficients only: y is never written, the code goes to dsperr.
int32 LinFitCoef(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum* slope, floatnum* intercept, errnum* dsperr)
{
    if (dsperr) *dsperr = 0;
    const int32 n = jx::Count(yH);
    errnum e = kx::kSizeMismatchErr;
    if (jxcf::SameLength(xH, n) && jxcf::WeightsFit(weightH, n))
        e = qxLinearFit(jx::Data(xH), jx::Data(yH), n, jxcf::Weights(weightH), nullptr, slope, intercept, nullptr);
    jxcf::Settle(e, [] {}, [&] { jx::SetNaN(slope, intercept); });
    return jxcf::ToDsperr(dsperr, e);
}

}  // namespace

int32 LinFitCoef_head(FlNum1DH yH, FlNum1DH xH, floatnum* slope, floatnum* intercept, errnum* dsperr)
{
    return LinFitCoef(yH, xH, nullptr, slope, intercept, dsperr);
}

int32 LinFitCoef80_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum* slope, floatnum* intercept,
                        errnum* dsperr)
{
    return LinFitCoef(yH, xH, weightH, slope, intercept, dsperr);
}
