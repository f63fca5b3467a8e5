#include <cmath>
#include <cstdlib>
#include <cstring>

#include "curveFit/CurveFit.h"
#include "linalg/SVDCores.h"
#include "utility/ErrorCodes.h"

namespace {
// One damped step: raise the diagonal of a copy of alpha, solve by SVD with a
// tolerance that keeps every non-zero singular value, add the step to coef.
errnum levMarStep(const floatnum* alpha, const floatnum* beta, sizenum m, floatnum lamda, floatnum* coef, bool hybrid)
{
    if (m <= 0) return kx::kEmptyArrayErr;
    const size_t mm = static_cast<size_t>(m) * static_cast<size_t>(m);
    floatnum* a = static_cast<floatnum*>(std::malloc((mm + 3 * static_cast<size_t>(m)) * sizeof(floatnum)));
    if (!a) return -20001;
    floatnum* delta = a + mm;
    floatnum* s = delta + m;
    floatnum* b = s + m;
    std::memcpy(a, alpha, mm * sizeof(floatnum));
    std::memcpy(b, beta, static_cast<size_t>(m) * sizeof(floatnum));
    for (sizenum i = 0; i < m; ++i) {
        floatnum& d = a[static_cast<size_t>(i) * m + i];
        d = hybrid ? (1.0 + lamda) * d + lamda : d * (1.0 + lamda);
        if (!std::isfinite(d)) { std::free(a); return -20068; }
    }
    // qxSVDS may overwrite its input: decompose a scratch copy.
    floatnum rc = 0.0;
    {
        floatnum* c = static_cast<floatnum*>(std::malloc(mm * sizeof(floatnum)));
        if (!c) { std::free(a); return -20001; }
        std::memcpy(c, a, mm * sizeof(floatnum));
        if (qxSVDS(c, m, m, s) >= 0 && s[0] != 0.0) rc = s[m - 1] / s[0] / m;
        std::free(c);
    }
    const floatnum tol = rc >= 2.220446049250313e-16 ? 0.0 : rc / 2.0;
    errnum rcode = hybrid ? qxEqsSetBySVDDri(a, m, m, b, 1, delta, tol) : qxSVDLinEqs(a, m, m, b, delta, tol);
    if (rcode < 0) { std::free(a); return rcode; }
    for (sizenum i = 0; i < m; ++i) coef[i] += delta[i];
    std::free(a);
    return 0;
}
}  // namespace

errnum qxGetLevMarNewCoef(const floatnum* alpha, const floatnum* beta, sizenum m, floatnum lamda, floatnum* coef)
{
    return levMarStep(alpha, beta, m, lamda, coef, false);
}

errnum qxGetLevMarNewCoef_hybrid(const floatnum* alpha, const floatnum* beta, sizenum m, floatnum lamda,
                                 floatnum* coef)
{
    return levMarStep(alpha, beta, m, lamda, coef, true);
}
