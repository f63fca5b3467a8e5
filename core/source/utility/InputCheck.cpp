/*
 * Scans arrays for values unfit for computation, stopping at the first one found.
 */
#include "utility/InputCheck.h"

#include <cfloat>
#include <cmath>

namespace {
// The negative bound lies 80 doubles above -DBL_MAX; kept as the callers expect.
const double kNegBound = -1.7976931348623e308;
}

intnum qxHasInfNaN(const floatnum* input, sizenum n)
{
    for (sizenum i = 0; i < n; ++i) {
        double v = input[i];
        // NaN compares false with both limits, so it needs its own test.
        if (std::isinf(v) || std::isnan(v) || v == DBL_MAX || v <= kNegBound) return 1;
    }
    return 0;
}

intnum qxCxHasInfNaN(const complexnum* input, sizenum n)
{
    for (sizenum i = 0; i < n; ++i) {
        double r = input[i].re, m = input[i].im;
        // One bad part, real or imaginary, is enough to reject the element.
        if (std::isinf(r) || std::isnan(r) || std::isinf(m) || std::isnan(m) || r == DBL_MAX ||
            m == DBL_MAX || r <= kNegBound || m <= kNegBound)
            return 1;
    }
    return 0;
}
