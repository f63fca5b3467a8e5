/*
 * Convolves a pulse with a short response, then deconvolves the output by the same pulse and
 * prints the recovered response beside the true one. The array y links the two steps: it receives
 * the convolution and is then overwritten by the quotient, so the steps cannot be swapped.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/timeseries.h"
#include "quillon_host.h"

namespace {

typedef errnum (*ConvolutionFn)(FlNum1DH, FlNum1DH, FlNum1DH, intnum*, errnum*);
typedef errnum (*DeconvolutionFn)(FlNum1DH, FlNum1DH, errnum*);

// Copies n values into a new array that the caller must free.
FlNum1DH Make(const double* v, int32 n)
{
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    for (int32 i = 0; i < n; ++i) (*h)->elt[i] = v[i];
    return h;
}

void Print(const char* label, FlNum1DH h)
{
    std::printf("  %s:", label);
    for (int32 i = 0; i < (*h)->dimSize; ++i) std::printf(" %.6f", (*h)->elt[i]);
    std::printf("\n");
}

void Run(void* lib)
{
    // A known pulse passes through an unknown short system; dividing the output by
    // the pulse gives the system's impulse response back.
    const double pulse[] = {1.0, 0.8, 0.6, 0.4, 0.2, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const double response[] = {0.5, -0.25, 0.125, 0.75};
    FlNum1DH u = Make(pulse, 12), h = Make(response, 4);
    auto y = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    intnum domain = 0;
    errnum err = 0;
    // A full convolution of 12 and 4 samples has 12 + 4 - 1 = 15, starting 0.5, 0.8 * 0.5 - 0.25 =
    // 0.15.
    demo::Entry<ConvolutionFn>(lib, "Convolution")(u, h, y, &domain, &err);
    std::printf("deconvolution: a 12-sample pulse filtered by a 4-tap response (%d output samples)\n",
                (*y)->dimSize);
    Print("response", h);
    // Going back, 15 - 12 + 1 = 4 samples remain: 0.5 / 1, then 0.15 - 0.8 * 0.5 = -0.25, and so
    // on.
    const errnum code = demo::Entry<DeconvolutionFn>(lib, "Deconvolution")(y, u, &err);
    std::printf("  recovered (code %d, %d samples):", code, (*y)->dimSize);
    // Adding 0.0 turns a negative zero into a positive one, so it prints without a minus sign.
    for (int32 i = 0; i < (*y)->dimSize; ++i) std::printf(" %.6f", (*y)->elt[i] + 0.0);
    std::printf("\n");
    qhFreeArray(u);
    qhFreeArray(h);
    qhFreeArray(y);
}

}  // namespace

DEMO_SECTION("33 deconvolution", Run);
