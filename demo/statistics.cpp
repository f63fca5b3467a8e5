/*
 * Computes the mean, root mean square, moments of order 2 to 4 and mean squared error of a small
 * sample, then calls the mean on an empty array to show its result and code. The same v and err
 * serve every call, so each pair is printed before the next call.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef errnum (*MeanFn)(FlNum1DH, floatnum*, errnum*);
typedef errnum (*MomentFn)(FlNum1DH, intnum*, floatnum*, errnum*);
typedef errnum (*RmsFn)(FlNum1DH, floatnum*, errnum*);
typedef errnum (*MseFn)(FlNum1DH, FlNum1DH, floatnum*, errnum*);

FlNum1DH MakeArray(const double* v, int32 n)
{
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    for (int32 i = 0; i < n; ++i) (*h)->elt[i] = v[i];
    return h;
}

void Run(void* lib)
{
    const double data[] = {2.5, 3.1, 4.7, 1.9, 5.2, 3.8, 2.2, 4.4};
    const double fit[] = {2.4, 3.3, 4.5, 2.0, 5.0, 3.9, 2.1, 4.6};
    // The null pointer is never read, as a length of 0 skips the copy loop.
    FlNum1DH x = MakeArray(data, 8), y = MakeArray(fit, 8), empty = MakeArray(nullptr, 0);
    std::printf("data: ");
    for (double v : data) std::printf("%g ", v);
    std::printf("\n");

    errnum err = 0;
    double v = 0;
    demo::Entry<MeanFn>(lib, "Mean_head")(x, &v, &err);
    std::printf("Mean_head      mean = %.6f  (code %d)\n", v, err);
    demo::Entry<RmsFn>(lib, "RMS_head")(x, &v, &err);
    std::printf("RMS_head       rms  = %.6f  (code %d)\n", v, err);
    for (intnum order = 2; order <= 4; ++order) {
        // The order is passed by address, so the loop variable itself is what the library reads.
        demo::Entry<MomentFn>(lib, "Moment_head")(x, &order, &v, &err);
        std::printf("Moment_head    m%d   = %.6f  (code %d)\n", order, v, err);
    }
    // The squared differences add up to 0.20 over 8 pairs, so 0.025 is expected.
    demo::Entry<MseFn>(lib, "MSE_head")(x, y, &v, &err);
    std::printf("MSE_head       mse  = %.6f  (code %d)\n", v, err);
    // v still holds the previous result on entry, so a printed 0.025 would mean this call left it
    // alone.
    demo::Entry<MeanFn>(lib, "Mean_head")(empty, &v, &err);
    std::printf("Mean_head of an empty array: %g (code %d)\n", v, err);
    qhFreeArray(x);
    qhFreeArray(y);
    qhFreeArray(empty);
}

}  // namespace

DEMO_SECTION("10 statistics", Run);
