// Straight lines y = slope x + intercept whose two coefficients stay inside closed
// intervals: least squares (a barrier-damped Newton iteration on five sums), bisquare
// and least absolute residual on top of it. Bounds come as two-element arrays,
// element 0 for the slope and 1 for the intercept, the maxima before the minima; a
// coefficient whose minimum equals its maximum is fixed there, infinite bounds are no
// bounds. Plain pointers, int32 counts, an errnum result.
#pragma once
#include "kestrel/types.h"

// Fitted values and residue (the weighted mean squared residual of the real points)
// only when residue is given; fittedValue null then writes the line over y1. The
// bounded optimum is found in a fixed number of steps, so -20062 never arises here.
errnum qxBoundLinearFit(floatnum* x1, floatnum* y1, floatnum* weight1, sizenum nData, floatnum* maxBound,
                        floatnum* minBound, floatnum* fittedValue, floatnum* slope, floatnum* intercept,
                        floatnum* residue);
// bestFit or meanErr asks for the line (over y when bestFit is null); meanErr is the
// weighted mean squared residual. *maxIteration bounds the reweighting passes (one is
// always made) and is set to 0 for fewer than two points.
errnum qxBoundLinearFitBi(floatnum* x, floatnum* y, floatnum* w, sizenum n, floatnum* maxBound, floatnum* minBound,
                          floatnum* bestFit, floatnum* slope, floatnum* intercept, floatnum* meanErr, floatnum tol,
                          intnum* maxIteration);
// z or meanErr asks for the line (over y when z is null); meanErr is the weighted mean
// absolute residual. *maxIteration bounds the weighted-median passes (none forced).
errnum qxBoundLinearFitLAR(floatnum* x, floatnum* y, floatnum* w, sizenum n, floatnum* maxBound, floatnum* minBound,
                           floatnum* z, floatnum* slope, floatnum* intercept, floatnum* meanErr, floatnum tol,
                           intnum* maxIteration, floatnum absTol);

namespace kxcf {

// The number of free coefficients (a NaN bound counts as differing).
inline int FreeCoefficients(const floatnum* maxBound, const floatnum* minBound)
{
    return (minBound[0] == maxBound[0] ? 0 : 1) + (minBound[1] == maxBound[1] ? 0 : 1);
}
// A coefficient raised to its minimum, then lowered to its maximum (NaN stays NaN).
inline floatnum ClampInto(floatnum c, floatnum maxB, floatnum minB)
{
    if (minB >= c) c = minB;
    if (c >= maxB) c = maxB;
    return c;
}

// w, or null when every weight is 0 (the fits then run unweighted).
floatnum* NonzeroWeights(floatnum* w, sizenum n);

}  // namespace kxcf
