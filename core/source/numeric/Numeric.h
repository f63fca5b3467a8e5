// Polynomial roots and refinement, evaluation, scaling and normalisation, p-norms,
// numerical integration and polar conversion.
#pragma once
#include "kestrel/types.h"

// Roots of poly[0] + poly[1] z + ... + poly[n-1] z^(n-1) into root (room for n - 1).
// poly and root may be the same array. maxiter bounds consecutive failed trial
// attempts at one point; a negative maxiter gives -20061.
errnum qxCxPolyRoots(const complexnum* poly, sizenum n, intnum maxiter, complexnum* root);

// Newton refinement of real candidates and Bairstow refinement of candidate pairs.
errnum qxPolyRootsNtBst(const floatnum* poly, sizenum n, const floatnum* NtRoots, sizenum nRootsNt, intnum NtMaxIter,
                        floatnum NtTol, const complexnum* BstRoots, sizenum nRootsBst, intnum BstMaxIter,
                        floatnum BstTol, complexnum* roots, sizenum* nRoots);

// Evaluation, scaling and normalisation; a null y writes over x.
errnum qxPolyEv1D(const floatnum* x, sizenum n, const floatnum* a, sizenum m, floatnum* y);
errnum qxPolyEv2D(const floatnum* x, sizenum n, sizenum m, const floatnum* a, sizenum k, floatnum* y);
errnum qxQuickScale1D(const floatnum* x, sizenum n, floatnum* y, floatnum* qscale);
errnum qxQuickScale2D(const floatnum* x, sizenum n, sizenum m, floatnum* y, floatnum* qscale);
errnum qxScale1D(const floatnum* x, sizenum n, floatnum* y, floatnum* offset, floatnum* scale);
errnum qxScale2D(const floatnum* x, sizenum n, sizenum m, floatnum* y, floatnum* offset, floatnum* scale);
errnum qxNormalizeVector(const floatnum* x, sizenum n, floatnum* y, floatnum* mean, floatnum* sDev);
errnum qxNormalizeMtrx(const floatnum* x, sizenum n, sizenum m, floatnum* y, floatnum* mean, floatnum* sDev);

// p-norm of a vector (p = +-Inf, 1, 2 or any other non-zero order); with scaleX
// non-zero the vector is also divided by a non-zero norm in place.
errnum qxUnitVector(floatnum* x, sizenum n, floatnum p, floatnum* norm, intnum scaleX);
errnum qxCxUnitVector(complexnum* x, sizenum n, floatnum p, floatnum* norm, intnum scaleX);

// Closed Newton-Cotes integration of equally spaced samples: choice 0 trapezoidal,
// 1 Simpson, 2 Simpson 3/8, 3 Boole.
errnum qxNumericIntegration(const floatnum* x, sizenum numpts, floatnum dt, intnum choice, floatnum* result);
errnum qxNumericIntegration2D(const floatnum* x, sizenum rows, sizenum cols, const floatnum* dx, sizenum n,
                              intnum choice, floatnum* result);
errnum qxNumericIntegration3D(const floatnum* x, sizenum rows, sizenum cols, sizenum pages, const floatnum* dx,
                              sizenum n, intnum choice, floatnum* result);

// Polar <-> rectangular; null outputs of the array forms write over the inputs.
errnum qxPolarToRect(floatnum mag, floatnum phase, floatnum* x, floatnum* y);
errnum qxRectToPolar(floatnum x, floatnum y, floatnum* mag, floatnum* phase);
errnum qxPolarToRect1D(const floatnum* mag, const floatnum* phase, sizenum n, floatnum* x, floatnum* y);
errnum qxRectToPolar1D(const floatnum* x, const floatnum* y, sizenum n, floatnum* mag, floatnum* phase);

namespace kx {
// sqrt(a^2 + b^2) as the plain formula gives it, recomputed scaled by the larger
// magnitude only when the plain sum of squares overflows or underflows (to zero or
// below the normal range).
double GuardedModulus(double a, double b);
}  // namespace kx

// Distinct roots of p[0] + p[1] x + ... + p[n-1] x^(n-1) with their multiplicities.
// approot (room n): the structure stage's roots, *nappr of them; root (room n): the
// refined roots, *nroot of them (0 when doRef is 0); mult (room n) belongs to root
// with doRef nonzero and to approot otherwise. A root at zero comes last.
errnum qxMultPolyRoots(const floatnum* p, sizenum n, intnum doRef, floatnum tol, complexnum* approot,
                       sizenum* nappr, complexnum* root, sizenum* mult, sizenum* nroot);

// Approximate GCD u of p and q (ascending powers) and the monic cofactors v ~ p/u,
// w ~ q/u. Room: u min(nP, nQ), v nP, w nQ.
errnum qxPolyGCD(const floatnum* p, sizenum nP, const floatnum* q, sizenum nQ, floatnum tol, floatnum* u,
                 sizenum* nU, floatnum* v, sizenum* nV, floatnum* w, sizenum* nW);

// The complex-coefficient twins of the two above, same room and conventions.
errnum qxCxMultPolyRoots(const complexnum* p, sizenum n, intnum doRef, floatnum tol, complexnum* approot,
                         sizenum* nappr, complexnum* root, sizenum* mult, sizenum* nroot);
errnum qxCxPolyGCD(const complexnum* p, sizenum nP, const complexnum* q, sizenum nQ, floatnum tol, complexnum* u,
                   sizenum* nU, complexnum* v, sizenum* nV, complexnum* w, sizenum* nW);
