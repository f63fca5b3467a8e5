// Eigenproblems through LAPACK on the row-major array, which LAPACK reads as the
// transpose: symmetric and Hermitian by divide and conquer, general real and complex
// through the left vectors of the transpose.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "linalg/Eigen.h"
#include "linalg/LapackBindings.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Workspaces bigger than an int32 count cannot be handed to LAPACK.
bool Fits(int64_t v) { return kx::FitsInt32(v); }

// Positive info means the iteration failed to converge; negative info means LAPACK rejected an
// argument, which is a fault of the call and not of the data.
errnum InfoCode(la_int info)
{
    if (info > 0) return kx::kNoConvergenceErr;
    if (info < 0) return kx::kInternalErr;
    return kx::kNoErr;
}

// trunc(ln n / ln 2), the term of the divide-and-conquer workspace formulas.
double Log2(sizenum n) { return std::log(double(n)) / std::log(2.0); }

// The shared Inf/NaN test over an n x n matrix, row by row (n*n may pass int32).
bool AnyInfNaN(const floatnum* a, sizenum n)
{
    for (int64_t i = 0; i < n; ++i)
        if (qxHasInfNaN(a + i * n, n)) return true;
    return false;
}
bool AnyInfNaN(const complexnum* a, sizenum n)
{
    for (int64_t i = 0; i < n; ++i)
        if (qxCxHasInfNaN(a + i * n, n)) return true;
    return false;
}

}  // namespace

// The solver destroys its input, so it runs on a copy. A is overwritten only when otype is 1 and
// Evector is null.
errnum qxSymEigenValueVector(floatnum* A, sizenum n, intnum otype, floatnum* Evalue, floatnum* Evector)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (otype != 0 && otype != 1) return kx::kSelectorErr;
    const int64_t nn = int64_t(n) * n;
    if (AnyInfNaN(A, n)) return kx::kInfNaNErr;
    // The bracket is cut to an integer before it is multiplied by n: for n = 3 it is 5.17 + 9 + 5
    // = 19.17, so lwork = 19 * 3 + 1 = 58. The larger size for eigenvectors is used for otype 0 as
    // well.
    const int64_t lwork = int64_t(n) * int64_t(2.0 * (1.0 + Log2(n)) + 3.0 * n + 5.0) + 1;
    const int64_t liwork = 5 * int64_t(n) + 3;
    // Must come before the casts to la_int below, which would otherwise cut the counts. The 3 n^2
    // term reaches the int32 limit at roughly n = 26,700.
    if (!Fits(lwork) || !Fits(liwork)) return kx::kOutOfMemoryErr;
    errnum err = kx::kNoErr;
    double* work = static_cast<double*>(AlignedMalloc(size_t(lwork) * sizeof(double), 16));
    double* copy = work ? static_cast<double*>(AlignedMalloc(size_t(nn) * sizeof(double), 16)) : nullptr;
    la_int* iwork = nullptr;
    // The allocations are chained: once one fails the later ones are not tried and their pointers
    // stay null, so one cleanup at the end serves all paths.
    if (!work || !copy || ZEBAllocateMem(&iwork, size_t(liwork) * sizeof(la_int)) != kx::kNoErr) {
        err = kx::kOutOfMemoryErr;
    } else {
        std::memcpy(copy, A, size_t(nn) * sizeof(double));
        // 'U' is the upper triangle in LAPACK's column-major view, which is the lower triangle of
        // the row-major array. Changing it would change which half of A counts.
        const char jobz = otype == 1 ? 'V' : 'N', uplo = 'U';
        const la_int nl = n, lw = la_int(lwork), liw = la_int(liwork);
        la_int info = 0;
        dsyevd_(&jobz, &uplo, &nl, copy, &nl, Evalue, work, &lw, iwork, &liw, &info, 1, 1);
        err = InfoCode(info);
        if (err == kx::kNoErr && otype == 1) {
            floatnum* dst = Evector ? Evector : A;
            // LAPACK leaves eigenvector i contiguous in row i of copy; here it becomes column i.
            // For n = 2, vector 1 moves from copy[2], copy[3] to dst[1], dst[3].
            for (int64_t i = 0; i < n; ++i)
                for (int64_t k = 0; k < n; ++k) dst[k * n + i] = copy[i * n + k];
        }
    }
    AlignedFree(work);
    AlignedFree(copy);
    ZEBDisposeMem(iwork);
    return err;
}

errnum qxHermEvectorEvalue(complexnum* A, sizenum n, intnum otype, floatnum* w, complexnum* z)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (otype != 0 && otype != 1) return kx::kSelectorErr;
    // Only the lower triangle is read, so only it is tested (plain IEEE test).
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j <= i; ++j)
            if (!std::isfinite(A[i * n + j].re) || !std::isfinite(A[i * n + j].im)) return kx::kInfNaNErr;
    const int64_t nn = int64_t(n) * n;
    const int64_t lwork = nn + 2 * int64_t(n);
    // For n = 1 the logarithm is 0 and this gives 8, exactly the minimum 1 + 5n + 2n^2 that zheevd
    // asks for with eigenvectors.
    const int64_t lrwork = int64_t(n) * int64_t(2.0 * Log2(n) + 3.0 * n + 5.0);
    const int64_t liwork = 5 * int64_t(n) + 3;
    if (!Fits(lwork) || !Fits(lrwork) || !Fits(liwork)) return kx::kOutOfMemoryErr;
    errnum err = kx::kNoErr;
    // One block holds the lwork elements of workspace first and the n x n copy behind them.
    complexnum* block = static_cast<complexnum*>(AlignedMalloc(size_t(nn + lwork) * sizeof(complexnum), 16));
    double* rwork = block ? static_cast<double*>(AlignedMalloc(size_t(lrwork) * sizeof(double), 16)) : nullptr;
    la_int* iwork = nullptr;
    if (!block || !rwork || ZEBAllocateMem(&iwork, size_t(liwork) * sizeof(la_int)) != kx::kNoErr) {
        err = kx::kOutOfMemoryErr;
    } else {
        complexnum* work = block;
        complexnum* copy = block + lwork;
        std::memcpy(static_cast<void*>(copy), A, size_t(nn) * sizeof(complexnum));
        // As in the real solver, LAPACK's upper triangle is the row-major lower one, the only part
        // tested for Inf/NaN above.
        const char jobz = otype == 1 ? 'V' : 'N', uplo = 'U';
        const la_int nl = n, lw = la_int(lwork), lrw = la_int(lrwork), liw = la_int(liwork);
        la_int info = 0;
        zheevd_(&jobz, &uplo, &nl, copy, &nl, w, work, &lw, rwork, &lrw, iwork, &liw, &info, 1, 1);
        err = InfoCode(info);
        if (err == kx::kNoErr && otype == 1) {
            // LAPACK solved the transpose, the conjugate of a Hermitian matrix: the
            // conjugated vectors belong to the matrix itself.
            complexnum* dst = z ? z : A;
            for (int64_t i = 0; i < n; ++i)
                for (int64_t k = 0; k < n; ++k) dst[k * n + i] = complexnum{copy[i * n + k].re, -copy[i * n + k].im};
        }
    }
    ZEBDisposeMem(iwork);
    AlignedFree(rwork);
    AlignedFree(block);
    return err;
}

// With otype 1 the caller must supply z: unlike the complex solver, there is no fallback to a,
// whose real elements could not hold complex vectors.
errnum qxGenEigenValueVector(floatnum* a, sizenum n, intnum otype, complexnum* w, complexnum* z)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (otype != 0 && otype != 1) return kx::kSelectorErr;
    if (AnyInfNaN(a, n)) return kx::kInfNaNErr;
    const int64_t nn = int64_t(n) * n;
    // 4n is the least workspace dgeev accepts when vectors are wanted; eigenvalues alone would
    // need 3n.
    const int64_t lwork = 4 * int64_t(n);
    if (!Fits(lwork) || !Fits(nn)) return kx::kOutOfMemoryErr;
    // Laid out as work (4n), copy (n^2), wr (n), wi (n). For n = 3 that is 27 doubles, with copy
    // at 12, wr at 21 and wi at 24.
    double* block = static_cast<double*>(AlignedMalloc(size_t(lwork + nn + 2 * int64_t(n)) * sizeof(double), 16));
    double* vl = nullptr;
    if (block && otype == 1) vl = static_cast<double*>(AlignedMalloc(size_t(nn) * sizeof(double), 16));
    errnum err = kx::kNoErr;
    if (!block || (otype == 1 && !vl)) {
        err = kx::kOutOfMemoryErr;
    } else {
        double* work = block;
        double* copy = work + lwork;
        double* wr = copy + nn;
        double* wi = wr + n;
        std::memcpy(copy, a, size_t(nn) * sizeof(double));
        // LAPACK sees A^T: its left vectors are the right vectors of A.
        const char jobvl = otype == 1 ? 'V' : 'N', jobvr = 'N';
        const la_int nl = n, lw = la_int(lwork);
        la_int info = 0;
        // Stands in for the vector arrays that LAPACK does not reference under 'N'; their leading
        // dimension must still be valid, hence nl.
        double dummy = 0;
        dgeev_(&jobvl, &jobvr, &nl, copy, &nl, wr, wi, otype == 1 ? vl : &dummy, &nl, &dummy, &nl, work, &lw, &info,
               1, 1);
        err = InfoCode(info);
        // Results reach w and z only after success, so a failed run leaves both as they were.
        if (err == kx::kNoErr) {
            for (int64_t j = 0; j < n; ++j) w[j] = complexnum{wr[j], wi[j]};
            if (otype == 1) {
                for (int64_t j = 0; j < n; ++j) {
                    const double* v = vl + j * n;
                    // An imaginary part of exactly 0 marks a real eigenvalue with one real vector.
                    // The test on the last column keeps v + n from reading past the end of vl.
                    if (wi[j] == 0.0 || j + 1 == n) {
                        for (int64_t k = 0; k < n; ++k) z[k * n + j] = complexnum{v[k], 0.0};
                    } else {
                        // u = v_j + i v_{j+1} is a left vector of A^T, so conj(u) is
                        // a right vector of A for the eigenvalue wr + i wi.
                        const double* v2 = v + n;
                        for (int64_t k = 0; k < n; ++k) {
                            z[k * n + j] = complexnum{v[k], -v2[k]};
                            z[k * n + j + 1] = complexnum{v[k], v2[k]};
                        }
                        // The pair filled columns j and j + 1, so the second member is skipped;
                        // handling it again would pair it with the next, unrelated vector.
                        ++j;
                    }
                }
            }
        }
    }
    AlignedFree(vl);
    AlignedFree(block);
    return err;
}

errnum qxCxGenEigenVectorValue(complexnum* a, sizenum n, intnum otype, complexnum* w, complexnum* z)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (otype != 0 && otype != 1) return kx::kSelectorErr;
    // From order 150 on the other solver takes over before the Inf/NaN test below, so that test
    // covers only the LAPACK path.
    if (n > 149) return _cxGenEigenVectorValue(a, n, otype, w, z);
    if (AnyInfNaN(a, n)) return kx::kInfNaNErr;
    // n is at most 149 here, so n * n is at most 22,201 and the int32 checks of the other solvers
    // are not needed.
    const int64_t nn = int64_t(n) * n;
    const la_int nl = n, lw = 2 * n;
    complexnum* block = static_cast<complexnum*>(AlignedMalloc(size_t(nn + 2 * int64_t(n)) * sizeof(complexnum), 16));
    double* rwork = block ? static_cast<double*>(AlignedMalloc(2 * size_t(n) * sizeof(double), 16)) : nullptr;
    complexnum* vl = nullptr;
    if (rwork && otype == 1) vl = static_cast<complexnum*>(AlignedMalloc(size_t(nn) * sizeof(complexnum), 16));
    errnum err = kx::kNoErr;
    if (!block || !rwork || (otype == 1 && !vl)) {
        err = kx::kOutOfMemoryErr;
    } else {
        complexnum* copy = block;
        complexnum* work = block + nn;
        std::memcpy(static_cast<void*>(copy), a, size_t(nn) * sizeof(complexnum));
        const char jobvl = otype == 1 ? 'V' : 'N', jobvr = 'N';
        la_int info = 0;
        complexnum dummy{0, 0};
        // Eigenvalues go straight into the caller's w, unlike the real solver, so w may already be
        // altered when an error is returned.
        zgeev_(&jobvl, &jobvr, &nl, copy, &nl, w, otype == 1 ? vl : &dummy, &nl, &dummy, &nl, work, &lw, rwork, &info,
               1, 1);
        err = InfoCode(info);
        if (err == kx::kNoErr && otype == 1) {
            // Left vectors of A^T are the conjugates of the right vectors of A; the
            // conjugation keeps LAPACK's real largest component.
            complexnum* dst = z ? z : a;
            for (int64_t i = 0; i < n; ++i)
                for (int64_t k = 0; k < n; ++k) dst[k * n + i] = complexnum{vl[i * n + k].re, -vl[i * n + k].im};
        }
    }
    AlignedFree(vl);
    AlignedFree(rwork);
    AlignedFree(block);
    return err;
}

errnum qxCxEigenValueVector(complexnum* a, sizenum m, intnum mtype, intnum otype, complexnum* Eval, complexnum* Evec)
{
    if (m < 1) return kx::kEmptyArrayErr;
    // The general solver checks otype itself; Evec is passed through, so a null one keeps the
    // meaning it has there.
    if (mtype == 0) return qxCxGenEigenVectorValue(a, m, otype, Eval, Evec);
    if (mtype != 1) return kx::kSelectorErr;
    floatnum* w = nullptr;
    if (ZEBAllocateMem(&w, size_t(m) * sizeof(floatnum)) != kx::kNoErr) return kx::kOutOfMemoryErr;
    errnum err = qxHermEvectorEvalue(a, m, otype, w, Evec);
    for (int64_t j = 0; j < m; ++j) Eval[j] = complexnum{w[j], 0.0};
    kx::MergeErr(&err, ZEBDisposeMem(w));
    return err;
}

// Dividing by the larger part of b keeps |r| at most 1 and avoids forming re^2 + im^2, which could
// overflow although the quotient is representable.
complexnum Cdiv(complexnum* a, complexnum* b)
{
    // Two real operands skip the scaling; a zero divisor then follows IEEE rules in the real part,
    // while the imaginary part stays 0.
    if (a->im == 0.0 && b->im == 0.0) return complexnum{a->re / b->re, 0.0};
    // For (5 + 5i) / (2 + i): r = 0.5, d = 2.5, giving 7.5 / 2.5 = 3 and 2.5 / 2.5 = 1, that is 3
    // + i.
    if (std::fabs(b->re) >= std::fabs(b->im)) {
        const double r = b->im / b->re, d = b->re + b->im * r;
        return complexnum{(a->re + a->im * r) / d, (a->im - a->re * r) / d};
    }
    // For (1 + 2i) / (3 + 4i): r = 0.75, d = 6.25, giving 2.75 / 6.25 = 0.44 and 0.5 / 6.25 =
    // 0.08.
    const double r = b->re / b->im, d = b->re * r + b->im;
    return complexnum{(a->re * r + a->im) / d, (a->im * r - a->re) / d};
}
