// Functions of a square matrix: exponential, principal logarithm, principal square
// root and integer power. Row-major n x n matrices.
#pragma once
#include "kestrel/types.h"

// e^A in place by scaling and squaring around a diagonal Pade approximant.
errnum qxMatrixExp(floatnum* _matrix, sizenum n);
errnum qxCxMatrixExp(complexnum* _matrix, sizenum n);
// Pade degree (>= 1, at most 70) for the tolerance and the norm of the matrix.
intnum _ComputePadeIterations(floatnum _tolr, floatnum _norm);

// z = x + c*y over the n*n elements (z may be x); y = scaler*x; y = x/scaler.
errnum MatrixSaxpy(floatnum* x, floatnum* y, sizenum n, floatnum c, floatnum* z);
errnum MatrixMulScaler(floatnum* x, sizenum n, floatnum scaler, floatnum* y);
errnum MatrixDivideScaler(floatnum* x, sizenum n, floatnum scaler, floatnum* y);
errnum CxMatrixSaxpy(complexnum* x, complexnum* y, sizenum n, floatnum c, complexnum* z);
errnum CxMatrixMulScaler(complexnum* x, sizenum n, floatnum scaler, complexnum* y);
errnum CxMatrixDivideScaler(complexnum* x, sizenum n, floatnum scaler, complexnum* y);

// Principal logarithm. The real form writes the complex result to logM.
errnum qxMatrixLn(floatnum* _matrix, sizenum n, complexnum* logM);
errnum qxCxMatrixLn(complexnum* _matrix, sizenum n);
// Eigen route, Taylor route, the distance of two matrices and an unscaled modulus.
errnum _qxCxMatrixLn(complexnum* matrix, sizenum n, complexnum* matrixln);
errnum _qxCxMatrixLn_Taylor(complexnum* matrix, sizenum n, complexnum* matrixln, intnum degree, floatnum tolerance);
errnum _qxCxMatrixDis(complexnum* matrix1, complexnum* matrix2, sizenum n, floatnum* distance);
floatnum _qxCxabs(complexnum a);

// Principal square root by the Schur method; +20006 when two eigenvalues vanish.
errnum qxMatrixSqrt(floatnum* _matrix, sizenum n, complexnum* mtrxSqrt);
errnum qxCxMatrixSqrt(complexnum* _matrix, sizenum n);
errnum _qxTriMatrixSqrt(complexnum* T, sizenum n, complexnum* RootOfT);

// z = x^power (z may be x); a negative power works on the pseudo-inverse.
errnum qxMatrixPow(const floatnum* x, sizenum order, intnum power, floatnum* z);
errnum qxCxMatrixPow(const complexnum* x, sizenum order, intnum power, complexnum* z);

namespace kxla {
// Largest k with 2^k <= n (n >= 1), -1 for n <= 0; doubling in 64 bits.
intnum Log2(intnum n);
intnum Log2U(uint32_t n);
// The complex exponential with a Pade degree accurate to double precision at the
// scaled norm, for callers that judge other results by it.
errnum CxMatrixExpAccurate(complexnum* m, sizenum n);
// Degree whose true Pade truncation bound at the scaled norm theta is below 2^-53.
intnum AccuratePadeDegree(floatnum theta);
}  // namespace kxla
