// One Levenberg-Marquardt step for a host-driven iteration: coef += the solution of
// (alpha with its diagonal raised by 1 + lamda) delta = beta. The code goes through
// err; the result is always 0.
#include <cmath>

#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/CurveFit.h"
#include "kestrel/curvefit.h"

int32 GetNewCoef_head(FlNum1DH coefH, FlNum2DH alphaH, FlNum1DH betaH, floatnum* lamda, errnum* err)
{
    if (err) *err = 0;
    const int32 m = jx::Count(coefH);
    if (m <= 0 || jx::Rows(alphaH) != m || jx::Cols(alphaH) != m || jx::Count(betaH) != m || !lamda) {
        jx::Empty(coefH);
        return jxcf::ToDsperr(err, kx::kEmptyArrayErr);
    }
    floatnum* coef = jx::Data(coefH);
    const floatnum lam = *lamda;
    errnum e = jxcf::Locked([&] { return qxGetLevMarNewCoef(jx::Data(alphaH), jx::Data(betaH), m, lam, coef); });
    if (e >= 0) {
        // An infinite coefficient passes; a NaN one means the step failed.
        for (int32 i = 0; i < m; ++i)
            if (std::isnan(coef[i])) {
                e = kx::kSingularErr;
                break;
            }
    }
    if (e < 0) jx::Empty(coefH);
    return jxcf::ToDsperr(err, e);
}
