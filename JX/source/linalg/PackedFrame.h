// What the packed-triangle entry points share: the packed array of a cluster and
// the order of a packed length.
#pragma once
#include <cmath>
#include <cstdint>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"

namespace jxla {

inline FlNum1DH Packed(CompArrayClust* c) { return c ? c->CompArray : nullptr; }
inline CxFlNum1DH Packed(CxCompArrayClust* c) { return c ? c->CxCompArray : nullptr; }
inline intnum ArrayType(const CompArrayClust* c) { return c ? c->arrayType : 0; }
inline intnum ArrayType(const CxCompArrayClust* c) { return c ? c->arrayType : 0; }

// The order n of a packed length L: trunc((sqrt(1 + 8L) - 1) / 2) in double.
inline int32 PackedOrder(int32 len)
{
    if (len < 1) return 0;
    return static_cast<int32>((std::sqrt(1.0 + 8.0 * static_cast<double>(len)) - 1.0) / 2.0);
}
inline int64_t PackedLength(int64_t n) { return n * (n + 1) / 2; }

// The shared checks of a packed array, overwrite form: -20003 for L < 1, then
// -20040 for a length that is not triangular (replacing the earlier code).
inline errnum CheckPacked(int32 len, errnum code)
{
    if (len < 1) code = kx::kEmptyArrayErr;
    if (PackedLength(PackedOrder(len)) != len) code = kx::kNotSquareErr;
    return code;
}

// The cascade of the full-matrix solves with several right-hand sides: A rows x cols,
// B bRows x nB, a triangle selector uplo.
inline errnum CheckSolveSet(int32 rows, int32 cols, int32 bRows, int32 nB, intnum uplo)
{
    if (rows < 1 || cols < 1 || nB < 1) return kx::kEmptyArrayErr;
    if (rows != cols) return kx::kNotSquareErr;
    if (bRows != rows) return kx::kSizeMismatchErr;
    if (uplo != 0 && uplo != 1) return kx::kSelectorErr;
    return kx::kNoErr;
}

// A square matrix worked on in place (overwrite form: -20003 for an empty matrix, then
// -20040 when it is not square); core(data, n) runs under the mutex; any nonzero code
// empties the matrix.
template <class Block, class Core>
inline int32 SquareInPlace(Block** aH, errnum* dsperr, ZEBMutex* mutex, Core core)
{
    Dsperr d(dsperr);
    const int32 rows = Rows(aH), cols = Cols(aH);
    errnum code = kx::kNoErr;
    if (rows < 1 || cols < 1) code = kx::kEmptyArrayErr;
    if (rows != cols) code = kx::kNotSquareErr;
    if (code == kx::kNoErr) code = Locked(mutex, [&] { return core(jx::Data(aH), rows); });
    if (code != kx::kNoErr) Empty(aH);
    d.Set(code);
    return 0;
}

}  // namespace jxla
