// Zero-phase IIR filtering, windowless FIR design, the running median and
// Savitzky-Golay smoothing.
#pragma once
#include "kestrel/types.h"

// Forward then backward direct-form filtering over the signal padded with
// max(na, nb) zeros on each side; x1/y1 hold the forward pass's histories, x2/y2 the
// backward pass's, each left as the padded pass ended. y may be x. a, y1 and y2 may
// be null with na <= 0 (both passes FIR).
errnum qxZeroPhaseFiltering(const floatnum* x, sizenum n, const floatnum* a, floatnum* y1, floatnum* y2, sizenum na,
                            const floatnum* b, floatnum* x1, floatnum* x2, sizenum nb, floatnum* y);
// The same for a cascade of second-order (*stage_type 0) or fourth-order (1) stages,
// with the forward state s1 and the backward state s2 (na doubles each). y may be x.
errnum qxZeroPhaseCascadeFiltering(const floatnum* x, sizenum n, const intnum* stage_type, floatnum* a, sizenum na,
                                   floatnum* b, sizenum nb, floatnum* s1, sizenum ns1, floatnum* s2, sizenum ns2,
                                   floatnum* y);
// Padding of the cascade form: its order plus one, a first stage whose upper
// coefficients are all zero counting stage_size/2 orders less. The caller has checked
// that a holds stage_size*stage_num and b (stage_size+1)*stage_num values.
sizenum zeroPhaseCascadeFilteringPaddingLength(sizenum stage_size, sizenum stage_num, const floatnum* a, sizenum na,
                                               const floatnum* b, sizenum nb);

// Truncated ideal responses, no window: type 0 lowpass (fl), 1 highpass (fl), 2
// bandpass and 3 bandstop (fl < fh); taps coefficients, symmetric.
errnum qxFIRCoef(intnum type, floatnum fs, floatnum fl, floatnum fh, sizenum taps, floatnum* coef);
errnum LPFirCoefs(floatnum fs, floatnum fc, sizenum n, floatnum* coef);
errnum HPFirCoefs(floatnum fs, floatnum fc, sizenum n, floatnum* coef);
errnum BPFirCoefs(floatnum fs, floatnum fl, floatnum fh, sizenum n, floatnum* coef);
errnum BSFirCoefs(floatnum fs, floatnum fl, floatnum fh, sizenum n, floatnum* coef);

// Running median over rLeft samples before and rRight after each sample (rRight < 0:
// rLeft), zeros beyond both ends; even windows give the mean of the middle two. A
// window holding a NaN gives NaN. y may be x.
errnum qxMedianFilter(const floatnum* x, sizenum n, sizenum rLeft, sizenum rRight, floatnum* y);

// Savitzky-Golay: filterCoef (F x F) = A (A'WA)^-1 A'W and diffCoef ((p+1) x F) =
// (A'WA)^-1 A'W for the Vandermonde A of t = -F/2 .. F/2 and W = diag(|weight|)
// (weight null: W = I; diffCoef null: not wanted).
errnum qxSavitzkyGolayCoef(intnum polyOrder, intnum frameSize, const floatnum* weight, floatnum* filterCoef,
                           floatnum* diffCoef);
// Smooths x (nx >= frameSize) into y, the edge rows of the matrix serving the first
// and last frames. y must not overlap x.
errnum qxSavitzkyGolayFiltering(const floatnum* x, sizenum nx, sizenum polyOrder, sizenum frameSize,
                                const floatnum* weight, floatnum* y);
// Rows [1, t, .., t^p] for t = startX .. endX, row-major.
errnum CreatePolyFitVanderMatrix(sizenum polyOrder, sizenum startX, sizenum endX, floatnum* A);
