// Robust fits of the six curve-fit models: least absolute residual (iteratively
// reweighted least squares, the line by alternating weighted medians) and bisquare
// (leverage-adjusted Tukey weights), with the helpers they share. Plain pointers,
// int32 counts, an errnum result.
#pragma once
#include "kestrel/types.h"

// --- least absolute residual -------------------------------------------------------
// sum |w_i (y_i - x_i)| / n (weight null: sum |y_i - x_i| / n); n < 1 gives -20003.
errnum meanAbsErr(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum n, floatnum* meanErr);
// Sorts arr ascending and applies the same moves to brr: a quicksort with an explicit
// stack istack of NSTACK + 1 entries (entry 0 unused); -20075 when it would overflow.
errnum sort2(floatnum* arr, floatnum* brr, sizenum n, int32* istack, sizenum NSTACK);
// Stop test of the general LAR fit on (iterations, limit, previous error, last error).
bool IsConverged_LAR(intnum iter, intnum maxIter, floatnum meanAbsErr1, floatnum meanAbsErr2, floatnum tol,
                     floatnum absTol);

// General linear y ~ H coef (row x col). maxIteration is the limit, read only; meanErr
// receives the mean absolute error of the returned fit, covar (may be null) the
// covariance of the final least-squares refit.
errnum qxLARGenLinearFit(const floatnum* H, sizenum row, sizenum col, floatnum* y, floatnum* initWeight,
                         floatnum* coef, floatnum* fittedValue, floatnum* meanErr, floatnum* covar, intnum algorithm,
                         intnum* maxIteration, floatnum tol, floatnum absTol);
// In the model fits z and meanErr are optional; a null z with meanErr given writes
// the curve over y. *maxIter: the iteration limit in, the iterations run out.
errnum qxLARLinearFit(floatnum* x, floatnum* y, floatnum* w, sizenum n, floatnum* z, floatnum* slope,
                      floatnum* intercept, floatnum* meanErr, floatnum tol, intnum* maxIter, floatnum absTol);
errnum qxLARExpFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* amplitude,
                   floatnum* damp, floatnum* meanErr, intnum algorithm, floatnum* initCoef, floatnum tol,
                   intnum* maxIter, floatnum absTol);
errnum qxLARGaussFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* amplitude,
                     floatnum* center, floatnum* width, floatnum* meanErr, floatnum* initCoef, floatnum tol,
                     intnum* maxIter, floatnum absTol);
errnum qxLARLogFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum logBase, floatnum tol,
                   floatnum* amplitude, floatnum* scale, floatnum* meanErr, intnum* maxIter, floatnum absTol);
errnum qxLARPowerFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* z, floatnum* amplitude,
                     floatnum* power, floatnum* meanErr, floatnum* initCoef, floatnum tol, intnum* maxIter,
                     floatnum absTol);

// --- bisquare ------------------------------------------------------------------------
// Stop test of the general bisquare fit: every coefficient settled against its new value.
bool IsConverged_Bi(intnum iter, intnum maxIter, const floatnum* coef, const floatnum* coef_new, sizenum coef_size,
                    floatnum tol);
// General linear: fittedValue, mse required, covar (may be null) from the initial
// weighted fit. weightOut nonzero copies the final weights into weight (then required).
errnum qxBiGenLinearFit(const floatnum* H, sizenum row, sizenum col, floatnum* y, floatnum* weight, floatnum* coef,
                        floatnum* fittedValue, floatnum* mse, floatnum* covar, intnum algorithm, intnum* maxIteration,
                        floatnum tol, intnum weightOut);
// Model fits: bestFit and meanErr optional as in the LAR fits; meanErr is the
// weighted mean squared error of the returned curve.
errnum qxBiLinearFit(floatnum* x, floatnum* y, floatnum* w, sizenum n, floatnum* bestFit, floatnum* slope,
                     floatnum* intercept, floatnum* meanErr, floatnum tol, intnum* maxIter);
errnum qxBiExpFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum* amplitude,
                  floatnum* damp, floatnum* meanErr, intnum algorithm, floatnum* initCoef, floatnum tol,
                  intnum* maxIter, floatnum absTol);
errnum qxBiGaussFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum* amplitude,
                    floatnum* center, floatnum* width, floatnum* meanErr, floatnum* initCoef, floatnum tol,
                    intnum* maxIter, floatnum absTol);
errnum qxBiLogFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum logBase,
                  floatnum* amplitude, floatnum* scale, floatnum* meanErr, floatnum tol, intnum* maxIter);
errnum qxBiPowerFit(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* bestFit, floatnum* amplitude,
                    floatnum* power, floatnum* meanErr, floatnum* initCoef, floatnum tol, intnum* maxIter,
                    floatnum absTol);
