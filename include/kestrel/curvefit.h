/* Curve fitting: the general linear least-squares fit and the straight line. Codes come back as
   the result, or through dsperr (result 0) for the coefficient-only entry points. */
#ifndef KESTREL_CURVEFIT_H
#define KESTREL_CURVEFIT_H

#include "kestrel/types.h"

/* General linear least squares y ~ H coef; sdH holds standard deviations, weightH weights. */
KESTREL_API int32 GenLSFit_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH sdH, intnum algorithm, intnum flag, FlNum1DH coefH,
                                FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse);
KESTREL_API int32 GenLSFit80_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag,
                                  FlNum1DH coefH, FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse);

/* Straight line y = slope x + intercept. */
KESTREL_API int32 LinFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum* slope, floatnum* intercept,
                              floatnum* mse);
KESTREL_API int32 LinFitCoef_head(FlNum1DH yH, FlNum1DH xH, floatnum* slope, floatnum* intercept, errnum* dsperr);
KESTREL_API int32 LinFitCoef80_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum* slope, floatnum* intercept,
                                    errnum* dsperr);

/* Exponential y = amp e^(decay x), power y = amp x^power and logarithmic
   y = amplitude log_B(scale x) fits; the forms without "Coef" write the curve over y. */
KESTREL_API int32 ExpFitCoef_head(FlNum1DH yHandle, FlNum1DH xHandle, floatnum* amp, floatnum* decay);
KESTREL_API int32 ExpFitCoef80_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, intnum algorithm,
                                    floatnum tol, FlNum1DH initialCoef, floatnum* amp, floatnum* decay,
                                    intnum* maxIter, floatnum absTol);
KESTREL_API int32 ExpFit_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH stdDevH, floatnum* amp, floatnum* decay,
                              floatnum* mse);
KESTREL_API int32 ExpFit80_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance,
                                FlNum1DH initialCoef, uint16_t algorithm, floatnum* amp, floatnum* decay,
                                floatnum* mse, intnum* maxIter, floatnum absTol);
KESTREL_API int32 PowerFitCoef_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance,
                                    FlNum1DH initialCoef, floatnum* amp, floatnum* power, intnum* maxIter,
                                    floatnum absTol);
KESTREL_API int32 PowerFit_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance,
                                FlNum1DH initialCoef, floatnum* amp, floatnum* power, floatnum* mse,
                                intnum* maxIter, floatnum absTol);
KESTREL_API int32 LogFitCoef_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum logBase,
                                  floatnum* amplitude, floatnum* scale);
KESTREL_API int32 LogFit_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum logBase,
                              floatnum* amplitude, floatnum* scale, floatnum* mse);

/* Gaussian peak y = amp exp(-((x - center)/width)^2 / 2). */
KESTREL_API int32 GaussianPeakFitCoef_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance,
                                           FlNum1DH initialCoef, floatnum* amp, floatnum* center, floatnum* width,
                                           intnum* maxIter, floatnum absTol);
KESTREL_API int32 GaussianPeakFit_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, floatnum tolerance,
                                       FlNum1DH initialCoef, floatnum* amp, floatnum* center, floatnum* width,
                                       floatnum* mse, intnum* maxIter, floatnum absTol);

/* Least-absolute-residual fits. isCoef nonzero: coefficients only, yH untouched;
   0: the curve replaces yH's data and meanErr is the mean absolute error. */
KESTREL_API int32 GenLARFit_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag,
                                 floatnum tolerance, floatnum absTol, intnum* maxIter, FlNum1DH coefH,
                                 FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse);
KESTREL_API int32 LARLinearFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, floatnum* slope,
                                    floatnum* intercept, floatnum* meanErr, intnum* maxIter, floatnum absTol,
                                    intnum isCoef);
KESTREL_API int32 LARExpFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH stdDevH, floatnum tol, FlNum1DH initCoefH,
                                 uint16_t algorithm, floatnum* amplitude, floatnum* damp, floatnum* meanErr,
                                 intnum* maxIter, floatnum absTol, intnum isCoef);
KESTREL_API int32 LARGaussFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                                   floatnum* amplitude, floatnum* center, floatnum* width, floatnum* meanErr,
                                   intnum* maxIter, floatnum absTol, intnum isCoef);
KESTREL_API int32 LARLogFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum logBase, floatnum tol,
                                 floatnum* amplitude, floatnum* scale, floatnum* meanErr, intnum* maxIter,
                                 floatnum absTol, intnum isCoef);
KESTREL_API int32 LARPowerFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                                   floatnum* amplitude, floatnum* power, floatnum* meanErr, intnum* maxIter,
                                   floatnum absTol, intnum isCoef);

/* Bisquare fits; meanErr of the model fits is the weighted mean squared error. The
   _Weight form hands the final weights back in weightH (filled with 1.0 when empty). */
KESTREL_API int32 GenBisquareFit_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag,
                                      floatnum tolerance, intnum* maxIter, FlNum1DH coefH, FlNum1DH BestFitH,
                                      FlNum2DH CovarH, floatnum* mse);
KESTREL_API int32 GenBisquareFit_Weight_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm,
                                             intnum flag, floatnum tolerance, intnum* maxIter, FlNum1DH coefH,
                                             FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse);
KESTREL_API int32 BiLinearFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, floatnum* slope,
                                   floatnum* intercept, floatnum* meanErr, intnum* maxIter, intnum isCoef);
KESTREL_API int32 BiExpFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                                uint16_t algorithm, floatnum* amplitude, floatnum* damp, floatnum* meanErr,
                                intnum* maxIter, floatnum absTol, intnum isCoef);
KESTREL_API int32 BiGaussFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                                  floatnum* amplitude, floatnum* center, floatnum* width, floatnum* meanErr,
                                  intnum* maxIter, floatnum absTol, intnum isCoef);
KESTREL_API int32 BiLogFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum logBase, floatnum tol,
                                floatnum* amplitude, floatnum* scale, floatnum* meanErr, intnum* maxIter,
                                intnum isCoef);
KESTREL_API int32 BiPowerFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, FlNum1DH initCoefH,
                                  floatnum* amplitude, floatnum* power, floatnum* meanErr, intnum* maxIter,
                                  floatnum absTol, intnum isCoef);

/* One Levenberg-Marquardt step: coefH += delta solving (alpha with each diagonal entry
   times 1 + lamda) delta = beta. The code goes to err (-20003 for sizes, -20041 for a
   NaN coefficient; coefH emptied on error); the result is 0. */
KESTREL_API int32 GetNewCoef_head(FlNum1DH coefH, FlNum2DH alphaH, FlNum1DH betaH, floatnum* lamda, errnum* err);

/* Interpolation of tables: Neville polynomial and diagonal rational interpolants at x
   (value and error estimate), cubic spline second derivatives (end slopes above 9.9e29
   ask for natural ends) and evaluation, the smoothing cubic spline written over yH, and
   the least-squares B-spline curve whose fitted points go over yH. */
KESTREL_API int32 PolyInterp_head(FlNum1DH yaHandle, FlNum1DH xaHandle, floatnum* x, floatnum* y,
                                  floatnum* error_test, errnum* dsperr);
KESTREL_API int32 RatInterp_head(FlNum1DH yaHandle, FlNum1DH xaHandle, floatnum* x, floatnum* y,
                                 floatnum* error_test, errnum* dsperr);
KESTREL_API int32 Spline_head(FlNum1DH yHandle, FlNum1DH xHandle, floatnum* yp1, floatnum* ypn, FlNum1DH y2Handle,
                              errnum* dsperr);
KESTREL_API int32 SpInterp_head(FlNum1DH* yaHandle, FlNum1DH* xaHandle, FlNum1DH* y2aHandle, floatnum* x,
                                floatnum* y, errnum* dsperr);
KESTREL_API int32 CubicSplineFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH lambdaH, floatnum p,
                                      floatnum* merit);
KESTREL_API int32 BSplineFit_head(FlNum2DH yH, FlNum1DH weightH, FlNum1DH paraH, sizenum degree, sizenum numCP,
                                  int32 method, FlNum2DH controlpointH, floatnum* mse);

/* Polynomial fit y = sum Coef[j] x^j (ascending powers), at most 26 terms estimated
   (+20031 above degree 25); fixed terms: degree specOrder[i] held at specCoef[i].
   The best fit goes to BestFitH; isCoef nonzero asks for no error value. */
KESTREL_API int32 PolyFit_head(FlNum1DH xH, FlNum1DH yH, intnum Order, intnum algorithm, FlNum1DH BestFitH,
                               FlNum1DH CoefH, floatnum* mse);
KESTREL_API int32 PolyFit80_head(FlNum1DH xH, FlNum1DH yH, intnum Order, intnum algorithm, Int1DH specOrderH,
                                 FlNum1DH specCoefH, FlNum1DH BestFitH, FlNum1DH CoefH, floatnum* mse);
KESTREL_API int32 PolyFit81_head(FlNum1DH xH, FlNum1DH yH, intnum Order, FlNum1DH weightH, intnum algorithm,
                                 Int1DH specOrderH, FlNum1DH specCoefH, FlNum1DH BestFitH, FlNum1DH CoefH,
                                 floatnum* mse);
KESTREL_API int32 BiPolyFit_head(FlNum1DH xH, FlNum1DH yH, intnum Order, FlNum1DH weightH, intnum algorithm,
                                 Int1DH specOrderH, FlNum1DH specCoefH, FlNum1DH BestFitH, FlNum1DH CoefH,
                                 floatnum* mse, floatnum tol, intnum* maxIter, intnum isCoef);
KESTREL_API int32 LARPolyFit_head(FlNum1DH xH, FlNum1DH yH, intnum Order, FlNum1DH weightH, intnum algorithm,
                                  Int1DH specOrderH, FlNum1DH specCoefH, FlNum1DH BestFitH, FlNum1DH CoefH,
                                  floatnum* mse, floatnum tolerance, intnum* maxIter, floatnum absTol,
                                  intnum isCoef);

/* Goodness of fit (SSE, R^2, RMSE; dof <= 0 stands for n - 2) and outlier removal by
   index (marks in outlierH) or by range (kind 0 y, 1 x, 2 both; removed indices in
   outlierIndxH). */
KESTREL_API int32 GoodnessOfFit_head(FlNum1DH yHandle, FlNum1DH bestFit, FlNum1DH weightH, sizenum degOfFree,
                                     floatnum* SSE, floatnum* rSquare, floatnum* RMSE);
KESTREL_API int32 RmvOutlierIndx_head(FlNum1DH yInH, FlNum1DH xInH, FlNum1DH wInH, Int1DH indexH, FlNum1DH yOutH,
                                      FlNum1DH xOutH, FlNum1DH wOutH, Bool1DH outlierH);
KESTREL_API int32 RmvOutlierRng_head(FlNum1DH yInH, FlNum1DH xInH, FlNum1DH wInH, FlNum1DH rangeH, int32 rngKind,
                                     FlNum1DH yOutH, FlNum1DH xOutH, FlNum1DH wOutH, Int1DH outlierIndxH);

/* Pointwise Student-t confidence and prediction bounds of a fitted line,
   exponential, power, logarithmic, Gaussian or polynomial model at every x_i, with
   the coefficients' half-widths (confidence forms); on error every output is empty
   and the half-width scalars 0.0. */
KESTREL_API int32 ConfBndLinear_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum slope, floatnum intercept,
                                     floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH, FlNum1DH upperCoefH,
                                     FlNum1DH lowerCoefH, floatnum* deltaSlope, floatnum* deltaIntcpt);
KESTREL_API int32 ConfBndExp_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum damping,
                                  floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH, FlNum1DH upperCoefH,
                                  FlNum1DH lowerCoefH, floatnum* deltaAmp, floatnum* deltaDamp);
KESTREL_API int32 ConfBndPower_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum power,
                                    floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH, FlNum1DH upperCoefH,
                                    FlNum1DH lowerCoefH, floatnum* deltaAmp, floatnum* deltaPow);
KESTREL_API int32 ConfBndLog_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum logBase, floatnum amplitude,
                                  floatnum scale, floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH,
                                  FlNum1DH upperCoefH, FlNum1DH lowerCoefH, floatnum* deltaAmp, floatnum* deltaScl);
KESTREL_API int32 ConfBndGauss_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum center,
                                    floatnum deviation, floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH,
                                    FlNum1DH upperCoefH, FlNum1DH lowerCoefH, floatnum* deltaAmp, floatnum* deltaCnt,
                                    floatnum* deltaDev);
KESTREL_API int32 ConfBndPoly_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH polyCoefH,
                                   floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH, FlNum1DH upperCoefH,
                                   FlNum1DH lowerCoefH, FlNum1DH deltaCoefH);
KESTREL_API int32 PredBndLinear_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum slope, floatnum intercept,
                                     floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH);
KESTREL_API int32 PredBndExp_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum damping,
                                  floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH);
KESTREL_API int32 PredBndPower_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum power,
                                    floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH);
KESTREL_API int32 PredBndLog_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum logBase, floatnum amplitude,
                                  floatnum scale, floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH);
KESTREL_API int32 PredBndGauss_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum center,
                                    floatnum deviation, floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH);
KESTREL_API int32 PredBndPoly_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH polyCoefH,
                                   floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH);

/* --- bounded straight lines ------------------------------------------------------
   y = slope x + intercept with each coefficient inside [minimum, maximum]: bound
   arrays hold the slope's bound, then the intercept's (empty or missing values: no
   bound; equal minimum and maximum fix the coefficient). The line replaces y; on a
   negative code y is emptied and the scalars are NaN. The
   least-squares form refuses bound arrays of 1 value or unequal sizes (-20008), the
   robust forms warn (+20010) and go on. */
KESTREL_API int32 BoundLinearFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH minBoundH,
                                      FlNum1DH maxBoundH, floatnum* slope, floatnum* intercept, floatnum* residue);
KESTREL_API int32 BoundLinearFitBi_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter,
                                        FlNum1DH minBoundH, FlNum1DH maxBoundH, floatnum* slope,
                                        floatnum* intercept, floatnum* mse);
KESTREL_API int32 BoundLinearFitLAR_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter,
                                         FlNum1DH minBoundH, FlNum1DH maxBoundH, floatnum* slope,
                                         floatnum* intercept, floatnum* meanErr);
/* --- end of bounded straight lines --- */
/* Bounded exponential, power, Gaussian-peak and logarithmic fits: coefficients kept
   within [minimum, maximum] (empty bound arrays: no bounds), algorithm 0 least
   squares, 1 least absolute residual, 2 bisquare; the best fit replaces y. */
KESTREL_API int32 BoundExpFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter,
                                   FlNum1DH initCoefH, FlNum1DH minBoundH, FlNum1DH maxBoundH, uint16_t algorithm,
                                   floatnum* amplitude, floatnum* damping, floatnum* offset, floatnum* residue);
KESTREL_API int32 BoundPowerFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter,
                                     FlNum1DH initCoefH, FlNum1DH minBoundH, FlNum1DH maxBoundH, uint16_t algorithm,
                                     floatnum* amplitude, floatnum* power, floatnum* offset, floatnum* residue);
KESTREL_API int32 BoundGaussianFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter,
                                        FlNum1DH initCoefH, FlNum1DH minBoundH, FlNum1DH maxBoundH,
                                        uint16_t algorithm, floatnum* amplitude, floatnum* center,
                                        floatnum* deviation, floatnum* offset, floatnum* residue);
KESTREL_API int32 BoundLogFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter,
                                   FlNum1DH initCoefH, FlNum1DH minBoundH, FlNum1DH maxBoundH, uint16_t algorithm,
                                   floatnum logBase, floatnum* amplitude, floatnum* scale, floatnum* residue);

#endif
