// Core routines of the linear-algebra family: row-major matrices, plain pointers and
// int32 sizes, an errnum result. Other families call these directly.
#pragma once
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
