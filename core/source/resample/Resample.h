// Decimation cores (one-shot and continuous, real and complex).
#pragma once
#include "kestrel/resample.h"
#include "kestrel/types.h"

errnum qxDecimate(const floatnum* x, sizenum n, sizenum D, intnum avg, floatnum* y);
// y absent: x is overwritten. nY is the room in y.
errnum qxCxDecimate(complexnum* x, sizenum nX, sizenum decFactor, intnum average, complexnum* y, sizenum nY);

// nOut: the outputs this call delivers, from qxDecimateContinuousCount on the same state.
errnum qxDecimateContinuous(floatnum* x, sizenum nX, sizenum decFactor, intnum averaging, sizenum* startIndex,
                            sizenum* nSigInBuffer, floatnum* sumForAverage, floatnum* y, sizenum nOut);
errnum qxCxDecimateContinuous(complexnum* x, sizenum nX, sizenum decFactor, intnum averaging,
                              sizenum* startIndex, sizenum* nSigInBuffer, complexnum* sumForAverage,
                              complexnum* y, sizenum nOut);

// Outputs a continuous call over n samples delivers from this state; may be <= 0.
// Formed in 64 bits; the state must have passed qxDecimateStateCheck.
int64_t qxDecimateContinuousCount(sizenum n, sizenum D, intnum averaging, sizenum startIndex,
                                  sizenum nSigInBuffer);
// -20140 D < 1; -20059 negative startIndex or nSigInBuffer; -20046 an open averaging
// block that cannot be (nSigInBuffer >= D, or startIndex not D - nSigInBuffer).
errnum qxDecimateStateCheck(sizenum D, intnum averaging, sizenum startIndex, sizenum nSigInBuffer);

// --- rational resampling by L/M (odd real filter, caller-held buffer) --------
// nOut formed in 64 bits; -20001 when it leaves int32.
errnum qxComputeOutputLength(sizenum nTotal, sizenum interpolation, sizenum decimation, sizenum* startIndex,
                             sizenum nFilter, sizenum* nOutput);
errnum qxRationalResample(const floatnum* x, sizenum nX, sizenum interpolation, sizenum decimation,
                          sizenum* startIndex, const floatnum* filter, sizenum nFilter, floatnum* buffer,
                          sizenum nBuffer, sizenum* signalSizeInBuffer, floatnum* y, sizenum nOut);
errnum qxCxRationalResample(const complexnum* x, sizenum nX, sizenum interpolation, sizenum decimation,
                            sizenum* startIndex, const floatnum* filter, sizenum nFilter, complexnum* buffer,
                            sizenum nBuffer, sizenum* signalSizeInBuffer, complexnum* y, sizenum nOut);
// Channel-major rows of x (stride nX), buffer (stride nBuffer) and y (stride nOut).
errnum qxRationalResampleMultiCh(const floatnum* x, sizenum nX, sizenum numOfCh, sizenum interpolation,
                                 sizenum decimation, sizenum* startIndex, const floatnum* filter, sizenum nFilter,
                                 floatnum* buffer, sizenum nBuffer, sizenum* signalSizeInBuffer, floatnum* y,
                                 sizenum nOut);
errnum qxCxRationalResampleMCh(const complexnum* x, sizenum nX, sizenum numOfCh, sizenum interpolation,
                               sizenum decimation, sizenum* startIndex, const floatnum* filter, sizenum nFilter,
                               complexnum* buffer, sizenum nBuffer, sizenum* signalSizeInBuffer, complexnum* y,
                               sizenum nOut);
