// One waveform measurement chosen by a function code (0..33).
#pragma once
#include "kestrel/wmeas.h"

// Declares one entry point that takes its reference levels by value, so the caller's own levels
// stay unchanged, and hands back times and result through pointers beside a status code.
errnum qxMeasurements_fetch(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                            sizenum* histogram, intnum method, intnum refLevelUnits, intnum measFunction,
                            sizenum edgeNumber, floatnum highRefLevel, floatnum midRefLevel, floatnum lowRefLevel,
                            floatnum* startingTime, floatnum* endingTime, floatnum* result, intnum newAlgorithm);
