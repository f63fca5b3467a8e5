// Bounded exponential, power, Gaussian-peak and logarithmic fits: a start (the
// caller's coefficients, a model guess or the bounds), one unbounded least-squares
// pass of the bounded Levenberg-Marquardt engine and one bounded pass in the chosen
// sense. Bounds: one maximum and one minimum per coefficient, in coefficient order;
// a null bound array means no bounds. Plain pointers, int32 counts, an errnum result.
#pragma once
#include "curveFit/BoundNLFit.h"
#include "kestrel/types.h"

// Coefficients: [amplitude, damping, offset] of amplitude e^(damping x) + offset.
// algorithm 0 least squares, 1 least absolute residual, 2 bisquare. *maxIteration is
// the budget of both passes (null: 0); it is written (0) only for empty data.
// fittedValue (null: over y) receives the curve when it or residue is asked for.
// -20062 (a budget ended before convergence) comes back with every output written.
errnum qxBoundExpFit(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* maxBound,
                     floatnum* minBound, int algorithm, floatnum* initCoef, floatnum tol, intnum* maxIteration,
                     floatnum* fittedValue, floatnum* amplitude, floatnum* damping, floatnum* offset,
                     floatnum* residue);
// amplitude x^power + offset; every x must be > 0.
errnum qxBoundPowerFit(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* maxBound,
                       floatnum* minBound, int algorithm, floatnum* initCoef, floatnum tol, intnum* maxIteration,
                       floatnum* fittedValue, floatnum* amplitude, floatnum* power, floatnum* offset,
                       floatnum* residue);
// amplitude exp(-((x - center)/deviation)^2 / 2) + offset; deviation comes out >= 0.
errnum qxBoundGaussianFit(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* maxBound,
                          floatnum* minBound, int algorithm, floatnum* initCoef, floatnum tol, intnum* maxIteration,
                          floatnum* fittedValue, floatnum* amplitude, floatnum* center, floatnum* deviation,
                          floatnum* offset, floatnum* residue);
// amplitude log_B(scale x), every x > 0: the ordinary fit of the chosen kind, kept
// when inside the bounds, else one bounded pass from it. initCoef is not read.
errnum qxBoundLogFit(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* maxBound,
                     floatnum* minBound, int algorithm, floatnum logBase, floatnum* initCoef, floatnum tol,
                     intnum* maxIteration, floatnum* fittedValue, floatnum* amplitude, floatnum* scale,
                     floatnum* residue);

// Pads data too short for nPara coefficients into x1, y1 (weight1 only when weight is
// given): one point repeated nPara times, two or three points followed by themselves
// again. *nData becomes the working count (unchanged for other counts: nothing copied).
void ShortLenProcess(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum* nData, floatnum* x1,
                     floatnum* y1, floatnum* weight1, sizenum nPara);

// Start coefficients (3 for exponential and power, 4 for the Gaussian) from the data.
errnum ExpInitGuess(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum nData, floatnum* initCoef);
errnum PowerInitGuess(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum nData,
                      floatnum* initCoef);
errnum GaussianInitGuess(floatnum* x, floatnum* y, floatnum* weight, sizenum nData, floatnum* initCoef);

namespace kxbound {
// The engine the bounded fits run: qxBoundNLFit, replaceable by tests that watch the
// budgets and starts each pass receives.
using Engine = decltype(&qxBoundNLFit);
extern Engine gEngine;
}  // namespace kxbound
