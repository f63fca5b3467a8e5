// Exponential, logarithm, square root and integer power of a square matrix.
#include <cstdlib>
#include <cstring>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LAWork.h"
#include "linalg/MatrixFunctions.h"

namespace {

// The shape checks of the dsperr-style entry points: -20003 for an empty matrix, then
// -20040 for a non-square one (the later test wins).
template <class Block>
errnum ShapeCode(Block** h)
{
    const int32 rows = jxla::Rows(h), cols = jxla::Cols(h);
    errnum e = kx::kNoErr;
    if (rows < 1 || cols < 1) e = kx::kEmptyArrayErr;
    if (rows != cols) e = kx::kNotSquareErr;
    return e;
}

// In place under the mutex; `emptyOnWarning` empties for every nonzero code, otherwise
// only negative codes empty and a warning keeps the result.
template <class Block, class Core>
int32 InPlace(Block** aH, errnum* dsperr, ZEBMutex* mutex, bool emptyOnWarning, Core core)
{
    jxla::Dsperr d(dsperr);
    errnum e = ShapeCode(aH);
    if (e == kx::kNoErr) {
        const int32 n = jxla::Rows(aH);
        e = jxla::Locked(mutex, [&] { return core(jx::Data(aH), n); });
    }
    if (e < 0 || (e != 0 && emptyOnWarning)) jxla::Empty(aH);
    d.Set(e);
    return 0;
}

// Real input, complex result in a second array sized n x n before the core runs.
template <class Core>
errnum RealToComplex(FlNum2DH aH, CxFlNum2DH outH, Core core)
{
    const int32 n = jxla::Rows(aH);
    const int64_t nn = int64_t(n) * n;
    jxla::Operand<FlNum2D> in(aH, outH, nn);
    if (in.Refused()) return kx::kOutOfMemoryErr;
    if (jxla::Size2D(outH, n, n) != 0) return kx::kOutOfMemoryErr;
    return jxla::Locked(&gZEBMutex, [&] { return core(in.Data(), n, jx::Data(outH)); });
}

template <class Block, class Core>
int32 Power(Block** aH, intnum p, Core core)
{
    using T = jx::Elem<Block>;
    const int32 rows = jxla::Rows(aH), n = rows;
    auto fail = [&](errnum e) {
        jxla::Empty(aH);
        return e;
    };
    if (jxla::Cols(aH) != rows) return fail(kx::kNotSquareErr);
    if (n <= 0) return fail(kx::kEmptyArrayErr);
    const int64_t nn = int64_t(n) * n;
    kxla::Work<T> tmp(nn);
    if (!tmp.ok()) return fail(kx::kOutOfMemoryErr);
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(aH), n, p, tmp.get()); });
    if (e != 0) return fail(e);
    std::memcpy(static_cast<void*>(jx::Data(aH)), tmp.get(), size_t(nn) * sizeof(T));
    return e;
}

}  // namespace

extern "C" {

int32 MatrixExp_head(FlNum2DH aH, errnum* dsperr)
{
    return InPlace(aH, dsperr, &gZEBMutex_86, true, qxMatrixExp);
}

int32 CxMatrixExp_head(CxFlNum2DH aH, errnum* dsperr)
{
    return InPlace(aH, dsperr, &gZEBMutex_86, true, qxCxMatrixExp);
}

int32 CxMatrixLn_head(CxFlNum2DH aH, errnum* dsperr)
{
    return InPlace(aH, dsperr, &gZEBMutex_86, false, qxCxMatrixLn);
}

int32 CxMatrixSqrt_head(CxFlNum2DH aH, errnum* dsperr)
{
    return InPlace(aH, dsperr, &gZEBMutex, false, qxCxMatrixSqrt);
}

int32 MatrixLn_head(FlNum2DH aH, CxFlNum2DH logMH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH);
    errnum e = ShapeCode(aH);
    // The output is sized whatever the checks gave; a failed resize wins.
    const int64_t r = rows > 0 ? rows : 0, c = cols > 0 ? cols : 0;
    jxla::Operand<FlNum2D> in(aH, logMH, e == kx::kNoErr ? r * c : 0);
    if (in.Refused() || jxla::Size2D(logMH, r, c) != 0) e = kx::kOutOfMemoryErr;
    if (e == kx::kNoErr) e = jxla::Locked(&gZEBMutex, [&] { return qxMatrixLn(in.Data(), rows, jx::Data(logMH)); });
    if (e < 0) jxla::Empty(logMH);
    d.Set(e);
    return 0;
}

int32 MatrixSqrtH(FlNum2DH aH, CxFlNum2DH sqrtH)
{
    errnum e = ShapeCode(aH);
    if (e == kx::kNoErr) e = RealToComplex(aH, sqrtH, qxMatrixSqrt);
    if (e < 0) jxla::Empty(sqrtH);
    return e;
}

int32 MatrixSqrt_head(FlNum2DH aH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    errnum e = ShapeCode(aH);
    if (e == kx::kNoErr) {
        const int32 n = jxla::Rows(aH);
        const int64_t nn = int64_t(n) * n;
        kxla::Work<complexnum> root(nn);
        if (!root.ok()) {
            e = kx::kOutOfMemoryErr;
        } else {
            floatnum* a = jx::Data(aH);
            e = jxla::Locked(&gZEBMutex, [&] { return qxMatrixSqrt(a, n, root.get()); });
            // Only the real parts of the root are delivered.
            if (e >= 0)
                for (int64_t i = 0; i < nn; ++i) a[i] = root[i].re;
        }
    }
    if (e < 0) jxla::Empty(aH);
    d.Set(e);
    return 0;
}

int32 MatrixPower_head(FlNum2DH aH, intnum p) { return Power(aH, p, qxMatrixPow); }

int32 CxMatrixPower_head(CxFlNum2DH aH, intnum p) { return Power(aH, p, qxCxMatrixPow); }

}  // extern "C"
