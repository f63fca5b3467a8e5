// A small continuous Lyapunov equation A X + X A^T = B solved in place of B, and the
// residual of the solution.
#include <cmath>
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef int32 (*LyapunovFn)(FlNum2DH, FlNum2DH, intnum, intnum, floatnum*);

void Run(void* lib)
{
    // A stable A (eigenvalues -1, -2, -3) and a symmetric B: X is symmetric too.
    const double a[9] = {-1, 2, 0, 0, -2, 1, 0, 0, -3};
    const double b[9] = {-2, 1, 0, 1, -4, 1, 0, 1, -6};
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 3, 3));
    auto X = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 3, 3));
    for (int i = 0; i < 9; ++i) {
        (*A)->elt[i] = a[i];
        (*X)->elt[i] = b[i];
    }
    std::printf("A = [[-1, 2, 0], [0, -2, 1], [0, 0, -3]], B = [[-2, 1, 0], [1, -4, 1], [0, 1, -6]]\n");
    double scale = 0;
    const int32 code = demo::Entry<LyapunovFn>(lib, "Lyapunov85_head")(A, X, 0, 0, &scale);
    const double* x = (*X)->elt;
    std::printf("Lyapunov85_head (continuous): code %d, scale %g\n", code, scale);
    for (int i = 0; i < 3; ++i) std::printf("  X[%d] = (%.12f, %.12f, %.12f)\n", i, x[3 * i], x[3 * i + 1], x[3 * i + 2]);
    double res = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = -scale * b[3 * i + j];
            for (int k = 0; k < 3; ++k) s += a[3 * i + k] * x[3 * k + j] + x[3 * i + k] * a[3 * j + k];
            res = std::fmax(res, std::fabs(s));
        }
    std::printf("  residual max |A X + X A^T - scale B| = %.3g\n", res);
    qhFreeArray(A);
    qhFreeArray(X);
}

}  // namespace

DEMO_SECTION("47 Lyapunov equation", Run);
