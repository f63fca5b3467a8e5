// Workspaces of the LAPACK-backed cores: 16-byte aligned, sized in 64 bits, freed
// when the scope ends on every path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kestrel/types.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace kxla {

template <class T>
class Work {
public:
    // count elements; a count that is not positive or exceeds int32 is refused.
    explicit Work(int64_t count)
    {
        if (count > 0 && kx::FitsInt32(count))
            p_ = static_cast<T*>(AlignedMalloc(static_cast<size_t>(count) * sizeof(T), 16));
    }
    ~Work() { AlignedFree(p_); }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    bool ok() const { return p_ != nullptr; }
    T* get() const { return p_; }
    T& operator[](int64_t i) const { return p_[i]; }

private:
    T* p_ = nullptr;
};

inline int64_t PackedLen(int64_t n) { return n * (n + 1) / 2; }

template <class T>
inline void CopyN(T* dst, const T* src, int64_t count)
{
    if (dst != src) std::memmove(static_cast<void*>(dst), src, static_cast<size_t>(count) * sizeof(T));
}

inline complexnum Conj(complexnum v) { return complexnum{v.re, -v.im}; }
inline floatnum Conj(floatnum v) { return v; }

// LAPACK's invalid-argument report, or the code a positive info maps to.
inline errnum InfoCode(int32 info, errnum positive) { return info < 0 ? kx::kInternalErr : info > 0 ? positive : kx::kNoErr; }

// Runs a LAPACK routine (op returns its info) on an aligned copy of count elements of
// a and copies the result to out (a when null) only on success; a positive info
// becomes the code `positive`.
template <class T, class Op>
errnum OnCopy(T* a, int64_t count, T* out, errnum positive, Op op)
{
    Work<T> w(count);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    CopyN(w.get(), a, count);
    errnum e = InfoCode(op(w.get()), positive);
    if (e == kx::kNoErr) CopyN(out ? out : a, w.get(), count);
    return e;
}

}  // namespace kxla
