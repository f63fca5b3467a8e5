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

#endif
