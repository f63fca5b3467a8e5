/* Decimation entry points: keep every D-th sample, or replace each block of D
   samples by its mean, in place on the caller's array (no anti-alias filter).

   The continuous forms carry their position and an unfinished averaging block in
   state the caller holds and hands back on every call; over any split into blocks
   the stream gives exactly what one call over the concatenated input gives.
   On every error the array is left with 0 elements. */
#ifndef KESTREL_RESAMPLE_H
#define KESTREL_RESAMPLE_H
#include "kestrel/types.h"

/* Reports in *dsperr; returns 0, or the host's own code when the final resize fails. */
KESTREL_API errnum DecimateEKP(FlNum1DH xHandle, sizenum* decFactor, JXBoolean* avg, errnum* dsperr);
KESTREL_API errnum CxDecimate_H(CxNum1DH xH, sizenum decFactor, intnum average);
KESTREL_API errnum DecimateContinuous_H(FlNum1DH xH, sizenum decFactor, intnum averaging, sizenum* startIndex,
                                        intnum reset, sizenum* nSigInBuffer, floatnum* sumForAverage);
KESTREL_API errnum CxDecimateContinuous_H(CxNum1DH xH, sizenum decFactor, intnum averaging, sizenum* startIndex,
                                          intnum reset, sizenum* nSigInBuffer, complexnum* sumForAverage);

/* Rational resampling by interpolation/decimation through an odd-length real filter;
   the buffer, startIndex and signalSizeInBuffer are the caller's stream state
   (reset != 0 sizes and empties the buffer). Any error empties y and the buffer. */
KESTREL_API errnum RationalResample_H(FlNum1DH xH, sizenum interpolation, sizenum decimation, intnum reset,
                                      sizenum* startIndex, FlNum1DH filterH, FlNum1DH bufferH,
                                      sizenum* signalSizeInBuffer, FlNum1DH yH);
KESTREL_API errnum CxRationalResample_H(CxNum1DH xH, sizenum interpolation, sizenum decimation, intnum reset,
                                        sizenum* startIndex, FlNum1DH filterH, CxNum1DH bufferH,
                                        sizenum* signalSizeInBuffer, CxNum1DH yH);
/* Channel-major 2-D arrays (channels x samples); every channel shares the state.
   An input with no channels returns 0 with y empty and the state untouched. */
KESTREL_API errnum RationalResampleMultiCh_H(FlNum2DH xH, sizenum interpolation, sizenum decimation, intnum reset,
                                             sizenum* startIndex, FlNum1DH filterH, FlNum2DH bufferH,
                                             sizenum* signalSizeInBuffer, FlNum2DH yH);
KESTREL_API errnum CxRationalResampleMCh_H(CxFlNum2DH xH, sizenum interpolation, sizenum decimation, intnum reset,
                                           sizenum* startIndex, FlNum1DH filterH, CxFlNum2DH bufferH,
                                           sizenum* signalSizeInBuffer, CxFlNum2DH yH);

/* Arbitrary-rate resampling through an oversampled prototype low-pass: hHandle holds
   its taps, max_dec of them per input sample. Every output is a weighted sum of the
   input samples around its time (correlation form, scaled by the tap spacing), read
   at the output time's fractional position; timing_jitter 1 takes the nearest
   prototype tap, any other value interpolates linearly between taps. */
typedef struct JX_PFILTER {
    FlNum1DH hHandle;
    sizenum max_dec;
} JX_PFILTER;

typedef struct JX_RESAMPLE_CONFIG {
    floatnum T; /* output period in input samples */
    intnum timing_jitter;
    floatnum start_time; /* time of the first output, in input samples */
    JX_PFILTER prototype_filter;
} JX_RESAMPLE_CONFIG;

typedef struct JX_RESAMPLE_VARIABLE_CONFIG {
    intnum timing_jitter;
    JXBoolean bandLimiting;
    JX_PFILTER prototype_filter;
} JX_RESAMPLE_VARIABLE_CONFIG;

/* Constant-rate stream state, held by the caller between calls; reset != 0 sizes its
   two buffers and sets its timing from the configuration. */
#define KESTREL_RESAMPLE_STATE(Name, PreconditionH) \
    typedef struct Name {                           \
        PreconditionH preConditionBufferH;          \
        sizenum preConditionLen;                    \
        FlNum1DH extractFilterBufferH;              \
        floatnum extractFilterScaling;              \
        sizenum extractFilterLeftLen;               \
        sizenum extractFilterRightLen;              \
        intnum extractFilterMethod;                 \
        floatnum T;                                 \
        floatnum offset;                            \
        sizenum index;                              \
    } Name
KESTREL_RESAMPLE_STATE(JX_RESAMPLE_STATE_INFO, FlNum1DH);
KESTREL_RESAMPLE_STATE(CX_JX_RESAMPLE_STATE_INFO, CxFlNum1DH);

/* Constant rate: an output every T input samples, continuously across calls. y holds
   ceil((buffered + new samples) / T) elements, the first *out_len of them outputs.
   Times are checked before any sample is read: -20068 a non-finite T, start time or
   offset, -20140 T <= 0, -20017 a time whose integer part leaves int32; -20075 a
   window wider than the state's buffers, -20076 more outputs than y holds.
   Resample_Const clears y and the whole state on any error; CxResample_Const does so
   only when a resize fails, and otherwise keeps its state (y empty when the arguments
   were refused, else at its size with *out_len outputs). */
KESTREL_API errnum Resample_Const(FlNum1DH xH, JX_RESAMPLE_STATE_INFO* state, JX_RESAMPLE_CONFIG* config,
                                  intnum reset, FlNum1DH yH, sizenum* out_len, intnum bandLimit);
KESTREL_API errnum CxResample_Const(CxFlNum1DH xH, CX_JX_RESAMPLE_STATE_INFO* state, JX_RESAMPLE_CONFIG* config,
                                    intnum reset, CxFlNum1DH yH, sizenum* out_len, intnum bandLimit);

/* Variable rate: outputs at the caller's times (in input samples from x[0]; samples
   before x[0] count as zero). The real form writes the outputs over the first
   *out_len times; the complex form into yH, sized to the number of times. The
   unprocessed times and *last_sample_time come back shifted by *xLeftOverIdx, the
   number of leading samples of x the next call no longer needs. -20008 when the
   output array is also the input (or, for the real form, the prototype's taps). */
KESTREL_API errnum Resample_Variable(FlNum1DH xH, FlNum1DH timeH, JX_RESAMPLE_VARIABLE_CONFIG* config,
                                     floatnum* last_sample_time, sizenum* out_len, sizenum* xLeftOverIdx);
KESTREL_API errnum CxResample_Variable(CxFlNum1DH xH, CxFlNum1DH yH, FlNum1DH timeH,
                                       JX_RESAMPLE_VARIABLE_CONFIG* config, floatnum* last_sample_time,
                                       sizenum* out_len, sizenum* xLeftOverIdx);

#endif
