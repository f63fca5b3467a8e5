// Savitzky-Golay smoothing: the least-squares polynomial of each frame, evaluated at
// the frame's positions, through the QR factorisation of the (weighted) Vandermonde
// matrix of the frame.
#include <cmath>
#include <cstdint>

#include "filters/Smoothing.h"
#include "linalg/LinAlg.h"
#include "linalg/LinAlgPacked.h"
#include "linalg/QR.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// p >= 1, F > p and F odd, and every matrix size representable.
errnum CheckOrderFrame(int64_t p, int64_t F)
{
    if (p < 1) return kx::kPolyInfNaNErr;
    if (F <= p) return kx::kOrderTooLargeErr;
    if ((F & 1) == 0) return kx::kMustBeOddErr;
    // F * F is the largest matrix here, since p < F keeps p + 1 <= F, so this one test also covers
    // the F x (p+1) and (p+1) x (p+1) sizes. For 32-bit sizes the largest odd F that passes is
    // 46339.
    if (!kx::FitsInt32(F * F)) return kx::kOutOfMemoryErr;
    return 0;
}

}  // namespace

// Builds each row by a running product, so t = -2 with order 2 gives 1, -2, 4, and t = 0 gives 1,
// 0, 0. A must hold (endX - startX + 1) * (polyOrder + 1) values; startX > endX writes nothing.
errnum CreatePolyFitVanderMatrix(sizenum polyOrder, sizenum startX, sizenum endX, floatnum* A)
{
    const int64_t cols = int64_t(polyOrder) + 1;
    for (int64_t t = startX, r = 0; t <= endX; ++t, ++r) {
        floatnum* row = A + r * cols;
        floatnum v = 1.0;
        for (int64_t c = 0; c < cols; ++c) {
            row[c] = v;
            v *= floatnum(t);
        }
    }
    return 0;
}

errnum qxSavitzkyGolayCoef(intnum polyOrder, intnum frameSize, const floatnum* weight, floatnum* filterCoef,
                           floatnum* diffCoef)
{
    const int64_t p = polyOrder, F = frameSize;
    errnum e = CheckOrderFrame(p, F);
    if (e != 0) return e;
    const int64_t c = p + 1;
    // One block serves all the work arrays. With p = 2 and F = 5, c is 3: 30 + 27 = 57 values,
    // plus 15 when D has no caller array and 5 when weights are given.
    const int64_t words = 2 * F * c + 3 * c * c + (diffCoef ? 0 : c * F) + (weight ? F : 0);
    floatnum* block = nullptr;
    e = ZEBAllocateMem(&block, sizeof(floatnum) * size_t(words));
    if (e != 0) return e;
    floatnum* A = block;
    floatnum* B = A + F * c;  // the weighted copy, then A'
    floatnum* R = B + F * c;
    floatnum* Rinv = R + c * c;
    floatnum* RinvT = Rinv + c * c;
    floatnum* tail = RinvT + c * c;
    floatnum* D = diffCoef ? diffCoef : tail;
    // Without weights nothing is reserved for aw, and it must not be dereferenced.
    floatnum* aw = diffCoef ? tail : tail + c * F;
    const sizenum Fi = sizenum(F), ci = sizenum(c);

    CreatePolyFitVanderMatrix(polyOrder, sizenum((1 - F) / 2), sizenum((F - 1) / 2), A);
    floatnum* toFactor = A;
    if (weight) {
        for (int64_t r = 0; r < F; ++r) {
            aw[r] = std::fabs(weight[r]);
            // Scaling row r by the root of its weight makes B'B equal A'WA; A itself stays
            // unweighted for the later products.
            const floatnum sq = std::sqrt(aw[r]);
            for (int64_t k = 0; k < c; ++k) B[r * c + k] = A[r * c + k] * sq;
        }
        toFactor = B;
    }
    // R'R = A'WA; then (A'WA)^-1 = R^-1 R^-T, kept in R's place.
    e = qxQRWithoutPivot(toFactor, Fi, ci, 1, nullptr, R);
    // B can be overwritten now, because the factorisation was the last use of the weighted copy.
    if (e == 0) e = qxTranspose(A, Fi, ci, B);
    if (e == 0) e = qxInvMatrixTriDri(R, ci, 1, Rinv);
    if (e == 0) e = qxTranspose(Rinv, ci, ci, RinvT);
    if (e == 0) e = qxMatrixMul(Rinv, RinvT, ci, ci, ci, R);
    if (e == 0) e = qxMatrixMul(R, B, ci, ci, Fi, D);
    // D is (A'WA)^-1 A' so far. Scaling column j by the full weight, not its root, supplies the
    // final W, and must precede the product that forms filterCoef.
    if (e == 0 && weight)
        for (int64_t r = 0; r < c; ++r)
            for (int64_t j = 0; j < F; ++j) D[r * F + j] *= aw[j];
    if (e == 0) e = qxMatrixMul(A, D, Fi, ci, Fi, filterCoef);
    ZEBDisposeMem(block);
    return e;
}

errnum qxSavitzkyGolayFiltering(const floatnum* x, sizenum nx, sizenum polyOrder, sizenum frameSize,
                                const floatnum* weight, floatnum* y)
{
    if (polyOrder < 1) return kx::kPolyInfNaNErr;
    if (frameSize <= polyOrder) return kx::kOrderTooLargeErr;
    if (nx < frameSize) return kx::kInconsistentSizesErr;
    const int64_t F = frameSize, h = F / 2;
    if (!kx::FitsInt32(F * F)) return kx::kOutOfMemoryErr;
    floatnum* S = nullptr;
    errnum e = ZEBAllocateMem(&S, sizeof(floatnum) * size_t(F * F));
    // An even frameSize is refused in this call, before any output is written.
    if (e == 0) e = qxSavitzkyGolayCoef(polyOrder, frameSize, weight, S, nullptr);
    if (e == 0) {
        floatnum* xs = const_cast<floatnum*>(x);  // read only by the products
        // Row i of S evaluates the fit at frame position i, so the first h outputs all come from
        // the first frame.
        for (int64_t i = 0; i < h; ++i) qxDotProduct(S + i * F, xs, frameSize, y + i);
        floatnum* mid = S + h * F;
        // Row h is the frame's centre, t = 0. With nx = 10 and F = 5 this fills y[2] to y[7], and
        // the loop below fills y[8] and y[9] from x[5..9] with rows 3 and 4.
        for (int64_t i = h; i < int64_t(nx) - h; ++i) qxDotProduct(mid, xs + (i - h), frameSize, y + i);
        floatnum* last = xs + (int64_t(nx) - F);
        for (int64_t r = h + 1; r < F; ++r) qxDotProduct(S + r * F, last, frameSize, y + (int64_t(nx) - F + r));
    }
    ZEBDisposeMem(S);
    return e;
}
