// Parabolic cylinder function D_nu(x) of real order and argument.
#pragma once
#include "kestrel/types.h"

floatnum qxParabolicCylinder(floatnum _r, floatnum _x);  // D_r(x)
