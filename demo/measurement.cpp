// Waveform measurement: state levels, rise time, pulse width and duty cycle of a
// square pulse train from the signal generator (amplitude 2, duty 30 %, 4 cycles).
#include "kestrel/signalgen.h"
#include "kestrel/wmeas.h"

#include <cstdio>

#include "Demo.h"
#include "quillon_host.h"

namespace {

void Run(void* lib)
{
    auto square = demo::Entry<decltype(&Square)>(lib, "Square");
    auto levels = demo::Entry<decltype(&StateLevels)>(lib, "StateLevels");
    auto trans = demo::Entry<decltype(&TransMeas)>(lib, "TransMeas");
    auto pulse = demo::Entry<decltype(&PulseMeas)>(lib, "PulseMeas");

    auto x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    sizenum n = 200;
    floatnum amp = 2, duty = 30, cycles = 4;
    errnum err;
    square(x, &n, &amp, &duty, &cycles, &err);

    nHistogram* work = nullptr;  // the call site's slot, kept by the host
    double high, low, a;
    err = levels(x, 0, 1e-3, 0, 100, &work, &high, &low, &a, 0);
    std::printf("pulse train, %d samples at dx 1 ms: high %.4f, low %.4f, amplitude %.4f (histogram, code %d)\n", n,
                high, low, a, err);

    nRefStruct ref{90, 50, 10, 1};
    nPercentStruct pct{0, 100, 0, 0};
    double slew, dur, t0, t1, lo, mid, hi, pu, po, qu, qo;
    err = trans(x, 0, 1e-3, 1, 1, &ref, &pct, &work, &slew, &dur, &t0, &t1, &lo, &mid, &hi, &pu, &po, &qu, &qo, 0);
    std::printf("first rising edge: 10-90 %% rise time %.4g s from %.4g s, slew rate %.4g per s (code %d)\n", dur,
                t0, slew, err);
    // TransMeas left absolute levels in ref (its units still say percent): start afresh.
    nRefStruct ref2{90, 50, 10, 1};
    double period, width, dc, centre;
    err = pulse(x, 0, 1e-3, 1, 1, &ref2, &pct, &work, &period, &width, &dc, &centre, &lo, &mid, &hi, 0);
    std::printf("first positive pulse: width %.4g s, period %.4g s, duty cycle %.4f (code %d)\n", width, period, dc,
                err);
    qhFreeArray(x);
    qhRunCleanups();  // the host releases the workspace
}

}  // namespace

DEMO_SECTION("45 waveform measurement", Run);
