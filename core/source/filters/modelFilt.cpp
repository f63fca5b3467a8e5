// The model filter of an interpolated FIR: taps at every interp-th sample.
#include <cstdint>

#include "filters/FIRDesign.h"

errnum qxModelFilter(const floatnum* x, sizenum n, const floatnum* coef, sizenum m, sizenum interp, floatnum* y)
{
    if (n < 1 || m < 1) return 0;
    const int64_t len = (static_cast<int64_t>(m) - 1) * interp + n;
    for (int64_t i = 0; i < len; ++i) y[i] = 0.0;
    for (int64_t i = 0; i < m; ++i) {
        const double c = coef[i];
        floatnum* out = y + i * interp;
        for (int64_t j = 0; j < n; ++j) out[j] += x[j] * c;
    }
    return 0;
}
