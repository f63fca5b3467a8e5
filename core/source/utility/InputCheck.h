#pragma once
#include "kestrel/types.h"

// 1 when an element is Inf, NaN, equal to the largest double, or at most
// -1.7976931348623e308; 0 otherwise (and for n < 1).
intnum qxHasInfNaN(const floatnum* input, sizenum n);
intnum qxCxHasInfNaN(const complexnum* input, sizenum n);
