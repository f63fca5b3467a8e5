// The frame of every curve-fit entry point, on top of the shared wrapper steps:
// sample-count and weight-length checks, output sizing with the size words, emptied
// outputs and NaN scalars on a negative code (warnings keep the outputs), the two
// ways of delivering a code, the standard-deviation-to-weight conversion and the
// lock bracket around the core call.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/types.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace jxcf {

// --- checks --------------------------------------------------------------------
// An x (or other per-sample) handle must hold exactly n elements.
template <class Block>
inline bool SameLength(Block** h, int32 n)
{
    return jx::Count(h) == n;
}
// A weight or standard-deviation handle is empty or holds n elements; `longerOk`
// also accepts more (only the first n are then read).
template <class Block>
inline bool WeightsFit(Block** h, int32 n, bool longerOk = false)
{
    const int32 m = jx::Count(h);
    return m == 0 || m == n || (longerOk && m > n);
}
// The weights a core receives: null for an empty handle.
template <class Block>
inline floatnum* Weights(Block** h)
{
    return jx::Count(h) > 0 ? jx::Data(h) : nullptr;
}

// --- standard deviations to weights --------------------------------------------
// w_i = 1/sd_i^2, and 1 where sd_i is exactly 0, in a block from the library
// allocator released with the object (so the shared failure hook reaches it).
// Empty input: no block, Data() null.
class WeightsFromSD {
public:
    WeightsFromSD(const floatnum* sd, int32 count)
    {
        if (count <= 0 || !sd) return;
        if (ZEBAllocateMem(&w_, static_cast<size_t>(count) * sizeof(floatnum)) != 0 || !w_) {
            w_ = nullptr;
            failed_ = true;
            return;
        }
        for (int32 i = 0; i < count; ++i) w_[i] = sd[i] == 0.0 ? 1.0 : 1.0 / (sd[i] * sd[i]);
    }
    ~WeightsFromSD()
    {
        if (w_) ZEBDisposeMem(w_);
    }
    WeightsFromSD(const WeightsFromSD&) = delete;
    WeightsFromSD& operator=(const WeightsFromSD&) = delete;
    bool Failed() const { return failed_; }
    floatnum* Data() const { return w_; }

private:
    floatnum* w_ = nullptr;
    bool failed_ = false;
};

// --- outputs ---------------------------------------------------------------------
// Double output arrays sized through the host (type code 10); -20001 on refusal.
template <class Block>
inline errnum Size(Block** h, int64_t n)
{
    return jx::ResizeErr(jx::SetSize(h, n));
}
template <class Block>
inline errnum Size2D(Block** h, int64_t rows, int64_t cols)
{
    return jx::ResizeErr(jx::SetSize2D(h, rows, cols));
}

// Empties the arrays and NaNs the scalars when e is negative; returns e.
template <class EmptyF, class NaNF>
inline errnum Settle(errnum e, EmptyF&& emptyArrays, NaNF&& nanScalars)
{
    if (e < 0) {
        emptyArrays();
        nanScalars();
    }
    return e;
}

// --- error channels ------------------------------------------------------------
// Entry points with a dsperr (or err) argument: the code goes there, the result is 0.
inline int32 ToDsperr(errnum* dsperr, errnum e)
{
    if (dsperr) *dsperr = e;
    return 0;
}

// --- the lock --------------------------------------------------------------------
// The core call under gZEBMutex (null mutex: no locking); lock-free entry points
// call their core directly.
template <class F>
inline errnum Locked(F&& f)
{
    return jxla::Locked(&gZEBMutex, f);
}

}  // namespace jxcf
