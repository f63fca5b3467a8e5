// Typed scratch arrays for the transforms: counts are checked in 64 bits, blocks
// come from ZEBAllocateMem and go back through ZEBDisposeMem.
#pragma once
#include <cstdint>

#include "kestrel/types.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

template <class T>
inline errnum AllocScratch(T** p, int64_t count)
{
    *p = nullptr;
    if (count < 1) count = 1;
    if (static_cast<uint64_t>(count) > SIZE_MAX / sizeof(T)) return kx::kOutOfMemoryErr;
    return ZEBAllocateMem(p, static_cast<size_t>(count) * sizeof(T));
}

// Frees every block given (null allowed).
template <class... T>
inline void FreeScratch(T*... p)
{
    (ZEBDisposeMem(p), ...);
}

// Split views of an interleaved complex array for the drivers (stride 2), which take
// mutable pointers but only read their input.
inline floatnum* SplitRe(const complexnum* p)
{
    return const_cast<floatnum*>(&p->re);
}
inline floatnum* SplitIm(const complexnum* p)
{
    return const_cast<floatnum*>(&p->im);
}
