// Schur forms (with ordering), Hessenberg reduction, balancing and the
// back-transformation of eigenvectors of a balanced matrix. The code is the function
// result; every nonzero code empties the array outputs.
#include <cstdlib>
#include <cstring>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/Schur.h"

namespace {

// The core writes the Schur form into a malloc'ed block, which replaces A only on success. The
// caller chooses the lock, and ordered tells whether orderOpt came from outside and needs its
// range test.
template <class Block, class Core>
int32 SchurH(Block** aH, intnum cmpSV, intnum orderOpt, bool ordered, Block** qH, CxFlNum1DH evH, ZEBMutex* mutex,
             Core core)
{
    using T = jx::Elem<Block>;
    const int32 n = jxla::Rows(aH);
    auto fail = [&](errnum e) {
        jxla::EmptyAll(qH, aH, evH);
        return e;
    };
    // Squareness is tested before emptiness, so a 0 x 3 matrix reports kNotSquareErr. BalanceH
    // tests in the opposite order and reports kEmptyArrayErr for the same shape.
    if (jxla::Cols(aH) != n) return fail(kx::kNotSquareErr);
    if (n <= 0) return fail(kx::kEmptyArrayErr);
    if (ordered && (orderOpt < 0 || orderOpt > 4)) return fail(kx::kSelectorErr);
    // The outputs are written over each other when handles coincide.
    if (jx::SameHandle(aH, qH) || jx::SameHandle(aH, evH) || jx::SameHandle(qH, evH))
        return fail(kx::kInconsistentSizesErr);
    const int64_t nn = int64_t(n) * n;
    T* q = nullptr;
    // With cmpSV 0 the core receives a null q, and qH is emptied so that it cannot keep vectors of
    // an earlier matrix.
    if (cmpSV != 0) {
        if (int32 host = jxla::Size2D(qH, n, n)) return fail(host);
        q = jx::Data(qH);
    } else {
        jxla::Empty(qH);
    }
    // From here on each exit has to free t, including the failed resize of evH just below.
    T* t = static_cast<T*>(std::malloc(size_t(nn) * sizeof(T)));
    if (!t) return fail(kx::kOutOfMemoryErr);
    if (int32 host = jxla::Size1D(evH, n)) {
        std::free(t);
        return fail(host);
    }
    errnum e = jxla::Locked(mutex, [&] { return core(jx::Data(aH), n, orderOpt, nullptr, nullptr, q, t, jx::Data(evH)); });
    // The copy back fits because A is still n x n: it has not been resized since its shape was
    // tested.
    if (e != 0)
        fail(e);
    else
        std::memcpy(static_cast<void*>(jx::Data(aH)), t, size_t(nn) * sizeof(T));
    std::free(t);
    return e;
}

// Reduces A in place: a is passed both as input and as the place for the result, with Q in its own
// block. That is why one handle for A and Q is refused before qH is resized. ilo and ihi go to the
// core as given.
template <class Block, class Core>
int32 HessenbergH(Block** aH, sizenum ilo, sizenum ihi, Block** qH, Core core)
{
    const int32 n = jxla::Rows(aH);
    auto fail = [&](errnum e) {
        jxla::EmptyAll(qH, aH);
        return e;
    };
    if (jxla::Cols(aH) != n) return fail(kx::kNotSquareErr);
    if (n <= 0) return fail(kx::kEmptyArrayErr);
    if (jx::SameHandle(aH, qH)) return fail(kx::kInconsistentSizesErr);
    if (int32 host = jxla::Size2D(qH, n, n)) return fail(host);
    errnum e = jxla::Locked(&gZEBMutex, [&] {
        auto* a = jx::Data(aH);
        return core(a, n, ilo, ihi, a, jx::Data(qH));
    });
    return e != 0 ? fail(e) : e;
}

// Balances X in place and returns the scale vector with the index range lo..hi.
template <class Block, class Core>
int32 BalanceH(Block** xH, intnum job, sizenum* ilo, sizenum* ihi, FlNum1DH scaleH, Core core)
{
    const int32 rows = jxla::Rows(xH), cols = jxla::Cols(xH);
    auto fail = [&](errnum e) {
        jxla::EmptyAll(xH, scaleH);
        return e;
    };
    if (rows < 1 || cols < 1) return fail(kx::kEmptyArrayErr);
    if (rows != cols) return fail(kx::kNotSquareErr);
    if (jx::SameHandle(xH, scaleH)) return fail(kx::kInconsistentSizesErr);
    if (int32 host = jxla::Size1D(scaleH, rows)) return fail(host);
    // The range is collected in locals, so the caller's ilo and ihi change only on success. Either
    // pointer may be null.
    sizenum lo = 0, hi = 0;
    errnum e = jxla::Locked(&gZEBMutex, [&] {
        auto* x = jx::Data(xH);
        return core(job, x, rows, &lo, &hi, jx::Data(scaleH), x);
    });
    if (e != 0) return fail(e);
    if (ilo) *ilo = lo;
    if (ihi) *ihi = hi;
    return e;
}

// dgebak swaps rows by the entries outside ilo..ihi: each must name a row.
bool PermutationValid(intnum job, const floatnum* s, int32 n, sizenum ilo, sizenum ihi)
{
    // Only jobs 1 and 3 involve row exchanges, so other jobs need no test. ilo and ihi count from
    // 0, while the entries name rows from 1. With n = 4, ilo = 1 and ihi = 2, entries 0 and 3 are
    // tested: 4 passes, while 0, 5 and 2.5 fail.
    if (job != 1 && job != 3) return true;
    if (ilo < 0 || ihi >= n || ilo > ihi) return false;
    for (int32 j = 0; j < n; ++j) {
        // Entries inside the range are scale factors, not row numbers, and may hold fractions.
        if (j >= ilo && j <= ihi) continue;
        const double v = s[j];
        // The negated range test also rejects NaN, and it runs first so that the conversion to
        // int32 only sees values that fit.
        if (!(v >= 1 && v <= n) || v != double(int32(v))) return false;
    }
    return true;
}

// Transforms the eigenvectors in place. scaleH is an input, so a failure empties vH alone.
template <class Block, class Core>
int32 EigenVBackH(Block** vH, intnum job, intnum side, sizenum ilo, sizenum ihi, FlNum1DH scaleH, Core core)
{
    const int32 n = jxla::Rows(vH);
    auto fail = [&](errnum e) {
        jxla::Empty(vH);
        return e;
    };
    if (jxla::Cols(vH) != n) return fail(kx::kNotSquareErr);
    if (n <= 0) return fail(kx::kEmptyArrayErr);
    if (jxla::Len(scaleH) != n) return fail(kx::kSizeMismatchErr);
    // The length test above guarantees n entries to read here. A job outside 0..3 skips this test
    // and is left to the core.
    if (job >= 0 && job <= 3 && !PermutationValid(job, jx::Data(scaleH), n, ilo, ihi))
        return fail(kx::kIndexRangeErr);
    errnum e = jxla::Locked(&gZEBMutex, [&] {
        auto* v = jx::Data(vH);
        return core(job, side, n, ilo, ihi, jx::Data(scaleH), n, v, v);
    });
    return e != 0 ? fail(e) : e;
}

}  // namespace

int32 Schur_head(FlNum2DH aH, intnum cmpSV, FlNum2DH qH, CxFlNum1DH evH)
{
    // The plain entry points pass order 0 with the range test off and use gZEBMutex; the ordered
    // ones use gZEBMutex_2010.
    return SchurH(aH, cmpSV, 0, false, qH, evH, &gZEBMutex, qxSchur);
}
int32 Schur80_head(FlNum2DH aH, intnum cmpSV, intnum orderOpt, FlNum2DH qH, CxFlNum1DH evH)
{
    return SchurH(aH, cmpSV, orderOpt, true, qH, evH, &gZEBMutex_2010, qxSchur);
}
int32 CxSchur_head(CxFlNum2DH aH, intnum cmpSV, CxFlNum2DH qH, CxFlNum1DH evH)
{
    return SchurH(aH, cmpSV, 0, false, qH, evH, &gZEBMutex, qxCxSchur);
}
int32 CxSchur80_head(CxFlNum2DH aH, intnum cmpSV, intnum orderOpt, CxFlNum2DH qH, CxFlNum1DH evH)
{
    return SchurH(aH, cmpSV, orderOpt, true, qH, evH, &gZEBMutex_2010, qxCxSchur);
}
int32 Hessenberg_head(FlNum2DH aH, sizenum ilo, sizenum ihi, FlNum2DH qH)
{
    return HessenbergH(aH, ilo, ihi, qH, qxHessenberg);
}
int32 CxHessenberg_head(CxFlNum2DH aH, sizenum ilo, sizenum ihi, CxFlNum2DH qH)
{
    return HessenbergH(aH, ilo, ihi, qH, qxCxHessenberg);
}
int32 MatrixBalance_head(FlNum2DH xH, intnum job, sizenum* ilo, sizenum* ihi, FlNum1DH scaleH)
{
    return BalanceH(xH, job, ilo, ihi, scaleH, qxMatrixBalance);
}
int32 CxMatrixBalance_head(CxFlNum2DH xH, intnum job, sizenum* ilo, sizenum* ihi, FlNum1DH scaleH)
{
    return BalanceH(xH, job, ilo, ihi, scaleH, qxCxMatrixBalance);
}
int32 EigenVBack_head(FlNum2DH vH, intnum job, intnum side, sizenum ilo, sizenum ihi, FlNum1DH scaleH)
{
    return EigenVBackH(vH, job, side, ilo, ihi, scaleH, qxEigenVBack);
}
int32 CxEigenVBack_head(CxFlNum2DH vH, intnum job, intnum side, sizenum ilo, sizenum ihi, FlNum1DH scaleH)
{
    return EigenVBackH(vH, job, side, ilo, ihi, scaleH, qxCxEigenVBack);
}
