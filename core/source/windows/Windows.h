// Window cores: plain pointers and counts, in place on real or complex signals.
#pragma once
#include "kestrel/types.h"
#include "kestrel/windows.h"

// Cosine sums.
errnum qxGenCosWinCoef(intnum winType, floatnum* coef, sizenum* nCoef);  // coef: room for 7
// Coefficients are passed without the alternating sign, which the core applies itself. A nonzero
// isScaled divides them all by a[0], so a[0] must not be zero then.
errnum qxGenCosWin(floatnum* x, sizenum x_len, const floatnum* a, sizenum a_len, intnum isScaled);
errnum qxCxGenCosWin(complexnum* x, sizenum x_len, const floatnum* a, sizenum a_len, intnum isScaled);
errnum qxAllCosWin(floatnum* x, sizenum n, intnum winType, intnum scaled);
errnum qxCxAllCosWin(complexnum* x, sizenum n, intnum winType, intnum scaled);

// Constants, scaled and symmetric windows of any catalogue code.
errnum qxGetWinConst(intnum winType, WindowConst* windowconstants);
// Here coef holds nCoef window samples, not the cosine coefficients that qxGenCosWinCoef delivers.
errnum qxNumericWinConst(const floatnum* coef, sizenum nCoef, WindowConst* windowconstants);
errnum qxWinConstByName(sizenum n, intnum winType, floatnum winParameter, WindowConst* windowconstants);
// On any error the constants are set to NaN, so check the return value before using them.
errnum qxScaledWindow(floatnum* x, sizenum n, intnum winType, floatnum para, WindowConst* windowconstants);
errnum qxCxScaledWindow(complexnum* x, sizenum n, intnum winType, floatnum para, WindowConst* windowconstants);
// The code comes first here, unlike in qxScaledWindow, and the weights are not divided by the
// coherent gain.
errnum qxSymmWindow(intnum winType, floatnum* x, sizenum n, floatnum para);
errnum qxCxSymmWindow(intnum winType, complexnum* x, sizenum n, floatnum para);

// Parametric windows.
errnum qxCosTaperedWin(floatnum* x, sizenum n, floatnum r);
errnum qxCxCosTaperedWin(complexnum* x, sizenum n, floatnum r);
errnum qxDolphChebyshevWin(floatnum* x, sizenum nx, floatnum s, intnum sym);
errnum qxCxDolphChebyshevWin(complexnum* x, sizenum nx, floatnum s, intnum sym);
// Needs n >= 2 and final > 0. With n = 3 and final = 0.01 the weights are 1, 0.1 and 0.01.
errnum qxExpWin(floatnum* x, sizenum n, floatnum final);
errnum qxCxExpWin(complexnum* x, sizenum n, floatnum final);
// duty is a percentage and the count is truncated: n = 10 with duty 25 keeps 2 samples.
errnum qxForceWin(floatnum* x, sizenum n, floatnum duty);
errnum qxCxForceWin(complexnum* x, sizenum n, floatnum duty);
// dev is relative to the length, and a value of zero or less is replaced by 0.2.
errnum qxGaussianWin(floatnum* x, sizenum n, floatnum dev, intnum sym);
errnum qxCxGaussianWin(complexnum* x, sizenum n, floatnum dev, intnum sym);
// The sign of beta has no effect, and beta = 0 leaves x unchanged since every weight is 1.
errnum qxKsrWin(floatnum* x, sizenum n, floatnum beta);
errnum qxCxKsrWin(complexnum* x, sizenum n, floatnum beta);

// Fixed-shape windows; y null writes back into x.
errnum qxTriWin(floatnum* x, sizenum n);
errnum qxCxTriWin(complexnum* x, sizenum n);
errnum qxBartHannWin(floatnum* x, sizenum n, floatnum* y);
errnum qxCxBartHannWin(complexnum* x, sizenum n, complexnum* y);
errnum qxBohmanWin(floatnum* x, sizenum n, floatnum* y);
errnum qxCxBohmanWin(complexnum* x, sizenum n, complexnum* y);
errnum qxParzenWin(floatnum* x, sizenum n, floatnum* y);
errnum qxCxParzenWin(complexnum* x, sizenum n, complexnum* y);
errnum qxWelchWin(floatnum* x, sizenum n, floatnum* y);
errnum qxCxWelchWin(complexnum* x, sizenum n, complexnum* y);

// Exposed for tests: I0 by its series (absolute stopping test on the terms).
floatnum qxWindowBesselI0(floatnum x);
