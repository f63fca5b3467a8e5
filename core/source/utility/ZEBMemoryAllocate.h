// Workspace allocation. Every block is freed by its allocator's own disposal routine.
#pragma once
#include <cstddef>
#include "kestrel/types.h"

errnum ZEBAllocateMem(void** ppa, size_t nBytes);
errnum ZEBReallocateMem(void** ppa, size_t nBytes);
errnum ZEBDisposeMem(void* pa);

void* AlignedMalloc(size_t size, size_t alignment);
void AlignedFree(void* ptr);
errnum ZEBAllocateMem_Aligned(void** ppa, size_t nBytes, size_t alignment);
errnum ZEBReallocateMem_Aligned(void** ppa, size_t nBytes, size_t alignment);
errnum ZEBDisposeMem_Aligned(void* pa);

namespace kx {
// Test hook: the k-th allocation from now through any allocator above is refused
// (k < 1 disarms it). Shared by every family.
void InjectAllocFailure(int k);
}  // namespace kx

// Typed conveniences for callers that hold a T*.
template <class T>
inline errnum ZEBAllocateMem(T** ppa, size_t nBytes)
{
    void* p = nullptr;
    errnum e = ZEBAllocateMem(&p, nBytes);
    *ppa = static_cast<T*>(p);
    return e;
}
template <class T>
inline errnum ZEBAllocateMem_Aligned(T** ppa, size_t nBytes, size_t alignment)
{
    void* p = nullptr;
    errnum e = ZEBAllocateMem_Aligned(&p, nBytes, alignment);
    *ppa = static_cast<T*>(p);
    return e;
}
