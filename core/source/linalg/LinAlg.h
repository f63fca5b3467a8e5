// Core routines of the linear-algebra family: row-major matrices, plain pointers and
// int32 sizes, an errnum result. Other families call these directly.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kestrel/types.h"

// --- products -----------------------------------------------------------------
// z (n x m) = x (n x k) * y (k x m). Negative size -20004; n or m 0: 0, z untouched;
// k 0: z filled with NaN. isAligned nonzero works on 16-byte aligned copies (-20001
// when they cannot be had, z untouched). z must not overlap x or y.
errnum qxMatrixMulAligned(floatnum* x, floatnum* y, sizenum n, sizenum k, sizenum m, floatnum* z,
                          intnum isAligned);
errnum qxMatrixMul(floatnum* x, floatnum* y, sizenum n, sizenum k, sizenum m, floatnum* z);
errnum qxMatrixMulCxAligned(complexnum* x, complexnum* y, sizenum n, sizenum k, sizenum m, complexnum* z,
                            intnum isAligned);
errnum qxMatrixMulCx(complexnum* x, complexnum* y, sizenum n, sizenum k, sizenum m, complexnum* z);

// y (n) = A (n x m) * x (m). Negative size -20004; n*m 0: 0 with y untouched.
errnum qxAxVectAligned(const floatnum* A, sizenum n, sizenum m, const floatnum* x, floatnum* y, intnum isAligned);
errnum qxAxVect(const floatnum* A, sizenum n, sizenum m, const floatnum* x, floatnum* y);
errnum qxAxVectCxAligned(complexnum* A, sizenum n, sizenum m, complexnum* x, complexnum* y, intnum isAligned);
errnum qxAxVectCx(complexnum* A, sizenum n, sizenum m, complexnum* x, complexnum* y);

// Dot products (the complex one does not conjugate); n < 1 gives -20003.
errnum qxDotProduct(floatnum* x, floatnum* y, sizenum n, floatnum* dotProd);
errnum qxCxDotProduct(complexnum* x, complexnum* y, sizenum n, complexnum* dotProduct);

// z (n x m) = x y^T as an outer product (complex: unconjugated); n or m < 1 -20003.
errnum qxOuterProduct(floatnum* x, sizenum n, floatnum* y, sizenum m, floatnum* z);
errnum qxCxOuterProduct(complexnum* x, sizenum n, complexnum* y, sizenum m, complexnum* z);

// Kronecker product c ((aRows*bRows) x (aCols*bCols)); a size below 1 -20003.
errnum qxKroneckerProd(floatnum* a, sizenum aRows, sizenum aCols, floatnum* b, sizenum bRows, sizenum bCols,
                       floatnum* c);
errnum qxCxKroneckerProd(complexnum* a, sizenum aRows, sizenum aCols, complexnum* b, sizenum bRows,
                         sizenum bCols, complexnum* c);

// --- transposes and traces ---------------------------------------------------
// Y (cols x rows) = X^T; Y null transposes in place through a temporary (-20001 when
// refused, X untouched). A non-null Y must not overlap X. rows or cols < 1 -20003.
errnum qxTranspose(floatnum* X, sizenum rows, sizenum cols, floatnum* Y);
// The same for complex matrices, elements moved without conjugation.
errnum qxCxUnConjTranspose(complexnum* X, sizenum rows, sizenum cols, complexnum* Y);
// Conjugate transpose.
errnum qxCxTranspose(complexnum* x, sizenum rows, sizenum cols, complexnum* y);

// Sum of the min(rows, cols) diagonal entries; rows or cols < 1 -20003.
errnum qxTrace(floatnum* x, sizenum rows, sizenum cols, floatnum* trace);
errnum qxCxTrace(complexnum* x, sizenum rows, sizenum cols, complexnum* trace);

// --- vectors and columns -------------------------------------------------------
errnum qxVnorm2(floatnum* x, sizenum n, floatnum* norm);
errnum qxCxVnorm2(complexnum* x, sizenum n, floatnum* norm);
// v (rows) = column j of A; rows or cols < 1 -20003, j outside 0..cols-1 -20017.
errnum qxIndexMatrixCol(floatnum* A, sizenum rows, sizenum cols, sizenum j, floatnum* v);
errnum qxCxIndexMatrixCol(complexnum* A, sizenum rows, sizenum cols, sizenum j, complexnum* v);

// --- property checks ------------------------------------------------------------
// Square n x n row-major matrices, never modified; the code is 0 whenever the test ran.
// Symmetric within a tolerance (reltol nonzero: n*tol, or n*2^-52 for tol < 0, times
// the largest magnitude; else tol when positive, 0 otherwise); -20003, -20068 (sym not
// written). The complex test compares with the conjugate for conj nonzero, and with
// conj 1 also bounds the diagonal's imaginary parts.
errnum qxCheckSym(floatnum* A, sizenum n, floatnum tol, intnum reltol, intnum* sym);
errnum qxCxCheckSym(complexnum* A, sizenum n, floatnum tol, intnum reltol, intnum conj, intnum* sym);
// Diagonal within an absolute tolerance; diag = 1 is written before the check of n.
errnum qxCheckDiag(floatnum* A, sizenum n, floatnum tol, intnum* diag);
errnum qxCxCheckDiag(complexnum* A, sizenum n, floatnum tol, intnum* diag);
// Exactly symmetric (Hermitian, real diagonal) and every eigenvalue above
// max(|l_1|, |l_n|)*2^-52; -20003, -20001 and the eigen routine's codes.
errnum qxCheckPosDef(floatnum* a, sizenum n, intnum* posdef);
errnum qxCxCheckSymPosDef(complexnum* a, sizenum n, intnum* posdef);
// Positive semidefinite by a diagonal-pivoted symmetric elimination, with the
// numerical rank (-1 when not semidefinite); -20003, -20068, -20001.
errnum qxCheckPosSemiDef(floatnum* A, sizenum n, floatnum tol, intnum* possemidef, sizenum* rank);
errnum qxCxCheckPosSemiDef(complexnum* A, sizenum n, floatnum tol, intnum* possemidef, sizenum* rank);

// --- autocorrelation matrix -----------------------------------------------------
// Data matrix X (rows x (order+1), rows by method 0..4) of the block x scaled by
// 1/sqrt(count), and R = X^H X on a first block (*index 0), else the running mean
// over the stream; History (order samples) and *index advance on success.
// -20003, -20059, -20037, -20061, -20008 (a negative *index), -20001.
errnum qxAutoCorrMtrx(floatnum* x, sizenum nx, floatnum* History, sizenum order, intnum method, floatnum* AutoCorrMtrx,
                      floatnum* Mtrx_X, sizenum* index);
errnum qxCxAutoCorrMtrx(complexnum* x, sizenum nx, complexnum* History, sizenum order, intnum method,
                        complexnum* AutoCorrMtrx, complexnum* Mtrx_X, sizenum* index);

// --- the library's own BLAS-style kernels ------------------------------------
// Op codes of the gemm kernels (the CBLAS values).
enum : intnum { kYVNoTrans = 111, kYVTrans = 112, kYVConjTrans = 113 };

errnum YV_daxpy(sizenum n, floatnum alpha, floatnum* x, sizenum incx, floatnum* y, sizenum incy);
errnum YV_zaxpy(sizenum n, complexnum alpha, complexnum* x, sizenum incx, complexnum* y, sizenum incy);
errnum YV_dcopy(sizenum n, floatnum* x, sizenum incx, floatnum* y, sizenum incy);
errnum YV_zcopy(sizenum n, complexnum* x, sizenum incx, complexnum* y, sizenum incy);
errnum YV_zcopy_conj(sizenum n, complexnum* x, sizenum incx, complexnum* y, sizenum incy);
errnum YV_zdotc(sizenum n, complexnum* x, sizenum incx, complexnum* y, sizenum incy, complexnum* result);
// C (rowC x colC) = beta*C + alpha*op(A)*op(B) by plain loops; every operand is a
// contiguous row-major array of its natural width (lda, ldb, ldc are not used).
// An op code other than 111, 112, 113 gives -20061 before anything is written.
errnum YV_dgemm(intnum opA, intnum opB, sizenum rowC, sizenum colC, sizenum tmpcol, floatnum alpha, floatnum* a,
                sizenum lda, floatnum* b, sizenum ldb, floatnum beta, floatnum* c, sizenum ldc);
errnum YV_zgemm(intnum opA, intnum opB, sizenum rowC, sizenum colC, sizenum tmpcol, complexnum* alpha,
                complexnum* a, sizenum lda, complexnum* b, sizenum ldb, complexnum* beta, complexnum* c, sizenum ldc);

// --- special matrices ------------------------------------------------------------
// mtype 0 identity (msize), 1 diagonal, 2 Toeplitz (v1 first column, v2 first row from
// its second element), 3 Vandermonde (descending powers), 4 companion of the
// descending coefficients v1; other mtype -20061.
errnum qxSpecialMatrix(intnum mtype, sizenum msize, floatnum* v1, sizenum nv1, floatnum* v2, sizenum nv2,
                       floatnum* A);
errnum qxIdentityMatrix(sizenum msize, floatnum* A);
errnum qxDiagonalMatrix(floatnum* v, sizenum nv, floatnum* A);
errnum qxToeplitzMatrix(floatnum* v1, sizenum nv1, floatnum* v2, sizenum nv2, floatnum* A);
errnum qxVanderMatrix(floatnum* v, sizenum nv, floatnum* A);
errnum qxCompanMatrix(floatnum* v, sizenum nv, floatnum* A);

errnum qxCxSpecialMatrix(intnum mtype, sizenum msize, complexnum* v1, sizenum nv1, complexnum* v2, sizenum nv2,
                         complexnum* A);
errnum qxCxIdentityMatrix(sizenum msize, complexnum* A);
errnum qxCxDiagonalMatrix(complexnum* v, sizenum nv, complexnum* A);
errnum qxCxToeplitzMatrix(complexnum* v1, sizenum nv1, complexnum* v2, sizenum nv2, complexnum* A);
errnum qxCxVanderMatrix(complexnum* v, sizenum nv, complexnum* A);
errnum qxCxCompanMatrix(complexnum* v, sizenum nv, complexnum* A);

// --- singular value decompositions and the routines built on them ----------------
#include "linalg/SVDCores.h"
// Packed storage, Cholesky and triangular cores (qxInvMatrixTriDri, qxCxInvMatrixTriDri,
// qxEqsByCholeskyDri, ...).
#include "linalg/LinAlgPacked.h"

// --- LU factorisation, solves, inverses, norms, determinant, rank, condition ------
#include "linalg/LUCores.h"
