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

// Test hook shared by every family: the k-th allocation from now fails (k = 1 is the
// next one; 0 or less disarms it). Every allocation routine above counts one, and so
// does any other allocator of the library that calls ZEBAllocFails first.
void ZEBInjectAllocFailure(int k);
bool ZEBAllocFails();
// Allocations still to go before the armed failure (0 = none armed).
int ZEBAllocFailurePending();
namespace kx {
inline void InjectAllocFailure(int k) { ZEBInjectAllocFailure(k); }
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
