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

/* Eigenproblems and characteristic polynomials */
KESTREL_API int32 EigenValueVector_head(FlNum2DH aH, intnum* otype, CxFlNum1DH EvalH, CxFlNum2DH EvecH, errnum* dsperr);
KESTREL_API int32 CxEigenValueVector_head(CxFlNum2DH aH, intnum* mtype, intnum* otype, CxFlNum1DH EvalH, errnum* dsperr);
KESTREL_API int32 SymEvectorEvalue_head(FlNum2DH aH, intnum* otype, FlNum1DH evH, errnum* dsperr);
KESTREL_API int32 CreateMatrixFromEVs_head(CxFlNum1DH evH, FlNum2DH aH, errnum* dsperr);
KESTREL_API int32 MatrixCharacteristicPoly_head(FlNum2DH aH, FlNum1DH polyH, errnum* dsperr);
KESTREL_API int32 CxMatrixCharacteristicPoly_head(CxFlNum2DH aH, CxFlNum1DH polyH);

#endif
