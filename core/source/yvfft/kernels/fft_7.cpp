#include "yvfft/kernels/yvfft_cx.h"

namespace {
// Winograd 7-point multipliers over the pairs (1,6), (2,5), (3,4): with K_q, S_q the
// cosine and sine of 2pi*3^q/7, u = (K0+K1+K2)/3 - 1, (S0-S1+S2)/3, K1-K2, K0-K2,
// (2K2-K0-K1)/3, -(S1+S2), S0-S2, (S1+2S2-S0)/3, correctly rounded doubles (the
// 15-decimal roundings are off by up to 38 units in the last place).
const floatnum u[8] = {-1.1666666666666667, 0.44095855184409843, -0.6784479339461047, 0.8460107358150479,
                       -0.055854267289647735, -1.4088116512993818, -0.1930964297137938, 0.5339693603377251};
}  // namespace

namespace {
template <class T>
inline void Fft7(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const T x1r = xRe[1 * is], x1i = xIm[1 * is];
    const T x2r = xRe[2 * is], x2i = xIm[2 * is];
    const T x3r = xRe[3 * is], x3i = xIm[3 * is];
    const T x4r = xRe[4 * is], x4i = xIm[4 * is];
    const T x5r = xRe[5 * is], x5i = xIm[5 * is];
    const T x6r = xRe[6 * is], x6i = xIm[6 * is];
    const T s1r = x1r + x6r, d1r = x1r - x6r;
    const T s1i = x1i + x6i, d1i = x1i - x6i;
    const T s2r = x2r + x5r, d2r = x2r - x5r;
    const T s2i = x2i + x5i, d2i = x2i - x5i;
    const T s3r = x3r + x4r, d3r = x3r - x4r;
    const T s3i = x3i + x4i, d3i = x3i - x4i;
    const T T1r = u[2] * (s1r - s2r);
    const T T1i = u[2] * (s1i - s2i);
    const T T2r = u[3] * (-s2r + s3r);
    const T T2i = u[3] * (-s2i + s3i);
    const T T3r = u[4] * (s1r - (s2r + s2r) + s3r);
    const T T3i = u[4] * (s1i - (s2i + s2i) + s3i);
    const T T4r = u[1] * (d1r + d2r - d3r);
    const T T4i = u[1] * (d1i + d2i - d3i);
    const T T5r = u[5] * (d1r - d2r);
    const T T5i = u[5] * (d1i - d2i);
    const T T6r = u[6] * (-d2r - d3r);
    const T T6i = u[6] * (-d2i - d3i);
    const T T7r = u[7] * (d1r - (d2r + d2r) - d3r);
    const T T7i = u[7] * (d1i - (d2i + d2i) - d3i);
    // The part every Y_k (k > 0) shares, x_0 - S / 6 (u[0] = -7/6 applied to y0 = x_0 + S
    // would cancel to the rounding of 7 |x| where it is small, as for flat data).
    const T Sr = s1r + s2r + s3r, Si = s1i + s2i + s3i;
    const T x0r = xRe[0], x0i = xIm[0];
    const T hr = x0r + (-1.0 / 6) * Sr, hi = x0i + (-1.0 / 6) * Si;
    yRe[0] = x0r + Sr;
    yIm[0] = x0i + Si;
    const T C1r = hr - T1r - T2r - (T3r + T3r);
    const T W1r = -T4r + T5r + T6r + (T7r + T7r);
    const T C1i = hi - T1i - T2i - (T3i + T3i);
    const T W1i = -T4i + T5i + T6i + (T7i + T7i);
    yRe[1 * os] = C1r - W1i;
    yIm[1 * os] = C1i + W1r;
    yRe[6 * os] = C1r + W1i;
    yIm[6 * os] = C1i - W1r;
    const T C2r = hr + T2r + T3r;
    const T W2r = -T4r - T6r - T7r;
    const T C2i = hi + T2i + T3i;
    const T W2i = -T4i - T6i - T7i;
    yRe[2 * os] = C2r - W2i;
    yIm[2 * os] = C2i + W2r;
    yRe[5 * os] = C2r + W2i;
    yIm[5 * os] = C2i - W2r;
    const T C3r = hr + T1r + T3r;
    const T W3r = T4r + T5r + T7r;
    const T C3i = hi + T1i + T3i;
    const T W3i = T4i + T5i + T7i;
    yRe[3 * os] = C3r - W3i;
    yIm[3 * os] = C3i + W3r;
    yRe[4 * os] = C3r + W3i;
    yIm[4 * os] = C3i - W3r;
}
}  // namespace

void fft_7_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft7(xRe, xIm, yRe, yIm, is, os);
}

void fft_7_v2(yvv2* xRe, yvv2* xIm, yvv2* yRe, yvv2* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    Fft7(xRe, xIm, yRe, yIm, is, os);
}

void fft_7(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_7_w(xRe, xIm, yRe, yIm, istride, ostride);
}
