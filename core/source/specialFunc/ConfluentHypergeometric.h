// Confluent hypergeometric functions of real arguments: Kummer's M(a, c, x) =
// 1F1(a; c; x) and Tricomi's U(a, c, x), x > 0.
#pragma once
#include "kestrel/types.h"

floatnum qxKummer(floatnum _a, floatnum _c, floatnum _x);
floatnum qxTricomi(floatnum _a, floatnum _c, floatnum _x);

// The power series of M(a, c, x); *_error receives its error estimate, or 1 when
// the sum broke down.
floatnum qxKummerSeries(floatnum _a, floatnum _c, floatnum _x, floatnum* _error);
