// Gauss hypergeometric function 2F1 for real parameters and -1 <= x <= 1, and the
// generalized series 1F2, 2F0 and 3F0 that other special functions sum. The
// generalized series always write an error estimate and always return a number;
// they do not test their arguments for NaN or infinity.
#pragma once
#include "kestrel/types.h"

floatnum qxHypergeometric2F1(floatnum _a, floatnum _b, floatnum _c, floatnum _x);    // plain power series
floatnum qxGaussHypergeometric(floatnum _a, floatnum _b, floatnum _c, floatnum _x);  // 2F1, current core
floatnum qxGaussHG(floatnum _a, floatnum _b, floatnum _c, floatnum _x);              // 2F1, earlier core

// 1F2(a; b, c; x); *_error is relative to the sum (1e38 when the series gave up).
floatnum qxHypergeometric1F2(floatnum _a, floatnum _b, floatnum _c, floatnum _x, floatnum* _error);
// 2F0(a, b; ; x), asymptotic; type 1 or 2 picks the converging factor used when the
// series stops early, any other value none; *_error is absolute.
floatnum qxHypergeometric2F0(floatnum _a, floatnum _b, floatnum _x, intnum type, floatnum* _error);
// 3F0(a, b, c; ; x), asymptotic; *_error is relative to the sum.
floatnum qxHypergeometric3F0(floatnum _a, floatnum _b, floatnum _c, floatnum _x, floatnum* _error);
