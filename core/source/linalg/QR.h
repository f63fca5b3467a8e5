// Band and tridiagonal solvers and the QR decompositions (Householder, Givens, fast
// Givens). Row-major matrices, plain pointers, int32 sizes, an errnum result. The QZ
// engine, filter design, curve fitting and the polynomial routines call these.
#pragma once
#include "kestrel/types.h"

// --- band systems ------------------------------------------------------------------
// Solves F X = B in place on the row-major nA x nB matrix B. The band matrix F of
// lowBd subdiagonals and upBd superdiagonals is given as lowBd + upBd + 1 row-major
// rows of nA columns, F(i, j) in row upBd + i - j, column j. nA or nB < 1 -20003;
// a negative width or lowBd + upBd + 1 > nA -20008; F exactly singular -20041 with
// B untouched; a refused workspace -20001; a LAPACK argument report -20999.
errnum qxBandEqsSetDri(floatnum* A, sizenum nA, sizenum lowBd, sizenum upBd, floatnum* B, sizenum nB);
errnum qxCxBandEqsSetDri(complexnum* A, sizenum nA, sizenum lowBd, sizenum upBd, complexnum* B, sizenum nB);

// --- tridiagonal systems -------------------------------------------------------------
// LU with partial pivoting of the tridiagonal matrix (SubDiag n-1, Diag n, SuperDiag
// n-1), in place; SuperDiag2 (n-2) and PVT (n, LAPACK's 1-based interchanges: entry i
// is i+1 or i+2) are written. 0, +20003 when U has an exact zero on its diagonal (the
// factor is still delivered), -20001. n >= 3 is the caller's to ensure.
errnum qxTriDiagLU(sizenum n, floatnum* SubDiag, floatnum* Diag, floatnum* SuperDiag, floatnum* SuperDiag2,
                   sizenum* PVT);
// Solves F X = B (trans 0) or F^T X = B with the factor of qxTriDiagLU, read only; B
// is row-major ldb x nrhs. The pivots are trusted: callers validate host data.
errnum qxTriDiagEqsSetByLU(intnum trans, sizenum n, sizenum nrhs, floatnum* L, floatnum* Diag, floatnum* SuperDiag,
                           floatnum* SuperDiag2, sizenum* PVT, floatnum* B, sizenum ldb);
errnum qxTriDiagEqsByLU(intnum trans, sizenum n, floatnum* L, floatnum* Diag, floatnum* SuperDiag,
                        floatnum* SuperDiag2, sizenum* PVT, floatnum* B, sizenum ldb);

// --- QR by Householder reflections -----------------------------------------------------
// A (rows x cols) = Q R, or A P = Q R with pvt receiving the 0-based column of A that
// stands in each column of A P. eco nonzero: Q m x k, R k x n (k = min(m, n)); eco 0:
// Q m x m, R m x n with zeros below the diagonal. Q null skips Q; R null writes R
// over A. -20003 for an empty A, -20068 for Inf/NaN in A, -20001 for a refused
// workspace, -20999 for a LAPACK argument report.
errnum qxQRWithoutPivot(floatnum* A, sizenum rows, sizenum cols, intnum eco, floatnum* Q, floatnum* R);
errnum qxCxQRWithoutPivot(complexnum* A, sizenum rows, sizenum cols, intnum eco, complexnum* Q, complexnum* R);
errnum qxQRWithPivot(floatnum* A, sizenum rows, sizenum cols, intnum eco, sizenum* pvt, floatnum* Q, floatnum* R);
errnum qxCxQRWithPivot(complexnum* A, sizenum rows, sizenum cols, intnum eco, sizenum* pvt, complexnum* Q,
                       complexnum* R);
// qxQRWithoutPivot in a caller's workspace of doubles. workIn null: only the size is
// reported in *nWork (when non-null), nothing else is written.
errnum qxQRWithoutPivot_workspace(floatnum* A, sizenum rows, sizenum cols, intnum eco, floatnum* Q, floatnum* R,
                                  floatnum* workIn, sizenum* nWork);

// Full QR: alg 0 Householder, 1 Givens, 2 fast Givens (the two last count the rank);
// another alg -20061.
errnum qxQR(floatnum* A, sizenum rows, sizenum cols, intnum alg, floatnum* Q, floatnum* R, sizenum* rank);
// Full complex QR by Householder whatever alg says; Inf/NaN in A -20068.
errnum qxCxQR(complexnum* A, sizenum rows, sizenum cols, intnum alg, complexnum* Q, complexnum* R);

// --- QR by plane rotations ----------------------------------------------------------------
// Rank-revealing QR sweeps of adjacent-row rotations: Q (rows x rows) orthogonal, R
// (rows x cols; null: A becomes R), *Arank the pivots found. -20003, -20001. No
// Inf/NaN test.
errnum qxQRbyGivens(floatnum* A, sizenum rows, sizenum cols, floatnum* Q, floatnum* R, sizenum* Arank);
errnum qxQRbyFastGivens(floatnum* A, sizenum rows, sizenum cols, floatnum* Q, floatnum* R, sizenum* Arank);
// The rotation (c, s) taking (x1, x2) to (+-r, 0); its sign follows the larger input.
errnum qxGivens(floatnum x1, floatnum x2, floatnum* c, floatnum* s);
// The square-root-free transformation of (x1, x2) with scalings d1, d2 (updated).
errnum qxFastGivens(floatnum x1, floatnum x2, intnum* type, floatnum* a, floatnum* b, floatnum* d1, floatnum* d2);
