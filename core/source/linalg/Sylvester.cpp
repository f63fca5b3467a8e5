// Sylvester and Lyapunov equations by Bartels-Stewart: Schur forms (dgees/zgees), the
// triangular solver (dtrsyl/ztrsyl), and, when that solver meets close eigenvalues and
// solves a perturbed equation instead, the unperturbed equation on the Schur forms by
// least squares: the dense Kronecker system while it is small, block back substitution
// beyond that or when the system's memory cannot be had. The continuous Lyapunov
// equation is the Sylvester equation T Y + Y T^T on one Schur form; the discrete one
// is mapped onto it by the Cayley transform.
#include "linalg/Sylvester.h"

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "linalg/LUCores.h"
#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/LinAlgPacked.h"
#include "linalg/SVDCores.h"
#include "linalg/SVDWork.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using svdw::Aligned;
using svdw::Plain;
constexpr double kEps = 2.220446049250313e-16;  // 2^-52

// Largest Kronecker systems solved densely (order m n): real Sylvester and Lyapunov
// (n <= 40), complex Sylvester, complex Lyapunov (n <= 25).
constexpr int64_t kRealKron = 1600;
constexpr int64_t kCxSylKron = 800;
constexpr int64_t kCxLyaKron = 625;

inline errnum Keep(errnum first, errnum next) { return first != kx::kNoErr ? first : next; }

inline complexnum Cj(complexnum v) { return complexnum{v.re, -v.im}; }
inline complexnum CMul(complexnum a, complexnum b)
{
    return complexnum{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline complexnum CScale(double s, complexnum a) { return complexnum{s * a.re, s * a.im}; }
inline void CAddTo(complexnum& a, complexnum b)
{
    a.re += b.re;
    a.im += b.im;
}

// dgees/zgees info of a decomposition of order k as a code.
errnum SchurCode(la_int info, la_int k)
{
    if (info < 0) return kx::kInternalErr;
    if (info == 0) return kx::kNoErr;
    if (info <= k) return kx::kNoConvergenceErr;
    return info == k + 1 ? kx::kReorderErr : kx::kReorderEigErr;
}

// ---------------------------------------------------------------------------------
// Real

// Column-major Kronecker matrix (order m n) of op(A) Y + sign Y op(B) on the column-
// stacked Y: block (k, i) is op(A) when k = i, plus sign op(B)(i, k) I. H cleared.
void SylToLin(int opA, int opB, int sign, const double* A, const double* B, int32 m, int32 n, double* H)
{
    const int64_t N = int64_t(m) * n;
    for (int32 i = 0; i < n; ++i) {
        double* d = H + int64_t(i) * m * N + int64_t(i) * m;
        for (int64_t q = 0; q < m; ++q)
            for (int64_t p = 0; p < m; ++p) d[p + q * N] += opA ? A[q + p * m] : A[p + q * m];
        for (int32 k = 0; k < n; ++k) {
            const double bik = opB ? B[k + int64_t(i) * n] : B[i + int64_t(k) * n];
            if (bik == 0) continue;
            double* o = H + int64_t(i) * m * N + int64_t(k) * m;
            for (int64_t p = 0; p < m; ++p) o[p + p * N] += sign * bik;
        }
    }
}

// Minimum-norm least squares of square systems up to one order by dgelsd.
class LeastSquares {
public:
    errnum Init(la_int order)
    {
        const la_int nlvl = std::max<la_int>(1, la_int(std::log(double(order)) / std::log(2.0)) + 1);
        if (iwork_.Get(int64_t(order) * (3 * nlvl + 11)) || s_.Get(order)) return kx::kOutOfMemoryErr;
        double a = 0, b = 0, q = 0, rc = kEps * order;
        la_int one = 1, lw = -1, rank = 0, info = 0;
        dgelsd_(&order, &order, &one, &a, &order, &b, &order, s_, &rc, &rank, &q, &lw, iwork_, &info);
        if (info < 0) return kx::kInternalErr;
        lwork_ = la_int(svdw::QueriedCount(q));
        if (lwork_ < 0) return kx::kOutOfMemoryErr;
        return work_.Get(lwork_);
    }
    // H (order x order, column-major) is destroyed; rhs replaced by the solution.
    errnum Solve(double* H, la_int order, double* rhs)
    {
        double rc = kEps * order;
        la_int one = 1, rank = 0, info = 0;
        dgelsd_(&order, &order, &one, H, &order, rhs, &order, s_, &rc, &rank, work_, &lwork_, iwork_, &info);
        return svdw::LapackCode(info);
    }

private:
    Plain<la_int> iwork_;
    Plain<double> s_;
    Aligned<double> work_;
    la_int lwork_ = 0;
};

errnum SylByKron(int opA, int opB, int sign, const double* A, const double* B, int32 m, int32 n, double* F)
{
    const int64_t N = int64_t(m) * n;
    if (N > kRealKron) return kx::kOutOfMemoryErr;
    Aligned<double> H;
    if (H.Get(N * N)) return kx::kOutOfMemoryErr;
    std::memset(H.get(), 0, size_t(N * N) * sizeof(double));
    SylToLin(opA, opB, sign, A, B, m, n, H);
    LeastSquares ls;
    errnum e = ls.Init(la_int(N));
    if (e == kx::kNoErr) e = ls.Solve(H, la_int(N), F);
    return Keep(e, H.Release());
}

// Column by column on quasi-triangular A (m x m) and B (n x n), C (m x n, column-major)
// overwritten by Y; a 2 x 2 diagonal block of B couples two columns.
errnum SylByBSOriented(int opA, int opB, int sign, const double* A, const double* B, int32 m, int32 n, double* C)
{
    Aligned<double> H;
    if (H.Get(4 * int64_t(m) * m)) return kx::kOutOfMemoryErr;
    LeastSquares ls;
    if (errnum e = ls.Init(2 * m)) return e;
    const double tol = kEps * n;
    const double nsign = -sign;
    auto b = [&](int32 r, int32 c) { return B[r + int64_t(c) * n]; };
    auto single = [&](int32 i) {
        for (int64_t q = 0; q < m; ++q)
            for (int64_t p = 0; p < m; ++p) H[p + q * m] = opA ? A[q + p * m] : A[p + q * m];
        for (int64_t k = 0; k < m; ++k) H[k + k * m] += sign * b(i, i);
        return ls.Solve(H, m, C + int64_t(i) * m);
    };
    auto pair = [&](const double* M, int32 first) {
        std::memset(H.get(), 0, size_t(4) * m * m * sizeof(double));
        SylToLin(opA, 0, sign, A, M, m, 2, H);
        return ls.Solve(H, 2 * m, C + int64_t(first) * m);
    };
    errnum e = kx::kNoErr;
    if (opB == 0) {
        for (int32 i = 0; i < n && e == kx::kNoErr;) {
            if (i < n - 1 && std::fabs(b(i + 1, i)) >= tol) {
                const double M[4] = {b(i, i), b(i + 1, i), b(i, i + 1), b(i + 1, i + 1)};
                if (i > 0)
                    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, m, 2, i, nsign, C, m, B + int64_t(i) * n,
                                n, 1.0, C + int64_t(i) * m, m);
                e = pair(M, i);
                i += 2;
            } else {
                if (i > 0)
                    cblas_dgemv(CblasColMajor, CblasNoTrans, m, i, nsign, C, m, B + int64_t(i) * n, 1, 1.0,
                                C + int64_t(i) * m, 1);
                e = single(i);
                i += 1;
            }
        }
    } else {
        for (int32 i = n - 1; i >= 0 && e == kx::kNoErr;) {
            const int32 rest = n - 1 - i;
            if (i > 0 && std::fabs(b(i, i - 1)) >= tol) {
                const double M[4] = {b(i - 1, i - 1), b(i - 1, i), b(i, i - 1), b(i, i)};
                if (rest > 0)
                    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, 2, rest, nsign, C + int64_t(i + 1) * m, m,
                                B + (i - 1) + int64_t(i + 1) * n, n, 1.0, C + int64_t(i - 1) * m, m);
                e = pair(M, i - 1);
                i -= 2;
            } else {
                if (rest > 0)
                    cblas_dgemv(CblasColMajor, CblasNoTrans, m, rest, nsign, C + int64_t(i + 1) * m, m,
                                B + i + int64_t(i + 1) * n, n, 1.0, C + int64_t(i) * m, 1);
                e = single(i);
                i -= 1;
            }
        }
    }
    return Keep(e, H.Release());
}

// With n > m the transposed equation op(B)^T Y + sign Y op(A)^T = sign C^T (Y = X^T)
// is solved, so the substitution runs over the smaller dimension.
errnum SylByBS(int opA, int opB, int sign, const double* A, const double* B, int32 m, int32 n, double* C)
{
    if (n <= m) return SylByBSOriented(opA, opB, sign, A, B, m, n, C);
    if (errnum e = qxTranspose(C, n, m, nullptr)) return e;
    if (sign < 0)
        for (int64_t k = 0, mn = int64_t(m) * n; k < mn; ++k) C[k] = -C[k];
    errnum e = SylByBSOriented(1 - opB, 1 - opA, sign, B, A, n, m, C);
    return Keep(e, qxTranspose(C, m, n, nullptr));
}

// The real solver; lyap: b is a (one Schur form serves both sides), the Kronecker
// system then of order n^2.
errnum RealSylvester(int opA, int opB, int sign, int type, floatnum* a, floatnum* b, floatnum* c, int32 m, int32 n,
                     floatnum* x, floatnum* scale, intnum* perturbed, bool lyap)
{
    const int64_t mm = int64_t(m) * m, nn = int64_t(n) * n, mn = int64_t(m) * n;
    const int64_t abLen = lyap ? mm : mm + nn;
    const int32 k = std::max(m, n);
    const int64_t fLen = type == 0 ? std::max<int64_t>(2 * int64_t(k), mn) : mn;
    if (!kx::FitsInt32(abLen) || !kx::FitsInt32(fLen)) return kx::kOutOfMemoryErr;
    Aligned<double> cc, ab, qp, F, work;
    if (cc.Get(mn) || ab.Get(abLen)) return kx::kOutOfMemoryErr;
    double* A = ab;
    double* B = lyap ? A : ab + mm;
    qxTranspose(c, m, n, cc);
    qxTranspose(a, m, m, A);
    if (!lyap) qxTranspose(b, n, n, B);
    double *Q = nullptr, *P = nullptr;
    if (type == 0) {
        if (qp.Get(abLen) || F.Get(fLen)) return kx::kOutOfMemoryErr;
        Q = qp;
        P = lyap ? Q : qp + mm;
        // One work array serves both decompositions: the query is made at the larger
        // order, with leading dimensions to match.
        la_int ko = k, sdim = 0, info = 0, lw = -1;
        la_logical bwork = 0;
        double wq = 0;
        dgees_("V", "N", nullptr, &ko, A, &ko, &sdim, F, F + k, Q, &ko, &wq, &lw, &bwork, &info, 1, 1);
        if (info < 0) return kx::kInternalErr;
        const int64_t lwork = svdw::QueriedCount(wq);
        if (lwork < 0 || work.Get(lwork)) return kx::kOutOfMemoryErr;
        lw = la_int(lwork);
        la_int mo = m, no = n;
        dgees_("V", "N", nullptr, &mo, A, &mo, &sdim, F, F + m, Q, &mo, work, &lw, &bwork, &info, 1, 1);
        if (errnum e = SchurCode(info, mo)) return e;
        if (!lyap) {
            dgees_("V", "N", nullptr, &no, B, &no, &sdim, F, F + n, P, &no, work, &lw, &bwork, &info, 1, 1);
            if (errnum e = SchurCode(info, no)) return e;
        }
        cblas_dgemm(CblasColMajor, CblasTrans, CblasNoTrans, m, n, m, 1.0, Q, m, cc, m, 0.0, F, m);
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, m, n, n, 1.0, F, m, P, n, 0.0, cc, m);
    } else if (F.Get(fLen)) {
        return kx::kOutOfMemoryErr;
    }
    std::memcpy(F.get(), cc.get(), size_t(mn) * sizeof(double));

    la_int mo = m, no = n, isgn = sign, info = 0;
    double sc = 1.0;
    dtrsyl_(opA ? "T" : "N", opB ? "T" : "N", &isgn, &mo, &no, A, &mo, B, &no, cc, &mo, &sc, &info, 1, 1);
    if (info < 0) return kx::kInternalErr;
    if (scale) *scale = sc;
    if (perturbed) *perturbed = info > 0 ? 1 : 0;
    double* Y = cc;
    if (info > 0) {
        errnum e = SylByKron(opA, opB, sign, A, B, m, n, F);
        if (e == kx::kOutOfMemoryErr) e = SylByBS(opA, opB, sign, A, B, m, n, F);
        if (e) return e;
        if (scale) *scale = 1.0;
        Y = F;
    }
    if (!x) x = c;
    if (type == 0) {
        double* G = Y == cc.get() ? F.get() : cc.get();
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, m, n, m, 1.0, Q, m, Y, m, 0.0, G, m);
        // P G^T column-major (n x m) is Q Y P^T row-major.
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, n, m, n, 1.0, P, n, G, m, 0.0, ab, n);
        std::memcpy(x, ab.get(), size_t(mn) * sizeof(double));
    } else {
        qxTranspose(Y, n, m, x);
    }
    errnum e = work.Release();
    e = Keep(e, F.Release());
    e = Keep(e, qp.Release());
    e = Keep(e, ab.Release());
    return Keep(e, cc.Release());
}

// ---------------------------------------------------------------------------------
// Complex

// Row-major Kronecker matrix of op(A) Y + sign Y op(B), op the conjugate transpose.
void CxSylToLin(int opA, int opB, int sign, const complexnum* A, const complexnum* B, int32 m, int32 n,
                complexnum* H)
{
    const int64_t N = int64_t(m) * n;
    for (int32 i = 0; i < n; ++i) {
        complexnum* d = H + int64_t(i) * m * N + int64_t(i) * m;
        for (int64_t p = 0; p < m; ++p)
            for (int64_t q = 0; q < m; ++q) CAddTo(d[p * N + q], opA ? Cj(A[q + p * m]) : A[p + q * m]);
        for (int32 k = 0; k < n; ++k) {
            const complexnum bik = opB ? Cj(B[k + int64_t(i) * n]) : B[i + int64_t(k) * n];
            if (bik.re == 0 && bik.im == 0) continue;
            complexnum* o = H + int64_t(k) * m * N + int64_t(i) * m;
            for (int64_t p = 0; p < m; ++p) CAddTo(o[p * N + p], CScale(sign, bik));
        }
    }
}

// Minimum-norm solution of A y = b (A N x N row-major, destroyed by the SVD) over b:
// singular values strictly above 2^-52 N s_0 are kept, none when s_0 is 0, so a zero
// system gives y = 0. s: N doubles; cwork: 2 N^2 + N.
errnum CxGenLinEq(complexnum* A, int32 N, complexnum* b, double* s, complexnum* cwork)
{
    const int64_t NN = int64_t(N) * N;
    complexnum* U = cwork;
    complexnum* V = cwork + NN;
    complexnum* t = V + NN;
    if (errnum e = qxCxSVD(A, N, N, U, s, V, 0)) return e;
    int32 r = 0;
    if (s[0] > 0) {
        const double tol = kEps * N * s[0];
        while (r < N && s[r] > tol) ++r;
    }
    if (r == 0) {
        std::memset(static_cast<void*>(b), 0, size_t(N) * sizeof(complexnum));
        return kx::kNoErr;
    }
    const complexnum one{1, 0}, zero{0, 0};
    cblas_zgemv(CblasRowMajor, CblasConjTrans, N, r, &one, U, N, b, 1, &zero, t, 1);
    for (int32 k = 0; k < r; ++k) t[k] = CScale(1.0 / s[k], t[k]);
    cblas_zgemv(CblasRowMajor, CblasNoTrans, N, r, &one, V, N, t, 1, &zero, b, 1);
    return kx::kNoErr;
}

errnum CxSylByKron(int opA, int opB, int sign, const complexnum* A, const complexnum* B, int32 m, int32 n,
                   complexnum* F, int64_t limit)
{
    const int64_t N = int64_t(m) * n;
    if (N > limit) return kx::kOutOfMemoryErr;
    Plain<complexnum> H;
    Plain<double> s;
    Aligned<complexnum> cwork;
    if (H.Get(N * N) || s.Get(N) || cwork.Get(2 * N * N + N)) return kx::kOutOfMemoryErr;
    std::memset(static_cast<void*>(H.get()), 0, size_t(N * N) * sizeof(complexnum));
    CxSylToLin(opA, opB, sign, A, B, m, n, H);
    errnum e = CxGenLinEq(H, int32(N), F, s, cwork);
    return Keep(e, cwork.Release());
}

// Column by column on upper triangular A, B; C column-major, overwritten by Y.
errnum CxSylByBSOriented(int opA, int opB, int sign, const complexnum* A, const complexnum* B, int32 m, int32 n,
                         complexnum* C)
{
    const int64_t mm = int64_t(m) * m;
    Aligned<complexnum> H, cwork;
    Plain<double> s;
    if (H.Get(mm) || s.Get(m) || cwork.Get(2 * mm + m)) return kx::kOutOfMemoryErr;
    // op(B)(k, i): B(k, i), or conj(B(i, k)) for X B^H.
    auto opb = [&](int32 k, int32 i) { return opB ? Cj(B[i + int64_t(k) * n]) : B[k + int64_t(i) * n]; };
    errnum e = kx::kNoErr;
    for (int32 step = 0; step < n && e == kx::kNoErr; ++step) {
        const int32 i = opB ? n - 1 - step : step;
        for (int64_t p = 0; p < m; ++p)
            for (int64_t q = 0; q < m; ++q) H[p * m + q] = opA ? Cj(A[q + p * m]) : A[p + q * m];
        const complexnum d = CScale(sign, opb(i, i));
        for (int64_t k = 0; k < m; ++k) CAddTo(H[k * m + k], d);
        complexnum* ci = C + int64_t(i) * m;
        const int32 lo = opB ? i + 1 : 0, hi = opB ? n : i;
        for (int32 k = lo; k < hi; ++k) {
            const complexnum f = CScale(-sign, opb(k, i));
            if (f.re == 0 && f.im == 0) continue;
            const complexnum* ck = C + int64_t(k) * m;
            for (int64_t p = 0; p < m; ++p) CAddTo(ci[p], CMul(f, ck[p]));
        }
        e = CxGenLinEq(H, m, ci, s, cwork);
    }
    return Keep(e, Keep(H.Release(), cwork.Release()));
}

// n > m: op(B)^H Y + sign Y op(A)^H = sign C^H with Y = X^H.
errnum CxSylByBS(int opA, int opB, int sign, const complexnum* A, const complexnum* B, int32 m, int32 n,
                 complexnum* C)
{
    if (n <= m) return CxSylByBSOriented(opA, opB, sign, A, B, m, n, C);
    if (errnum e = qxCxTranspose(C, n, m, nullptr)) return e;
    if (sign < 0)
        for (int64_t k = 0, mn = int64_t(m) * n; k < mn; ++k) C[k] = CScale(-1.0, C[k]);
    errnum e = CxSylByBSOriented(1 - opB, 1 - opA, sign, B, A, n, m, C);
    return Keep(e, qxCxTranspose(C, m, n, nullptr));
}

errnum CxSylvester(int opA, int opB, int sign, int type, complexnum* a, complexnum* b, complexnum* c, int32 m,
                   int32 n, complexnum* x, floatnum* scale, intnum* perturbed, bool lyap)
{
    const int64_t mm = int64_t(m) * m, nn = int64_t(n) * n, mn = int64_t(m) * n;
    const int64_t abLen = lyap ? mm : mm + nn;
    const int32 k = std::max(m, n);
    const int64_t fLen = type == 0 ? std::max<int64_t>(k, mn) : mn;
    if (!kx::FitsInt32(abLen) || !kx::FitsInt32(fLen)) return kx::kOutOfMemoryErr;
    Aligned<complexnum> cc, ab, qp, F, work;
    Aligned<double> rwork;
    if (cc.Get(mn) || ab.Get(abLen)) return kx::kOutOfMemoryErr;
    complexnum* A = ab;
    complexnum* B = lyap ? A : ab + mm;
    qxCxUnConjTranspose(c, m, n, cc);
    qxCxUnConjTranspose(a, m, m, A);
    if (!lyap) qxCxUnConjTranspose(b, n, n, B);
    complexnum *Q = nullptr, *P = nullptr;
    const complexnum one{1, 0}, zero{0, 0};
    if (type == 0) {
        if (qp.Get(abLen) || F.Get(fLen) || rwork.Get(k)) return kx::kOutOfMemoryErr;
        Q = qp;
        P = lyap ? Q : qp + mm;
        la_int ko = k, sdim = 0, info = 0, lw = -1;
        la_logical bwork = 0;
        complexnum wq{0, 0};
        zgees_("V", "N", nullptr, &ko, A, &ko, &sdim, F, Q, &ko, &wq, &lw, rwork, &bwork, &info, 1, 1);
        if (info < 0) return kx::kInternalErr;
        const int64_t lwork = svdw::QueriedCount(wq.re);
        if (lwork < 0 || work.Get(lwork)) return kx::kOutOfMemoryErr;
        lw = la_int(lwork);
        la_int mo = m, no = n;
        zgees_("V", "N", nullptr, &mo, A, &mo, &sdim, F, Q, &mo, work, &lw, rwork, &bwork, &info, 1, 1);
        if (errnum e = SchurCode(info, mo)) return e;
        if (!lyap) {
            zgees_("V", "N", nullptr, &no, B, &no, &sdim, F, P, &no, work, &lw, rwork, &bwork, &info, 1, 1);
            if (errnum e = SchurCode(info, no)) return e;
        }
        cblas_zgemm(CblasColMajor, CblasConjTrans, CblasNoTrans, m, n, m, &one, Q, m, cc, m, &zero, F, m);
        cblas_zgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, m, n, n, &one, F, m, P, n, &zero, cc, m);
    } else if (F.Get(fLen)) {
        return kx::kOutOfMemoryErr;
    }
    std::memcpy(static_cast<void*>(F.get()), cc.get(), size_t(mn) * sizeof(complexnum));

    la_int mo = m, no = n, isgn = sign, info = 0;
    double sc = 1.0;
    ztrsyl_(opA ? "C" : "N", opB ? "C" : "N", &isgn, &mo, &no, A, &mo, B, &no, cc, &mo, &sc, &info, 1, 1);
    if (info < 0) return kx::kInternalErr;
    if (scale) *scale = sc;
    if (perturbed) *perturbed = info > 0 ? 1 : 0;
    complexnum* Y = cc;
    if (info > 0) {
        errnum e = CxSylByKron(opA, opB, sign, A, B, m, n, F, lyap ? kCxLyaKron : kCxSylKron);
        if (e == kx::kOutOfMemoryErr) e = CxSylByBS(opA, opB, sign, A, B, m, n, F);
        if (e) return e;
        if (scale) *scale = 1.0;
        Y = F;
    }
    if (!x) x = c;
    if (type == 0) {
        complexnum* G = Y == cc.get() ? F.get() : cc.get();
        cblas_zgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, m, n, m, &one, Q, m, Y, m, &zero, G, m);
        // P G^H column-major (n x m) is the conjugate of Q Y P^H row-major.
        cblas_zgemm(CblasColMajor, CblasNoTrans, CblasConjTrans, n, m, n, &one, P, n, G, m, &zero, ab, n);
        for (int64_t i = 0; i < mn; ++i) x[i] = Cj(ab[i]);
    } else {
        qxCxUnConjTranspose(Y, n, m, x);
    }
    errnum e = work.Release();
    e = Keep(e, F.Release());
    e = Keep(e, qp.Release());
    e = Keep(e, ab.Release());
    return Keep(e, cc.Release());
}

// ---------------------------------------------------------------------------------
// Argument checks

bool Binary(intnum v) { return v == 0 || v == 1; }
bool NonFinite(const floatnum* v, int64_t n) { return qxHasInfNaN(v, sizenum(n)) != 0; }
bool NonFinite(const complexnum* v, int64_t n) { return qxCxHasInfNaN(v, sizenum(n)) != 0; }

template <class T>
errnum SylvesterChecks(intnum opA, intnum opB, intnum sign, intnum type, const T* a, const T* b, const T* c,
                       sizenum m, sizenum n)
{
    if (m < 1 || n < 1) return kx::kEmptyArrayErr;
    if (!Binary(opA) || !Binary(opB) || (sign != 1 && sign != -1) || !Binary(type)) return kx::kSelectorErr;
    const int64_t mm = int64_t(m) * m, nn = int64_t(n) * n, mn = int64_t(m) * n;
    if (!kx::FitsInt32(mm) || !kx::FitsInt32(nn) || !kx::FitsInt32(mn)) return kx::kOutOfMemoryErr;
    if (NonFinite(a, mm) || NonFinite(b, nn) || NonFinite(c, mn)) return kx::kInfNaNErr;
    return kx::kNoErr;
}

template <class T>
errnum LyapunovChecks(const T* A, const T* B, sizenum n, intnum type)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (!Binary(type)) return kx::kSelectorErr;
    const int64_t nn = int64_t(n) * n;
    if (!kx::FitsInt32(nn)) return kx::kOutOfMemoryErr;
    if (NonFinite(A, nn) || NonFinite(B, nn)) return kx::kInfNaNErr;
    return kx::kNoErr;
}

}  // namespace

errnum qxSylvesterEqu(intnum opA, intnum opB, intnum sign, intnum type, floatnum* a, floatnum* b, floatnum* c,
                      sizenum m, sizenum n, floatnum* x, floatnum* scale, intnum* perturbed)
{
    if (errnum e = SylvesterChecks(opA, opB, sign, type, a, b, c, m, n)) return e;
    return RealSylvester(opA, opB, sign, type, a, b, c, m, n, x, scale, perturbed, false);
}

errnum qxCxSylvesterEqu(intnum opA, intnum opB, intnum sign, intnum type, complexnum* a, complexnum* b,
                        complexnum* c, sizenum m, sizenum n, complexnum* x, floatnum* scale, intnum* perturbed)
{
    if (errnum e = SylvesterChecks(opA, opB, sign, type, a, b, c, m, n)) return e;
    return CxSylvester(opA, opB, sign, type, a, b, c, m, n, x, scale, perturbed, false);
}

errnum qxLyapunovsolver(floatnum* A, floatnum* B, sizenum n, intnum type, floatnum* X, floatnum* scale)
{
    if (errnum e = LyapunovChecks(A, B, n, type)) return e;
    return RealSylvester(0, 1, 1, type, A, A, B, n, n, X, scale, nullptr, true);
}

errnum qxCxLyapunovsolver(complexnum* A, complexnum* B, sizenum n, intnum type, complexnum* X, floatnum* scale)
{
    if (errnum e = LyapunovChecks(A, B, n, type)) return e;
    return CxSylvester(0, 1, 1, type, A, A, B, n, n, X, scale, nullptr, true);
}

// A X A^T - X = B becomes F X + X F^T = G with F = (A + I)^-1 (A - I) and
// G = 2 (A + I)^-1 B (A + I)^-T: (A - I) X (A + I)^T + (A + I) X (A - I)^T = 2 (A X A^T - X).
errnum qxDLyapunovsolver(floatnum* A, floatnum* B, sizenum n, intnum type, floatnum* X, floatnum* scale)
{
    if (errnum e = LyapunovChecks(A, B, n, type)) return e;
    const int64_t nn = int64_t(n) * n;
    Aligned<double> Ac, Bc, W;
    if (Ac.Get(nn) || Bc.Get(nn) || W.Get(2 * nn)) return kx::kOutOfMemoryErr;
    double* W1 = W;
    double* W2 = W + nn;
    std::memcpy(W1, A, size_t(nn) * sizeof(double));
    std::memcpy(W2, A, size_t(nn) * sizeof(double));
    for (int64_t i = 0; i < n; ++i) {
        W1[i * n + i] += 1.0;
        W2[i * n + i] -= 1.0;
    }
    if (errnum e = qxInvMatrixLUDri(W1, n, nullptr)) return e;
    std::memset(Ac.get(), 0, size_t(nn) * sizeof(double));
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1.0, W1, n, W2, n, 0.0, Ac, n);
    // The pivoted inverse leaves rounding-level entries where the transform of a
    // quasi-triangular A is exactly zero; the triangular solver would read one on the
    // subdiagonal as a 2 x 2 block, so they are cleared where A itself is zero.
    if (type == 1)
        for (int64_t i = 1; i < n; ++i)
            for (int64_t j = 0; j < i; ++j)
                if (A[i * n + j] == 0) Ac[i * n + j] = 0;
    std::memset(W2, 0, size_t(nn) * sizeof(double));
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, 2.0, W1, n, B, n, 0.0, W2, n);
    std::memset(Bc.get(), 0, size_t(nn) * sizeof(double));
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasTrans, n, n, n, 1.0, W2, n, W1, n, 0.0, Bc, n);
    errnum e = qxLyapunovsolver(Ac, Bc, n, type, X ? X : B, scale);
    e = Keep(e, W.Release());
    e = Keep(e, Bc.Release());
    return Keep(e, Ac.Release());
}

errnum qxCxDLyapunovsolver(complexnum* A, complexnum* B, sizenum n, intnum type, complexnum* X, floatnum* scale)
{
    if (errnum e = LyapunovChecks(A, B, n, type)) return e;
    const int64_t nn = int64_t(n) * n;
    Aligned<complexnum> Ac, Bc, W;
    if (Ac.Get(nn) || Bc.Get(nn) || W.Get(2 * nn)) return kx::kOutOfMemoryErr;
    complexnum* W1 = W;
    complexnum* W2 = W + nn;
    std::memcpy(static_cast<void*>(W1), A, size_t(nn) * sizeof(complexnum));
    std::memcpy(static_cast<void*>(W2), A, size_t(nn) * sizeof(complexnum));
    for (int64_t i = 0; i < n; ++i) {
        W1[i * n + i].re += 1.0;
        W2[i * n + i].re -= 1.0;
    }
    // A triangular A keeps A + I triangular.
    if (errnum e = type == 1 ? qxCxInvMatrixTriDri(W1, n, 1, nullptr) : qxCxInvMatrixLUDri(W1, n, nullptr)) return e;
    const complexnum one{1, 0}, two{2, 0}, zero{0, 0};
    const size_t bytes = size_t(nn) * sizeof(complexnum);
    std::memset(static_cast<void*>(Ac.get()), 0, bytes);
    cblas_zgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, &one, W1, n, W2, n, &zero, Ac.get(), n);
    std::memset(static_cast<void*>(W2), 0, bytes);
    cblas_zgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, &two, W1, n, B, n, &zero, W2, n);
    std::memset(static_cast<void*>(Bc.get()), 0, bytes);
    cblas_zgemm(CblasRowMajor, CblasNoTrans, CblasConjTrans, n, n, n, &one, W2, n, W1, n, &zero, Bc.get(), n);
    errnum e = qxCxLyapunovsolver(Ac, Bc, n, type, X ? X : B, scale);
    e = Keep(e, W.Release());
    e = Keep(e, Bc.Release());
    return Keep(e, Ac.Release());
}
