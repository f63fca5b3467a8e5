#include <cmath>
#include <cstdint>
#include <cstring>

#include "curveFit/CurveFit.h"
#include "linalg/SVDCores.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
// One damped step: raise the diagonal of a copy of alpha, solve by SVD with a
// tolerance that keeps every non-zero singular value, add the step to coef.
errnum levMarStep(const floatnum* alpha, const floatnum* beta, sizenum m, floatnum lamda, floatnum* coef, bool hybrid)
{
    if (m <= 0 || !alpha || !beta || !coef) return kx::kEmptyArrayErr;
    const size_t mm = static_cast<size_t>(m) * static_cast<size_t>(m);
    if (mm > SIZE_MAX / sizeof(floatnum) - 3 * static_cast<size_t>(m)) return kx::kOutOfMemoryErr;
    // damped copy, delta, singular values, and a copy of beta for the solver's
    // non-const argument
    floatnum* a = nullptr;
    if (ZEBAllocateMem(&a, (mm + 3 * static_cast<size_t>(m)) * sizeof(floatnum)) != 0 || !a)
        return kx::kOutOfMemoryErr;
    floatnum* delta = a + mm;
    floatnum* s = delta + m;
    floatnum* b = s + m;
    std::memcpy(a, alpha, mm * sizeof(floatnum));
    std::memcpy(b, beta, static_cast<size_t>(m) * sizeof(floatnum));
    for (sizenum i = 0; i < m; ++i) {
        floatnum& d = a[static_cast<size_t>(i) * m + i];
        d = hybrid ? (1.0 + lamda) * d + lamda : d * (1.0 + lamda);
        if (!std::isfinite(d)) {
            ZEBDisposeMem(a);
            return kx::kInfNaNErr;
        }
    }
    // qxSVDS works on its own copy; its failure only means tolerance 0.
    floatnum rc = 0.0;
    if (qxSVDS(a, m, m, s) >= 0 && s[0] != 0.0) rc = s[m - 1] / s[0] / m;
    const floatnum tol = rc >= 2.220446049250313e-16 ? 0.0 : rc / 2.0;
    const errnum rcode = hybrid ? qxEqsSetBySVDDri(a, m, m, b, 1, delta, tol) : qxSVDLinEqs(a, m, m, b, delta, tol);
    if (rcode < 0) {
        ZEBDisposeMem(a);
        return rcode;
    }
    for (sizenum i = 0; i < m; ++i) coef[i] += delta[i];
    ZEBDisposeMem(a);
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
