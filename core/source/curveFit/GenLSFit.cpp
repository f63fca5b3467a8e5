/*
 * Solves weighted linear least squares by one of three routes: normal equations, SVD or QR. The
 * normal route sums H'|W|H and H'|W|y directly, while the other two work on a copy of H and y
 * whose rows are scaled by the root of the weight. The driver checks the arguments, allocates the
 * right side b and matrix A, runs the route and then evaluates the fit. All workspaces sit in one
 * Blocks object, which has to be released on the way out because it has no destructor.
 */
#include <cmath>
#include <cstddef>

#include "curveFit/CurveFit.h"
#include "linalg/LUCores.h"
#include "linalg/LinAlg.h"
#include "linalg/LinAlgPacked.h"
#include "linalg/QR.h"
#include "linalg/SVDCores.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

void dscale(sizenum n, floatnum a, floatnum* x, sizenum incX)
{
    for (sizenum k = 0; k < n; ++k) x[static_cast<std::ptrdiff_t>(k) * incX] *= a;
}

void daxpy(sizenum n, floatnum a, const floatnum* x, sizenum incx, floatnum* y, sizenum incy)
{
    for (sizenum k = 0; k < n; ++k)
        y[static_cast<std::ptrdiff_t>(k) * incy] += a * x[static_cast<std::ptrdiff_t>(k) * incx];
}

// coef = sum over w[i] > threshold of (u_i . b / w[i]) v_i, terms added for i = 0, 1, ...
errnum SVDBackSub(const floatnum* u, const floatnum* w, const floatnum* v, sizenum row, sizenum col, const floatnum* b,
                  floatnum threshold, floatnum* coef)
{
    // Allocated with row entries although only col are used, which suffices because the driver
    // refuses row < col.
    floatnum* utb = nullptr;
    if (ZEBAllocateMem(&utb, static_cast<size_t>(row) * sizeof(floatnum)) != 0 || !utb) return kx::kOutOfMemoryErr;
    for (sizenum i = 0; i < col; ++i) {
        floatnum s = 0.0;
        for (sizenum k = 0; k < row; ++k) s += u[static_cast<std::ptrdiff_t>(k) * col + i] * b[k];
        utb[i] = s;
    }
    for (sizenum j = 0; j < col; ++j) coef[j] = 0.0;
    for (sizenum i = 0; i < col; ++i)
        if (w[i] > threshold) daxpy(col, utb[i] / w[i], v + i, col, coef, 1);
    return ZEBDisposeMem(utb);
}

// Workspaces released in reverse order; a failure to free replaces only 0 or a warning.
struct Blocks {
    // Three slots cover the largest need: b and A from the driver plus one workspace from ByRows.
    floatnum* p[3] = {nullptr, nullptr, nullptr};
    int n = 0;
    errnum Get(floatnum** out, long long doubles)
    {
        *out = nullptr;
        if (!kx::FitsInt32(doubles) || !kx::FitsInt32(doubles * static_cast<long long>(sizeof(floatnum))))
            return kx::kOutOfMemoryErr;
        if (ZEBAllocateMem(out, static_cast<size_t>(doubles) * sizeof(floatnum)) != 0 || !*out)
            return kx::kOutOfMemoryErr;
        p[n++] = *out;
        return 0;
    }
    errnum Release(errnum e)
    {
        while (n > 0) {
            errnum f = ZEBDisposeMem(p[--n]);
            // An earlier negative code is kept, and the loop goes on so that the remaining blocks
            // are still freed.
            if (f != 0 && e >= 0) e = f;
        }
        return e;
    }
};

errnum NormalEquations(const floatnum* H, sizenum row, sizenum col, const floatnum* y, const floatnum* weight,
                       floatnum* b, floatnum* A, floatnum* coef, floatnum* covar, intnum algorithm)
{
    for (sizenum i = 0; i < col; ++i) {
        for (sizenum j = 0; j < col; ++j) {
            floatnum s = 0.0;
            for (sizenum k = 0; k < row; ++k) {
                const floatnum* h = H + static_cast<std::ptrdiff_t>(k) * col;
                s += weight ? h[i] * h[j] * std::fabs(weight[k]) : h[i] * h[j];
            }
            A[static_cast<std::ptrdiff_t>(i) * col + j] = s;
        }
        floatnum s = 0.0;
        for (sizenum k = 0; k < row; ++k) {
            const floatnum h = H[static_cast<std::ptrdiff_t>(k) * col + i];
            s += weight ? h * y[k] * std::fabs(weight[k]) : h * y[k];
        }
        b[i] = s;
    }
    if (covar) {
        // The covariance is taken while A still holds H'|W|H, before A is handed to the solver.
        errnum e = qxPseudoInverse(A, col, col, -1.0, covar);
        if (e < 0) return e;
    }
    return algorithm == 4 ? qxEqsByLUDri(A, col, b, coef) : qxEqsByCholeskyDri(A, col, 0, b, coef);
}

errnum ByRows(sizenum row, sizenum col, floatnum* b, floatnum* A, floatnum* coef, floatnum* covar, intnum algorithm,
              Blocks& blocks)
{
    const long long rc = static_cast<long long>(row) * col;
    floatnum* W = nullptr;
    if (algorithm == 0 || algorithm == 6) {
        errnum e = blocks.Get(&W, static_cast<long long>(col) * col + col);
        if (e != 0) return e;
        floatnum* V = W;
        floatnum* s = W + static_cast<std::ptrdiff_t>(col) * col;
        e = qxSVD(A, row, col, A, s, V, 0);
        if (e != 0) return e;
        // Algorithm 0 drops only zero singular values. Algorithm 6 cuts relative to s[0], relying
        // on it being the largest: 100 rows and s[0] = 2 give about 4.4e-14.
        const floatnum threshold = algorithm == 0 ? 0.0 : row * s[0] * 2.220446049250313e-16;
        e = SVDBackSub(A, s, V, row, col, b, threshold, coef);
        if (e != 0 || !covar) return e;
        // Dividing column k of V by s[k] makes V V' the covariance. This must follow the back
        // substitution, which needs V unscaled and the left vectors in A, since A is reused below
        // for the transpose.
        for (sizenum k = 0; k < col; ++k) dscale(col, s[k] > threshold ? 1.0 / s[k] : 0.0, V + k, col);
        e = qxTranspose(V, col, col, A);
        if (e < 0) return e;
        return qxMatrixMul(V, A, col, col, col, covar);
    }
    errnum e = blocks.Get(&W, rc + col);
    if (e != 0) return e;
    floatnum* Q = W;
    floatnum* qtb = W + rc;
    // A is replaced by the triangular factor R, and the solution comes from R coef = Q'b.
    e = qxQRWithoutPivot(A, row, col, 1, Q, nullptr);
    if (e < 0) return e;
    e = qxTranspose(Q, row, col, nullptr);
    if (e < 0) return e;
    e = qxAxVect(Q, col, row, b, qtb);
    if (e < 0) return e;
    e = qxBackSub(A, qtb, col, coef);
    if (e != 0 || !covar) return e;
    // R'R equals H'|W|H, so its pseudo-inverse is the covariance. Q is free by now and serves as
    // scratch for R'.
    e = qxTranspose(A, col, col, Q);
    if (e < 0) return e;
    e = qxMatrixMul(Q, A, col, col, col, covar);
    if (e < 0) return e;
    return qxPseudoInverse(covar, col, col, -1.0, nullptr);
}

}  // namespace

errnum qxGenLSFit(const floatnum* H, sizenum row, sizenum col, const floatnum* y, const floatnum* weight,
                  floatnum* coef, floatnum* fittedValue, floatnum* mse, floatnum* covar, intnum algorithm)
{
    if (col < 1) return kx::kOrderErr;
    if (row < col) return kx::kOrderTooLargeErr;
    if (algorithm < 0 || algorithm > 6) return kx::kSelectorErr;
    const bool normal = algorithm == 4 || algorithm == 5;
    const long long rc = static_cast<long long>(row) * col;
    const long long cc = static_cast<long long>(col) * col;
    // Every workspace size is formed in 64 bits and refused before anything is allocated.
    const long long largest = normal ? (cc > row ? cc : row) : rc + col;
    // For SVD and QR, rc + col bounds each block, as row >= col makes the SVD's cc + col no
    // larger. A 1000 x 3 fit needs at most 3003 values at once.
    if (!kx::FitsInt32(largest) || !kx::FitsInt32(largest * static_cast<long long>(sizeof(floatnum))))
        return kx::kOutOfMemoryErr;

    Blocks blocks;
    floatnum *b = nullptr, *A = nullptr;
    errnum e = blocks.Get(&b, row);
    if (e == 0) e = blocks.Get(&A, normal ? cc : rc);
    if (e == 0) {
        if (normal) {
            e = NormalEquations(H, row, col, y, weight, b, A, coef, covar, algorithm);
        } else {
            for (sizenum k = 0; k < row; ++k) {
                // A weight of 9 scales the row and its y by 3, so the squared residual counts 9
                // times.
                const floatnum t = weight ? std::sqrt(std::fabs(weight[k])) : 1.0;
                const floatnum* h = H + static_cast<std::ptrdiff_t>(k) * col;
                floatnum* a = A + static_cast<std::ptrdiff_t>(k) * col;
                for (sizenum j = 0; j < col; ++j) a[j] = weight ? h[j] * t : h[j];
                b[k] = weight ? y[k] * t : y[k];
            }
            e = ByRows(row, col, b, A, coef, covar, algorithm, blocks);
        }
    }
    // Uses the original H and y, not the scaled copies, so that the weight enters the error once,
    // inside meanSqrErr.
    if (e == 0 && fittedValue && mse) {
        e = qxAxVect(H, row, col, coef, fittedValue);
        if (e == 0) e = meanSqrErr(y, fittedValue, weight, row, mse);
    }
    // Reached on success and failure alike once allocation has begun, so no route needs to free
    // its own blocks.
    return blocks.Release(e);
}
