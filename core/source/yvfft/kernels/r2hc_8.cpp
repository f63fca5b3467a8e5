/*
 * Computes 8-point forward real DFTs in halfcomplex order: real parts of X_0..X_4 in y[0..4],
 * imaginary parts of X_3, X_2, X_1 in y[5..7].
 */
#include "yvfft/kernels/yvfft_rowloop.h"

namespace {
const floatnum c8 = 0.7071067811865476;   // cos 45 deg
}  // namespace

void r2hc_8_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const floatnum x0 = x[0], x1 = x[is], x2 = x[2 * is], x3 = x[3 * is], x4 = x[4 * is], x5 = x[5 * is],
                   x6 = x[6 * is], x7 = x[7 * is];
    const floatnum p = x0 + x4, q = x2 + x6, r = x1 + x5, s = x3 + x7;
    const floatnum d15 = x1 - x5, d37 = x3 - x7, d04 = x0 - x4;
    // Only the odd frequencies need these two products; m1 changes sign between X_1 and X_3, while
    // m2 enters both imaginary parts unchanged.
    const floatnum m1 = c8 * (d15 - d37), m2 = -c8 * (d15 + d37);
    y[0] = (p + q) + (r + s);
    y[4 * os] = (p + q) - (r + s);
    y[2 * os] = p - q;
    y[6 * os] = s - r;
    y[os] = d04 + m1;
    y[3 * os] = d04 - m1;
    y[7 * os] = (x6 - x2) + m2;
    y[5 * os] = (x2 - x6) + m2;
}

void r2hc_8_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_8_single_w(x, y, istride, ostride);
}

void r2hc_8(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<8, r2hc_8_single_w>(x, y, istride, ostride, rows);
}
