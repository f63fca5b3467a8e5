// e^A of the rotation generator [[0, 1], [-1, 0]] (a rotation by one radian) and the
// logarithm of that rotation, which gives the generator back.
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

// Rounding residue of order 1e-17 prints as 0, not -0.
double Tidy(double v) { return (v < 5e-7 && v > -5e-7) ? 0.0 : v; }

typedef int32 (*ExpFn)(FlNum2DH, errnum*);
typedef int32 (*LnFn)(FlNum2DH, CxFlNum2DH, errnum*);

void Run(void* lib)
{
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 2, 2));
    auto L = static_cast<CxFlNum2DH>(qhNewArray2D(kHostTypeComplexDouble, 0, 0));
    const double a[4] = {0, 1, -1, 0};
    for (int i = 0; i < 4; ++i) (*A)->elt[i] = a[i];
    std::printf("A = [[0, 1], [-1, 0]]\n");
    errnum e1 = 0, e2 = 0;
    demo::Entry<ExpFn>(lib, "MatrixExp_head")(A, &e1);
    const double* x = (*A)->elt;
    std::printf("MatrixExp_head: e^A = [[%.6f, %.6f], [%.6f, %.6f]] (code %d)\n", Tidy(x[0]), Tidy(x[1]), Tidy(x[2]), Tidy(x[3]), e1);
    demo::Entry<LnFn>(lib, "MatrixLn_head")(A, L, &e2);
    const complexnum* l = (*L)->elt;
    std::printf("MatrixLn_head: ln(e^A) = [[%.6f, %.6f], [%.6f, %.6f]] (real parts; code %d)\n", Tidy(l[0].re),
                Tidy(l[1].re), Tidy(l[2].re), Tidy(l[3].re), e2);
    qhFreeArray(A);
    qhFreeArray(L);
}

}  // namespace

DEMO_SECTION("43 matrix exponential and logarithm", Run);
