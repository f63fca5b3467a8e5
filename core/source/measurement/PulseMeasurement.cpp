/*
 * Measures the width, centre, period and duty cycle of the edgeNum-th pulse, and the mean and RMS
 * over one cycle. The reference levels, converted from percent first when asked, give a middle
 * level and a hysteresis; CrossPoints turns the samples into a list of middle-level crossings, and
 * the pulse is read from neighbouring entries. Crossing times stay in sample units offset by
 * initialX until the last step scales them by dx. qxRMSandAverage runs the pulse measurement first
 * and uses its times to pick the samples to average.
 */
#include "measurement/PulseMeasurement.h"

#include <cmath>
#include <cstdint>

#include "measurement/StateLevels.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

// Interpolates linearly between samples i and i + 1, so i + 1 must be a valid index. With initialX
// 0, i 4, samples 1 and 3 and refVolts 2, d is -2 and the result is 4 + (1 - 2) / -2 = 4.5.
floatnum interpolateCrossTime(floatnum refVolts, floatnum initialX, const floatnum* wfm, sizenum i)
{
    double d = wfm[i] - wfm[i + 1];
    // Equal samples pass the callers' crossing test when both lie on the reference; the numerator
    // is then 0, and this divisor yields time i instead of 0/0.
    if (d == 0.0) d = 1.0;
    return initialX + i + (wfm[i] - refVolts) / d;
}

// Walks the samples once and records a crossing only if the state has changed since the last one,
// so noise around the middle level adds no entries. With refVolts 0.5, hystVolts 0.4 and samples 0
// and 1, the first sample sets kLow and arms, and the pair gives time initialX + 0.5 with slope 1.
// crossPoint must have room for maxNum records.
errnum CrossPoints(floatnum initialX, const floatnum* wfm, sizenum wfmSize, floatnum refVolts, floatnum hystVolts,
                   intnum polarity, intnum export_mode, nCrossPoint* crossPoint, sizenum maxNum, sizenum* actualNum)
{
    enum { kUndecided, kLow, kHigh } state = kUndecided;
    const double up = refVolts + hystVolts, down = refVolts - hystVolts;
    bool armed = false;
    sizenum n = 0;
    for (sizenum i = 0; i < wfmSize - 1 && n < maxNum; ++i) {
        const double x = wfm[i], xn = wfm[i + 1];
        if (x >= up && state != kHigh) {
            state = kHigh;
            armed = true;
        } else if (x <= down && state != kLow) {
            state = kLow;
            armed = true;
        }
        if (armed && (x - refVolts) * (xn - refVolts) <= 0.0) {
            crossPoint[n].time = interpolateCrossTime(refVolts, initialX, wfm, i);
            // The state tells which side the signal came from, so a crossing out of kLow is a
            // rising one.
            crossPoint[n].slope = state == kLow ? 1 : 0;
            crossPoint[n].nextPoint = i + 1;
            ++n;
            armed = false;
        }
    }
    *actualNum = n;
    if (n < maxNum) {
        // Mode 0 needs all maxNum crossings; other modes also accept exactly one fewer.
        if (export_mode == 0 || n < maxNum - 1) return kx::kWfmCrossingsErr;
        // With one crossing short, a last entry of the wanted slope would be a pulse start without
        // an end. For maxNum 3 and polarity 1, rising then falling passes, falling then rising
        // fails.
        if (n > 0 && crossPoint[n - 1].slope == polarity) return kx::kWfmCrossingsErr;
    }
    return 0;
}

errnum qxPulseMeasurementEx(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                            sizenum* histogram, intnum method, intnum refLevelUnits, sizenum edgeNum, intnum polarity,
                            intnum export_mode, floatnum* lowRefLevel, floatnum* midRefLevel,
                            floatnum* highRefLevel, floatnum* period, floatnum* pulseDuration,
                            floatnum* pulseCenter, floatnum* dutyCycle, intnum newAlgorithm)
{
    *period = 0.0;
    *pulseDuration = 0.0;
    *pulseCenter = 0.0;
    *dutyCycle = 0.0;
    if (edgeNum < 1) return kx::kWfmNumberErr;
    if (refLevelUnits != 0) {
        // Overwrites the caller's percent levels with absolute ones.
        errnum e = PercentToAbsolute(wfm, initialX, dx, wfmSize, method, histoSize, histogram, lowRefLevel,
                                     midRefLevel, highRefLevel, newAlgorithm);
        if (e != 0) return e;
    }
    const double L = *lowRefLevel, M = *midRefLevel, H = *highRefLevel;
    // The smaller gap keeps both hysteresis bands within the low and high levels: 1, 5 and 7 give
    // 2. A negative gap means the levels are out of order.
    const double h = (M - L) > (H - M) ? H - M : M - L;
    if (h < 0.0) return kx::kWfmRefLevelsErr;

    const int64_t k = edgeNum;
    // The k-th pulse starts at crossing 2k - 2 or 2k - 1, depending on the first slope, and the
    // period reads crossing 2k, hence 2k + 1 entries.
    const int64_t maxNum = 2 * k + 1;
    // A shortened buffer means the waveform cannot hold the crossings wanted.
    const int64_t cap = MeasureBufferLength(edgeNum, wfmSize);
    nCrossPoint* cross = nullptr;
    if (ZEBAllocateMem(&cross, static_cast<size_t>(cap) * sizeof(nCrossPoint)) != 0 || !cross)
        return kx::kWfmOutOfMemoryErr;
    sizenum found = 0;
    errnum e;
    if (maxNum > cap) {
        // Even one crossing fewer than maxNum exceeds what the waveform can hold.
        e = kx::kWfmCrossingsErr;
    } else {
        e = CrossPoints(initialX, wfm, wfmSize, M, h, polarity, export_mode, cross, static_cast<sizenum>(maxNum),
                        &found);
    }
    if (e == 0) {
        int64_t i = -1;
        if (polarity == -1) {
            // Polarity -1 accepts either slope and counts pairs from the first crossing, so k = 2
            // starts at entry 2.
            i = 2 * k - 2;
        } else {
            int64_t seen = 0;
            for (int64_t j = 0; j < found; ++j)
                if (cross[j].slope == polarity && ++seen == k) {
                    i = j;
                    break;
                }
        }
        // A polarity that matches no crossing, or a pulse whose end was not found.
        if (i < 0 || i + 1 >= found) {
            e = kx::kWfmCrossingsErr;
        } else {
            const double t0 = cross[i].time, t1 = cross[i + 1].time;
            double dur = t1 - t0, centre = (t1 + t0) / 2.0;
            if (export_mode == 0) {
                // In mode 0 CrossPoints succeeds only with all 2k + 1 entries, so entry 2k exists.
                // In other modes period and dutyCycle stay 0.
                const double per = cross[2 * k].time - cross[2 * k - 2].time;
                *dutyCycle = dur / per;
                *period = per * dx;
            }
            *pulseDuration = dur * dx;
            *pulseCenter = initialX + (centre - initialX) * dx;
        }
    }
    // Failures after the allocation also come through here, so the buffer is freed on them too.
    ZEBDisposeMem(cross);
    return e;
}

// Fixes export_mode at 0, so the call fails unless all 2k + 1 crossings are found.
errnum qxPulseMeasurement(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                          sizenum* histogram, intnum method, intnum refLevelUnits, sizenum edgeNum, intnum polarity,
                          floatnum* lowRefLevel, floatnum* midRefLevel, floatnum* highRefLevel, floatnum* period,
                          floatnum* pulseDuration, floatnum* pulseCenter, floatnum* dutyCycle, intnum newAlgorithm)
{
    return qxPulseMeasurementEx(wfm, initialX, dx, wfmSize, histoSize, histogram, method, refLevelUnits, edgeNum,
                                polarity, 0, lowRefLevel, midRefLevel, highRefLevel, period, pulseDuration,
                                pulseCenter, dutyCycle, newAlgorithm);
}

// The sample at endpoint is not read, and endpoint must lie above startpoint because the sums are
// divided by their difference. Samples 3 and 4 give a mean of 3.5 and an RMS of sqrt(12.5).
void PeriodRMSandAverage(sizenum startpoint, sizenum endpoint, const floatnum* wfm, floatnum* PeriodRMS,
                         floatnum* PeriodAvg)
{
    double s = 0.0, s2 = 0.0;
    for (sizenum i = startpoint; i < endpoint; ++i) {
        s += wfm[i];
        s2 += wfm[i] * wfm[i];
    }
    const double count = static_cast<double>(endpoint) - startpoint;
    *PeriodAvg = s / count;
    *PeriodRMS = std::sqrt(s2 / count);
}

// The sum of squares is not divided by the count: samples 3 and 4 give 5, and an empty range gives
// 0.
void PeriodRSS(sizenum startpoint, sizenum endpoint, const floatnum* wfm, floatnum* rss)
{
    double s2 = 0.0;
    for (sizenum i = startpoint; i < endpoint; ++i) s2 += wfm[i] * wfm[i];
    *rss = std::sqrt(s2);
}

errnum qxRMSandAverage(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                       sizenum* histogram, intnum method, intnum refLevelUnits, sizenum edgeNum, intnum polarity,
                       floatnum* lowRefLevel, floatnum* midRefLevel, floatnum* highRefLevel, floatnum* cycleAvg,
                       floatnum* cycleRMS, floatnum* startingTime, floatnum* endingTime, intnum newAlgorithm)
{
    *cycleAvg = 0.0;
    *cycleRMS = 0.0;
    *startingTime = 0.0;
    *endingTime = 0.0;
    double period, duration, centre, duty;
    errnum e = qxPulseMeasurement(wfm, initialX, dx, wfmSize, histoSize, histogram, method, refLevelUnits, edgeNum,
                                  polarity, lowRefLevel, midRefLevel, highRefLevel, &period, &duration, &centre,
                                  &duty, newAlgorithm);
    if (e != 0) return e;
    *startingTime = centre - duration / 2.0;
    *endingTime = *startingTime + period;
    // In double first: a NaN or out-of-range count must not meet an int conversion.
    const double ppd = std::trunc(0.5 + period / dx);
    const double fpd = std::trunc(0.5 + (*startingTime - initialX) / dx);
    // The negated comparison also rejects a NaN period, which would pass a plain ppd < 1.0 test.
    if (!(ppd >= 1.0) || ppd > wfmSize || !std::isfinite(fpd)) return kx::kWfmShortCycleErr;
    const sizenum ppp = static_cast<sizenum>(ppd);
    sizenum first = fpd < 0.0 ? 0 : (fpd > wfmSize ? wfmSize : static_cast<sizenum>(fpd));
    // Slides the window back and keeps its length: with 100 samples, ppp 30 and first 80, it
    // covers 70 to 99. The reported times do not move with it.
    if (static_cast<int64_t>(first) + ppp > wfmSize) first = wfmSize - ppp;
    PeriodRMSandAverage(first, first + ppp, wfm, cycleRMS, cycleAvg);
    return 0;
}
