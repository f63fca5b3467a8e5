// Shared pieces of the LU-based cores: LAPACK by element type, Inf/NaN tests and the
// row-major <-> column-major moves.
#pragma once
#include <cstdint>

#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/SVDWork.h"
#include "utility/InputCheck.h"

namespace luw {

using svdw::Aligned;
using svdw::Plain;

// n counts elements of the whole matrix, not rows.
inline bool NonFinite(const floatnum* a, int64_t n) { return qxHasInfNaN(a, static_cast<sizenum>(n)) != 0; }
inline bool NonFinite(const complexnum* a, int64_t n) { return qxCxHasInfNaN(a, static_cast<sizenum>(n)) != 0; }

// Sizes come by value so that their addresses can be handed to Fortran; the overload picks the d
// or z routine.
inline void Getrf(la_int m, la_int n, double* a, la_int lda, la_int* ipiv, la_int* info)
{
    dgetrf_(&m, &n, a, &lda, ipiv, info);
}
inline void Getrf(la_int m, la_int n, complexnum* a, la_int lda, la_int* ipiv, la_int* info)
{
    zgetrf_(&m, &n, a, &lda, ipiv, info);
}
// n is passed as order, leading dimension and work length, so the matrix must be stored without
// padding and work must hold n elements.
inline void Getri(la_int n, double* a, const la_int* ipiv, double* work, la_int* info)
{
    dgetri_(&n, a, &n, ipiv, work, &n, info);
}
inline void Getri(la_int n, complexnum* a, const la_int* ipiv, complexnum* work, la_int* info)
{
    zgetri_(&n, a, &n, ipiv, work, &n, info);
}
// Both leading dimensions are n: a and b must be unpadded. They are overwritten by the factors and
// the solution.
inline void Gesv(la_int n, la_int nrhs, double* a, la_int* ipiv, double* b, la_int* info)
{
    dgesv_(&n, &nrhs, a, &n, ipiv, b, &n, info);
}
inline void Gesv(la_int n, la_int nrhs, complexnum* a, la_int* ipiv, complexnum* b, la_int* info)
{
    zgesv_(&n, &nrhs, a, &n, ipiv, b, &n, info);
}
// "L" is LAPACK's column-major view; for a matrix copied without transposition it is the row-major
// upper triangle.
inline void Potrf(la_int n, double* a, la_int* info) { dpotrf_("L", &n, a, &n, info, 1); }
inline void Potrf(la_int n, complexnum* a, la_int* info) { zpotrf_("L", &n, a, &n, info, 1); }

// dst (column-major, leading dimension ld) = src (rows x cols, row-major), element
// for element, without conjugation.
template <class T>
inline void ToColumns(const T* src, int64_t rows, int64_t cols, T* dst, int64_t ld)
{
    // ld must be at least rows, or columns overlap. {1, 2, 3, 4, 5, 6} as 2 x 3 with ld = 2
    // becomes {1, 4, 2, 5, 3, 6}.
    for (int64_t j = 0; j < cols; ++j)
        for (int64_t i = 0; i < rows; ++i) dst[j * ld + i] = src[i * cols + j];
}
template <class T>
inline void FromColumns(const T* src, int64_t ld, int64_t rows, int64_t cols, T* dst)
{
    // Undoes ToColumns for the same ld; padding below each column is skipped.
    for (int64_t i = 0; i < rows; ++i)
        for (int64_t j = 0; j < cols; ++j) dst[i * cols + j] = src[j * ld + i];
}

}  // namespace luw
