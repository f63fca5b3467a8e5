/*
 * Computes a forward five-point complex DFT on split real and imaginary arrays with separate input
 * and output strides. Inputs 1 and 4, and 2 and 3, are folded into sums and differences; sums give
 * the cosine part, differences the sine part, and outputs q and 5-q share both. The inputs are all
 * read before the first store, so output may overwrite input.
 */
#include "yvfft/yvfft_kernels.h"

namespace {
const floatnum c5_1 = -1.25;                 // (cos t + cos 2t)/2 - 1, t = 2pi/5
const floatnum c5_2 = 0.5590169943749475;    // (cos t - cos 2t)/2
const floatnum c5_3 = -0.9510565162951535;   // -sin t
const floatnum c5_4 = -1.5388417685876268;   // -(sin t + sin 2t)
const floatnum c5_5 = 0.36327126400268045;   // sin t - sin 2t
}  // namespace

void fft_5_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const floatnum x1r = xRe[is], x1i = xIm[is], x2r = xRe[2 * is], x2i = xIm[2 * is];
    const floatnum x3r = xRe[3 * is], x3i = xIm[3 * is], x4r = xRe[4 * is], x4i = xIm[4 * is];
    const floatnum s1r = x1r + x4r, s1i = x1i + x4i, s2r = x2r + x3r, s2i = x2i + x3i;
    const floatnum d1r = x1r - x4r, d1i = x1i - x4i, d2r = x2r - x3r, d2i = x2i - x3i;
    const floatnum Sr = s1r + s2r, Si = s1i + s2i;
    const floatnum y0r = xRe[0] + Sr, y0i = xIm[0] + Si;
    // y0 already holds Sr once, so adding -1.25*Sr leaves x0 - Sr/4, the mean cosine part.
    const floatnum tr = y0r + c5_1 * Sr, ti = y0i + c5_1 * Si;
    const floatnum ar = c5_2 * (s1r - s2r), ai = c5_2 * (s1i - s2i);
    const floatnum wr = c5_3 * (d1r - d2r), wi = c5_3 * (d1i - d2i);
    // Expands to -(sin t)*d1 - (sin 2t)*d2; with only x1 = 1, output 1 is 0.309 - 0.951i.
    const floatnum h1r = wr + c5_4 * d2r, h1i = wi + c5_4 * d2i;
    const floatnum h2r = wr + c5_5 * d1r, h2i = wi + c5_5 * d1i;
    const floatnum pr = tr + ar, pi = ti + ai, mr = tr - ar, mi = ti - ai;
    yRe[0] = y0r;
    yIm[0] = y0i;
    // i*h = (-h.im, h.re)
    yRe[os] = pr - h1i;
    yIm[os] = pi + h1r;
    yRe[4 * os] = pr + h1i;
    yIm[4 * os] = pi - h1r;
    yRe[2 * os] = mr - h2i;
    yIm[2 * os] = mi + h2r;
    yRe[3 * os] = mr + h2i;
    yIm[3 * os] = mi - h2r;
}

void fft_5(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_5_w(xRe, xIm, yRe, yIm, istride, ostride);
}
