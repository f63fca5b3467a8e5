/* Transform entry points: FFT front ends (1-D and 2-D, complex, real and
   halfcomplex) and power and cross spectra.

   Every entry point takes one plan slot per transform axis (yvfft_table***): a
   pointer-sized location the host keeps for the call site, null before the first
   call, and hands back on every call. The library keeps the call site's plan there
   and registers a clean-up procedure with the host that releases it. */
#ifndef KESTREL_TRANSFORM_H
#define KESTREL_TRANSFORM_H
#include "kestrel/types.h"
#include "kestrel/yvfft.h" /* yvfft_table, the plan a slot holds */

/* 1-D front ends. Forward transforms are unscaled, inverses scaled by 1/n. */
KESTREL_API errnum CxYVFFTH80(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize,
                              intnum shift);
KESTREL_API errnum CxYVFFTH(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl);
KESTREL_API errnum InvCxYVFFTH80(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, intnum shifted);
KESTREL_API errnum InvCxYVFFTH(CxNum1DH xH, CxNum1DH yH, yvfft_table*** tbl);
KESTREL_API errnum ReYVFFTH80(FlNum1DH xH, CxNum1DH yH, yvfft_table*** tbl, sizenum org, sizenum fftSize,
                              intnum shift);
KESTREL_API errnum ReYVFFTH(FlNum1DH xH, CxNum1DH yH, yvfft_table*** tbl);
KESTREL_API errnum ReYVFFTHCH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl);
KESTREL_API errnum InvReYVFFTH80(CxNum1DH xH, FlNum1DH yH, yvfft_table*** tbl, intnum shifted);
KESTREL_API errnum InvReYVFFTH(CxNum1DH xH, FlNum1DH yH, yvfft_table*** tbl);
/* Changes its input array (it serves as the transform's scratch). */
KESTREL_API errnum InvReYVFFTHCH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl);

/* 2-D front ends: tblRow holds the plan along a row (length = columns), tblCol
   the plan along a column (length = rows). */
KESTREL_API errnum CxFFT2D_H(CxFlNum2DH aH, sizenum orgRow, sizenum orgCol, sizenum rowsFFT, sizenum colsFFT,
                             intnum shift, CxFlNum2DH bH, yvfft_table*** tblRow, yvfft_table*** tblCol);
KESTREL_API errnum ReFFT2D_H(FlNum2DH aH, sizenum orgRow, sizenum orgCol, sizenum rowsFFT, sizenum colsFFT,
                             intnum shift, CxFlNum2DH bH, yvfft_table*** tblRow, yvfft_table*** tblCol);
KESTREL_API errnum CxInvFFT2D_H(CxFlNum2DH aH, intnum shifted, CxFlNum2DH bH, yvfft_table*** tblRow,
                                yvfft_table*** tblCol);
KESTREL_API errnum ReInvFFT2D_H(CxFlNum2DH aH, intnum shifted, FlNum2DH bH, yvfft_table*** tblRow,
                                yvfft_table*** tblCol);

/* Two-sided spectra in DFT order: |X[k]|^2/n^2 and conj(X[k])*Y[k]/n^2. */
KESTREL_API errnum SpectrumH(FlNum1DH xH, yvfft_table*** tbl);
KESTREL_API errnum CxSpectrumH(CxNum1DH xH, FlNum1DH specXH, yvfft_table*** tbl);
KESTREL_API errnum CrossSpectrumH(FlNum1DH xH, FlNum1DH yH, CxNum1DH zH, yvfft_table*** tbl);
KESTREL_API errnum CxCrossSpectrumH(CxNum1DH xH, CxNum1DH yH, CxNum1DH zH, yvfft_table*** tbl);

/* Chirp-Z transform: y[k] = sum_j x[j] A^(-j) W^(j k) for k < samples (samples < 1
   means n); algorithm 0 direct powers, 1 Bluestein's convolution. No plan slot. */
KESTREL_API errnum ChirpZT_head(FlNum1DH xH, complexnum* A, complexnum* W, sizenum samples, intnum algorithm,
                                CxNum1DH yH);
KESTREL_API errnum CxChirpZT_head(CxNum1DH xH, complexnum* A, complexnum* W, sizenum samples, intnum algorithm,
                                  CxNum1DH yH);
/* The n-point sequence (n < 1 means the input size m) with the given m transform
   samples; n > m is -20008, a spiral repeating within n points -20141. */
KESTREL_API errnum InvChirpZT_head(CxNum1DH xH, complexnum* A, complexnum* W, sizenum n, CxNum1DH yH);
/* DCT and DST. The DCT is the orthonormal type II transform, its inverse the
   orthonormal type III; the DST is type I, unscaled forward and scaled by 2/(N+1)
   backward. The forward transforms take DCTSize/DSTSize (rows, cols in 2-D) points,
   padding the input with zeros or cutting it; 0 or a negative size means the
   input's. The inverses keep the input's size. 2-D: tbl1 holds the plan along the
   columns, tbl2 the plan along the rows. */
KESTREL_API errnum DCT_1DH(FlNum1DH xH, FlNum1DH yH, sizenum DCTSize, yvfft_table*** tbl);
KESTREL_API errnum InvDCT_1DH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl);
KESTREL_API errnum DST_1DH(FlNum1DH xH, FlNum1DH yH, sizenum DSTSize, yvfft_table*** tbl);
KESTREL_API errnum InvDST_1DH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl);
KESTREL_API errnum DCT_2DH(FlNum2DH xH, FlNum2DH yH, sizenum rows, sizenum cols, yvfft_table*** tbl1,
                           yvfft_table*** tbl2);
KESTREL_API errnum DST_2DH(FlNum2DH xH, FlNum2DH yH, sizenum rows, sizenum cols, yvfft_table*** tbl1,
                           yvfft_table*** tbl2);
KESTREL_API errnum InvDCT_2DH(FlNum2DH xH, FlNum2DH yH, yvfft_table*** tbl1, yvfft_table*** tbl2);
KESTREL_API errnum InvDST_2DH(FlNum2DH xH, FlNum2DH yH, yvfft_table*** tbl1, yvfft_table*** tbl2);

/* Hilbert and Hartley transforms of a real signal, in place. The inverse Hilbert
   transform is the negated forward one; the inverse Hartley transform is the forward
   one scaled by 1/n. */
KESTREL_API errnum FastHilbertTransformH(FlNum1DH xH, yvfft_table*** tbl);
KESTREL_API errnum InvFastHilbertTransformH(FlNum1DH xH, yvfft_table*** tbl);
KESTREL_API errnum FHTH(FlNum1DH xH, yvfft_table*** tbl);
KESTREL_API errnum InvFHTH(FlNum1DH xH, yvfft_table*** tbl);

/* Zak transform: bins index .. index+out_len-1 (modulo N = M*fft_len) of the N-point
   DFT of the input folded to N samples. An input longer than N is folded in place:
   its first N elements receive the sums. An empty input gives an empty output and 0. */
KESTREL_API errnum CxDZTH(CxNum1DH xH, sizenum M, sizenum fft_len, sizenum index, sizenum out_len, CxNum1DH yH,
                          yvfft_table*** tbl);
KESTREL_API errnum ReDZTH(FlNum1DH xH, sizenum M, sizenum fft_len, sizenum index, sizenum out_len, CxNum1DH yH,
                          yvfft_table*** tbl);

#endif
