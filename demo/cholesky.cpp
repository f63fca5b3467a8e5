// Demonstration: a small symmetric positive definite system solved by Cholesky, with
// the driver and with the packed factor.
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

// The result code comes back both as the return value and through the errnum pointer; Run reads it
// through the pointer.
typedef int32 (*EqsByCholeskyFn)(FlNum2DH, FlNum1DH, FlNum1DH, errnum*);
typedef int32 (*PackedFn)(FlNum1DH, errnum*);
typedef int32 (*PackedSolveFn)(FlNum1DH, FlNum1DH, errnum*);

// Solves the same system twice, so the two printed solutions check each other, then factors a
// matrix that has no Cholesky factor.
void Run(void* lib)
{
    // A = [[4, 2, 2], [2, 5, 3], [2, 3, 6]], b = A (1, -1, 2) = (6, 3, 11).
    const double a[] = {4, 2, 2, 2, 5, 3, 2, 3, 6};
    const double b[] = {6, 3, 11};
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 3, 3));
    auto B = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 3));
    // X starts with no elements, so the three values printed below depend on the driver resizing
    // it through the handle.
    auto X = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    for (int i = 0; i < 9; ++i) (*A)->elt[i] = a[i];
    for (int i = 0; i < 3; ++i) (*B)->elt[i] = b[i];
    std::printf("A = [[4, 2, 2], [2, 5, 3], [2, 3, 6]], b = (6, 3, 11)\n");
    errnum err = 0;
    demo::Entry<EqsByCholeskyFn>(lib, "EqsByCholeskyDri_head")(A, B, X, &err);
    std::printf("EqsByCholeskyDri_head (code %d): x = (%g, %g, %g), expect (1, -1, 2)\n", err, (*X)->elt[0],
                (*X)->elt[1], (*X)->elt[2]);

    // The same through the packed lower triangle: factor, then solve in place.
    const double packed[] = {4, 2, 2, 5, 3, 6};
    // The lower triangle is stored column by column: (4, 2, 2), (5, 3), (6). Row order would give
    // 4 2 5 2 3 6, another matrix.
    auto P = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 6));
    for (int i = 0; i < 6; ++i) (*P)->elt[i] = packed[i];
    demo::Entry<PackedFn>(lib, "Cholesky_head")(P, &err);
    std::printf("Cholesky_head (code %d): packed L =", err);
    for (int i = 0; i < 6; ++i) std::printf(" %.6g", (*P)->elt[i]);
    std::printf("\n    expect 2 1 1 2 1 2 (L = [[2, 0, 0], [1, 2, 0], [1, 1, 2]])\n");
    // This must follow the factorisation, since P now has to hold L, and B must still hold b. L y
    // = b gives y = (3, 0, 4), and L^T x = y gives (1, -1, 2).
    demo::Entry<PackedSolveFn>(lib, "CholeskyLinEqs_head")(P, B, &err);
    std::printf("CholeskyLinEqs_head (code %d): x = (%g, %g, %g)\n", err, (*B)->elt[0], (*B)->elt[1], (*B)->elt[2]);

    // Not positive definite.
    const double bad[] = {1, 2, 1};
    // The first pivot is 1 and the entry below it 2, so the second pivot is 1 - 4 = -3, which has
    // no real square root.
    auto Q = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 3));
    for (int i = 0; i < 3; ++i) (*Q)->elt[i] = bad[i];
    demo::Entry<PackedFn>(lib, "Cholesky_head")(Q, &err);
    std::printf("Cholesky_head of [[1, 2], [2, 1]]: code %d (not positive definite), array now %d elements\n", err,
                (*Q)->dimSize);
    qhFreeArray(A);
    qhFreeArray(B);
    qhFreeArray(X);
    qhFreeArray(P);
    qhFreeArray(Q);
}

}  // namespace

DEMO_SECTION("41 Cholesky", Run);
