#include "yvfft/kernels/yvfft_cx.h"

namespace {
// ur[j] + i*ui[j] = e^(-2 pi i (j+1)/32)
const floatnum ur[15] = {0.9807852804032304, 0.9238795325112867, 0.8314696123025452, 0.7071067811865476,
                         0.5555702330196022, 0.3826834323650898, 0.19509032201612828, 0.0,
                         -0.19509032201612828, -0.3826834323650898, -0.5555702330196022, -0.7071067811865476,
                         -0.8314696123025452, -0.9238795325112867, -0.9807852804032304};
const floatnum ui[15] = {-0.19509032201612828, -0.3826834323650898, -0.5555702330196022, -0.7071067811865476,
                         -0.8314696123025452, -0.9238795325112867, -0.9807852804032304, -1.0,
                         -0.9807852804032304, -0.9238795325112867, -0.8314696123025452, -0.7071067811865476,
                         -0.5555702330196022, -0.3826834323650898, -0.19509032201612828};

inline void Half(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is)
{
    fft_16_w(xRe, xIm, yRe, yIm, is, 1);
}

inline void Half(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is)
{
    fft_16_v2(xRe, xIm, yRe, yIm, is, 1);
}

template <class T>
inline void Fft32(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    T aRe[16], aIm[16], bRe[16], bIm[16];
    Half(xRe, xIm, aRe, aIm, 2 * is);
    Half(xRe + is, xIm + is, bRe, bIm, 2 * is);
    yRe[0] = aRe[0] + bRe[0];
    yIm[0] = aIm[0] + bIm[0];
    yRe[16 * os] = aRe[0] - bRe[0];
    yIm[16 * os] = aIm[0] - bIm[0];
    // Every step multiplies in full, k = 8 included, so an infinite B_8 gives NaN as elsewhere.
    for (int i = 1; i < 16; ++i) {
        const T tempRe = bRe[i] * ur[i - 1] - ui[i - 1] * bIm[i];
        const T tempIm = ur[i - 1] * bIm[i] + bRe[i] * ui[i - 1];
        yRe[i * os] = aRe[i] + tempRe;
        yIm[i * os] = aIm[i] + tempIm;
        yRe[(i + 16) * os] = aRe[i] - tempRe;
        yIm[(i + 16) * os] = aIm[i] - tempIm;
    }
}

}  // namespace

void fft_32_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft32(xRe, xIm, yRe, yIm, is, os);
}

void fft_32_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft32(xRe, xIm, yRe, yIm, is, os);
}

void fft_32(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_32_w(xRe, xIm, yRe, yIm, istride, ostride);
}
