// Packed storage of triangular and symmetric (Hermitian) matrices.
#include "linalg/LAWork.h"
#include "linalg/LinAlgPacked.h"

namespace {

// Position of element (i, j) in the lower (i >= j) and upper (i <= j) packed orders.
inline int64_t LowerPos(int64_t i, int64_t j, int64_t n) { return j * n - j * (j - 1) / 2 + (i - j); }
// Both orders run column by column. Column j of the upper form starts after 1 + 2 + ... + j
// elements, so n is not needed: (1, 2) is at 3 + 1 = 4. In the lower form with n = 3, (2, 1) is at
// 3 - 0 + 1 = 4.
inline int64_t UpperPos(int64_t i, int64_t j) { return j * (j + 1) / 2 + i; }

// Type 1 reads p as an upper triangle, types 0 and 2 as a lower one. Types 0 and 1 leave the other
// triangle zero through v{}.
template <class T>
errnum Expand(const T* p, sizenum n, intnum type, T* m)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (type < 0 || type > 2) return kx::kSelectorErr;
    const int64_t N = n;
    for (int64_t i = 0; i < N; ++i)
        for (int64_t j = 0; j < N; ++j) {
            T v{};
            if (type == 1) {
                if (i <= j) v = p[UpperPos(i, j)];
            } else if (i >= j) {
                v = p[LowerPos(i, j, N)];
            } else if (type == 2) {
                // Above the diagonal the element is the conjugate of its mirror (j, i), so the
                // indices are swapped to stay inside the lower order.
                v = kxla::Conj(p[LowerPos(j, i, N)]);
            }
            m[i * N + j] = v;
        }
    return kx::kNoErr;
}

// Reads one triangle only. Type 2 packs the same lower triangle as type 0, so whatever m holds
// above the diagonal is ignored.
template <class T>
errnum Pack(const T* m, sizenum n, intnum type, T* p)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (type < 0 || type > 2) return kx::kSelectorErr;
    const int64_t N = n;
    for (int64_t j = 0; j < N; ++j) {
        if (type == 1)
            for (int64_t i = 0; i <= j; ++i) p[UpperPos(i, j)] = m[i * N + j];
        else
            for (int64_t i = j; i < N; ++i) p[LowerPos(i, j, N)] = m[i * N + j];
    }
    return kx::kNoErr;
}

}  // namespace

errnum qxCompactToMatrix(floatnum* array, sizenum n, intnum type, floatnum* matrix) { return Expand(array, n, type, matrix); }
errnum qxCxCompactToMatrix(complexnum* array, sizenum n, intnum type, complexnum* matrix)
{
    return Expand(array, n, type, matrix);
}
errnum qxMatrixToCompact(floatnum* matrix, sizenum n, intnum type, floatnum* array) { return Pack(matrix, n, type, array); }
errnum qxCxMatrixToCompact(complexnum* matrix, sizenum n, intnum type, complexnum* array)
{
    return Pack(matrix, n, type, array);
}
