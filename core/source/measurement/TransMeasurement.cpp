/*
 * Measures the edgeNum-th transition of a given polarity: its start, end, duration and slew rate,
 * and the overshoot and undershoot before and after it. qxTransMeasurement gets the state levels,
 * makes the reference levels absolute, and has EdgeTimes list the complete edges between the low
 * and high references. The two shoot functions then choose their edge from that list, mark out a
 * settled stretch beside it and take the extremes there. Edge times remain in sample units until
 * the shoots have succeeded, and only then are scaled by dx.
 */
#include "measurement/TransMeasurement.h"

#include <cstdint>

#include "measurement/PulseMeasurement.h"
#include "measurement/StateLevels.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

// An edge is complete once flags holds all three bits: 1 for a change of state, 2 for a low
// crossing, 4 for a high crossing. With levels 0.1 and 0.9 and samples 0, 0.5, 1, the low crossing
// falls at 0.2 and the high one at 1.8, giving slope 1. edgeTime must hold maxNum records.
errnum EdgeTimes(floatnum initialX, const floatnum* wfm, sizenum wfmSize, floatnum lowVolts, floatnum highVolts,
                 nEdge* edgeTime, sizenum maxNum, sizenum* actualNum)
{
    if (lowVolts >= highVolts) return kx::kWfmRefLevelsErr;
    enum { kUndecided, kLow, kHigh } state = kUndecided;
    unsigned flags = 0;
    sizenum n = 0;
    for (sizenum i = 0; i < wfmSize - 1 && n < maxNum; ++i) {
        const double x = wfm[i], xn = wfm[i + 1];
        // The next free record serves as scratch space; an edge that never completes stays there
        // but is not counted in n.
        nEdge& e = edgeTime[n];
        if (x >= highVolts && state != kHigh) {
            state = kHigh;
            flags |= 1;
        } else if (x <= lowVolts && state != kLow) {
            state = kLow;
            flags |= 1;
        }
        // A later crossing before the edge completes overwrites the earlier one.
        if (flags && (x - lowVolts) * (xn - lowVolts) <= 0.0) {
            e.lowIndex = i + 1;
            e.lowTime = interpolateCrossTime(lowVolts, initialX, wfm, i);
            flags |= 2;
        }
        if (flags && (x - highVolts) * (xn - highVolts) <= 0.0) {
            e.highIndex = i + 1;
            e.highTime = interpolateCrossTime(highVolts, initialX, wfm, i);
            flags |= 4;
        }
        if (flags == 7) {
            // The state is the level the signal left, so kLow means a rising edge, whose low
            // crossing comes first.
            if (state == kLow) {
                e.slope = 1;
                e.firstIndex = e.lowIndex;
                e.firstTime = e.lowTime;
                e.secondIndex = e.highIndex;
                e.secondTime = e.highTime;
            } else {
                e.slope = 0;
                e.firstIndex = e.highIndex;
                e.firstTime = e.highTime;
                e.secondIndex = e.lowIndex;
                e.secondTime = e.lowTime;
            }
            // Equal indices are allowed, since one sample step can cross both levels. Width relies
            // on the second index not being smaller.
            if (e.firstIndex > e.secondIndex) return kx::kInternalErr;
            ++n;
            flags = 0;
        }
    }
    *actualNum = n;
    return 0;
}

// Of five samples, transition 0 looks at 0 to 3 and other values at 1 to 4. A single sample is
// used as it is, because leaving it out would leave nothing.
errnum FindWaveformMaxMin(const floatnum* wfm, sizenum wfmSize, intnum transition, floatnum* max, floatnum* min)
{
    if (wfmSize < 1) return kx::kWfmEmptyErr;
    if (wfmSize == 1) {
        *max = *min = wfm[0];
        return 0;
    }
    // Leave out the sample on the transition side.
    const floatnum* p = transition == 0 ? wfm : wfm + 1;
    double mx = p[0], mn = p[0];
    for (sizenum i = 1; i < wfmSize - 1; ++i) {
        if (p[i] > mx) mx = p[i];
        if (p[i] < mn) mn = p[i];
    }
    *max = mx;
    *min = mn;
    return 0;
}

namespace {
// Edge width in samples, at least 1, so that the three-width limit of the new algorithm does not
// shrink to nothing for an edge within one sample step.
inline int64_t Width(const nEdge& e)
{
    const int64_t w = static_cast<int64_t>(e.secondIndex) - e.firstIndex;
    return w == 0 ? 1 : w;
}
}  // namespace

// Measures the stretch before the edge against the level the signal is leaving, low for a rising
// edge and high for a falling one. The results are percentages of amp: with low 0, amp 2, a
// maximum of 0.1 and a minimum of -0.04, the overshoot is 5 and the undershoot 2.
errnum OverUnderShoot_PreTran(floatnum, const floatnum* wfm, sizenum wfmSize, sizenum numCross, sizenum maxCross,
                              const nEdge* edges, intnum polarity, floatnum low, floatnum high, floatnum amp,
                              floatnum* UnderShoot, floatnum* OverShoot, intnum newAlgorithm)
{
    // Halving gives the same k in both shoot functions, although this one is passed 2k and the
    // other 2k + 1: for k = 3, 6 / 2 and 7 / 2 are both 3.
    const int64_t k = maxCross / 2, n = numCross;
    int64_t start, end, w;
    // Where slopes alternate, the k-th edge of one polarity is entry 2k - 2 if the list begins
    // with that polarity, otherwise entry 2k - 1.
    if (n >= 2 * k - 1 && edges[2 * k - 2].slope == polarity) {
        const nEdge& e = edges[2 * k - 2];
        end = e.firstIndex;
        w = Width(e);
        if (k > 1) {
            // The stretch begins halfway between the previous edge and this one. If the previous
            // edge ends at 60 and this one starts at 100 with width 4, start is 80, and the new
            // algorithm narrows it to 100 - 12 = 88.
            start = (edges[2 * k - 3].secondIndex + end) / 2;
            if (newAlgorithm != 0 && end - 3 * w > start) start = end - 3 * w;
        } else {
            // The first edge has no predecessor, so the stretch reaches back to the first sample.
            start = 0;
            if (newAlgorithm != 0) start = end - 3 * w > 0 ? end - 3 * w : 0;
        }
    } else {
        if (n < 2 * k) return kx::kWfmUnsettledErr;
        const nEdge& e = edges[2 * k - 1];
        if (e.slope != polarity) return kx::kInternalErr;
        end = e.firstIndex;
        w = Width(e);
        start = (edges[2 * k - 2].secondIndex + end) / 2;
        if (newAlgorithm != 0 && end - 3 * w > start) start = end - 3 * w;
    }
    // Steps back over samples that have already left the state level, so the beginning of the
    // transition is not counted as overshoot.
    for (;;) {
        --end;
        if (start + 1 >= end) break;
        const bool beyond = polarity == 1 ? wfm[end] > low : wfm[end] < high;
        if (!beyond) break;
    }
    // Moves back onto the sample at the transition side, the one that FindWaveformMaxMin leaves
    // out when transition is 0.
    ++end;
    if (start < 0 || end > wfmSize - 1 || start > end) return kx::kInternalErr;
    double mx, mn;
    errnum err = FindWaveformMaxMin(wfm + start, static_cast<sizenum>(end - start + 1), 0, &mx, &mn);
    if (err != 0) return err;
    const double ref = polarity == 1 ? low : high;
    *OverShoot = 100.0 * (mx - ref) / amp;
    *UnderShoot = 100.0 * (ref - mn) / amp;
    return 0;
}

// Counterpart of OverUnderShoot_PreTran for the stretch after the edge, measured against the level
// the signal arrives at.
errnum OverUnderShoot_PostTran(floatnum, const floatnum* wfm, sizenum wfmSize, sizenum numCross, sizenum maxCross,
                               const nEdge* edges, intnum polarity, floatnum low, floatnum high, floatnum amp,
                               floatnum* UnderShoot, floatnum* OverShoot, intnum newAlgorithm)
{
    const int64_t k = maxCross / 2, n = numCross;
    int64_t s, e, w, next;
    if (n >= 2 * k - 1 && edges[2 * k - 2].slope == polarity) {
        s = edges[2 * k - 2].secondIndex;
        w = Width(edges[2 * k - 2]);
        next = 2 * k - 1;
    } else {
        if (n < 2 * k) return kx::kWfmUnsettledErr;
        if (edges[2 * k - 1].slope != polarity) return kx::kInternalErr;
        s = edges[2 * k - 1].secondIndex;
        w = Width(edges[2 * k - 1]);
        next = 2 * k;
    }
    // The stretch ends halfway to the next edge if that one was recorded, otherwise at the last
    // sample.
    e = n >= next + 1 ? (edges[next].firstIndex + s) / 2 : static_cast<int64_t>(wfmSize) - 1;
    if (newAlgorithm != 0 && s + 3 * w < e) e = s + 3 * w;
    // Steps forward until a sample reaches the new level. The negated comparisons make a NaN
    // sample end the search too.
    for (;;) {
        ++s;
        if (s >= e) break;
        const bool reached = polarity == 1 ? !(wfm[s] < high) : !(wfm[s] > low);
        if (reached) break;
    }
    // Steps back onto the transition-side sample, which FindWaveformMaxMin skips when transition
    // is 1.
    --s;
    if (e < 0 || e > wfmSize - 1 || s < 0 || s > wfmSize - 1) return kx::kInternalErr;
    double mx, mn;
    errnum err = FindWaveformMaxMin(wfm + s, static_cast<sizenum>(e - s + 1), 1, &mx, &mn);
    if (err != 0) return err;
    const double ref = polarity == 1 ? high : low;
    *OverShoot = 100.0 * (mx - ref) / amp;
    *UnderShoot = 100.0 * (ref - mn) / amp;
    return 0;
}

errnum qxTransMeasurement(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, sizenum histoSize,
                          sizenum* histogram, intnum method, intnum refLevelUnits, sizenum edgeNum, intnum polarity,
                          floatnum* lowRefLevel, floatnum* midRefLevel, floatnum* highRefLevel, floatnum* slewRate,
                          floatnum* transDuration, floatnum* startingTime, floatnum* endingTime,
                          floatnum* PreUnderShoot, floatnum* PreOverShoot, floatnum* PostUnderShoot,
                          floatnum* PostOverShoot, intnum newAlgorithm)
{
    *slewRate = *transDuration = *startingTime = *endingTime = 0.0;
    *PreUnderShoot = *PreOverShoot = *PostUnderShoot = *PostOverShoot = 0.0;
    if (edgeNum < 1) return kx::kWfmNumberErr;
    double high, low, amp;
    intnum actual;
    errnum e = qxStateLevels(wfm, initialX, dx, wfmSize, method, histoSize, histogram, &actual, &high, &low, &amp,
                             newAlgorithm);
    if (e != 0) return e;
    // Converted before low and high may be replaced below, so percent levels refer to the levels
    // qxStateLevels returned, not to the bin centres used for the shoots.
    if (refLevelUnits != 0) PercentLevels(low, amp, lowRefLevel, midRefLevel, highRefLevel);
    if (*lowRefLevel > *midRefLevel || *midRefLevel > *highRefLevel) return kx::kWfmRefLevelsErr;

    // Shoots are measured against the histogram modes where the extremes were used.
    if (actual == 1 || (actual == 2 && newAlgorithm != 0)) {
        // Only the extremes method needs the counters filled here; the automatic method has
        // already filled them from these same extremes.
        if (actual == 1) {
            if (amp <= 0.0) return kx::kWfmAmplitudeErr;
            Initialize_histogram(wfm, wfmSize, histoSize, high - low, low, histogram);
        }
        sizenum c;
        double lo, hi;
        Histo_Low(wfm, wfmSize, histoSize, histogram, high, low, &lo, &c);
        Histo_High(wfm, wfmSize, histoSize, histogram, high, low, &hi, &c);
        low = lo;
        high = hi;
    }
    if (actual != 0) amp = high - low;

    const int64_t k = edgeNum;
    const int64_t maxNum = 2 * k + 1;
    // A shortened buffer is not an error by itself here, unlike in the pulse measurement; the
    // number of edges found decides below.
    const int64_t cap = MeasureBufferLength(edgeNum, wfmSize);
    nEdge* edges = nullptr;
    if (ZEBAllocateMem(&edges, static_cast<size_t>(cap) * sizeof(nEdge)) != 0 || !edges)
        return kx::kWfmOutOfMemoryErr;
    sizenum found = 0;
    e = EdgeTimes(initialX, wfm, wfmSize, *lowRefLevel, *highRefLevel, edges, static_cast<sizenum>(cap), &found);
    if (e == 0) {
        int64_t seen = 0;
        for (int64_t j = 0; j < found; ++j)
            if (edges[j].slope == polarity && ++seen == k) {
                *startingTime = edges[j].firstTime;
                *endingTime = edges[j].secondTime;
                break;
            }
        // The step before the transition looks no further than entry 2k - 1, so its count is
        // capped at 2k; the step after it gets the full count to see the following edge.
        const sizenum preCross = static_cast<sizenum>(found < 2 * k ? found : 2 * k);
        // With no wanted edge the times stay 0 and the pre-transition step reports it;
        // too few edges even for edge 2k - 2 is answered here, before the counts
        // handed on could overflow.
        if (2 * k - 1 > found) e = kx::kWfmUnsettledErr;
        if (e == 0)
            e = OverUnderShoot_PreTran(initialX, wfm, wfmSize, preCross, static_cast<sizenum>(2 * k), edges, polarity,
                                       low, high, amp, PreUnderShoot, PreOverShoot, newAlgorithm);
        if (e == 0)
            e = OverUnderShoot_PostTran(initialX, wfm, wfmSize, found, static_cast<sizenum>(maxNum), edges,
                                        polarity, low, high, amp, PostUnderShoot, PostOverShoot, newAlgorithm);
    }
    if (e == 0) {
        const double dur = *endingTime - *startingTime;
        *transDuration = dur;
        // Checked before dividing. The slew rate uses high minus low for both slopes, so it does
        // not show the direction of the edge.
        if (dur <= 0.0) {
            e = kx::kWfmDurationErr;
        } else {
            *slewRate = (*highRefLevel - *lowRefLevel) / dur;
            *transDuration = dur * dx;
            *slewRate /= dx;
            *startingTime = initialX + (*startingTime - initialX) * dx;
            *endingTime = initialX + (*endingTime - initialX) * dx;
        }
    }
    // Reached on success and on failures after the allocation, so the edge buffer is released in
    // both cases.
    ZEBDisposeMem(edges);
    return e;
}
