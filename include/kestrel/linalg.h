/* Linear algebra: products, transposes, traces, special matrices and eigenproblems. Matrices are
   row-major host 2-D arrays; codes go to dsperr or come back as the result. */
#ifndef KESTREL_LINALG_H
#define KESTREL_LINALG_H

#include "kestrel/types.h"

/* Products */
KESTREL_API int32 MatrixMulAligned_head(FlNum2DH aHandle, FlNum2DH bHandle, FlNum2DH cHandle, intnum isAligned, errnum* dsperr);
KESTREL_API int32 MatrixMul_head(FlNum2DH aHandle, FlNum2DH bHandle, FlNum2DH cHandle, errnum* dsperr);
KESTREL_API int32 AxBCxAlignedEKP(CxFlNum2DH aHandle, CxFlNum2DH bHandle, CxFlNum2DH cHandle, intnum isAligned, errnum* dsperr);
KESTREL_API int32 AxBCxEKP(CxFlNum2DH aHandle, CxFlNum2DH bHandle, CxFlNum2DH cHandle, errnum* dsperr);
KESTREL_API int32 AxVectAligned_head(FlNum2DH aHandle, FlNum1DH xHandle, FlNum1DH yHandle, intnum isAligned, errnum* dsperr);
KESTREL_API int32 AxVect_head(FlNum2DH aHandle, FlNum1DH xHandle, FlNum1DH yHandle, errnum* dsperr);
KESTREL_API int32 AxVectorCxAligned(CxFlNum2DH aHandle, CxFlNum1DH xHandle, CxFlNum1DH yHandle, intnum isAligned, errnum* dsperr);
KESTREL_API int32 AxVectorCx(CxFlNum2DH aHandle, CxFlNum1DH xHandle, CxFlNum1DH yHandle, errnum* dsperr);
KESTREL_API int32 vectxAAligned_head(FlNum1DH xHandle, FlNum2DH aHandle, FlNum1DH yHandle, intnum isAligned);
KESTREL_API int32 vectxA_head(FlNum1DH xHandle, FlNum2DH aHandle, FlNum1DH yHandle);
KESTREL_API int32 CxVectxAAligned_head(CxFlNum1DH xHandle, CxFlNum2DH aHandle, CxFlNum1DH yHandle, intnum isAligned);
KESTREL_API int32 CxVectxA_head(CxFlNum1DH xHandle, CxFlNum2DH aHandle, CxFlNum1DH yHandle);
KESTREL_API int32 DotProduct_head(FlNum1DH xH, FlNum1DH yH, floatnum* dotprod, errnum* dsperr);
KESTREL_API int32 DotprodCx(CxFlNum1DH xH, CxFlNum1DH yH, complexnum* dotprod, errnum* dsperr);
KESTREL_API int32 OuterProd_head(FlNum1DH xH, FlNum1DH yH, FlNum2DH zH, errnum* dsperr);
KESTREL_API int32 OuterProdCx_head(CxFlNum1DH xH, CxFlNum1DH yH, CxFlNum2DH zH, errnum* dsperr);
KESTREL_API int32 KroneckerProd_H(FlNum2DH aHandle, FlNum2DH bHandle, FlNum2DH cHandle);
KESTREL_API int32 CxKroneckerProd_H(CxFlNum2DH aHandle, CxFlNum2DH bHandle, CxFlNum2DH cHandle);

/* Transposes and traces */
KESTREL_API int32 Transpose_head(FlNum2DH aHandle, FlNum2DH cHandle);
KESTREL_API int32 CxTranspose_head(CxFlNum2DH aHandle, CxFlNum2DH cHandle, errnum* dsperr);
KESTREL_API int32 Trace_head(FlNum2DH xH, floatnum* trace, errnum* dsperr);
KESTREL_API int32 CxTrace_head(CxFlNum2DH xH, complexnum* trace, errnum* dsperr);

/* Special and initial matrices */
KESTREL_API int32 SpecialMatrix_head(intnum* mtype, sizenum* msize, FlNum1DH v1H, FlNum1DH v2H, FlNum2DH aH, errnum* dsperr);
KESTREL_API int32 CxSpecialMatrix_head(intnum* mtype, sizenum* msize, CxFlNum1DH v1H, CxFlNum1DH v2H, CxFlNum2DH aH, errnum* dsperr);
KESTREL_API int32 InitialMatrixH(sizenum row, sizenum col, FlNum2DH xH);
KESTREL_API int32 CxInitialMatrixH(sizenum row, sizenum col, CxFlNum2DH xH);

/* Singular value decompositions */
KESTREL_API int32 SVD_head(FlNum2DH aH, FlNum1DH wH, FlNum2DH vH, errnum* dsperr);
KESTREL_API int32 CxSVD_head(CxFlNum2DH aH, CxFlNum1DH sH, CxFlNum2DH vH, errnum* dsperr);
KESTREL_API int32 SVDEx_head(FlNum2DH aH, intnum flag, FlNum2DH uH, FlNum1DH wH, FlNum2DH vH);
KESTREL_API int32 CxSVDEx_head(CxFlNum2DH aH, intnum flag, CxFlNum2DH uH, FlNum1DH wH, CxFlNum2DH vH);
KESTREL_API int32 SVDS_head(FlNum2DH aH, FlNum1DH wH, errnum* dsperr);
KESTREL_API int32 CxSVDS_head(CxFlNum2DH aH, FlNum1DH sH, errnum* dsperr);
KESTREL_API int32 GSVD_head(FlNum2DH aH, FlNum2DH bH, intnum job, intnum opt, FlNum1DH svalH, FlNum2DH uH, FlNum2DH vH, FlNum2DH rH, FlNum2DH cH, FlNum2DH sH);
KESTREL_API int32 CxGSVD_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum job, intnum opt, FlNum1DH svalH, CxFlNum2DH uH, CxFlNum2DH vH, CxFlNum2DH rH, FlNum2DH cH, FlNum2DH sH);

/* Least squares by the SVD and pseudo-inverses */
KESTREL_API int32 GenLinEqs_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, errnum* dsperr);
KESTREL_API int32 GenLinEqs82_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, floatnum relativeTol, errnum* dsperr);
KESTREL_API int32 GenLinEqs2010_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, floatnum relativeTol, FlNum1DH workH);
KESTREL_API int32 CxGenLinEqs_head(CxFlNum2DH aH, CxFlNum1DH bH, CxFlNum1DH xH, errnum* dsperr);
KESTREL_API int32 CxGenLinEqs82_head(CxFlNum2DH aH, CxFlNum1DH bH, CxFlNum1DH xH, floatnum relativeTol, errnum* dsperr);
KESTREL_API int32 EqsSetBySVDDri_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH xH);
KESTREL_API int32 EqsSetBySVDDri82_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH xH, floatnum relativeTol);
KESTREL_API int32 CxEqsSetBySVDDri_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH xH);
KESTREL_API int32 CxEqsSetBySVDDri82_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH xH, floatnum relativeTol);
KESTREL_API int32 PseudoInverse_head(FlNum2DH aH, floatnum* tol, errnum* dsperr);
KESTREL_API int32 CxPseudoInverse_head(CxFlNum2DH aH, floatnum* tol, errnum* dsperr);
/* Band and tridiagonal systems: band storage holds F(i, j) in row ku + i - j, column j
   of kl + ku + 1 rows; tridiagonal pivots are LAPACK's 1-based interchanges. */
KESTREL_API int32 BandEqsDriH(FlNum2DH aH, FlNum1DH bH, sizenum kl, sizenum ku);
KESTREL_API int32 BandEqsSetDriH(FlNum2DH aH, FlNum2DH bH, sizenum kl, sizenum ku);
KESTREL_API int32 CxBandEqsDriH(CxFlNum2DH aH, CxFlNum1DH bH, sizenum kl, sizenum ku);
KESTREL_API int32 CxBandEqsSetDriH(CxFlNum2DH aH, CxFlNum2DH bH, sizenum kl, sizenum ku);
KESTREL_API int32 TriDiagLU_head(FlNum1DH subDiagH, FlNum1DH diagH, FlNum1DH superDiagH, FlNum1DH superDiag2H, sizenum1DH pvtH);
KESTREL_API int32 TriDiagEqsByLU_head(intnum trans, FlNum1DH lH, FlNum1DH diagH, FlNum1DH superDiagH, FlNum1DH superDiag2H, sizenum1DH pvtH, FlNum1DH bH);
KESTREL_API int32 TriDiagEqsSetByLU_head(intnum trans, FlNum1DH lH, FlNum1DH diagH, FlNum1DH superDiagH, FlNum1DH superDiag2H, sizenum1DH pvtH, FlNum2DH bH);

/* QR decompositions: qrd_head (alg 0 Householder, 1 Givens, 2 fast Givens) and its
   complex twin give the full A = Q R; QRDecH with pvt nonzero gives A P = Q R and the
   n x n permutation, qOption 0 full, 1 economy, 2 R only. */
KESTREL_API int32 qrd_head(FlNum2DH aH, intnum* alg, FlNum2DH qH, FlNum2DH rH, errnum* dsperr);
KESTREL_API int32 Cxqrd_head(CxFlNum2DH aH, intnum* alg, CxFlNum2DH qH, CxFlNum2DH rH, errnum* dsperr);
KESTREL_API int32 QRDecH(FlNum2DH aH, intnum pvt, intnum qOption, Int2DH pvtH, FlNum2DH qH, FlNum2DH rH);
KESTREL_API int32 CxQRDecH(CxFlNum2DH aH, intnum pvt, intnum qOption, Int2DH pvtH, CxFlNum2DH qH, CxFlNum2DH rH);
/* Eigenproblems and characteristic polynomials */
KESTREL_API int32 EigenValueVector_head(FlNum2DH aH, intnum* otype, CxFlNum1DH EvalH, CxFlNum2DH EvecH, errnum* dsperr);
KESTREL_API int32 CxEigenValueVector_head(CxFlNum2DH aH, intnum* mtype, intnum* otype, CxFlNum1DH EvalH, errnum* dsperr);
KESTREL_API int32 SymEvectorEvalue_head(FlNum2DH aH, intnum* otype, FlNum1DH evH, errnum* dsperr);
KESTREL_API int32 CreateMatrixFromEVs_head(CxFlNum1DH evH, FlNum2DH aH, errnum* dsperr);
KESTREL_API int32 MatrixCharacteristicPoly_head(FlNum2DH aH, FlNum1DH polyH, errnum* dsperr);
KESTREL_API int32 CxMatrixCharacteristicPoly_head(CxFlNum2DH aH, CxFlNum1DH polyH);
/* Schur forms (orderOpt 0 LAPACK's order, 1/2 ascending/descending real part, 3/4
   ascending/descending modulus), Hessenberg reduction on rows and columns ilo..ihi,
   balancing (job 0 none, 1 permute, 2 scale, 3 both; ilo, ihi 0-based, scale in
   LAPACK's raw form) and back-transformation of eigenvectors of a balanced matrix. */
KESTREL_API int32 Schur_head(FlNum2DH aH, intnum cmpSV, FlNum2DH qH, CxFlNum1DH evH);
KESTREL_API int32 Schur80_head(FlNum2DH aH, intnum cmpSV, intnum orderOpt, FlNum2DH qH, CxFlNum1DH evH);
KESTREL_API int32 CxSchur_head(CxFlNum2DH aH, intnum cmpSV, CxFlNum2DH qH, CxFlNum1DH evH);
KESTREL_API int32 CxSchur80_head(CxFlNum2DH aH, intnum cmpSV, intnum orderOpt, CxFlNum2DH qH, CxFlNum1DH evH);
KESTREL_API int32 Hessenberg_head(FlNum2DH aH, sizenum ilo, sizenum ihi, FlNum2DH qH);
KESTREL_API int32 CxHessenberg_head(CxFlNum2DH aH, sizenum ilo, sizenum ihi, CxFlNum2DH qH);
KESTREL_API int32 MatrixBalance_head(FlNum2DH xH, intnum job, sizenum* ilo, sizenum* ihi, FlNum1DH scaleH);
KESTREL_API int32 CxMatrixBalance_head(CxFlNum2DH xH, intnum job, sizenum* ilo, sizenum* ihi, FlNum1DH scaleH);
KESTREL_API int32 EigenVBack_head(FlNum2DH vH, intnum job, intnum side, sizenum ilo, sizenum ihi, FlNum1DH scaleH);
KESTREL_API int32 CxEigenVBack_head(CxFlNum2DH vH, intnum job, intnum side, sizenum ilo, sizenum ihi, FlNum1DH scaleH);
/* Generalized Schur (QZ) decomposition and generalized eigenproblem A x = lambda B x.
   Eigenvalue j is alpha_j / beta_j, beta_j = 0 infinite. QZ80_head: Q in aH, Z in bH
   (A = Q S Z^T), type 0 the Hessenberg-triangular reduction, 1 the Schur form ordered
   by orderOpt (0 none, 1/2 ascending/descending real part, 3/4 modulus), complex
   right eigenvectors in evH. TmiQZ_head: S over aH, T over bH, Q^T (complex: Q^H) in
   qH and Z in zH, so that qH A zH = S; ev 0 none, 1 right (revH), 2 left (levH),
   3 both, real vectors packed (a pair: real part, imaginary part in two columns).
   GenEigenEx_head: lambda = alpha / beta in EvalH, with otype 1 right eigenvectors. */
KESTREL_API int32 QZ80_head(FlNum2DH aH, FlNum2DH bH, intnum type, intnum orderOpt, CxFlNum1DH alphaH, FlNum1DH betaH,
                            CxFlNum2DH evH);
KESTREL_API int32 QZ_head(FlNum2DH aH, FlNum2DH bH, CxFlNum1DH alphaH, FlNum1DH betaH, CxFlNum2DH evH);
KESTREL_API int32 CxQZ80_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum type, intnum orderOpt, CxFlNum1DH alphaH,
                              CxFlNum1DH betaH, CxFlNum2DH evH);
KESTREL_API int32 CxQZ_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum1DH alphaH, CxFlNum1DH betaH, CxFlNum2DH evH);
KESTREL_API int32 TmiQZ_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH qH, FlNum2DH zH, CxFlNum1DH alphaH, FlNum1DH betaH,
                             intnum ev, FlNum2DH revH, FlNum2DH levH);
KESTREL_API int32 CxTmiQZ_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH qH, CxFlNum2DH zH, CxFlNum1DH alphaH,
                               CxFlNum1DH betaH, intnum ev, CxFlNum2DH revH, CxFlNum2DH levH);
KESTREL_API int32 GenEigenEx_head(FlNum2DH aH, FlNum2DH bH, intnum otype, CxFlNum1DH EvalH, CxFlNum2DH EvecH);
KESTREL_API int32 CxGenEigenEx_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum otype, CxFlNum1DH EvalH, CxFlNum2DH EvecH);
/* Packed storage, Cholesky, triangular systems and inverses. A packed triangle of
   order n holds n(n+1)/2 elements column by column; arrayType 0 lower, 1 upper,
   2 symmetric (Hermitian). */
typedef struct CompArrayClust {
    FlNum1DH CompArray;
    intnum arrayType;
} CompArrayClust;
typedef struct CxCompArrayClust {
    CxFlNum1DH CxCompArray;
    intnum arrayType;
} CxCompArrayClust;

KESTREL_API int32 Compact_to_Matrix_head(CompArrayClust* aClust, FlNum2DH matrixH, errnum* dsperr);
KESTREL_API int32 CxCompact_to_Matrix_head(CxCompArrayClust* aClust, CxFlNum2DH matrixH, errnum* dsperr);
KESTREL_API int32 Matrix_to_Compact_head(FlNum2DH matrixH, intnum* mtype, FlNum1DH arrayH, errnum* dsperr);
KESTREL_API int32 CxMatrix_to_Compact_head(CxFlNum2DH matrixH, intnum* type, CxFlNum1DH arrayH, errnum* dsperr);
KESTREL_API int32 CompactToMatrix_H(FlNum2DH matrixH, FlNum1DH aH);
KESTREL_API int32 MatrixToCompact_H(FlNum2DH matrixH, FlNum1DH aH);

KESTREL_API int32 Cholesky_head(FlNum1DH aH, errnum* dsperr);
KESTREL_API int32 CxCholesky_head(CxFlNum1DH aH, errnum* dsperr);
KESTREL_API int32 Cholesky_InvMatrix_head(FlNum1DH aH, errnum* dsperr);
KESTREL_API int32 CxCholesky_InvMatrix_head(CxFlNum1DH aH, errnum* dsperr);
KESTREL_API int32 CholeskyLinEqs_head(FlNum1DH aH, FlNum1DH xH, errnum* dsperr);
KESTREL_API int32 CxCholeskyLinEqs_head(CxFlNum1DH aH, CxFlNum1DH xH, errnum* dsperr);
KESTREL_API int32 FullCholesky_head(FlNum2DH aH, errnum* dsperr);
KESTREL_API int32 CxFullCholesky_head(CxFlNum2DH aH, errnum* dsperr);
KESTREL_API int32 EqsByCholeskyDri_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, errnum* dsperr);
KESTREL_API int32 CxEqsByCholeskyDri_head(CxFlNum2DH aH, CxFlNum1DH bH, CxFlNum1DH xH, errnum* dsperr);
KESTREL_API int32 EqsSetByCholeskyDri_head(FlNum2DH aH, intnum uplo, FlNum2DH bH, FlNum2DH xH);
KESTREL_API int32 CxEqsSetByCholeskyDri_head(CxFlNum2DH aH, intnum uplo, CxFlNum2DH bH, CxFlNum2DH xH);
KESTREL_API int32 InvMatrixChoDri_head(FlNum2DH aH, errnum* dsperr);
KESTREL_API int32 CxInvMatrixChoDri_head(CxFlNum2DH aH, errnum* dsperr);
KESTREL_API int32 PreallocInvMatrixChoDri_H(FlNum2DH matrixH, FlNum1DH aH, FlNum1DH xH, errnum* dsperr);

KESTREL_API int32 TriLinEqs_head(CompArrayClust* aClust, FlNum1DH xH, errnum* dsperr);
KESTREL_API int32 CxTriLinEqs_head(CxCompArrayClust* aClust, CxFlNum1DH xH, errnum* dsperr);
KESTREL_API int32 TriEqsSetDri_head(FlNum2DH aH, intnum uplo, FlNum2DH bH, FlNum2DH xH);
KESTREL_API int32 CxTriEqsSetDri_head(CxFlNum2DH aH, intnum uplo, CxFlNum2DH bH, CxFlNum2DH xH);
KESTREL_API int32 Tri_InvMatrix_head(CompArrayClust* aClust, errnum* dsperr);
KESTREL_API int32 CxTri_InvMatrix_head(CxCompArrayClust* aClust, errnum* dsperr);
KESTREL_API int32 InvMatrixTriDri_head(FlNum2DH aH, intnum* mtype, errnum* dsperr);
KESTREL_API int32 CxInvMatrixTriDri_head(CxFlNum2DH aH, intnum* mtype, errnum* dsperr);

/* Norms */
KESTREL_API int32 Norm_head(FlNum2DH xH, intnum* ntype, floatnum* norm, errnum* dsperr);
KESTREL_API int32 CxNorm_head(CxFlNum2DH xH, intnum* ntype, floatnum* norm, errnum* dsperr);
KESTREL_API int32 vectorNormH(FlNum1DH xH, floatnum p, floatnum* norm);
KESTREL_API int32 CxVectorNormH(CxNum1DH xH, floatnum p, floatnum* norm);

/* LU factorisation, solves and inverses; pivots are 0-based row interchanges */
KESTREL_API int32 LU_head(FlNum2DH xH, sizenum1DH pivotH, intnum* sign, errnum* dsperr);
KESTREL_API int32 CxLU_head(CxFlNum2DH xH, sizenum1DH pivotH, intnum* sign, errnum* dsperr);
KESTREL_API int32 LULinEqs_head(FlNum2DH LUH, sizenum1DH pivotH, FlNum1DH xH, errnum* dsperr);
KESTREL_API int32 CxLULinEqs_head(CxFlNum2DH LUH, sizenum1DH pivotH, CxFlNum1DH xH, errnum* dsperr);
KESTREL_API int32 LUInvMatrix_head(FlNum2DH LUH, sizenum1DH pivotH, errnum* dsperr);
KESTREL_API int32 CxLUInvMatrix_head(CxFlNum2DH LUH, sizenum1DH pivotH, errnum* dsperr);
KESTREL_API int32 EqsByLUDri_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, errnum* dsperr);
KESTREL_API int32 CxEqsByLUDri_head(CxFlNum2DH aH, CxFlNum1DH bH, CxFlNum1DH xH, errnum* dsperr);
KESTREL_API int32 EqsSetByLUDri_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH xH);
KESTREL_API int32 CxEqsSetByLUDri_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH xH);
KESTREL_API int32 InvMatrixLUDri_head(FlNum2DH aH, errnum* dsperr);
KESTREL_API int32 CxInvMatrixLUDri_head(CxFlNum2DH aH, errnum* dsperr);

/* Determinant, rank and condition number */
KESTREL_API int32 Determinant_head(FlNum2DH xH, intnum* mtype, floatnum* det, errnum* dsperr);
KESTREL_API int32 CxDeterminant_head(CxFlNum2DH xH, intnum* mtype, complexnum* det, errnum* dsperr);
KESTREL_API int32 Rank_head(FlNum2DH xH, floatnum* tol, sizenum* rank, errnum* dsperr);
KESTREL_API int32 CxRank_head(CxFlNum2DH xH, floatnum* tol, sizenum* rank, errnum* dsperr);
KESTREL_API int32 CondNumber_head(FlNum2DH xH, intnum* ntype, floatnum* cond, errnum* dsperr);
KESTREL_API int32 CxCondNumber_head(CxFlNum2DH xH, intnum* ntype, floatnum* cond, errnum* dsperr);

/* Property checks: flags 1 yes, 0 no; rank -1 when not semidefinite */
KESTREL_API int32 CheckPosdef_head(FlNum2DH xH, intnum* posdef, errnum* dsperr);
KESTREL_API int32 CxCheckPosdef_head(CxFlNum2DH aH, intnum* posdef, errnum* dsperr);
KESTREL_API int32 CheckPosSemiDef_head(FlNum2DH aH, floatnum tol, intnum* possemidef, sizenum* rank);
KESTREL_API int32 CxCheckPosSemiDef_head(CxFlNum2DH aH, floatnum tol, intnum* possemidef, sizenum* rank);
KESTREL_API int32 CheckSym_head(FlNum2DH aH, floatnum tol, intnum reltol, intnum* sym);
KESTREL_API int32 CxCheckSym_head(CxFlNum2DH aH, floatnum tol, intnum reltol, intnum conj, intnum* sym);

/* Running autocorrelation matrix of a stream fed block by block; the caller keeps
   History (order samples), *index (0 starts a run) and *PrevSize between calls. */
KESTREL_API int32 AutoCorrMtrxH(FlNum1DH xHandle, FlNum1DH History, FlNum2DH AutoCorrMtrxH, FlNum2DH Mtrx_XH,
                                sizenum order, intnum method, sizenum* index, sizenum* PrevSize);
KESTREL_API int32 CxAutoCorrMtrxH(CxFlNum1DH xHandle, CxFlNum1DH History, CxFlNum2DH AutoCorrMtrxH,
                                  CxFlNum2DH Mtrx_XH, sizenum order, intnum method, sizenum* index, sizenum* PrevSize);


/* Sylvester and Lyapunov equations: op(A) X + sgn X op(B) = scale C and
   A X + X A^T = scale B (eqtype 0) or A X A^T - X = scale B (eqtype 1), X over C / B. */
KESTREL_API int32 Sylvester81_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH cH, intnum opA, intnum opB, intnum sgn,
                                   intnum type, floatnum* scale, intnum* perturbed);
KESTREL_API int32 Sylvester_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH cH, intnum opA, intnum opB, intnum sgn,
                                 floatnum* scale, intnum* perturbed);
KESTREL_API int32 CxSylvester81_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH cH, intnum opA, intnum opB,
                                     intnum sgn, intnum type, floatnum* scale, intnum* perturbed);
KESTREL_API int32 CxSylvester_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH cH, intnum opA, intnum opB,
                                   intnum sgn, floatnum* scale, intnum* perturbed);
KESTREL_API int32 Lyapunov85_head(FlNum2DH aH, FlNum2DH bH, intnum type, intnum eqtype, floatnum* scale);
KESTREL_API int32 Lyapunov_head(FlNum2DH aH, FlNum2DH bH, intnum type, floatnum* scale);
KESTREL_API int32 CxLyapunov85_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum type, intnum eqtype, floatnum* scale);
KESTREL_API int32 CxLyapunov_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum type, floatnum* scale);

/* Functions of a square matrix. Exponential: in place, emptied on every nonzero code.
   Logarithm: principal, complex result; warnings +20003 (zero eigenvalue, series
   route) and +20006 (refinement not accepted) keep the result. Square root: principal,
   +20006 when two eigenvalues vanish; MatrixSqrt_head keeps the real parts. Power: any
   int32 p, p < 0 through the pseudo-inverse, emptied on every nonzero code. */
KESTREL_API int32 MatrixExp_head(FlNum2DH aH, errnum* dsperr);
KESTREL_API int32 CxMatrixExp_head(CxFlNum2DH aH, errnum* dsperr);
KESTREL_API int32 MatrixLn_head(FlNum2DH aH, CxFlNum2DH logMH, errnum* dsperr);
KESTREL_API int32 CxMatrixLn_head(CxFlNum2DH aH, errnum* dsperr);
KESTREL_API int32 MatrixSqrtH(FlNum2DH aH, CxFlNum2DH sqrtH);
KESTREL_API int32 MatrixSqrt_head(FlNum2DH aH, errnum* dsperr);
KESTREL_API int32 CxMatrixSqrt_head(CxFlNum2DH aH, errnum* dsperr);
KESTREL_API int32 MatrixPower_head(FlNum2DH aH, intnum p);
KESTREL_API int32 CxMatrixPower_head(CxFlNum2DH aH, intnum p);

#endif
