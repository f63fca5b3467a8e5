// Continuing periodic waveforms with the phase in degrees: sine (a clamped
// two-term recurrence), square, sawtooth, triangle and a tabulated wave.
#include <cmath>

#include "signalGen/PhaseDegrees.h"
#include "signalGen/SignalGen.h"
#include "utility/ErrorCodes.h"

using kxsg::ReduceDegrees;
using kxsg::ReturnedPhase;

namespace {

double saw(double phase)
{
    const double r = ReduceDegrees(phase);
    const double q = r * 0.005555555555555556;
    return r < 180.0 ? q : q - 2.0;
}

double tri(double phase)
{
    const double q = ReduceDegrees(phase) / 180.0;
    if (q < 0.5) return 2.0 * q;
    if (q < 1.5) return 2.0 * (1.0 - q);
    return 2.0 * (q - 2.0);
}

// Samples at p_i = (360 i) f + p0, each formed afresh from p0; the phase handed
// back is p_n reduced.
template <class Shape>
errnum Sampled(sizenum n, double f, double* phase, double* x, Shape shape)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const double p0 = *phase;
    for (sizenum i = 0; i < n; ++i) x[i] = shape(i == 0 ? p0 : (360.0 * i) * f + p0);
    *phase = ReturnedPhase((360.0 * n) * f + p0);
    return 0;
}

// Table value at position pos (in table samples); the index is folded into the
// table even where the remainder, raised by wavesize, rounds to wavesize.
double arb(double pos, const double* t, sizenum wavesize, intnum wavetype)
{
    if (wavesize <= 0) return 0.0;
    const double ws = wavesize;
    double r = std::fmod(pos, ws);
    if (r < 0.0) r += ws;
    double ip = std::trunc(r);
    if (!(ip < ws)) ip = 0.0, r = 0.0;  // just below 0 folds to the first sample
    const sizenum i0 = static_cast<sizenum>(ip);
    if (wavetype != 1) return t[i0];
    const sizenum i1 = i0 + 1 < wavesize ? i0 + 1 : 0;
    return t[i0] + (t[i1] - t[i0]) * (r - std::floor(r));
}

}  // namespace

errnum qxSineWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const double d = 2.0 * 3.141592653589793 * f;
    const double phi = *phase * 0.017453292519943295;
    const double sd = std::sin(d);
    const double k = sd + sd;
    const double A = std::fabs(amp);
    x[0] = std::sin(phi) * amp;
    if (n > 1) {
        double cPrev2 = std::cos(phi) * amp;  // c_{i-2}
        x[1] = std::sin(phi + d) * amp;
        double cPrev1 = std::cos(phi + d) * amp;  // c_{i-1}
        for (sizenum i = 2; i < n; ++i) {
            double s = k * cPrev1 + x[i - 2];
            if (s > A) s = A;
            if (s < -A) s = -A;
            x[i] = s;
            const double c = cPrev2 - k * x[i - 1];
            cPrev2 = cPrev1;
            cPrev1 = c;
        }
    }
    *phase = ReturnedPhase(*phase + n * (360.0 * f));
    return 0;
}

errnum qxSquareWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, floatnum duty, floatnum* x)
{
    if (duty < 0.0) duty = 0.0;
    if (duty > 100.0) duty = 100.0;
    const double edge = 3.6 * duty;
    return Sampled(n, f, phase, x, [=](double p) { return ReduceDegrees(p) < edge ? amp : -amp; });
}

errnum qxSawtoothWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, floatnum* x)
{
    return Sampled(n, f, phase, x, [=](double p) { return saw(p) * amp; });
}

errnum qxTriangleWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, floatnum* x)
{
    return Sampled(n, f, phase, x, [=](double p) { return tri(p) * amp; });
}

errnum qxArbitraryWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, const floatnum* wavetable,
                       sizenum wavesize, intnum wavetype, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (!std::isfinite(*phase) || !std::isfinite(f)) return kx::kInfNaNErr;
    const double ws = wavesize > 0 ? wavesize : 0.0;
    double pos = (ws / 360.0) * *phase;
    const double step = ws * f;
    // A finite phase and frequency can still overflow the position; refuse that
    // before anything is written rather than index the table with trunc(NaN).
    if (!std::isfinite(step) || !std::isfinite(pos) || !std::isfinite(std::fabs(pos) + n * std::fabs(step))) return kx::kInfNaNErr;
    for (sizenum i = 0; i < n; ++i) {
        x[i] = arb(pos, wavetable, wavesize, wavetype) * amp;
        pos = pos + step;
    }
    *phase = wavesize >= 1 ? ReturnedPhase(pos * (360.0 / ws)) : 0.0;
    return 0;
}
