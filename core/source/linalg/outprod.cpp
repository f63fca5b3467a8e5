// Outer products by plain loops; complex elements are not conjugated.
#include "linalg/CxArith.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

namespace {
// Fills the n x m row-major z with z[i * m + j] = x[i] * y[j].
template <class T>
errnum Outer(const T* x, sizenum n, const T* y, sizenum m, T* z)
{
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) {
        T* row = z + static_cast<size_t>(i) * static_cast<size_t>(m);
        // For x = {1, 2} and y = {3, 4, 5} the rows are 3 4 5 and 6 8 10. z must not overlap x or
        // y, which are read throughout.
        for (sizenum j = 0; j < m; ++j) row[j] = kxla::Mul(x[i], y[j]);
    }
    return kx::kNoErr;
}
}  // namespace

errnum qxOuterProduct(floatnum* x, sizenum n, floatnum* y, sizenum m, floatnum* z) { return Outer(x, n, y, m, z); }
errnum qxCxOuterProduct(complexnum* x, sizenum n, complexnum* y, sizenum m, complexnum* z)
{
    return Outer(x, n, y, m, z);
}
