/*
 * Fits a general linear model for least absolute residuals by repeated weighted least squares. A
 * first fit gives the starting error; each pass then derives weights from the current residuals,
 * solves again and measures the error with the caller's weights, so that passes can be compared.
 * The two latest weight sets are kept because a pass may raise the error. The set selected at the
 * end is solved once more for the outputs.
 */
#include <cmath>
#include <cstddef>

#include "curveFit/CurveFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/RobustFits.h"
#include "curveFit/RobustWork.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

bool IsConverged_LAR(intnum iter, intnum maxIter, floatnum meanAbsErr1, floatnum meanAbsErr2, floatnum tol,
                     floatnum absTol)
{
    // At least one reweighted pass is made, even with a limit of 0, which is also what a null
    // maxIteration gives.
    if (iter == 0) return false;
    return maxIter <= iter || meanAbsErr1 * tol >= std::fabs(meanAbsErr1 - meanAbsErr2) || absTol >= meanAbsErr1 ||
           absTol >= meanAbsErr2;
}

errnum qxLARGenLinearFit(const floatnum* H, sizenum row, sizenum col, floatnum* y, floatnum* initWeight,
                         floatnum* coef, floatnum* fittedValue, floatnum* meanErr, floatnum* covar, intnum algorithm,
                         intnum* maxIteration, floatnum tol, floatnum absTol)
{
    const intnum limit = maxIteration ? *maxIteration : 0;
    if (tol <= 0.0) tol = 1e-4;
    if (row < col) return kx::kOrderTooLargeErr;
    errnum e = qxGenLSFit(H, row, col, y, initWeight, coef, nullptr, nullptr, nullptr, algorithm);
    if (e < 0) return e;
    qxAxVect(H, row, col, coef, fittedValue);
    floatnum e0 = 0.0;
    meanAbsErr(y, fittedValue, initWeight, row, &e0);

    kxcf::Work work;
    e = work.Get(2LL * row);
    if (e != 0) return e;
    floatnum* last = work.get();
    floatnum* prev = work + row;
    for (sizenum i = 0; i < row; ++i) last[i] = prev[i] = initWeight ? initWeight[i] : 1.0;
    floatnum ePrev = 2.0 * e0, eLast = e0;
    intnum it = 0;
    while (!IsConverged_LAR(it, limit, ePrev, eLast, tol, absTol)) {
        ePrev = eLast;
        floatnum* t = prev;  // the set of the current fit becomes the previous one
        prev = last;
        last = t;
        // The residuals go through `last` before the weights replace them.
        e = kxcf::LARReweight(y, fittedValue, initWeight, row, last, last);
        if (e != 0) return e;
        e = qxGenLSFit(H, row, col, y, last, coef, nullptr, nullptr, nullptr, algorithm);
        if (e < 0) return e;
        qxAxVect(H, row, col, coef, fittedValue);
        meanAbsErr(y, fittedValue, initWeight, row, &eLast);
        ++it;
    }
    const int pick = kxcf::LARSelect(e0, ePrev, eLast);
    if (pick < 0) return kx::kInfNaNErr;
    floatnum* chosen = pick == 0 ? initWeight : pick == 1 ? prev : last;
    floatnum scratch = 0.0;
    if (!meanErr) meanErr = &scratch;
    // coef and fittedValue still belong to the last pass, so the selected weights are solved
    // again; this is also the one solve that receives covar. The error it stores is replaced below
    // by the mean absolute error.
    e = qxGenLSFit(H, row, col, y, chosen, coef, fittedValue, meanErr, covar, algorithm);
    if (e < 0) return e;
    meanAbsErr(y, fittedValue, initWeight, row, meanErr);
    return 0;
}
