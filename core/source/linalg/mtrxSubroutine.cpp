// Euclidean norms of vectors and extraction of one matrix column.
#include <cblas.h>

#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

// An empty vector is an error, not a zero norm, and leaves *norm unwritten.
errnum qxVnorm2(floatnum* x, sizenum n, floatnum* norm)
{
    if (n < 1) return kx::kEmptyArrayErr;
    *norm = cblas_dnrm2(n, x, 1);
    return kx::kNoErr;
}

// The norm of a complex vector is real: the root of the summed squares of both parts.
errnum qxCxVnorm2(complexnum* x, sizenum n, floatnum* norm)
{
    if (n < 1) return kx::kEmptyArrayErr;
    *norm = cblas_dznrm2(n, x, 1);
    return kx::kNoErr;
}

namespace {
template <class T>
errnum IndexCol(const T* A, sizenum rows, sizenum cols, sizenum j, T* v)
{
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    // j counts from zero. On an error v is left as it was.
    if (j < 0 || j >= cols) return kx::kIndexRangeErr;
    // In row-major order consecutive elements of a column lie cols apart.
    for (sizenum i = 0; i < rows; ++i) v[i] = A[static_cast<size_t>(i) * cols + j];
    return kx::kNoErr;
}
}  // namespace

errnum qxIndexMatrixCol(floatnum* A, sizenum rows, sizenum cols, sizenum j, floatnum* v)
{
    return IndexCol(A, rows, cols, j, v);
}
errnum qxCxIndexMatrixCol(complexnum* A, sizenum rows, sizenum cols, sizenum j, complexnum* v)
{
    return IndexCol(A, rows, cols, j, v);
}
