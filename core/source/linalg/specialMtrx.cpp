// Builders of structured matrices, real and complex, into caller arrays.
#include <cstring>

#include "linalg/CxArith.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

namespace {

template <class T>
void Zero(T* A, size_t n)
{
    // All-zero bytes are the value 0.0 in IEEE doubles, so this suits both element types.
    std::memset(static_cast<void*>(A), 0, n * sizeof(T));
}

template <class T>
errnum Identity(sizenum n, T* A)
{
    if (n < 1) return kx::kEmptyArrayErr;
    Zero(A, static_cast<size_t>(n) * static_cast<size_t>(n));
    // Diagonal elements lie n + 1 apart in an n x n row-major array.
    for (sizenum i = 0; i < n; ++i) A[static_cast<size_t>(i) * (static_cast<size_t>(n) + 1)] = kxla::One(A);
    return kx::kNoErr;
}

template <class T>
errnum Diagonal(const T* v, sizenum nv, T* A)
{
    if (nv < 1) return kx::kEmptyArrayErr;
    Zero(A, static_cast<size_t>(nv) * static_cast<size_t>(nv));
    for (sizenum i = 0; i < nv; ++i) A[static_cast<size_t>(i) * (static_cast<size_t>(nv) + 1)] = v[i];
    return kx::kNoErr;
}

// Row i: v1[i], v1[i-1], ..., v1[0] while columns remain, then v2[1], v2[2], ...
template <class T>
errnum Toeplitz(const T* v1, sizenum nv1, const T* v2, sizenum nv2, T* A)
{
    if (nv1 < 1 || nv2 < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < nv1; ++i) {
        T* row = A + static_cast<size_t>(i) * nv2;
        sizenum j = 0;
        for (; j < nv2 && j <= i; ++j) row[j] = v1[i - j];
        // Here j > i, so v2[0] is never read and the corner comes from v1[0]. With v1 = {1, 2, 3}
        // and v2 = {9, 5, 6} the rows are 1 5 6, 2 1 5 and 3 2 1.
        for (; j < nv2; ++j) row[j] = v2[j - i];
    }
    return kx::kNoErr;
}

// Each row from its right end: 1, then repeated products with v[i].
template <class T>
errnum Vander(const T* v, sizenum nv, T* A)
{
    if (nv < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < nv; ++i) {
        T* row = A + static_cast<size_t>(i) * nv;
        row[nv - 1] = kxla::One(A);
        // Powers fall from left to right: v[i] = 2 with nv = 4 gives 8 4 2 1. For nv = 1 the index
        // starts at -1 and the loop is skipped, which relies on sizenum being signed.
        for (sizenum j = nv - 2; j >= 0; --j) row[j] = kxla::Mul(row[j + 1], v[i]);
    }
    return kx::kNoErr;
}

inline floatnum NegReciprocal(floatnum a) { return -1.0 / a; }
// Computes -1/a as -conj(a) / |a|^2, hence the minus on the real part only. For a = 2i, d = 4 and
// the result is 0.5i.
inline complexnum NegReciprocal(complexnum a)
{
    const floatnum d = a.re * a.re + a.im * a.im;
    return complexnum{-a.re / d, a.im / d};
}

// Builds the companion matrix of the polynomial with coefficients v, highest power first; its
// eigenvalues are the roots. For v = {2, -6, 4}, f = -0.5 and the rows are 3 -2 and 1 0, with
// eigenvalues 1 and 2.
template <class T>
errnum Compan(const T* v, sizenum nv, T* A)
{
    if (nv < 2) return kx::kFewerThan2Err;
    const size_t n = static_cast<size_t>(nv) - 1;
    Zero(A, n * n);
    // Ones go just below the diagonal. Writing the bound as i + 1 < n also covers n = 1, where
    // there is no such element.
    for (size_t i = 0; i + 1 < n; ++i) A[(i + 1) * n + i] = kxla::One(A);
    const T f = NegReciprocal(v[0]);
    for (size_t j = 0; j < n; ++j) A[j] = kxla::Mul(v[j + 1], f);
    return kx::kNoErr;
}

// msize matters only for the identity; the other kinds take their size from the vectors. A must
// hold nv1 x nv2 elements for Toeplitz, nv1 squared for diagonal and Vandermonde, and (nv1 - 1)
// squared for companion.
template <class T>
errnum Special(intnum mtype, sizenum msize, const T* v1, sizenum nv1, const T* v2, sizenum nv2, T* A)
{
    // Read as unsigned, every value above 4 (negatives included) is out of range.
    switch (static_cast<uint32_t>(mtype)) {
    case 0: return Identity(msize, A);
    case 1: return Diagonal(v1, nv1, A);
    case 2: return Toeplitz(v1, nv1, v2, nv2, A);
    case 3: return Vander(v1, nv1, A);
    case 4: return Compan(v1, nv1, A);
    default: return kx::kSelectorErr;
    }
}

}  // namespace

errnum qxSpecialMatrix(intnum mtype, sizenum msize, floatnum* v1, sizenum nv1, floatnum* v2, sizenum nv2, floatnum* A)
{
    return Special(mtype, msize, v1, nv1, v2, nv2, A);
}
errnum qxIdentityMatrix(sizenum msize, floatnum* A) { return Identity(msize, A); }
errnum qxDiagonalMatrix(floatnum* v, sizenum nv, floatnum* A) { return Diagonal(v, nv, A); }
errnum qxToeplitzMatrix(floatnum* v1, sizenum nv1, floatnum* v2, sizenum nv2, floatnum* A)
{
    return Toeplitz(v1, nv1, v2, nv2, A);
}
errnum qxVanderMatrix(floatnum* v, sizenum nv, floatnum* A) { return Vander(v, nv, A); }
errnum qxCompanMatrix(floatnum* v, sizenum nv, floatnum* A) { return Compan(v, nv, A); }

errnum qxCxSpecialMatrix(intnum mtype, sizenum msize, complexnum* v1, sizenum nv1, complexnum* v2, sizenum nv2,
                         complexnum* A)
{
    return Special(mtype, msize, v1, nv1, v2, nv2, A);
}
errnum qxCxIdentityMatrix(sizenum msize, complexnum* A) { return Identity(msize, A); }
errnum qxCxDiagonalMatrix(complexnum* v, sizenum nv, complexnum* A) { return Diagonal(v, nv, A); }
errnum qxCxToeplitzMatrix(complexnum* v1, sizenum nv1, complexnum* v2, sizenum nv2, complexnum* A)
{
    return Toeplitz(v1, nv1, v2, nv2, A);
}
errnum qxCxVanderMatrix(complexnum* v, sizenum nv, complexnum* A) { return Vander(v, nv, A); }
errnum qxCxCompanMatrix(complexnum* v, sizenum nv, complexnum* A) { return Compan(v, nv, A); }
