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
