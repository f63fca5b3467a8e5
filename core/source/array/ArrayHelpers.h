// Scalar complex arithmetic and small 1-D array helpers.
#pragma once
#include "kestrel/types.h"

// The scalar functions take their inputs by value and store only after both parts are computed, so
// outputs may point at the caller's input variables. On an error code the outputs are left
// untouched.
errnum qxCxMul(floatnum xr, floatnum xi, floatnum yr, floatnum yi, floatnum* zr, floatnum* zi);
errnum qxCxDiv(floatnum xr, floatnum xi, floatnum yr, floatnum yi, floatnum* zr, floatnum* zi);
errnum qxCxExp(floatnum xr, floatnum xi, floatnum* yr, floatnum* yi);
errnum qxCxLn(floatnum xr, floatnum xi, floatnum* yr, floatnum* yi);
errnum qxCxSqrt(floatnum xr, floatnum xi, floatnum* yr, floatnum* yi);
errnum qxCxRecip(floatnum xr, floatnum xi, floatnum* yr, floatnum* yi);
errnum qxCxPow(complexnum x, floatnum a, complexnum* y);

// z may be the same array as x or y, because each element is computed in full before it is stored.
errnum qxCxAdd1d_CxPtr(const complexnum* x, const complexnum* y, sizenum n, complexnum* z);
errnum qxCxSub1D_CxPtr(const complexnum* x, const complexnum* y, sizenum n, complexnum* z);
errnum qxCxMul1D_CxPtr(const complexnum* x, const complexnum* y, sizenum n, complexnum* z);
errnum qxCxLn1D(const complexnum* x, sizenum n, complexnum* y);
// Works in place; there is no separate destination.
errnum qxConjugate(complexnum* A, sizenum n);

// A null y means in place here, as in qxLinEv1D, qxLinEv2D and qxReverse; qxCopy1D needs a real
// Dest.
errnum qxNeg1D(const floatnum* x, sizenum n, floatnum* y);
errnum qxCopy1D(const floatnum* Src, sizenum n, floatnum* Dest);
errnum qxClear1D(floatnum* x, sizenum n);
errnum qxLinEv1D(const floatnum* x, sizenum n, floatnum a, floatnum b, floatnum* y);
errnum qxLinEv2D(const floatnum* x, sizenum n, sizenum m, floatnum a, floatnum b, floatnum* y);
errnum qxReverse(const floatnum* x, sizenum n, floatnum* y);
errnum qxMaxMin1D(const floatnum* x, sizenum n, floatnum* max, sizenum* imax, floatnum* min, sizenum* imin);
