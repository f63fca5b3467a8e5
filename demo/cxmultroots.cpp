/*
 * Finds the roots of a polynomial whose factors are known, one simple and one triple, and prints
 * them with their multiplicities. The coefficients go in through one handle, and three initially
 * empty arrays receive the results. A triple root is a hard case, because small coefficient errors
 * move it far more than a simple one.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef errnum (*CxMultRootsFn)(CxFlNum1DH, intnum, floatnum, CxFlNum1DH, CxFlNum1DH, sizenum1DH);

// Values below the printed precision print as 0, without a sign.
double Shown(double x) { return x > -5e-13 && x < 5e-13 ? 0.0 : x; }

void Run(void* lib)
{
    // (x - i)^3 (x + 2) = x^4 + (2 - 3i) x^3 + (-3 - 6i) x^2 + (-6 + i) x + 2i, ascending.
    const complexnum coef[] = {{0, 2}, {-6, 1}, {-3, -6}, {2, -3}, {1, 0}};
    std::printf("(x - i)^3 (x + 2), ascending: 2i, -6+i, -3-6i, 2-3i, 1\n");
    // Degree 4 needs five coefficients, the constant term first and the leading 1 last.
    auto p = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 5));
    for (int i = 0; i < 5; ++i) (*p)->elt[i] = coef[i];
    auto app = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 0));
    auto root = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 0));
    auto mult = static_cast<sizenum1DH>(qhNewArray1D(kHostTypeInt32, 0));
    errnum err = demo::Entry<CxMultRootsFn>(lib, "CxMultPolyRoots_head")(p, 1, 0, app, root, mult);
    std::printf("CxMultPolyRoots_head, refined (code %d); expected -2 (x1) then i (x3):\n", err);
    // One index reads both arrays, so mult must have at least as many elements as root.
    for (int i = 0; i < (*root)->dimSize; ++i)
        std::printf("  %+.12f %+.12fi  multiplicity %d\n", Shown((*root)->elt[i].re), Shown((*root)->elt[i].im),
                    (*mult)->elt[i]);
    // The handles have different types, and a braced list in a range-for needs a single one, hence
    // the casts to void*.
    for (void* h : {static_cast<void*>(p), static_cast<void*>(app), static_cast<void*>(root),
                    static_cast<void*>(mult)})
        qhFreeArray(h);
}

}  // namespace

DEMO_SECTION("92 multiple roots of a complex polynomial", Run);
