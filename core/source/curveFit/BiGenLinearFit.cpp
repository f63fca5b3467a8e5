/*
 * Fits a general linear model robustly by repeated bisquare reweighting. An ordinary weighted fit
 * supplies the first coefficients, and the leverage of each row is computed once from the caller's
 * weights. Each pass then turns the current residuals into new weights, refits with them and
 * recomputes the fitted values for the next pass. The loop ends on convergence, on the pass limit
 * or when the reweighting step asks for no refit. The caller's weights serve as the base of every
 * pass, so they are replaced only after the loop.
 */
#include <cmath>
#include <cstddef>

#include "curveFit/CurveFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/RobustFits.h"
#include "curveFit/RobustWork.h"
#include "linalg/LinAlg.h"
#include "linalg/SVDCores.h"
#include "utility/ErrorCodes.h"

// True means stop. The first call, at iter 0, always lets a pass run, so a limit of 0 still allows
// one refit. After that every coefficient must have settled relative to coef: with tol = 1e-4 a
// value of 2 may differ by at most 0.0002, and a zero must match exactly. The negated comparison
// makes a NaN count as not settled.
bool IsConverged_Bi(intnum iter, intnum maxIter, const floatnum* coef, const floatnum* coef_new, sizenum coef_size,
                    floatnum tol)
{
    if (iter == 0) return false;
    if (maxIter <= iter) return true;
    for (sizenum j = 0; j < coef_size; ++j)
        if (!(std::fabs(coef[j] - coef_new[j]) <= std::fabs(coef[j]) * tol)) return false;
    return true;
}

errnum qxBiGenLinearFit(const floatnum* H, sizenum row, sizenum col, floatnum* y, floatnum* weight, floatnum* coef,
                        floatnum* fittedValue, floatnum* mse, floatnum* covar, intnum algorithm, intnum* maxIteration,
                        floatnum tol, intnum weightOut)
{
    const intnum limit = maxIteration ? *maxIteration : 0;
    if (tol <= 0.0) tol = 1e-4;
    if (row < col) return kx::kOrderTooLargeErr;
    floatnum scratch = 0.0;
    if (!mse) mse = &scratch;
    kxcf::Work prevCoef;
    errnum e = col >= 1 ? prevCoef.Get(col) : 0;
    if (e != 0) return e;
    e = qxGenLSFit(H, row, col, y, weight, coef, fittedValue, mse, covar, algorithm);
    if (e < 0) return e;

    const long long rc = static_cast<long long>(row) * col;
    kxcf::Work block;
    e = block.Get(2 * rc + static_cast<long long>(col) * col + 5LL * row);
    if (e != 0) return e;
    floatnum* Q = block.get();  // later H (Q'Q)^+
    floatnum* QT = Q + rc;
    floatnum* QtQ = QT + rc;
    floatnum* adj = QtQ + static_cast<std::ptrdiff_t>(col) * col;
    floatnum* r = adj + row;
    floatnum* d = r + row;
    floatnum* wNew = d + row;
    floatnum* wCur = wNew + row;  // the weights of the current fit

    // Leverage once, from the initial weighted fit: h_i = H_i (Q'Q)^+ H_i'.
    for (sizenum i = 0; i < row; ++i) {
        // Scaling each row by the root of its weight makes Q'Q equal to H'WH.
        const floatnum s = weight ? std::sqrt(std::fabs(weight[i])) : 1.0;
        for (sizenum j = 0; j < col; ++j) Q[i * static_cast<std::ptrdiff_t>(col) + j] = H[i * static_cast<std::ptrdiff_t>(col) + j] * s;
    }
    e = qxTranspose(Q, row, col, QT);
    if (e == 0) e = qxMatrixMul(QT, Q, col, row, col, QtQ);
    // QtQ is replaced by its pseudo-inverse, and Q, no longer needed as the scaled matrix, then
    // receives H times it.
    if (e == 0) e = qxPseudoInverse(QtQ, col, col, -1.0, nullptr);
    if (e == 0) e = qxMatrixMul(const_cast<floatnum*>(H), QtQ, row, col, col, Q);
    if (e < 0) return e;
    for (sizenum i = 0; i < row; ++i) {
        floatnum h = 0.0;
        for (sizenum j = 0; j < col; ++j)
            h += H[i * static_cast<std::ptrdiff_t>(col) + j] * Q[i * static_cast<std::ptrdiff_t>(col) + j];
        adj[i] = kxcf::AdjustFactor(h, weight ? std::fabs(weight[i]) : 1.0);
        wCur[i] = weight ? std::fabs(weight[i]) : 1.0;
    }

    // Filled at the start of each pass; the convergence test ignores it while it is 0.
    floatnum* prev = prevCoef.get();
    intnum it = 0;
    kxcf::BiOutcome out = kxcf::kRefit;
    while (!IsConverged_Bi(it, limit, coef, prev, col, tol)) {
        for (sizenum j = 0; j < col; ++j) prev[j] = coef[j];
        e = kxcf::BisquareStep(y, fittedValue, adj, weight, row, row - col, r, d, wNew, &out);
        if (e < 0) return e;
        if (out != kxcf::kRefit) break;
        // Refits pass a null covariance, so covar is handed to the initial fit alone.
        e = qxGenLSFit(H, row, col, y, wNew, coef, fittedValue, mse, nullptr, algorithm);
        if (e < 0) return e;
        // The next pass takes its residuals from these values, so they must match the new
        // coefficients.
        qxAxVect(H, row, col, coef, fittedValue);
        for (sizenum i = 0; i < row; ++i) wCur[i] = wNew[i];
        ++it;
    }
    if (weightOut != 0 && weight) {
        // After the rejection stop: the bisquare weights of that step; otherwise (a
        // normal stop, or a zero scale) the weights of the fit handed back.
        const floatnum* src = out == kxcf::kTooManyRejected ? wNew : wCur;
        for (sizenum i = 0; i < row; ++i) weight[i] = src[i];
    }
    return 0;
}
