// Time-domain processing: one- and two-dimensional convolution and correlation.
//
// Every output of the 1-D routines holds nx + ny - 1 values; correlation index k is
// lag k - (nx - 1). `domain` 0 sums directly, 1 goes through the FFT engine; the
// caller decides. Note the parameter orders: qxConvolve(..., domain, cxy) but
// qxCxConvolve(..., cxy, domain).
#pragma once
#include "kestrel/types.h"

// Real convolution. nx or ny < 1: -20003, nothing written; the FFT path gives
// -20001 without workspace or plan. Any domain other than 0 and 1 writes nothing
// and returns 0 (polynomial and filter code rely on this exact contract).
errnum qxConvolve(const floatnum* x, sizenum nx, const floatnum* y, sizenum ny, intnum domain, floatnum* cxy);
// Complex convolution; domain other than 0 and 1: -20061.
errnum qxCxConvolve(const complexnum* x, sizenum nx, const complexnum* y, sizenum ny, complexnum* cxy,
                    intnum domain);
errnum cx_conv_direct(const complexnum* x, sizenum nx, const complexnum* y, sizenum ny, complexnum* cxy);
errnum cx_conv_fft(const complexnum* x, sizenum nx, const complexnum* y, sizenum ny, complexnum* cxy);
// *dotProduct = sum of x[i]*y[i] (no conjugate), added from i = 0 upward.
errnum __CxDotProduct(const complexnum* x, const complexnum* y, sizenum n, complexnum* dotProduct);

// Correlation r[k] = sum x[i]*y[i + k - (nx - 1)] (conj(x[i]) for complex data).
// norm 0 none, 1 unbiased (divided by the overlap), 2 biased (divided by
// max(nx, ny)), other -20061. The real routine normalises after whatever the
// computation did (an unknown domain computes nothing) and reports a bad norm in
// place of the computation's code; the complex one normalises only a success.
// qxCorrelate with x == y (same address) and nx == ny takes the autocorrelation path.
errnum qxCorrelate(const floatnum* x, sizenum nx, const floatnum* y, sizenum ny, intnum domain, floatnum* z,
                   intnum norm);
errnum qxCxCorrelation(const complexnum* x, sizenum nx, const complexnum* y, sizenum ny, complexnum* rxy,
                       intnum domain, intnum norm);

// Product of two halfcomplex spectra of length n into xy (distinct from x and y).
// With x == y (same address) it forms the power spectrum |X|^2 instead.
void MultiReFFT(const floatnum* x, const floatnum* y, floatnum* xy, sizenum n);

// 2-D, row-major: x is m1 x n1, y m2 x n2. size 0 full (m1+m2-1) x (n1+n2-1), 1 the
// m1 x n1 block from (m2/2, n2/2), 2 the (m1-m2+1) x (n1-n2+1) block from
// (m2-1, n2-1) (-20008 unless m1 >= m2 and n1 >= n2); other sizes -20061.
errnum qxConvolve_2D(const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2,
                     floatnum* cxy, intnum size, intnum domain);
errnum qxCxConvolve_2D(const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2, sizenum n2,
                       complexnum* cxy, intnum size, intnum domain);
// Full 2-D correlation: element (r, c) holds lag (r - (m1-1), c - (n1-1)).
errnum qxCorrelation_2D(const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2,
                        floatnum* rxy, intnum domain);
errnum qxCxCorrelation_2D(const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2,
                          sizenum n2, complexnum* rxy, intnum domain);

// --- deconvolution --------------------------------------------------------------
// u = y / x (polynomial quotient, ny - nx + 1 values into h, which may be y).
// Spectral division at a power-of-two length when no bin of x's spectrum is near
// zero, else the impulse response of the direct-form filter y(z)/x(z). -20003 an
// empty input or an x of zeros only, -20008 nx > ny, -20001 no memory or plan.
errnum qxDeconvolve(const floatnum* y, sizenum ny, const floatnum* x, sizenum nx, floatnum* h);
// y and x are zero-padded workspaces of n values (a power of two); the quotient
// lands in the first ny - nx + 1 values of y; x is overwritten.
errnum DeconvCore(floatnum* y, floatnum* x, sizenum n, sizenum ny, sizenum nx);
// xReal /= yReal for two halfcomplex spectra of length n (a power of two).
void Divide(floatnum* xReal, const floatnum* yReal, sizenum n);

// --- streaming moving sums and modulator ------------------------------------------
// Moving sums (not averages: gain N per stage). State is the caller's; splitting a
// stream into blocks gives the same output bit for bit. The cascaded core does
// nothing unless stages, x_len, N > 0 and 0 <= *ibuf_cnt < N. ibuf is stages x N.
errnum qxReCascadedMovingAverage(floatnum* x, sizenum x_len, sizenum stages, sizenum N, floatnum* states,
                                 floatnum* ibuf, sizenum* ibuf_cnt);
errnum qxCxCascadedMovingAverage(complexnum* x, sizenum x_len, sizenum stages, sizenum N, complexnum* states,
                                 complexnum* ibuf, sizenum* ibuf_cnt);
// One sum per complete block of N samples, written over x[0], x[1], ...; a count
// outside 0 .. N-1 restarts the block as a reset would.
errnum qxReDecimatedMovingAverage(floatnum* x, sizenum x_len, sizenum N, floatnum* state, sizenum* cnt,
                                  intnum reset, sizenum* out_len);
errnum qxCxDecimatedMovingAverage(complexnum* x, sizenum x_len, sizenum N, complexnum* state, sizenum* cnt,
                                  intnum reset, sizenum* out_len);
// x *= exp(i(phi + 2 pi fc/fs t)); *initial_phase becomes the following phase,
// wrapped into [0, 2 pi).
errnum qxCxComplexModulator(complexnum* x, sizenum x_len, floatnum fc, floatnum fs, floatnum* initial_phase);
errnum qxReComplexModulator(const floatnum* x, sizenum x_len, floatnum fc, floatnum fs, floatnum* initial_phase,
                            complexnum* y);

// --- running integral, differences, unwrapping -----------------------------------
// method 0 trapezoid, 1 Simpson, 2 Simpson 3/8, 3 Bode; the samples beyond the ends
// come from xInit/xFinal. y may be x (or null: x is overwritten).
errnum qxIntegrate(floatnum* x, sizenum n, floatnum dx, const floatnum* xInit, const floatnum* xFinal, floatnum* y,
                   intnum method);
// diffType 0 central, 1 fourth-order central, 2 forward, 3 backward.
errnum qxDifference(floatnum* x, sizenum n, floatnum dx, const floatnum* xInit, const floatnum* xFinal,
                    intnum diffType, floatnum* y);
// phaseType 0 rad, 1 rad in / deg out, 2 deg, 3 deg in / rad out (others as 0).
errnum qxUnWrap1D(floatnum* phase, intnum phaseType, sizenum n);
