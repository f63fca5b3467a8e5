// Small steps shared by the convolution and correlation routines.
#pragma once
#include <cstdint>
#include <cstring>

#include "kestrel/types.h"

namespace ts {

// nx + ny - 1 in 64 bits: the caller refuses what does not fit in int32.
inline int64_t OutputLength(sizenum nx, sizenum ny)
{
    return static_cast<int64_t>(nx) + ny - 1;
}

// dst[0 .. count) = src[0 .. n), zeros after.
template <class T>
inline void CopyPadded(const T* src, sizenum n, T* dst, int64_t count)
{
    std::memcpy(static_cast<void*>(dst), src, static_cast<size_t>(n) * sizeof(T));
    std::memset(static_cast<void*>(dst + n), 0, static_cast<size_t>(count - n) * sizeof(T));
}

// acc[j] += y[j] * a for j < n. Every lane does the same two operations as the
// scalar loop, so the result does not depend on the vector width.
inline void AddScaled(floatnum* acc, const floatnum* y, sizenum n, floatnum a)
{
    typedef double v4 __attribute__((vector_size(32), aligned(8)));
    sizenum j = 0;
    const v4 av = {a, a, a, a};
    for (; j + 4 <= n; j += 4) {
        v4 yv, cv;
        std::memcpy(&yv, y + j, sizeof yv);
        std::memcpy(&cv, acc + j, sizeof cv);
        cv += yv * av;
        std::memcpy(acc + j, &cv, sizeof cv);
    }
    for (; j < n; ++j) acc[j] += y[j] * a;
}

}  // namespace ts
