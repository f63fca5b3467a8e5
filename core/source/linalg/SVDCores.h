// Singular value decompositions and the routines built on them: pseudo-inverses,
// minimum-norm least squares and the generalized SVD. Row-major matrices, int32
// sizes, an errnum result; the inputs are read only unless stated.
#pragma once
#include "kestrel/types.h"

// --- decompositions -----------------------------------------------------------
// A (rows x cols) = u diag(w) v^T with k = min(rows, cols) values, descending.
// jobz 0: u rows x k, v cols x k; otherwise u rows x rows, v cols x cols. v is V
// itself, not its transpose. u may be the input's own storage. Codes: -20003 empty,
// -20068 Inf/NaN, -20001 no memory, -20062 no convergence, -20999 LAPACK refusal.
errnum qxSVD(floatnum* input_matrix, sizenum rows, sizenum cols, floatnum* u, floatnum* w, floatnum* v, intnum jobz);
// The k singular values only (partial values may be left on -20062).
errnum qxSVDS(floatnum* input_matrix, sizenum rows, sizenum cols, floatnum* s);
// Complex twins: A = u diag(s) v^H.
errnum qxCxSVD(complexnum* input_matrix, sizenum rows, sizenum cols, complexnum* u, floatnum* s, complexnum* v,
               intnum jobz);
errnum qxCxSVDS(complexnum* input_matrix, sizenum rows, sizenum cols, floatnum* s);

// --- pseudo-inverses ------------------------------------------------------------
// ainv (cols x rows) = A^+, dropping the singular values not above tol (tol < 0:
// 2^-52 max(rows, cols) s_1). ainv null writes the result over matrix.
errnum qxPseudoInverse(floatnum* matrix, sizenum rows, sizenum cols, floatnum tol, floatnum* ainv);
errnum qxCxPseudoInverse(complexnum* matrix, sizenum rows, sizenum cols, floatnum tol, complexnum* ainv);

// --- least squares --------------------------------------------------------------
// X (n x nB) = minimum-norm least-squares solution of A X = B, A m x n, B m x nB.
// Singular values not above s_1 max(m, n) tol count as zero; +20001 (X delivered)
// when fewer than min(m, n) are kept. relativeTol selects tol: on the LAPACK path
// a value >= 0 is used as it is, on the own path (very wide A) and in the complex
// solver only a value > 0; otherwise 2^-52.
errnum qxEqsSetBySVDDri(floatnum* A, sizenum m, sizenum n, floatnum* B, sizenum nB, floatnum* X,
                        floatnum relativeTol);
// The caller-workspace form: not provided, -20078 for every input, nothing written.
errnum qxEqsSetBySVDDri_workspace(floatnum* A, sizenum m, sizenum n, floatnum* B, sizenum nB, floatnum* X,
                                  floatnum relativeTol, floatnum* work, sizenum* nWork, sizenum* nInternal);
// One right-hand side: b m values, x n values.
errnum qxSVDLinEqs(floatnum* a, sizenum m, sizenum n, floatnum* b, floatnum* x, floatnum relativeTol);
errnum qxCxEqsSetBySVDDri(complexnum* A, sizenum m, sizenum n, complexnum* B, sizenum nB, complexnum* X,
                          floatnum relativeTol);
errnum qxCxSVDLinEqs(complexnum* a, sizenum m, sizenum n, complexnum* b, complexnum* x, floatnum relativeTol);

// --- generalized SVD -------------------------------------------------------------
// A (m x p) = U C R^T and B (n x p) = V S R^T (complex: R^H), sizes by position: rows
// of A, rows of B, common columns. opt 0: U m x min(m, p), V n x min(n, p), C and S
// with as many rows; opt 1: U m x m, V n x n. R p x p. sval[i] = alpha[i] / beta[i]
// in LAPACK's order (+Inf for the first k, NaN from k + l on). U, V, R, C, S may each
// be null (not formed); sval is always written. Codes: -20003, -20061 (opt),
// -20068, -20001, -20062, -20999.
errnum qxGSVD(floatnum* A, floatnum* B, sizenum m, sizenum n, sizenum p, intnum opt, floatnum* sval, floatnum* U,
              floatnum* V, floatnum* R, floatnum* C, floatnum* S);
errnum qxCxGSVD(complexnum* A, complexnum* B, sizenum m, sizenum n, sizenum p, intnum opt, floatnum* sval,
                complexnum* U, complexnum* V, complexnum* R, floatnum* C, floatnum* S);
