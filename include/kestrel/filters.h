/* Digital filters: IIR filtering with the filter's memory in caller-held arrays.

   The reset byte: 1 keeps the state the arrays hold; any other value clears it. A
   state array of the wrong length is resized and cleared whatever the byte says.
   The in-place entry points report the filter's code through dsperr and return 0,
   or the host's own code when a state array could not be resized. */
#ifndef KESTREL_FILTERS_H
#define KESTREL_FILTERS_H
#include "kestrel/types.h"

/* Cascade of second-order (stage_type 0) or fourth-order (1) stages, a0 = 1 implied:
   aH holds a1..am of each stage, bH b0..bm of each stage, sH m doubles per stage. */
KESTREL_API errnum IIR_Filter2(FlNum1DH xH, intnum* stage_type, FlNum1DH aH, FlNum1DH bH, FlNum1DH sH,
                               JXBoolean* reset, errnum* dsperr);
/* Direct form: y[i] = (sum b[j] x[i-j] - sum_{j>=1} a[j] y[i-j]) / a[0]; x1H holds the
   last nb-1 inputs and y1H the last na-1 outputs, oldest first. Without a it is the
   FIR b, and y1H is not touched. */
KESTREL_API errnum IIR_Filter(FlNum1DH xH, FlNum1DH aH, FlNum1DH bH, FlNum1DH x1H, FlNum1DH y1H, JXBoolean* reset,
                              errnum* dsperr);

/* The same on a complex signal with real coefficients: each part is filtered as the
   real filters would filter it; the states are complex. */
KESTREL_API errnum CxSigIIR_Filter2(CxNum1DH xH, intnum* stage_type, FlNum1DH aH, FlNum1DH bH, CxNum1DH sH,
                                    JXBoolean* reset, errnum* dsperr);
KESTREL_API errnum CxSigIIR_Filter(CxNum1DH xH, FlNum1DH aH, FlNum1DH bH, CxNum1DH x1H, CxNum1DH y1H,
                                   JXBoolean* reset, errnum* dsperr);
/* Direct form with complex coefficients on a complex signal, in place. */
KESTREL_API errnum CxIIR_Filter_H(CxNum1DH xH, CxNum1DH aH, CxNum1DH bH, CxNum1DH x1H, CxNum1DH y1H,
                                  JXBoolean* reset, errnum* dsperr);
/* Direct form with complex coefficients on a real signal into the complex yH; the
   code is the result, and yH is emptied for a negative one. */
KESTREL_API errnum CxIIRReSig_Filter_H(FlNum1DH xH, CxNum1DH yH, CxNum1DH aH, CxNum1DH bH, FlNum1DH x1H,
                                       CxNum1DH y1H, JXBoolean* reset);

/* Zero-phase filtering, in place: the signal padded with zeros on both sides is
   filtered forwards and then backwards, x1H/y1H (s1H) holding the forward pass's
   state and x2H/y2H (s2H) the backward pass's, each left as its padded pass ended.
   reset 0 clears the states, any other value keeps them. The code is the result; the
   signal is never emptied (zeroPhaseFiltH empties its four histories on error). */
KESTREL_API errnum zeroPhaseFiltH(FlNum1DH xH, FlNum1DH aH, FlNum1DH bH, FlNum1DH x1H, FlNum1DH x2H, FlNum1DH y1H,
                                  FlNum1DH y2H, intnum reset);
KESTREL_API errnum zeroPhaseCascadeFiltH(FlNum1DH xH, intnum* stage_type, FlNum1DH aH, FlNum1DH bH, FlNum1DH s1H,
                                         FlNum1DH s2H, intnum reset);

/* IIR cascade design. type 0 lowpass and 1 highpass (cut-off fl; fh is ignored), 2
   bandpass and 3 bandstop (fl < fh <= fs/2); order is the prototype's order N (band
   designs have 2N poles). structure 0 gives second-order stages (aH: a1 a2, bH: b0 b1
   b2 per stage), 1 fourth-order stages (a1..a4, b0..b4); the plain entry points give
   second-order stages for lowpass and highpass and fourth-order ones for the band
   types. The stages feed IIR_Filter2 with the matching stage_type. The code goes to
   dsperr, and both arrays are emptied on any non-zero code; the result is the host's
   code when an array could not be resized. */
KESTREL_API errnum BWCoefs(floatnum* fs, floatnum* fl, floatnum* fh, intnum* order, intnum* type, FlNum1DH aH,
                           FlNum1DH bH, errnum* dsperr);
KESTREL_API errnum BWCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, intnum* order, intnum* type, intnum structure,
                             FlNum1DH aH, FlNum1DH bH, errnum* dsperr);
/* The other families on the same frame and arrays. Chebyshev: r is the pass-band
   ripple in dB (> 0); inverse Chebyshev: r is the stop-band attenuation in dB (> 0),
   reached from the cut-off on; elliptic: ripple r1 and attenuation r2 in dB,
   0 < r1 < r2; Bessel: the cut-offs are -3 dB points. A design whose arithmetic
   overflows gives -20063. */
KESTREL_API errnum ChebyshevCoefs(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r, intnum* order, intnum* type,
                                  FlNum1DH aH, FlNum1DH bH, errnum* dsperr);
KESTREL_API errnum ChebyshevCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r, intnum* order,
                                    intnum* type, intnum structure, FlNum1DH aH, FlNum1DH bH, errnum* dsperr);
KESTREL_API errnum InvChebyshevCoefs(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r, intnum* order,
                                     intnum* type, FlNum1DH aH, FlNum1DH bH, errnum* dsperr);
KESTREL_API errnum InvChebyshevCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r, intnum* order,
                                       intnum* type, intnum structure, FlNum1DH aH, FlNum1DH bH, errnum* dsperr);
KESTREL_API errnum EllipticCoefs(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r1, floatnum* r2, intnum* order,
                                 intnum* type, FlNum1DH aH, FlNum1DH bH, errnum* dsperr);
KESTREL_API errnum EllipticCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, floatnum* r1, floatnum* r2,
                                   intnum* order, intnum* type, intnum structure, FlNum1DH aH, FlNum1DH bH,
                                   errnum* dsperr);
KESTREL_API errnum BesselCoefs(floatnum* fs, floatnum* fl, floatnum* fh, intnum* order, intnum* type, FlNum1DH aH,
                               FlNum1DH bH, errnum* dsperr);
KESTREL_API errnum BesselCoefs90(floatnum* fs, floatnum* fl, floatnum* fh, intnum* order, intnum* type,
                                 intnum structure, FlNum1DH aH, FlNum1DH bH, errnum* dsperr);

/* Windowless FIR design of *taps coefficients: *type 0 lowpass and 1 highpass (cut-off
   fl), 2 bandpass and 3 bandstop (fl < fh); the type is clamped into 0..3 and written
   back. The code goes to err. */
KESTREL_API errnum FIRCoefs(floatnum* fs, floatnum* fl, floatnum* fh, intnum* taps, FlNum1DH coefH, intnum* type,
                            errnum* err);

/* Running median in place over rLeft samples before and rRight after each sample
   (rRight < 0: rLeft), zeros beyond both ends; a window holding a NaN gives NaN.
   MedianFilterEKP uses *rank on both sides and reports through dsperr (emptied on any
   non-zero code); MedianFilter81_H returns the code (emptied on a negative one). */
KESTREL_API errnum MedianFilterEKP(FlNum1DH xHandle, sizenum* rank, errnum* dsperr);
KESTREL_API errnum MedianFilter81_H(FlNum1DH xH, sizenum rLeft, sizenum rRight);

/* Savitzky-Golay smoothing with polynomial order p >= 1 and an odd frame F > p, the
   weights empty or F values (their magnitudes are used). filterCoef receives the
   F x F smoothing matrix, diffCoef (when needDiff is non-zero) the (p+1) x F matrix
   of the polynomial's coefficients. Outputs are emptied on error. */
KESTREL_API errnum SavitzkyGolayCoefH(intnum polyOrder, intnum frameSize, FlNum1DH weight, intnum needDiff,
                                      FlNum2DH filterCoef, FlNum2DH diffCoef);
KESTREL_API errnum SavitzkyGolayFiltH(FlNum1DH xH, intnum polyOrder, intnum frameSize, FlNum1DH weight, FlNum1DH yH);

/* Equiripple FIR design. One band: desired amplitude, edges in the unit of fs, and
   the weight of its error. */
typedef struct ZEBBandParams {
    floatnum amplitude;
    floatnum fLow;
    floatnum fHigh;
    floatnum wRipple;
} ZEBBandParams;
KESTREL_ARRAY1D(BP1D, ZEBBandParams);

/* fKind 0 multiband, 1 differentiator, 2 Hilbert transformer; iter < 1 means 100.
   The code is in dsperr; the result is 2 when the design ran out of memory. */
KESTREL_API errnum Parks(intnum* nCoefs, floatnum* fs, BP1DH bpHandle, intnum* fKind, FlNum1DH cHandle,
                         floatnum* ripple, intnum* iter, errnum* dsperr);

/* Narrow-band (interpolated) FIR: a model filter acting at every interp-th sample
   followed by an interpolation filter; interp 1 leaves IcoefH empty. fltType of the
   cluster: 0..3 lowpass, highpass, bandpass, bandstop, 4 and 5 lowpass and highpass
   built as complements (the delayed input added to the filtered signal). */
typedef struct CoefClust {
    intnum fltType;
    intnum interp;
    FlNum1DH McoefH;
    FlNum1DH IcoefH;
} CoefClust;
KESTREL_API errnum FIRNarrowCoef_head(floatnum* fsr, floatnum* fp, floatnum* fs, floatnum* fc, floatnum* rp,
                                      floatnum* Ar, intnum* fltType, CoefClust* CoefC, errnum* dsperr);
/* The full convolution of x with the pair: (Mtaps-1)*interp + n + Itaps - 1 values. */
KESTREL_API errnum FIRnarrowFilter_head(FlNum1DH xH, CoefClust* coefC, FlNum1DH yH, errnum* dsperr);
KESTREL_API errnum CxSigFIRnarrowFilter_head(CxNum1DH xH, CoefClust* coefC, CxNum1DH yH, errnum* dsperr);

#endif
