#include <cmath>
#include <cstdlib>

#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

namespace {

inline void Swap(double& a, double& b)
{
    double t = a;
    a = b;
    b = t;
}

// Quickselect with median-of-three partitioning: afterwards y[k] is the k-th
// smallest value (0-based), nothing before it is larger and nothing after it smaller.
// The caller guarantees there is no NaN, so the partition scans stop at their sentinels.
int _select(double* y, long n, long k)
{
    long l = 0, ir = n - 1;
    while (l + 1 < ir) {
        long mid = (l + ir) / 2;
        Swap(y[mid], y[l + 1]);
        if (y[l] > y[ir]) Swap(y[l], y[ir]);
        if (y[l + 1] > y[ir]) Swap(y[l + 1], y[ir]);
        if (y[l] > y[l + 1]) Swap(y[l], y[l + 1]);
        double a = y[l + 1];
        long i = l + 1, j = ir;
        for (;;) {
            do ++i; while (y[i] < a);
            do --j; while (y[j] > a);
            if (j < i) break;
            Swap(y[i], y[j]);
        }
        y[l + 1] = y[j];
        y[j] = a;
        if (j >= k) ir = j - 1;
        if (j <= k) l = i;
    }
    if (ir == l + 1 && y[l] > y[ir]) Swap(y[l], y[ir]);
    return 0;
}

}  // namespace

errnum qxMedian(const floatnum* x, sizenum n, floatnum* median)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) {
        if (std::isnan(x[i])) {
            *median = iDNaN.d;
            return kx::kNaNInputErr;
        }
    }
    double* copy = static_cast<double*>(std::malloc(static_cast<size_t>(n) * sizeof(double)));
    if (!copy) {
        *median = iDNaN.d;
        return kx::kOutOfMemoryErr;
    }
    for (sizenum i = 0; i < n; ++i) copy[i] = x[i];
    long k = n / 2;
    _select(copy, n, k);
    if (n % 2 == 1) {
        *median = copy[k];
    } else {
        double m = copy[0];
        for (long i = 1; i < k; ++i)
            if (copy[i] > m) m = copy[i];
        *median = 0.5 * (copy[k] + m);
    }
    std::free(copy);
    return 0;
}
