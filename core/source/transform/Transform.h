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
