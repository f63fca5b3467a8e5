// QZ engines with eigenvalue ordering, their fronts, and the generalized eigenproblem.
#include "linalg/QZ.h"

#include <cblas.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "linalg/LAWork.h"
#include "linalg/LapackBindings.h"
#include "linalg/QR.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxla::Work;

// Brings a square pencil (A, B), real or complex, to generalized Schur form and delivers its
// eigenvalues as alpha, beta pairs, optionally sorted and with eigenvectors. Each engine copies
// the row-major input into column-major scratch, reduces it with LAPACK, sorts the diagonal blocks
// by adjacent exchanges, writes Q, Z and the pencil, and then back-transforms eigenvectors over
// its own copies of Q and Z. The real front repeats its engine on the dgges route when reordering
// is refused. The two counters here are process-wide and make a chosen exchange or route start
// report such a refusal; at zero they are idle.
int gRefuseExchange = 0, gRefuseRoute = 0;

// True exactly once, on the k-th call: with k = 2 the calls give false, true, then false for good.
// A count of zero or less stays as it is.
bool Countdown(int& k)
{
    if (k <= 0) return false;
    return --k == 0;
}
bool SeamRefuses() { return Countdown(gRefuseExchange); }

// In-place transpose of a square n x n array (no conjugation).
template <class T>
void SquareTranspose(T* a, int64_t n)
{
    // Starting j at i + 1 visits each off-diagonal pair once; a full range would swap everything
    // back.
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = i + 1; j < n; ++j) std::swap(a[i * n + j], a[j * n + i]);
}

// dst (row-major) from the column-major src: the transpose, no conjugation.
template <class T>
void FromColMajor(const T* src, int64_t n, T* dst)
{
    // src and dst must not overlap, since nothing is buffered.
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) dst[i * n + j] = src[j * n + i];
}

// Q from the column-major Q copy: Q itself (tranQ nonzero) or Q^T read row-major,
// for complex pencils Q^H (the conjugate of the column-major array).
void WriteQ(const floatnum* qc, int64_t n, intnum tranQ, floatnum* Q)
{
    // The column-major bytes read row by row already are the transpose, so the other case is a
    // plain copy. The fronts qxQZ and qxCxQZ pass 1 and receive Q itself.
    if (tranQ != 0)
        FromColMajor(qc, n, Q);
    else
        std::memcpy(Q, qc, size_t(n * n) * sizeof(floatnum));
}
void WriteQ(const complexnum* qc, int64_t n, intnum tranQ, complexnum* Q)
{
    if (tranQ != 0)
        FromColMajor(qc, n, Q);
    else
        for (int64_t k = 0; k < n * n; ++k) Q[k] = complexnum{qc[k].re, -qc[k].im};
}

// Whether the earlier real eigenvalue x1/y1 moves behind the later x2/y2, compared
// without dividing; an infinite eigenvalue counts as +infinity whatever its sign.
bool CompFun(double x1, double x2, double y1, double y2, intnum orderOpt)
{
    // Options 3 and 4 order by modulus: the keys passed in are then moduli already, and the betas
    // follow here.
    if (orderOpt == 3 || orderOpt == 4) {
        y1 = std::fabs(y1);
        y2 = std::fabs(y2);
    }
    // Options 1 and 3 sort ascending, 2 and 4 descending. The sign of s tells whether
    // cross-multiplying reversed the inequality: 3/-1 against 2/1 gives p = 3, q = -2, s = -1, so
    // option 1 leaves -3 in front of 2. Equal values give p = q and stay put, and so do two
    // infinite ones, where p and q are both 0.
    const double p = x1 * y2, q = x2 * y1, s = y1 * y2;
    switch (orderOpt) {
    case 1:
    case 3: return (p > q && s > 0) || (q > p && s < 0) || (y1 == 0 && p != 0);
    case 2:
    case 4: return (q > p && s > 0) || (p > q && s < 0) || (y2 == 0 && q != 0);
    default: return false;
    }
}

// The complex exchange test: t = Re(alpha/beta)*|beta| (or |alpha|), compared
// crosswise with the moduli of the betas.
bool CompFun(complexnum x1, complexnum x2, complexnum y1, complexnum y2, double ty1, double ty2, intnum orderOpt)
{
    auto t = [orderOpt](complexnum x, complexnum y, double ty) {
        if (orderOpt == 3 || orderOpt == 4) return dlapy2_(&x.re, &x.im);
        // Each component of beta is divided by the modulus first, keeping the factors within about
        // 1. For alpha = 1 + 2i and beta = 2i, ty is 2 and the result 1 * 0 + 2 * 1 = 2, which is
        // Re(alpha/beta) = 1 times 2.
        return ty != 0 ? x.re * (y.re / ty) + x.im * (y.im / ty) : x.re;
    };
    const double t1 = t(x1, y1, ty1), t2 = t(x2, y2, ty2);
    // The moduli are not negative, so the inequality cannot flip and no sign case is needed as in
    // the real test.
    const double p = t1 * ty2, q = t2 * ty1;
    switch (orderOpt) {
    case 1:
    case 3: return p > q || (ty1 == 0 && p != 0) || (t1 == 0 && ty1 == 0);
    case 2:
    case 4: return q > p || (ty2 == 0 && q != 0) || (t1 == 0 && ty1 == 0);
    default: return false;
    }
}

errnum IterInfo(la_int info) { return kxla::InfoCode(info, kx::kNoConvergenceErr); }

// Plain-allocator block freed at scope end.
template <class T>
class Plain {
public:
    explicit Plain(int64_t count)
    {
        // A count below 1 or beyond int32 leaves the pointer null just as a refused allocation
        // does, so ok() must be asked before any element is used.
        if (count > 0 && kx::FitsInt32(count) && ZEBAllocateMem(&p_, size_t(count) * sizeof(T)) != kx::kNoErr)
            p_ = nullptr;
    }
    ~Plain()
    {
        if (p_) ZEBDisposeMem(p_);
    }
    // A copy would dispose of the same block twice.
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;
    bool ok() const { return p_ != nullptr; }
    T* get() const { return p_; }
    T& operator[](int64_t i) const { return p_[i]; }

private:
    T* p_ = nullptr;
};

}  // namespace

namespace kxla {
void RefuseQZExchange(int k) { gRefuseExchange = k; }
void RefuseQZOwnRoute(int k) { gRefuseRoute = k; }
}  // namespace kxla

// Real engine. With balance 0 or type 0 it reduces the pencil itself and then iterates; otherwise
// dgges does both. Type 0 delivers the Hessenberg-triangular pair, any other type the Schur form,
// and only type 1 is sorted. alpha and beta must always be supplied; the matrix outputs may be
// null.
errnum qxTmiQZ(floatnum* A, floatnum* B, sizenum n, intnum tranQ, intnum type, intnum orderOpt, intnum balance,
               floatnum* Aout, floatnum* Bout, floatnum* Q, floatnum* Z, complexnum* alpha, floatnum* beta,
               floatnum* V, floatnum* W)
{
    if (orderOpt < 0 || orderOpt > 4) return kx::kSelectorErr;
    if (n <= 0) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    if (qxHasInfNaN(A, sizenum(nn)) || qxHasInfNaN(B, sizenum(nn))) return kx::kInfNaNErr;
    // The first block holds Z followed by the real and imaginary parts of the alphas, n each.
    Work<double> zblk(nn + 2 * int64_t(n)), ac(nn), bc(nn), qc(nn);
    if (!zblk.ok() || !ac.ok() || !bc.ok() || !qc.ok()) return kx::kOutOfMemoryErr;
    double *zc = zblk.get(), *ar = zc + nn, *ai = ar + n;
    // Eigenvectors are back-transformed through these matrices, the left ones W through Q and the
    // right ones V through Z, so either request forces accumulation.
    const char compq = (Q || W) ? 'V' : 'N', compz = (Z || V) ? 'V' : 'N';
    la_int N = n, ld = n, one = 1, info = 0, lwork = -1;
    double wq = 0;

    if (balance == 0 || type == 0) {
        if (Countdown(gRefuseRoute)) return kx::kReorderErr;
        // B = Q0 R, with Q0 and R row-major in scratch. R is given a place of its own, so B is not
        // overwritten.
        if (errnum e = qxQRWithoutPivot(B, n, n, 0, qc.get(), bc.get())) return e;
        SquareTranspose(qc.get(), n);
        // zc is only borrowed here: A's row-major bytes read column-major are A^T, which the
        // product transposes back to form Q0^T A. dgghrd later resets zc to the identity.
        std::memcpy(zc, A, size_t(nn) * sizeof(double));
        cblas_dgemm(CblasColMajor, CblasTrans, CblasTrans, n, n, n, 1.0, qc.get(), n, zc, n, 0.0, ac.get(), n);
        SquareTranspose(bc.get(), n);
        // "V" multiplies the rotations onto the Q0 already in qc, so qc ends as the complete left
        // factor, while "I" starts Z afresh. dgghrd expects B to be upper triangular already,
        // hence the QR step before it.
        dgghrd_("V", "I", &N, &one, &N, ac.get(), &ld, bc.get(), &ld, qc.get(), &ld, zc, &ld, &info, 1, 1);
        if (info != 0) return kx::kInternalErr;
        // Must be written now: the iteration below runs for type 0 as well and turns these copies
        // into the Schur form.
        if (type == 0) {
            if (Q) WriteQ(qc.get(), n, tranQ, Q);
            if (Z) FromColMajor(zc, n, Z);
            if (Aout) FromColMajor(ac.get(), n, Aout);
            if (Bout) FromColMajor(bc.get(), n, Bout);
        }
    } else {
        FromColMajor(A, n, ac.get());
        FromColMajor(B, n, bc.get());
        la_int sdim = 0;
        // Size query. With sorting "N" neither the selection function nor the logical workspace is
        // referenced, so both may be null.
        dgges_(&compq, &compz, "N", nullptr, &N, ac.get(), &ld, bc.get(), &ld, &sdim, ar, ai, beta, qc.get(), &ld,
               zc, &ld, &wq, &lwork, nullptr, &info, 1, 1, 1);
        lwork = std::max<la_int>(1, la_int(wq));
        Work<double> work(lwork);
        if (!work.ok()) return kx::kOutOfMemoryErr;
        dgges_(&compq, &compz, "N", nullptr, &N, ac.get(), &ld, bc.get(), &ld, &sdim, ar, ai, beta, qc.get(), &ld,
               zc, &ld, work.get(), &lwork, nullptr, &info, 1, 1, 1);
        if (errnum e = IterInfo(info)) return e;
    }

    // The QZ iteration, twice over its own result; also after a reordering.
    auto iterate = [&]() -> errnum {
        la_int q = -1, inf = 0;
        double w = 0;
        dhgeqz_("S", &compq, &compz, &N, &one, &N, ac.get(), &ld, bc.get(), &ld, ar, ai, beta, qc.get(), &ld, zc,
                &ld, &w, &q, &inf, 1, 1, 1);
        if (inf != 0) return kx::kInternalErr;
        q = std::max<la_int>(1, la_int(w));
        Work<double> work(q);
        if (!work.ok()) return kx::kOutOfMemoryErr;
        // Both passes accumulate into qc and zc where these are wanted, so the factors keep
        // matching the pencil.
        for (int pass = 0; pass < 2; ++pass) {
            dhgeqz_("S", &compq, &compz, &N, &one, &N, ac.get(), &ld, bc.get(), &ld, ar, ai, beta, qc.get(), &ld,
                    zc, &ld, work.get(), &q, &inf, 1, 1, 1);
            if (errnum e = IterInfo(inf)) return e;
        }
        return kx::kNoErr;
    };
    if (balance == 0 || type == 0)
        if (errnum e = iterate()) return e;

    bool abandoned = false;
    if (type == 1 && orderOpt >= 1) {
        Plain<double> key(n);
        Plain<int32> block(n);
        if (!key.ok() || !block.ok()) return kx::kOutOfMemoryErr;
        for (int64_t i = 0; i < n && !abandoned; ++i) {
            // alpha = beta = 0 marks a singular pencil whose eigenvalue 0/0 has no place in any
            // order. Sorting is given up, but the unsorted form is still delivered, with
            // kEigenOrderWarn as the result.
            if (ar[i] == 0 && ai[i] == 0 && beta[i] == 0) {
                abandoned = true;
                break;
            }
            key[i] = orderOpt <= 2 ? ar[i] : dlapy2_(&ar[i], &ai[i]);
            // block marks the rows: 1 a real eigenvalue, 2 the first row of a complex pair, 0 its
            // second row. A real value followed by a pair reads 1, 2, 0. Both rows of a pair carry
            // the same key.
            if (ai[i] != 0) {
                if (i + 1 >= n) return kx::kInternalErr;
                block[i] = 2;
                key[i + 1] = key[i];
                block[i + 1] = 0;
                ++i;
            } else {
                block[i] = 1;
            }
        }
        if (!abandoned) {
            const la_logical wantq = (Q || W) ? 1 : 0, wantz = (Z || V) ? 1 : 0;
            la_int f = 1, l = N, xl = -1;
            // Workspace query only; nothing is moved.
            dtgexc_(&wantq, &wantz, &N, ac.get(), &ld, bc.get(), &ld, qc.get(), &ld, zc, &ld, &f, &l, &wq, &xl,
                    &info);
            if (info != 0) return kx::kInternalErr;
            xl = std::max<la_int>(1, la_int(wq));
            Work<double> xw(xl);
            if (!xw.ok()) return kx::kOutOfMemoryErr;
            // Moves the diagonal block at row ifst to row ilst, both counted from 1, updating the
            // pencil and the wanted factors. A positive info means LAPACK refused the swap as too
            // ill-conditioned; it becomes kReorderErr, on which qxQZ tries its other route.
            auto exchange = [&](int64_t ifst, int64_t ilst) -> errnum {
                la_int a1 = la_int(ifst), a2 = la_int(ilst), xi = 0;
                if (SeamRefuses())
                    xi = 1;
                else
                    dtgexc_(&wantq, &wantz, &N, ac.get(), &ld, bc.get(), &ld, qc.get(), &ld, zc, &ld, &a1, &a2,
                            xw.get(), &xl, &xi);
                if (xi < 0) return kx::kInternalErr;
                if (xi > 0) return kx::kReorderErr;
                return kx::kNoErr;
            };
            // x at j, j+1, j+2 becomes (x[j+1], x[j+2], x[j]).
            auto rotl = [](double* x, int64_t j) {
                const double t = x[j];
                x[j] = x[j + 1];
                x[j + 1] = x[j + 2];
                x[j + 2] = t;
            };
            // Inverse of rotl: x at j, j+1, j+2 becomes (x[j+2], x[j], x[j+1]).
            auto rotr = [](double* x, int64_t j) {
                const double t = x[j + 2];
                x[j + 2] = x[j + 1];
                x[j + 1] = x[j];
                x[j] = t;
            };
            // Bubble sort over blocks. iend remembers the row after the last exchange; from there
            // on everything is settled, so the next pass ends one row earlier. A pass without
            // exchanges shortens the range by one.
            int64_t iend = n - 1, i = iend;
            while (i > 0) {
                // When i is the second row of a pair the pass is skipped, and the next i is the
                // pair's first row.
                if (block[i] != 0) {
                    for (int64_t j = 0; j < i; ++j) {
                        if (block[j] == 0) continue;
                        // The neighbour may be a real value or the first row of a pair; its key is
                        // at j + 1 either way.
                        if (block[j] == 1 && CompFun(key[j], key[j + 1], beta[j], beta[j + 1], orderOpt)) {
                            iend = j + 1;
                            if (errnum e = exchange(j + 1, j + 2)) return e;
                            // Two real values trade places; their imaginary parts are both zero
                            // and need no swap.
                            if (block[j + 1] == 1) {
                                std::swap(key[j], key[j + 1]);
                                std::swap(ar[j], ar[j + 1]);
                                std::swap(beta[j], beta[j + 1]);
                            } else {
                                // A real value passes a pair: rows (r, p1, p2) become (p1, p2, r).
                                // The extra step of j lands on the moved value, so the same pass
                                // can carry it further.
                                std::swap(key[j], key[j + 2]);
                                rotl(ar, j);
                                rotl(beta, j);
                                ai[j] = ai[j + 1];
                                ai[j + 1] = ai[j + 2];
                                ai[j + 2] = 0;
                                block[j] = 2;
                                block[j + 1] = 0;
                                block[j + 2] = 1;
                                ++j;
                            }
                        } else if (block[j] == 2 && j + 1 < i &&
                                   CompFun(key[j], key[j + 2], beta[j], beta[j + 2], orderOpt)) {
                            iend = j + 1;
                            if (errnum e = exchange(j + 1, j + 3)) return e;
                            if (block[j + 2] == 1) {
                                // A pair passes a real value: rows (p1, p2, r) become (r, p1, p2).
                                // The pair now starts at j + 1, where the loop continues, so no
                                // extra step is needed.
                                std::swap(key[j], key[j + 2]);
                                rotr(ar, j);
                                rotr(beta, j);
                                ai[j + 2] = ai[j + 1];
                                ai[j + 1] = ai[j];
                                ai[j] = 0;
                                block[j] = 1;
                                block[j + 1] = 2;
                                block[j + 2] = 0;
                            } else {
                                // Two pairs trade places over four rows; the step of j then lands
                                // on the pair just moved.
                                std::swap(key[j], key[j + 2]);
                                key[j + 1] = key[j];
                                key[j + 3] = key[j + 2];
                                for (double* x : {ar, ai, beta}) {
                                    std::swap(x[j], x[j + 2]);
                                    std::swap(x[j + 1], x[j + 3]);
                                }
                                ++j;
                            }
                        }
                    }
                }
                iend = iend - 1;
                i = iend;
            }
            // The list above only follows the blocks; the pencil's own values count.
            if (errnum e = iterate()) return e;
        }
    }

    // Has to precede the eigenvector stage, which overwrites qc and zc.
    if (type != 0) {
        if (Q) WriteQ(qc.get(), n, tranQ, Q);
        if (Z) FromColMajor(zc, n, Z);
        if (Aout) FromColMajor(ac.get(), n, Aout);
        if (Bout) FromColMajor(bc.get(), n, Bout);
    }
    for (int64_t j = 0; j < n; ++j) alpha[j] = complexnum{ar[j], ai[j]};
    if (V || W) {
        // "B" in the call below makes dtgevc multiply by the Schur vectors in qc and zc and leave
        // eigenvectors of the original pencil in their place. A side that was not requested is not
        // referenced, so its array may hold stale data.
        const char side = V && W ? 'B' : V ? 'R' : 'L';
        Work<double> work(6 * int64_t(n));
        if (!work.ok()) return kx::kOutOfMemoryErr;
        la_int m = 0;
        dtgevc_(&side, "B", nullptr, &N, ac.get(), &ld, bc.get(), &ld, qc.get(), &ld, zc, &ld, &N, &m, work.get(),
                &info, 1, 1);
        if (info != 0) return kx::kInternalErr;
        if (V) FromColMajor(zc, n, V);
        if (W) FromColMajor(qc.get(), n, W);
    }
    return abandoned ? kx::kEigenOrderWarn : kx::kNoErr;
}

// Complex engine: the same stages as qxTmiQZ with one route only. Each eigenvalue takes a single
// row, so no block bookkeeping is needed.
errnum qxCxTmiQZ(complexnum* A, complexnum* B, sizenum n, intnum tranQ, intnum type, intnum orderOpt,
                 complexnum* Aout, complexnum* Bout, complexnum* Q, complexnum* Z, complexnum* alpha,
                 complexnum* beta, complexnum* V, complexnum* W)
{
    if (orderOpt < 0 || orderOpt > 4) return kx::kSelectorErr;
    if (n <= 0) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    if (qxCxHasInfNaN(A, sizenum(nn)) || qxCxHasInfNaN(B, sizenum(nn))) return kx::kInfNaNErr;
    Work<complexnum> blk(4 * nn);
    Work<double> rwork(2 * int64_t(n));
    if (!blk.ok() || !rwork.ok()) return kx::kOutOfMemoryErr;
    complexnum *ac = blk.get(), *bc = ac + nn, *qc = bc + nn, *zc = qc + nn;
    const char compq = (Q || W) ? 'V' : 'N', compz = (Z || V) ? 'V' : 'N';
    la_int N = n, ld = n, one = 1, info = 0, lwork = -1;

    // B = Q0 R. The product below needs the conjugate transpose of Q0, while A is only transposed
    // back from its row-major layout.
    if (errnum e = qxCxQRWithoutPivot(B, n, n, 0, qc, bc)) return e;
    SquareTranspose(qc, n);
    std::memcpy(static_cast<void*>(zc), A, size_t(nn) * sizeof(complexnum));
    const complexnum c1{1, 0}, c0{0, 0};
    cblas_zgemm(CblasColMajor, CblasConjTrans, CblasTrans, n, n, n, &c1, qc, n, zc, n, &c0, ac, n);
    SquareTranspose(bc, n);
    zgghrd_("V", "I", &N, &one, &N, ac, &ld, bc, &ld, qc, &ld, zc, &ld, &info, 1, 1);
    if (info != 0) return kx::kInternalErr;
    if (type == 0) {
        if (Q) WriteQ(qc, n, tranQ, Q);
        if (Z) FromColMajor(zc, n, Z);
        if (Aout) FromColMajor(ac, n, Aout);
        if (Bout) FromColMajor(bc, n, Bout);
    }
    complexnum wq{0, 0};
    zhgeqz_("S", &compq, &compz, &N, &one, &N, ac, &ld, bc, &ld, alpha, beta, qc, &ld, zc, &ld, &wq, &lwork,
            rwork.get(), &info, 1, 1, 1);
    if (info != 0) return kx::kInternalErr;
    // This size and the block allocated from it serve both the iteration and the repeat after
    // sorting.
    lwork = std::max<la_int>(1, la_int(wq.re));
    Work<complexnum> work(lwork);
    if (!work.ok()) return kx::kOutOfMemoryErr;
    zhgeqz_("S", &compq, &compz, &N, &one, &N, ac, &ld, bc, &ld, alpha, beta, qc, &ld, zc, &ld, work.get(), &lwork,
            rwork.get(), &info, 1, 1, 1);
    if (errnum e = IterInfo(info)) return e;

    bool abandoned = false;
    if (type == 1 && orderOpt >= 1) {
        Plain<double> key(n);
        if (!key.ok()) return kx::kOutOfMemoryErr;
        for (int64_t i = 0; i < n; ++i) {
            // Here key holds the modulus of beta, not the sort value as in the real engine;
            // CompFun derives the sort value from alpha and beta itself.
            key[i] = dlapy2_(&beta[i].re, &beta[i].im);
            if (alpha[i].re == 0 && alpha[i].im == 0 && key[i] == 0) abandoned = true;
        }
        if (!abandoned) {
            const la_logical wantq = (Q || W) ? 1 : 0, wantz = (Z || V) ? 1 : 0;
            // The same shrinking bubble sort as in the real engine, always between neighbouring
            // rows.
            int64_t iend = n - 1, i = iend;
            while (i > 0) {
                for (int64_t j = 0; j < i; ++j) {
                    if (!CompFun(alpha[j], alpha[j + 1], beta[j], beta[j + 1], key[j], key[j + 1], orderOpt))
                        continue;
                    iend = j + 1;
                    la_int f = la_int(j + 1), l = la_int(j + 2), xi = 0;
                    if (SeamRefuses())
                        xi = 1;
                    else
                        ztgexc_(&wantq, &wantz, &N, ac, &ld, bc, &ld, qc, &ld, zc, &ld, &f, &l, &xi);
                    if (xi < 0) return kx::kInternalErr;
                    if (xi > 0) return kx::kReorderErr;
                    // Keeps the lists in step with the exchanged pencil, since the next comparison
                    // reads them. The iteration after the loop recomputes alpha and beta.
                    std::swap(key[j], key[j + 1]);
                    std::swap(alpha[j], alpha[j + 1]);
                    std::swap(beta[j], beta[j + 1]);
                }
                iend = iend - 1;
                i = iend;
            }
            zhgeqz_("S", &compq, &compz, &N, &one, &N, ac, &ld, bc, &ld, alpha, beta, qc, &ld, zc, &ld, work.get(),
                    &lwork, rwork.get(), &info, 1, 1, 1);
            if (errnum e = IterInfo(info)) return e;
        }
    }
    if (type != 0) {
        if (Q) WriteQ(qc, n, tranQ, Q);
        if (Z) FromColMajor(zc, n, Z);
        if (Aout) FromColMajor(ac, n, Aout);
        if (Bout) FromColMajor(bc, n, Bout);
    }
    if (V || W) {
        const char side = V && W ? 'B' : V ? 'R' : 'L';
        Work<complexnum> vw(6 * int64_t(n));
        if (!vw.ok()) return kx::kOutOfMemoryErr;
        la_int m = 0;
        ztgevc_(&side, "B", nullptr, &N, ac, &ld, bc, &ld, qc, &ld, zc, &ld, &N, &m, vw.get(), rwork.get(), &info, 1,
                1);
        if (info != 0) return kx::kInternalErr;
        if (V) FromColMajor(zc, n, V);
        if (W) FromColMajor(qc, n, W);
    }
    return abandoned ? kx::kEigenOrderWarn : kx::kNoErr;
}

namespace {

// A packed real eigenvector matrix as complex columns: a pair at j, j+1 is
// (re, im) and its conjugate.
void RealToCplx(const complexnum* alpha, const floatnum* Evec, complexnum* cxEvec, int64_t n)
{
    // For imaginary parts 0, 2, -2 column 0 is copied as real, and columns 1 and 2 become re + i
    // im and re - i im.
    for (int64_t j = 0; j < n;) {
        // The second test keeps a nonzero imaginary part in the last column from reading column n.
        if (alpha[j].im == 0 || j + 1 >= n) {
            for (int64_t i = 0; i < n; ++i) cxEvec[i * n + j] = complexnum{Evec[i * n + j], 0};
            j += 1;
        } else {
            for (int64_t i = 0; i < n; ++i) {
                const double re = Evec[i * n + j], im = Evec[i * n + j + 1];
                cxEvec[i * n + j] = complexnum{re, im};
                cxEvec[i * n + j + 1] = complexnum{re, -im};
            }
            j += 2;
        }
    }
}

}  // namespace

// Real front: the engine packs a complex eigenvector pair into two real columns, so real scratch
// is taken for each requested side and unpacked afterwards.
errnum qxQZ(floatnum* a, floatnum* b, sizenum n, intnum type, intnum orderOpt, floatnum* Aout, floatnum* Bout,
            floatnum* Q, floatnum* Z, complexnum* alpha, floatnum* beta, complexnum* REvector, complexnum* LEvector)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    floatnum *rv = nullptr, *lv = nullptr;
    auto release = [&] {
        if (rv) ZEBDisposeMem(rv);
        if (lv) ZEBDisposeMem(lv);
    };
    if (REvector && ZEBAllocateMem(&rv, size_t(nn) * sizeof(floatnum)) != kx::kNoErr) rv = nullptr;
    if (REvector && !rv) return kx::kOutOfMemoryErr;
    if (LEvector && ZEBAllocateMem(&lv, size_t(nn) * sizeof(floatnum)) != kx::kNoErr) lv = nullptr;
    if (LEvector && !lv) {
        release();
        return kx::kOutOfMemoryErr;
    }
    errnum e = qxTmiQZ(a, b, n, 1, type, orderOpt, 0, Aout, Bout, Q, Z, alpha, beta, rv, lv);
    // A refusal is returned before Q, Z, Aout or Bout is written, so the second attempt starts
    // from unchanged input even where Aout is a itself. It overwrites the beta values left by the
    // first.
    if (e == kx::kReorderErr) e = qxTmiQZ(a, b, n, 1, type, orderOpt, 1, Aout, Bout, Q, Z, alpha, beta, rv, lv);
    // Warnings are positive, so vectors are also unpacked when the ordering was given up.
    if (e >= 0) {
        if (rv) RealToCplx(alpha, rv, REvector, n);
        if (lv) RealToCplx(alpha, lv, LEvector, n);
    }
    release();
    return e;
}

// No second attempt here: a refused exchange goes straight back to the caller as kReorderErr.
errnum qxCxQZ(complexnum* a, complexnum* b, sizenum n, intnum type, intnum orderOpt, complexnum* Aout,
              complexnum* Bout, complexnum* Q, complexnum* Z, complexnum* alpha, complexnum* beta,
              complexnum* REvector, complexnum* LEvector)
{
    return qxCxTmiQZ(a, b, n, 1, type, orderOpt, Aout, Bout, Q, Z, alpha, beta, REvector, LEvector);
}

// Eigenvalues and vectors only, without ordering or matrix outputs. The left vectors come first in
// this signature but last in qxQZ, so the two are passed in swapped order.
errnum qxGenEigenEx(floatnum* A, floatnum* B, sizenum n, complexnum* alpha, floatnum* beta, complexnum* LEvec,
                    complexnum* REvec)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const sizenum nn = sizenum(int64_t(n) * n);
    if (qxHasInfNaN(A, nn) || qxHasInfNaN(B, nn)) return kx::kInfNaNErr;
    return qxQZ(A, B, n, 0, 0, nullptr, nullptr, nullptr, nullptr, alpha, beta, REvec, LEvec);
}

// Complex form of qxGenEigenEx, with the same swap of left and right vectors.
errnum qxCxGenEigenEx(complexnum* A, complexnum* B, sizenum n, complexnum* alpha, complexnum* beta,
                      complexnum* LEvec, complexnum* REvec)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const sizenum nn = sizenum(int64_t(n) * n);
    if (qxCxHasInfNaN(A, nn) || qxCxHasInfNaN(B, nn)) return kx::kInfNaNErr;
    return qxCxQZ(A, B, n, 0, 0, nullptr, nullptr, nullptr, nullptr, alpha, beta, REvec, LEvec);
}
