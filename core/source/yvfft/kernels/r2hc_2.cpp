/*
 * Computes 2-point real DFTs, a sum and a difference, over rows; both outputs are purely real.
 */
#include "yvfft/kernels/yvfft_rowloop.h"

namespace {
void r2hc2(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const floatnum x0 = x[0], x1 = x[is];
    y[0] = x0 + x1;
    y[os] = x0 - x1;
}
}  // namespace

void r2hc_2(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<2, r2hc2>(x, y, istride, ostride, rows);
}
