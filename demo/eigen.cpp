/*
 * Computes the eigenvalues and eigenvectors of a real 3 x 3 matrix and prints the values and the
 * size of the vector matrix. The input is real but both outputs are complex, since a real matrix
 * can have conjugate pairs.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef int32 (*EigenFn)(FlNum2DH, intnum*, CxFlNum1DH, CxFlNum2DH, errnum*);

void Run(void* lib)
{
    // A rotation-with-scaling block and one real eigenvalue: 1 +- 2i and 3.
    const double a[] = {1, 2, 0, -2, 1, 0, 0, 0, 3};
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 3, 3));
    // The values are laid out row by row. The upper block gives (1 - t)^2 + 4 = 0, so t = 1 +- 2i.
    for (int i = 0; i < 9; ++i) (*A)->elt[i] = a[i];
    auto w = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 0));
    auto v = static_cast<CxFlNum2DH>(qhNewArray2D(kHostTypeComplexDouble, 0, 0));
    intnum otype = 1;
    errnum err = 0;
    demo::Entry<EigenFn>(lib, "EigenValueVector_head")(A, &otype, w, v, &err);
    std::printf("eigenvalues of [[1, 2, 0], [-2, 1, 0], [0, 0, 3]]:");
    // The + flag prints the sign of the imaginary part, which joins the two numbers into one.
    for (int32 i = 0; i < (*w)->dimSize; ++i) std::printf(" %.6f%+.6fi", (*w)->elt[i].re, (*w)->elt[i].im);
    std::printf("  (code %d)\n", err);
    std::printf("eigenvector matrix %d x %d\n", (*v)->rows, (*v)->cols);
    qhFreeArray(A);
    qhFreeArray(w);
    qhFreeArray(v);
}

}  // namespace

DEMO_SECTION("41 eigenvalues", Run);
