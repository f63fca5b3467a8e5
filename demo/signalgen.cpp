// Signal generation: the test signal (two sines and Gaussian noise of a fixed
// seed), a few noise samples from known seeds, patterns and a riffle.
#include "kestrel/signalgen.h"

#include <cmath>
#include <cstdio>

#include "Demo.h"
#include "quillon_host.h"
#include "signalgen_demo.h"

namespace {

void Run(void* lib)
{
    const int32 n = 256;
    FlNum1DH x = demo::TestSignal(lib, n);
    double sum2 = 0;
    // The tones contribute 1/2 + 0.5^2 / 2 = 0.625 and the noise about 0.2^2 = 0.04, so the mean
    // square should come out near 0.665; a finite sample will not hit it exactly.
    for (int32 t = 0; t < n; ++t) sum2 += (*x)->elt[t] * (*x)->elt[t];
    std::printf("test signal: cos at 20 cycles + 0.5 sin at 45 cycles per 256 samples + Gaussian noise sigma 0.2 (seed 7)\n");
    std::printf("  x[0..3] = %.6f %.6f %.6f %.6f, mean square %.6f (tones alone 0.625, noise 0.04)\n", (*x)->elt[0],
                (*x)->elt[1], (*x)->elt[2], (*x)->elt[3], sum2 / n);
    qhFreeArray(x);

    auto whiteF = demo::Entry<decltype(&white)>(lib, "white");
    auto gaussF = demo::Entry<decltype(&Gauss)>(lib, "Gauss");
    // One zeroed generator state is handed to white, Gauss and the riffle in turn, each time along
    // with seed 1.
    RNGState st{0, 0, 0};
    gaussDevState g{0, 0.0};
    auto y = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    sizenum two = 2, one = 1;
    floatnum amp = 1, sd = 1;
    intnum seed = 1;
    errnum err;
    whiteF(y, &two, &amp, &seed, &err, &st);
    std::printf("white, seed 1, amp 1: %.17g %.17g (code %d)\n", (*y)->elt[0], (*y)->elt[1], err);
    // Only one sample is requested, so just elt[0] of y is printed; the second number shown is the
    // deviate kept in g, not an array element.
    gaussF(y, &one, &sd, &seed, &err, &st, &g);
    std::printf("Gauss, seed 1: %.16g, cached %.16g (code %d)\n", (*y)->elt[0], g.normalPresetValue, err);

    auto ramp = demo::Entry<decltype(&RampPtrn85)>(lib, "RampPtrn85");
    // Logarithmic spacing means equal ratios: three steps from 1 to 1000 give a factor of 10 each,
    // so 1 10 100 1000 is expected.
    err = ramp(y, 4, 1, 1000, 0, 1);
    std::printf("log ramp 1..1000, 4 samples: %g %g %g %g (code %d)\n", (*y)->elt[0], (*y)->elt[1], (*y)->elt[2],
                (*y)->elt[3], err);
    qhFreeArray(y);

    auto riffle = demo::Entry<decltype(&RiffleIntNum_head)>(lib, "RiffleIntNum_head");
    auto r = static_cast<Int1DH>(qhNewArray1D(kHostTypeInt32, 0));
    // The result is a permutation, so the five printed numbers should be 0 to 4 with none
    // repeated.
    err = riffle(r, 5, 1, &st);
    std::printf("riffle of 0..4, seed 1: %d %d %d %d %d (code %d)\n", (*r)->elt[0], (*r)->elt[1], (*r)->elt[2],
                (*r)->elt[3], (*r)->elt[4], err);
    qhFreeArray(r);
}

}  // namespace

// main sorts sections by strcmp on the whole name, so among names starting with 40 the text after
// the number decides: "linear algebra" runs before this one.
DEMO_SECTION("40 signal generation", Run);
