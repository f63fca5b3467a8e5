// Pattern entry points: out-parameter style, except the ramps RampPtrn85 and
// RampPtrn80, which return their code.
#include "JX/source/signalgen/SignalGenFrame.h"
#include "signalGen/SignalGen.h"

// The parameters stay pointers until the lambda runs, so they are read only when OutParam calls
// the core.
errnum SinePtrn(FlNum1DH xH, sizenum* size, floatnum* ampl, floatnum* ph, floatnum* cycl, errnum* dsperr)
{
    return jxsg::OutParam(xH, size, dsperr,
                          [&](floatnum* x, sizenum n) { return qxSinePattern(n, *ampl, *ph, *cycl, x); });
}

errnum Square(FlNum1DH xH, sizenum* size, floatnum* ampl, floatnum* duty, floatnum* cycls, errnum* dsperr)
{
    // Each check overrides the one before it; the cycle count may not pass half the
    // samples here although the core takes up to all of them.
    auto checks = [&](sizenum n) {
        // With a duty of 0 and 0 cycles the caller gets kNumCyclesErr, as the later check wins.
        errnum err = 0;
        if (*duty <= 0.0) err = kx::kDutyCycleErr;
        // n / 2 is an integer division: 9 samples allow up to 4 cycles, and 4.5 is refused.
        if (*cycls > n / 2)
            err = kx::kNumCyclesErr;
        else if (*cycls <= 0.0)
            err = kx::kNumCyclesErr;
        return err;
    };
    // Unlike the other patterns, this one gives OutParam a separate check besides the core call.
    return jxsg::OutParam(xH, size, dsperr, checks,
                          [&](floatnum* x, sizenum n) { return qxSquarePattern(n, *duty, *cycls, *ampl, x); });
}

errnum ImpulsePtrn(FlNum1DH xH, sizenum* size, floatnum* ampl, sizenum* delay, errnum* dsperr)
{
    return jxsg::OutParam(xH, size, dsperr, [&](floatnum* x, sizenum n) { return qxImpulse(n, *ampl, *delay, x); });
}

errnum PulsePtrn(FlNum1DH xH, sizenum* size, floatnum* ampl, sizenum* delay, sizenum* width, errnum* dsperr)
{
    return jxsg::OutParam(xH, size, dsperr,
                          [&](floatnum* x, sizenum n) { return qxPulse(n, *ampl, *delay, *width, x); });
}

errnum SincWave(FlNum1DH xH, sizenum* size, floatnum* ampl, floatnum* delay, floatnum* deltat, errnum* dsperr)
{
    return jxsg::OutParam(xH, size, dsperr,
                          [&](floatnum* x, sizenum n) { return qxSinc(n, *ampl, *delay, *deltat, x); });
}

errnum ChirpEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f1, floatnum* f2, errnum* dsperr)
{
    return jxsg::OutParam(xH, samples, dsperr,
                          [&](floatnum* x, sizenum n) { return qxChirp(n, *amp, *f1, *f2, x); });
}

// Picks the first failing check and leaves it to Result, which also gets the fill lambda. The size
// is tested before rampType, so size 0 with a bad type reports the size.
errnum RampPtrn85(FlNum1DH xH, sizenum size, floatnum start, floatnum end, intnum noEnd, intnum rampType)
{
    errnum checked = 0;
    // With noEnd set one sample is enough. Otherwise two are needed, unless start equals end,
    // where one sample can be both: size 1 from 3 to 3 passes, from 3 to 4 gives kFewerThan2Err.
    if (noEnd != 0 && size < 1)
        checked = kx::kRampPatternErr;
    else if (noEnd == 0 && size < 2 && !(size == 1 && start == end))
        checked = kx::kFewerThan2Err;
    else if (rampType != 0 && rampType != 1)
        checked = kx::kSelectorErr;
    return jxsg::Result(xH, checked, size, [&](floatnum* x, sizenum n) {
        return qxRamp(n, start, end, noEnd, x, rampType);
    });
}

// Fixes rampType at 0, so the selector check cannot fail here.
errnum RampPtrn80(FlNum1DH xH, sizenum size, floatnum start, floatnum end, intnum noEnd)
{
    return RampPtrn85(xH, size, start, end, noEnd, 0);
}

// Passes noEnd as 0, so the two-sample rule applies; the code goes to dsperr and the return is 0.
errnum RampPtrn(FlNum1DH xH, sizenum* size, floatnum* start, floatnum* end, errnum* dsperr)
{
    *dsperr = RampPtrn80(xH, *size, *start, *end, 0);
    return 0;
}
