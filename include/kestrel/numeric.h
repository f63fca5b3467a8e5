/* Polynomial roots and refinement, evaluation, scaling, normalisation, unit vectors,
   numerical integration and polar conversion. */
#ifndef KESTREL_NUMERIC_H
#define KESTREL_NUMERIC_H
#include "kestrel/types.h"

/* A 3-D host array: pages planes of rows x cols values, row-major. */
typedef struct FlNum3D {
    int32 rows;
    int32 cols;
    int32 pages;
    floatnum elt[1];
} FlNum3D, *FlNum3DP, **FlNum3DH;

/* Polynomial roots (coefficients in ascending powers). */
KESTREL_API errnum CxPolyRoots_head(CxFlNum1DH polyH, intnum* maxiter, errnum* dsperr);
KESTREL_API errnum PolyRootsNtBst_head(FlNum1DH polyH, FlNum1DH NtRootsH, intnum NtMaxIter, floatnum NtTol,
                                       CxFlNum1DH BstRootsH, intnum BstMaxIter, floatnum BstTol, CxFlNum1DH RootsH);

/* Roots with their multiplicities (approotH, rootH complex, multH int32), and the
   approximate GCD u of p and q with the cofactors v, w written for isLCM 1. */
KESTREL_API errnum MultPolyRoots_head(FlNum1DH pH, intnum doRef, floatnum tol, CxFlNum1DH approotH,
                                      CxFlNum1DH rootH, sizenum1DH multH);
KESTREL_API errnum PolyGCD_H(FlNum1DH pH, FlNum1DH qH, floatnum tol, FlNum1DH uH, FlNum1DH vH, FlNum1DH wH,
                             intnum isLCM);
/* The same for complex coefficients. */
KESTREL_API errnum CxMultPolyRoots_head(CxFlNum1DH pH, intnum doRef, floatnum tol, CxFlNum1DH approotH,
                                        CxFlNum1DH rootH, sizenum1DH multH);
KESTREL_API errnum CxPolyGCD_H(CxNum1DH pH, CxNum1DH qH, floatnum tol, CxNum1DH uH, CxNum1DH vH, CxNum1DH wH,
                               intnum isLCM);

/* Evaluation, scaling and normalisation, in place. */
KESTREL_API errnum Line1(FlNum1DH x, floatnum* offset, floatnum* scale, errnum* dsperr);
KESTREL_API errnum LinEv(FlNum2DH xH, floatnum* a, floatnum* b, errnum* dsperr);
KESTREL_API errnum PolyEv(FlNum1DH inArray, FlNum1DH Coeff, errnum* dsperr);
KESTREL_API errnum EvPoly2D(FlNum2DH xH, FlNum1DH coefH, errnum* dsperr);
KESTREL_API errnum QS1D(FlNum1DH xH, floatnum* qscale, errnum* dsperr);
KESTREL_API errnum QScale(FlNum2DH xH, floatnum* qscale, errnum* dsperr);
KESTREL_API errnum Scale1DEKP(FlNum1DH x, floatnum* offset, floatnum* scale, errnum* dsperr);
KESTREL_API errnum Scale(FlNum2DH xH, floatnum* scale, floatnum* offset, errnum* dsperr);
KESTREL_API errnum Norm1(FlNum1DH xH, floatnum* sDev, floatnum* mean, errnum* dsperr);
KESTREL_API errnum Norm2(FlNum2DH xH, floatnum* mean, floatnum* sDev, errnum* dsperr);

/* Unit vectors: the array becomes x / ||x||_p in place. */
KESTREL_API errnum unitVector_head(FlNum1DH xH, floatnum* norm, errnum* dsperr);
KESTREL_API errnum unitVector80_head(FlNum1DH xH, floatnum p, floatnum* norm, errnum* dsperr);
KESTREL_API errnum CxUnitVector_head(CxFlNum1DH xH, floatnum* norm);
KESTREL_API errnum CxUnitVector80_head(CxFlNum1DH xH, floatnum p, floatnum* norm);

/* Numerical integration: choice 0 trapezoidal, 1 Simpson, 2 Simpson 3/8, 3 Boole. */
KESTREL_API errnum NumerIntegration_head(FlNum1DH xHandle, floatnum* dt, intnum* choice, floatnum* result,
                                         errnum* dsperr);
KESTREL_API errnum NumerIntegration2D_head(FlNum2DH xHandle, FlNum1DH dxHandle, uint16_t choice, floatnum* result);
KESTREL_API errnum NumerIntegration3D_head(FlNum3DH xHandle, FlNum1DH dxHandle, uint16_t choice, floatnum* result);

/* Polar and rectangular form, converted in place. */
KESTREL_API errnum PolarToRect1D_head(FlNum1DH magH, FlNum1DH phH, errnum* dsperr);
KESTREL_API errnum RectToPolar1D_head(FlNum1DH xH, FlNum1DH yH, errnum* dsperr);

#endif
