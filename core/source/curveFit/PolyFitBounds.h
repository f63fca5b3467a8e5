// Polynomial fit, goodness of fit, outlier removal and the confidence and
// prediction bounds of the curve-fit models. Plain pointers, int32 counts, an
// errnum result.
#pragma once
#include <cstdint>

#include "kestrel/types.h"

// y ~ sum coef_j x^j, j = 0..order, at most 26 free terms estimated (+20031 above
// degree 25). Fixed terms: degree specOrder[i] held at specCoef[i] (degrees outside
// 0..order ignored, the last duplicate wins). method 1 least absolute residual, 2
// bisquare, otherwise least squares. fittedValue null: the curve goes over x.
errnum qxPolyFit(floatnum* x, const floatnum* y, floatnum* weight, sizenum n, sizenum order, intnum algorithm,
                 intnum* specOrder, floatnum* specCoef, sizenum nSpec, floatnum* fittedValue, floatnum* coef,
                 floatnum* mse, intnum method, floatnum tolerance, floatnum absTol, intnum* maxIter);

// SSE, R^2 (against the unweighted mean of y) and RMSE = sqrt(SSE/dof); weights are
// used with their signs; dof <= 0 stands for n - 2.
errnum qxGoodnessOfFit(const floatnum* y, sizenum n, const floatnum* fitted, const floatnum* weight,
                       sizenum degOfFree, floatnum* SSE, floatnum* rSquare, floatnum* RMSE);

// Two phases: with xIn or yIn null, marks the listed indices and counts the kept
// samples in *nOut; with both given, copies the kept samples in order.
errnum qxRmvOutlierIndx(floatnum* xIn, floatnum* yIn, sizenum n, floatnum* wIn, sizenum* index, sizenum nIndex,
                        uint8_t* outlier, floatnum* yOut, sizenum* nOut, floatnum* xOut, floatnum* wOut);
// With yOut and xOut null, marks the samples on or outside the range (kind 0 y, 1 x,
// 2 both); otherwise copies the kept samples and lists the removed indices.
errnum qxRmvOutlierRng(floatnum* xIn, floatnum* yIn, sizenum n, floatnum* wIn, floatnum* range, sizenum nRange,
                       uint16_t rngKind, intnum* outlier, floatnum* yOut, sizenum* nOut, floatnum* xOut, floatnum* wOut,
                       sizenum* outlierIndx);

// Pointwise Student-t confidence bounds of the fitted curve and the coefficients'
// half-widths, from the pseudo-inverse of J'|W|J and SSE/(n - p).
errnum qxConfBndLinear(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum slope, floatnum intercept,
                       floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                       floatnum* deltaSlope, floatnum* deltaIntcpt);
errnum qxConfBndExp(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum damping,
                    floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                    floatnum* deltaAmp, floatnum* deltaDamp);
errnum qxConfBndPower(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum power,
                      floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                      floatnum* deltaAmp, floatnum* deltaPow);
errnum qxConfBndLog(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum logBase, floatnum amplitude,
                    floatnum scale, floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef,
                    floatnum* lowerCoef, floatnum* deltaAmp, floatnum* deltaScl);
errnum qxConfBndGauss(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum center,
                      floatnum deviation, floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef,
                      floatnum* lowerCoef, floatnum* deltaAmp, floatnum* deltaCnt, floatnum* deltaDev);
errnum qxConfBndPoly(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* coef, sizenum nCoef,
                     floatnum confLevel, floatnum* upper, floatnum* lower, floatnum* upperCoef, floatnum* lowerCoef,
                     floatnum* deltaCoef);
// Prediction bounds: a new observation at x_i (variance adds SSE/(n - p)/|w_i|).
errnum qxPredBndLinear(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum slope, floatnum intercept,
                       floatnum confLevel, floatnum* upper, floatnum* lower);
errnum qxPredBndExp(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum damping,
                    floatnum confLevel, floatnum* upper, floatnum* lower);
errnum qxPredBndPower(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum power,
                      floatnum confLevel, floatnum* upper, floatnum* lower);
errnum qxPredBndLog(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum logBase, floatnum amplitude,
                    floatnum scale, floatnum confLevel, floatnum* upper, floatnum* lower);
errnum qxPredBndGauss(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum amplitude, floatnum center,
                      floatnum deviation, floatnum confLevel, floatnum* upper, floatnum* lower);
errnum qxPredBndPoly(floatnum* x, floatnum* y, floatnum* weight, sizenum n, floatnum* coef, sizenum nCoef,
                     floatnum confLevel, floatnum* upper, floatnum* lower);
