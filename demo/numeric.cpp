/*
 * Finds the complex roots of a real quintic, then turns three Euler angles into a direction matrix
 * and back again. The root finder works in place on one array, and the matrix written by the first
 * conversion is the input of the second, so those two calls must stay in this order.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef errnum (*CxPolyRootsFn)(CxFlNum1DH, intnum*, errnum*);
typedef errnum (*Euler2DirFn)(floatnum, floatnum, floatnum, intnum, FlNum2DH);
typedef errnum (*Dir2EulerFn)(FlNum2DH, intnum, floatnum*, floatnum*, floatnum*);

void Run(void* lib)
{
    // (z - 1)(z + 2)(z - 3)(z^2 + 1) = z^5 - 2z^4 - 4z^3 + 4z^2 - 5z + 6, ascending.
    const double coef[] = {6, -5, 4, -4, -2, 1};
    auto poly = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 6));
    for (int i = 0; i < 6; ++i) (*poly)->elt[i] = {coef[i], 0.0};
    std::printf("quintic (ascending): ");
    for (double c : coef) std::printf("%g ", c);
    std::printf("\n");
    intnum maxiter = 100;
    errnum err = 0;
    // poly goes in with six coefficients and comes back holding the roots, which is why the count
    // is read from dimSize afterwards.
    demo::Entry<CxPolyRootsFn>(lib, "CxPolyRoots_head")(poly, &maxiter, &err);
    std::printf("CxPolyRoots_head (code %d), %d roots; expected 1, -2, 3, i, -i in some order:\n", err, (*poly)->dimSize);
    for (int i = 0; i < (*poly)->dimSize; ++i)
        std::printf("  %+.15f %+.15fi\n", (*poly)->elt[i].re, (*poly)->elt[i].im);
    qhFreeArray(poly);

    auto d = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    const double phi = 0.3, theta = -0.7, psi = 1.9;
    // The 5 selects the Z-Y-X order named in the printout. The inverse call must pass the same
    // value, or its angles would describe another sequence of rotations.
    demo::Entry<Euler2DirFn>(lib, "Euler2Direction2011_head")(phi, theta, psi, 5, d);
    std::printf("Euler2Direction2011_head Z-Y-X (%.2f, %.2f, %.2f):\n", phi, theta, psi);
    // Rows are stored one after another: row r starts at 3 * r, so row 2 occupies elements 6 to 8.
    for (int r = 0; r < 3; ++r)
        std::printf("  %+.15f %+.15f %+.15f\n", (*d)->elt[3 * r], (*d)->elt[3 * r + 1], (*d)->elt[3 * r + 2]);
    double p = 0, t = 0, s = 0;
    // A correct round trip prints 0.3, -0.7 and 1.9 again, up to rounding.
    err = demo::Entry<Dir2EulerFn>(lib, "Direction2Euler2011_head")(d, 5, &p, &t, &s);
    std::printf("Direction2Euler2011_head back (code %d): %.15f %.15f %.15f\n", err, p, t, s);
    qhFreeArray(d);
}

}  // namespace

DEMO_SECTION("90 polynomials and coordinates", Run);
