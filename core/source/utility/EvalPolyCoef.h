// Horner evaluation of coefficient tables, strictly in double precision.
#pragma once
#include "kestrel/types.h"

floatnum EvalPoly80(floatnum x, const floatnum* c, sizenum n);       // highest power first
floatnum EvalPoly(floatnum x, const floatnum* c, sizenum n);         // same as EvalPoly80
floatnum EvalPolyMonic80(floatnum x, const floatnum* c, sizenum n);  // leading 1 implicit
floatnum EvalPolyRev80(floatnum x, const floatnum* c, sizenum n);    // constant term first
