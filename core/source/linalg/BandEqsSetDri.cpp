// General band solves on LAPACK dgbsv / zgbsv. The caller's band rows are laid
// column by column under lowBd rows that LAPACK fills in while it pivots.
#include <cblas.h>

#include <cstdint>
#include <cstring>

#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/QR.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Solves A X = B for a general band matrix of real or complex elements and writes X over B,
// leaving A as it was. The small overloads hide the element type, so that BandSolve holds the
// whole path once: check the sizes, lay the band and the right-hand sides out by columns in work
// arrays, call LAPACK, and bring the solution back by rows. The two exported functions only pick
// the type.
void CopyStrided(la_int n, const floatnum* x, la_int incx, floatnum* y) { cblas_dcopy(n, x, incx, y, 1); }
void CopyStrided(la_int n, const complexnum* x, la_int incx, complexnum* y) { cblas_zcopy(n, x, incx, y, 1); }
errnum ToColumnMajor(floatnum* X, sizenum rows, sizenum cols, floatnum* Y) { return qxTranspose(X, rows, cols, Y); }
errnum ToColumnMajor(complexnum* X, sizenum rows, sizenum cols, complexnum* Y)
{
    // The transpose must not conjugate: B and X only change their layout here, not their values.
    return qxCxUnConjTranspose(X, rows, cols, Y);
}
void Gbsv(const la_int* n, const la_int* kl, const la_int* ku, const la_int* nrhs, floatnum* ab, const la_int* ldab,
          la_int* ipiv, floatnum* b, const la_int* ldb, la_int* info)
{
    dgbsv_(n, kl, ku, nrhs, ab, ldab, ipiv, b, ldb, info);
}
void Gbsv(const la_int* n, const la_int* kl, const la_int* ku, const la_int* nrhs, complexnum* ab, const la_int* ldab,
          la_int* ipiv, complexnum* b, const la_int* ldb, la_int* info)
{
    zgbsv_(n, kl, ku, nrhs, ab, ldab, ipiv, b, ldb, info);
}

// A holds lowBd + upBd + 1 rows of nA entries, one diagonal per row, the outermost superdiagonal
// first. B is nA x nB by rows.
template <class T>
errnum BandSolve(T* A, sizenum nA, sizenum lowBd, sizenum upBd, T* B, sizenum nB)
{
    if (nA < 1 || nB < 1) return kx::kEmptyArrayErr;
    // The width is summed in 64 bits: two large widths must not wrap into range.
    const int64_t width = int64_t(lowBd) + upBd + 1;
    if (lowBd < 0 || upBd < 0 || width > nA) return kx::kInconsistentSizesErr;
    const int64_t ldab64 = width + lowBd;  // at most 2 nA
    const size_t abCount = size_t(ldab64) * size_t(nA);
    const size_t bCount = size_t(nA) * size_t(nB);
    if (!kx::FitsInt32(ldab64) || !kx::FitsInt32(int64_t(abCount)) || !kx::FitsInt32(int64_t(bCount)))
        return kx::kOutOfMemoryErr;
    const la_int ldab = la_int(ldab64);

    T* ab = static_cast<T*>(AlignedMalloc(abCount * sizeof(T), 16));
    T* bc = static_cast<T*>(AlignedMalloc(bCount * sizeof(T), 16));
    la_int* ipiv = nullptr;
    errnum err = kx::kNoErr;
    // ipiv is requested only when both work arrays exist, otherwise it stays null for the test at
    // the end.
    if (!ab || !bc || ZEBAllocateMem(&ipiv, size_t(nA) * sizeof(la_int)) != kx::kNoErr) err = kx::kOutOfMemoryErr;
    // A single right-hand side is laid out the same by rows and by columns, so a plain copy does.
    if (err == kx::kNoErr && nB < 2)
        std::memcpy(static_cast<void*>(bc), B, bCount * sizeof(T));
    else if (err == kx::kNoErr)
        err = ToColumnMajor(B, nA, nB, bc);
    if (err == kx::kNoErr) {
        // The fill-in rows are LAPACK's; zeroed so that nothing undefined is ever read.
        std::memset(static_cast<void*>(ab), 0, abCount * sizeof(T));
        // Matrix entry (i, j) lies in caller row upBd + i - j and moves lowBd rows further down.
        // With nA = 4 and lowBd = upBd = 1, ldab is 4 and column 2 fills ab[9] to ab[11], its
        // diagonal entry at ab[10].
        for (sizenum j = 0; j < nA; ++j)
            CopyStrided(la_int(width), A + j, nA, ab + size_t(j) * size_t(ldab) + size_t(lowBd));
        la_int info = 0;
        const la_int n = nA, kl = lowBd, ku = upBd, nrhs = nB, ldb = nA;
        Gbsv(&n, &kl, &ku, &nrhs, ab, &ldab, ipiv, bc, &ldb, &info);
        // A positive info means an exactly zero pivot: LAPACK has computed no solution, and B
        // still holds the right-hand sides.
        if (info < 0)
            err = kx::kInternalErr;
        else if (info > 0)
            err = kx::kSingularErr;
        else if (nB < 2)
            std::memcpy(static_cast<void*>(B), bc, bCount * sizeof(T));
        else
            err = ToColumnMajor(bc, nB, nA, B);
    }
    AlignedFree(ab);
    AlignedFree(bc);
    if (ipiv) ZEBDisposeMem(ipiv);
    return err;
}

}  // namespace

errnum qxBandEqsSetDri(floatnum* A, sizenum nA, sizenum lowBd, sizenum upBd, floatnum* B, sizenum nB)
{
    return BandSolve(A, nA, lowBd, upBd, B, nB);
}

errnum qxCxBandEqsSetDri(complexnum* A, sizenum nA, sizenum lowBd, sizenum upBd, complexnum* B, sizenum nB)
{
    return BandSolve(A, nA, lowBd, upBd, B, nB);
}
