/*
 * Measures one transition of a waveform: slew rate, duration, start and end times, and the
 * undershoot and overshoot on either side. After the shared preamble the core fills a local array,
 * which is then spread over the outputs that are not null.
 */
#include "kestrel/wmeas.h"

#include "JX/source/frame/JXFrame.h"
#include "measurement/StateLevels.h"
#include "measurement/TransMeasurement.h"

errnum TransMeas(FlNum1DH xH, floatnum Xo, floatnum dx, uint32_t polarity, sizenum edgeNum, nRefStruct* refLevel,
                 nPercentStruct* percentLevel, nHistogram** work, floatnum* slewRate, floatnum* transDuration,
                 floatnum* startingTime, floatnum* endingTime, floatnum* lowRefLevel, floatnum* midRefLevel,
                 floatnum* highRefLevel, floatnum* PreUnderShoot, floatnum* PreOverShoot, floatnum* PostUnderShoot,
                 floatnum* PostOverShoot, intnum newAlgorithm)
{
    // Guards the dereferences of refLevel, percentLevel and *work below; on failure no output is
    // written.
    errnum e = MeasurementPreamble(refLevel, percentLevel, work);
    if (e != 0) return e;
    double r[8];
    // Percent levels become absolute in the caller's record itself.
    e = qxTransMeasurement(jx::Data(xH), Xo, dx, jx::Count(xH), percentLevel->histogramSize, (*work)->histogram,
                           static_cast<intnum>(percentLevel->percentMethod), refLevel->refLevelUnits, edgeNum,
                           static_cast<intnum>(polarity & 0xFFFFu), &refLevel->lowRefLevel, &refLevel->midRefLevel,
                           &refLevel->highRefLevel, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7],
                           newAlgorithm);
    // The order must match r[0] to r[7] in the core call: r[2] is the starting time and r[5] the
    // overshoot before the edge.
    floatnum* outs[8] = {slewRate, transDuration, startingTime, endingTime,
                         PreUnderShoot, PreOverShoot, PostUnderShoot, PostOverShoot};
    for (int i = 0; i < 8; ++i)
        if (outs[i]) *outs[i] = r[i];
    // Taken from the record after the call, so they carry the core's changes.
    if (lowRefLevel) *lowRefLevel = refLevel->lowRefLevel;
    if (midRefLevel) *midRefLevel = refLevel->midRefLevel;
    if (highRefLevel) *highRefLevel = refLevel->highRefLevel;
    return e;
}
