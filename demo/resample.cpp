#include "kestrel/resample.h"

#include <cmath>
#include <cstdio>

#include "Demo.h"
#include "quillon_host.h"

namespace {

typedef errnum (*RationalFn)(FlNum1DH, sizenum, sizenum, intnum, sizenum*, FlNum1DH, FlNum1DH, sizenum*, FlNum1DH);
typedef errnum (*ConstFn)(FlNum1DH, JX_RESAMPLE_STATE_INFO*, JX_RESAMPLE_CONFIG*, intnum, FlNum1DH, sizenum*,
                          intnum);

FlNum1DH NewArray(int32 n) { return static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n)); }

// Hann-windowed sinc low-pass of `taps` taps (odd), cut-off `fc` cycles per sample of
// the rate it runs at, unit gain at DC.
void LowPass(FlNum1DH h, int32 taps, double fc)
{
    double sum = 0;
    const double c = (taps - 1) / 2.0;
    for (int32 i = 0; i < taps; ++i) {
        const double u = i - c, s = u == 0 ? 2 * fc : std::sin(2 * M_PI * fc * u) / (M_PI * u);
        (*h)->elt[i] = s * (0.5 - 0.5 * std::cos(2 * M_PI * (i + 1) / (taps + 1)));
        sum += (*h)->elt[i];
    }
    for (int32 i = 0; i < taps; ++i) (*h)->elt[i] /= sum;
}

void Run(void* lib)
{
    // A 5-cycle sine over 60 samples, resampled by 3/2 to 90.
    const int32 n = 60;
    FlNum1DH x = NewArray(n), y = NewArray(0), buf = NewArray(0), h = NewArray(15);
    for (int32 i = 0; i < n; ++i) (*x)->elt[i] = std::sin(2 * M_PI * 5 * i / n);
    std::printf("resampling a %d-sample sine (5 cycles) by 3/2\n", n);

    // Rational: up by 3 through a 15-tap low-pass at the upsampled rate, down by 2.
    LowPass(h, 15, 1.0 / 6);
    sizenum start = 0, held = 0;
    errnum err = demo::Entry<RationalFn>(lib, "RationalResample_H")(x, 3, 2, 1, &start, h, buf, &held, y);
    std::printf("  RationalResample_H (code %d): %d samples in, %d out, %d held for the next block\n", err, n,
                (*y)->dimSize, held);
    std::printf("    y[30..32] = %.4f %.4f %.4f  (sin at t = 20, 20.67, 21.33: %.4f %.4f %.4f)\n", (*y)->elt[30],
                (*y)->elt[31], (*y)->elt[32], std::sin(2 * M_PI * 5 * 20.0 / n),
                std::sin(2 * M_PI * 5 * (20 + 2.0 / 3) / n), std::sin(2 * M_PI * 5 * (20 + 4.0 / 3) / n));

    // Arbitrary rate: an output every 2/3 input sample through a prototype oversampled
    // 8 times (8 taps per input sample, 4 samples each side); taps summing to 1 give
    // unit gain, the outputs being scaled by the tap spacing.
    FlNum1DH proto = NewArray(65), pre = NewArray(0), weights = NewArray(0), z = NewArray(0);
    LowPass(proto, 65, 0.5 / 8);
    JX_RESAMPLE_STATE_INFO state{};
    state.preConditionBufferH = pre;
    state.extractFilterBufferH = weights;
    JX_RESAMPLE_CONFIG cfg{};
    cfg.T = 2.0 / 3;
    cfg.timing_jitter = 0;
    cfg.start_time = 0;
    cfg.prototype_filter.hHandle = proto;
    cfg.prototype_filter.max_dec = 8;
    sizenum outs = 0;
    err = demo::Entry<ConstFn>(lib, "Resample_Const")(x, &state, &cfg, 1, z, &outs, 0);
    std::printf("  Resample_Const T = 2/3 (code %d): %d samples in, %d outputs (y sized %d), %d held\n", err, n, outs,
                (*z)->dimSize, state.preConditionLen);
    std::printf("    outputs at t = 30, 30.67, 31.33: %.4f %.4f %.4f  (sin: %.4f %.4f %.4f)\n", (*z)->elt[45],
                (*z)->elt[46], (*z)->elt[47], std::sin(2 * M_PI * 5 * 30.0 / n),
                std::sin(2 * M_PI * 5 * (30 + 2.0 / 3) / n), std::sin(2 * M_PI * 5 * (30 + 4.0 / 3) / n));
    for (FlNum1DH a : {x, y, buf, h, proto, pre, weights, z}) qhFreeArray(a);
}

}  // namespace

DEMO_SECTION("34 resampling", Run);
