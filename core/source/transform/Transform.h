// Transforms family: the plan box behind every FFT entry point, the inverse real FFT
// of split spectra, and the power and cross spectra.
#pragma once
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
