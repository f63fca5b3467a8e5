/*
 * Runs one waveform measurement: the waveform and settings are checked, a histogram workspace is
 * created, and the core's value and two cursor positions are copied out. The create, clear and
 * destroy entry points keep no state and return 0.
 */
#include "kestrel/wmeas.h"

#include "measurement/MeasurementsFetch.h"
#include "measurement/StateLevels.h"
#include "utility/ErrorCodes.h"

errnum measurements_fetch(intnum, intnum measFunction, nRefStruct* refLevel, nPercentStruct* percentSettings,
                          sizenum edgeNumber, floatnum Xo, floatnum dx, floatnum* wfm, sizenum wfmSize,
                          floatnum* result, nCursor* cursors)
{
    if (wfmSize < 1) return kx::kWfmEmptyErr;
    // Written as a negation so that a NaN interval is refused along with zero and negative ones.
    if (!(dx > 0.0)) return kx::kWfmIntervalErr;
    if (!wfm) return kx::kWfmEmptyErr;
    const errnum bad = MeasurementSettingsCheck(refLevel, percentSettings);
    if (bad != 0) return bad;
    const intnum method = static_cast<intnum>(percentSettings->percentMethod);
    // A fresh workspace per call, released by the host's clean-up like the others.
    nHistogram* work = pulse_create_workspace(percentSettings->histogramSize);
    if (!work) return kx::kOutOfMemoryErr;
    // r starts from the caller's value, so *result keeps it if the core writes none.
    double t0 = 0.0, t1 = 0.0, r = result ? *result : 0.0;
    errnum e = qxMeasurements_fetch(wfm, Xo, dx, wfmSize, percentSettings->histogramSize, work->histogram, method,
                                    refLevel->refLevelUnits, measFunction, edgeNumber, refLevel->highRefLevel,
                                    refLevel->midRefLevel, refLevel->lowRefLevel, &t0, &t1, &r, 0);
    if (result) *result = r;
    // The cursors are filled even when e is nonzero; they read 0 if the core set neither.
    if (cursors) {
        cursors->lowX = t0;
        cursors->highX = t1;
    }
    return e;
}

errnum measurements_create(intnum*) { return 0; }
errnum measurements_clear(intnum) { return 0; }
errnum measurements_destroy(intnum) { return 0; }
