/*
 * Computes a 16-point complex DFT, scalar or in lanes, through one template.
 */
#include "yvfft/kernels/yvfft_fft16.h"

namespace {
template <class T>
inline void Fft16(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    // Fft16To hands each result to the lambda as index k and value v; the lambda places it at k *
    // os, so the output stride matters only here.
    Fft16To(xRe, xIm, is, [=](int k, YVCxT<T> v) { YVStore(yRe, yIm, k * os, v); });
}
}  // namespace

void fft_16_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft16(xRe, xIm, yRe, yIm, is, os);
}

void fft_16_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft16(xRe, xIm, yRe, yIm, is, os);
}

void fft_16(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_16_w(xRe, xIm, yRe, yIm, istride, ostride);
}
