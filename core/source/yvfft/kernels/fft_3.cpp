/*
 * Computes the 3-point forward complex DFT with one template shared by the scalar and lane
 * entries. The six inputs are loaded before the first store, so the output may overwrite the
 * input.
 */
#include "yvfft/kernels/yvfft_cx.h"

namespace {
const floatnum c3_1 = -1.5;                 // cos(2pi/3) - 1
const floatnum c3_2 = 0.8660254037844386;   // sin(pi/3)
}  // namespace

namespace {
template <class T>
inline void Fft3(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const T x0r = xRe[0], x0i = xIm[0];
    const T x1r = xRe[is], x1i = xIm[is];
    const T x2r = xRe[2 * is], x2i = xIm[2 * is];
    const T sr = x1r + x2r, si = x1i + x2i;
    const T y0r = x0r + sr, y0i = x0i + si;
    // y0 already holds one full sr, so adding -1.5 * sr leaves x0 - sr / 2. For real input 1, 2,
    // 3: sr = 5, y0 = 6, rr = -1.5.
    const T rr = y0r + c3_1 * sr, ri = y0i + c3_1 * si;
    const T er = c3_2 * (x1i - x2i), ei = c3_2 * (x2r - x1r);
    yRe[0] = y0r;
    yIm[0] = y0i;
    yRe[os] = rr + er;
    yIm[os] = ri + ei;
    yRe[2 * os] = rr - er;
    yIm[2 * os] = ri - ei;
}
}  // namespace

void fft_3_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft3(xRe, xIm, yRe, yIm, is, os);
}

void fft_3_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft3(xRe, xIm, yRe, yIm, is, os);
}

void fft_3(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_3_w(xRe, xIm, yRe, yIm, istride, ostride);
}
