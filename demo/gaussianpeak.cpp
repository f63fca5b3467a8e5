// A Gaussian-peak fit of a built-in noisy peak: 41 samples of 3.2 exp(-((x - 1.3)/0.8)^2/2)
// on x = -4 .. 6 with the deterministic disturbance 0.08 sin(1.7 i^2 + 0.3).
#include <cmath>
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef int32 (*GaussFn)(FlNum1DH, FlNum1DH, FlNum1DH, floatnum, FlNum1DH, floatnum*, floatnum*, floatnum*,
                         floatnum*, intnum*, floatnum);

void Run(void* lib)
{
    // 41 points at a step of 0.25 include both ends: -4 + 0.25 * 40 = 6.
    const int n = 41;
    auto X = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    auto Y = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    // One empty array fills two argument places in the fit and is freed once.
    auto none = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    for (int i = 0; i < n; ++i) {
        // t is the distance from the centre in widths; the nearest sample, x = 1.25, has t =
        // -0.0625.
        const double x = -4 + 0.25 * i, t = (x - 1.3) / 0.8;
        (*X)->elt[i] = x;
        (*Y)->elt[i] = 3.2 * std::exp(-0.5 * t * t) + 0.08 * std::sin(1.7 * i * i + 0.3);
    }
    std::printf("41 samples of 3.2 exp(-((x - 1.3)/0.8)^2/2) + 0.08 sin(1.7 i^2 + 0.3), x = -4 .. 6 step 0.25\n");
    double amp = 0, center = 0, width = 0, mse = 0;
    // Passed by address: it goes in as 100000 and is printed after the call as the number of
    // steps.
    intnum steps = 100000;
    // As in the straight-line fit, Y comes before X.
    int32 e = demo::Entry<GaussFn>(lib, "GaussianPeakFit_head")(Y, X, none, 1e-12, none, &amp, &center, &width, &mse,
                                                                &steps, 0);
    std::printf("GaussianPeakFit_head: amplitude %.8g, centre %.8g, width %.8g, MSE %.8g, %d steps (code %d)\n", amp,
                center, width, mse, steps, e);
    // The reference differs slightly from 3.2, 1.3 and 0.8 because of the disturbance. Its MSE is
    // close to 0.08^2 / 2 = 0.0032, the mean square of a sine of amplitude 0.08.
    std::printf("(scipy curve_fit: amplitude 3.2194791, centre 1.30537999, width 0.802818278, MSE 0.00328111736)\n");
    qhFreeArray(X);
    qhFreeArray(Y);
    qhFreeArray(none);
}

}  // namespace

DEMO_SECTION("81 Gaussian-peak fit", Run);
