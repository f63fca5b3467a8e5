// Middle-level crossings with hysteresis, pulse measurement and cycle RMS/mean.
#pragma once
#include "kestrel/wmeas.h"

// Declares the crossing record and the functions that build and use it. CrossPoints fills an array
// of these records, the pulse functions derive their times from neighbouring records, and
// qxRMSandAverage builds on the pulse result. The pulse functions and qxRMSandAverage take the
// reference levels by pointer because percent levels are replaced by absolute ones in place.
struct nCrossPoint {
    floatnum time;  // sample units offset by initialX
    intnum slope;   // 1 rising, 0 falling
    // Index of the sample just after the crossing, which therefore lies between nextPoint - 1 and
    // nextPoint.
    sizenum nextPoint;
};

floatnum interpolateCrossTime(floatnum refVolts, floatnum initialX, const floatnum* wfm, sizenum i);
// The caller owns crossPoint. actualNum is set even when too few crossings make the call fail.
errnum CrossPoints(floatnum initialX, const floatnum* wfm, sizenum wfmSize, floatnum refVolts, floatnum hystVolts,
                   intnum polarity, intnum export_mode, nCrossPoint* crossPoint, sizenum maxNum, sizenum* actualNum);
errnum qxPulseMeasurementEx(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                            sizenum* histogram, intnum method, intnum refLevelUnits, sizenum edgeNum, intnum polarity,
                            intnum export_mode, floatnum* lowRefLevel, floatnum* midRefLevel,
                            floatnum* highRefLevel, floatnum* period, floatnum* pulseDuration,
                            floatnum* pulseCenter, floatnum* dutyCycle, intnum newAlgorithm);
errnum qxPulseMeasurement(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                          sizenum* histogram, intnum method, intnum refLevelUnits, sizenum edgeNum, intnum polarity,
                          floatnum* lowRefLevel, floatnum* midRefLevel, floatnum* highRefLevel, floatnum* period,
                          floatnum* pulseDuration, floatnum* pulseCenter, floatnum* dutyCycle, intnum newAlgorithm);
void PeriodRMSandAverage(sizenum startpoint, sizenum endpoint, const floatnum* wfm, floatnum* PeriodRMS,
                         floatnum* PeriodAvg);
// Takes the same half-open sample range as PeriodRMSandAverage.
void PeriodRSS(sizenum startpoint, sizenum endpoint, const floatnum* wfm, floatnum* rss);
errnum qxRMSandAverage(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                       sizenum* histogram, intnum method, intnum refLevelUnits, sizenum edgeNum, intnum polarity,
                       floatnum* lowRefLevel, floatnum* midRefLevel, floatnum* highRefLevel, floatnum* cycleAvg,
                       floatnum* cycleRMS, floatnum* startingTime, floatnum* endingTime, intnum newAlgorithm);
