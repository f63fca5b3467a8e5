/*
 * Takes the square root of the mean square for real and complex data; a complex element
 * contributes its squared magnitude, re * re + im * im.
 */
#include <cmath>

#include "statistics/DescriptiveStats.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

errnum qxRMS(const floatnum* x, sizenum n, floatnum* rms)
{
    if (n < 1) return kx::kEmptyArrayErr;
    double s = 0.0;
    for (sizenum i = 0; i < n; ++i) s += x[i] * x[i];
    *rms = std::sqrt(s / static_cast<double>(n));
    return 0;
}

errnum qxCxRMS(const complexnum* x, sizenum n, floatnum* rms)
{
    // Empty input also stores NaN here, whereas qxRMS leaves its output alone.
    if (n < 1) {
        *rms = iDNaN.d;
        return kx::kEmptyArrayErr;
    }
    double s = 0.0;
    for (sizenum i = 0; i < n; ++i) s += x[i].re * x[i].re + x[i].im * x[i].im;
    *rms = std::sqrt(s / static_cast<double>(n));
    return 0;
}
