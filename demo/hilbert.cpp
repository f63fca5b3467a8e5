#include <cmath>
#include <cstdio>

#include "Demo.h"
#include "kestrel/transform.h"
#include "quillon_host.h"

namespace {

typedef errnum (*InPlaceFn)(FlNum1DH, yvfft_table***);

// The envelope of an amplitude-modulated tone: |x + i H{x}|, H the Hilbert transform.
void Run(void* lib)
{
    // Carrier at bin 40 of 256, modulated by 1 + 0.5 cos(2 pi 3t/256): the envelope is
    // exactly that modulation, since both sidebands (bins 37 and 43) lie inside (0, 128).
    const int32 n = 256;
    auto x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    for (int32 t = 0; t < n; ++t)
        (*x)->elt[t] = (*h)->elt[t] = (1 + 0.5 * std::cos(2 * M_PI * 3 * t / n)) * std::cos(2 * M_PI * 40 * t / n);
    std::printf("signal: (1 + 0.5 cos(2pi 3t/256)) cos(2pi 40t/256), 256 samples\n");
    yvfft_table** slot = nullptr;
    errnum err = demo::Entry<InPlaceFn>(lib, "FastHilbertTransformH")(h, &slot);
    std::printf("FastHilbertTransformH (code %d); envelope sqrt(x^2 + H{x}^2) against 1 + 0.5 cos(2pi 3t/256):\n",
                err);
    double worst = 0;
    for (int32 t = 0; t < n; ++t) {
        const double env = std::hypot((*x)->elt[t], (*h)->elt[t]), want = 1 + 0.5 * std::cos(2 * M_PI * 3 * t / n);
        worst = std::fmax(worst, std::fabs(env - want));
        if (t % 32 == 0) std::printf("  t = %3d  envelope %.6f  expected %.6f\n", t, env, want);
    }
    std::printf("  largest deviation over the 256 samples: %s\n", worst < 1e-12 ? "below 1e-12" : "ABOVE 1e-12");
    qhFreeArray(x);
    qhFreeArray(h);
}

}  // namespace

DEMO_SECTION("31 Hilbert envelope", Run);
