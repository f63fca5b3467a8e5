// Transforms family: the plan box behind every FFT entry point, the inverse real FFT
// of split spectra, and the power and cross spectra.
#pragma once
#include <cstdint>

#include "kestrel/types.h"
#include "kestrel/yvfft.h"

// Plan box. A slot (yvfft_table***) is a location the host keeps for one call site;
// it holds null or a one-word cell, which holds null or the slot's current plan.
// Makes the cell hold a plan of length n: 0, or -20001 when the cell or the plan
// cannot be had. A cell is registered with the host's clean-up exactly once.
errnum JX_create_yvfft_table(yvfft_table*** tbl, sizenum n);
// The clean-up procedure: releases the cell's plan and frees the cell.
void JX_destroy_yvfft_table(yvfft_table** tbl);
// The plan held through slot tbl (after a successful JX_create_yvfft_table).
inline yvfft_table* SlotPlan(yvfft_table*** tbl)
{
    return **tbl;
}

// x: Re X[k], y: Im X[k] of a Hermitian spectrum of n points. On return x holds the
// real sequence (scaled 1/n); y is scratch.
errnum qxInvReFFT(floatnum* x, floatnum* y, sizenum n);

// Two-sided spectra in DFT order: |X[k]|^2 / n^2 and conj(X[k]) * Y[k] / n^2.
errnum qxSpectrum(floatnum* x, sizenum n);
errnum qxCxSpectrum(const complexnum* x, floatnum* specX, sizenum n);
errnum qxCrossSpectrum_internal(const floatnum* x, const floatnum* y, sizenum istride, sizenum n, floatnum* zr,
                                floatnum* zi, sizenum ostride);
errnum qxCrossSpectrum(const floatnum* x, const floatnum* y, sizenum n, floatnum* zr, floatnum* zi);
errnum qxCxCrossSpectrum(const complexnum* x, const complexnum* y, sizenum n, complexnum* z);

// Chirp-Z transform: y[k] = sum_j x[j] * A^(-j) * W^(j*k), k < samples (samples < 1
// means n); algorithm 0 direct powers, 1 Bluestein's convolution. Every power goes
// through qxCxPow. Codes: n < 1 -20003; algorithm -20061; A then W: Inf/NaN -20068,
// zero -20141; -20001 without workspace.
errnum qxChirpZT(const floatnum* x, sizenum n, intnum algorithm, complexnum A, complexnum W, complexnum* y,
                 sizenum samples);
errnum qxCxChirpZT(const complexnum* x, sizenum n, intnum algorithm, complexnum A, complexnum W, complexnum* y,
                   sizenum samples);
// The n-point sequence (n < 1 means m) whose chirp-Z transform with A and W gives the
// m samples x; with m > n a window of n samples nearest the unit circle is used.
// y null writes over x. m < n -20008; a spiral that repeats within n points
// (some 1 - W^k exactly 0) -20141, nothing written.
errnum qxInvChirpZT(complexnum* x, sizenum m, complexnum A, complexnum W, complexnum* y, sizenum n);
// Coefficients a[0..n-1] (ascending, leading 1 left out) of the monic polynomial with
// roots x[0..n-1]; the roots are put in Leja order first. -20001 without scratch.
errnum PolyRoots2Coefs(complexnum* x, sizenum n, complexnum* a);
// z[i] = x[i] * y[i]; z may be x or y. -20003 for n < 1.
errnum CxMul1D(const complexnum* x, sizenum n, const complexnum* y, complexnum* z);
// y[i] = x[i] * z, or x[i] *= z when y is null.
errnum CxNumMulArray(complexnum* x, sizenum n, complexnum z, complexnum* y);
void CxSwap(complexnum* x, complexnum* y);
// --- DCT and DST -----------------------------------------------------------------
// Orthonormal DCT-II forward and DCT-III inverse; DST-I, unscaled forward and scaled
// by 2/(N+1) backward. Strides count elements; in-place use with a stride is safe
// (every input is read into the workspace before the first output is written).
// Plans: length 2N (odd N) or N (even N) for the DCT, 2N+2 for the DST.
// Workspace (doubles): forward DCT 4N odd / 2N even, inverse DCT 4N, DST 4(N+1).
errnum qxDCT_1D(yvfft_table* tbl, const floatnum* x, sizenum nx, floatnum* y, sizenum istrade, sizenum ostrade,
                sizenum nDCTSize, floatnum* workspace);
errnum DCT_1D_Odd(yvfft_table* tbl, const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n,
                  floatnum* workspace);
errnum DCT_1D_Even(yvfft_table* tbl, const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n,
                   floatnum* workspace);
errnum qxInvDCT_1D(const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n, floatnum* workspace,
                   yvfft_table* tbl);
errnum InvDCT_1D_Odd(const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n,
                     floatnum* workspace, yvfft_table* tbl);
errnum InvDCT_1D_Even(const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n,
                      floatnum* workspace, yvfft_table* tbl);
errnum qxDST_1D(yvfft_table* tbl, const floatnum* x, sizenum nx, floatnum* y, sizenum istride, sizenum ostride,
                sizenum nDSTSize, floatnum* workspace);
errnum qxInvDST_1D(const floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum n, floatnum* workspace,
                   yvfft_table* tbl);
// 2-D transforms of a row-major m x n matrix: tbl1 the column plan (length from m),
// tbl2 the row plan (length from n). y may be x.
errnum qxDCT_2D(const floatnum* x, floatnum* y, sizenum m, sizenum n, yvfft_table* tbl1, yvfft_table* tbl2);
errnum qxInvDCT_2D(const floatnum* x, floatnum* y, sizenum m, sizenum n, yvfft_table* tbl1, yvfft_table* tbl2);
errnum qxDST_2D(const floatnum* x, floatnum* y, sizenum m, sizenum n, yvfft_table* tbl1, yvfft_table* tbl2);
errnum qxInvDST_2D(const floatnum* x, floatnum* y, sizenum m, sizenum n, yvfft_table* tbl1, yvfft_table* tbl2);
// sqrt(N) for i = 0, sqrt(2N) e^(+i pi i/(2N)) for 0 < i < N; -20999 otherwise.
errnum DCTCoeff(sizenum N, sizenum i, floatnum* re, floatnum* im);
// X[i] of the halfcomplex array x of even length N.
void GetReFFTResult(const floatnum* x, sizenum N, sizenum i, floatnum* Re, floatnum* Im);
// Top-left min(m1,m2) x min(n1,n2) block of in (m1 x n1) into out (m2 x n2, already zeroed).
void ZeroPadding2(const floatnum* in, sizenum m1, sizenum n1, floatnum* out, sizenum m2, sizenum n2);
// Plan length and workspace size (doubles) of the 1-D paths, in 64 bits.
inline int64_t DCTPlanLength(int64_t n) { return n % 2 ? 2 * n : n; }
inline int64_t DSTPlanLength(int64_t n) { return 2 * n + 2; }
inline int64_t DCTWorkspace(int64_t n) { return n % 2 ? 4 * n : 2 * n; }
inline int64_t InvDCTWorkspace(int64_t n) { return 4 * n; }
inline int64_t DSTWorkspace(int64_t n) { return 4 * (n + 1); }

// --- Hilbert and Hartley transforms (in place; each takes its own plan reference) --
errnum qxFastHilbertTransform(floatnum* x, sizenum n);
errnum qxInvFastHilbertTransform(floatnum* x, sizenum n);
errnum qxFHT(floatnum* x, sizenum n);
errnum qxInvFHT(floatnum* x, sizenum n);

// --- Zak transform -------------------------------------------------------------------
// Bins index .. index+out_len-1 (mod N = M*fft_len) of the N-point DFT of x folded to
// N samples, through M FFTs of length fft_len on the plan tbl. An input longer than N
// is folded in place (its first N elements receive the sums).
errnum qxCxDZT(yvfft_table* tbl, complexnum* x, sizenum x_len, sizenum M, sizenum fft_len, sizenum index,
               complexnum* Y, sizenum out_len);
errnum qxReDZT(yvfft_table* tbl, floatnum* x, sizenum x_len, sizenum M, sizenum fft_len, sizenum index,
               complexnum* Y, sizenum out_len);
// Y[i] += X[(offset + i) mod fft_len] * e^(-2 pi i f (delay + i)), by a phasor recurrence.
void AddToOutputSpectrumCx(const floatnum* x_re, const floatnum* x_im, sizenum fft_len, complexnum* Y,
                           sizenum out_len, sizenum offset, floatnum f, sizenum delay);
void AddToOutputSpectrumHC(const floatnum* x, sizenum fft_len, complexnum* Y, sizenum out_len, sizenum offset,
                           floatnum f, sizenum delay);
// X[idx] of the halfcomplex array x of length n.
void GetValueFromHCSpectrum(const floatnum* x, sizenum n, sizenum idx, floatnum* re, floatnum* im);
