// A straight line fitted to noisy points by least squares through the SVD solver.
#include <cmath>
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

// The int32 result is the call's code and is printed at the end; the solution itself comes back
// through the third handle.
typedef int32 (*EqsFn)(FlNum2DH, FlNum2DH, FlNum2DH);

void Run(void* lib)
{
    // y = 2 + 0.5 x plus a little fixed noise.
    const double noise[] = {0.12, -0.08, 0.05, -0.15, 0.1, 0.02, -0.06, 0.09, -0.11, 0.03};
    const int32 n = 10;
    // Row i is (1, i), so the unknowns come out as intercept, then slope. Point 3 has the row (1,
    // 3) and y = 2 + 1.5 - 0.15 = 3.35.
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, 2));
    auto y = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, 1));
    // Starts as 0 by 0; being a handle, it still reaches the block if the call resizes it.
    auto c = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    std::printf("points (x, y):");
    for (int32 i = 0; i < n; ++i) {
        (*A)->elt[2 * i] = 1.0;
        (*A)->elt[2 * i + 1] = i;
        (*y)->elt[i] = 2.0 + 0.5 * i + noise[i];
        std::printf(" (%d, %.2f)", i, (*y)->elt[i]);
    }
    std::printf("\n");
    int32 code = demo::Entry<EqsFn>(lib, "EqsSetBySVDDri_head")(A, y, c);
    const double c0 = (*c)->elt[0], c1 = (*c)->elt[1];
    double ss = 0;
    for (int32 i = 0; i < n; ++i) {
        const double r = (*y)->elt[i] - (c0 + c1 * i);
        ss += r * r;
    }
    // The mean is over n = 10 points, not the n - 2 = 8 degrees of freedom.
    std::printf("least-squares line: y = %.6f + %.6f x, rms residual %.6f (code %d)\n", c0, c1, std::sqrt(ss / n), code);
    qhFreeArray(A);
    qhFreeArray(y);
    qhFreeArray(c);
}

}  // namespace

DEMO_SECTION("41 least-squares line", Run);
