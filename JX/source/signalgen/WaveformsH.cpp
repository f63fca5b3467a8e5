// Periodic waveform entry points (out-parameter style). The host's phase is
// handed to the core and updated in place.
#include <vector>

#include "JX/source/signalgen/SignalGenFrame.h"
#include "signalGen/SignalGen.h"

errnum SineWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase, errnum* dsperr)
{
    return jxsg::OutParam(xH, samples, dsperr,
                          [&](floatnum* x, sizenum n) { return qxSineWave(n, *amp, *f, phase, x); });
}

errnum SquareWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase, floatnum* duty,
                     errnum* dsperr)
{
    return jxsg::OutParam(xH, samples, dsperr,
                          [&](floatnum* x, sizenum n) { return qxSquareWave(n, *amp, *f, phase, *duty, x); });
}

errnum SawtoothWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase, errnum* dsperr)
{
    return jxsg::OutParam(xH, samples, dsperr,
                          [&](floatnum* x, sizenum n) { return qxSawtoothWave(n, *amp, *f, phase, x); });
}

errnum TriangleWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase, errnum* dsperr)
{
    return jxsg::OutParam(xH, samples, dsperr,
                          [&](floatnum* x, sizenum n) { return qxTriangleWave(n, *amp, *f, phase, x); });
}

errnum ArbitraryWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase, FlNum1DH wtH,
                        intnum* wavetype, errnum* dsperr)
{
    // The table is read after the output's resize: when both are one host array,
    // work from a copy of the table taken before.
    const sizenum ws = jx::Count(wtH);
    const bool same = ws > 0 && wtH == xH;
    std::vector<floatnum> table;
    if (same) table.assign(jx::Data(wtH), jx::Data(wtH) + ws);
    return jxsg::OutParam(xH, samples, dsperr, [&](floatnum* x, sizenum n) {
        return qxArbitraryWave(n, *amp, *f, phase, same ? table.data() : jx::Data(wtH), ws, *wavetype, x);
    });
}
