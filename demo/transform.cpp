#include "kestrel/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Demo.h"
#include "quillon_host.h"

namespace {

typedef errnum (*SpectrumFn)(FlNum1DH, yvfft_table***);

void Run(void* lib)
{
    // Two tones (bins 20 and 45 of 256, amplitudes 1 and 0.5) in uniform noise.
    const int32 n = 256;
    auto x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    uint32_t seed = 12345;
    for (int32 t = 0; t < n; ++t) {
        seed = seed * 1664525u + 1013904223u;
        double noise = (seed >> 8) / double(1u << 24) - 0.5;
        (*x)->elt[t] = std::cos(2 * M_PI * 20 * t / n) + 0.5 * std::sin(2 * M_PI * 45 * t / n) + 0.4 * noise;
    }
    std::printf("signal: cos(2pi 20t/256) + 0.5 sin(2pi 45t/256) + uniform noise of width 0.4, 256 samples\n");
    yvfft_table** slot = nullptr;  // the call site's plan slot
    errnum err = demo::Entry<SpectrumFn>(lib, "SpectrumH")(x, &slot);
    std::printf("SpectrumH (code %d); strongest bins of 0..128 (two-sided power):\n", err);
    std::vector<int> bins(n / 2 + 1);
    for (int k = 0; k <= n / 2; ++k) bins[k] = k;
    std::partial_sort(bins.begin(), bins.begin() + 4, bins.end(),
                      [&](int a, int b) { return (*x)->elt[a] > (*x)->elt[b]; });
    for (int i = 0; i < 4; ++i) std::printf("  bin %3d  power %.6f\n", bins[i], (*x)->elt[bins[i]]);
    std::printf("  (a tone of amplitude A gives A^2/4 in each of its two bins)\n");
    qhFreeArray(x);
}

}  // namespace

DEMO_SECTION("30 transforms", Run);
