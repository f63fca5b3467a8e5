// Core routines on packed triangles, Cholesky factors and triangular matrices.
// Matrices are row-major; a packed triangle of order n holds n(n+1)/2 elements column
// by column (LAPACK's 'L' packed order of the row-major matrix for the lower
// triangle, its 'U' packed order for the upper one). Every routine returns an errnum.
#pragma once
#include "kestrel/types.h"

// --- packed storage -------------------------------------------------------------
// type 0 lower, 1 upper, 2 symmetric (complex: Hermitian). n < 1 -20003, another
// type -20061. Expansion writes all n*n elements; packing reads only the type's
// triangle (0 and 2 the lower, 1 the upper).
errnum qxCompactToMatrix(floatnum* array, sizenum n, intnum type, floatnum* matrix);
errnum qxCxCompactToMatrix(complexnum* array, sizenum n, intnum type, complexnum* matrix);
errnum qxMatrixToCompact(floatnum* matrix, sizenum n, intnum type, floatnum* array);
errnum qxCxMatrixToCompact(complexnum* matrix, sizenum n, intnum type, complexnum* array);

// --- Cholesky ---------------------------------------------------------------------
// Packed lower factor L of A = L L^T (complex L L^H) in place; -20071 when A is not
// positive definite (a unchanged).
errnum qxCompactCholesky(floatnum* a, sizenum n);
errnum qxCxCompactCholesky(complexnum* a, sizenum n);
// Packed lower triangle of (L L^T)^-1 from the packed factor; inva null writes over a.
// A zero on the factor's diagonal: -20071 (real), -20041 (complex).
errnum qxCholeskyInvMatrix(floatnum* a, sizenum n, floatnum* inva);
errnum qxCxCholeskyInvMatrix(complexnum* a, sizenum n, complexnum* inva);
// Solves L L^T x = b (complex L L^H x = b) with the packed factor; x null solves over
// b. Small orders are solved in place without workspace and without a zero test.
errnum qxCholeskyLinEqs(floatnum* L, floatnum* b, sizenum n, floatnum* x);
errnum qxCxCholeskyLinEqs(complexnum* L, complexnum* b, sizenum n, complexnum* x);
// Full factor in place: uplo nonzero reads the upper triangle and leaves R with
// A = R^T R (R^H R), uplo 0 the lower one and leaves L with A = L L^T (L L^H); the
// opposite triangle becomes 0.
errnum qxFullCholesky(floatnum* a, sizenum n, intnum uplo);
errnum qxCxFullCholesky(complexnum* a, sizenum n, intnum uplo);
// Solves A X = B (A nA x nA positive definite, only the uplo triangle read; B and X
// nA x nB); X null writes over B.
errnum qxEqsSetByCholeskyDri(floatnum* A, sizenum nA, intnum uplo, floatnum* B, sizenum nB, floatnum* X);
errnum qxCxEqsSetByCholeskyDri(complexnum* A, sizenum nA, intnum uplo, complexnum* B, sizenum nB, complexnum* X);
errnum qxEqsByCholeskyDri(floatnum* A, sizenum n, intnum uplo, floatnum* b, floatnum* x);
errnum qxCxEqsByCholeskyDri(complexnum* A, sizenum n, intnum uplo, complexnum* b, complexnum* x);
// Full symmetric (Hermitian) inverse from the upper triangle of a; inva null writes
// over a. Not positive definite -20071, singular factor -20041.
errnum qxInvMatrixChoDri(floatnum* a, sizenum n, floatnum* inva);
errnum qxCxInvMatrixChoDri(complexnum* a, sizenum n, complexnum* inva);

// --- triangular systems and inverses ----------------------------------------------
// flag (type) 1 upper, 0 lower, other values -20061 (tested first).
// Packed solve of A X = B for nB right-hand sides (B nA x nB row-major); X null writes
// over B. A diagonal element with |a_jj| <= 2^-52 max|a| gives -20041 (relative test,
// before anything is written); Inf/NaN in A or B -20068.
errnum qxTriEqsSetDri(floatnum* A, sizenum nA, floatnum* B, sizenum nB, intnum flag, floatnum* X);
errnum qxCxTriEqsSetDri(complexnum* A, sizenum nA, complexnum* B, sizenum nB, intnum type, complexnum* X);
errnum qxTriLinEqs(floatnum* a, floatnum* b, sizenum n, intnum flag, floatnum* x);
errnum qxCxTriLinEqs(complexnum* a, complexnum* b, sizenum n, intnum type, complexnum* x);
// Packed inverse in the same layout; inva null writes over a. An exactly zero
// diagonal element -20041 (output untouched). No Inf/NaN test.
errnum qxTriInvMatrix(floatnum* a, sizenum n, intnum flag, floatnum* inva);
errnum qxCxTriInvMatrix(complexnum* a, sizenum n, intnum flag, complexnum* inva);
// Inverse of a full n x n triangular matrix: only the flag triangle is read and
// replaced by the inverse, the other strict triangle is copied as it was; inva null
// writes over a. An exactly zero diagonal element -20041 (output untouched).
errnum qxInvMatrixTriDri(floatnum* a, sizenum n, intnum flag, floatnum* inva);
errnum qxCxInvMatrixTriDri(complexnum* a, sizenum n, intnum flag, complexnum* inva);
