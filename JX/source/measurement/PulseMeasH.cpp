/*
 * Measures single pulses and single cycles of a waveform. Each measurement passes the shared
 * preamble, runs its core on the histogram in *work, and copies the results to the outputs that
 * are not null. The pulse path works on copies of the reference levels, while the cycle path lets
 * the core change the caller's record.
 */
#include "kestrel/wmeas.h"

#include "JX/source/frame/JXFrame.h"
#include "measurement/PulseMeasurement.h"
#include "measurement/StateLevels.h"

errnum PulseMeasEx(FlNum1DH xH, floatnum Xo, floatnum dx, uint32_t polarity, uint32_t export_mode, sizenum pulseNum,
                   nRefStruct* refLevel, nPercentStruct* percentLevel, nHistogram** work, floatnum* period,
                   floatnum* pulseDuration, floatnum* dutyCycle, floatnum* pulseCenter, floatnum* lowRefLevel,
                   floatnum* midRefLevel, floatnum* highRefLevel, intnum newAlgorithm)
{
    // Has to come first: the code below dereferences refLevel, percentLevel and *work without
    // further tests. When it fails, no output is touched.
    errnum e = MeasurementPreamble(refLevel, percentLevel, work);
    if (e != 0) return e;
    // The levels are converted in the outputs; the caller's record stays as it was.
    double lo = refLevel->lowRefLevel, mid = refLevel->midRefLevel, hi = refLevel->highRefLevel;
    double per, dur, duty, centre;
    // Only the low 16 bits of polarity and export_mode count, so 0x10001 acts as 1. The core
    // returns the centre before the duty cycle, the reverse of this function's parameters;
    // swapping them would still compile, as both are doubles.
    e = qxPulseMeasurementEx(jx::Data(xH), Xo, dx, jx::Count(xH), percentLevel->histogramSize, (*work)->histogram,
                             static_cast<intnum>(percentLevel->percentMethod), refLevel->refLevelUnits, pulseNum,
                             static_cast<intnum>(polarity & 0xFFFFu), static_cast<intnum>(export_mode & 0xFFFFu),
                             &lo, &mid, &hi, &per, &dur, &centre, &duty, newAlgorithm);
    // lo, mid and hi went in as the requested levels and now hold whatever the core left there.
    if (lowRefLevel) *lowRefLevel = lo;
    if (midRefLevel) *midRefLevel = mid;
    if (highRefLevel) *highRefLevel = hi;
    if (period) *period = per;
    if (pulseDuration) *pulseDuration = dur;
    if (dutyCycle) *dutyCycle = duty;
    if (pulseCenter) *pulseCenter = centre;
    return e;
}

errnum PulseMeas(FlNum1DH xH, floatnum Xo, floatnum dx, uint32_t polarity, sizenum pulseNum, nRefStruct* refLevel,
                 nPercentStruct* percentLevel, nHistogram** work, floatnum* period, floatnum* pulseDuration,
                 floatnum* dutyCycle, floatnum* pulseCenter, floatnum* lowRefLevel, floatnum* midRefLevel,
                 floatnum* highRefLevel, intnum newAlgorithm)
{
    // The plain form is the extended one with export_mode 0.
    return PulseMeasEx(xH, Xo, dx, polarity, 0, pulseNum, refLevel, percentLevel, work, period, pulseDuration,
                       dutyCycle, pulseCenter, lowRefLevel, midRefLevel, highRefLevel, newAlgorithm);
}

errnum CycleRMSAverage(FlNum1DH xH, floatnum Xo, floatnum dx, sizenum cycleNum, nRefStruct* refLevel,
                       nPercentStruct* percentLevel, nHistogram** work, floatnum* cycleAvg, floatnum* cycleRMS,
                       floatnum* startingTime, floatnum* endingTime, floatnum* lowRefLevel, floatnum* midRefLevel,
                       floatnum* highRefLevel, intnum newAlgorithm)
{
    // As in PulseMeasEx, a failed preamble returns before the records or the workspace are used.
    errnum e = MeasurementPreamble(refLevel, percentLevel, work);
    if (e != 0) return e;
    // Percent levels become absolute in the caller's record itself.
    double avg, rms, t0, t1;
    e = qxRMSandAverage(jx::Data(xH), Xo, dx, jx::Count(xH), percentLevel->histogramSize, (*work)->histogram,
                        static_cast<intnum>(percentLevel->percentMethod), refLevel->refLevelUnits, cycleNum, -1,
                        &refLevel->lowRefLevel, &refLevel->midRefLevel, &refLevel->highRefLevel, &avg, &rms, &t0,
                        &t1, newAlgorithm);
    if (cycleAvg) *cycleAvg = avg;
    if (cycleRMS) *cycleRMS = rms;
    if (startingTime) *startingTime = t0;
    if (endingTime) *endingTime = t1;
    // Read back from the record after the core call, so these outputs agree with what the caller
    // now finds in refLevel.
    if (lowRefLevel) *lowRefLevel = refLevel->lowRefLevel;
    if (midRefLevel) *midRefLevel = refLevel->midRefLevel;
    if (highRefLevel) *highRefLevel = refLevel->highRefLevel;
    return e;
}
