// Steps shared by the transform wrappers.
#pragma once
#include <cstdint>
#include <cstring>

#include "JX/source/frame/JXFrame.h"
#include "yvfft/FFTScratch.h"

namespace jxt {

// An output handle that is also an input: the input is read from a copy taken first.
using jx::SameHandle;

// dst[0 .. count) = src[0 .. count) (the arrays apart), 16 bytes a move in a loop the
// compiler cannot turn into memcpy.
template <class T>
inline void CopyChunks(const T* src, int64_t count, T* dst)
{
    typedef unsigned char b16 __attribute__((vector_size(16)));
    const size_t bytes = static_cast<size_t>(count) * sizeof(T);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    unsigned char* d = reinterpret_cast<unsigned char*>(dst);
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        b16 v;
        std::memcpy(&v, s + i, sizeof v);
#if defined(__x86_64__) || defined(__i386__)
        __asm__("" : "+x"(v));
#else
        __asm__("" : "+m"(v));
#endif
        std::memcpy(d + i, &v, sizeof v);
    }
    // Under 16 bytes left: glibc copies those by plain moves.
    std::memcpy(d + i, s + i, bytes - i);
}

// dst[0 .. count) = src[0 .. count) (the arrays apart). glibc's memcpy moves blocks
// of more than 2112 bytes and under 512 KiB (the L2 cache of a core on this AMD EPYC)
// by `rep movsb`, which runs 15-80 times slower where the destination lies 1 to 31
// bytes past the source modulo 4 KiB (16 KiB: 0.2-0.4 us, 1 to 31 bytes past 5.4-15
// us; 480 KiB: 20 us, 210-250 us), as a scratch block fresh from the allocator may
// against the host's array it copies: there the copy runs as CopyChunks (16 KiB:
// 0.4-0.5 us; 480 KiB: 40-45 us). Elsewhere memcpy is the faster: 32 to 63 bytes past
// (16 KiB: 0.2-0.4 us, the loop 0.3-0.9 us), and up to 2112 bytes or from 512 KiB on,
// where it moves by vector loops at every distance (2 KiB: 0.03 us, the loop 0.1 us;
// 1 MiB: 27 us, the loop 47-53 us).
const size_t kChunkCopyAbove = 2112, kChunkCopyBelow = 512 * 1024;
// Whether memcpy of `bytes` bytes from src to dst falls in that slow case.
inline bool MemcpySlow(const void* src, size_t bytes, const void* dst)
{
    const std::uintptr_t past = (reinterpret_cast<std::uintptr_t>(dst) - reinterpret_cast<std::uintptr_t>(src)) & 4095;
    return past != 0 && past < 32 && bytes > kChunkCopyAbove && bytes < kChunkCopyBelow;
}
template <class T>
inline void CopyInto(const T* src, int64_t count, T* dst)
{
    const size_t bytes = static_cast<size_t>(count) * sizeof(T);
    if (MemcpySlow(src, bytes, dst))
        CopyChunks(src, count, dst);
    else
        std::memcpy(static_cast<void*>(dst), src, bytes);
}

// dst[0 .. count) = the `avail` first values of src, then zeros.
template <class T>
inline void PadInto(const T* src, int64_t avail, int64_t count, T* dst)
{
    const int64_t k = avail < count ? avail : count;
    CopyInto(src, k, dst);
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
