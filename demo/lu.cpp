// A 3 x 3 system solved through its LU factor, with the factor's pivots and the
// determinant.
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef int32 (*LUFn)(FlNum2DH, sizenum1DH, intnum*, errnum*);
typedef int32 (*SolveFn)(FlNum2DH, sizenum1DH, FlNum1DH, errnum*);
typedef int32 (*DetFn)(FlNum2DH, intnum*, floatnum*, errnum*);

void Run(void* lib)
{
    // 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3: x = 2, y = 3, z = -1.
    const double a[9] = {2, 1, -1, -3, -1, 2, -2, 1, 2};
    const double b[3] = {8, -11, -3};
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 3, 3));
    auto F = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 3, 3));
    auto x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 3));
    auto p = static_cast<sizenum1DH>(qhNewArray1D(kHostTypeInt32, 0));
    // The matrix is stored twice because F is given up to the factorisation, while the determinant
    // call further down needs the unfactored A.
    for (int i = 0; i < 9; ++i) (*A)->elt[i] = (*F)->elt[i] = a[i];
    // x carries the right-hand side b into the solver and the solution out of it, so b is not
    // available there afterwards.
    for (int i = 0; i < 3; ++i) (*x)->elt[i] = b[i];
    std::printf("A = [[2, 1, -1], [-3, -1, 2], [-2, 1, 2]], b = (8, -11, -3)\n");
    intnum sign = 0;
    errnum e1 = 0, e2 = 0, e3 = 0;
    // This has to come before the solve: LULinEqs_head takes the factor left in F together with
    // the pivots left in p, and both must belong to the same matrix.
    demo::Entry<LUFn>(lib, "LU_head")(F, p, &sign, &e1);
    std::printf("LU_head: pivots (%d, %d, %d), sign %d (code %d)\n", (*p)->elt[0], (*p)->elt[1], (*p)->elt[2], sign,
                e1);
    demo::Entry<SolveFn>(lib, "LULinEqs_head")(F, p, x, &e2);
    std::printf("LULinEqs_head: x = (%.12g, %.12g, %.12g) (code %d)\n", (*x)->elt[0], (*x)->elt[1], (*x)->elt[2], e2);
    intnum general = 0;
    double det = 0;
    // Works from A, not from the factor. Expanding along the first row gives 2(-2 - 2) - 1(-6 + 4)
    // - 1(-3 - 2) = -8 + 2 + 5 = -1, the value the printout expects.
    demo::Entry<DetFn>(lib, "Determinant_head")(A, &general, &det, &e3);
    std::printf("Determinant_head: det(A) = %.12g (code %d; expected -1)\n", det, e3);
    qhFreeArray(A);
    qhFreeArray(F);
    qhFreeArray(x);
    qhFreeArray(p);
}

}  // namespace

DEMO_SECTION("42 LU solve and determinant", Run);
