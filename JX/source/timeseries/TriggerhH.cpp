// Trigger detection over the channels (rows) of a block.
#include <cstdint>

#include "JX/source/frame/JXFrame.h"
#include "kestrel/timeseries.h"
#include "timeSeries/PulseTrigger.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// A per-channel setting: the caller's array when it holds a value for every channel,
// otherwise a copy padded with `fill`. A negative element count is refused.
template <class Block>
struct Setting {
    using T = jx::Elem<Block>;
    T* copy = nullptr;
    const T* data = nullptr;
    errnum Take(Block** h, sizenum channels, T fill)
    {
        const int32 have = jx::Count(h);
        if (have < 0) return kx::kNegativeDimErr;
        data = jx::Data(h);
        if (have >= channels) return 0;
        errnum e = ZEBAllocateMem(&copy, sizeof(T) * static_cast<size_t>(channels));
        if (e != 0 || !copy) {
            copy = nullptr;
            return e != 0 ? e : kx::kOutOfMemoryErr;
        }
        for (int32 i = 0; i < channels; ++i) copy[i] = i < have ? data[i] : fill;
        data = copy;
        return 0;
    }
    // A failed release replaces only a success or a warning.
    void Release(errnum* code)
    {
        if (!copy) return;
        errnum e = ZEBDisposeMem(copy);
        copy = nullptr;
        if (e != 0 && *code >= 0) *code = e;
    }
    ~Setting() { Release(&spare); }
    errnum spare = 0;
};

// Channels and samples per channel of the block (negative size words read as 0).
void Shape(FlNum2DH xH, sizenum* channels, sizenum* n)
{
    const int32 r = jx::Rows(xH), c = jx::Cols(xH);
    *channels = r > 0 ? r : 0;
    *n = (r > 0 && c > 0) ? c : 0;
}

bool SharedOutputs(sizenum1DH index, sizenum1DH count, Int1DH detected)
{
    return jx::SameHandle(index, count) || jx::SameHandle(index, detected) || jx::SameHandle(count, detected);
}

bool SharedWithOutput(Int1DH in, sizenum1DH index, sizenum1DH count, Int1DH detected)
{
    return jx::SameHandle(in, index) || jx::SameHandle(in, count) || jx::SameHandle(in, detected);
}

}  // namespace

errnum Triggerh(FlNum2DH xH, FlNum1DH levelH, FlNum1DH initialH, FlNum1DH hysterisisH, Int1DH slopeH, sizenum ntptsH,
                sizenum1DH trigger_indexH, sizenum1DH number_of_triggers_detectedH, Int1DH trigger_detectedH,
                FlNum1DH finalH, errnum* dsperr)
{
    errnum local = 0;
    if (!dsperr) dsperr = &local;
    *dsperr = 0;
    sizenum channels, n;
    Shape(xH, &channels, &n);
    auto emptyAll = [&] { jx::EmptyAll(trigger_indexH, number_of_triggers_detectedH, trigger_detectedH, finalH); };
    if (ntptsH < 0) {  // would size the list negatively
        *dsperr = kx::kNegativeDimErr;
        emptyAll();
        return 0;
    }
    // Outputs given as one handle would be sized for one and written for another;
    // a slope array that is also an output would be cleared before it is read.
    if (SharedOutputs(trigger_indexH, number_of_triggers_detectedH, trigger_detectedH) ||
        SharedWithOutput(slopeH, trigger_indexH, number_of_triggers_detectedH, trigger_detectedH)) {
        *dsperr = kx::kInconsistentSizesErr;
        emptyAll();
        return 0;
    }
    int32 rc = jx::SetSize(trigger_indexH, int64_t(ntptsH) * channels);
    if (rc == 0) rc = jx::SetSize(number_of_triggers_detectedH, channels);
    if (rc == 0) rc = jx::SetSize(trigger_detectedH, channels);
    if (rc == 0) rc = jx::SetSize(finalH, channels);
    if (rc != 0) {
        *dsperr = kx::kOutOfMemoryErr;
        emptyAll();
        return rc;
    }
    Setting<FlNum1D> level, initial, hyst;
    Setting<Int1D> slope;
    errnum e = level.Take(levelH, channels, 0.0);
    if (e == 0) e = slope.Take(slopeH, channels, 1);
    if (e == 0) e = hyst.Take(hysterisisH, channels, 0.0);
    if (e == 0) e = initial.Take(initialH, channels, 0.0);
    if (e == 0 && channels > 0)
        e = qxYVTriggerDetection(jx::Data(xH), n, channels, level.data, initial.data, hyst.data, slope.data, ntptsH,
                                 jx::Data(trigger_indexH), jx::Data(number_of_triggers_detectedH),
                                 jx::Data(trigger_detectedH), jx::Data(finalH));
    level.Release(&e);
    slope.Release(&e);
    hyst.Release(&e);
    initial.Release(&e);
    *dsperr = e;
    if (e != 0) emptyAll();
    return 0;
}

errnum Triggerh_86(FlNum2DH xH, FlNum1DH levelH, Int1DH statusH, FlNum1DH hysterisisH, Int1DH slopeH,
                   sizenum ntptsH, sizenum1DH trigger_indexH, sizenum1DH number_of_triggers_detectedH,
                   Int1DH trigger_detectedH)
{
    sizenum channels, n;
    Shape(xH, &channels, &n);
    auto emptyAll = [&] { jx::EmptyAll(trigger_indexH, number_of_triggers_detectedH, trigger_detectedH); };
    // A negative count, or a status array without an entry per channel, would send
    // the detector outside the caller's arrays.
    if (ntptsH < 0 || jx::Count(statusH) < channels) {
        emptyAll();
        return kx::kNegativeDimErr;
    }
    // Outputs given as one handle, or a status or slope array that is also an output,
    // would be resized under the detector or cleared before they are read.
    if (SharedOutputs(trigger_indexH, number_of_triggers_detectedH, trigger_detectedH) ||
        SharedWithOutput(statusH, trigger_indexH, number_of_triggers_detectedH, trigger_detectedH) ||
        SharedWithOutput(slopeH, trigger_indexH, number_of_triggers_detectedH, trigger_detectedH)) {
        emptyAll();
        return kx::kInconsistentSizesErr;
    }
    int32 rc = jx::SetSize(trigger_indexH, int64_t(ntptsH) * channels);
    if (rc == 0) rc = jx::SetSize(number_of_triggers_detectedH, channels);
    if (rc == 0) rc = jx::SetSize(trigger_detectedH, channels);
    if (rc != 0) {
        emptyAll();
        return kx::kOutOfMemoryErr;
    }
    Setting<FlNum1D> level, hyst;
    Setting<Int1D> slope;
    errnum e = level.Take(levelH, channels, 0.0);
    if (e == 0) e = slope.Take(slopeH, channels, 1);
    if (e == 0) e = hyst.Take(hysterisisH, channels, 0.0);
    if (e == 0 && channels > 0)
        e = qxYVTriggerDetection_86(jx::Data(xH), n, channels, level.data, jx::Data(statusH), hyst.data, slope.data,
                                    ntptsH, jx::Data(trigger_indexH), jx::Data(number_of_triggers_detectedH),
                                    jx::Data(trigger_detectedH));
    level.Release(&e);
    slope.Release(&e);
    hyst.Release(&e);
    if (e < 0) emptyAll();
    return e;
}
