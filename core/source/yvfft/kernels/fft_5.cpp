/*
 * Computes a 5-point complex DFT through yvfftStrided5, whose element type follows the pointers
 * passed: floatnum or yvv2. The sizenum entry forwards to the scalar one.
 */
#include "yvfft/kernels/yvfft_cx.h"
#include "yvfft/kernels/yvfft_radix5.h"

void fft_5_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    yvfftStrided5(xRe, xIm, yRe, yIm, is, os);
}

void fft_5_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    yvfftStrided5(xRe, xIm, yRe, yIm, is, os);
}

void fft_5(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_5_w(xRe, xIm, yRe, yIm, istride, ostride);
}
