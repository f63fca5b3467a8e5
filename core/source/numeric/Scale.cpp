// Quick scaling by the largest magnitude, scaling onto [-1, 1] about the mid-range,
// and normalisation to zero mean and unit population standard deviation.
#include <cmath>
#include <limits>

#include "array/ArrayHelpers.h"
#include "numeric/Numeric.h"
#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"

namespace {

// A null y means x is overwritten in place. NaN entries lose the comparison in the search for q,
// so they don't affect it but stay NaN in the output. For {2, -4}, q is 4 and the result is {0.5,
// -1}.
void QuickScale(const floatnum* x, long long total, floatnum* y, floatnum* qscale)
{
    floatnum* out = y ? y : const_cast<floatnum*>(x);
    double q = 0.0;
    for (long long i = 0; i < total; ++i) {
        double m = std::fabs(x[i]);
        if (m > q) q = m;
    }
    // q stays 0 when no nonzero magnitude was found, so the values are copied unchanged and 0 is
    // reported instead of dividing by it.
    if (q != 0.0) {
        double r = 1.0 / q;
        for (long long i = 0; i < total; ++i) out[i] = x[i] * r;
    } else {
        for (long long i = 0; i < total; ++i) out[i] = x[i];
    }
    *qscale = q;
}

// Max and min over all values with NaN skipped, in storage order.
void MaxMin(const floatnum* x, long long total, double* hi, double* lo)
{
    if (total <= 2147483647LL) {
        sizenum ih, il;
        qxMaxMin1D(x, static_cast<sizenum>(total), hi, &ih, lo, &il);
        return;
    }
    *hi = *lo = std::numeric_limits<double>::quiet_NaN();
    for (long long i = 0; i < total; ++i) {
        double v = x[i];
        if (std::isnan(v)) continue;
        // Both extremes start as NaN, so the first usable value is taken whatever its size, and
        // they remain NaN if there is none.
        if (std::isnan(*hi) || v > *hi) *hi = v;
        if (std::isnan(*lo) || v < *lo) *lo = v;
    }
}

// Maps lo to -1 and hi to 1: {2, 6} gives s = 2, off = 4 and the result {-1, 1}. If all values are
// NaN, offset and scale become NaN and y isn't written.
void ScaleAbout(const floatnum* x, long long total, floatnum* y, floatnum* offset, floatnum* scale, bool oneD)
{
    double hi, lo;
    MaxMin(x, total, &hi, &lo);
    if (std::isnan(hi) && std::isnan(lo)) {
        *offset = *scale = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    floatnum* out = y ? y : const_cast<floatnum*>(x);
    double s = (hi - lo) / 2;
    double off = lo + s;
    double r = 1.0 / s;
    if (std::isnan(r) || std::isinf(r)) {
        // A constant array: shift only.
        if (oneD) off = hi;
        // A reported scale of 1 keeps x = y * scale + offset valid for the pure shift too.
        s = 1.0;
        for (long long i = 0; i < total; ++i) out[i] = x[i] - off;
    } else {
        for (long long i = 0; i < total; ++i) out[i] = (x[i] - off) * r;
    }
    *offset = off;
    *scale = s;
}

errnum Normalize(const floatnum* x, long long total, floatnum* y, floatnum* mean, floatnum* sDev)
{
    // qxStdDev takes a sizenum count, so a larger total is refused before the cast could cut it
    // short. An error from it returns before y is touched.
    if (total > 2147483647LL) return kx::kOutOfMemoryErr;
    errnum err = qxStdDev(x, static_cast<sizenum>(total), mean, sDev);
    if (err != 0) return err;
    floatnum* out = y ? y : const_cast<floatnum*>(x);
    double mu = *mean;
    double r = 1.0 / *sDev;
    for (long long i = 0; i < total; ++i) out[i] = (x[i] - mu) * r;
    return 0;
}

}  // namespace

errnum qxQuickScale1D(const floatnum* x, sizenum n, floatnum* y, floatnum* qscale)
{
    if (n < 1) return kx::kEmptyArrayErr;
    QuickScale(x, n, y, qscale);
    return 0;
}

errnum qxQuickScale2D(const floatnum* x, sizenum n, sizenum m, floatnum* y, floatnum* qscale)
{
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    // Widening n first keeps the product from overflowing 32 bits: 50000 by 50000 is 2500000000
    // elements.
    QuickScale(x, static_cast<long long>(n) * m, y, qscale);
    return 0;
}

errnum qxScale1D(const floatnum* x, sizenum n, floatnum* y, floatnum* offset, floatnum* scale)
{
    if (n < 1) return kx::kEmptyArrayErr;
    ScaleAbout(x, n, y, offset, scale, true);
    return 0;
}

errnum qxScale2D(const floatnum* x, sizenum n, sizenum m, floatnum* y, floatnum* offset, floatnum* scale)
{
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    ScaleAbout(x, static_cast<long long>(n) * m, y, offset, scale, false);
    return 0;
}

errnum qxNormalizeVector(const floatnum* x, sizenum n, floatnum* y, floatnum* mean, floatnum* sDev)
{
    if (n < 1) return kx::kEmptyArrayErr;
    return Normalize(x, n, y, mean, sDev);
}

errnum qxNormalizeMtrx(const floatnum* x, sizenum n, sizenum m, floatnum* y, floatnum* mean, floatnum* sDev)
{
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    return Normalize(x, static_cast<long long>(n) * m, y, mean, sDev);
}
