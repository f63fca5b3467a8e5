// State levels of a two-level waveform and the caller-held histogram workspace.
#pragma once
#include <cstdint>

#include "kestrel/wmeas.h"

// nHistogram is made by pulse_create_workspace and released only by
// pulse_destroy_workspace when the host runs its clean-up.

nHistogram* pulse_create_workspace(sizenum size);
void pulse_destroy_workspace(nHistogram* histo);
// Makes *slot hold a workspace of histoSize counters: creates it when the slot is
// empty, replaces only its counter array on a size change. 0 or -20001.
errnum PulseWorkspaceSlot(nHistogram** slot, sizenum histoSize);

errnum FindStatePeak(const floatnum* wfm, sizenum wfmSize, floatnum* high, floatnum* low);
errnum FindStateHisto(const floatnum* wfm, sizenum wfmSize, sizenum histoSize, sizenum* histogram,
                      floatnum* high, floatnum* low, floatnum* amp);
errnum FindStateAuto(const floatnum* wfm, sizenum wfmSize, sizenum histoSize, sizenum* histogram,
                     intnum* actualMethod, floatnum* high, floatnum* low, intnum newAlgorithm);
void Initialize_histogram(const floatnum* wfm, sizenum wfmSize, sizenum histoSize, floatnum amp,
                          floatnum min, sizenum* histogram);
void Histo_Low(const floatnum* wfm, sizenum wfmSize, sizenum histoSize, const sizenum* histogram,
               floatnum Pmax, floatnum Pmin, floatnum* level, sizenum* maxCount);
void Histo_High(const floatnum* wfm, sizenum wfmSize, sizenum histoSize, const sizenum* histogram,
                floatnum Pmax, floatnum Pmin, floatnum* level, sizenum* maxCount);
errnum qxStateLevels(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, intnum method,
                     sizenum histoSize, sizenum* histogram, intnum* actualMethod, floatnum* high,
                     floatnum* low, floatnum* amp, intnum newAlgorithm);

// -20331, -20317, -20316 in this order.
errnum MeasurementSettingsCheck(const nRefStruct* ref, const nPercentStruct* pct);
// Checks shared by the measurement entry points, in their order (-20331, -20317,
// -20316), then the workspace slot (-20001).
errnum MeasurementPreamble(const nRefStruct* ref, const nPercentStruct* pct, nHistogram** slot);
// Percent reference levels to absolute ones (low + L*amp/100), in place, from the
// state levels of the call's method.
errnum PercentToAbsolute(const floatnum* wfm, floatnum initialX, floatnum dx, sizenum wfmSize, intnum method,
                         sizenum histoSize, sizenum* histogram, floatnum* lowRef, floatnum* midRef,
                         floatnum* highRef, intnum newAlgorithm);
void PercentLevels(floatnum low, floatnum amp, floatnum* lowRef, floatnum* midRef, floatnum* highRef);

// Records an edge or crossing buffer needs for the edgeNum-th measurement: 2k + 1,
// but never more than the waveform has samples, since each record spans a sample
// interval. Formed in 64 bits.
inline int64_t MeasureBufferLength(sizenum edgeNum, sizenum wfmSize)
{
    const int64_t want = 2 * static_cast<int64_t>(edgeNum) + 1;
    return want < wfmSize ? want : (wfmSize > 0 ? wfmSize : 1);
}
