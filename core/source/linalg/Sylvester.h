// Sylvester and Lyapunov matrix equations. Row-major n x n / m x n matrices; a, b, c
// are read only unless the output is null, when the solution is written over c (B).
#pragma once
#include "kestrel/types.h"

// op(A) X + sign X op(B) = scale C, A m x m, B n x n, X and C m x n. op 0 the matrix,
// 1 its transpose (complex: conjugate transpose); sign +1 or -1; type 0 general
// coefficients, 1 already in (quasi-)triangular Schur form. perturbed 1 when the
// triangular solver met close eigenvalues of A and -sign B and the library's own
// least-squares routes gave X (scale 1 then).
errnum qxSylvesterEqu(intnum opA, intnum opB, intnum sign, intnum type, floatnum* a, floatnum* b, floatnum* c,
                      sizenum m, sizenum n, floatnum* x, floatnum* scale, intnum* perturbed);
errnum qxCxSylvesterEqu(intnum opA, intnum opB, intnum sign, intnum type, complexnum* a, complexnum* b,
                        complexnum* c, sizenum m, sizenum n, complexnum* x, floatnum* scale, intnum* perturbed);

// A X + X A^T = scale B (complex A^H).
errnum qxLyapunovsolver(floatnum* A, floatnum* B, sizenum n, intnum type, floatnum* X, floatnum* scale);
errnum qxCxLyapunovsolver(complexnum* A, complexnum* B, sizenum n, intnum type, complexnum* X, floatnum* scale);
// A X A^T - X = scale B (complex A^H), through the Cayley transform of A; -20041 when
// A has the eigenvalue -1.
errnum qxDLyapunovsolver(floatnum* A, floatnum* B, sizenum n, intnum type, floatnum* X, floatnum* scale);
errnum qxCxDLyapunovsolver(complexnum* A, complexnum* B, sizenum n, intnum type, complexnum* X, floatnum* scale);
