/*
 * Computes 3-point real DFTs over rows, storing X_0, Re X_1, Im X_1.
 */
#include "yvfft/kernels/yvfft_rowloop.h"

namespace {
const floatnum c3 = -1.5;                 // cos 120 deg - 1
const floatnum s3 = 0.8660254037844386;   // sin 60 deg

void r2hc3(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const floatnum x0 = x[0], x1 = x[is], x2 = x[2 * is];
    const floatnum t = x1 + x2, y0 = x0 + t;
    y[0] = y0;
    // This equals x0 - t / 2: for 1, 2, 3, t = 5 and y0 = 6 give -1.5.
    y[os] = y0 + c3 * t;
    y[2 * os] = s3 * (x2 - x1);
}
}  // namespace

void r2hc_3(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<3, r2hc3>(x, y, istride, ostride, rows);
}
