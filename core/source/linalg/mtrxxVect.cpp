// Matrix by vector products through CBLAS gemv, row-major, no transposition.
#include <cblas.h>

#include <cstring>

#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
constexpr size_t kAlign = 16;
}

// Here n is the number of rows and m the number of columns, so x has m elements, y has n, and the
// row stride is m. A nonzero isAligned runs the product on 16-byte aligned copies.
errnum qxAxVectAligned(const floatnum* A, sizenum n, sizenum m, const floatnum* x, floatnum* y, intnum isAligned)
{
    if (m < 0 || n < 0) return kx::kNegativeDimErr;
    // With either size zero y is not touched, even when n > 0 and m = 0.
    if (n == 0 || m == 0) return kx::kNoErr;
    const size_t na = static_cast<size_t>(n) * static_cast<size_t>(m);
    if (!isAligned) {
        // With beta 0 BLAS overwrites y without using its old contents, so y need not be
        // initialized.
        cblas_dgemv(CblasRowMajor, CblasNoTrans, n, m, 1.0, A, m, x, 1, 0.0, y, 1);
        return kx::kNoErr;
    }
    floatnum* a = static_cast<floatnum*>(AlignedMalloc(na * sizeof(floatnum), kAlign));
    // Each block is requested only if the one before it was obtained, so a non-null c proves that
    // all three exist.
    floatnum* b = a ? static_cast<floatnum*>(AlignedMalloc(static_cast<size_t>(m) * sizeof(floatnum), kAlign)) : nullptr;
    floatnum* c = b ? static_cast<floatnum*>(AlignedMalloc(static_cast<size_t>(n) * sizeof(floatnum), kAlign)) : nullptr;
    if (c) {
        std::memcpy(a, A, na * sizeof(floatnum));
        std::memcpy(b, x, static_cast<size_t>(m) * sizeof(floatnum));
        std::memset(c, 0, static_cast<size_t>(n) * sizeof(floatnum));
        cblas_dgemv(CblasRowMajor, CblasNoTrans, n, m, 1.0, a, m, b, 1, 0.0, c, 1);
        // y is written only after the product is complete, so on this path y may be the same array
        // as x.
        std::memcpy(y, c, static_cast<size_t>(n) * sizeof(floatnum));
    }
    // Also reached after a failed allocation, with null for the blocks not obtained.
    AlignedFree(c);
    AlignedFree(b);
    AlignedFree(a);
    return c ? kx::kNoErr : kx::kOutOfMemoryErr;
}

errnum qxAxVect(const floatnum* A, sizenum n, sizenum m, const floatnum* x, floatnum* y)
{
    return qxAxVectAligned(A, n, m, x, y, 0);
}

errnum qxAxVectCxAligned(complexnum* A, sizenum n, sizenum m, complexnum* x, complexnum* y, intnum isAligned)
{
    if (n < 0 || m < 0) return kx::kNegativeDimErr;
    if (n == 0 || m == 0) return kx::kNoErr;
    const size_t na = static_cast<size_t>(n) * static_cast<size_t>(m);
    const complexnum one{1.0, 0.0}, zero{0.0, 0.0};
    if (!isAligned) {
        cblas_zgemv(CblasRowMajor, CblasNoTrans, n, m, &one, A, m, x, 1, &zero, y, 1);
        return kx::kNoErr;
    }
    // One block: copy of A, copy of x, result.
    complexnum* buf = static_cast<complexnum*>(
        AlignedMalloc((na + static_cast<size_t>(m) + static_cast<size_t>(n)) * sizeof(complexnum), kAlign));
    if (!buf) return kx::kOutOfMemoryErr;
    // A complexnum is two doubles, 16 bytes, so bx and by keep the 16-byte alignment of the block
    // for any n and m.
    complexnum* bx = buf + na;
    complexnum* by = bx + m;
    std::memcpy(buf, A, na * sizeof(complexnum));
    std::memcpy(bx, x, static_cast<size_t>(m) * sizeof(complexnum));
    std::memset(by, 0, static_cast<size_t>(n) * sizeof(complexnum));
    cblas_zgemv(CblasRowMajor, CblasNoTrans, n, m, &one, buf, m, bx, 1, &zero, by, 1);
    std::memcpy(y, by, static_cast<size_t>(n) * sizeof(complexnum));
    AlignedFree(buf);
    return kx::kNoErr;
}

errnum qxAxVectCx(complexnum* A, sizenum n, sizenum m, complexnum* x, complexnum* y)
{
    return qxAxVectCxAligned(A, n, m, x, y, 0);
}
