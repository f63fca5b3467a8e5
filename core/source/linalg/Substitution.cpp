// Back and forward substitution on full row-major triangles: the two halves of the
// solve with an LU factor.
#include <cstring>

#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

namespace {

// x receives y unless they are the same array; the solve then runs in x.
floatnum* Target(floatnum* y, sizenum n, floatnum* x)
{
    if (!x || x == y) return y;
    std::memmove(x, y, static_cast<size_t>(n) * sizeof(floatnum));
    return x;
}

}  // namespace

errnum qxBackSub(floatnum* a, floatnum* y, sizenum n, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    x = Target(y, n, x);
    const int64_t N = n;
    for (int64_t i = N - 1; i >= 0; --i) {
        const floatnum d = a[i * N + i];
        if (d == 0.0) return kx::kSingularErr;
        floatnum s = 0.0;
        if (i < N - 1) qxDotProduct(a + i * N + i + 1, x + i + 1, static_cast<sizenum>(N - 1 - i), &s);
        x[i] = (x[i] - s) / d;
    }
    return kx::kNoErr;
}

errnum qxForwSub(floatnum* a, floatnum* y, sizenum n, floatnum* x, sizenum* p)
{
    if (n < 1) return kx::kEmptyArrayErr;
    x = Target(y, n, x);
    const int64_t N = n;
    for (int64_t i = 0; i < N; ++i) {
        const int64_t k = p[i];
        if (k != i) {
            const floatnum t = x[i];
            x[i] = x[k];
            x[k] = t;
        }
    }
    for (int64_t i = 1; i < N; ++i) {
        floatnum s = 0.0;
        qxDotProduct(a + i * N, x, static_cast<sizenum>(i), &s);
        x[i] -= s;
    }
    return kx::kNoErr;
}
