/*
 * Computes 4-point real DFTs without multiplying, stored as X_0, Re X_1, X_2, Im X_1. For 1, 2, 3,
 * 4 the output is 10, -2, -2, 2.
 */
#include "yvfft/kernels/yvfft_rowloop.h"

void r2hc_4_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const floatnum x0 = x[0], x1 = x[is], x2 = x[2 * is], x3 = x[3 * is];
    const floatnum t0 = x0 + x2, t1 = x1 + x3;
    y[0] = t0 + t1;
    y[os] = x0 - x2;
    y[2 * os] = t0 - t1;
    y[3 * os] = x3 - x1;
}

void r2hc_4_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_4_single_w(x, y, istride, ostride);
}

void r2hc_4(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<4, r2hc_4_single_w>(x, y, istride, ostride, rows);
}
