// Spherical Bessel functions j_n(x) = sqrt(pi/(2x)) J_(n+1/2)(x) and y_n likewise.
#pragma once
#include "kestrel/types.h"

floatnum qxJs(intnum n, floatnum x);
floatnum qxYs(intnum n, floatnum x);
