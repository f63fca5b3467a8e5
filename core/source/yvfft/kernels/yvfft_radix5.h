// The 5-point module shared by the kernels of length 5 and 10 (complex and real).
// Each including source gets its own copy of the constants.
#pragma once
#include <cstddef>

#include "yvfft/kernels/yvfft_kernels.h"

namespace {

const floatnum c5_1 = -1.25;                 // (cos t + cos 2t)/2 - 1, t = 2pi/5
const floatnum c5_2 = 0.5590169943749475;    // (cos t - cos 2t)/2
const floatnum c5_3 = -0.9510565162951535;   // -sin t
const floatnum c5_4 = -1.5388417685876268;   // -(sin t + sin 2t)
const floatnum c5_5 = 0.36327126400268045;   // sin t - sin 2t

// Complex 5-point DFT of (zr, zi) into (Zr, Zi); all values are locals of the caller.
// T is floatnum or a two-lane yvv2.
template <class T>
inline void yvfftModule5(const T* zr, const T* zi, T* Zr, T* Zi)
{
    const T t1r = zr[1] + zr[4], t1i = zi[1] + zi[4], t2r = zr[2] + zr[3], t2i = zi[2] + zi[3];
    const T t3r = zr[1] - zr[4], t3i = zi[1] - zi[4], t4r = zr[3] - zr[2], t4i = zi[3] - zi[2];
    const T t5r = t1r + t2r, t5i = t1i + t2i;
    const T z0r = zr[0] + t5r, z0i = zi[0] + t5i;
    const T m1r = c5_1 * t5r, m1i = c5_1 * t5i;
    const T m2r = c5_2 * (t1r - t2r), m2i = c5_2 * (t1i - t2i);
    const T m3r = c5_3 * (t3r + t4r), m3i = c5_3 * (t3i + t4i);
    const T m4r = c5_4 * t4r, m4i = c5_4 * t4i;
    const T m5r = c5_5 * t3r, m5i = c5_5 * t3i;
    const T s1r = z0r + m1r, s1i = z0i + m1i;
    const T s2r = s1r + m2r, s2i = s1i + m2i, s3r = s1r - m2r, s3i = s1i - m2i;
    const T s4r = m3r - m4r, s4i = m3i - m4i, s5r = m3r + m5r, s5i = m3i + m5i;
    Zr[0] = z0r;
    Zi[0] = z0i;
    // i*s = (-s.im, s.re)
    Zr[1] = s2r - s4i;
    Zi[1] = s2i + s4r;
    Zr[4] = s2r + s4i;
    Zi[4] = s2i - s4r;
    Zr[2] = s3r - s5i;
    Zi[2] = s3i + s5r;
    Zr[3] = s3r + s5i;
    Zi[3] = s3i - s5r;
}

// Real 5-point DFT of z into the halfcomplex Z (X0, Re X1, Re X2, Im X2, Im X1).
inline void yvfftModule5Real(const floatnum* z, floatnum* Z)
{
    const floatnum t0 = z[1] + z[4], t1 = z[2] + z[3], t2 = z[1] - z[4], t3 = z[3] - z[2], t4 = t0 + t1;
    const floatnum y0 = z[0] + t4;
    const floatnum m0 = c5_1 * t4, m1 = c5_2 * (t0 - t1), m2 = c5_3 * (t2 + t3), m3 = c5_4 * t3, m4 = c5_5 * t2;
    const floatnum s = y0 + m0;   // z0 - t4/4
    Z[0] = y0;
    Z[1] = s + m1;
    Z[2] = s - m1;
    Z[3] = m2 + m4;
    Z[4] = m2 - m3;
}

// The modules between strided arrays; all inputs are read before the first store.
// Always inlined: inside the 10-point kernels the strides and the scratch arrays
// then become constants and registers instead of a call per half.
template <class T>
inline __attribute__((always_inline)) void yvfftStrided5(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const T zr[5] = {xRe[0], xRe[is], xRe[2 * is], xRe[3 * is], xRe[4 * is]};
    const T zi[5] = {xIm[0], xIm[is], xIm[2 * is], xIm[3 * is], xIm[4 * is]};
    T Zr[5], Zi[5];
    yvfftModule5(zr, zi, Zr, Zi);
    yRe[0] = Zr[0];
    yIm[0] = Zi[0];
    yRe[os] = Zr[1];
    yIm[os] = Zi[1];
    yRe[2 * os] = Zr[2];
    yIm[2 * os] = Zi[2];
    yRe[3 * os] = Zr[3];
    yIm[3 * os] = Zi[3];
    yRe[4 * os] = Zr[4];
    yIm[4 * os] = Zi[4];
}

inline void yvfftStrided5Real(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const floatnum z[5] = {x[0], x[is], x[2 * is], x[3 * is], x[4 * is]};
    floatnum Z[5];
    yvfftModule5Real(z, Z);
    y[0] = Z[0];
    y[os] = Z[1];
    y[2 * os] = Z[2];
    y[3 * os] = Z[3];
    y[4 * os] = Z[4];
}

}  // namespace
