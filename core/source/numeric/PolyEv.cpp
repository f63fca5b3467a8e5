// Polynomial evaluation by a running power in ascending order (not Horner), summed
// directly in the output element.
#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"

namespace {

void Evaluate(const floatnum* x, long long total, const floatnum* a, sizenum m, floatnum* y)
{
    floatnum* out = y ? y : const_cast<floatnum*>(x);
    for (long long i = 0; i < total; ++i) {
        double v = x[i];
        double p = 1.0;
        out[i] = a[0];
        for (sizenum k = 1; k < m; ++k) {
            p = p * v;
            out[i] += a[k] * p;
        }
    }
}

}  // namespace

errnum qxPolyEv1D(const floatnum* x, sizenum n, const floatnum* a, sizenum m, floatnum* y)
{
    if (n < 1 || m < 1) return kx::kEmptyArrayErr;
    Evaluate(x, n, a, m, y);
    return 0;
}

errnum qxPolyEv2D(const floatnum* x, sizenum n, sizenum m, const floatnum* a, sizenum k, floatnum* y)
{
    if (n < 1 || m < 1 || k < 1) return kx::kEmptyArrayErr;
    Evaluate(x, static_cast<long long>(n) * m, a, k, y);
    return 0;
}
