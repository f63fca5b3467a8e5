/*
 * Sorts doubles in either direction, in place or into y, by moving NaNs to the front and passing
 * the remaining numbers to qxQuickSort.
 */
#include <cmath>

#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"
#include "utility/NumericHelpers.h"

namespace {

int CompAscend(const void* a, const void* b)
{
    double x1 = *static_cast<const double*>(a), x2 = *static_cast<const double*>(b);
    if (x2 > x1) return -1;
    if (x1 > x2) return 1;
    return 0;
}

int CompDescend(const void* a, const void* b)
{
    double x1 = *static_cast<const double*>(a), x2 = *static_cast<const double*>(b);
    if (x1 > x2) return -1;
    if (x2 > x1) return 1;
    return 0;
}

}  // namespace

errnum qxSort(floatnum* x, sizenum n, intnum dir, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (!y) y = x;
    if (y != x)
        for (sizenum i = 0; i < n; ++i) y[i] = x[i];
    if (n == 1) return 0;

    // NaNs are gathered at the front so that the comparators only ever see numbers.
    sizenum i = 0;
    while (i < n && std::isnan(y[i])) ++i;
    // Nothing is left to sort when every value is NaN.
    if (i == n) return 0;
    // Everything before i is NaN and everything from i up to j is a number. For 3 NaN 1 the swap
    // gives NaN 3 1 with i = 1, and the last two get sorted.
    for (sizenum j = i + 1; j < n; ++j) {
        if (std::isnan(y[j])) {
            y[j] = y[i];
            y[i] = iDNaN.d;
            ++i;
        }
    }
    return qxQuickSort(y + i, n - i, sizeof(double), dir ? CompDescend : CompAscend);
}
