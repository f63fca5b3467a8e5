// Straight-line DFT kernels of the FFT engine's radices.
//
// Complex kernels fft_N: one complete forward, unscaled DFT of length N on split
// complex data, input element k at xRe[k*istride], xIm[k*istride], output element k
// at yRe[k*ostride], yIm[k*ostride]. Only those N positions of each array are
// touched. In place (yRe == xRe, yIm == xIm, ostride == istride) gives the same
// result as out of place: every kernel reads all of its inputs before its first
// store. The real and imaginary array of one side must not overlap each other.
//
// Real kernels: r2hc_N_single transforms x[k*istride], k = 0..N-1, into the
// halfcomplex spectrum y[k*ostride]: position 0 holds X_0, positions k < N/2 hold
// Re X_k, position N/2 (even N) holds X_{N/2}, positions N-k hold Im X_k. y may be x
// (same or another stride). The row loop r2hc_N transforms rows i = 0..rows-1, row i
// having element k at x[(i + k*rows)*istride], into y[(i*N + k)*ostride]; rows <= 0
// does nothing; its output must not overlap its input.
//
// None of them checks, fails, allocates or keeps state. The *_w variants take
// 64-bit strides; the composite kernels and the row loops call them so that stride
// products such as rows*istride cannot overflow 32 bits.
#pragma once
#include <cstddef>

#include "kestrel/types.h"

// Complex kernels.
void fft_3(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_5(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_7(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_8(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_9(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_10(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_11(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_13(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_14(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_16(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_17(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_18(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_19(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_29(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_31(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_32(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_37(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_41(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);
void fft_43(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride);

// Real row loops.
void r2hc_2(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_3(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_4(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_5(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_7(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_8(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_9(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_10(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_11(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_13(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_14(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_16(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_17(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_18(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_19(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_29(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_31(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_32(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_37(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_41(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);
void r2hc_43(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows);

// Real single kernels.
void r2hc_4_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_5_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_7_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_8_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_9_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_10_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_11_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_13_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_14_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_16_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_17_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_18_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_19_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_29_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_31_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_32_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_37_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_41_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);
void r2hc_43_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride);

// The same kernels with 64-bit strides.
void fft_3_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_5_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_7_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_8_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_9_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_10_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_11_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_13_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_14_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_16_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_17_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_18_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_19_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_29_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_31_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_32_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_37_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_41_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void fft_43_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_4_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_5_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_7_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_8_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_9_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_10_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_11_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_13_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_14_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_16_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_17_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_18_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_19_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_29_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_31_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_32_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_37_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_41_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);
void r2hc_43_single_w(floatnum* x, floatnum* y, std::ptrdiff_t istride, std::ptrdiff_t ostride);

// Every length that has a complex kernel, a row loop, a single real kernel.
constexpr int kYVFFTComplexRadices[] = {3, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 29, 31, 32, 37, 41, 43};
constexpr int kYVFFTRealRadices[] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 29, 31, 32, 37, 41, 43};
