// Schur forms with ordering, Hessenberg reduction, balancing, back-transformation.
#include "linalg/Schur.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "linalg/LAWork.h"
#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"

namespace {

using kxla::Work;

// Turns row-major matrices into column-major scratch copies, runs LAPACK on them and transposes
// the results back, with failures returned as error codes. The two Schur routines then optionally
// sort the eigenvalues by a bubble sort whose swaps are LAPACK block exchanges, so that T, the
// Schur vectors and the eigenvalue list move together. Balancing yields a range and a scale array;
// the range can be handed to the Hessenberg reduction, and both are needed later to carry
// eigenvectors back. The real and complex variants share templates where the steps agree. The
// counter below is the only state kept between calls, and both sorts draw on it.
int gRefuseExchange = 0;

// The k-th exchange may be refused by the test seam (reported as LAPACK's info 1).
bool SeamRefuses()
{
    // Counts down once per exchange and then stays off: with 2 set, the first call leaves 1 and
    // returns false, the second reaches 0 and returns true, and later calls stop here.
    if (gRefuseExchange <= 0) return false;
    return --gRefuseExchange == 0;
}

bool NonFinite(const floatnum* a, int64_t n) { return qxHasInfNaN(a, static_cast<sizenum>(n)) != 0; }
bool NonFinite(const complexnum* a, int64_t n) { return qxCxHasInfNaN(a, static_cast<sizenum>(n)) != 0; }
void Transpose(floatnum* x, sizenum r, sizenum c, floatnum* y) { qxTranspose(x, r, c, y); }
// The unconjugated transpose is needed because only the storage order changes; conjugating would
// hand LAPACK a different matrix.
void Transpose(complexnum* x, sizenum r, sizenum c, complexnum* y) { qxCxUnConjTranspose(x, r, c, y); }

// Whether the earlier block (key x) and the later one (key y) change places.
bool CompFun(double x, double y, int32 orderOpt)
{
    // Options 1 and 3 sort ascending, 2 and 4 descending. The comparisons are strict, so equal
    // keys are not exchanged; this spares needless swaps of close blocks and lets the sort come to
    // an end.
    switch (orderOpt) {
    case 1:
    case 3: return x > y;
    case 2:
    case 4: return y > x;
    default: return false;
    }
}

// Options 1 and 2 sort by real part, 3 and 4 by modulus, which dlapy2 forms without needless
// overflow. Either way a conjugate pair shares one key, so both rows of a 2 x 2 block compare
// alike.
double Key(double re, double im, int32 orderOpt) { return orderOpt <= 2 ? re : dlapy2_(&re, &im); }

// Maps the info of dgees and zgees. For n = 5, an info of 3 means the QR iteration did not
// converge, 6 that the selected eigenvalues were too close to reorder, and 7 that rounding during
// the reordering changed which eigenvalues satisfy the selector.
errnum SchurInfo(la_int info, la_int n)
{
    if (info == 0) return kx::kNoErr;
    if (info < 0) return kx::kInternalErr;
    if (info <= n) return kx::kNoConvergenceErr;
    if (info == n + 1) return kx::kReorderErr;
    return kx::kReorderEigErr;
}

// Rotates rows and columns i, i+1 of the column-major t (and columns of q) by
// [[0, 1], [-1, 0]]: a 2 x 2 block with a zero upper off-diagonal entry becomes
// upper triangular, exactly.
void RotatePair(double* t, double* q, la_int n, la_int i)
{
    // For example, the block [[2, 0], [5, 3]] becomes [[-5, -3], [2, 0]] after the row step and
    // [[3, -5], [0, 2]] after the column step. The diagonal entries change places, and since
    // values are only moved or negated there is no rounding.
    for (la_int c = 0; c < n; ++c) {  // rows: r_i <- -r_{i+1}, r_{i+1} <- r_i
        double a = t[i + int64_t(c) * n], b = t[i + 1 + int64_t(c) * n];
        t[i + int64_t(c) * n] = -b;
        t[i + 1 + int64_t(c) * n] = a;
    }
    // The same column step on t and q completes the similarity transform, so q t q^T still equals
    // the original matrix.
    auto cols = [n, i](double* m) {
        double* ci = m + int64_t(i) * n;
        double* cj = m + int64_t(i + 1) * n;
        for (la_int r = 0; r < n; ++r) {
            double a = ci[r], b = cj[r];
            ci[r] = -b;
            cj[r] = a;
        }
    };
    cols(t);
    if (q) cols(q);
    t[i + 1 + int64_t(i) * n] = 0.0;  // exact already; clears a signed zero
}

}  // namespace

namespace kxla {
void RefuseSchurExchange(int k) { gRefuseExchange = k; }
}  // namespace kxla

errnum qxSchur(const floatnum* A, sizenum n, int32 orderOpt, void* Selector, sizenum* Selected, floatnum* Q,
               floatnum* T, complexnum* ev)
{
    if (orderOpt < 0 || orderOpt > 4) return kx::kSelectorErr;
    if (n <= 0) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    if (NonFinite(A, nn)) return kx::kInfNaNErr;
    // Both letters are LAPACK job codes. jobvs is passed on to the exchange routine as well, where
    // 'V' means update the Schur vectors and 'N' leaves them alone.
    const char jobvs = Q ? 'V' : 'N', sort = Selector ? 'S' : 'N';
    // Without Q the vector array is not referenced, but LAPACK still demands a leading dimension
    // of at least 1, hence the single element here and the matching ldvs.
    Work<double> t(nn), vs(Q ? nn : 1), wr(n), wi(n), key(n);
    Work<la_logical> bwork(n);
    Work<int32> block(n);
    if (!t.ok() || !vs.ok() || !wr.ok() || !wi.ok() || !key.ok() || !bwork.ok() || !block.ok())
        return kx::kOutOfMemoryErr;
    Transpose(const_cast<floatnum*>(A), n, n, t.get());
    la_int N = n, ld = n, ldvs = Q ? n : 1, sdim = 0, lwork = -1, info = 0;
    // Selector must point to a function with the signature dgees expects, taking pointers to the
    // real and the imaginary part. When it is null, sort is 'N' and LAPACK does not call it.
    auto sel = reinterpret_cast<la_dselect2>(Selector);
    double wq = 0;
    // With lwork = -1 this is only a workspace query: the best size comes back in wq and the
    // matrix in t is left as it was for the real call below.
    dgees_(&jobvs, &sort, sel, &N, t.get(), &ld, &sdim, wr.get(), wi.get(), vs.get(), &ldvs, &wq, &lwork,
           bwork.get(), &info, 1, 1);
    if (info != 0) return kx::kInternalErr;
    lwork = std::max<la_int>(1, la_int(wq));
    {
        Work<double> work(lwork);
        if (!work.ok()) return kx::kOutOfMemoryErr;
        dgees_(&jobvs, &sort, sel, &N, t.get(), &ld, &sdim, wr.get(), wi.get(), vs.get(), &ldvs, work.get(), &lwork,
               bwork.get(), &info, 1, 1);
    }
    if (errnum e = SchurInfo(info, n)) return e;
    double* tt = t.get();
    auto Tc = [tt, n](int64_t r, int64_t c) -> double& { return tt[r + c * n]; };

    if (orderOpt != 0) {
        double S = 0;
        // S sums the magnitudes of the whole spectrum and gives the scale against which an
        // imaginary part counts as rounding noise.
        for (int64_t i = 0; i < n; ++i) S += std::fabs(wr[i]) + std::fabs(wi[i]);
        const double eps = 2.220446049250313e-16;
        // Fills the block map that steers the sort: 1 marks a real eigenvalue, 2 the first row of
        // a 2 x 2 block and 0 its second row. Rows of a pair are handled together.
        for (int64_t i = 0; i < n; ++i) {
            key[i] = Key(wr[i], wi[i], orderOpt);
            if (wi[i] == 0) {
                block[i] = 1;
                continue;
            }
            // Conjugate pairs occupy adjacent rows, so a nonzero imaginary part that first shows
            // up in the last row has no partner, and reading i + 1 would pass the end.
            if (i + 1 >= n) return kx::kInternalErr;
            // The imaginary part must be negligible both against its own real part and against the
            // whole spectrum. For n = 4 the first limit is about 8.9e-16 times the real part.
            // Testing wr for zero first avoids the division and keeps purely imaginary pairs as
            // pairs.
            if (wr[i] != 0 && std::fabs(wi[i] / wr[i]) <= eps * n && std::fabs(wi[i]) <= eps * S) {
                // Two real eigenvalues: drop the negligible off-diagonal entry only; if
                // that is the upper one, turn the remaining lower-triangular block over.
                const bool upperSmall = std::fabs(Tc(i, i + 1)) < std::fabs(Tc(i + 1, i));
                if (upperSmall) {
                    Tc(i, i + 1) = 0.0;
                    RotatePair(tt, Q ? vs.get() : nullptr, n, la_int(i));
                } else {
                    Tc(i + 1, i) = 0.0;
                }
                // The key is formed again from the real part alone, because the earlier modulus
                // still included the imaginary part being dropped.
                key[i] = orderOpt <= 2 ? wr[i] : std::fabs(wr[i]);
                wi[i] = wi[i + 1] = 0;
                block[i] = block[i + 1] = 1;
                // LAPACK leaves a 2 x 2 block with equal diagonal entries, so both new real
                // eigenvalues have the same value and the same key.
                key[i + 1] = key[i];
            } else {
                block[i] = 2;
                key[i + 1] = key[i];
                block[i + 1] = 0;
            }
            ++i;
        }
        Work<double> xw(n);
        if (!xw.ok()) return kx::kOutOfMemoryErr;
        auto exchange = [&](la_int ifst, la_int ilst) -> errnum {
            // Positions are 1-based, and dtrexc may adjust both to the first row of a block, so it
            // works on copies. It moves the block at f to l, updating T and, with 'V', the Schur
            // vectors.
            la_int f = ifst, l = ilst, xi = 0;
            if (SeamRefuses())
                xi = 1;
            else
                dtrexc_(&jobvs, &N, tt, &ld, vs.get(), &ldvs, &f, &l, xw.get(), &xi, 1);
            if (xi < 0) return kx::kInternalErr;
            if (xi > 0) return kx::kReorderErr;  // T may be half-swapped: ev would not match it
            return kx::kNoErr;
        };
        // An exchange may split a 2 x 2 block into two real eigenvalues (the block is
        // standardized anew in its new place). The list then takes them from T's diagonal,
        // and the pass is repeated over the whole range, as their keys have moved.
        bool resweep = false;
        auto takeSplits = [&](int64_t from) {
            // An exchange at from touches at most four rows, so a 2 x 2 block can start only at
            // from, from + 1 or from + 2. The bound n - 1 keeps row r + 1 inside the matrix.
            for (int64_t r = from; r < std::min<int64_t>(from + 3, n - 1); ++r) {
                if (block[r] != 2 || Tc(r + 1, r) != 0.0) continue;
                for (int64_t k = r; k <= r + 1; ++k) {
                    wr[k] = Tc(k, k);
                    wi[k] = 0;
                    key[k] = Key(wr[k], 0.0, orderOpt);
                    block[k] = 1;
                }
                resweep = true;
            }
        };
        // iend remembers where the last exchange of a pass took place. Everything behind it is
        // already in order, so the next pass can stop there.
        int64_t iend = n - 1, i = iend;
        while (i > 0) {
            // If i is the second row of a 2 x 2 block, the pass is skipped and the bound drops by
            // one onto the block's first row, so that a pair is not cut in half.
            if (block[i] != 0) {
                for (int64_t j = 0; j < i; ++j) {
                    if (block[j] == 0) continue;
                    if (block[j] == 1 && CompFun(key[j], key[j + 1], orderOpt)) {
                        iend = j + 1;
                        if (errnum e = exchange(la_int(j + 1), la_int(j + 2))) return e;
                        // Two single rows just trade places. If a 2 x 2 block follows, three rows
                        // shift: real parts (5, 2, 2) with imaginary parts (0, 3, -3) become (2,
                        // 2, 5) with (3, -3, 0) in ascending order.
                        if (block[j + 1] == 1) {
                            std::swap(key[j], key[j + 1]);
                            std::swap(wr[j], wr[j + 1]);
                        } else {
                            std::swap(key[j], key[j + 2]);
                            std::swap(wr[j], wr[j + 2]);
                            wi[j] = wi[j + 1];
                            wi[j + 1] = wi[j + 2];
                            wi[j + 2] = 0;
                            block[j] = 2;
                            block[j + 1] = 0;
                            block[j + 2] = 1;
                            // keep the pair's real part on both rows
                            wr[j + 1] = wr[j];
                            key[j + 1] = key[j];
                            takeSplits(j);
                            // The single eigenvalue now sits at j + 2. Together with the loop's
                            // own increment this skips the second row of the pair and goes on with
                            // the value just moved.
                            ++j;
                        }
                    } else if (block[j] == 2 && j + 1 < i && CompFun(key[j], key[j + 2], orderOpt)) {
                        // The neighbour of a 2 x 2 block starts at j + 2, and the test j + 1 < i
                        // above ensures that this row lies within the current bound.
                        iend = j + 1;
                        if (errnum e = exchange(la_int(j + 1), la_int(j + 3))) return e;
                        // Mirror case of the one above: the single value moves up to j and the
                        // pair down to j + 1 and j + 2. No extra step of j is needed, since the
                        // next row is where the pair now begins.
                        if (block[j + 2] == 1) {
                            std::swap(key[j], key[j + 2]);
                            std::swap(wr[j], wr[j + 2]);
                            wi[j + 2] = wi[j + 1];
                            wi[j + 1] = wi[j];
                            wi[j] = 0;
                            block[j] = 1;
                            block[j + 1] = 2;
                            block[j + 2] = 0;
                            wr[j + 1] = wr[j + 2];
                            key[j + 1] = key[j + 2];
                            takeSplits(j);
                        } else {
                            // Two pairs change places. Only their first rows are swapped; the
                            // second rows are rebuilt as conjugates, which keeps each pair's two
                            // entries consistent.
                            std::swap(wr[j], wr[j + 2]);
                            std::swap(wi[j], wi[j + 2]);
                            wr[j + 1] = wr[j];
                            wi[j + 1] = -wi[j];
                            wr[j + 3] = wr[j + 2];
                            wi[j + 3] = -wi[j + 2];
                            std::swap(key[j], key[j + 2]);
                            key[j + 1] = key[j];
                            key[j + 3] = key[j + 2];
                            takeSplits(j);
                            ++j;
                        }
                    }
                }
            }
            // After a split the pass starts again from the last row, because the new keys may be
            // out of order even in the part already sorted. Otherwise the bound falls by at least
            // one, as no exchange can set iend above i.
            iend = resweep ? n - 1 : iend - 1;
            resweep = false;
            i = iend;
        }
    }
    // The caller's result arrays are written only from here on, so an error return above leaves T,
    // ev, Selected and Q untouched.
    Transpose(tt, n, n, T);
    for (int64_t i = 0; i < n; ++i) ev[i] = complexnum{wr[i], wi[i]};
    if (Selected) *Selected = sdim;
    if (Q) Transpose(vs.get(), n, n, Q);
    return kx::kNoErr;
}

errnum qxCxSchur(const complexnum* A, sizenum n, int32 orderOpt, void* Selector, sizenum* Selected, complexnum* Q,
                 complexnum* T, complexnum* ev)
{
    if (orderOpt < 0 || orderOpt > 4) return kx::kSelectorErr;
    if (n <= 0) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    if (NonFinite(A, nn)) return kx::kInfNaNErr;
    const char jobvs = Q ? 'V' : 'N', sort = Selector ? 'S' : 'N';
    Work<complexnum> t(nn), vs(Q ? nn : 1), w(n);
    Work<double> rwork(n), key(n);
    Work<la_logical> bwork(n);
    if (!t.ok() || !vs.ok() || !w.ok() || !rwork.ok() || !key.ok() || !bwork.ok()) return kx::kOutOfMemoryErr;
    Transpose(const_cast<complexnum*>(A), n, n, t.get());
    la_int N = n, ld = n, ldvs = Q ? n : 1, sdim = 0, lwork = -1, info = 0;
    // The complex selector takes a single pointer to the eigenvalue, unlike the real one, so the
    // two kinds of function are not interchangeable.
    auto sel = reinterpret_cast<la_zselect1>(Selector);
    complexnum wq{0, 0};
    zgees_(&jobvs, &sort, sel, &N, t.get(), &ld, &sdim, w.get(), vs.get(), &ldvs, &wq, &lwork, rwork.get(),
           bwork.get(), &info, 1, 1);
    if (info != 0) return kx::kInternalErr;
    lwork = std::max<la_int>(1, la_int(wq.re));
    {
        Work<complexnum> work(lwork);
        if (!work.ok()) return kx::kOutOfMemoryErr;
        zgees_(&jobvs, &sort, sel, &N, t.get(), &ld, &sdim, w.get(), vs.get(), &ldvs, work.get(), &lwork,
               rwork.get(), bwork.get(), &info, 1, 1);
    }
    if (errnum e = SchurInfo(info, n)) return e;
    if (orderOpt != 0) {
        for (int64_t i = 0; i < n; ++i) key[i] = Key(w[i].re, w[i].im, orderOpt);
        // A complex Schur form is truly triangular, so there are no 2 x 2 blocks and a plain
        // bubble sort is enough. Ascending keys 3, 1, 2 become 1, 3, 2 and then 1, 2, 3 in the
        // first pass; the last exchange at j = 1 leaves a bound of 1 for the second.
        int64_t iend = n - 1, i = iend;
        while (i > 0) {
            for (int64_t j = 0; j < i; ++j) {
                if (!CompFun(key[j], key[j + 1], orderOpt)) continue;
                iend = j + 1;
                la_int f = la_int(j + 1), l = la_int(j + 2), xi = 0;
                if (SeamRefuses())
                    xi = 1;
                else
                    ztrexc_(&jobvs, &N, t.get(), &ld, vs.get(), &ldvs, &f, &l, &xi, 1);
                if (xi < 0) return kx::kInternalErr;
                if (xi > 0) return kx::kReorderErr;
                // Keys and eigenvalues follow each exchange of T at once, so w lists the diagonal
                // in its current order.
                std::swap(key[j], key[j + 1]);
                std::swap(w[j], w[j + 1]);
            }
            iend = iend - 1;
            i = iend;
        }
    }
    Transpose(t.get(), n, n, T);
    std::memcpy(static_cast<void*>(ev), w.get(), size_t(n) * sizeof(complexnum));
    if (Selected) *Selected = sdim;
    if (Q) Transpose(vs.get(), n, n, Q);
    return kx::kNoErr;
}

// --- Hessenberg ------------------------------------------------------------------------
namespace {

la_int Lwork(double w) { return std::max<la_int>(1, la_int(w)); }
la_int Lwork(complexnum w) { return std::max<la_int>(1, la_int(w.re)); }

// These overloads choose the real or complex LAPACK routine by element type, so the template below
// is written once. The matrix is square and tightly packed, so n also serves as its leading
// dimension.
void Gehrd(la_int* n, la_int* lo, la_int* hi, double* a, double* tau, double* w, la_int* lw, la_int* info)
{
    dgehrd_(n, lo, hi, a, n, tau, w, lw, info);
}
void Gehrd(la_int* n, la_int* lo, la_int* hi, complexnum* a, complexnum* tau, complexnum* w, la_int* lw, la_int* info)
{
    zgehrd_(n, lo, hi, a, n, tau, w, lw, info);
}
void Orghr(la_int* n, la_int* lo, la_int* hi, double* a, double* tau, double* w, la_int* lw, la_int* info)
{
    dorghr_(n, lo, hi, a, n, tau, w, lw, info);
}
void Orghr(la_int* n, la_int* lo, la_int* hi, complexnum* a, complexnum* tau, complexnum* w, la_int* lw, la_int* info)
{
    zunghr_(n, lo, hi, a, n, tau, w, lw, info);
}

template <class T>
errnum Hessenberg(T* a, sizenum n, sizenum lo, sizenum hi, T* h, T* q)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // lo and hi are 0-based and inclusive. LAPACK assumes the matrix is already upper triangular
    // outside this range, as balancing leaves it; without balancing, pass 0 and n - 1.
    if (lo < 0 || hi >= n || lo > hi) return kx::kIndexRangeErr;
    const int64_t nn = int64_t(n) * n;
    if (NonFinite(a, nn)) return kx::kInfNaNErr;
    // There are n - 1 reflectors; the minimum of 1 avoids an empty array when n is 1.
    Work<T> c(nn), tau(std::max<int64_t>(n - 1, 1));
    if (!c.ok() || !tau.ok()) return kx::kOutOfMemoryErr;
    Transpose(a, n, n, c.get());
    la_int N = n, ILO = lo + 1, IHI = hi + 1, lw = -1, info = 0;
    T wq{};
    Gehrd(&N, &ILO, &IHI, c.get(), tau.get(), &wq, &lw, &info);
    if (info != 0) return kx::kInternalErr;
    lw = Lwork(wq);
    {
        Work<T> w(lw);
        if (!w.ok()) return kx::kOutOfMemoryErr;
        Gehrd(&N, &ILO, &IHI, c.get(), tau.get(), w.get(), &lw, &info);
        if (info != 0) return kx::kInternalErr;
    }
    // With h null the result replaces a, which is possible because the work is done on the copy c.
    // From here on a no longer holds the input, even if a later step fails.
    T* d = h ? h : a;
    std::memset(static_cast<void*>(d), 0, size_t(nn) * sizeof(T));
    for (int64_t j = 0; j < n; ++j) {
        // Column j of a Hessenberg matrix ends one row below the diagonal; the last column has no
        // such row. For n = 4 the columns contribute 2, 3, 4 and 4 entries. What lies further down
        // in c belongs to the reflectors, not to H.
        const int64_t rows = j == n - 1 ? n : j + 2;
        for (int64_t r = 0; r < rows; ++r) d[r * n + j] = c[r + j * n];
    }
    lw = -1;
    // Builds Q in c from the stored reflectors and tau. It overwrites c, so H has to be copied out
    // first.
    Orghr(&N, &ILO, &IHI, c.get(), tau.get(), &wq, &lw, &info);
    if (info != 0) return kx::kInternalErr;
    lw = Lwork(wq);
    Work<T> w(lw);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    Orghr(&N, &ILO, &IHI, c.get(), tau.get(), w.get(), &lw, &info);
    if (info != 0) return kx::kInternalErr;
    Transpose(c.get(), n, n, q);
    return kx::kNoErr;
}

// LAPACK's balancing codes in the order of the job argument: nothing, permute, scale, both.
// Callers check that job is 0 to 3 before indexing.
const char kJob[] = {'N', 'P', 'S', 'B'};

// Looks for NaN only; infinities pass, unlike in the Schur and Hessenberg checks.
bool HasNaN(const double* a, int64_t n)
{
    for (int64_t i = 0; i < n; ++i)
        if (std::isnan(a[i])) return true;
    return false;
}
bool HasNaN(const complexnum* a, int64_t n)
{
    for (int64_t i = 0; i < n; ++i)
        if (std::isnan(a[i].re) || std::isnan(a[i].im)) return true;
    return false;
}

void Gebal(char job, la_int* n, double* a, la_int* lo, la_int* hi, double* s, la_int* info)
{
    dgebal_(&job, n, a, n, lo, hi, s, info, 1);
}
void Gebal(char job, la_int* n, complexnum* a, la_int* lo, la_int* hi, double* s, la_int* info)
{
    zgebal_(&job, n, a, n, lo, hi, s, info, 1);
}

template <class T>
errnum Balance(intnum job, T* a, sizenum n, sizenum* ilo, sizenum* ihi, floatnum* scale, T* b)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (job < 0 || job > 3) return kx::kSelectorErr;
    const int64_t nn = int64_t(n) * n;
    // The scaling loop reports a NaN through xerbla, which stops the process.
    if (job >= 2 && HasNaN(a, nn)) return kx::kInfNaNErr;
    Work<T> w(nn);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    Transpose(a, n, n, w.get());
    la_int N = n, lo = 0, hi = 0, info = 0;
    // Outside lo to hi, scale holds LAPACK's 1-based row numbers of the permutation rather than
    // factors. They are passed on unconverted because the back-transformation reads them in the
    // same form, while ilo and ihi are returned 0-based.
    Gebal(kJob[job], &N, w.get(), &lo, &hi, scale, &info);
    if (info != 0) return kx::kInternalErr;
    Transpose(w.get(), n, n, b ? b : a);
    *ilo = lo - 1;
    *ihi = hi - 1;
    return kx::kNoErr;
}

void Gebak(char job, char side, la_int* n, la_int* lo, la_int* hi, const double* s, la_int* m, double* v,
           la_int* info)
{
    dgebak_(&job, &side, n, lo, hi, s, m, v, n, info, 1, 1);
}
void Gebak(char job, char side, la_int* n, la_int* lo, la_int* hi, const double* s, la_int* m, complexnum* v,
           la_int* info)
{
    zgebak_(&job, &side, n, lo, hi, s, m, v, n, info, 1, 1);
}

// Undoes a balancing on the rows of eigenvectors stored as the columns of a vl x nv matrix. job,
// the range and scale must be those of the balancing call, since they say which permutations and
// factors to reverse.
template <class T>
errnum VBack(intnum job, intnum side, sizenum vl, sizenum ilo, sizenum ihi, floatnum* scale, sizenum nv, T* inV,
             T* outV)
{
    if (vl < 1 || nv < 1) return kx::kEmptyArrayErr;
    if (job < 0 || job > 3) return kx::kSelectorErr;
    // LAPACK would report a bad range through xerbla, which stops the process.
    if (ilo < 0 || ihi >= vl || ilo > ihi) return kx::kInternalErr;
    Work<T> w(int64_t(vl) * nv);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    Transpose(inV, vl, nv, w.get());
    la_int N = vl, M = nv, lo = ilo + 1, hi = ihi + 1, info = 0;
    // Any nonzero side means left eigenvectors. The distinction matters because the scaling acts
    // inversely on left and right vectors.
    Gebak(kJob[job], side ? 'L' : 'R', &N, &lo, &hi, scale, &M, w.get(), &info);
    if (info != 0) return kx::kInternalErr;
    // The vl x nv column-major result reads as an nv x vl row-major array, hence the swapped
    // dimensions compared with the first transpose. With outV null it replaces inV.
    Transpose(w.get(), nv, vl, outV ? outV : inV);
    return kx::kNoErr;
}

}  // namespace

errnum qxHessenberg(floatnum* a, sizenum n, sizenum lo, sizenum hi, floatnum* h, floatnum* q)
{
    return Hessenberg(a, n, lo, hi, h, q);
}
errnum qxCxHessenberg(complexnum* a, sizenum n, sizenum lo, sizenum hi, complexnum* h, complexnum* q)
{
    return Hessenberg(a, n, lo, hi, h, q);
}
// With b null the balanced matrix overwrites a.
errnum qxMatrixBalance(intnum job, floatnum* a, sizenum msize, sizenum* ilo, sizenum* ihi, floatnum* scale,
                       floatnum* b)
{
    return Balance(job, a, msize, ilo, ihi, scale, b);
}
errnum qxCxMatrixBalance(intnum job, complexnum* a, sizenum msize, sizenum* ilo, sizenum* ihi, floatnum* scale,
                         complexnum* b)
{
    return Balance(job, a, msize, ilo, ihi, scale, b);
}
errnum qxEigenVBack(intnum job, intnum side, sizenum vl, sizenum ilo, sizenum ihi, floatnum* scale, sizenum nv,
                    floatnum* inV, floatnum* outV)
{
    return VBack(job, side, vl, ilo, ihi, scale, nv, inV, outV);
}
errnum qxCxEigenVBack(intnum job, intnum side, sizenum vl, sizenum ilo, sizenum ihi, floatnum* scale, sizenum nv,
                      complexnum* inV, complexnum* outV)
{
    return VBack(job, side, vl, ilo, ihi, scale, nv, inV, outV);
}
