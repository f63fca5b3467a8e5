// Dense general matrices through the LU factorisation, triangular substitution, matrix
// norms, determinants, ranks and condition numbers. Row-major matrices, int32 sizes,
// an errnum result; pivot vectors hold 0-based row interchanges (at step k row k was
// exchanged with row p[k]), one entry per row.
#pragma once
#include "kestrel/types.h"

// --- substitution ------------------------------------------------------------------
// x = U^-1 y with U the upper triangle (diagonal included) of the n x n matrix a.
// x null (or x == y) solves in place in y. An exactly zero diagonal element gives
// -20041 with the rows below it already solved. n < 1 -20003.
errnum qxBackSub(floatnum* a, floatnum* y, sizenum n, floatnum* x);
// x = L^-1 P y with L the unit lower triangle of a and P the interchanges p[0..n-1]
// applied in order; every p[k] must lie in 0..n-1. n < 1 -20003.
errnum qxForwSub(floatnum* a, floatnum* y, sizenum n, floatnum* x, sizenum* p);

// --- LU factorisation ---------------------------------------------------------------
// Factors the rows x cols matrix a in place (L below the diagonal, unit diagonal not
// stored, U on and above it) with p[0..rows-1] the interchanges (p[k] = k from
// min(rows, cols) on) and sign the parity of the interchanges. +20003 when U has an
// exactly zero diagonal element (everything delivered). Codes: -20003 empty (nothing
// written), -20001, -20999; the complex twin also -20068 for Inf/NaN.
errnum qxLUFactorEx(floatnum* a, sizenum rows, sizenum cols, sizenum* p, intnum* sign);
errnum qxCxLUEx(complexnum* a, sizenum rows, sizenum cols, sizenum* p, intnum* sign);
errnum qxLUFactor(floatnum* a, sizenum m, sizenum* p, intnum* sign);
errnum qxCxLU(complexnum* a, sizenum m, sizenum* p, intnum* sign);

// Solves A x = y with the n x n factor LU and its pivots; x null writes over y.
// -20041 for an exactly zero diagonal element of U.
errnum qxLULinEqs(floatnum* LU, sizenum* pivot, floatnum* y, sizenum n, floatnum* x);
errnum qxCxLULinEqs(complexnum* LU, sizenum* pivot, complexnum* b, sizenum n, complexnum* x);

// inva = A^-1 from the factor; inva null writes over LU. -20041 when U is exactly
// singular (the real core then leaves inva untouched, the complex one writes it).
errnum qxLUInvMatrix(floatnum* LU, sizenum* pivot, sizenum n, floatnum* inva);
errnum qxCxLUInvMatrix(complexnum* LU, sizenum* pivot, sizenum n, complexnum* inva);

// --- drivers ------------------------------------------------------------------------
// A x = b for n x n A; x null writes over b. -20041 exactly singular (x untouched).
errnum qxEqsByLUDri(floatnum* A, sizenum n, floatnum* b, floatnum* x);
errnum qxCxEqsByLUDri(complexnum* A, sizenum n, complexnum* b, complexnum* x);
// A X = B for nA x nA A and nA x nB B; X null writes over B.
errnum qxEqsSetByLUDri(floatnum* A, sizenum nA, floatnum* B, sizenum nB, floatnum* X);
errnum qxCxEqsSetByLUDri(complexnum* A, sizenum nA, complexnum* B, sizenum nB, complexnum* X);
// inva = a^-1; inva null writes over a. -20041 singular (inva untouched); the complex
// core also -20068 for Inf/NaN.
errnum qxInvMatrixLUDri(floatnum* a, sizenum n, floatnum* inva);
errnum qxCxInvMatrixLUDri(complexnum* a, sizenum n, complexnum* inva);

// --- norms ------------------------------------------------------------------------
// ntype 0 2-norm (largest singular value), 1 largest column sum, 2 Frobenius,
// 3 largest row sum of |a[i][j]|. norm is NaN on every code but 0 and -20003 (then
// untouched). Codes: -20003, -20068 (Inf/NaN, tested before the selector), -20061,
// -20001, the singular-value routine's failures.
errnum qxMatrixNorm(floatnum* a, sizenum m, sizenum n, intnum ntype, floatnum* norm);
errnum qxCxMatrixNorm(complexnum* a, sizenum m, sizenum n, intnum ntype, floatnum* norm);

// --- determinant, rank, condition number ----------------------------------------------
// mtype 0 general (LU), 1 symmetric/Hermitian positive definite (Cholesky; -20071 with
// det 0 when it fails), 2 and 3 triangular (product of the diagonal); n = 2 always by
// the closed formula. det NaN on -20003, -20061, -20068, -20001.
errnum qxDeterminant(floatnum* a, sizenum n, intnum mtype, floatnum* det);
errnum qxCxDeterminant(complexnum* a, sizenum n, intnum mtype, complexnum* det);
// Number of singular values above tol (tol < 0: 2^-52 max(m, n) s_max); rank -1 on
// any failure.
errnum qxMatrixRank(floatnum* a, sizenum m, sizenum n, floatnum tol, sizenum* rank);
errnum qxCxMatrixRank(complexnum* a, sizenum m, sizenum n, floatnum tol, sizenum* rank);
// ||A|| ||A^-1|| in the norm of ntype (0: s_max / s_min, any shape; 1..3 square only,
// -20040). Exactly singular: +Inf with code 0.
errnum qxConditionNumber(floatnum* a, sizenum m, sizenum n, intnum ntype, floatnum* cond);
errnum qxCxConditionNumber(complexnum* a, sizenum m, sizenum n, intnum ntype, floatnum* cond);
