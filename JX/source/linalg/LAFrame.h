// The frame of every linear-algebra entry point, on top of the shared wrapper steps:
// shapes read afresh from the handles, counts in 64 bits, sizing then size words,
// emptying, NaN scalars, the two ways of delivering a code, and the lock bracket
// around the core call.
#pragma once
#include <cstdint>
#include <cstring>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "kestrel/types.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"
#include "utility/ZEBMemoryAllocate.h"

namespace jxla {

// --- the lock bracket ----------------------------------------------------------
// Test hook: called with the address of the mutex global at each acquire.
using LockHook = void (*)(ZEBMutex* global);
void SetLockHook(LockHook hook);
void NoteLock(ZEBMutex* global);

// Holds the library mutex named by a global for one scope. The global is read when
// the lock is taken and again when it is given back; a null global means no lock.
class Lock {
public:
    explicit Lock(ZEBMutex* global) : g_(global)
    {
        NoteLock(g_);
        MutexAcquire(*g_);
    }
    ~Lock() { MutexRelease(*g_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    ZEBMutex* g_;
};

// Runs the core call f under the mutex global (none for a null address).
template <class F>
inline errnum Locked(ZEBMutex* global, F&& f)
{
    if (!global) return f();
    Lock lock(global);
    return f();
}

// --- scalars -------------------------------------------------------------------
// Double scalar outputs to NaN, both parts of a complexnum.
using jx::SetNaN;

// --- sizes -----------------------------------------------------------------------
// Size words as the host holds them (a null handle reads as empty).
template <class Block>
inline int32 Rows(Block** h) { return jx::Rows(h); }
template <class Block>
inline int32 Cols(Block** h) { return jx::Cols(h); }
template <class Block>
inline int32 Len(Block** h) { return jx::Count(h); }

// Sizes a matrix output rows x cols (product in 64 bits; a count above INT32_MAX is
// refused with -20001 before the host is asked) and writes its size words. Returns
// 0 or the host's nonzero code.
template <class Block>
inline int32 Size2D(Block** h, int64_t rows, int64_t cols)
{
    return jx::SetSize2D(h, rows, cols);
}
template <class Block>
inline int32 Size1D(Block** h, int64_t n)
{
    return jx::SetSize(h, n);
}
using jx::Empty;
using jx::EmptyAll;

// --- an output handle that is also an input -----------------------------------------
// Resizing such an output can shrink or move the input under the core, and the
// products zero their output before they read their operands; so that input is read
// from a copy taken before the resize, freed when the call ends. A distinct handle is
// read in place.
template <class Block>
class Operand {
public:
    using T = jx::Elem<Block>;
    // count: the elements of `in` the core will read.
    template <class Out>
    Operand(Block** in, Out** out, int64_t count) : h_(in)
    {
        if (!jx::SameHandle(in, out) || count <= 0 || !jx::Data(in)) return;
        const size_t bytes = static_cast<size_t>(count) * sizeof(T);
        if (ZEBAllocateMem(&copy_, bytes) != kx::kNoErr) {
            copy_ = nullptr;
            refused_ = true;
            return;
        }
        std::memcpy(static_cast<void*>(copy_), jx::Data(in), bytes);
    }
    ~Operand()
    {
        if (copy_) ZEBDisposeMem(copy_);
    }
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;

    // The copy could not be had: the call fails with -20001 before the resize.
    bool Refused() const { return refused_; }
    // The elements the core reads, fresh from the handle unless copied.
    T* Data() const { return copy_ ? copy_ : jx::Data(h_); }

private:
    Block** h_;
    T* copy_ = nullptr;
    bool refused_ = false;
};

// The input handle itself when it is also any of the outputs, else null: an Operand
// taken against it copies the input whichever output shares it.
template <class In, class... Outs>
inline In** SharedWith(In** in, Outs**... outs)
{
    return (jx::SameHandle(in, outs) || ...) ? in : nullptr;
}

// True when two of the given output handles are one handle: the outputs would be
// sized and written over each other, so such a call is refused (-20008).
template <class... Outs>
inline bool OutputsShared(Outs**... outs)
{
    const void* h[] = {static_cast<const void*>(outs)...};
    const size_t n = sizeof...(outs);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (h[i] && h[i] == h[j]) return true;
    return false;
}

// --- delivering the code -----------------------------------------------------------
// An entry point whose code goes to dsperr: 0 there first, the function result 0
// except after a failed resize by those that hand back the host's own code.
class Dsperr {
public:
    explicit Dsperr(errnum* p) : p_(p) { Set(kx::kNoErr); }
    void Set(errnum e)
    {
        if (p_) *p_ = e;
    }
    // A failed resize: -20001 in dsperr; the function result as the entry point has it.
    errnum ResizeFailed(int32 hostCode, bool returnsHostCode)
    {
        Set(kx::kOutOfMemoryErr);
        return returnsHostCode ? hostCode : 0;
    }

private:
    errnum* p_;
};

// Function-result entry points: a failed resize gives -20001, or the host's own code
// for those that return it.
inline errnum ResizeResult(int32 hostCode, bool returnsHostCode)
{
    return returnsHostCode ? hostCode : kx::kOutOfMemoryErr;
}

// --- a scalar computed from one matrix ------------------------------------------------
// The code to dsperr and the result 0; an empty matrix gives -20003, otherwise the core
// runs under the mutex global; on any nonzero code fail() sets the scalar outputs to
// their failure values.
template <class Block, class Core, class Fail>
inline int32 ScalarOfMatrix(Block** xH, errnum* dsperr, ZEBMutex* mutex, Core core, Fail fail)
{
    Dsperr d(dsperr);
    const int32 rows = Rows(xH), cols = Cols(xH);
    errnum e = kx::kEmptyArrayErr;
    if (rows >= 1 && cols >= 1) e = Locked(mutex, [&] { return core(jx::Data(xH), rows, cols); });
    if (e != 0) fail();
    d.Set(e);
    return 0;
}

}  // namespace jxla
