// Pulse parameters: the code goes to *dsperr, the result is always 0.
#include "JX/source/frame/JXFrame.h"
#include "kestrel/timeseries.h"
#include "timeSeries/PulseTrigger.h"

errnum PulseParameters(FlNum1DH xH, floatnum* topP, floatnum* baseP, floatnum* amplP, floatnum* delayP,
                       floatnum* widthP, floatnum* slewRateP, floatnum* fallTimeP, floatnum* riseTimeP,
                       floatnum* OverShoot, floatnum* UnderShoot, errnum* dsperr)
{
    // The enum indexes v in the same order as the pointers in out below; a change to one must be
    // made in the other.
    floatnum v[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The core fills these three levels, but they are not passed on to the host.
    floatnum a90, a50, a10;
    enum { kTop, kBase, kAmp, kDelay, kWidth, kSlew, kFall, kRise, kOver, kUnder };
    errnum e = qxPulseParam(jx::Data(xH), jx::Count(xH), &v[kAmp], &a90, &a50, &a10, &v[kTop], &v[kBase],
                            &v[kOver], &v[kUnder], &v[kDelay], &v[kWidth], &v[kRise], &v[kFall], &v[kSlew]);
    // A positive code also clears the results, so the host gets ten zeros rather than partial
    // values.
    if (e != 0)
        for (floatnum& x : v) x = 0.0;
    floatnum* out[10] = {topP, baseP, amplP, delayP, widthP, slewRateP, fallTimeP, riseTimeP, OverShoot, UnderShoot};
    // Null result pointers are skipped.
    for (int i = 0; i < 10; ++i)
        if (out[i]) *out[i] = v[i];
    if (dsperr) *dsperr = e;
    return 0;
}
