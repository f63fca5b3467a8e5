/*
 * Computes the 9-point forward complex DFT, scalar or in lanes, through one template. Inputs n and
 * 9 - n are folded into sums and differences; the sums give C_k and the differences W_k. Output k
 * is then C_k + i*W_k and output 9 - k is C_k - i*W_k.
 */
#include "yvfft/kernels/yvfft_cx.h"

namespace {
// Three cosine products serve outputs 1, 2 and 4 because cos(pi/9) = cos(2pi/9) + cos(4pi/9), that
// is 0.9397 = 0.7660 + 0.1736. The sines obey sin(4pi/9) = sin(2pi/9) + sin(pi/9) in the same way,
// so no constant can be changed alone.
const floatnum c9_1 = 0.766044443118978;     // cos(2pi/9)
const floatnum c9_2 = 0.9396926207859084;    // cos(pi/9)
const floatnum c9_3 = -0.17364817766693036;  // -cos(4pi/9)
const floatnum s9_1 = 0.6427876096865394;    // sin(2pi/9)
const floatnum s9_2 = 0.984807753012208;     // sin(4pi/9)
const floatnum s9_3 = 0.8660254037844386;    // sin(pi/3)
const floatnum s9_4 = 0.3420201433256687;    // sin(pi/9)
}  // namespace

namespace {
template <class T>
inline void Fft9(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    // Inputs 1 to 8 go into locals here, and x[0] is read just before the first store, so the
    // output may overwrite the input.
    const T x1r = xRe[1 * is], x1i = xIm[1 * is];
    const T x2r = xRe[2 * is], x2i = xIm[2 * is];
    const T x3r = xRe[3 * is], x3i = xIm[3 * is];
    const T x4r = xRe[4 * is], x4i = xIm[4 * is];
    const T x5r = xRe[5 * is], x5i = xIm[5 * is];
    const T x6r = xRe[6 * is], x6i = xIm[6 * is];
    const T x7r = xRe[7 * is], x7i = xIm[7 * is];
    const T x8r = xRe[8 * is], x8i = xIm[8 * is];
    const T s1r = x1r + x8r, d1r = x1r - x8r;
    const T s1i = x1i + x8i, d1i = x1i - x8i;
    const T s2r = x2r + x7r, d2r = x2r - x7r;
    const T s2i = x2i + x7i, d2i = x2i - x7i;
    const T s3r = x3r + x6r, d3r = x3r - x6r;
    const T s3i = x3i + x6i, d3i = x3i - x6i;
    const T s4r = x4r + x5r, d4r = x4r - x5r;
    const T s4i = x4i + x5i, d4i = x4i - x5i;
    // s3 stays out of this sum: its cosine is -1/2 in outputs 1, 2 and 4 but 1 in output 3.
    const T T0r = -0.5 * (s1r + s2r + s4r);
    const T T0i = -0.5 * (s1i + s2i + s4i);
    const T T1r = 1.5 * (s3r);
    const T T1i = 1.5 * (s3i);
    const T T2r = c9_3 * (-s1r + s4r);
    const T T2i = c9_3 * (-s1i + s4i);
    const T T3r = c9_2 * (s2r - s4r);
    const T T3i = c9_2 * (s2i - s4i);
    const T T4r = c9_1 * (s1r - s2r);
    const T T4i = c9_1 * (s1i - s2i);
    const T T5r = s9_2 * (d1r - d4r);
    const T T5i = s9_2 * (d1i - d4i);
    const T T6r = s9_4 * (-d2r - d4r);
    const T T6i = s9_4 * (-d2i - d4i);
    const T T7r = s9_1 * (-d1r - d2r);
    const T T7i = s9_1 * (-d1i - d2i);
    const T T8r = s9_3 * (d1r - d2r + d4r);
    const T T8i = s9_3 * (d1i - d2i + d4i);
    const T T9r = s9_3 * (d3r);
    const T T9i = s9_3 * (d3i);
    const T y0r = xRe[0] + (s1r + s2r + s3r + s4r);
    const T y0i = xIm[0] + (s1i + s2i + s3i + s4i);
    yRe[0] = y0r;
    yIm[0] = y0i;
    // y0 + 2 * T0 cancels s1, s2 and s4 and leaves x0 + s3; taking off T1 = 1.5 * s3 gives x0 - s3
    // / 2, the base shared by C1, C2 and C4.
    const T C1r = y0r + (T0r + T0r) - T1r + T3r + T4r;
    const T W1r = T6r + T7r - T9r;
    const T C1i = y0i + (T0i + T0i) - T1i + T3i + T4i;
    const T W1i = T6i + T7i - T9i;
    // Adding i*W turns into minus W's imaginary part here and plus its real part in the next line;
    // output 8 swaps both signs.
    yRe[1 * os] = C1r - W1i;
    yIm[1 * os] = C1i + W1r;
    yRe[8 * os] = C1r + W1i;
    yIm[8 * os] = C1i - W1r;
    const T C2r = y0r + (T0r + T0r) - T1r + T2r - T3r;
    const T W2r = -T5r + T6r + T9r;
    const T C2i = y0i + (T0i + T0i) - T1i + T2i - T3i;
    const T W2i = -T5i + T6i + T9i;
    yRe[2 * os] = C2r - W2i;
    yIm[2 * os] = C2i + W2r;
    yRe[7 * os] = C2r + W2i;
    yIm[7 * os] = C2i - W2r;
    // Three times T0 turns the full s1 + s2 + s4 inside y0 into minus one half of it. With all
    // inputs 1, y0 = 9 and T0 = -3, so C3 = 0.
    const T C3r = y0r + (T0r + T0r + T0r);
    const T W3r = -T8r;
    const T C3i = y0i + (T0i + T0i + T0i);
    const T W3i = -T8i;
    yRe[3 * os] = C3r - W3i;
    yIm[3 * os] = C3i + W3r;
    yRe[6 * os] = C3r + W3i;
    yIm[6 * os] = C3i - W3r;
    const T C4r = y0r + (T0r + T0r) - T1r - T2r - T4r;
    const T W4r = -T5r - T7r - T9r;
    const T C4i = y0i + (T0i + T0i) - T1i - T2i - T4i;
    const T W4i = -T5i - T7i - T9i;
    yRe[4 * os] = C4r - W4i;
    yIm[4 * os] = C4i + W4r;
    yRe[5 * os] = C4r + W4i;
    yIm[5 * os] = C4i - W4r;
}
}  // namespace

void fft_9_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft9(xRe, xIm, yRe, yIm, is, os);
}

void fft_9_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft9(xRe, xIm, yRe, yIm, is, os);
}

void fft_9(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_9_w(xRe, xIm, yRe, yIm, istride, ostride);
}
