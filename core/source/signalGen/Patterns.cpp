// Finite test patterns of n samples: sine and square pattern, ramp, impulse,
// rectangular pulse, sinc and linear chirp.
#include <cmath>
#include <cstdint>

#include "signalGen/SignalGen.h"
#include "utility/ErrorCodes.h"

namespace {
const double kPi = 3.141592653589793;

inline bool BadCycles(sizenum n, double cycles) { return cycles > n || cycles <= 0.0; }
}  // namespace

errnum qxSinePattern(sizenum n, floatnum amp, floatnum phase, floatnum cycles, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (BadCycles(n, cycles)) return kx::kNumCyclesErr;
    double ph = phase;  // the pattern does not continue: the updated phase is dropped
    return qxSineWave(n, amp, cycles / n, &ph, x);
}

errnum qxSquarePattern(sizenum n, floatnum duty, floatnum cycles, floatnum amp, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (BadCycles(n, cycles)) return kx::kNumCyclesErr;
    if (duty == 100.0) {
        for (sizenum i = 0; i < n; ++i) x[i] = amp;
        return 0;
    }
    // Period and high length stay doubles: a tiny or NaN cycle count must not reach
    // an integer conversion. The remainder of integers below 2^53 is exact.
    double P = std::trunc(0.5 + n / cycles);
    if (P < 1.0) P = 1.0;
    const double H = std::trunc(0.5 + (duty * 0.01) * P);
    for (sizenum i = 0; i < n; ++i) x[i] = std::fmod(static_cast<double>(i), P) < H ? amp : 0.0;
    return 0;
}

errnum qxRamp(sizenum n, floatnum start, floatnum end, intnum noEnd, floatnum* ramp, intnum rampType)
{
    if (noEnd != 0 && n < 1) return kx::kRampPatternErr;
    if (noEnd == 0 && n <= 1 && !(n == 1 && start == end)) return kx::kFewerThan2Err;
    if (rampType != 0 && rampType != 1) return kx::kSelectorErr;
    const double D = noEnd != 0 ? n : n - 1.0;
    if (rampType == 0) {
        const double step = (end - start) / D;
        ramp[0] = start;
        for (sizenum i = 1; i < n; ++i) ramp[i] = i * step + start;
    } else {
        if (start <= 0.0 || end <= 0.0) return kx::kMustBePositiveErr;
        const double L = std::log10(start);
        const double step = (std::log10(end) - L) / D;
        ramp[0] = start;
        for (sizenum i = 1; i < n; ++i) ramp[i] = std::pow(10.0, i * step + L);
    }
    if (noEnd == 0) ramp[n - 1] = end;
    return 0;
}

errnum qxImpulse(sizenum n, floatnum amp, sizenum i, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (i >= n || i < 0) return kx::kIndexRangeErr;
    for (sizenum k = 0; k < n; ++k) x[k] = 0.0;
    x[i] = amp;
    return 0;
}

errnum qxPulse(sizenum n, floatnum amp, sizenum delay, sizenum width, floatnum* pulse)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (delay < 0 || width < 0) return kx::kPulseOutsideErr;
    // width > n - delay rather than delay + width > n, which can wrap in 32 bits.
    if (delay > n || width > n || width > n - delay) return kx::kPulseOutsideErr;
    for (sizenum k = 0; k < n; ++k) pulse[k] = 0.0;
    for (sizenum k = delay; k < delay + width; ++k) pulse[k] = amp;
    return 0;
}

errnum qxSinc(sizenum n, floatnum amp, floatnum delay, floatnum dt, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (dt <= 0.0) return kx::kSampleIntervalErr;
    for (sizenum i = 0; i < n; ++i) {
        const double t = kPi * (i * dt - delay);
        x[i] = t == 0.0 ? amp : amp * std::sin(t) / t;
    }
    return 0;
}

errnum qxChirp(sizenum n, floatnum amp, floatnum f1, floatnum f2, floatnum* x)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const double k = (f2 - f1) * kPi / n;
    const double w1 = 2.0 * kPi * f1;
    for (sizenum i = 0; i < n; ++i) x[i] = amp * std::sin(i * (i * k + w1));
    return 0;
}
