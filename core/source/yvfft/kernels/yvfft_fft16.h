// The 16-point complex DFT as a template over the part type, shared by the 16- and
// 32-point kernels.
#pragma once
#include "yvfft/kernels/yvfft_cx.h"

namespace {
// phi = pi/8
const floatnum c16_1 = 0.7071067811865476;   // cos 2phi
const floatnum c16_2 = 0.3826834323650898;   // cos 3phi
const floatnum c16_3 = 1.3065629648763766;   // cos phi + cos 3phi
const floatnum c16_4 = -0.541196100146197;   // cos 3phi - cos phi
const floatnum s16_1 = 0.7071067811865476;   // sin 2phi
const floatnum s16_2 = 0.9238795325112867;   // sin 3phi
const floatnum s16_3 = 0.541196100146197;    // sin 3phi - sin phi
const floatnum s16_4 = 1.3065629648763766;   // sin phi + sin 3phi
}  // namespace

namespace {
// Input k of the 16-point DFT is in(k), output k goes to out(k, value), each as soon
// as it is formed: a caller can use them in place of loads and stores (the radix-32
// kernel combines its odd half this way, the four-lane steps twiddle their inputs as
// they are read). All inputs are read before the first output.
template <class T, class In, class Out>
__attribute__((always_inline)) inline void Fft16From(In in, Out out)
{
    typedef YVCxT<T> C;
    // Sums and differences of x_k and x_{k+8} as the pairs are loaded.
    const C x0 = in(0), x8 = in(8);
    const C a0 = x0 + x8, b0 = x0 - x8;
    const C x1 = in(1), x9 = in(9);
    const C a1 = x1 + x9, b1 = x1 - x9;
    const C x2 = in(2), x10 = in(10);
    const C a2 = x2 + x10, b2 = x2 - x10;
    const C x3 = in(3), x11 = in(11);
    const C a3 = x3 + x11, b3 = x3 - x11;
    const C x4 = in(4), x12 = in(12);
    const C a4 = x4 + x12, b4 = x4 - x12;
    const C x5 = in(5), x13 = in(13);
    const C a5 = x5 + x13, b5 = x5 - x13;
    const C x6 = in(6), x14 = in(14);
    const C a6 = x6 + x14, b6 = x6 - x14;
    const C x7 = in(7), x15 = in(15);
    const C a7 = x7 + x15, b7 = x7 - x15;
    const C c0 = a0 + a4, c1 = a1 + a5, c2 = a2 + a6, c3 = a3 + a7;
    const C e0 = a0 - a4, e1 = a1 - a5, e2 = a2 - a6, e3 = a3 - a7;
    const C c02p = c0 + c2, c13p = c1 + c3, c02m = c0 - c2, c13m = c1 - c3;
    const C F = c16_1 * (e1 - e3), G = s16_1 * (e1 + e3);
    const C eLo = e0 - TimesI(e2), eHi = e0 + TimesI(e2), iG = TimesI(G);
    // Even outputs first: they need only the a values, which frees registers for the odd half.
    out(0, c02p + c13p);
    out(8, c02p - c13p);
    out(4, c02m - TimesI(c13m));
    out(12, c02m + TimesI(c13m));
    out(2, eLo + F - iG);
    out(10, eLo - F + iG);
    out(6, eHi - F - iG);
    out(14, eHi + F + iG);
    // Odd outputs: the b1, b3, b5, b7 terms first, then b2, b6 and b0, b4, each output
    // stored as soon as it is formed, so few values are live at once.
    const C C1 = c16_3 * (b1 - b7), C2 = c16_2 * (b1 - b3 + b5 - b7), C3 = c16_4 * (b5 - b3);
    const C S2 = s16_2 * (b1 + b3 + b5 + b7), S3 = s16_3 * (b1 + b7), S4 = s16_4 * (b3 + b5);
    const C K1 = C1 - C2, K2 = C2 - C3, T1 = TimesMinusI(S2 - S3), T2 = TimesMinusI(S2 - S4);
    const C K1T1 = K1 + T1, K1mT1 = K1 - T1, K2T2 = K2 + T2, K2mT2 = K2 - T2;
    const C R = c16_1 * (b2 - b6), Q2 = s16_1 * (b2 + b6);
    const C U = R - TimesI(Q2), V = R + TimesI(Q2);
    const C P = b0 - TimesI(b4), Q = b0 + TimesI(b4);
    const C PU = P + U;
    out(1, PU + K1T1);
    out(9, PU - K1T1);
    const C PmU = P - U;
    out(5, PmU - K2mT2);
    out(13, PmU + K2mT2);
    const C QV = Q + V;
    out(7, QV - K1mT1);
    out(15, QV + K1mT1);
    const C QmV = Q - V;
    out(3, QmV + K2T2);
    out(11, QmV - K2T2);
}

// The inputs x[k*is].
template <class T, class Out>
__attribute__((always_inline)) inline void Fft16To(const T* xRe, const T* xIm, std::ptrdiff_t is, Out out)
{
    Fft16From<T>([=](int k) __attribute__((always_inline)) { return YVLoad(xRe, xIm, k * is); }, out);
}
}  // namespace
