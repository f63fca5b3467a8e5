// Pieces shared by the one-, two- and three-way analyses of variance.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "kestrel/types.h"
#include "statistics/Statistics.h"
#include "utility/IEEE754.h"

namespace kx {

// Level count of a factor; a negative count marks a random factor. Taken in 64 bits
// so that the most negative int32 has an absolute value.
inline int64_t Levels(sizenum a) { return a < 0 ? -static_cast<int64_t>(a) : a; }

// Whether the product of the factors equals n, formed without wrapping: a product
// that overflows 64 bits is far beyond any int32 count.
inline bool ProductIs(std::initializer_list<int64_t> factors, int64_t n)
{
    for (int64_t f : factors)
        if (f == 0) return n == 0;
    int64_t p = 1;
    for (int64_t f : factors)
        if (__builtin_mul_overflow(p, f, &p)) return false;
    return p == n;
}

// The constant subtracted from every observation before sums of squares are formed:
// the sums of squares do not depend on it, and the mean keeps the raw sums from
// cancelling for data with a large common offset.
inline double AnovaShift(const floatnum* y, sizenum n)
{
    double m = 0;
    qxMean(y, n, &m);
    return m;
}

// Significance of an F ratio: the upper tail 1 - P(F <= f).
inline double UpperTailF(double f, int64_t dfNum, int64_t dfDen)
{
    double p = iDNaN.d;
    qxFDist(f, static_cast<sizenum>(dfNum), static_cast<sizenum>(dfDen), &p);
    return 1 - p;
}

// Zeroed workspace of n elements; null when it cannot be had.
template <class T>
inline T* ZeroedArray(int64_t n)
{
    return static_cast<T*>(std::calloc(static_cast<size_t>(n > 0 ? n : 1), sizeof(T)));
}

}  // namespace kx
