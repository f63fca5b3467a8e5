// Struve function H_nu(x) of real order and argument.
#pragma once
#include "kestrel/types.h"

floatnum qxStruve(floatnum _n, floatnum _x);  // H_n(x)
