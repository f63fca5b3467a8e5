/*
 * Applies simple operations to floatnum buffers owned by the caller: negation, copying, clearing,
 * the linear map a * x + b, reversal and a search for the extremes. Each function rejects a length
 * below 1 before touching data and otherwise returns 0. Where a null y is accepted, the result
 * goes back into x through a const_cast, so x must then be writable memory.
 */
#include <cmath>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "utility/ErrorCodes.h"

errnum qxNeg1D(const floatnum* x, sizenum n, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum* out = y ? y : const_cast<floatnum*>(x);
    for (sizenum i = 0; i < n; ++i) out[i] = -x[i];
    return 0;
}

errnum qxCopy1D(const floatnum* Src, sizenum n, floatnum* Dest)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // memcpy requires that Src and Dest do not overlap.
    std::memcpy(Dest, Src, sizeof(floatnum) * static_cast<size_t>(n));
    return 0;
}

errnum qxClear1D(floatnum* x, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) x[i] = 0.0;
    return 0;
}

errnum qxLinEv1D(const floatnum* x, sizenum n, floatnum a, floatnum b, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum* out = y ? y : const_cast<floatnum*>(x);
    for (sizenum i = 0; i < n; ++i) out[i] = x[i] * a + b;
    return 0;
}

errnum qxLinEv2D(const floatnum* x, sizenum n, sizenum m, floatnum a, floatnum b, floatnum* y)
{
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    // Widened before multiplying: 50000 by 50000 is 2.5e9, past the 32-bit signed range.
    long long total = static_cast<long long>(n) * m;
    floatnum* out = y ? y : const_cast<floatnum*>(x);
    for (long long i = 0; i < total; ++i) out[i] = x[i] * a + b;
    return 0;
}

errnum qxReverse(const floatnum* x, sizenum n, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // In place, elements are swapped from both ends inward, since a plain copy would overwrite
    // values still to be read; an odd middle element stays put. A y that only partly overlaps x is
    // not covered.
    if (!y || y == x) {
        floatnum* p = const_cast<floatnum*>(x);
        for (sizenum i = 0, j = n - 1; i < j; ++i, --j) {
            double t = p[i];
            p[i] = p[j];
            p[j] = t;
        }
        return 0;
    }
    for (sizenum i = 0; i < n; ++i) y[n - 1 - i] = x[i];
    return 0;
}

// NaN elements are ignored. If nothing else is present, both values are NaN and both indices -1,
// still with code 0.
errnum qxMaxMin1D(const floatnum* x, sizenum n, floatnum* max, sizenum* imax, floatnum* min, sizenum* imin)
{
    if (n < 1) return kx::kEmptyArrayErr;
    sizenum first = 0;
    while (first < n && std::isnan(x[first])) ++first;
    if (first == n) {
        *max = *min = NAN;
        *imax = *imin = -1;
        return 0;
    }
    double hi = x[first], lo = x[first];
    sizenum ih = first, il = first;
    for (sizenum i = first + 1; i < n; ++i) {
        double v = x[i];
        if (std::isnan(v)) continue;
        // Strict comparisons keep the first of equal values: {3, NaN, 5, 5, 1} gives the maximum 5
        // at index 2 and the minimum 1 at index 4.
        if (v > hi) {
            hi = v;
            ih = i;
        } else if (v < lo) {
            lo = v;
            il = i;
        }
    }
    *max = hi;
    *imax = ih;
    *min = lo;
    *imin = il;
    return 0;
}
