// Pulse entry points. A non-empty xH holds the instants and gets the pulse in
// their place (samples ignored, delta 1 and delay 0 passed); an empty one is sized
// to samples generated values. A negative code empties xH, instants included.
#include "JX/source/signalgen/SignalGenFrame.h"
#include "signalGen/SignalGen.h"

namespace {

// core(x, y, n, delta, delay)
template <class Core>
errnum PulseEntry(FlNum1DH xH, sizenum samples, floatnum delta, floatnum delay, Core core)
{
    const sizenum given = jx::Count(xH);
    errnum err;
    if (given >= 1) {
        err = core(jx::Data(xH), nullptr, given, 1.0, 0.0);
    } else {
        err = samples <= 0 ? kx::kEmptyArrayErr : jx::ResizeErr(jx::SetSize(xH, samples));
        if (err == 0) err = core(nullptr, jx::Data(xH), samples, delta, delay);
    }
    if (err < 0) jx::Empty(xH);
    return err;
}

}  // namespace

errnum GaussMonopulseH(FlNum1DH xH, sizenum samples, floatnum delta, floatnum delay, floatnum fc, floatnum amp)
{
    return PulseEntry(xH, samples, delta, delay, [&](floatnum* x, floatnum* y, sizenum n, floatnum dl, floatnum dy) {
        return qxGaussMonopulse(x, y, n, dl, dy, fc, amp);
    });
}

errnum GaussPulseH(FlNum1DH xH, sizenum samples, floatnum amp, floatnum delay, floatnum delta, floatnum fc,
                   floatnum bw, floatnum bwr)
{
    return PulseEntry(xH, samples, delta, delay, [&](floatnum* x, floatnum* y, sizenum n, floatnum dl, floatnum dy) {
        return qxGaussPulse(x, y, n, amp, dy, dl, fc, bw, bwr);
    });
}

errnum AperiodTriangleH(FlNum1DH xH, sizenum samples, floatnum amplitude, floatnum delay, floatnum delta,
                        floatnum width, floatnum asy)
{
    return PulseEntry(xH, samples, delta, delay, [&](floatnum* x, floatnum* y, sizenum n, floatnum dl, floatnum dy) {
        return qxAperiodTriangle(x, y, n, amplitude, dy, dl, width, asy);
    });
}

errnum PeriodicSincH(FlNum1DH xH, sizenum samples, floatnum amp, intnum N, floatnum delta, floatnum delay)
{
    return PulseEntry(xH, samples, delta, delay, [&](floatnum* x, floatnum* y, sizenum n, floatnum dl, floatnum dy) {
        return qxPeriodicSinc(x, y, n, amp, N, dl, dy);
    });
}
