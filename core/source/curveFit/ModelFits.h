// The two-coefficient model fits (exponential, power, logarithmic), the Gaussian
// peak and the small helpers they share with the robust and bounded fits. Plain
// pointers, int32 counts, an errnum result.
#pragma once
#include "kestrel/types.h"

// log_B x: ln x for a base of exactly 2.71828, log10 x for exactly 10, otherwise
// ln x / lnB (the caller passes lnB = ln B; unread for those two bases).
floatnum logBx(floatnum x, floatnum logBase, floatnum lnB);
// B^x: e^x for a base of exactly 2.71828, otherwise pow(B, x).
floatnum powBx(floatnum logBase, floatnum x);
// 1 when every x_i > 0, -1 when every x_i < 0, 0 otherwise (a zero, NaN or a sign
// change). Needs n >= 1.
intnum _ValidSign(const floatnum* x, sizenum n);
// -1 when more x_i are negative than positive, otherwise 1.
intnum _DominativeSign(const floatnum* x, sizenum n);

// y = a e^(b x). algorithm 0: the fit of ln(s y) only; 1: that fit (or coef, two
// values, when finite) refined by linearised least-squares steps that keep the best
// MSE. z (null: y) receives the curve and mse its MSE when either is non-null.
// *maxIter: step budget in, steps taken out (read and written only when refining).
errnum qxExpFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* a, floatnum* b,
                floatnum* mse, intnum algorithm, floatnum* coef, floatnum tolerance, intnum* maxIter, floatnum absTol);
// y = a x^b, always refined; every x must be > 0.
errnum qxPowerFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* a, floatnum* b,
                  floatnum* mse, floatnum* coef, floatnum tolerance, intnum* maxIter, floatnum absTol);
// y = amplitude log_B(scale x); x all of one strict sign, B > 0.
errnum qxLogFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum logBase,
                floatnum* amplitude, floatnum* scale, floatnum* mse);

// y = a exp(-((x - b)/c)^2 / 2): a start from the data (or coef, three values, when
// finite) improved by gradient steps with step halving. bestfit (null: y) receives
// the curve and mse the MSE of that curve when either is non-null.
errnum qxGaussianPeakFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestfit, floatnum* a,
                         floatnum* b, floatnum* c, floatnum* mse, floatnum* coef, floatnum tolerance, intnum* maxIter,
                         floatnum absTol);
// The Gaussian through three points p = [x_L, y_L, x_P, y_P, x_R, y_R].
void TPEstimation(const floatnum* p, floatnum* a, floatnum* b, floatnum* c);
