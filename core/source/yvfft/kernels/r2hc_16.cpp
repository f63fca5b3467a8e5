/*
 * Computes the 16-point forward DFT of real input in halfcomplex order: y[k] holds the real part
 * of X_k for k = 0..8, and y[16 - k] the imaginary part for k = 1..7. Sums of inputs eight apart
 * yield the even frequencies, differences the odd ones. r2hc_16 runs the single transform through
 * yvfftRowLoop.
 */
#include "yvfft/kernels/yvfft_rowloop.h"

namespace {
const floatnum c16_1 = 0.7071067811865476;   // cos 45
const floatnum c16_2 = 0.3826834323650898;   // cos 67.5
// The sums and differences of cosines and sines here let each rotation pair cost three products
// instead of four.
const floatnum c16_3 = 1.3065629648763766;   // cos 22.5 + cos 67.5
const floatnum c16_4 = -0.541196100146197;   // cos 67.5 - cos 22.5
const floatnum s16_1 = 0.7071067811865476;   // sin 45
const floatnum s16_2 = 0.9238795325112867;   // sin 67.5
const floatnum s16_3 = 0.541196100146197;    // sin 67.5 - sin 22.5
const floatnum s16_4 = 1.3065629648763766;   // sin 67.5 + sin 22.5
}  // namespace

void r2hc_16_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    // The whole input is in locals before the first store, so y may overwrite x.
    const floatnum x0 = x[0], x1 = x[is], x2 = x[2 * is], x3 = x[3 * is], x4 = x[4 * is], x5 = x[5 * is],
                   x6 = x[6 * is], x7 = x[7 * is], x8 = x[8 * is], x9 = x[9 * is], x10 = x[10 * is],
                   x11 = x[11 * is], x12 = x[12 * is], x13 = x[13 * is], x14 = x[14 * is], x15 = x[15 * is];
    const floatnum a0 = x0 + x8, a1 = x1 + x9, a2 = x2 + x10, a3 = x3 + x11, a4 = x4 + x12, a5 = x5 + x13,
                   a6 = x6 + x14, a7 = x7 + x15;
    const floatnum b0 = x0 - x8, b1 = x1 - x9, b2 = x2 - x10, b3 = x3 - x11, b4 = x4 - x12, b5 = x5 - x13,
                   b6 = x6 - x14, b7 = x7 - x15;
    const floatnum c0 = a0 + a4, c1 = a1 + a5, c2 = a2 + a6, c3 = a3 + a7;
    const floatnum e0 = a0 - a4, e1 = a1 - a5, e2 = a2 - a6, e3 = a3 - a7;
    // The ten products of the real 16-point module.
    const floatnum p1 = c16_1 * (e1 - e3);               // x1 - x3 - x5 + x7 + x9 - x11 - x13 + x15
    const floatnum p2 = c16_1 * (b2 - b6);               // x2 - x6 - x10 + x14
    // p3 is shared: p4 - p3 gives cos 22.5 * (b1 - b7) + cos 67.5 * (b3 - b5) for X_1 and X_7, and
    // p3 - p5 the matching part of X_3 and X_5.
    const floatnum p3 = c16_2 * ((b1 - b3) + (b5 - b7));
    const floatnum p4 = c16_3 * (b1 - b7);
    const floatnum p5 = c16_4 * (b5 - b3);
    const floatnum p6 = -s16_1 * (e1 + e3);
    const floatnum p7 = -s16_1 * (b2 + b6);
    // p8 plays the same part for the sines, joined with p9 for X_1 and X_7 and with p10 for X_3
    // and X_5.
    const floatnum p8 = -s16_2 * ((b1 + b3) + (b5 + b7));
    const floatnum p9 = s16_3 * (b1 + b7);
    const floatnum p10 = -s16_4 * (b3 + b5);
    const floatnum c02 = c0 + c2, c13 = c1 + c3;
    const floatnum k1 = p4 - p3, k2 = p3 - p5, bR = b0 + p2, bmR = b0 - p2, s1 = p8 + p9, s2 = p8 - p10;
    y[0] = c02 + c13;
    y[8 * os] = c02 - c13;
    y[4 * os] = c0 - c2;
    y[12 * os] = c3 - c1;
    y[2 * os] = e0 + p1;
    y[14 * os] = p6 - e2;
    y[6 * os] = e0 - p1;
    y[10 * os] = e2 + p6;
    // With only x1 = 1, k1 = 1.3066 - 0.3827 = 0.9239 = cos 22.5, and y[15 * os] gets s1 = -0.9239
    // + 0.5412 = -0.3827 = -sin 22.5.
    y[os] = bR + k1;
    y[15 * os] = (p7 - b4) + s1;
    y[7 * os] = bR - k1;
    y[9 * os] = (b4 - p7) + s1;
    y[3 * os] = bmR + k2;
    y[13 * os] = (b4 + p7) + s2;
    y[5 * os] = bmR - k2;
    y[11 * os] = s2 - (b4 + p7);
}

void r2hc_16_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_16_single_w(x, y, istride, ostride);
}

void r2hc_16(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<16, r2hc_16_single_w>(x, y, istride, ostride, rows);
}
