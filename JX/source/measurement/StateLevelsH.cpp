/*
 * Finds the high and low state levels and the amplitude of a waveform, using a histogram in the
 * caller's workspace slot.
 */
#include "kestrel/wmeas.h"

#include "JX/source/frame/JXFrame.h"
#include "utility/ErrorCodes.h"
#include "measurement/StateLevels.h"

errnum StateLevels(FlNum1DH xH, floatnum Xo, floatnum dx, intnum method, sizenum histoSize, nHistogram** work,
                   floatnum* high, floatnum* low, floatnum* amp, intnum newAlgorithm)
{
    // Checked before the slot is requested, so a bad size leaves *work alone.
    if (histoSize < 1) return kx::kWfmHistSizeErr;
    if (PulseWorkspaceSlot(work, histoSize) != 0) return kx::kOutOfMemoryErr;
    floatnum h, l, a;
    intnum actual;
    errnum e = qxStateLevels(jx::Data(xH), Xo, dx, jx::Count(xH), method, histoSize, (*work)->histogram,
                             &actual, &h, &l, &a, newAlgorithm);
    if (high) *high = h;
    if (low) *low = l;
    if (amp) *amp = a;
    return e;
}
