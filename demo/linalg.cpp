/*
 * Multiplies a 2 x 3 matrix by a 3 x 2 one, transposes the first, then tries a product whose inner
 * dimensions differ, printing matrices and codes. Run builds the host arrays, hands their handles
 * to entry points looked up by name in lib, and frees them at the end. Results come back through C
 * and T, which start as 0 x 0.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef int32 (*MatMulFn)(FlNum2DH, FlNum2DH, FlNum2DH, errnum*);
typedef int32 (*TransposeFn)(FlNum2DH, FlNum2DH);

FlNum2DH MakeMatrix(int32 rows, int32 cols, const double* v)
{
    auto h = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, rows, cols));
    // Elements are row-major: (i, j) sits at i * cols + j. For a 0 x 0 matrix the loop never reads
    // v, so v may be null.
    for (int32 i = 0; i < rows * cols; ++i) (*h)->elt[i] = v[i];
    return h;
}

void Print(const char* name, FlNum2DH h)
{
    std::printf("%s (%d x %d):\n", name, (*h)->rows, (*h)->cols);
    for (int32 i = 0; i < (*h)->rows; ++i) {
        std::printf("   ");
        for (int32 j = 0; j < (*h)->cols; ++j) std::printf(" %8g", (*h)->elt[i * (*h)->cols + j]);
        std::printf("\n");
    }
}

void Run(void* lib)
{
    const double a[] = {1, 2, 3, 4, 5, 6};
    const double b[] = {7, 8, 9, 10, 11, 12};
    FlNum2DH A = MakeMatrix(2, 3, a), B = MakeMatrix(3, 2, b), C = MakeMatrix(0, 0, nullptr),
             T = MakeMatrix(0, 0, nullptr);
    Print("A", A);
    Print("B", B);
    errnum err = 0;
    demo::Entry<MatMulFn>(lib, "MatrixMul_head")(A, B, C, &err);
    std::printf("MatrixMul_head (code %d), expect [[58, 64], [139, 154]]\n", err);
    Print("A B", C);
    int32 code = demo::Entry<TransposeFn>(lib, "Transpose_head")(A, T);
    std::printf("Transpose_head (code %d)\n", code);
    Print("A^T", T);
    // A is 2 x 3, so its 3 columns meet 2 rows. C still holds the earlier product going in, so the
    // shape printed next shows what this call did to it.
    demo::Entry<MatMulFn>(lib, "MatrixMul_head")(A, A, C, &err);
    std::printf("MatrixMul_head of A by A: code %d (inner dimensions differ), C now %d x %d\n", err, (*C)->rows,
                (*C)->cols);
    qhFreeArray(A);
    qhFreeArray(B);
    qhFreeArray(C);
    qhFreeArray(T);
}

}  // namespace

DEMO_SECTION("40 linear algebra", Run);
