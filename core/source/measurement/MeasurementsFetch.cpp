/*
 * Computes one waveform measurement selected by a numeric code and stores it in *result. The code
 * is tested against one group after another, each served by its own routine: state levels,
 * reference levels, RMS and average, pulse and finally transition measurements. Every group
 * returns by itself, so the transition part at the end gets only the codes no earlier group took.
 * The reference levels are worked on as local copies, so conversions never reach the caller.
 * startingTime and endingTime are passed on only for codes 17 and 18 and the transition codes.
 */
#include "measurement/MeasurementsFetch.h"

#include "measurement/PulseMeasurement.h"
#include "measurement/StateLevels.h"
#include "measurement/TransMeasurement.h"
#include "utility/ErrorCodes.h"

errnum qxMeasurements_fetch(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                            sizenum* histogram, intnum method, intnum refLevelUnits, intnum measFunction,
                            sizenum edgeNumber, floatnum highRefLevel, floatnum midRefLevel, floatnum lowRefLevel,
                            floatnum* startingTime, floatnum* endingTime, floatnum* result, intnum newAlgorithm)
{
    double L = lowRefLevel, M = midRefLevel, H = highRefLevel;
    double high = 0.0, low = 0.0, amp = 0.0;
    errnum e = 0;
    const int code = measFunction;
    // An unknown code reports success and leaves *result unwritten. The bound also keeps the later
    // kPolarity index within its 34 entries.
    if (code < 0 || code > 33) return 0;

    if (code <= 2) {
        e = FindStatePeak(wfm, wfmSize, &high, &low);
        amp = high - low;
        *result = code == 0 ? low : (code == 1 ? high : amp);
        return e;
    }
    if (code <= 5) {
        e = FindStateHisto(wfm, wfmSize, histoSize, histogram, &high, &low, &amp);
        *result = code == 3 ? low : (code == 4 ? high : amp);
        return e;
    }
    if (code <= 8) {
        intnum actual;
        // In this group the high level comes first (6) and the low second (7), the reverse of the
        // two groups above.
        e = FindStateAuto(wfm, wfmSize, histoSize, histogram, &actual, &high, &low, newAlgorithm);
        *result = code == 6 ? high : (code == 7 ? low : high - low);
        return e;
    }
    if (code <= 12) {
        // Nonzero units mean the levels are percentages of the amplitude above the low state. With
        // low = 1, amp = 4 and M = 50, M becomes 1 + 200 / 100 = 3. With zero units they are used
        // as given and the waveform is not examined.
        if (refLevelUnits != 0) {
            intnum actual;
            e = qxStateLevels(wfm, initialX, dx, wfmSize, method, histoSize, histogram, &actual, &high, &low, &amp,
                              newAlgorithm);
            // Unlike the groups above, an error here returns before *result is set.
            if (e != 0) return e;
            // Each level code converts only its own level.
            if (code == 9 || code == 12) L = low + (L * amp) / 100.0;
            if (code == 10 || code == 12) M = low + (M * amp) / 100.0;
            if (code == 11 || code == 12) H = low + (H * amp) / 100.0;
        }
        if (code == 9) *result = L;
        if (code == 10) *result = M;
        if (code == 11) *result = H;
        if (code == 12) {
            // Code 12 yields the smaller of the two gaps between neighbouring levels: 1, 3, 4
            // gives 1. A negative gap means the levels are out of order; it is still stored before
            // the error is returned. Equal levels give 0 and pass.
            const double h = (M - L) > (H - M) ? H - M : M - L;
            *result = h;
            if (h < 0.0) return kx::kWfmRefLevelsErr;
        }
        return 0;
    }
    if (code == 13 || code == 14) {
        double rms, avg;
        PeriodRMSandAverage(0, wfmSize, wfm, &rms, &avg);
        *result = code == 13 ? rms : avg;
        return 0;
    }
    if (code == 21) {
        PeriodRSS(0, wfmSize, wfm, result);
        return 0;
    }
    if (code == 17 || code == 18) {
        double avg, rms;
        e = qxRMSandAverage(wfm, initialX, dx, wfmSize, histoSize, histogram, method, refLevelUnits, edgeNumber, -1,
                            &L, &M, &H, &avg, &rms, startingTime, endingTime, newAlgorithm);
        *result = code == 17 ? rms : avg;
        return e;
    }
    // Pulse codes: period, frequency, duration, duty cycle, centre.
    if (code == 15 || code == 16 || (code >= 22 && code <= 25) || code == 30 || code == 31) {
        // Codes 23, 25 and 31 repeat 22, 24 and 30 with polarity 0. Period and frequency use
        // polarity 1.
        const intnum pol = (code == 23 || code == 25 || code == 31) ? 0 : 1;
        double period, duration, centre, duty;
        e = qxPulseMeasurement(wfm, initialX, dx, wfmSize, histoSize, histogram, method, refLevelUnits, edgeNumber,
                               pol, &L, &M, &H, &period, &duration, &centre, &duty, newAlgorithm);
        if (code == 15) *result = period;
        if (code == 16) *result = 1.0 / period;
        if (code == 22 || code == 23) *result = duration;
        if (code == 24 || code == 25) *result = duty;
        if (code == 30 || code == 31) *result = centre;
        return e;
    }
    // Transition codes 19, 20, 26..29, 32, 33.
    static const intnum kPolarity[34] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0};
    // One call fills all six values, and the switch below picks one. Codes 19 and 20 share a slot,
    // as do 32 and 33, and differ only in the polarity from the table, which is 1 for 20, 26, 28
    // and 32.
    double r[6];
    e = qxTransMeasurement(wfm, initialX, dx, wfmSize, histoSize, histogram, method, refLevelUnits, edgeNumber,
                           kPolarity[code], &L, &M, &H, &r[0], &r[1], startingTime, endingTime, &r[2], &r[3], &r[4],
                           &r[5], newAlgorithm);
    // r: slew, duration, pre-under, pre-over, post-under, post-over.
    switch (code) {
    case 19: case 20: *result = r[1]; break;
    case 26: *result = r[2]; break;
    case 27: *result = r[3]; break;
    // Code 28 takes the post-over slot and 29 the post-under slot, so here the slots do not follow
    // the code order.
    case 28: *result = r[5]; break;
    case 29: *result = r[4]; break;
    default: *result = r[0]; break;  // 32, 33
    }
    return e;
}
