// Kronecker products, filled block by block in the row-major order of a.
#include "linalg/CxArith.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

namespace {
// The complex product here multiplies b by a: re = a.re b.re - b.im a.im, im = b.re a.im + a.re b.im.
inline floatnum KronMul(floatnum a, floatnum b) { return a * b; }
inline complexnum KronMul(complexnum a, complexnum b)
{
    return complexnum{a.re * b.re - b.im * a.im, b.re * a.im + a.re * b.im};
}

template <class T>
errnum Kron(const T* a, sizenum aRows, sizenum aCols, const T* b, sizenum bRows, sizenum bCols, T* c)
{
    if (aRows < 1 || aCols < 1 || bRows < 1 || bCols < 1) return kx::kEmptyArrayErr;
    const size_t cCols = static_cast<size_t>(aCols) * static_cast<size_t>(bCols);
    for (sizenum i = 0; i < aRows; ++i)
        for (sizenum j = 0; j < aCols; ++j) {
            const T aij = a[static_cast<size_t>(i) * aCols + j];
            for (sizenum k = 0; k < bRows; ++k) {
                T* out = c + (static_cast<size_t>(i) * bRows + k) * cCols + static_cast<size_t>(j) * bCols;
                const T* brow = b + static_cast<size_t>(k) * bCols;
                for (sizenum l = 0; l < bCols; ++l) out[l] = KronMul(aij, brow[l]);
            }
        }
    return kx::kNoErr;
}
}  // namespace

errnum qxKroneckerProd(floatnum* a, sizenum aRows, sizenum aCols, floatnum* b, sizenum bRows, sizenum bCols,
                       floatnum* c)
{
    return Kron(a, aRows, aCols, b, bRows, bCols, c);
}

errnum qxCxKroneckerProd(complexnum* a, sizenum aRows, sizenum aCols, complexnum* b, sizenum bRows,
                         sizenum bCols, complexnum* c)
{
    return Kron(a, aRows, aCols, b, bRows, bCols, c);
}
