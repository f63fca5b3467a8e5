// Eigenvalue cores of the linear-algebra family and the polynomial helpers built on
// them. Row-major matrices, int32 sizes, an errnum result; other families call these.
#pragma once
#include "kestrel/types.h"

// --- symmetric and Hermitian ---------------------------------------------------
// Ascending eigenvalues of the symmetric (Hermitian) matrix built from the lower
// triangle of A, and with otype 1 the unit eigenvectors as the columns of Evector
// (z); a null Evector (z) writes them over A. n < 1 -20003, otype -20061, Inf/NaN
// -20068 (real: any element; Hermitian: the lower triangle only), -20001, -20062.
errnum qxSymEigenValueVector(floatnum* A, sizenum n, intnum otype, floatnum* Evalue, floatnum* Evector);
errnum qxHermEvectorEvalue(complexnum* A, sizenum n, intnum otype, floatnum* w, complexnum* z);

// --- general ---------------------------------------------------------------------
// Eigenvalues w of a real general matrix (a read only); with otype 1 the right unit
// eigenvectors as the columns of z, column j for w[j]. A complex pair stands in
// consecutive places, the positive imaginary part first.
errnum qxGenEigenValueVector(floatnum* a, sizenum n, intnum otype, complexnum* w, complexnum* z);
// The same for a complex matrix: LAPACK below order 150, the library's own solver
// from 150 on. A null z with otype 1 writes the vectors over a.
errnum qxCxGenEigenVectorValue(complexnum* a, sizenum n, intnum otype, complexnum* w, complexnum* z);
errnum _cxGenEigenVectorValue(complexnum* matrix, sizenum n, intnum otype, complexnum* w, complexnum* z);
// mtype 0 general, 1 Hermitian (real eigenvalues, imaginary parts 0); others -20061.
errnum qxCxEigenValueVector(complexnum* a, sizenum m, intnum mtype, intnum otype, complexnum* Eval,
                            complexnum* Evec);

// a / b by Smith's method (both imaginary parts 0: a plain real quotient).
complexnum Cdiv(complexnum* a, complexnum* b);

// --- polynomials from eigenvalues -------------------------------------------------
// Companion matrix (n x n) of the monic polynomial with the zeros ev, real parts of
// its coefficients in the last row.
errnum qxCreateMtrxFromEVs(complexnum* ev, sizenum n, floatnum* mtrx);
// det(xI - A), ascending and monic: n + 1 coefficients into poly (real parts for the
// real matrix).
errnum qxMtrxCharacteristicPoly(floatnum* a, sizenum n, floatnum* poly);
errnum qxCxMtrxCharacteristicPoly(complexnum* A, sizenum n, complexnum* poly);
// prod (x - zeros[k]) into poly (n + 1 values), ascending; *polyLen gets the count.
errnum _qxCreatePolyFromCxZeros(complexnum* zeros, sizenum n, complexnum* poly, sizenum* polyLen);
// polyOut (n1 + n2 - 1 values) = poly1 * poly2 over their untrimmed parts; returns the
// trimmed length.
sizenum _qxCxPolyMul(complexnum* poly1, sizenum n1, complexnum* poly2, sizenum n2, complexnum* polyOut);
// Length without the leading coefficients of modulus at most 1e-8 (at least 1).
sizenum _qxRemoveExtraZerosInPoly(complexnum* poly, sizenum n);
