// The bounded power fit: the exponential frame on amplitude x^power + offset.
#include <cmath>
#include <cstdint>

#include "curveFit/BoundFitWork.h"
#include "utility/ErrorCodes.h"

// amplitude x^power + offset is the exponential model in ln x.
errnum PowerInitGuess(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum nData,
                      floatnum* initCoef)
{
    const int64_t n = nData > 0 ? nData : 0;
    // One block holds both arrays: ln x in the first n slots, the copy of y in the next n.
    kxbound::Work work(2 * n);
    if (work.Failed()) return kx::kOutOfMemoryErr;
    floatnum* X = work.Data();
    floatnum* yc = X ? X + n : nullptr;
    for (int64_t i = 0; i < n; ++i) {
        // Needs x > 0: log gives -infinity at 0 and NaN below it.
        X[i] = std::log(x[i]);
        yc[i] = y[i];
    }
    // Since a x^b + c = a e^(b ln x) + c, the guessed coefficients serve the power model without
    // conversion. Points keep their order, so weight still matches them.
    return ExpInitGuess(X, yc, weight, nData, initCoef);
}

namespace {
const kxbound::Model kPower = {3, PowerModelFun, PowerGradHessFun, 61, 30, true, false, PowerInitGuess};
}

errnum qxBoundPowerFit(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* maxBound,
                       floatnum* minBound, int algorithm, floatnum* initCoef, floatnum tol, intnum* maxIteration,
                       floatnum* fittedValue, floatnum* amplitude, floatnum* power, floatnum* offset,
                       floatnum* residue)
{
    // Must follow the coefficient order of PowerModelFun: coef[0] multiplies, coef[1] is the
    // exponent, coef[2] is added.
    floatnum* const out[3] = {amplitude, power, offset};
    return kxbound::BoundModelFit(kPower, x, y, weight, nData, maxBound, minBound, algorithm, initCoef, tol,
                                  maxIteration, fittedValue, out, residue);
}
