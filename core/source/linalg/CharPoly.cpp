// Polynomials from eigenvalues: products of linear factors, characteristic
// polynomials of real and complex matrices, and the companion matrix of given zeros.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "linalg/Eigen.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
// Turns eigenvalues into polynomial coefficients, constant term first, and back into a real matrix
// with given eigenvalues. The characteristic polynomial functions get the eigenvalues from the
// solvers and pass them to _qxCreatePolyFromCxZeros, which multiplies in one linear factor at a
// time through _qxCxPolyMul. Leading coefficients of modulus up to this bound count as zero when a
// length is determined.
constexpr double kNegligible = 1e-8;
}

// Returns the shortened length and leaves the coefficients alone. At least one coefficient stays,
// even a zero one: (2, 0, 1e-9) gives 1.
sizenum _qxRemoveExtraZerosInPoly(complexnum* poly, sizenum n)
{
    sizenum m = n;
    while (m >= 2 && std::sqrt(poly[m - 1].re * poly[m - 1].re + poly[m - 1].im * poly[m - 1].im) <= kNegligible) --m;
    return m;
}

// polyOut needs n1 + n2 - 1 places and must not overlap the inputs, because it is cleared before
// they are read.
sizenum _qxCxPolyMul(complexnum* poly1, sizenum n1, complexnum* poly2, sizenum n2, complexnum* polyOut)
{
    const sizenum m1 = _qxRemoveExtraZerosInPoly(poly1, n1), m2 = _qxRemoveExtraZerosInPoly(poly2, n2);
    const sizenum nOut = n1 + n2 - 1;
    for (sizenum k = 0; k < nOut; ++k) polyOut[k] = complexnum{0.0, 0.0};
    for (sizenum i = 0; i < m1; ++i)
        for (sizenum j = 0; j < m2; ++j) {
            const complexnum a = poly1[i], b = poly2[j];
            polyOut[i + j].re += a.re * b.re - a.im * b.im;
            polyOut[i + j].im += a.im * b.re + a.re * b.im;
        }
    return _qxRemoveExtraZerosInPoly(polyOut, nOut);
}

// poly needs n + 1 places. The product is monic, so its top coefficient 1 survives the trimming
// and the length is n + 1 for n >= 1; for n = 0 it is 0 and poly stays untouched. Zeros 1 and 2
// give (-1, 1), then (2, -3, 1).
errnum _qxCreatePolyFromCxZeros(complexnum* zeros, sizenum n, complexnum* poly, sizenum* polyLen)
{
    *polyLen = 0;
    complexnum* scratch = nullptr;
    if (ZEBAllocateMem(&scratch, (size_t(n) + 3) * sizeof(complexnum)) != kx::kNoErr) return kx::kOutOfMemoryErr;
    std::memset(static_cast<void*>(scratch), 0, (size_t(n) + 3) * sizeof(complexnum));
    // Places 0, 1: the factor (-z, 1); from place 2: the running product, first 1.
    scratch[1] = complexnum{1.0, 0.0};
    scratch[2] = complexnum{1.0, 0.0};
    sizenum len = 0;
    for (sizenum i = 0; i < n; ++i) {
        scratch[0] = complexnum{-zeros[i].re, -zeros[i].im};
        len = _qxCxPolyMul(scratch, 2, scratch + 2, i + 1, poly);
        // The product was formed outside scratch, since it cannot overwrite its own factor; it
        // becomes the factor of the next pass.
        std::memcpy(static_cast<void*>(scratch + 2), poly, size_t(len) * sizeof(complexnum));
    }
    ZEBDisposeMem(scratch);
    *polyLen = len;
    return kx::kNoErr;
}

errnum qxCxMtrxCharacteristicPoly(complexnum* A, sizenum n, complexnum* poly)
{
    if (n < 1) return kx::kEmptyArrayErr;
    complexnum* ev = nullptr;
    if (ZEBAllocateMem(&ev, size_t(n) * sizeof(complexnum)) != kx::kNoErr) return kx::kOutOfMemoryErr;
    errnum err = qxCxGenEigenVectorValue(A, n, 0, ev, nullptr);
    if (err == kx::kNoErr) {
        sizenum len = 0;
        err = _qxCreatePolyFromCxZeros(ev, n, poly, &len);
    }
    ZEBDisposeMem(ev);
    return err;
}

errnum qxMtrxCharacteristicPoly(floatnum* a, sizenum n, floatnum* poly)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (int64_t i = 0; i < n; ++i)
        if (qxHasInfNaN(a + i * int64_t(n), n)) return kx::kInfNaNErr;
    // One block holds both arrays: n eigenvalues, then n + 1 coefficients.
    complexnum* block = nullptr;
    if (ZEBAllocateMem(&block, (2 * size_t(n) + 1) * sizeof(complexnum)) != kx::kNoErr) return kx::kOutOfMemoryErr;
    complexnum* ev = block;
    complexnum* coef = block + n;
    errnum err = qxGenEigenValueVector(a, n, 0, ev, nullptr);
    sizenum len = 0;
    if (err == kx::kNoErr) err = _qxCreatePolyFromCxZeros(ev, n, coef, &len);
    // Non-real eigenvalues of a real matrix come in conjugate pairs, so the imaginary parts of the
    // coefficients are only rounding residue.
    if (err == kx::kNoErr)
        for (sizenum i = 0; i <= n; ++i) poly[i] = i < len ? coef[i].re : 0.0;
    ZEBDisposeMem(block);
    return err;
}

errnum qxCreateMtrxFromEVs(complexnum* ev, sizenum n, floatnum* mtrx)
{
    complexnum* poly = nullptr;
    if (ZEBAllocateMem(&poly, (size_t(n) + 1) * sizeof(complexnum)) != kx::kNoErr) return kx::kOutOfMemoryErr;
    sizenum len = 0;
    errnum err = _qxCreatePolyFromCxZeros(ev, n, poly, &len);
    if (err < 0) {
        ZEBDisposeMem(poly);
        return err;
    }
    const int64_t nn = int64_t(n) * n;
    for (int64_t k = 0; k < nn; ++k) mtrx[k] = 0.0;
    // Companion form: ones above the diagonal, the negated coefficients in the last row, the
    // leading 1 left out. Zeros 1 and 2 give the rows (0, 1) and (-2, 3).
    for (int64_t i = 0; i + 1 < n; ++i) mtrx[i * n + i + 1] = 1.0;
    const sizenum m = len < n ? len : n;
    // Only real parts enter, so the matrix has the given eigenvalues only if the non-real ones
    // come in conjugate pairs.
    for (sizenum j = 0; j < m; ++j) mtrx[int64_t(n - 1) * n + j] = -poly[j].re;
    ZEBDisposeMem(poly);
    return kx::kNoErr;
}
