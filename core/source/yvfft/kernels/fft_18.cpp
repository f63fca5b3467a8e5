/*
 * Computes an 18-point complex DFT by passing the 9-point kernel to yvfftPrimeFactor2, for
 * floatnum values or yvv2 lanes; fft_18 only hands its sizenum strides to the scalar form.
 */
#include "yvfft/kernels/yvfft_cx.h"
#include "yvfft/kernels/yvfft_pfa.h"

void fft_18_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    yvfftPrimeFactor2<9, fft_9_w>(xRe, xIm, yRe, yIm, is, os);
}

void fft_18_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    yvfftPrimeFactor2<9, fft_9_v2>(xRe, xIm, yRe, yIm, is, os);
}

void fft_18(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_18_w(xRe, xIm, yRe, yIm, istride, ostride);
}
