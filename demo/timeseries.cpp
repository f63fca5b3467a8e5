/*
 * Builds a 256-sample signal and a copy of it delayed by 37 samples, passes both to Rxy with
 * domain 0 and then 1, and prints where each correlation peaks. Both calls share the result handle
 * r, so each peak is searched and printed before the next call.
 */
#include "kestrel/timeseries.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Demo.h"
#include "quillon_host.h"

namespace {

typedef errnum (*RxyFn)(FlNum1DH, FlNum1DH, FlNum1DH, intnum*, errnum*);

void Run(void* lib)
{
    // The signal of the transforms section (two tones in uniform noise) and a copy
    // of it delayed by 37 samples, zero before.
    const int32 n = 256, delay = 37;
    auto x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    auto y = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    auto r = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    uint32_t seed = 12345;
    for (int32 t = 0; t < n; ++t) {
        // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same noise on every
        // run.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits over 2^24 lie in [0, 1), so noise lies in [-0.5, 0.5).
        double noise = (seed >> 8) / double(1u << 24) - 0.5;
        (*x)->elt[t] = std::cos(2 * M_PI * 20 * t / n) + 0.5 * std::sin(2 * M_PI * 45 * t / n) + 0.4 * noise;
    }
    for (int32 t = 0; t < n; ++t) (*y)->elt[t] = t < delay ? 0.0 : (*x)->elt[t - delay];
    std::printf("cross-correlation of the signal x with y[t] = x[t - %d] (256 samples each)\n", delay);
    for (intnum domain = 0; domain < 2; ++domain) {
        errnum err = 0;
        demo::Entry<RxyFn>(lib, "Rxy")(x, y, r, &domain, &err);
        int32 best = 0;
        // The strict comparison keeps the lowest index on ties.
        for (int32 k = 1; k < (*r)->dimSize; ++k)
            if ((*r)->elt[k] > (*r)->elt[best]) best = k;
        // Index 292 prints as lag 292 - 255 = 37.
        std::printf("  Rxy domain %d (code %d): %d lags, peak %.4f at index %d, lag %d\n", domain, err, (*r)->dimSize,
                    (*r)->elt[best], best, best - (n - 1));
    }
    std::printf("  (index k holds lag k - (n - 1); the lag found is the delay)\n");
    qhFreeArray(x);
    qhFreeArray(y);
    qhFreeArray(r);
}

}  // namespace

DEMO_SECTION("32 time-domain processing", Run);
