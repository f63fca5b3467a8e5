/*
 * Computes the forward DFT of five real values with five multiplications, storing halfcomplex
 * output: real parts of bins 0 to 2, then imaginary parts of bins 2 and 1.
 */
#include "yvfft/yvfft_rowloop.h"

namespace {
const floatnum c5_1 = -1.25;                 // (cos 72 + cos 144)/2 - 1
const floatnum c5_2 = 0.5590169943749475;    // (cos 72 - cos 144)/2
const floatnum c5_3 = -0.9510565162951535;   // -sin 72
const floatnum c5_4 = -1.5388417685876268;   // -(sin 72 + sin 36)
const floatnum c5_5 = 0.36327126400268045;   // sin 72 - sin 36
}  // namespace

void r2hc_5_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    // All inputs are read before the first store, so y may overlap x.
    const floatnum x0 = x[0], x1 = x[is], x2 = x[2 * is], x3 = x[3 * is], x4 = x[4 * is];
    const floatnum t0 = x1 + x4, t1 = x2 + x3, t2 = x1 - x4, t3 = x3 - x2, t4 = t0 + t1;
    const floatnum y0 = x0 + t4;
    const floatnum m0 = c5_1 * t4, m1 = c5_2 * (t0 - t1), m2 = c5_3 * (t2 + t3), m3 = c5_4 * t3, m4 = c5_5 * t2;
    // y0 already contains t4, hence the factor -1.25 rather than -1/4.
    const floatnum s = y0 + m0;   // x0 - t4/4
    y[0] = y0;
    y[os] = s + m1;
    y[2 * os] = s - m1;
    // Input 0,1,0,0,0 gives -0.951 + 0.363 = -0.588 here, which is -sin 144.
    y[3 * os] = m2 + m4;
    y[4 * os] = m2 - m3;
}

void r2hc_5_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_5_single_w(x, y, istride, ostride);
}

void r2hc_5(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<5, r2hc_5_single_w>(x, y, istride, ostride, rows);
}
