/*
 * Finds the low and high levels of a waveform, either as its extremes or as the fullest histogram
 * bins near the bottom and top, and turns percent reference levels into absolute ones.
 * qxStateLevels checks its input and picks the method; the histogram methods take the extremes
 * first, since these set the bin width, then fill the counters and search them. The counters come
 * from the caller, who can keep them between calls in a workspace slot that MeasurementPreamble
 * prepares after checking the settings.
 */
#include "measurement/StateLevels.h"

#include <cmath>
#include <cstddef>

#include "mac/loadjxfunction/LoadJXFunction.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
void DestroyProc(void* p) { pulse_destroy_workspace(static_cast<nHistogram*>(p)); }

inline size_t CounterBytes(sizenum n) { return static_cast<size_t>(n) * sizeof(sizenum); }
}  // namespace

nHistogram* pulse_create_workspace(sizenum size)
{
    if (size < 1) return nullptr;
    nHistogram* rec = nullptr;
    if (ZEBAllocateMem(&rec, sizeof(nHistogram)) != 0 || !rec) return nullptr;
    sizenum* counters = nullptr;
    if (ZEBAllocateMem(&counters, CounterBytes(size)) != 0 || !counters) {
        ZEBDisposeMem(rec);
        return nullptr;
    }
    rec->size = size;
    rec->histogram = counters;
    // Registered only after both allocations have succeeded, because the failure path above frees
    // the record itself and a registered one would be freed a second time by the host.
    kx::HostRegisterCleanup(DestroyProc, rec, 2);
    return rec;
}

// The counter array goes first, since its pointer is read from the record. A null histo is
// accepted.
void pulse_destroy_workspace(nHistogram* histo)
{
    if (!histo) return;
    if (histo->histogram) ZEBDisposeMem(histo->histogram);
    ZEBDisposeMem(histo);
}

errnum PulseWorkspaceSlot(nHistogram** slot, sizenum histoSize)
{
    if (!slot || histoSize < 1) return kx::kOutOfMemoryErr;
    if (!*slot) {
        *slot = pulse_create_workspace(histoSize);
        return *slot ? 0 : kx::kOutOfMemoryErr;
    }
    // The record stays at its address and only its array is exchanged, because the registered
    // clean-up holds a pointer to the record.
    nHistogram* rec = *slot;
    if (rec->size == histoSize && rec->histogram) return 0;
    // New array first: on failure the record keeps its old array and size, so the
    // host's clean-up still frees exactly what is there.
    sizenum* counters = nullptr;
    if (ZEBAllocateMem(&counters, CounterBytes(histoSize)) != 0 || !counters) return kx::kOutOfMemoryErr;
    if (rec->histogram) ZEBDisposeMem(rec->histogram);
    rec->histogram = counters;
    rec->size = histoSize;
    return 0;
}

// Both extremes start from the first sample, so at least one sample is required. A later NaN fails
// both comparisons and is passed over.
errnum FindStatePeak(const floatnum* wfm, sizenum wfmSize, floatnum* high, floatnum* low)
{
    if (wfmSize < 1 || !wfm) return kx::kWfmEmptyErr;
    double mx = wfm[0], mn = wfm[0];
    for (sizenum i = 0; i < wfmSize; ++i) {
        if (wfm[i] > mx) mx = wfm[i];
        if (wfm[i] < mn) mn = wfm[i];
    }
    *high = mx;
    *low = mn;
    return 0;
}

// amp must not be zero, as it sets the bin width. With min 0, amp 10 and 5 bins, r is 0.5, so a
// sample of 7 gives 3.5 and counts in bin 3. The maximum, 10, gives 5 and is clamped into the last
// bin, 4.
void Initialize_histogram(const floatnum* wfm, sizenum wfmSize, sizenum histoSize, floatnum amp,
                          floatnum min, sizenum* histogram)
{
    for (sizenum k = 0; k < histoSize; ++k) histogram[k] = 0;
    const double r = 1.0 / (amp / histoSize);
    for (sizenum i = 0; i < wfmSize; ++i) {
        const double t = std::trunc((wfm[i] - min) * r);
        // A NaN index (NaN sample, or inf - inf from infinite extremes) counts nowhere;
        // the rest is clamped in double before any integer conversion.
        if (std::isnan(t)) continue;
        sizenum k;
        if (t < 0.0)
            k = 0;
        else if (t >= histoSize)
            k = histoSize - 1;
        else
            k = static_cast<sizenum>(t);
        ++histogram[k];
    }
}

// Searches the lower part from 40 percent of the bins down to bin 0 and reports the centre of the
// fullest bin. With 10 bins it visits 4 to 0; from Pmin 0 and Pmax 10, a fullest bin of 1 gives
// level 1.5.
void Histo_Low(const floatnum*, sizenum, sizenum histoSize, const sizenum* histogram, floatnum Pmax,
               floatnum Pmin, floatnum* level, sizenum* maxCount)
{
    const double w = (Pmax - Pmin) / histoSize;
    sizenum best = 0, count = 0;
    // Going downwards with >= lets the lowest of equally full bins win. The loop ends by k going
    // below 0, so it relies on sizenum being signed.
    for (sizenum k = static_cast<sizenum>(0.4 * histoSize); k >= 0; --k)
        if (histogram[k] >= count) {
            count = histogram[k];
            best = k;
        }
    *level = Pmin + (best + 0.5) * w;
    *maxCount = count;
}

// Mirror of Histo_Low for the upper part: with 10 bins it visits 6 to 9, and the highest of
// equally full bins wins. Bin 5 belongs to neither search.
void Histo_High(const floatnum*, sizenum, sizenum histoSize, const sizenum* histogram, floatnum Pmax,
                floatnum Pmin, floatnum* level, sizenum* maxCount)
{
    const double w = (Pmax - Pmin) / histoSize;
    sizenum best = histoSize - 1, count = 0;
    for (sizenum k = static_cast<sizenum>(0.6 * histoSize); k < histoSize; ++k)
        if (histogram[k] >= count) {
            count = histogram[k];
            best = k;
        }
    *level = Pmin + (best + 0.5) * w;
    *maxCount = count;
}

errnum FindStateHisto(const floatnum* wfm, sizenum wfmSize, sizenum histoSize, sizenum* histogram,
                      floatnum* high, floatnum* low, floatnum* amp)
{
    if (histoSize < 1) return kx::kWfmHistSizeErr;
    double mx, mn;
    errnum e = FindStatePeak(wfm, wfmSize, &mx, &mn);
    if (e != 0) return e;
    const double a = mx - mn;
    // A flat waveform stops here, since a zero amplitude would give bins of zero width.
    if (a <= 0.0) return kx::kWfmAmplitudeErr;
    Initialize_histogram(wfm, wfmSize, histoSize, a, mn, histogram);
    sizenum c;
    Histo_Low(wfm, wfmSize, histoSize, histogram, mx, mn, low, &c);
    Histo_High(wfm, wfmSize, histoSize, histogram, mx, mn, high, &c);
    *amp = *high - *low;
    return 0;
}

// Prefers the histogram levels but falls back to the extremes where a bin holds too few samples.
// actualMethod tells the caller which kind of levels it got: 0 when the new algorithm accepted
// both bins, otherwise 2.
errnum FindStateAuto(const floatnum* wfm, sizenum wfmSize, sizenum histoSize, sizenum* histogram,
                     intnum* actualMethod, floatnum* high, floatnum* low, intnum newAlgorithm)
{
    if (histoSize < 1) return kx::kWfmHistSizeErr;
    double mx, mn;
    errnum e = FindStatePeak(wfm, wfmSize, &mx, &mn);
    if (e != 0) return e;
    *actualMethod = 2;
    if (mx - mn <= 0.0) return kx::kWfmAmplitudeErr;
    *high = mx;
    *low = mn;
    Initialize_histogram(wfm, wfmSize, histoSize, mx - mn, mn, histogram);
    // A bin must hold more than 5 percent of the samples: with 1000 samples, 50 is not enough and
    // 51 is.
    const double enough = 0.05 * wfmSize;
    double lo, hi;
    sizenum cLo, cHi;
    Histo_Low(wfm, wfmSize, histoSize, histogram, mx, mn, &lo, &cLo);
    // The new algorithm takes both histogram levels or neither, so low and high come from the same
    // kind of estimate.
    if (newAlgorithm != 0) {
        if (cLo > enough) {
            Histo_High(wfm, wfmSize, histoSize, histogram, mx, mn, &hi, &cHi);
            if (cHi > enough) {
                *low = lo;
                *high = hi;
                *actualMethod = 0;
            }
        }
    } else {
        // The old algorithm judges each side alone, so low may be a bin centre while high stays
        // the maximum. actualMethod remains 2 either way.
        if (cLo > enough) *low = lo;
        Histo_High(wfm, wfmSize, histoSize, histogram, mx, mn, &hi, &cHi);
        if (cHi > enough) *high = hi;
    }
    return 0;
}

// The outputs are cleared first, so a rejected call leaves zero levels and actualMethod -1. The
// order of the checks decides which error is returned when several apply.
errnum qxStateLevels(const floatnum* wfm, floatnum, floatnum dx, sizenum wfmSize, intnum method,
                     sizenum histoSize, sizenum* histogram, intnum* actualMethod, floatnum* high,
                     floatnum* low, floatnum* amp, intnum newAlgorithm)
{
    *amp = 0.0;
    *low = 0.0;
    *high = 0.0;
    *actualMethod = -1;
    if (wfmSize < 1) return kx::kWfmEmptyErr;
    // Written as a negation so that a NaN interval is rejected as well.
    if (!(dx > 0.0)) return kx::kWfmIntervalErr;
    if (!wfm) return kx::kWfmEmptyErr;
    if (newAlgorithm != 0 && newAlgorithm != 1) return kx::kSelectorErr;
    errnum e;
    switch (method) {
    case 1:
        // This method leaves the histogram untouched, so a caller wanting bin counts afterwards
        // must fill it itself, as qxTransMeasurement does.
        e = FindStatePeak(wfm, wfmSize, high, low);
        *actualMethod = 1;
        break;
    case 2:
        e = FindStateAuto(wfm, wfmSize, histoSize, histogram, actualMethod, high, low, newAlgorithm);
        break;
    case 0:
        e = FindStateHisto(wfm, wfmSize, histoSize, histogram, high, low, amp);
        *actualMethod = 0;
        break;
    default:
        e = kx::kWfmStateMethodErr;
        break;
    }
    *amp = *high - *low;
    return e;
}

errnum MeasurementSettingsCheck(const nRefStruct* ref, const nPercentStruct* pct)
{
    if (!ref || !pct) return kx::kWfmSettingsErr;
    if (pct->histogramSize < 1) return kx::kWfmHistSizeErr;
    const int32 method = static_cast<int32>(pct->percentMethod);
    // The accepted range 0 to 2 matches the cases that qxStateLevels handles.
    if (method < 0 || method > 2) return kx::kWfmStateMethodErr;
    return 0;
}

errnum MeasurementPreamble(const nRefStruct* ref, const nPercentStruct* pct, nHistogram** slot)
{
    errnum e = MeasurementSettingsCheck(ref, pct);
    // Checking first means the slot receives a size of at least 1, and rejected settings leave an
    // existing workspace as it was.
    return e != 0 ? e : PulseWorkspaceSlot(slot, pct->histogramSize);
}

errnum PercentToAbsolute(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, intnum method,
                         sizenum histoSize, sizenum* histogram, floatnum* lowRef, floatnum* midRef,
                         floatnum* highRef, intnum newAlgorithm)
{
    double high, low, amp;
    intnum actual;
    errnum e = qxStateLevels(wfm, initialX, dx, wfmSize, method, histoSize, histogram, &actual, &high, &low, &amp,
                             newAlgorithm);
    // On failure the reference levels keep their percent values.
    if (e != 0) return e;
    PercentLevels(low, amp, lowRef, midRef, highRef);
    return 0;
}

// Works in place, so it must run once per set of levels; a second run would treat absolute values
// as percent. With low 1 and amp 4, levels of 10, 50 and 90 become 1.4, 3 and 4.6.
void PercentLevels(floatnum low, floatnum amp, floatnum* lowRef, floatnum* midRef, floatnum* highRef)
{
    *lowRef = low + (*lowRef * amp) / 100.0;
    *midRef = low + (*midRef * amp) / 100.0;
    *highRef = low + (*highRef * amp) / 100.0;
}
