// Schur forms with ordering, Hessenberg reduction, balancing and eigenvector
// back-transformation, against numpy/scipy tables (tests/gen/schur).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LapackBindings.h"
#include "linalg/Schur.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using namespace kxtest;
using C = std::complex<double>;

namespace {

// Turns a flat slice of a table row into complex numbers. With cplx set the doubles are read two
// at a time as re, im, so the length must be even: {1, 2, 3, 4} gives 1+2i and 3+4i. Otherwise
// each double becomes one number with zero imaginary part, which lets the real and complex cases
// share the same checks.
std::vector<C> Cx(const std::vector<double>& v, bool cplx)
{
    std::vector<C> r;
    for (size_t i = 0; i < v.size(); i += cplx ? 2 : 1) r.emplace_back(v[i], cplx ? v[i + 1] : 0.0);
    return r;
}
std::vector<C> Cx(const std::vector<complexnum>& v)
{
    std::vector<C> r;
    for (auto z : v) r.emplace_back(z.re, z.im);
    return r;
}
// Inverse of the complexnum overload of Cx, used to fill the CxMatrix inputs.
std::vector<complexnum> Kx(const std::vector<C>& v)
{
    std::vector<complexnum> r;
    for (auto z : v) r.push_back({z.real(), z.imag()});
    return r;
}
// Frobenius norm, the scale for the relative tolerances below. std::norm is already the squared
// modulus, so the terms are summed without squaring them again.
double Frob(const std::vector<C>& a)
{
    double s = 0;
    for (auto z : a) s += std::norm(z);
    return std::sqrt(s);
}
// Frobenius norm of a - b.
double Diff(const std::vector<C>& a, const std::vector<C>& b)
{
    double s = 0;
    // The loop runs over the length of a, so b must be at least as long.
    for (size_t i = 0; i < a.size(); ++i) s += std::norm(a[i] - b[i]);
    return std::sqrt(s);
}
// Row-major n x n product a * b, or a * b^H when adjB is set.
std::vector<C> Mul(const std::vector<C>& a, const std::vector<C>& b, int n, bool adjB = false)
{
    std::vector<C> c(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            C s = 0;
            // Entry (k, j) of b^H is the conjugate of b(j, k), so the adjoint case walks along row
            // j of b and needs no transposed copy.
            for (int k = 0; k < n; ++k) s += a[i * n + k] * (adjB ? std::conj(b[j * n + k]) : b[k * n + j]);
            c[i * n + j] = s;
        }
    return c;
}
std::vector<C> Eye(int n)
{
    std::vector<C> e(size_t(n) * n);
    for (int i = 0; i < n; ++i) e[i * n + i] = 1;
    return e;
}

// Result of one Schur call in a common complex form, so that CheckSchur need not know which of the
// two entry points produced it.
struct SchurOut {
    errnum code;
    std::vector<C> t, q, ev;
};
// Runs the real or the complex entry point on a, always asking for the Schur vectors (second
// argument 1). The matrix argument is input and output: after the call A holds T, which is why t
// is read from it.
SchurOut RunSchur(const std::vector<C>& a, int n, bool cplx, int opt)
{
    SchurOut o;
    if (cplx) {
        CxMatrix A(n, n, Kx(a)), Q;
        CxArray ev;
        o.code = CxSchur80_head(A, 1, opt, Q, ev);
        o.t = Cx(A.values()), o.q = Cx(Q.values()), o.ev = Cx(ev.values());
    } else {
        std::vector<double> re;
        // The real branch drops the imaginary parts, so a must hold a real matrix when cplx is
        // false.
        for (auto z : a) re.push_back(z.real());
        RealMatrix A(n, n, re), Q;
        CxArray ev;
        o.code = Schur80_head(A, 1, opt, Q, ev);
        o.t = Cx(A.values(), false), o.q = Cx(Q.values(), false), o.ev = Cx(ev.values());
    }
    return o;
}

// A = Q T Q^H, Q unitary, T (quasi-)triangular with 2 x 2 blocks only at conjugate
// pairs of ev, and ev agreeing with the diagonal blocks of T.
void CheckSchur(const SchurOut& o, const std::vector<C>& a, int n, bool cplx, const std::string& what)
{
    // A failed ASSERT leaves this helper but not the calling test, which carries on with its own
    // checks. The size has to be settled before the products below index into t.
    ASSERT_EQ(o.code, 0) << what;
    ASSERT_EQ(o.t.size(), size_t(n) * n) << what;
    const double na = Frob(a);
    // Backward error: Q T Q^H must rebuild A to within rounding relative to the norm of A. A wrong
    // entry anywhere in T or Q shows up here, even when the eigenvalues look right.
    EXPECT_LE(Diff(Mul(Mul(o.q, o.t, n), o.q, n, true), a), 1e-13 * na) << what;
    EXPECT_LE(Diff(Mul(o.q, o.q, n, true), Eye(n)), 1e-13 * n) << what;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) {
            C v = o.t[i * n + j];
            // In the real form the first member of a conjugate pair has the positive imaginary
            // part, and its column may hold a nonzero entry just below the diagonal. The column of
            // the second member gets no such exemption, so two blocks cannot run into each other.
            if (i == j + 1 && !cplx && o.ev[j].imag() > 0) continue;
            // Compared exactly: entries below the diagonal must be set to zero, not merely be
            // small.
            EXPECT_EQ(v, C(0)) << what << " T(" << i << "," << j << ")";
        }
    for (int i = 0; i < n; ++i) {
        if (!cplx && o.ev[i].imag() > 0) {
            // A pair needs two rows, so a positive imaginary part in the last position is an
            // error; stopping here also keeps the reads of ev[i + 1] and t[n + 1] in range.
            ASSERT_LT(i + 1, n) << what;
            EXPECT_EQ(o.ev[i + 1], std::conj(o.ev[i])) << what;
            // t points at T(i, i), so t[1] is the upper off-diagonal entry of the block, t[n] the
            // lower one and t[n + 1] the second diagonal entry.
            const C* t = &o.t[i * n + i];
            const double re = 0.5 * (t[0].real() + t[n + 1].real());
            // A standardized block has equal diagonal entries a and off-diagonal entries b, c of
            // opposite sign, so its eigenvalues are a +- i sqrt(|b c|). For example {-1, 4; -1,
            // -1} gives -1 +- 2i.
            const double im = std::sqrt(std::fabs(t[1].real() * t[n].real()));
            EXPECT_NEAR(re, o.ev[i].real(), 1e-13 * na) << what;
            EXPECT_NEAR(im, o.ev[i].imag(), 1e-13 * na) << what;
            // Steps over the second member of the pair, which was checked together with the first.
            ++i;
        } else {
            // The modulus of the difference also covers the imaginary part, so in the real case a
            // stray negative imaginary part without its partner fails here.
            EXPECT_NEAR(std::abs(o.t[i * n + i] - o.ev[i]), 0.0, 1e-13 * na) << what;
        }
    }
}

}  // namespace

// A Schur form is not unique: the eigenvalue order and the signs or phases of the Schur vectors
// are free. Comparing T and Q entry by entry therefore works just for orderOpt 0, where the order
// LAPACK delivers is kept. Each row holds n, then A, T and Q.
TEST(Schur, MatchesScipyInLapackOrder)
{
    for (int cplx = 0; cplx < 2; ++cplx)
        for (auto& row : LoadTable(cplx ? "schur/schur_cx.txt" : "schur/schur_real.txt")) {
            const int n = int(row[0]), w = cplx ? 2 : 1;
            // Take moves p past the values it returns, so the calls below must follow the column
            // order of the row.
            size_t p = 1;
            auto a = Cx(Take(row, p, size_t(w) * n * n), cplx);
            auto t = Cx(Take(row, p, size_t(w) * n * n), cplx);
            auto q = Cx(Take(row, p, size_t(w) * n * n), cplx);
            const std::string what = "n " + std::to_string(n) + (cplx ? " complex" : " real");
            SchurOut o = RunSchur(a, n, cplx, 0);
            CheckSchur(o, a, n, cplx, what);
            // Entries of T and Q react more strongly to rounding than the residuals in CheckSchur
            // do, hence the wider tolerance.
            EXPECT_LE(Diff(o.t, t), 1e-12 * Frob(a)) << what;
            EXPECT_LE(Diff(o.q, q), 1e-12 * n) << what;
        }
}

// Each row holds the complex flag, n, orderOpt, A and the n expected eigenvalues. The result is
// checked three ways: as a valid factorization, against the expected list, and by the sort key of
// neighbours.
TEST(Schur, EveryOrderGivesSortedAdjacentPairs)
{
    for (auto& row : LoadTable("schur/ordered_ev.txt")) {
        const bool cplx = row[0] != 0;
        const int n = int(row[1]), opt = int(row[2]), w = cplx ? 2 : 1;
        size_t p = 3;
        auto a = Cx(Take(row, p, size_t(w) * n * n), cplx);
        // The eigenvalues are stored as re, im pairs even for a real A, hence 2n doubles and the
        // fixed true.
        auto want = Cx(Take(row, p, 2 * size_t(n)), true);
        const std::string what = "n " + std::to_string(n) + " orderOpt " + std::to_string(opt);
        SchurOut o = RunSchur(a, n, cplx, opt);
        CheckSchur(o, a, n, cplx, what);
        ASSERT_EQ(o.ev.size(), size_t(n)) << what;
        for (int i = 0; i < n; ++i) EXPECT_LE(std::abs(o.ev[i] - want[i]), 1e-12 * Frob(a)) << what << " ev " << i;
        for (int i = 0; i + 1 < n; ++i) {
            // orderOpt 1 and 2 sort by real part, 3 and 4 by modulus; odd values ascend and even
            // ones descend.
            auto k = [opt](C z) { return opt <= 2 ? z.real() : std::abs(z); };
            const double d = k(o.ev[i + 1]) - k(o.ev[i]);
            // The slack admits keys that are equal up to rounding. Members of a conjugate pair
            // have the same key under both rules, so they pass in either direction.
            EXPECT_GE(opt % 2 ? d : -d, -1e-12 * Frob(a)) << what << " keys at " << i;
        }
    }
}

TEST(Schur, GivenExampleOrderedAscending)
{
    // Eigenvalues 3, -1 +- 2i, 0 by similarity of an integer matrix (first table row).
    auto row = LoadTable("schur/ordered_ev.txt")[0];
    // The expected values below belong to ascending real parts, so the first table row must still
    // be the orderOpt 1 case.
    ASSERT_EQ(row[2], 1.0);
    const int n = 4;
    size_t p = 3;
    auto a = Cx(Take(row, p, 16), false);
    SchurOut o = RunSchur(a, n, false, 1);
    ASSERT_EQ(o.code, 0);
    // Within the pair the positive imaginary part comes first, although both members have the same
    // key -1.
    const C want[] = {{-1, 2}, {-1, -2}, {0, 0}, {3, 0}};
    for (int i = 0; i < n; ++i) EXPECT_LE(std::abs(o.ev[i] - want[i]), 1e-12) << i;
    EXPECT_NE(o.t[1 * n + 0], C(0));  // the pair stays one 2 x 2 block
}

// The first matrix has eigenvalues 1 +- 1e-17 i, far below rounding next to 1. The second is the
// same with the tiny entry above the diagonal, the third gives about 2 +- 5.5e-17 i.
TEST(Schur, NearlyRealPairSplitKeepsTheFactorization)
{
    // LAPACK leaves a 2 x 2 block with a tiny lower entry; splitting it must not drop
    // the unit upper entry.
    const std::vector<C> cases[] = {{1, 1, -1e-34, 1}, {1, -1e-34, 1, 1}, {2, 3, -1e-33, 2}};
    for (auto& a : cases)
        for (int opt = 0; opt <= 4; ++opt) {
            SchurOut o = RunSchur(a, 2, false, opt);
            // Losing the unit entry would leave a residual of about 1 against a tolerance near
            // 2e-13, so the factorization check catches it.
            CheckSchur(o, a, 2, false, "orderOpt " + std::to_string(opt));
            // Once an order is requested the pair must come back as two real eigenvalues with an
            // exact zero below the diagonal; for orderOpt 0 either form is accepted.
            if (opt > 0) {
                EXPECT_EQ(o.ev[0].imag(), 0.0);
                EXPECT_EQ(o.ev[1].imag(), 0.0);
                EXPECT_EQ(o.t[2], C(0));
            }
        }
}

// A pair just too far from real to be split by the test (-3 +- 1e-8 i) turns into two
// real eigenvalues when an exchange re-standardizes its block: the list must follow T.
TEST(Schur, PairSplitByAnExchangeKeepsTheListWithT)
{
    for (double e : {1e-16, 1e-17, 1e-19})
        for (int opt = 1; opt <= 4; ++opt) {
            // The lower right block has eigenvalues -3 +- i sqrt(e), which is 1e-8 for e = 1e-16,
            // and the third eigenvalue is -2. Orders 1 and 4 want -2 last, orders 2 and 3 want it
            // first, so wherever it starts, some of the calls have to exchange it with the pair.
            const std::vector<C> a{-2, 0, 0, -2, -3, 1, -2, -e, -3};
            const std::string what = "e " + std::to_string(e) + " orderOpt " + std::to_string(opt);
            SchurOut o = RunSchur(a, 3, false, opt);
            CheckSchur(o, a, 3, false, what);
            for (int i = 0; i + 1 < 3; ++i) {
                auto k = [opt](C z) { return opt <= 2 ? z.real() : std::abs(z); };
                const double d = k(o.ev[i + 1]) - k(o.ev[i]);
                // No slack here: the keys come from the returned list itself, and if the pair
                // became two real values these must be in strict key order too.
                EXPECT_GE(opt % 2 ? d : -d, 0.0) << what << " keys at " << i;
            }
        }
}

// The eigenvalues are +- 1e-20 i. They are tiny in absolute terms but as large as the matrix
// itself, so a split test has to measure the imaginary part against the size of the entries and
// not against a fixed threshold.
TEST(Schur, PureImaginaryPairIsNeverSplit)
{
    std::vector<C> a{0, -1e-20, 1e-20, 0};
    SchurOut o = RunSchur(a, 2, false, 4);
    CheckSchur(o, a, 2, false, "imaginary");
    EXPECT_GT(o.ev[0].imag(), 0.0);
}

// Forces the exchange to be refused and compares the two layers: the _head functions empty the
// matrix, Q and the eigenvalue list, while qxSchur leaves the caller's buffers as they were.
TEST(Schur, RefusedExchangeIsReportedWithNothingWritten)
{
    for (int cplx = 0; cplx < 2; ++cplx) {
        std::vector<double> a{1, 2, 0, 0, 3, 1, 0, 0, 5};  // eigenvalues 1, 3, 5
        // Order 2 wants 5, 3, 1 from a triangular matrix with 1, 3, 5 on its diagonal, so
        // exchanges are needed and the refusal takes effect.
        kxla::RefuseSchurExchange(2);
        errnum e;
        bool empty;
        if (cplx) {
            CxMatrix A(3, 3, Kx(Cx(a, false))), Q;
            CxArray ev;
            e = CxSchur80_head(A, 1, 2, Q, ev);
            empty = A.rows() == 0 && Q.rows() == 0 && ev.size() == 0;
        } else {
            RealMatrix A(3, 3, a), Q;
            CxArray ev;
            e = Schur80_head(A, 1, 2, Q, ev);
            empty = A.rows() == 0 && Q.rows() == 0 && ev.size() == 0;
        }
        // Switched off before the checks so that the setting does not carry over into later calls.
        kxla::RefuseSchurExchange(0);
        EXPECT_EQ(e, kx::kReorderErr) << cplx;
        EXPECT_TRUE(empty) << cplx;
        // The core leaves its outputs unwritten.
        std::vector<double> t(9, 7.0), q(9, 7.0);
        std::vector<complexnum> ev(3, complexnum{7, 7});
        kxla::RefuseSchurExchange(1);
        EXPECT_EQ(qxSchur(a.data(), 3, 2, nullptr, nullptr, q.data(), t.data(), ev.data()), kx::kReorderErr);
        kxla::RefuseSchurExchange(0);
        // Both buffers were filled with 7, so an untouched pair adds up to 14.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(t[i] + q[i], 14.0);
        EXPECT_EQ(ev[0].re, 7.0);
    }
}

// The third case has two errors at once, an empty matrix and orderOpt 5, and fixes which one is
// reported: the empty matrix is tested before the selector.
TEST(Schur, EntryPointChecksAndEmptying)
{
    struct Case {
        int rows, cols, opt;
        errnum want;
    } cases[] = {{2, 3, 0, kx::kNotSquareErr}, {0, 0, 0, kx::kEmptyArrayErr}, {0, 0, 5, kx::kEmptyArrayErr},
                 {2, 2, 5, kx::kSelectorErr},  {2, 2, -1, kx::kSelectorErr}};
    for (auto& c : cases) {
        // Q and ev start non-empty, so the zero sizes after the call prove that they were cleared
        // and not just left alone.
        RealMatrix A(c.rows, c.cols, std::vector<double>(size_t(c.rows) * c.cols, 1.0)), Q(1, 1);
        CxArray ev({{1, 1}});
        EXPECT_EQ(Schur80_head(A, 1, c.opt, Q, ev), c.want) << c.rows << "x" << c.cols << " opt " << c.opt;
        // Sizes are not negative, so a zero sum means that all three are empty.
        EXPECT_EQ(A.rows() + Q.rows() + ev.size(), 0);
        CxMatrix B(c.rows, c.cols, std::vector<complexnum>(size_t(c.rows) * c.cols, {1, 0})), P(1, 1);
        EXPECT_EQ(CxSchur80_head(B, 1, c.opt, P, ev), c.want);
        EXPECT_EQ(B.rows() + P.rows() + ev.size(), 0);
    }
    // Inf/NaN in A.
    RealMatrix A(2, 2, {1, NAN, 0, 1}), Q;
    CxArray ev;
    EXPECT_EQ(Schur_head(A, 1, Q, ev), kx::kInfNaNErr);
    EXPECT_EQ(A.rows(), 0);
    // cmpSV 0: Q is emptied, T still delivered.
    RealMatrix R(2, 2, {0, -1, 1, 0}), Q2(3, 3);
    EXPECT_EQ(Schur_head(R, 0, Q2, ev), 0);
    EXPECT_EQ(Q2.rows(), 0);
    EXPECT_EQ(Q2.cols(), 0);
    ASSERT_EQ(ev.size(), 2);
    EXPECT_NEAR(ev[0].im, 1.0, 1e-15);
    EXPECT_EQ(ev[1].im, -ev[0].im);
    // n = 1 in every order.
    for (int opt = 0; opt <= 4; ++opt) {
        // With a single eigenvalue there is nothing to reorder: T is A itself and Q is exactly 1,
        // not -1.
        RealMatrix S(1, 1, {-2.5}), Q1;
        EXPECT_EQ(Schur80_head(S, 1, opt, Q1, ev), 0);
        EXPECT_EQ(S.at(0, 0), -2.5);
        EXPECT_EQ(Q1.at(0, 0), 1.0);
        EXPECT_EQ(ev[0].re, -2.5);
        EXPECT_EQ(ev[0].im, 0.0);
    }
}

// A resize failure has to reach the caller as the host's own code, with the outputs emptied. The
// codes 7, 9 and 11 differ, so a result cannot be left over from an earlier injection.
TEST(Schur, ResizeFailureGivesTheHostCode)
{
    for (int which = 1; which <= 2; ++which) {
        RealMatrix A(2, 2, {1, 2, 3, 4}), Q;
        CxArray ev;
        qhInjectResizeFailure(which, 7);
        EXPECT_EQ(Schur_head(A, 1, Q, ev), 7) << which;
        EXPECT_EQ(A.rows() + Q.rows() + ev.size(), 0);
    }
    RealMatrix A(2, 2, {1, 2, 3, 4}), Q;
    qhInjectResizeFailure(1, 9);
    EXPECT_EQ(Hessenberg_head(A, 0, 1, Q), 9);
    EXPECT_EQ(A.rows() + Q.rows(), 0);
    RealMatrix X(2, 2, {1, 2, 3, 4});
    RealArray s;
    sizenum lo = -5, hi = -5;
    qhInjectResizeFailure(1, 11);
    EXPECT_EQ(MatrixBalance_head(X, 3, &lo, &hi, s), 11);
    EXPECT_EQ(X.rows() + s.size(), 0);
    // lo and hi keep their starting value of -5 each when the call fails.
    EXPECT_EQ(lo + hi, -10);
}

// Each row holds the complex flag, n, lo, hi, then A, H and Q. The range is zero-based and
// inclusive, so the whole matrix is 0..n-1.
TEST(Hessenberg, MatchesScipyOnWholeAndPartialRanges)
{
    for (auto& row : LoadTable("schur/hessenberg.txt")) {
        const bool cplx = row[0] != 0;
        const int n = int(row[1]), lo = int(row[2]), hi = int(row[3]), w = cplx ? 2 : 1;
        size_t p = 4;
        const size_t nn = size_t(w) * n * n;
        // Guards the three Take calls below against a short or overlong row.
        ASSERT_EQ(row.size(), 4 + 3 * nn);
        auto a = Cx(Take(row, p, nn), cplx);
        auto h = Cx(Take(row, p, nn), cplx);
        auto q = Cx(Take(row, p, nn), cplx);
        std::vector<C> gh, gq;
        errnum e;
        if (cplx) {
            CxMatrix A(n, n, Kx(a)), Q;
            e = CxHessenberg_head(A, lo, hi, Q);
            gh = Cx(A.values()), gq = Cx(Q.values());
        } else {
            std::vector<double> re;
            for (auto z : a) re.push_back(z.real());
            RealMatrix A(n, n, re), Q;
            e = Hessenberg_head(A, lo, hi, Q);
            gh = Cx(A.values(), false), gq = Cx(Q.values(), false);
        }
        const std::string what = std::to_string(n) + " " + std::to_string(lo) + ".." + std::to_string(hi);
        ASSERT_EQ(e, 0) << what;
        EXPECT_LE(Diff(gh, h), 1e-13 * Frob(a)) << what;
        EXPECT_LE(Diff(gq, q), 1e-13 * n) << what;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j + 1 < i; ++j) EXPECT_EQ(gh[i * n + j], C(0)) << what;
        // A range of one row leaves nothing to reduce, so Q must be the identity without any
        // rounding.
        if (lo == hi) { EXPECT_EQ(Diff(gq, Eye(n)), 0.0) << what; }
    }
}

TEST(Hessenberg, RangeAndInputErrors)
{
    struct Case {
        int lo, hi;
    } bad[] = {{2, 1}, {-1, 2}, {0, 3}};
    for (auto& c : bad) {
        RealMatrix A(3, 3, std::vector<double>(9, 1.0)), Q(1, 1);
        EXPECT_EQ(Hessenberg_head(A, c.lo, c.hi, Q), kx::kIndexRangeErr) << c.lo << " " << c.hi;
        EXPECT_EQ(A.rows() + Q.rows(), 0);
        CxMatrix B(3, 3, std::vector<complexnum>(9, {1, 1})), P(1, 1);
        EXPECT_EQ(CxHessenberg_head(B, c.lo, c.hi, P), kx::kIndexRangeErr);
        EXPECT_EQ(B.rows() + P.rows(), 0);
    }
    RealMatrix A(2, 3), Q;
    EXPECT_EQ(Hessenberg_head(A, 0, 1, Q), kx::kNotSquareErr);
    RealMatrix E, Q2;
    // Index 0 does not exist in an empty matrix either, but the empty-array code takes precedence
    // over the range error.
    EXPECT_EQ(Hessenberg_head(E, 0, 0, Q2), kx::kEmptyArrayErr);
    RealMatrix N(2, 2, {1, INFINITY, 0, 1}), Q3;
    EXPECT_EQ(Hessenberg_head(N, 0, 1, Q3), kx::kInfNaNErr);
    EXPECT_EQ(N.rows() + Q3.rows(), 0);
}

// Balancing just permutes rows and columns and scales by powers of two, which adds no rounding
// error, so matrix and scale factors are compared with == instead of a tolerance.
TEST(Balance, EqualsLapackExactly)
{
    for (auto& row : LoadTable("schur/balance.txt")) {
        const bool cplx = row[0] != 0;
        const int job = int(row[1]), n = int(row[2]), w = cplx ? 2 : 1;
        size_t p = 3;
        const size_t nn = size_t(w) * n * n;
        auto a = Take(row, p, nn);
        auto b = Take(row, p, nn);
        // After A and the balanced matrix, p stands at lo and hi; the n scale entries follow them.
        const int lo = int(row[p]), hi = int(row[p + 1]);
        p += 2;
        auto sc = Take(row, p, n);
        // Starting at -1, an index no valid range contains, shows that the call really writes both
        // limits.
        sizenum glo = -1, ghi = -1;
        RealArray s;
        std::vector<double> got;
        errnum e;
        if (cplx) {
            CxMatrix X(n, n, Kx(Cx(a, true)));
            e = CxMatrixBalance_head(X, job, &glo, &ghi, s);
            // Flattened to re, im so that it can be compared directly with the table's doubles.
            for (auto z : X.values()) got.push_back(z.re), got.push_back(z.im);
        } else {
            RealMatrix X(n, n, a);
            e = MatrixBalance_head(X, job, &glo, &ghi, s);
            got = X.values();
        }
        const std::string what = (cplx ? "complex n " : "real n ") + std::to_string(n) + " job " + std::to_string(job);
        ASSERT_EQ(e, 0) << what;
        EXPECT_EQ(got, b) << what;
        EXPECT_EQ(glo, lo) << what;
        EXPECT_EQ(ghi, hi) << what;
        EXPECT_EQ(s.values(), sc) << what;
    }
}

// Every failing call here must empty the scale array and leave lo and hi at 42, so their sum is
// still 84 at the end.
TEST(Balance, Errors)
{
    RealMatrix E;
    RealArray s({1});
    sizenum lo = 42, hi = 42;
    EXPECT_EQ(MatrixBalance_head(E, 3, &lo, &hi, s), kx::kEmptyArrayErr);
    EXPECT_EQ(lo + hi, 84);
    EXPECT_EQ(s.size(), 0);
    RealMatrix R(2, 3);
    EXPECT_EQ(MatrixBalance_head(R, 3, &lo, &hi, s), kx::kNotSquareErr);
    for (int job : {-1, 4}) {
        RealMatrix X(2, 2, {1, 2, 3, 4});
        EXPECT_EQ(MatrixBalance_head(X, job, &lo, &hi, s), kx::kSelectorErr);
        EXPECT_EQ(X.rows() + s.size(), 0);
        CxMatrix Y(2, 2, {{1, 0}, {2, 0}, {3, 0}, {4, 0}});
        EXPECT_EQ(CxMatrixBalance_head(Y, job, &lo, &hi, s), kx::kSelectorErr);
        EXPECT_EQ(Y.rows() + s.size(), 0);
    }
    EXPECT_EQ(lo + hi, 84);
}

// A NaN would stop the process inside the scaling; permuting alone copes with it.
bool gInsideBalance = false;
TEST(Balance, NaNIsRefusedWhenScaling)
{
    // A process stopped from within the call exits with 0: make it a failure.
    std::atexit([] {
        // _Exit ends the process at once with status 1, replacing the 0 it was about to exit with.
        if (gInsideBalance) std::_Exit(1);
    });
    gInsideBalance = true;
    const double nan = std::nan("");
    for (int job : {2, 3}) {
        sizenum lo = 42, hi = 42;
        RealArray s({1});
        RealMatrix X(3, 3, {1, 2, 3, 4, nan, 6, 7, 8, 9});
        EXPECT_EQ(MatrixBalance_head(X, job, &lo, &hi, s), kx::kInfNaNErr);
        EXPECT_EQ(X.rows() + s.size(), 0);
        // The NaN sits in an imaginary part alone, so a check limited to real parts would let it
        // through.
        CxMatrix Y(3, 3, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, nan}, {6, 0}, {7, 0}, {8, 0}, {9, 0}});
        EXPECT_EQ(CxMatrixBalance_head(Y, job, &lo, &hi, s), kx::kInfNaNErr);
        EXPECT_EQ(Y.rows() + s.size(), 0);
        EXPECT_EQ(lo + hi, 84);
    }
    // Jobs 0 and 1 do not scale, so the NaN is accepted and a scale entry still comes back for
    // each row.
    for (int job : {0, 1}) {
        sizenum lo = 42, hi = 42;
        RealArray s;
        RealMatrix X(2, 2, {1, nan, 0, 2});
        EXPECT_EQ(MatrixBalance_head(X, job, &lo, &hi, s), 0);
        EXPECT_EQ(s.size(), 2);
    }
    // Infinities go through the scaling without harm.
    sizenum lo = 0, hi = 0;
    RealArray s;
    RealMatrix X(3, 3, {1, 2, 3, 4, INFINITY, 6, 7, 8, 9});
    EXPECT_EQ(MatrixBalance_head(X, 3, &lo, &hi, s), 0);
    // Must be reset before the test ends, or a normal exit would be turned into a failure. The
    // checks above are EXPECTs, so a failed one still gets here.
    gInsideBalance = false;
}

// Balance, find eigenvectors of the balanced matrix, back-transform them: they are
// eigenvectors of the original matrix.
TEST(EigenVBack, BackTransformedVectorsSolveTheOriginalProblem)
{
    for (auto& row : LoadTable("schur/balance.txt")) {
        const bool cplx = row[0] != 0;
        const int job = int(row[1]), n = int(row[2]), w = cplx ? 2 : 1;
        size_t p = 3;
        auto a = Cx(Take(row, p, size_t(w) * n * n), cplx);
        // Real rows are lifted to complex as well, so this loop exercises the complex routines on
        // the whole table.
        CxMatrix X(n, n, Kx(a));
        RealArray s;
        sizenum lo = 0, hi = 0;
        ASSERT_EQ(CxMatrixBalance_head(X, job, &lo, &hi, s), 0);
        CxArray ev;
        intnum mt = 0, ot = 1;
        errnum d = 0;
        // V starts as a copy of the balanced matrix because the eigenvector call overwrites its
        // input.
        CxMatrix V(n, n, X.values());
        CxEigenValueVector_head(V, &mt, &ot, ev, &d);  // vectors written over V
        ASSERT_EQ(d, 0);
        // The back-transformation needs the same job, lo, hi and s that the balancing used or
        // returned; the 0 selects right eigenvectors.
        ASSERT_EQ(CxEigenVBack_head(V, job, 0, lo, hi, s), 0);
        auto v = Cx(V.values());
        auto av = Mul(a, v, n);
        for (int j = 0; j < n; ++j) {
            double res = 0, nv = 0;
            for (int i = 0; i < n; ++i) {
                res += std::norm(av[i * n + j] - C(ev[j].re, ev[j].im) * v[i * n + j]);
                nv += std::norm(v[i * n + j]);
            }
            // Eigenvectors are the columns of V. Back-transformation changes their lengths, so the
            // residual of A v - lambda v is measured against the norm of v as well as that of A.
            EXPECT_LE(std::sqrt(res), 1e-12 * Frob(a) * std::sqrt(nv)) << "job " << job << " n " << n << " col " << j;
        }
    }
    // Real vectors: the same with the real pair of routines on a real eigenproblem.
    std::vector<double> a{1, 100, 1e4, 1e-2, 2, 100, 1e-4, 1e-2, 3};
    RealMatrix X(3, 3, a);
    RealArray s;
    sizenum lo = 0, hi = 0;
    ASSERT_EQ(MatrixBalance_head(X, 3, &lo, &hi, s), 0);
    CxArray ev;
    CxMatrix Vc;
    intnum ot = 1;
    errnum d = 0;
    EigenValueVector_head(X, &ot, ev, Vc, &d);
    ASSERT_EQ(d, 0);
    auto vc = Cx(Vc.values());
    std::vector<double> re(9), im(9);
    // The back-transformation is a real linear map, so the real routine can be applied to the real
    // and imaginary parts separately and the results recombined.
    for (int i = 0; i < 9; ++i) re[i] = vc[i].real(), im[i] = vc[i].imag();
    RealMatrix Vr(3, 3, re), Vi(3, 3, im);
    ASSERT_EQ(EigenVBack_head(Vr, 3, 0, lo, hi, s), 0);
    ASSERT_EQ(EigenVBack_head(Vi, 3, 0, lo, hi, s), 0);
    for (int j = 0; j < 3; ++j) {
        double res = 0, nv = 0;
        for (int i = 0; i < 3; ++i) {
            C av = 0;
            for (int k = 0; k < 3; ++k) av += a[i * 3 + k] * C(Vr.at(k, j), Vi.at(k, j));
            res += std::norm(av - C(ev[j].re, ev[j].im) * C(Vr.at(i, j), Vi.at(i, j)));
            nv += std::norm(C(Vr.at(i, j), Vi.at(i, j)));
        }
        // 1e4 stands for the norm of a, which its largest entry dominates.
        EXPECT_LE(std::sqrt(res), 1e-12 * 1e4 * std::sqrt(nv)) << j;
    }
}

TEST(EigenVBack, ChecksAndBadScaleEntries)
{
    // 3 x 3 balanced with rows 0 and 2 isolated: scale entries 0 and 2 are row numbers.
    const double bad[] = {NAN, 0.0, 4.0, 2.5, -1.0, INFINITY};
    for (int cplx = 0; cplx < 2; ++cplx)
        for (int job : {1, 3})
            for (double b : bad) {
                RealArray s({b, 1.0, 3.0});
                errnum e;
                int rows;
                if (cplx) {
                    CxMatrix V(3, 3, std::vector<complexnum>(9, {1, 1}));
                    e = CxEigenVBack_head(V, job, 0, 1, 1, s);
                    rows = V.rows();
                } else {
                    RealMatrix V(3, 3, std::vector<double>(9, 1.0));
                    e = EigenVBack_head(V, job, 0, 1, 1, s);
                    rows = V.rows();
                }
                EXPECT_EQ(e, kx::kIndexRangeErr) << b << " job " << job;
                EXPECT_EQ(rows, 0);
            }
    // Scaling-only and no-op jobs do not read the permutation entries.
    RealArray s({4.0, 2.0, 0.0});
    RealMatrix V(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(EigenVBack_head(V, 0, 0, 1, 1, s), 0);
    EXPECT_EQ(V.values(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(EigenVBack_head(V, 2, 1, 0, 1, s), 0);  // left vectors: rows 0, 1 divided by 4, 2
    // Row 0 is divided by 4 and row 1 by 2, so 1 becomes 0.25 and 4 becomes 2. Row 2 is outside
    // lo..hi and stays. Powers of two make the exact comparison valid.
    EXPECT_EQ(V.values(), (std::vector<double>{0.25, 0.5, 0.75, 2, 2.5, 3, 7, 8, 9}));
    // Job 1 with a valid permutation: rows 0 and 2 swapped back.
    RealArray sp({3.0, 1.0, 3.0});
    RealMatrix W(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(EigenVBack_head(W, 1, 0, 1, 1, sp), 0);
    EXPECT_EQ(W.values(), (std::vector<double>{7, 8, 9, 4, 5, 6, 1, 2, 3}));

    RealArray s3({1, 1, 1}), s2({1, 1});
    RealMatrix R(2, 3), E, M(3, 3, std::vector<double>(9, 1.0));
    // Shape, emptiness and scale length are checked even for job 0, which would not change the
    // vectors.
    EXPECT_EQ(EigenVBack_head(R, 0, 0, 0, 1, s3), kx::kNotSquareErr);
    EXPECT_EQ(EigenVBack_head(E, 0, 0, 0, 0, s3), kx::kEmptyArrayErr);
    EXPECT_EQ(EigenVBack_head(M, 0, 0, 0, 2, s2), kx::kSizeMismatchErr);
    EXPECT_EQ(M.rows(), 0);
    RealMatrix M2(3, 3, std::vector<double>(9, 1.0));
    EXPECT_EQ(EigenVBack_head(M2, 4, 0, 0, 2, s3), kx::kSelectorErr);
    RealMatrix M3(3, 3, std::vector<double>(9, 1.0));
    EXPECT_EQ(EigenVBack_head(M3, 2, 0, 2, 1, s3), kx::kInternalErr);  // a range LAPACK refuses
    EXPECT_EQ(M3.rows(), 0);
}

namespace {
// Selection callbacks for the two entry points. The real form receives the real and imaginary
// parts through separate pointers, the complex form one pointer to the whole number. The
// comparison is strict, so a zero real part is not selected.
la_logical PositiveReal(const double* wr, const double*) { return *wr > 0; }
la_logical CxPositiveReal(const complexnum* w) { return w->re > 0; }
}  // namespace

// A selection predicate moves the selected eigenvalues to the front and reports their count.
TEST(Schur, SelectorLeadsAndCountsTheSelected)
{
    const std::vector<double> a{-2, 1, 0, 0, 3, 1, 0, 0, -1};  // eigenvalues -2, 3, -1
    std::vector<double> t(9), q(9);
    std::vector<complexnum> ev(3);
    sizenum sel = -1;
    // The predicate is passed as an untyped pointer, so the compiler cannot check its signature:
    // qxSchur needs the two-pointer form and qxCxSchur the one-pointer form.
    ASSERT_EQ(qxSchur(a.data(), 3, 0, reinterpret_cast<void*>(&PositiveReal), &sel, q.data(), t.data(), ev.data()), 0);
    EXPECT_EQ(sel, 1);
    EXPECT_NEAR(ev[0].re, 3.0, 1e-14);
    std::vector<complexnum> ca, ct(9), cq(9);
    // Multiplying the matrix by 1 + 0.5i multiplies its eigenvalues too, so 3 becomes 3 + 1.5i and
    // is again the one with a positive real part.
    for (double v : a) ca.push_back({v, 0.5 * v});
    sel = -1;
    ASSERT_EQ(qxCxSchur(ca.data(), 3, 0, reinterpret_cast<void*>(&CxPositiveReal), &sel, cq.data(), ct.data(), ev.data()),
              0);
    EXPECT_EQ(sel, 1);
    EXPECT_NEAR(ev[0].re, 3.0, 1e-14);
    EXPECT_NEAR(ev[0].im, 1.5, 1e-14);
    // With ordering after the selection the whole list is sorted; the count still stands.
    sel = -1;
    // Order 1 rearranges the list to -2, -1, 3, so the selected value 3 ends up last while sel
    // stays 1. After such a call the count no longer says which entries were selected.
    ASSERT_EQ(qxSchur(a.data(), 3, 1, reinterpret_cast<void*>(&PositiveReal), &sel, q.data(), t.data(), ev.data()), 0);
    EXPECT_EQ(sel, 1);
    EXPECT_NEAR(ev[0].re, -2.0, 1e-14);
    EXPECT_NEAR(ev[2].re, 3.0, 1e-14);
}
