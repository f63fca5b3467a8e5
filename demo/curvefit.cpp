// A weighted straight-line fit of built-in data: the last two samples are distrusted
// (weight 0.1), so the line follows the first five.
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

// The samples y come before x, the reverse of the order in which Run creates them.
typedef int32 (*LinFitFn)(FlNum1DH, FlNum1DH, FlNum1DH, floatnum*, floatnum*, floatnum*);

void Run(void* lib)
{
    const double x[7] = {0, 1, 2, 3, 4, 5, 6};
    const double y[7] = {1.1, 2.9, 5.2, 7.0, 8.8, 14.0, 15.5};
    // The sample at x = 5 lies about 2.6 above the fitted line; at weight 0.1 its square adds only
    // about 0.67 to the weighted sum.
    const double w[7] = {1, 1, 1, 1, 1, 0.1, 0.1};
    auto X = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 7));
    auto Y = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 7));
    auto W = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 7));
    for (int i = 0; i < 7; ++i) {
        (*X)->elt[i] = x[i];
        (*Y)->elt[i] = y[i];
        (*W)->elt[i] = w[i];
    }
    std::printf("x = 0..6, y = (1.1, 2.9, 5.2, 7.0, 8.8, 14.0, 15.5), weights (1, 1, 1, 1, 1, 0.1, 0.1)\n");
    double slope = 0, intercept = 0, mse = 0;
    // Y goes in as the data and is printed below as the fitted line, so the original samples are
    // gone from it after this call.
    int32 e = demo::Entry<LinFitFn>(lib, "LinFit_head")(Y, X, W, &slope, &intercept, &mse);
    std::printf("LinFit_head: slope %.12g, intercept %.12g, MSE %.12g (code %d)\n", slope, intercept, mse, e);
    // polyfit multiplies residuals by its weights before squaring, hence sqrt(w). The MSE quoted
    // is the weighted sum of squares over the 7 samples, about 1.425 / 7, not over the weight
    // total 5.2.
    std::printf("(numpy.polyfit with weights sqrt(w): slope 2.10688265385, intercept 0.877615873508, MSE 0.20358637642)\n");
    std::printf("best fit:");
    for (int i = 0; i < 7; ++i) std::printf(" %.6g", (*Y)->elt[i]);
    std::printf("\n");
    qhFreeArray(X);
    qhFreeArray(Y);
    qhFreeArray(W);
}

}  // namespace

DEMO_SECTION("80 weighted straight-line fit", Run);
