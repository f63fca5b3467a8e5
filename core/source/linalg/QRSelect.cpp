// The QR selectors of the older entry points.
#include "linalg/QR.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"

errnum qxQR(floatnum* A, sizenum rows, sizenum cols, intnum alg, floatnum* Q, floatnum* R, sizenum* rank)
{
    switch (alg) {
    case 0:
        return qxQRWithoutPivot(A, rows, cols, 0, Q, R);
    case 1:
        return qxQRbyGivens(A, rows, cols, Q, R, rank);
    case 2:
        return qxQRbyFastGivens(A, rows, cols, Q, R, rank);
    default:
        return kx::kSelectorErr;
    }
}

errnum qxCxQR(complexnum* A, sizenum rows, sizenum cols, intnum /*alg*/, complexnum* Q, complexnum* R)
{
    // Every complex factorisation here is the Householder one; alg is not read.
    if (rows > 0 && cols > 0 && int64_t(rows) * cols <= 2147483647LL && qxCxHasInfNaN(A, rows * cols))
        return kx::kInfNaNErr;
    return qxCxQRWithoutPivot(A, rows, cols, 0, Q, R);
}
