// Least-squares cores shared by the curve-fit family: the general linear fit, the
// straight line and the mean squared error of a fit. Plain pointers, int32 counts,
// an errnum result.
#pragma once
#include "kestrel/types.h"

// y ~ H coef with H row x col (row-major), weights |w| (null: all 1). algorithm
// 0 SVD, 1..3 QR, 4 normal equations by LU, 5 by Cholesky, 6 SVD with the
// row*s_max*eps cut. covar (col x col, may be null) is the unscaled (H'|W|H)^+.
// fittedValue and mse are written only when both are given and the fit succeeded.
errnum qxGenLSFit(const floatnum* H, sizenum row, sizenum col, const floatnum* y, const floatnum* weight,
                  floatnum* coef, floatnum* fittedValue, floatnum* mse, floatnum* covar, intnum algorithm);

// (1/n) sum |w_i| (x_i - y_i)^2 in index order (weight null: plain mean square).
// n < 1 gives -20003 and leaves meanErr alone.
errnum meanSqrErr(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum n, floatnum* meanErr);

// y = slope x + intercept. The line and MSE are produced when fittedValue or mse is
// non-null; a null fittedValue then writes the line over y. A zero denominator is
// not screened: the coefficients come out infinite or NaN with code 0.
errnum qxLinearFit(floatnum* x, floatnum* y, sizenum n, floatnum* weight, floatnum* fittedValue, floatnum* slope,
                   floatnum* intercept, floatnum* mse);

// --- Levenberg-Marquardt step ----------------------------------------------------
// coef += delta, delta solving (alpha with its diagonal raised) delta = beta by SVD;
// alpha m x m row-major. Plain: a_ii (1 + lamda); hybrid: (1 + lamda) a_ii + lamda.
// -20068 for a non-finite damped diagonal, -20001 no memory, solver codes; coef is
// untouched on any failure.
errnum qxGetLevMarNewCoef(const floatnum* alpha, const floatnum* beta, sizenum m, floatnum lamda, floatnum* coef);
errnum qxGetLevMarNewCoef_hybrid(const floatnum* alpha, const floatnum* beta, sizenum m, floatnum lamda,
                                 floatnum* coef);
