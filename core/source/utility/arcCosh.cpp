#include <cmath>

#include "utility/NumericHelpers.h"

// Below 1 the result is NaN, as std::acosh defines.
floatnum qxArcCosh(floatnum x) { return std::acosh(x); }
