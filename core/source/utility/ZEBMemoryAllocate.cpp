#include "utility/ZEBMemoryAllocate.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "utility/ErrorCodes.h"

namespace {
std::atomic<int> gFailCountdown{0};
}

void ZEBInjectAllocFailure(int k) { gFailCountdown.store(k > 0 ? k : 0); }

bool ZEBAllocFails()
{
    // Counts down only while armed, so an unarmed hook costs one load.
    int k = gFailCountdown.load(std::memory_order_relaxed);
    while (k > 0)
        if (gFailCountdown.compare_exchange_weak(k, k - 1)) return k == 1;
    return false;
}

int ZEBAllocFailurePending() { return gFailCountdown.load(); }

errnum ZEBAllocateMem(void** ppa, size_t nBytes)
{
    if (ZEBAllocFails()) {
        *ppa = nullptr;
        return kx::kOutOfMemoryErr;
    }
    *ppa = std::malloc(nBytes == 0 ? 1 : nBytes);
    return *ppa ? kx::kNoErr : kx::kOutOfMemoryErr;
}

errnum ZEBReallocateMem(void** ppa, size_t nBytes)
{
    // realloc(p, 0) may free p and return null; ask for one byte so that a null
    // answer always means failure with the old block still ours to free once.
    void* p = ZEBAllocFails() ? nullptr : std::realloc(*ppa, nBytes == 0 ? 1 : nBytes);
    if (!p) {
        std::free(*ppa);
        *ppa = nullptr;
        return kx::kOutOfMemoryErr;
    }
    *ppa = p;
    return kx::kNoErr;
}

errnum ZEBDisposeMem(void* pa)
{
    std::free(pa);
    return kx::kNoErr;
}

void* AlignedMalloc(size_t size, size_t alignment)
{
    if (alignment < alignof(std::max_align_t)) alignment = alignof(std::max_align_t);
    if ((alignment & (alignment - 1)) != 0) return nullptr;
    if (ZEBAllocFails()) return nullptr;
    void* p = nullptr;
    if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) return nullptr;
    return p;
}

void AlignedFree(void* ptr) { std::free(ptr); }

errnum ZEBAllocateMem_Aligned(void** ppa, size_t nBytes, size_t alignment)
{
    *ppa = AlignedMalloc(nBytes, alignment);
    return *ppa ? kx::kNoErr : kx::kOutOfMemoryErr;
}

errnum ZEBReallocateMem_Aligned(void** ppa, size_t nBytes, size_t alignment)
{
    // The old size is unknown here, so grow into a fresh aligned block and copy what
    // malloc says the old one holds.
    void* old = *ppa;
    void* p = AlignedMalloc(nBytes, alignment);
    if (!p) {
        AlignedFree(old);
        *ppa = nullptr;
        return kx::kOutOfMemoryErr;
    }
    if (old) {
        size_t have = malloc_usable_size(old);
        std::memcpy(p, old, have < nBytes ? have : nBytes);
        AlignedFree(old);
    }
    *ppa = p;
    return kx::kNoErr;
}

errnum ZEBDisposeMem_Aligned(void* pa)
{
    AlignedFree(pa);
    return kx::kNoErr;
}
