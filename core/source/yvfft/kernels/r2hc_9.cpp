/*
 * Computes 9-point forward real DFTs in halfcomplex order: real parts of X_0..X_4 in y[0..4],
 * imaginary parts of X_4..X_1 in y[5..8]. Sums of inputs n and 9 - n give the real parts,
 * differences the imaginary ones.
 */
#include "yvfft/kernels/yvfft_rowloop.h"

namespace {
const floatnum c9_1 = 0.766044443118978;     // cos 40 deg
const floatnum c9_2 = 0.9396926207859084;    // cos 20 deg
const floatnum c9_3 = -0.17364817766693036;  // -sin 10 deg
const floatnum s9_1 = 0.6427876096865394;    // sin 40 deg
const floatnum s9_2 = 0.984807753012208;     // sin 80 deg
const floatnum s9_3 = 0.8660254037844386;    // sin 60 deg
const floatnum s9_4 = 0.3420201433256687;    // sin 20 deg
}  // namespace

void r2hc_9_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    // The nine inputs are read before any store, so y may overwrite x.
    const floatnum x0 = x[0], x1 = x[is], x2 = x[2 * is], x3 = x[3 * is], x4 = x[4 * is], x5 = x[5 * is],
                   x6 = x[6 * is], x7 = x[7 * is], x8 = x[8 * is];
    const floatnum s1 = x1 + x8, s2 = x2 + x7, s3 = x3 + x6, s4 = x4 + x5;
    const floatnum d1 = x1 - x8, d2 = x2 - x7, d3 = x3 - x6, d4 = x4 - x5;
    const floatnum U = s1 + s2 + s4;
    const floatnum y0 = x0 + (U + s3);
    // Cosine products.
    const floatnum P0 = -0.5 * U, P1 = 1.5 * s3;
    // cos 80 = cos 20 - cos 40 lets three products cover the s1, s2, s4 terms of X_1, X_2 and X_4.
    const floatnum P2 = c9_1 * (s1 - s2), P3 = c9_2 * (s2 - s4), P4 = c9_3 * (s4 - s1);
    // Sine products (imaginary parts of X_1..X_4).
    const floatnum Q0 = -s9_3 * (d1 - d2 + d4), Q1 = -s9_3 * d3;
    const floatnum Q2 = s9_1 * (-d1 - d2), Q3 = s9_4 * (-d2 - d4), Q4 = s9_2 * (d1 - d4);
    // This reduces to x0 - s3 / 2. With all inputs 1: U = 6, y0 = 9, P0 = -3, P1 = 3, so h = 0.
    const floatnum h = y0 + (P0 + P0) - P1;   // base of X_1, X_2, X_4
    y[0] = y0;
    y[os] = h + P2 + P3;
    y[2 * os] = h - P3 + P4;
    y[3 * os] = y0 + (P0 + P0 + P0);
    y[4 * os] = h - P2 - P4;
    y[8 * os] = Q1 + Q2 + Q3;
    y[7 * os] = Q3 - Q4 - Q1;
    y[6 * os] = Q0;
    y[5 * os] = Q1 - Q2 - Q4;
}

void r2hc_9_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_9_single_w(x, y, istride, ostride);
}

void r2hc_9(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<9, r2hc_9_single_w>(x, y, istride, ostride, rows);
}
