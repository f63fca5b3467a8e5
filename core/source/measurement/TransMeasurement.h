// Transition measurement: edges between the low and high reference levels, their
// times, slew rate and the over- and undershoot around them.
#pragma once
#include "kestrel/wmeas.h"

// Describes edges and the measurements made from them. One nEdge stores each pair of level
// crossings twice, by level and by time: on a rising edge (slope 1) the first crossing is the low
// one, on a falling edge the high one. EdgeTimes takes a writable array of these records, and the
// two OverUnderShoot functions read the same type as const. Functions return an errnum and pass
// their results through pointers.
struct nEdge {
    intnum lowIndex, highIndex;       // sample just after the low / high crossing
    intnum firstIndex, secondIndex;   // the same in time order
    floatnum lowTime, highTime, firstTime, secondTime;
    intnum slope;                     // 1 rising, 0 falling
};

errnum EdgeTimes(floatnum initialX, const floatnum* wfm, sizenum wfmSize, floatnum lowVolts, floatnum highVolts,
                 nEdge* edgeTime, sizenum maxNum, sizenum* actualNum);
errnum FindWaveformMaxMin(const floatnum* wfm, sizenum wfmSize, intnum transition, floatnum* max, floatnum* min);
// UnderShoot comes before OverShoot and both are plain floatnum pointers, so swapped arguments
// still compile.
errnum OverUnderShoot_PreTran(floatnum Xo, const floatnum* wfm, sizenum wfmSize, sizenum numCross, sizenum maxCross,
                              const nEdge* edgeTimes, intnum polarity, floatnum voltageLow, floatnum voltageHigh,
                              floatnum voltageAmp, floatnum* UnderShoot, floatnum* OverShoot, intnum newAlgorithm);
errnum OverUnderShoot_PostTran(floatnum Xo, const floatnum* wfm, sizenum wfmSize, sizenum numCross, sizenum maxCross,
                               const nEdge* edgeTimes, intnum polarity, floatnum voltageLow, floatnum voltageHigh,
                               floatnum voltageAmp, floatnum* UnderShoot, floatnum* OverShoot, intnum newAlgorithm);
// Here wfm comes before initialX, the reverse of EdgeTimes.
errnum qxTransMeasurement(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                          sizenum* histogram, intnum method, intnum refLevelUnits, sizenum edgeNum, intnum polarity,
                          floatnum* lowRefLevel, floatnum* midRefLevel, floatnum* highRefLevel, floatnum* slewRate,
                          floatnum* transDuration, floatnum* startingTime, floatnum* endingTime,
                          floatnum* PreUnderShoot, floatnum* PreOverShoot, floatnum* PostUnderShoot,
                          floatnum* PostOverShoot, intnum newAlgorithm);
