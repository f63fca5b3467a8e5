// Bessel functions of the first and second kind of real order.
#pragma once
#include "kestrel/types.h"

floatnum qxJr(floatnum _r, floatnum _x);  // J_r(x)
floatnum qxYr(floatnum _r, floatnum _x);  // Y_r(x), x > 0
