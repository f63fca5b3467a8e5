// The model filter of an interpolated FIR: taps at every interp-th sample.
#include <algorithm>
#include <cstdint>

#include "filters/FIRDesign.h"

// y[i*interp + j] += x[j]*coef[i], taken for each output in the order of i. The
// output is walked in blocks that stay in cache, each block visiting every tap.
errnum qxModelFilter(const floatnum* x, sizenum n, const floatnum* coef, sizenum m, sizenum interp, floatnum* y)
{
    if (n < 1 || m < 1) return 0;
    const int64_t L = interp, len = (static_cast<int64_t>(m) - 1) * L + n;
    constexpr int64_t kBlock = 2048;
    for (int64_t t0 = 0; t0 < len; t0 += kBlock) {
        const int64_t t1 = std::min(len, t0 + kBlock);
        for (int64_t t = t0; t < t1; ++t) y[t] = 0.0;
        for (int64_t i = 0; i < m; ++i) {
            // outputs t with 0 <= t - i*L < n
            const int64_t off = i * L;
            const int64_t lo = std::max(t0, off), hi = std::min(t1, off + n);
            const double c = coef[i];
            for (int64_t t = lo; t < hi; ++t) y[t] += x[t - off] * c;
        }
    }
    return 0;
}
