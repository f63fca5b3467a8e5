// Radix adapters for the step templates: yvk::K<N> gives, for one kernel radix N,
//   fft(xRe, xIm, yRe, yIm, istride, ostride)   one complex DFT of length N
//   single(x, y, istride, ostride)              one real DFT of length N to halfcomplex
//   rows(x, y, istride, ostride, rows)          the real leaf row loop
// Strides of fft and single are 64-bit. Radices whose straight-line kernels are
// present forward to them (the lists at the end); the others use a plain reference
// DFT (correct, slow) until their kernels arrive.
#pragma once
#include <cmath>
#include <cstddef>

#include "kestrel/types.h"
#include "yvfft/yvfft_kernels.h"

namespace yvk {

template <int N>
struct Trig {
    double c[N];
    double s[N];  // -sin, the forward sign
    Trig()
    {
        for (int k = 0; k < N; ++k) {
            c[k] = std::cos(2.0 * M_PI * k / N);
            s[k] = -std::sin(2.0 * M_PI * k / N);
        }
    }
};

template <int N>
inline const Trig<N>& trig()
{
    static const Trig<N> t;
    return t;
}

template <int N>
void RefFFT(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, ptrdiff_t istride, ptrdiff_t ostride)
{
    const Trig<N>& t = trig<N>();
    double ar[N], ai[N], zr[N], zi[N];
    for (int j = 0; j < N; ++j) {
        ar[j] = xRe[(ptrdiff_t)j * istride];
        ai[j] = xIm[(ptrdiff_t)j * istride];
    }
    for (int k = 0; k < N; ++k) {
        double sr = 0, si = 0;
        int idx = 0;
        for (int j = 0; j < N; ++j) {
            sr += ar[j] * t.c[idx] - ai[j] * t.s[idx];
            si += ai[j] * t.c[idx] + ar[j] * t.s[idx];
            idx += k;
            if (idx >= N) idx -= N;
        }
        zr[k] = sr;
        zi[k] = si;
    }
    for (int k = 0; k < N; ++k) {
        yRe[(ptrdiff_t)k * ostride] = zr[k];
        yIm[(ptrdiff_t)k * ostride] = zi[k];
    }
}

template <int N>
void RefR2HC(floatnum* x, floatnum* y, ptrdiff_t istride, ptrdiff_t ostride)
{
    const Trig<N>& t = trig<N>();
    double a[N], h[N];
    for (int j = 0; j < N; ++j) a[j] = x[(ptrdiff_t)j * istride];
    for (int k = 0; 2 * k <= N; ++k) {
        double sr = 0, si = 0;
        int idx = 0;
        for (int j = 0; j < N; ++j) {
            sr += a[j] * t.c[idx];
            si += a[j] * t.s[idx];
            idx += k;
            if (idx >= N) idx -= N;
        }
        h[k] = sr;
        if (k > 0 && 2 * k < N) h[N - k] = si;
    }
    for (int k = 0; k < N; ++k) y[(ptrdiff_t)k * ostride] = h[k];
}

template <int N>
void RefRows(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    for (sizenum i = 0; i < rows; ++i)
        RefR2HC<N>(x + (ptrdiff_t)i * istride, y + (ptrdiff_t)i * N * ostride, (ptrdiff_t)rows * istride, ostride);
}

template <int N>
struct K {
    static inline void fft(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, ptrdiff_t is, ptrdiff_t os)
    {
        RefFFT<N>(xRe, xIm, yRe, yIm, is, os);
    }
    static inline void single(floatnum* x, floatnum* y, ptrdiff_t is, ptrdiff_t os) { RefR2HC<N>(x, y, is, os); }
    static void rows(floatnum* x, floatnum* y, sizenum is, sizenum os, sizenum r) { RefRows<N>(x, y, is, os, r); }
};

// Radices whose kernels are in place.
#define YVK_COMPLEX(X) X(3) X(5) X(7) X(8) X(9) X(10) X(14) X(16) X(18) X(32)
#define YVK_SINGLE(X) X(4) X(5) X(7) X(8) X(9) X(10) X(14) X(16) X(18) X(32)
#define YVK_ROWS(X) X(2) X(3) X(4) X(5) X(7) X(8) X(9) X(10) X(14) X(16) X(18) X(32)

#define YVK_FFT(N)                                                                                        \
    template <>                                                                                           \
    inline void K<N>::fft(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, ptrdiff_t is,      \
                          ptrdiff_t os)                                                                   \
    {                                                                                                     \
        fft_##N##_w(xRe, xIm, yRe, yIm, is, os);                                                          \
    }
#define YVK_SGL(N)                                                                                        \
    template <>                                                                                           \
    inline void K<N>::single(floatnum* x, floatnum* y, ptrdiff_t is, ptrdiff_t os)                        \
    {                                                                                                     \
        r2hc_##N##_single_w(x, y, is, os);                                                                \
    }
#define YVK_ROW(N)                                                                                        \
    template <>                                                                                           \
    inline void K<N>::rows(floatnum* x, floatnum* y, sizenum is, sizenum os, sizenum r)                   \
    {                                                                                                     \
        r2hc_##N(x, y, is, os, r);                                                                        \
    }
YVK_COMPLEX(YVK_FFT)
YVK_SINGLE(YVK_SGL)
YVK_ROWS(YVK_ROW)
#undef YVK_FFT
#undef YVK_SGL
#undef YVK_ROW

}  // namespace yvk
