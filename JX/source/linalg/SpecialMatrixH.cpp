// Special matrices (identity, diagonal, Toeplitz, Vandermonde, companion) and zero
// matrices of a given shape.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"
#include "utility/ZEBMemoryAllocate.h"

#include <cstring>

namespace {

// Derives the shape from mtype, sizes the output and lets the core fill it. The function result is
// 0 unless the resize fails; other codes travel through dsperr.
template <class VBlock, class MBlock, class Core>
int32 Special(intnum* mtypeP, sizenum* msizeP, VBlock** v1, VBlock** v2, MBlock** a, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const intnum mtype = *mtypeP;
    const int32 nu = jxla::Len(v1), nw = jxla::Len(v2);
    // msize sets the shape only for types outside 1..4; for the others the vector lengths replace
    // it.
    int32 rows = *msizeP, cols = *msizeP;
    switch (mtype) {
    case 1:
    case 3: rows = cols = nu; break;
    case 2: rows = nu, cols = nw; break;
    // A vector of 5 elements gives a 4 x 4 matrix. One element gives order 0, which is reported as
    // kFewerThan2Err rather than as an empty array.
    case 4: rows = cols = nu - 1; break;
    default: break;
    }
    if (rows < 1 || cols < 1) {
        jxla::Empty(a);
        d.Set(mtype == 4 ? kx::kFewerThan2Err : kx::kEmptyArrayErr);
        return 0;
    }
    // rows*cols in 64 bits: an identity of order 65536 is refused, not wrapped to 0.
    if (int32 host = jxla::Size2D(a, rows, cols)) {
        jxla::Empty(a);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(mtype, rows, jx::Data(v1), nu, jx::Data(v2), cols, jx::Data(a)); });
    if (e != 0) jxla::Empty(a);
    d.Set(e);
    return 0;
}

// Sizes x to row x col and clears it.
template <class Block>
int32 Zeros(sizenum row, sizenum col, Block** x)
{
    using T = jx::Elem<Block>;
    errnum e = kx::kNoErr;
    if (col < 1 || row < 1) {
        e = kx::kEmptyArrayErr;
    } else if (!kx::FitsInt32(int64_t(row) * col)) {
        // The element count is tested in 64 bits: 50000 x 50000 is 2.5e9 and is refused before any
        // allocation.
        e = kx::kOutOfMemoryErr;
    } else {
        // A trial block first, so that a matrix the allocator would refuse is refused
        // before the output is touched.
        const size_t bytes = size_t(row) * size_t(col) * sizeof(T);
        void* trial = nullptr;
        e = ZEBAllocateMem(&trial, bytes);
        if (e == kx::kNoErr) {
            // The trial block is released before the real resize, so the two are never held
            // together. The resize can still fail and is tested separately.
            ZEBDisposeMem(trial);
            if (jxla::Size2D(x, row, col) != 0)
                e = kx::kOutOfMemoryErr;
            else
                std::memset(static_cast<void*>(jx::Data(x)), 0, bytes);
        }
    }
    // Only a negative code empties x.
    if (e < 0) jxla::Empty(x);
    return e;
}

}  // namespace

int32 SpecialMatrix_head(intnum* mtype, sizenum* msize, FlNum1DH v1H, FlNum1DH v2H, FlNum2DH aH, errnum* dsperr)
{
    return Special(mtype, msize, v1H, v2H, aH, dsperr, qxSpecialMatrix);
}

int32 CxSpecialMatrix_head(intnum* mtype, sizenum* msize, CxFlNum1DH v1H, CxFlNum1DH v2H, CxFlNum2DH aH,
                           errnum* dsperr)
{
    return Special(mtype, msize, v1H, v2H, aH, dsperr, qxCxSpecialMatrix);
}

int32 InitialMatrixH(sizenum row, sizenum col, FlNum2DH xH) { return Zeros(row, col, xH); }

int32 CxInitialMatrixH(sizenum row, sizenum col, CxFlNum2DH xH) { return Zeros(row, col, xH); }
