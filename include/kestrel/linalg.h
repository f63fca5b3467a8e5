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

#endif
