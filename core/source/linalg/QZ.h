// Generalized Schur (QZ) decomposition of a square pencil (A, B) with optional
// ordering of the generalized eigenvalues, and the generalized eigenproblem built on
// it. Row-major matrices; LAPACK works on column-major copies.
#pragma once
#include "kestrel/types.h"

// The engines. Q^T A Z = S, Q^T B Z = T (complex: Q^H), S quasi-upper-triangular
// (complex: upper triangular), T upper triangular; eigenvalue j is alpha_j / beta_j
// (beta_j = 0: infinite). tranQ nonzero delivers Q itself, 0 delivers Q^T (complex:
// Q^H). type 0 delivers the Hessenberg-triangular reduction in Aout, Bout, Q, Z
// (eigenvalues and vectors still come from the full iteration); type 1 the Schur
// form, ordered by orderOpt (1/2 ascending/descending real part, 3/4 modulus);
// other types as 1 without ordering. balance nonzero with a nonzero type takes
// LAPACK's complete driver. Aout, Bout, Q, Z, V (right vectors), W (left vectors)
// may be null; Aout and Bout may be A and B. Real vectors are packed: a complex
// pair at j, j+1 holds the real part in column j and the imaginary part in j+1.
// -20061, -20003, -20068, -20001, -20062, -20073 (an exchange refused), -20999;
// +20005 when a 0/0 pair made the ordering impossible (outputs still valid).
errnum qxTmiQZ(floatnum* A, floatnum* B, sizenum n, intnum tranQ, intnum type, intnum orderOpt, intnum balance,
               floatnum* Aout, floatnum* Bout, floatnum* Q, floatnum* Z, complexnum* alpha, floatnum* beta,
               floatnum* V, floatnum* W);
errnum qxCxTmiQZ(complexnum* A, complexnum* B, sizenum n, intnum tranQ, intnum type, intnum orderOpt,
                 complexnum* Aout, complexnum* Bout, complexnum* Q, complexnum* Z, complexnum* alpha,
                 complexnum* beta, complexnum* V, complexnum* W);

// The fronts: Q itself (A = Q S Z^T), complex eigenvector matrices (column j for
// eigenvalue j). The real one retries once through the driver when an exchange of
// the ordering is refused.
errnum qxQZ(floatnum* a, floatnum* b, sizenum n, intnum type, intnum orderOpt, floatnum* Aout, floatnum* Bout,
            floatnum* Q, floatnum* Z, complexnum* alpha, floatnum* beta, complexnum* REvector, complexnum* LEvector);
errnum qxCxQZ(complexnum* a, complexnum* b, sizenum n, intnum type, intnum orderOpt, complexnum* Aout,
              complexnum* Bout, complexnum* Q, complexnum* Z, complexnum* alpha, complexnum* beta,
              complexnum* REvector, complexnum* LEvector);

// Generalized eigenvalue pairs of A x = lambda B x and, for each non-null pointer,
// left or right eigenvectors (n x n complex). -20003, -20068 and the QZ codes.
errnum qxGenEigenEx(floatnum* A, floatnum* B, sizenum n, complexnum* alpha, floatnum* beta, complexnum* LEvec,
                    complexnum* REvec);
errnum qxCxGenEigenEx(complexnum* A, complexnum* B, sizenum n, complexnum* alpha, complexnum* beta,
                      complexnum* LEvec, complexnum* REvec);

namespace kxla {
// Test seam: the k-th next exchange of the QZ ordering (1-based) is refused as LAPACK
// refuses an ill-conditioned swap. 0 switches it off.
void RefuseQZExchange(int k);
// Test seam: the k-th next engine call on the library's own route (not the driver's)
// reports a refused exchange at once. 0 switches it off.
void RefuseQZOwnRoute(int k);
}  // namespace kxla
