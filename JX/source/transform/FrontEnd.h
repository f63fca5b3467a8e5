// Steps shared by the transform wrappers.
#pragma once
#include <cstdint>
#include <cstring>

#include "JX/source/frame/JXFrame.h"
#include "yvfft/FFTScratch.h"

namespace jxt {

// An output handle that is also an input: the input is read from a copy taken first.
using jx::SameHandle;

// dst[0 .. count) = the `avail` first values of src, then zeros.
template <class T>
inline void PadInto(const T* src, int64_t avail, int64_t count, T* dst)
{
    const int64_t k = avail < count ? avail : count;
    std::memcpy(dst, src, static_cast<size_t>(k) * sizeof(T));
    std::memset(static_cast<void*>(dst + k), 0, static_cast<size_t>(count - k) * sizeof(T));
}

// Scratch of `count` elements holding the `avail` first values of src, then zeros.
template <class T>
inline errnum PaddedCopy(const T* src, int64_t avail, int64_t count, T** copy)
{
    if (AllocScratch(copy, count) != 0) return kx::kOutOfMemoryErr;
    PadInto(src, avail, count, *copy);
    return 0;
}

// Empties the output on any nonzero result and passes the result on.
template <class Out>
inline errnum EmptyOnError(errnum err, Out** yH)
{
    if (err != 0) jx::Empty(yH);
    return err;
}

}  // namespace jxt
