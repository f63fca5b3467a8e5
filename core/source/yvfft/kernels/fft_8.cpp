/*
 * Computes the 8-point forward complex DFT, scalar or in lanes, through one template. Inputs four
 * apart are added and subtracted first: the sums feed the even outputs, the differences the odd
 * ones. The inputs are copied to locals before any store, so the output may overwrite the input.
 */
#include "yvfft/kernels/yvfft_cx.h"

namespace {
const floatnum c8 = 0.7071067811865476;   // sqrt(1/2)
}  // namespace

namespace {
template <class T>
inline void Fft8(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const T u0r = xRe[0 * is], u0i = xIm[0 * is], v0r = xRe[4 * is], v0i = xIm[4 * is];
    const T u1r = xRe[1 * is], u1i = xIm[1 * is], v1r = xRe[5 * is], v1i = xIm[5 * is];
    const T u2r = xRe[2 * is], u2i = xIm[2 * is], v2r = xRe[6 * is], v2i = xIm[6 * is];
    const T u3r = xRe[3 * is], u3i = xIm[3 * is], v3r = xRe[7 * is], v3i = xIm[7 * is];
    // b is a 4-point problem for outputs 0, 2, 4, 6; a still needs the eighth-turn twiddles for
    // outputs 1, 3, 5, 7.
    const T b0r = u0r + v0r, b0i = u0i + v0i, a0r = u0r - v0r, a0i = u0i - v0i;
    const T b1r = u1r + v1r, b1i = u1i + v1i, a1r = u1r - v1r, a1i = u1i - v1i;
    const T b2r = u2r + v2r, b2i = u2i + v2i, a2r = u2r - v2r, a2i = u2i - v2i;
    const T b3r = u3r + v3r, b3i = u3i + v3i, a3r = u3r - v3r, a3i = u3i - v3i;
    const T t0r = b0r + b2r, t0i = b0i + b2i, t1r = b1r + b3r, t1i = b1i + b3i;
    const T t2r = b0r - b2r, t2i = b0i - b2i, t3r = b1r - b3r, t3i = b1i - b3i;
    // The twiddles of a1 and a3 are c8 * (1 - i) and c8 * (-1 - i), so c8 factors out of their sum
    // and difference, leaving four real products in the whole transform.
    const T pr = c8 * (a1r - a3r), pi = c8 * (a1i - a3i);
    const T qr = c8 * (a1r + a3r), qi = c8 * (a1i + a3i);
    const T e0r = a0r + pr, e0i = a0i + pi, e1r = a0r - pr, e1i = a0i - pi;
    // f0 = -i*(a2 + q), f1 = -i*(a2 - q); -i*z = (z.im, -z.re)
    const T f0r = a2i + qi, f0i = -(a2r + qr), f1r = a2i - qi, f1i = qr - a2r;
    yRe[0] = t0r + t1r;
    yIm[0] = t0i + t1i;
    yRe[4 * os] = t0r - t1r;
    yIm[4 * os] = t0i - t1i;
    yRe[2 * os] = t2r + t3i;   // t2 - i*t3
    yIm[2 * os] = t2i - t3r;
    yRe[6 * os] = t2r - t3i;   // t2 + i*t3
    yIm[6 * os] = t2i + t3r;
    // With only x1 = 1, e0 = 0.7071 and f0 = -0.7071i, so output 1 is 0.7071 - 0.7071i and output
    // 7 its conjugate.
    yRe[os] = e0r + f0r;
    yIm[os] = e0i + f0i;
    yRe[7 * os] = e0r - f0r;
    yIm[7 * os] = e0i - f0i;
    yRe[3 * os] = e1r - f1r;
    yIm[3 * os] = e1i - f1i;
    yRe[5 * os] = e1r + f1r;
    yIm[5 * os] = e1i + f1i;
}
}  // namespace

void fft_8_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft8(xRe, xIm, yRe, yIm, is, os);
}

void fft_8_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft8(xRe, xIm, yRe, yIm, is, os);
}

void fft_8(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_8_w(xRe, xIm, yRe, yIm, istride, ostride);
}
