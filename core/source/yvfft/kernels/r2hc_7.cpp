#include "yvfft/kernels/yvfft_rowloop.h"

namespace {
// The multipliers of the 7-point complex kernel (leaders 1, 4, 2 by the root 3), to
// full double precision: the 15-decimal roundings are off by up to 38 units in the last
// place (the entry -0.0558...) and cost the 7- and 14-point kernels accuracy.
const floatnum u[8] = {-1.1666666666666667, 0.44095855184409843, -0.6784479339461047, 0.8460107358150479,
                       -0.055854267289647735, -1.4088116512993818, -0.1930964297137938, 0.5339693603377251};
}  // namespace

void r2hc_7_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const floatnum x0 = x[0], x1 = x[is], x2 = x[2 * is], x3 = x[3 * is], x4 = x[4 * is], x5 = x[5 * is],
                   x6 = x[6 * is];
    const floatnum a0 = x1 + x6, a1 = x3 + x4, a2 = x2 + x5;
    const floatnum b0 = x1 - x6, b1 = x4 - x3, b2 = x2 - x5;
    const floatnum T = a0 + a1 + a2, y0 = x0 + T;
    const floatnum P1 = u[1] * (b0 + b1 + b2);
    const floatnum P2 = u[2] * (a0 - a2);
    const floatnum P3 = u[3] * (a1 - a2);
    const floatnum P4 = u[4] * (a0 + a1 - (a2 + a2));
    const floatnum P5 = u[5] * (b0 - b2);
    const floatnum P6 = u[6] * (b1 - b2);
    const floatnum P7 = u[7] * (b0 + b1 - (b2 + b2));
    // x_0 - T / 6 rather than y0 + u[0] T, which cancels to the rounding of 7 |x| on
    // flat data.
    const floatnum h = x0 + (-1.0 / 6) * T;
    const floatnum e0 = P2 + P4, e1 = P3 + P4, f0 = P5 + P7, f1 = P6 + P7;
    y[0] = y0;
    y[os] = h - e0 - e1;
    y[2 * os] = h + e1;
    y[3 * os] = h + e0;
    y[4 * os] = P1 + f0;
    y[5 * os] = -(P1 + f1);
    y[6 * os] = f0 + f1 - P1;
}

void r2hc_7_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_7_single_w(x, y, istride, ostride);
}

void r2hc_7(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<7, r2hc_7_single_w>(x, y, istride, ostride, rows);
}
