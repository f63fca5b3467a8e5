/*
 * Finds the roots of a quintic with repeated roots, once refined and once from the structure stage
 * alone, then the greatest common divisor of two cubics. Coefficients are stored in ascending
 * order throughout, so index k belongs to x^k. The output arrays start empty and are read back by
 * the size the library leaves in them. Each expected answer is printed beside the computed one for
 * comparison by eye.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef errnum (*MultRootsFn)(FlNum1DH, intnum, floatnum, CxFlNum1DH, CxFlNum1DH, sizenum1DH);
typedef errnum (*GCDFn)(FlNum1DH, FlNum1DH, floatnum, FlNum1DH, FlNum1DH, FlNum1DH, intnum);

FlNum1DH Real(const double* v, int n)
{
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    for (int i = 0; i < n; ++i) (*h)->elt[i] = v[i];
    return h;
}

void Print(const char* name, FlNum1DH h)
{
    // The length comes from the array, so a result of unexpected degree still prints in full.
    std::printf("  %s:", name);
    for (int i = 0; i < (*h)->dimSize; ++i) std::printf(" %+.12f", (*h)->elt[i]);
    std::printf("\n");
}

void Run(void* lib)
{
    // (x - 1)^3 (x + 2)^2 = x^5 + x^4 - 5x^3 - x^2 + 8x - 4, ascending.
    const double coef[] = {-4, 8, -1, -5, 1, 1};
    std::printf("(x - 1)^3 (x + 2)^2, ascending: -4 8 -1 -5 1 1\n");
    auto app = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 0));
    auto root = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 0));
    auto mult = static_cast<sizenum1DH>(qhNewArray1D(kHostTypeInt32, 0));
    // The refined pass runs first. The polynomial is built anew for each pass, so neither depends
    // on what the other left in p, while app, root and mult are reused and hold the latest
    // results.
    for (intnum doRef = 1; doRef >= 0; --doRef) {
        FlNum1DH p = Real(coef, 6);
        errnum err = demo::Entry<MultRootsFn>(lib, "MultPolyRoots_head")(p, doRef, 0, app, root, mult);
        // Refined roots are read from root, structure-stage roots from app; mult goes with either
        // one, index by index.
        CxFlNum1DH shown = doRef ? root : app;
        std::printf("MultPolyRoots_head doRef %d (code %d); expected -2 (x2) then 1 (x3)%s:\n", doRef, err,
                    doRef ? ", refined" : ", structure stage only");
        for (int i = 0; i < (*shown)->dimSize; ++i)
            std::printf("  %+.15f %+.15fi  multiplicity %d\n", (*shown)->elt[i].re, (*shown)->elt[i].im,
                        (*mult)->elt[i]);
        qhFreeArray(p);
    }
    qhFreeArray(app);
    qhFreeArray(root);
    qhFreeArray(mult);

    // GCD of (x - 1)(x + 2)(x - 3) and (x - 1)(x + 2)(x + 4): x^2 + x - 2.
    const double pc[] = {6, -5, -2, 1}, qc[] = {-8, 2, 5, 1};
    // Both cubics share (x - 1)(x + 2) = x^2 + x - 2; multiplying it by x - 3 gives 6 -5 -2 1, and
    // by x + 4 gives -8 2 5 1.
    FlNum1DH p = Real(pc, 4), q = Real(qc, 4);
    auto u = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    auto v = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    auto w = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    // u receives the divisor, v and w the cofactors, so p = u v and q = u w. The constant terms
    // confirm it: -2 * -3 = 6 and -2 * 4 = -8.
    errnum err = demo::Entry<GCDFn>(lib, "PolyGCD_H")(p, q, 0, u, v, w, 1);
    std::printf("PolyGCD_H of (x-1)(x+2)(x-3) and (x-1)(x+2)(x+4) (code %d), ascending;\n"
                "expected u = -2 1 1, v = -3 1, w = 4 1:\n", err);
    Print("u", u);
    Print("v", v);
    Print("w", w);
    for (FlNum1DH h : {p, q, u, v, w}) qhFreeArray(h);
}

}  // namespace

DEMO_SECTION("91 multiple roots and polynomial GCD", Run);
