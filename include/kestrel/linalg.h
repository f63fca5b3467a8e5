/* Linear algebra: products, transposes, traces and special matrices. Matrices are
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

#endif
