// Shared pieces of the window cores: one real window value applied to a real or
// complex sample, and the work arrays the windows compute into.
#pragma once
#include <cstdint>

#include "kestrel/types.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"
#include "windows/Windows.h"

namespace kxwin {

inline void MulBy(floatnum& x, floatnum w) { x = w * x; }
inline void MulBy(complexnum& x, floatnum w)
{
    x.re = w * x.re;
    x.im = w * x.im;
}
inline void SetZero(floatnum& x) { x = 0.0; }
inline void SetZero(complexnum& x) { x = complexnum{0.0, 0.0}; }

// A work array of n doubles, released on scope exit. At least one element is
// requested so that a zero length never reads as a failed allocation.
class Work {
public:
    explicit Work(int64_t n)
    {
        err_ = ZEBAllocateMem_Aligned(&p_, static_cast<size_t>(n > 0 ? n : 1) * sizeof(floatnum), 16);
    }
    ~Work() { ZEBDisposeMem_Aligned(p_); }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    errnum err() const { return err_; }
    floatnum* get() const { return p_; }
    floatnum& operator[](int64_t i) const { return p_[i]; }

private:
    floatnum* p_ = nullptr;
    errnum err_ = 0;
};

// x[i] <- w[i]*x[i].
template <class T>
inline void Apply(T* x, const floatnum* w, sizenum n)
{
    for (sizenum i = 0; i < n; ++i) MulBy(x[i], w[i]);
}

// The cosine-sum window of a catalogue code, real or complex.
inline errnum AllCos(floatnum* x, sizenum n, intnum winType, intnum scaled)
{
    return qxAllCosWin(x, n, winType, scaled);
}
inline errnum AllCos(complexnum* x, sizenum n, intnum winType, intnum scaled)
{
    return qxCxAllCosWin(x, n, winType, scaled);
}

inline bool IsCosineSumCode(intnum c) { return (c >= 0 && c <= 9) || c == 11; }
inline bool IsShapeOrParamCode(intnum c) { return (c >= 30 && c <= 34) || (c >= 60 && c <= 62); }

// The window of code 30-34 or 60-62 into w (preset by the caller), periodic, or
// for 61 and 62 symmetric when sym is set; -20061 for other codes.
errnum WindowByCode(floatnum* w, sizenum n, intnum winType, floatnum para, bool sym);

}  // namespace kxwin
