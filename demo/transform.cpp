/*
 * Makes the test signal, passes it to SpectrumH and ranks bins 0 to 128 by the power then read
 * from the same array. The samples are therefore no longer available after the call.
 */
#include "kestrel/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Demo.h"
#include "signalgen_demo.h"
#include "quillon_host.h"

namespace {

typedef errnum (*SpectrumFn)(FlNum1DH, yvfft_table***);

void Run(void* lib)
{
    // Two tones (bins 20 and 45 of 256, amplitudes 1 and 0.5) in Gaussian noise,
    // made with the library's generators.
    const int32 n = 256;
    FlNum1DH x = demo::TestSignal(lib, n);
    std::printf("signal: cos(2pi 20t/256) + 0.5 sin(2pi 45t/256) + Gaussian noise of sigma 0.2 (seed 7), 256 samples\n");
    yvfft_table** slot = nullptr;  // the call site's plan slot
    errnum err = demo::Entry<SpectrumFn>(lib, "SpectrumH")(x, &slot);
    std::printf("SpectrumH (code %d); strongest bins of 0..128 (two-sided power):\n", err);
    // A real signal's power spectrum is symmetric, so n / 2 + 1 = 129 bins show all of it.
    std::vector<int> bins(n / 2 + 1);
    for (int k = 0; k <= n / 2; ++k) bins[k] = k;
    // Sorts bin numbers by their power, so the numbers survive for printing; only the first four
    // end up in order.
    std::partial_sort(bins.begin(), bins.begin() + 4, bins.end(),
                      [&](int a, int b) { return (*x)->elt[a] > (*x)->elt[b]; });
    for (int i = 0; i < 4; ++i) std::printf("  bin %3d  power %.6f\n", bins[i], (*x)->elt[bins[i]]);
    std::printf("  (a tone of amplitude A gives A^2/4 in each of its two bins)\n");
    qhFreeArray(x);
}

}  // namespace

DEMO_SECTION("30 transforms", Run);
