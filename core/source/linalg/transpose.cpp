// Transposes: one strided BLAS copy per column of X into a row of Y; in place through
// a temporary.
#include <cblas.h>

#include <cstring>

#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

void CopyColumns(const floatnum* X, sizenum rows, sizenum cols, floatnum* Y)
{
    // Column j of X starts at X + j with stride cols and becomes row j of Y, which is rows long.
    // The 2 x 3 array 1 2 3 4 5 6 becomes 1 4 2 5 3 6.
    for (sizenum j = 0; j < cols; ++j) cblas_dcopy(rows, X + j, cols, Y + static_cast<size_t>(j) * rows, 1);
}
void CopyColumns(const complexnum* X, sizenum rows, sizenum cols, complexnum* Y)
{
    for (sizenum j = 0; j < cols; ++j) cblas_zcopy(rows, X + j, cols, Y + static_cast<size_t>(j) * rows, 1);
}
void CopyColumnsConj(const complexnum* X, sizenum rows, sizenum cols, complexnum* Y)
{
    for (sizenum i = 0; i < rows; ++i)
        for (sizenum j = 0; j < cols; ++j) {
            const complexnum v = X[static_cast<size_t>(i) * cols + j];
            Y[static_cast<size_t>(j) * rows + i] = complexnum{v.re, -v.im};
        }
}

// Runs copy into Y, or into a temporary that then replaces X when Y is null.
template <class T, class Copy>
errnum TransposeWith(T* X, sizenum rows, sizenum cols, T* Y, Copy copy)
{
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    // Y is written while X is still being read, so the two must not overlap. To transpose in
    // place, pass null for Y, not X.
    if (Y) {
        copy(X, rows, cols, Y);
        return kx::kNoErr;
    }
    const size_t bytes = static_cast<size_t>(rows) * static_cast<size_t>(cols) * sizeof(T);
    T* tmp = nullptr;
    errnum err = ZEBAllocateMem(&tmp, bytes);
    // X has not been touched at this point, so a failed allocation leaves it intact.
    if (err != kx::kNoErr) return err;
    copy(X, rows, cols, tmp);
    // The same memory now holds a cols x rows matrix, and the caller must swap its dimensions.
    std::memcpy(X, tmp, bytes);
    // An error from the release becomes the result even though X already holds the transpose.
    return ZEBDisposeMem(tmp);
}

}  // namespace

errnum qxTranspose(floatnum* X, sizenum rows, sizenum cols, floatnum* Y)
{
    return TransposeWith(X, rows, cols, Y, [](const floatnum* a, sizenum r, sizenum c, floatnum* b) { CopyColumns(a, r, c, b); });
}

errnum qxCxUnConjTranspose(complexnum* X, sizenum rows, sizenum cols, complexnum* Y)
{
    return TransposeWith(X, rows, cols, Y,
                         [](const complexnum* a, sizenum r, sizenum c, complexnum* b) { CopyColumns(a, r, c, b); });
}

// This is the conjugate (Hermitian) transpose; qxCxUnConjTranspose only moves the elements.
errnum qxCxTranspose(complexnum* x, sizenum rows, sizenum cols, complexnum* y)
{
    return TransposeWith(x, rows, cols, y, CopyColumnsConj);
}
