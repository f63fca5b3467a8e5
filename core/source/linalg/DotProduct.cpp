// Dot products through CBLAS; the complex one is unconjugated.
#include <cblas.h>

#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

errnum qxDotProduct(floatnum* x, floatnum* y, sizenum n, floatnum* dotProd)
{
    // This exit comes before the result is stored, so an empty input leaves it unchanged.
    if (n < 1) return kx::kEmptyArrayErr;
    *dotProd = cblas_ddot(n, x, 1, y, 1);
    return kx::kNoErr;
}

errnum qxCxDotProduct(complexnum* x, complexnum* y, sizenum n, complexnum* dotProduct)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // Without conjugation x = y = {i} gives -1, not 1.
    cblas_zdotu_sub(n, x, 1, y, 1, dotProduct);
    return kx::kNoErr;
}
