// Pieces shared by the model-fit cores: weight screening, one freed-on-exit work
// block and the exponential/power engine.
#pragma once
#include <cmath>
#include <cstddef>

#include "kestrel/types.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace kxcf {

// NaN weight -20068; `refusedZeros` (n-1, or n-1 and n-2 with `twoAlso`) zero
// weights -20141; all zero: *use becomes null (an unweighted fit).
inline errnum ScreenWeights(const floatnum* weight, sizenum n, bool twoAlso, const floatnum** use)
{
    *use = weight;
    if (!weight) return 0;
    sizenum zeros = 0;
    for (sizenum i = 0; i < n; ++i) {
        if (std::isnan(weight[i])) return kx::kInfNaNErr;
        if (weight[i] == 0.0) ++zeros;
    }
    if (zeros == n - 1 || (twoAlso && zeros == n - 2)) return kx::kMustBeNonzeroErr;
    if (zeros == n) *use = nullptr;
    return 0;
}

// count doubles from the library allocator, released when the object goes.
class Work {
public:
    errnum Get(long long count)
    {
        const long long bytes = count * static_cast<long long>(sizeof(floatnum));
        if (count < 1 || !kx::FitsInt32(count) || !kx::FitsInt32(bytes)) return kx::kOutOfMemoryErr;
        if (ZEBAllocateMem(&p_, static_cast<size_t>(bytes)) != 0 || !p_) {
            p_ = nullptr;
            return kx::kOutOfMemoryErr;
        }
        return 0;
    }
    ~Work()
    {
        if (p_) ZEBDisposeMem(p_);
    }
    floatnum* operator+(std::ptrdiff_t k) const { return p_ + k; }
    floatnum* get() const { return p_; }

private:
    floatnum* p_ = nullptr;
};

// A block of count int32 from the library allocator, released with the object.
class IntWork {
public:
    errnum Get(long long count)
    {
        const long long bytes = count * static_cast<long long>(sizeof(int32));
        if (count < 1 || !kx::FitsInt32(bytes)) return kx::kOutOfMemoryErr;
        if (ZEBAllocateMem(&p_, static_cast<size_t>(bytes)) != 0 || !p_) {
            p_ = nullptr;
            return kx::kOutOfMemoryErr;
        }
        return 0;
    }
    ~IntWork()
    {
        if (p_) ZEBDisposeMem(p_);
    }
    int32* get() const { return p_; }

private:
    int32* p_ = nullptr;
};

// The exponential (power = false) and power fits: `refine` false stops after the
// linearised fit of ln(s y).
errnum ExpPowerFit(bool power, const floatnum* x, floatnum* y, const floatnum* weight, sizenum n, floatnum* z,
                   floatnum* a, floatnum* b, floatnum* mse, bool refine, const floatnum* coef, floatnum tolerance,
                   intnum* maxIter, floatnum absTol);

}  // namespace kxcf
