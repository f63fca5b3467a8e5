// Workspaces of the SVD-based cores: owned blocks freed on every path, sizes in 64
// bits and refused (-20001) when they exceed what an int32 count can describe.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kestrel/types.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace svdw {

constexpr size_t kAlign = 16;
constexpr double kEps52 = 2.220446049250313e-16;  // 2^-52

inline bool CountOk(int64_t n) { return n >= 0 && n <= 2147483647LL; }

// A 16-byte aligned block of n elements.
template <class T>
class Aligned {
public:
    Aligned() = default;
    ~Aligned() { AlignedFree(p_); }
    Aligned(const Aligned&) = delete;
    Aligned& operator=(const Aligned&) = delete;
    errnum Get(int64_t n)
    {
        AlignedFree(p_);
        p_ = nullptr;
        if (!CountOk(n)) return kx::kOutOfMemoryErr;
        p_ = static_cast<T*>(AlignedMalloc(static_cast<size_t>(n) * sizeof(T), kAlign));
        return p_ ? kx::kNoErr : kx::kOutOfMemoryErr;
    }
    // Gives the block back through the library's disposal routine; its code.
    errnum Release()
    {
        errnum e = ZEBDisposeMem_Aligned(p_);
        p_ = nullptr;
        return e;
    }
    T* get() const { return p_; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// A block from the standard allocator (the integer workspaces).
template <class T>
class Plain {
public:
    Plain() = default;
    ~Plain() { ZEBDisposeMem(p_); }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;
    errnum Get(int64_t n)
    {
        if (!CountOk(n)) return kx::kOutOfMemoryErr;
        return ZEBAllocateMem(&p_, static_cast<size_t>(n) * sizeof(T));
    }
    T* get() const { return p_; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// LAPACK's answer to a workspace query as an element count (its truncated value, at
// least 1); -1 when it does not fit an int32.
inline int64_t QueriedCount(double w)
{
    if (!(w < 2147483648.0)) return -1;
    int64_t n = static_cast<int64_t>(w);
    return n < 1 ? 1 : n;
}

// The info of a LAPACK driver as a library code.
inline errnum LapackCode(int32 info)
{
    if (info < 0) return kx::kInternalErr;
    if (info > 0) return kx::kNoConvergenceErr;
    return kx::kNoErr;
}

// Products and transposes of either element type.
inline errnum TransposeH(floatnum* x, sizenum rows, sizenum cols) { return qxTranspose(x, rows, cols, nullptr); }
inline errnum TransposeH(complexnum* x, sizenum rows, sizenum cols) { return qxCxTranspose(x, rows, cols, nullptr); }
inline errnum MatMul(floatnum* x, floatnum* y, sizenum n, sizenum k, sizenum m, floatnum* z)
{
    return qxMatrixMul(x, y, n, k, m, z);
}
inline errnum MatMul(complexnum* x, complexnum* y, sizenum n, sizenum k, sizenum m, complexnum* z)
{
    return qxMatrixMulCx(x, y, n, k, m, z);
}
inline void Scale(floatnum& x, double f) { x *= f; }
inline void Scale(complexnum& x, double f)
{
    x.re *= f;
    x.im *= f;
}

// From the economy factors u (m x k), s, v (n x k) of A: out (n x m) = V diag(1/s) U^H
// over the values above threshold, the other columns of V zeroed. u is transposed in
// place (its temporary can be refused: -20001, nothing formed) and v is scaled.
// *kept receives the number of values retained.
template <class T>
errnum FormPseudoInverse(T* u, const floatnum* s, T* v, sizenum m, sizenum n, sizenum k, double threshold, T* out,
                         sizenum* kept)
{
    sizenum count = 0;
    for (sizenum i = 0; i < k; ++i) {
        const bool keep = s[i] > threshold;
        const double f = keep ? 1.0 / s[i] : 0.0;
        count += keep ? 1 : 0;
        for (int64_t r = 0; r < n; ++r) {
            T& x = v[r * k + i];
            if (keep)
                Scale(x, f);
            else
                x = T{};
        }
    }
    *kept = count;
    if (errnum e = TransposeH(u, m, k)) return e;
    return MatMul(v, u, n, k, m, out);
}

}  // namespace svdw
