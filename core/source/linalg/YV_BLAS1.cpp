// Vector kernels of the library, over CBLAS where one exists. No size checks:
// n < 1 does nothing.
#include <cblas.h>

#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

errnum YV_daxpy(sizenum n, floatnum alpha, floatnum* x, sizenum incx, floatnum* y, sizenum incy)
{
    if (n > 0) cblas_daxpy(n, alpha, x, incx, y, incy);
    return kx::kNoErr;
}

errnum YV_zaxpy(sizenum n, complexnum alpha, complexnum* x, sizenum incx, complexnum* y, sizenum incy)
{
    // CBLAS takes complex scalars by address, unlike the real alpha above.
    if (n > 0) cblas_zaxpy(n, &alpha, x, incx, y, incy);
    return kx::kNoErr;
}

errnum YV_dcopy(sizenum n, floatnum* x, sizenum incx, floatnum* y, sizenum incy)
{
    if (n > 0) cblas_dcopy(n, x, incx, y, incy);
    return kx::kNoErr;
}

errnum YV_zcopy(sizenum n, complexnum* x, sizenum incx, complexnum* y, sizenum incy)
{
    if (n > 0) cblas_zcopy(n, x, incx, y, incy);
    return kx::kNoErr;
}

errnum YV_zcopy_conj(sizenum n, complexnum* x, sizenum incx, complexnum* y, sizenum incy)
{
    // Indexing starts at the pointer passed whatever the sign of the increment: incx -1 with n 3
    // reads x[0], x[-1], x[-2], whereas CBLAS would start at the far end.
    for (sizenum i = 0; i < n; ++i) {
        // The element is read whole before the write, so x and y may be the same vector with equal
        // increments.
        const complexnum v = x[static_cast<ptrdiff_t>(i) * incx];
        y[static_cast<ptrdiff_t>(i) * incy] = complexnum{v.re, -v.im};
    }
    return kx::kNoErr;
}

errnum YV_zdotc(sizenum n, complexnum* x, sizenum incx, complexnum* y, sizenum incy, complexnum* result)
{
    *result = complexnum{0.0, 0.0};
    // It is x that gets conjugated: x = i and y = i give 1, not -1.
    if (n > 0) cblas_zdotc_sub(n, x, incx, y, incy, result);
    return kx::kNoErr;
}
