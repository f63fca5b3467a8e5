// QR decompositions: Householder with and without pivoting against numpy/scipy, the
// rotation forms on full-rank and rank-deficient matrices, and the entry points'
// shapes, emptying and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "LinAlgTestSupport.h"
#include "kestrel/linalg.h"
#include "linalg/CxArith.h"
#include "linalg/QR.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using kxtest::CxMatrix;
using kxtest::RealMatrix;
using latest::Row;
using latest::Take;

namespace {

using IntMatrix = kxtest::Array2D<Int2D>;

// Overloads on the element type let the matrix helpers below serve real and complex factors with
// one body; for real values conjugation changes nothing.
inline complexnum ConjOf(complexnum v) { return kxla::Conj(v); }
inline double ConjOf(double v) { return v; }
// The general template has no body, so only the two specialisations that follow can be used.
template <class T> T Sub(T a, T b);
template <> inline double Sub(double a, double b) { return a - b; }
template <> inline complexnum Sub(complexnum a, complexnum b) { return {a.re - b.re, a.im - b.im}; }

template <class T>
bool SameValues(const std::vector<T>& a, const std::vector<T>& b)
{
    // The sizes are compared first, because the loop indexes both vectors by the length of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!latest::SameBits(a[i], b[i])) return false;
    return true;
}

// Frobenius norm of a row-major matrix.
template <class T>
double Fro(const std::vector<T>& a)
{
    // Sums the squared moduli, so real and complex matrices are measured alike.
    // ExpectFactorisation uses it both for the residual and for its scale.
    double s = 0;
    for (const T& v : a) s += latest::Abs(v) * latest::Abs(v);
    return std::sqrt(s);
}

// C (m x p) = op(A) B with A m x k (or k x m conjugate-transposed).
template <class T>
std::vector<T> Mul(const std::vector<T>& A, int m, int k, const std::vector<T>& B, int p, bool adjointA = false)
{
    std::vector<T> C(size_t(m) * p, T{});
    for (int i = 0; i < m; ++i)
        for (int l = 0; l < k; ++l) {
            // In the adjoint case A is stored as k x m, so element (i, l) of the operator is the
            // conjugate of the stored element (l, i), found at l * m + i.
            const T a = adjointA ? ConjOf(A[size_t(l) * m + i]) : A[size_t(i) * k + l];
            // Row i of C gathers a multiple of row l of B for each l, which is why C has to start
            // at zero.
            for (int j = 0; j < p; ++j) C[size_t(i) * p + j] = kxla::Add(C[size_t(i) * p + j], kxla::Mul(a, B[size_t(l) * p + j]));
        }
    return C;
}

// Largest deviation of Q^H Q from the identity, for a Q of m rows and q columns. A tall Q from the
// economy form passes as well, because only its columns have to be orthonormal.
template <class T>
double IdentityErr(const std::vector<T>& Q, int m, int q)
{
    // The product is q x q and sums over the m rows, so the same Q is passed once as the adjoint
    // and once as it stands.
    auto G = Mul(Q, q, m, Q, q, true);
    double e = 0;
    for (int i = 0; i < q; ++i)
        for (int j = 0; j < q; ++j) {
            T want{};
            // The null pointer carries just the element type, so that the overload of One for T is
            // chosen.
            if (i == j) want = kxla::One(static_cast<T*>(nullptr));
            e = std::fmax(e, latest::Diff(G[size_t(i) * q + j], want));
        }
    return e;
}

// A with its columns reordered: column i of the result is column pv[i] of A.
template <class T>
std::vector<T> Permuted(const std::vector<T>& A, int m, int n, const std::vector<int>& pv)
{
    // With pv = {1, 0} the two columns change places; the identity order returns A unchanged.
    std::vector<T> out(A.size());
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) out[size_t(i) * n + j] = A[size_t(i) * n + pv[j]];
    return out;
}

// Q R reproduces A (A P), Q has orthonormal columns, R is exactly 0 below its diagonal.
template <class T>
void ExpectFactorisation(const std::vector<T>& AP, int m, int n, const std::vector<T>& Q, int qcols,
                         const std::vector<T>& R, int rrows, const char* what)
{
    // Only the first qcols rows of R take part, as many as Q has columns.
    auto QR = Mul(Q, m, qcols, std::vector<T>(R.begin(), R.begin() + size_t(qcols) * n), n);
    std::vector<T> d(AP.size());
    for (size_t i = 0; i < d.size(); ++i) d[i] = Sub(QR[i], AP[i]);
    // The residual is measured against the norm of the matrix itself, so the limit does not depend
    // on the scale of the entries.
    EXPECT_LE(Fro(d), 1e-13 * Fro(AP)) << what;
    EXPECT_LE(IdentityErr(Q, m, qcols), 1e-13) << what;
    // The inner bound min(i, n) keeps rows below a tall R's square part inside its n columns. A
    // caller that passes rrows = 0 turns this check off.
    for (int i = 0; i < rrows; ++i)
        for (int j = 0; j < std::min(i, n); ++j) EXPECT_EQ(latest::Abs(R[size_t(i) * n + j]), 0.0) << what;
}

// Expects the row after its first three numbers: A, the k diagonal moduli without pivoting, the k
// with pivoting, then the n pivot indices. One row drives six calls, pivoting off and on with each
// of the three values of opt.
template <class T, class Matrix, class Call>
void CheckHouseholder(Row& r, int m, int n, Call call)
{
    const int k = std::min(m, n);
    auto A = Take<T>(r, size_t(m) * n);
    auto diag = r.Real(k), diagP = r.Real(k);
    std::vector<int> piv;
    // The table yields the indices as doubles; they are converted so that they can be compared
    // with the order read from P.
    for (double p : r.Real(n)) piv.push_back(int(p));
    for (int pivot = 0; pivot < 2; ++pivot)
        for (int opt = 0; opt < 3; ++opt) {
            Matrix a(m, n, A), q, rr;
            // P starts as 1x1, so the call without pivoting has something to empty.
            IntMatrix P(1, 1);
            ASSERT_EQ(call(a, pivot, opt, P, q, rr), 0) << m << "x" << n << " opt " << opt;
            // Option 0 is the full form, 1 the economy form, and 2 gives an economy R with no Q.
            // For a 3x2 matrix: 0 gives Q 3x3 and R 3x2, 1 gives Q 3x2 and R 2x2, 2 gives an empty
            // Q and R 2x2.
            const int qcols = opt == 0 ? m : k, rrows = opt == 0 ? m : k;
            ASSERT_EQ(q.rows(), opt == 2 ? 0 : m);
            ASSERT_EQ(q.cols(), opt == 2 ? 0 : qcols);
            ASSERT_EQ(rr.rows(), rrows);
            ASSERT_EQ(rr.cols(), n);
            EXPECT_TRUE(SameValues(a.values(), A));  // A is input only
            std::vector<int> pv(n);
            // Without pivoting the order stays the identity, so the factorisation check below can
            // use Permuted in both cases.
            for (int i = 0; i < n; ++i) pv[i] = i;
            if (pivot) {
                ASSERT_EQ(P.rows(), n);
                ASSERT_EQ(P.cols(), n);
                // One 1 per row and column, at (pv[i], i).
                for (int j = 0; j < n; ++j) {
                    // Column j of P has its 1 in the row that names the column of A moved to place
                    // j. For the order {1, 0}, P(1, 0) and P(0, 1) are 1.
                    int ones = 0;
                    for (int i = 0; i < n; ++i) {
                        if (P.at(i, j) == 1) {
                            ones++;
                            pv[j] = i;
                        } else {
                            EXPECT_EQ(P.at(i, j), 0);
                        }
                    }
                    EXPECT_EQ(ones, 1);
                }
                // Comparing with the stored order also rules out two columns of P with their 1 in
                // the same row, which the count per column alone would not notice.
                EXPECT_EQ(pv, piv) << m << "x" << n;
            } else {
                EXPECT_EQ(P.rows() + P.cols(), 0);
            }
            const auto R = rr.values();
            const auto& want = pivot ? diagP : diag;
            for (int i = 0; i < k; ++i)
                EXPECT_NEAR(latest::Abs(R[size_t(i) * n + i]), want[i], 1e-13 * want[0]) << m << "x" << n;
            // This loop has work just for the full form of a tall matrix, where rrows is m; in the
            // other cases rrows equals k.
            for (int i = k; i < rrows; ++i)
                for (int j = 0; j < n; ++j) EXPECT_EQ(latest::Abs(R[size_t(i) * n + j]), 0.0);
            // Option 2 returns no Q, so there is no product to check and its R is covered by the
            // diagonal alone.
            if (opt != 2) ExpectFactorisation(Permuted(A, m, n, pv), m, n, q.values(), qcols, R, rrows, "householder");
        }
}

}  // namespace

TEST(HouseholderQR, EveryOptionMatchesNumpyAndScipy)
{
    for (const auto& line : kxtest::LoadTable("linalg/qr.txt")) {
        Row r(line);
        int cx = r.Int(), m = r.Int(), n = r.Int();
        // The first number of a row marks it as complex or real, which decides how the rest must
        // be read.
        if (cx)
            CheckHouseholder<complexnum, CxMatrix>(r, m, n, CxQRDecH);
        else
            CheckHouseholder<double, RealMatrix>(r, m, n, QRDecH);
    }
}

TEST(HouseholderQR, OlderEntryPointsGiveTheFullForm)
{
    const auto rows = kxtest::LoadTable("linalg/qr.txt");
    for (const auto& line : rows) {
        Row r(line);
        int cx = r.Int(), m = r.Int(), n = r.Int();
        if (cx) {
            // The matrix is read once per row and then reused; reading it inside the loop would
            // move on to the numbers after it.
            auto A = r.Cx(size_t(m) * n);
            // alg is not read by the complex form: every value is Householder.
            for (intnum alg : {0, 1, 2, 7}) {
                CxMatrix a(m, n, A), q, rr;
                errnum err = 99;
                ASSERT_EQ(Cxqrd_head(a, &alg, q, rr, &err), 0);
                ASSERT_EQ(err, 0);
                // The full form holds m * m + m * n elements. For a 3x2 matrix that is 15, where
                // the economy form would hold 10.
                ASSERT_EQ(q.rows() * q.cols() + rr.rows() * rr.cols(), m * m + m * n);
                ExpectFactorisation(A, m, n, q.values(), m, rr.values(), m, "Cxqrd_head");
            }
        } else {
            auto A = r.Real(size_t(m) * n);
            for (intnum alg : {0, 1, 2}) {
                RealMatrix a(m, n, A), q, rr;
                errnum err = 99;
                ASSERT_EQ(qrd_head(a, &alg, q, rr, &err), 0);
                ASSERT_EQ(err, 0);
                ASSERT_EQ(q.rows(), m);
                ASSERT_EQ(rr.cols(), n);
                // The exact zeros below the diagonal are required of Householder, alg 0, alone;
                // for the two rotation forms the row count 0 leaves them unchecked.
                ExpectFactorisation(A, m, n, q.values(), m, rr.values(), alg == 0 ? m : 0, "qrd_head");
            }
        }
    }
}

TEST(HouseholderQR, CoreNullOutputsAndCallerWorkspace)
{
    const std::vector<double> A = {1, 2, 3, 4, 5, 6};  // 3 x 2
    for (int eco = 0; eco < 2; ++eco) {
        // The buffers have the full size in both rounds. The economy form needs 6 elements of Q
        // and 4 of R, so the -1 in the tail also takes part in the comparisons below.
        std::vector<double> Q(9, -1), R(6, -1), Q2(9, -1), R2(6, -1);
        // The cast is acceptable only as long as the core leaves its input alone when R is given,
        // because A is a const vector.
        ASSERT_EQ(qxQRWithoutPivot(const_cast<double*>(A.data()), 3, 2, eco, Q.data(), R.data()), 0);
        // R over A, Q formed from the private work matrix.
        std::vector<double> over = A;
        ASSERT_EQ(qxQRWithoutPivot(over.data(), 3, 2, eco, Q2.data(), nullptr), 0);
        // R is 2x2 in the economy form and 3x2 in the full form; the entries of over beyond that
        // are not compared.
        const size_t rn = eco ? 4 : 6;
        EXPECT_TRUE(std::equal(R.begin(), R.begin() + rn, over.begin()));
        EXPECT_EQ(Q, Q2);
        // No Q: the same R.
        std::vector<double> R3(6, -1);
        ASSERT_EQ(qxQRWithoutPivot(const_cast<double*>(A.data()), 3, 2, eco, nullptr, R3.data()), 0);
        // Without Q the values need to agree only to 1e-15, whereas the other variants are
        // compared exactly.
        for (size_t i = 0; i < rn; ++i) EXPECT_NEAR(R3[i], R[i], 1e-15);
        // The caller's workspace: a query that writes nothing else, then the same result.
        sizenum need = 0;
        std::vector<double> Q4(9, -1), R4(6, -1);
        // A null workspace with a size pointer is a query: it stores the required size and must
        // leave Q and R at -1.
        ASSERT_EQ(qxQRWithoutPivot_workspace(const_cast<double*>(A.data()), 3, 2, eco, Q4.data(), R4.data(), nullptr,
                                             &need), 0);
        EXPECT_EQ(Q4, std::vector<double>(9, -1));
        EXPECT_EQ(R4, std::vector<double>(6, -1));
        ASSERT_GT(need, 0);
        // The size counts elements, not bytes, since it is used directly as the length of a vector
        // of double.
        std::vector<double> work(need);
        ASSERT_EQ(qxQRWithoutPivot_workspace(const_cast<double*>(A.data()), 3, 2, eco, Q4.data(), R4.data(),
                                             work.data(), nullptr), 0);
        EXPECT_EQ(Q4, Q);
        EXPECT_EQ(R4, R);
    }
    // Pivoting moves the nonzero column first; R null writes R over A.
    std::vector<double> P = {0, 1, 0, 1}, Qp(4);
    sizenum pvt[2] = {7, 7};
    // The matrix has the rows 0 1 and 0 1. Column 1 has norm sqrt(2) and column 0 has norm 0, so
    // the order becomes {1, 0}, the first diagonal element has modulus sqrt(2), and the element
    // below it is exactly 0.
    ASSERT_EQ(qxQRWithPivot(P.data(), 2, 2, 0, pvt, Qp.data(), nullptr), 0);
    EXPECT_EQ(pvt[0], 1);
    EXPECT_EQ(pvt[1], 0);
    EXPECT_NEAR(std::fabs(P[0]), std::sqrt(2.0), 1e-15);
    EXPECT_EQ(P[2], 0.0);
}

TEST(HouseholderQR, CoreRefusals)
{
    std::vector<double> A = {1, NAN, 3, 4}, Q(4, -1), R(4, -1);
    sizenum rank = -5, pvt[2] = {-1, -1};
    EXPECT_EQ(qxQRWithoutPivot(A.data(), 2, 2, 0, Q.data(), R.data()), kx::kInfNaNErr);
    EXPECT_EQ(qxQRWithPivot(A.data(), 2, 2, 0, pvt, Q.data(), R.data()), kx::kInfNaNErr);
    EXPECT_EQ(qxQR(A.data(), 2, 2, 0, Q.data(), R.data(), &rank), kx::kInfNaNErr);
    // The three refused calls above share these buffers, so the -1 values show that none of them
    // wrote before the NaN was found.
    EXPECT_EQ(Q, std::vector<double>(4, -1));
    EXPECT_EQ(R, std::vector<double>(4, -1));
    EXPECT_EQ(pvt[0], -1);
    // The matrix still contains the NaN here, so the selector code shows that the selector is
    // checked before the values.
    EXPECT_EQ(qxQR(A.data(), 2, 2, 3, Q.data(), R.data(), &rank), kx::kSelectorErr);
    A[1] = 2;
    EXPECT_EQ(qxQR(A.data(), 2, 2, 0, Q.data(), R.data(), &rank), 0);
    EXPECT_EQ(rank, -5);  // the Householder form counts no rank
    // Both rotation cores have the same signature, which lets one loop call them through a
    // function pointer.
    for (auto core : {qxQRbyGivens, qxQRbyFastGivens}) {
        EXPECT_EQ(core(A.data(), 0, 2, Q.data(), R.data(), &rank), kx::kEmptyArrayErr);
        EXPECT_EQ(core(A.data(), 2, 0, Q.data(), R.data(), &rank), kx::kEmptyArrayErr);
    }
    std::vector<complexnum> C = {{1, 0}, {0, INFINITY}};
    std::vector<complexnum> CQ(4), CR(4);
    // The infinity sits in an imaginary part, so both parts have to be examined. Selector 5 is not
    // what gets reported here.
    EXPECT_EQ(qxCxQR(C.data(), 1, 2, 5, CQ.data(), CR.data()), kx::kInfNaNErr);
    EXPECT_EQ(qxCxQRWithPivot(C.data(), 1, 2, 1, pvt, CQ.data(), CR.data()), kx::kInfNaNErr);
    EXPECT_EQ(qxCxQRWithoutPivot(C.data(), 0, 2, 1, CQ.data(), CR.data()), kx::kEmptyArrayErr);
    // Each workspace refused in turn.
    for (int k = 1; k <= 4; ++k) {
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxQRWithPivot(A.data(), 2, 2, 0, pvt, Q.data(), R.data()), kx::kOutOfMemoryErr) << k;
        kx::InjectAllocFailure(k);
        // A 1x1 shape reads only the first element, which is finite, so the infinity in the second
        // does not get in the way of the allocation error.
        EXPECT_EQ(qxCxQRWithoutPivot(C.data(), 1, 1, 0, CQ.data(), CR.data()), kx::kOutOfMemoryErr) << k;
        // Only the first two allocations are refused for this core; for k = 3 and 4 the first is
        // used again. The injection is armed anew before each call.
        kx::InjectAllocFailure(k <= 2 ? k : 1);
        EXPECT_EQ(qxQRbyFastGivens(A.data(), 2, 2, Q.data(), R.data(), &rank), kx::kOutOfMemoryErr) << k;
        kx::InjectAllocFailure(0);
    }
}

TEST(RotationQR, GeneratorsGiveTheirRotations)
{
    // In each case the factor that belongs to the larger entry is positive: (-4, 3) gives c = 0.8
    // and s = -0.6, while (3, -4) gives c = -0.6 and s = 0.8.
    struct Case { double x1, x2, c, s; } cases[] = {
        {0, 3, 0, 1}, {-4, 3, 0.8, -0.6}, {5, 0, 1, 0}, {3, -4, -0.6, 0.8}, {2, 2, std::sqrt(0.5), std::sqrt(0.5)},
    };
    for (const Case& k : cases) {
        double c = 9, s = 9;
        EXPECT_EQ(qxGivens(k.x1, k.x2, &c, &s), 0);
        EXPECT_NEAR(c, k.c, 3e-16) << k.x1 << " " << k.x2;
        EXPECT_NEAR(s, k.s, 3e-16) << k.x1 << " " << k.x2;
        // A few roundings from the exact values; the rotation zeroes the second entry.
        EXPECT_NEAR(-s * k.x1 + c * k.x2, 0.0, 1e-15);
    }
    intnum type = 0;
    double a, b, d1 = 1, d2 = 1;
    // For the pair (1, 2) with unit weights a = -1/2 and b = 1/2, and both weights grow by the
    // factor 1 + 1/4 to 1.25.
    qxFastGivens(1, 2, &type, &a, &b, &d1, &d2);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(a, -0.5);
    EXPECT_EQ(b, 0.5);
    EXPECT_EQ(d1, 1.25);
    EXPECT_EQ(d2, 1.25);
    // |x1| > |x2|: the inverted form; x2 = 0: the identity.
    d1 = 1, d2 = 2;
    qxFastGivens(4, 1, &type, &a, &b, &d1, &d2);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(a, -0.25);
    // Applying a to the pair must cancel the second entry: -0.25 * 4 + 1 = 0, exact in binary.
    EXPECT_EQ(a * 4 + 1, 0.0);
    qxFastGivens(4, 0, &type, &a, &b, &d1, &d2);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
}

TEST(RotationQR, RankAndOrthogonalFactorsOnFullAndDeficientMatrices)
{
    auto cases = kxtest::LoadTable("linalg/rotqr.txt");
    // The Part's own cases: a second column that vanishes after column 0, a zero first
    // column, and a wide matrix whose last column is not processed.
    cases.push_back({3, 2, 1, 1, 2, 0, 0, 0, 0});
    // The first three numbers are m, n and the rank. Here column 0 is zero and column 1 is (1, 2,
    // 3), so the rank is 1 and the first pivot has to come from column 1.
    cases.push_back({3, 2, 1, 0, 1, 0, 2, 0, 3});
    cases.push_back({2, 3, 2, 1, 2, 3, 4, 5, 7});
    for (const auto& line : cases) {
        Row r(line);
        int m = r.Int(), n = r.Int(), rank = r.Int();
        auto A = r.Real(size_t(m) * n);
        for (auto core : {qxQRbyGivens, qxQRbyFastGivens}) {
            // The core takes a non-const pointer, so it works on a copy that is compared with A
            // afterwards; the outputs start at -1 to expose elements left unwritten.
            std::vector<double> a = A, Q(size_t(m) * m, -1), R(size_t(m) * n, -1);
            sizenum got = -1;
            ASSERT_EQ(core(a.data(), m, n, Q.data(), R.data(), &got), 0);
            EXPECT_EQ(got, rank) << m << "x" << n;
            EXPECT_EQ(a, A);
            // The triangle check is switched off with 0, because the loop below tests the rows
            // under the rank instead.
            ExpectFactorisation(A, m, n, Q, m, R, 0, "rotations");
            // Below the pivot rows every processed column is exactly 0.
            for (int i = rank; i < m; ++i)
                for (int j = 0; j < std::min(n, m); ++j) EXPECT_EQ(R[size_t(i) * n + j], 0.0) << m << "x" << n;
            if (A[0] == 0 && A[n] == 0) {  // a zero first column is skipped
                for (int i = 0; i < m; ++i) EXPECT_EQ(R[size_t(i) * n], 0.0);
            }
            // R null: A becomes R.
            std::vector<double> over = A, Q2(size_t(m) * m);
            // Writing R over the input must give the same values as a separate R, compared
            // exactly.
            ASSERT_EQ(core(over.data(), m, n, Q2.data(), nullptr, &got), 0);
            EXPECT_EQ(over, R);
        }
    }
}

TEST(QREntryPoints, RefusalsEmptyEveryOutput)
{
    RealMatrix empty(0, 3), nan(2, 2, {1, NAN, 0, 1}), good(2, 2, {1, 2, 3, 4});
    // The cases pair each fault with different pivot and option values, so the emptying is tested
    // for the permutation both requested and not.
    struct Case { RealMatrix* a; intnum pvt, opt; errnum want; } cases[] = {
        {&empty, 1, 0, kx::kEmptyArrayErr},
        {&good, 0, 3, kx::kSelectorErr},
        {&good, 1, -1, kx::kSelectorErr},
        {&nan, 1, 1, kx::kInfNaNErr},
        {&nan, 0, 0, kx::kInfNaNErr},
    };
    for (const Case& c : cases) {
        // Each output starts as 2x2, so the sum of the six sizes falls from 12 to 0 only if all
        // three are emptied.
        RealMatrix q(2, 2), r(2, 2);
        IntMatrix p(2, 2);
        EXPECT_EQ(QRDecH(*c.a, c.pvt, c.opt, p, q, r), c.want);
        EXPECT_EQ(q.rows() + q.cols() + r.rows() + r.cols() + p.rows() + p.cols(), 0);
    }
    CxMatrix cnan(1, 1, {{NAN, 0}}), cq(1, 1), cr(1, 1);
    IntMatrix cp(1, 1);
    EXPECT_EQ(CxQRDecH(cnan, 1, 0, cp, cq, cr), kx::kInfNaNErr);
    EXPECT_EQ(cq.rows() + cr.rows() + cp.rows(), 0);

    // The older pair: the code in dsperr, function result 0.
    for (intnum alg : {0, 5}) {
        RealMatrix q(1, 1), r(1, 1);
        errnum err = 0;
        // alg 0 runs with the empty matrix and alg 5 with the good one, so each call has a single
        // reason to fail.
        EXPECT_EQ(qrd_head(alg == 0 ? empty : good, &alg, q, r, &err), 0);
        EXPECT_EQ(err, alg == 0 ? kx::kEmptyArrayErr : kx::kSelectorErr);
        EXPECT_EQ(q.rows() + r.rows() + q.cols() + r.cols(), 0);
    }
    CxMatrix cempty(3, 0);
    errnum err = 0;
    intnum alg = 0;
    EXPECT_EQ(Cxqrd_head(cempty, &alg, cq, cr, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);

    // The pivot vector refused.
    RealMatrix q, r;
    IntMatrix p;
    // The first allocation of a pivoting call is refused while the matrix itself is valid.
    kx::InjectAllocFailure(1);
    EXPECT_EQ(QRDecH(good, 1, 0, p, q, r), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(q.rows() + r.rows(), 0);
}

TEST(QREntryPoints, ResizeFailuresReturnTheHostCode)
{
    RealMatrix a(3, 2, {1, 2, 3, 4, 5, 6});
    CxMatrix ca(2, 2, {{1, 0}, {0, 1}, {2, 0}, {1, 1}});
    // Q, R and (pivoting) the permutation: each sizing refused in turn.
    for (int k = 1; k <= 3; ++k) {
        RealMatrix q, r;
        CxMatrix cq, cr;
        IntMatrix p(1, 1);
        // The first argument picks the sizing that fails and the second is the code the host then
        // gives. Distinct codes for the calls show that each result comes from its own failure.
        qhInjectResizeFailure(k, 4242);
        EXPECT_EQ(QRDecH(a, 1, 0, p, q, r), 4242) << k;
        // P started as 1x1 and must be empty as well, even when an output sized before the failure
        // had already succeeded.
        EXPECT_EQ(q.rows() + r.rows() + p.rows(), 0);
        qhInjectResizeFailure(k, 4343);
        EXPECT_EQ(CxQRDecH(ca, 1, 1, p, cq, cr), 4343) << k;
        EXPECT_EQ(cq.rows() + cr.rows() + p.rows(), 0);
        // Turns the injection off, so that the matrices made in the next round can be sized.
        qhInjectResizeFailure(0, 0);
    }
    for (int k = 1; k <= 2; ++k) {
        RealMatrix q, r;
        CxMatrix cq, cr;
        errnum err = 0;
        intnum alg = 1;
        qhInjectResizeFailure(k, 4444);
        // The older form reports a sizing failure twice: the host's code as the function result,
        // and the library's own memory code in err.
        EXPECT_EQ(qrd_head(a, &alg, q, r, &err), 4444);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        EXPECT_EQ(q.rows() + r.rows(), 0);
        qhInjectResizeFailure(k, 4545);
        EXPECT_EQ(Cxqrd_head(ca, &alg, cq, cr, &err), 4545);
        EXPECT_EQ(cq.rows() + cr.rows(), 0);
        qhInjectResizeFailure(0, 0);
    }
}

TEST(QREntryPoints, CountsBeyondInt32AreRefusedBeforeAnythingIsWritten)
{
    // A 65536 x 1 matrix asks for a 2^32-element Q; 1 x 65536 with pivoting for a
    // 2^32-element permutation.
    RealMatrix tall(65536, 1, std::vector<double>(65536, 1.0)), wide(1, 65536, std::vector<double>(65536, 1.0));
    RealMatrix q, r;
    IntMatrix p;
    errnum err = 0;
    intnum alg = 0;
    // Here the function result carries the code too, unlike the refusals of empty or unknown
    // input, where it is 0.
    EXPECT_EQ(qrd_head(tall, &alg, q, r, &err), kx::kOutOfMemoryErr);
    EXPECT_EQ(err, kx::kOutOfMemoryErr);
    // Option 2 asks for no Q and R is just 1 x 65536, so the permutation alone is what cannot be
    // counted.
    EXPECT_EQ(QRDecH(wide, 1, 2, p, q, r), kx::kOutOfMemoryErr);
    EXPECT_EQ(q.rows() + r.rows() + p.rows(), 0);
}

TEST(QREntryPoints, SharedHandles)
{
    const std::vector<double> A = {2, 1, 1, 3, 0, 1};  // 2 x 3
    RealMatrix ref(2, 3, A), q0, r0;
    IntMatrix p0;
    // A run with separate handles gives the reference values for the shared run that follows.
    ASSERT_EQ(QRDecH(ref, 1, 0, p0, q0, r0), 0);
    RealMatrix a(2, 3, A), q;
    IntMatrix p;
    // The input is also the handle for R, so its values must have been consumed before R is stored
    // there. The results have to equal the reference exactly.
    ASSERT_EQ(QRDecH(a, 1, 0, p, q, a), 0);
    EXPECT_EQ(a.values(), r0.values());
    EXPECT_EQ(q.values(), q0.values());
    RealMatrix b(2, 3, A), r;
    errnum err = 1;
    intnum alg = 2;
    ASSERT_EQ(qrd_head(b, &alg, b, r, &err), 0);
    ASSERT_EQ(err, 0);
    // The check uses the saved values in A, because b now holds Q.
    ExpectFactorisation(A, 2, 3, b.values(), 2, r.values(), 0, "Q over A");
    // One handle for both Q and R of a tall matrix would overflow R's block: refused.
    RealMatrix t(3, 1, {1, 2, 3}), qr;
    IntMatrix pp;
    // For the 3x1 matrix Q would need 9 elements and R needs 3, so the two cannot live in one
    // block.
    EXPECT_EQ(qrd_head(t, &alg, qr, qr, &err), 0);
    EXPECT_EQ(err, kx::kSizeMismatchErr);
    EXPECT_EQ(qr.rows() + qr.cols(), 0);
    CxMatrix ct(3, 1, {{1, 0}, {2, 0}, {3, 0}}), cqr;
    // The complex form returns the code directly, and the permutation must be empty along with the
    // shared output.
    EXPECT_EQ(CxQRDecH(ct, 1, 0, pp, cqr, cqr), kx::kSizeMismatchErr);
    EXPECT_EQ(cqr.rows() + cqr.cols() + pp.rows(), 0);
}
