// Moore-Penrose pseudo-inverses through the economy SVD: A^+ = V diag(1/s) U^H over
// the singular values above an absolute tolerance.
#include <algorithm>
#include <cstring>

#include "linalg/LinAlg.h"
#include "linalg/SVDCores.h"
#include "linalg/SVDWork.h"

namespace {

inline errnum Svd(floatnum* a, sizenum r, sizenum c, floatnum* u, floatnum* s, floatnum* v)
{
    return qxSVD(a, r, c, u, s, v, 0);
}
inline errnum Svd(complexnum* a, sizenum r, sizenum c, complexnum* u, floatnum* s, complexnum* v)
{
    return qxCxSVD(a, r, c, u, s, v, 0);
}

// The factors and the result share one block: U (m x k), the result (n x m), V (n x k).
template <class T>
errnum PseudoInverse(T* matrix, sizenum rows, sizenum cols, floatnum tol, T* ainv)
{
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    const int64_t m = rows, n = cols, k = std::min(m, n);
    svdw::Aligned<T> block;
    svdw::Aligned<double> s;
    errnum e;
    if ((e = block.Get((m + n) * k + m * n))) return e;
    if ((e = s.Get(k))) return e;
    T* u = block.get();
    T* result = u + m * k;
    T* v = result + m * n;
    if ((e = Svd(matrix, rows, cols, u, s, v))) return e;
    if (tol < 0) tol = svdw::kEps52 * static_cast<double>(std::max(m, n)) * s[0];
    sizenum kept = 0;
    e = svdw::FormPseudoInverse(u, s.get(), v, rows, cols, static_cast<sizenum>(k), tol, result, &kept);
    if (e == kx::kNoErr)
        std::memcpy(ainv ? ainv : matrix, result, static_cast<size_t>(m * n) * sizeof(T));
    kx::MergeErr(&e, s.Release());
    kx::MergeErr(&e, block.Release());
    return e;
}

}  // namespace

errnum qxPseudoInverse(floatnum* matrix, sizenum rows, sizenum cols, floatnum tol, floatnum* ainv)
{
    return PseudoInverse(matrix, rows, cols, tol, ainv);
}

errnum qxCxPseudoInverse(complexnum* matrix, sizenum rows, sizenum cols, floatnum tol, complexnum* ainv)
{
    return PseudoInverse(matrix, rows, cols, tol, ainv);
}
