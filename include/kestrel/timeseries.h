/* Time-domain processing entry points: convolution and correlation of sequences
   and matrices.

   1-D outputs hold nx + ny - 1 values; correlation index k is lag k - (nx - 1)
   (conj(x) for complex data). Domain 0 sums directly, 1 goes through the FFT. */
#ifndef KESTREL_TIMESERIES_H
#define KESTREL_TIMESERIES_H
#include "kestrel/types.h"

/* The code goes to *dsperr; the functions return 0. On any error cHandle is
   emptied; an unknown *domain is -20061. */
KESTREL_API errnum Convolution(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain,
                               errnum* dsperr);
/* norm 0 none, 1 unbiased (by the overlap count), 2 biased (by max(nx, ny)). */
KESTREL_API errnum Rxy80(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain, intnum norm,
                         errnum* dsperr);
KESTREL_API errnum Rxy(FlNum1DH xHandle, FlNum1DH yHandle, FlNum1DH cHandle, intnum* domain, errnum* dsperr);
/* In place: the n values become the 2n - 1 lags (FFT domain). After a core error the
   array keeps its 2n - 1 elements. */
KESTREL_API errnum AutoCorrelation80(FlNum1DH xHandle, intnum norm, errnum* dsperr);
KESTREL_API errnum AutoCorrelation(FlNum1DH xHandle, errnum* dsperr);
/* ConvOrCorr 0 convolves (Norm ignored), other values correlate. Returns the code;
   an empty input leaves cHandle untouched, a failed resize returns the host's code. */
KESTREL_API errnum CxConvolution(CxFlNum1DH xHandle, CxFlNum1DH yHandle, CxFlNum1DH cHandle, intnum Domain,
                                 intnum ConvOrCorr, intnum Norm);

/* 2-D, row-major. Size 0 full, 1 the size of x (block from (m2/2, n2/2)), 2 compact
   (m1-m2+1) x (n1-n2+1). Argument errors leave the output untouched. */
KESTREL_API errnum Convolve_2DH(FlNum2DH xHandle, FlNum2DH yHandle, FlNum2DH cxyHandle, intnum Size, intnum Domain);
KESTREL_API errnum CxConvolve_2DH(CxFlNum2DH xHandle, CxFlNum2DH yHandle, CxFlNum2DH cxyHandle, intnum Size,
                                  intnum Domain);
/* Full correlation: element (r, c) holds lag (r - (m1-1), c - (n1-1)). */
KESTREL_API errnum Correlation_2DH(FlNum2DH xHandle, FlNum2DH yHandle, FlNum2DH rxyHandle, intnum Domain);
KESTREL_API errnum CxCorrelation_2DH(CxFlNum2DH xHandle, CxFlNum2DH yHandle, CxFlNum2DH rxyHandle, intnum Domain);

/* Deconvolution: y (in place) becomes u with y = u * h, ny - nh + 1 values; h is
   not changed. The code goes to *error and is returned; on error y is emptied.
   -20010 a length above 2^23, -20003 an empty or all-zero h or empty y, -20008 nh > ny. */
KESTREL_API errnum Deconvolution(FlNum1DH yHandle, FlNum1DH hHandle, errnum* error);

/* Streaming moving sums (gain N per stage) and the complex modulator, in place,
   with all state held by the caller. They return 0, or -20001 when the host could
   not size a state or output array (nothing is written then). The cascaded forms
   rebuild their state on Reset or when its shape does not match stages x N. */
KESTREL_API errnum ReCascadedMovingAverageH(FlNum1DH xH, sizenum stages, sizenum N, FlNum1DH states, FlNum2DH ibuf,
                                            sizenum* ibuf_cnt, intnum Reset);
KESTREL_API errnum CxCascadedMovingAverageH(CxNum1DH xH, sizenum stages, sizenum N, CxNum1DH states,
                                            CxFlNum2DH ibuf, sizenum* ibuf_cnt, intnum Reset);
/* One sum per block of N samples over the first *out_len elements; not resized. */
KESTREL_API errnum ReDecimatedMovingAverageH(FlNum1DH xH, sizenum N, floatnum* state, sizenum* cnt, intnum reset,
                                             sizenum* out_len);
KESTREL_API errnum CxDecimatedMovingAverageH(CxNum1DH xH, sizenum N, complexnum* state, sizenum* cnt, intnum reset,
                                             sizenum* out_len);
/* x *= exp(i(phase + 2 pi fc/fs t)); *initial_phase becomes the next phase in [0, 2 pi). */
KESTREL_API errnum CxComplexModulatorH(CxNum1DH xH, floatnum fc, floatnum fs, floatnum* initial_phase);
KESTREL_API errnum ReComplexModulatorH(FlNum1DH xH, floatnum fc, floatnum fs, floatnum* initial_phase, CxNum1DH yH);

/* Running integral (Simpson for Integral; method 0 trapezoid, 1 Simpson, 2 Simpson 3/8,
   3 Bode), differences (Derivative central; diffType 0 central, 1 fourth-order
   central, 2 forward, 3 backward) and phase unwrapping, in place. Boundary samples
   come from initial/final. Argument errors empty the array. */
KESTREL_API errnum Integral(FlNum1DH xH, floatnum* initial, floatnum* final, floatnum* dt, errnum* dsperr);
KESTREL_API errnum Integral90(FlNum1DH xH, FlNum1DH initialH, FlNum1DH finalH, floatnum dt, intnum method);
KESTREL_API errnum Derivative(FlNum1DH xH, floatnum* initial, floatnum* final, floatnum* dx, errnum* dsperr);
KESTREL_API errnum Derivative85(FlNum1DH xH, FlNum1DH initialH, FlNum1DH finalH, floatnum* dx, intnum diffType);
/* phaseType 0 rad, 1 rad in / deg out, 2 deg, 3 deg in / rad out; -20008 for an empty array. */
KESTREL_API errnum unWrap85(FlNum1DH xH, intnum phaseType);
KESTREL_API errnum unWrap(FlNum1DH xH, errnum* dsperr);

/* Pulse parameters of one pulse, in samples (no time base): levels from a 101-bin
   histogram, 10/50/90 % timing. The code goes to *dsperr (all ten outputs 0 when it
   is not 0); the result is always 0. */
KESTREL_API errnum PulseParameters(FlNum1DH xH, floatnum* topP, floatnum* baseP, floatnum* amplP, floatnum* delayP,
                                   floatnum* widthP, floatnum* slewRateP, floatnum* fallTimeP, floatnum* riseTimeP,
                                   floatnum* OverShoot, floatnum* UnderShoot, errnum* dsperr);
/* Trigger detection with hysteresis over the rows (channels) of xH; slope 1 rising,
   0 falling. Short settings are padded (level, hysteresis, initial 0; slope 1).
   Triggerh carries each channel's last sample (final -> next initial) and keeps one
   list of at most 50 positions; Triggerh_86 carries the armed state in statusH (one
   entry per channel) and gives ntpts slots per channel. */
KESTREL_API errnum Triggerh(FlNum2DH xH, FlNum1DH levelH, FlNum1DH initialH, FlNum1DH hysterisisH, Int1DH slopeH,
                            sizenum ntptsH, sizenum1DH trigger_indexH, sizenum1DH number_of_triggers_detectedH,
                            Int1DH trigger_detectedH, FlNum1DH finalH, errnum* dsperr);
KESTREL_API errnum Triggerh_86(FlNum2DH xH, FlNum1DH levelH, Int1DH statusH, FlNum1DH hysterisisH, Int1DH slopeH,
                               sizenum ntptsH, sizenum1DH trigger_indexH, sizenum1DH number_of_triggers_detectedH,
                               Int1DH trigger_detectedH);

#endif
