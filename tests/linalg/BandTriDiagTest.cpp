// Band and tridiagonal systems against scipy, with the check order, emptying and the
// refusal of pivots no factorisation could have produced.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "LinAlgTestSupport.h"
#include "kestrel/linalg.h"
#include "linalg/QR.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::IntArray;
using kxtest::RealArray;
using kxtest::RealMatrix;
using latest::Row;
using latest::Take;

namespace {

// Largest error relative to the largest element of want.
template <class T>
double RelMaxErr(const std::vector<T>& got, const std::vector<T>& want)
{
    // The largest size in want is the divisor, so want needs at least one nonzero element. got
    // must be at least as long as want, because the loop runs over want's length.
    double scale = 0, e = 0;
    for (const T& w : want) scale = std::fmax(scale, latest::Abs(w));
    for (size_t i = 0; i < want.size(); ++i) e = std::fmax(e, latest::Diff(got[i], want[i]));
    return e / scale;
}

// Copies column j out of a row-major matrix: with 2 rows, 3 columns and j = 1 it takes elements 1
// and 4. The index is formed in size_t so that a large product does not overflow int.
template <class T>
std::vector<T> Column(const std::vector<T>& m, int rows, int cols, int j)
{
    std::vector<T> v(rows);
    for (int i = 0; i < rows; ++i) v[i] = m[size_t(i) * cols + j];
    return v;
}

// Each table case through the matrix entry point, and column by column through the
// vector one: both equal scipy's solution of the same band array.
template <class T, class Vec, class Mat, class VecCall, class MatCall>
void CheckBand(Row& r, int n, int kl, int ku, int nrhs, VecCall vec, MatCall mat)
{
    // Each Take reads on from where the last one stopped, so band, right-hand sides and solutions
    // must be taken in the table's order.
    Mat ab(kl + ku + 1, n, Take<T>(r, size_t(kl + ku + 1) * n));
    auto b = Take<T>(r, size_t(n) * nrhs);
    auto x = Take<T>(r, size_t(n) * nrhs);
    // B is a copy that the solver overwrites with the solution. b keeps the original right-hand
    // sides for the column-by-column pass below.
    Mat B(n, nrhs, b);
    // A failed ASSERT returns from this helper alone; the caller goes on to the next table line.
    ASSERT_EQ(mat(ab, B, kl, ku), 0);
    EXPECT_LE(RelMaxErr(B.values(), x), 1e-13) << "kl " << kl << " ku " << ku << " nrhs " << nrhs;
    for (int j = 0; j < nrhs; ++j) {
        // Each column starts from the unsolved b, while the same ab serves all the calls. A solver
        // that altered the band would spoil the later columns.
        Vec bj(Column(b, n, nrhs, j));
        ASSERT_EQ(vec(ab, bj, kl, ku), 0);
        EXPECT_LE(RelMaxErr(bj.values(), Column(x, n, nrhs, j)), 1e-13) << "kl " << kl << " ku " << ku;
    }
}

}  // namespace

TEST(BandSystems, MatchScipySolveBanded)
{
    for (const auto& line : kxtest::LoadTable("linalg/band.txt")) {
        Row r(line);
        // The initialisers of one declaration run left to right, which makes this the order of the
        // fields on the line. As function arguments their order would not be fixed.
        int cx = r.Int(), n = r.Int(), kl = r.Int(), ku = r.Int(), nrhs = r.Int();
        if (cx)
            CheckBand<complexnum, CxArray, CxMatrix>(r, n, kl, ku, nrhs, CxBandEqsDriH, CxBandEqsSetDriH);
        else
            CheckBand<double, RealArray, RealMatrix>(r, n, kl, ku, nrhs, BandEqsDriH, BandEqsSetDriH);
    }
}

TEST(BandSystems, SingularMatrixLeavesBUntouchedInCoreAndEmptiesHostB)
{
    // With kl = ku = 0 the band is a single row, here diag(2, 0, 4). The first unknown could be
    // solved, yet B must come back unchanged as a whole, with no partial result.
    std::vector<double> A = {2, 0, 4}, B = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(qxBandEqsSetDri(A.data(), 3, 0, 0, B.data(), 2), kx::kSingularErr);
    EXPECT_EQ(B, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    std::vector<complexnum> Ac = {{1, 1}, {0, 0}}, Bc = {{1, 0}, {2, 0}};
    EXPECT_EQ(qxCxBandEqsSetDri(Ac.data(), 2, 0, 0, Bc.data(), 1), kx::kSingularErr);
    EXPECT_EQ(Bc[1].re, 2.0);

    // The same matrix through the host entry point: here the failure shows as an emptied b, not as
    // one that kept its values.
    RealMatrix ab(1, 3, A);
    RealArray b{1, 2, 3};
    EXPECT_EQ(BandEqsDriH(ab, b, 0, 0), kx::kSingularErr);
    EXPECT_EQ(b.size(), 0);
}

TEST(BandSystems, CoreRefusesBadSizesAndWorkspaceFailure)
{
    std::vector<double> A(64, 1.0), B(8, 1.0);
    // The case with kl = -1 has a width of 1, which fits n = 4, so the sign needs its own test.
    // INT_MAX + INT_MAX + 1 would wrap to -1 and pass a test that looked for a width above n.
    struct Case { int nA, kl, ku, nB; errnum want; } cases[] = {
        {0, 0, 0, 1, kx::kEmptyArrayErr},
        {4, 0, 0, 0, kx::kEmptyArrayErr},
        {4, 2, 2, 1, kx::kInconsistentSizesErr},           // 5 > 4
        {4, -1, 1, 1, kx::kInconsistentSizesErr},
        {4, INT_MAX, INT_MAX, 1, kx::kInconsistentSizesErr},  // the sum wraps in 32 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qxBandEqsSetDri(A.data(), c.nA, c.kl, c.ku, B.data(), c.nB), c.want) << c.nA << " " << c.kl;
        EXPECT_EQ(B, std::vector<double>(8, 1.0));
    }
    // A 5 x 5 band array with row ku = 2 starting at element 10. The 9 outweighs the at most four
    // ones beside it in a row, so the matrix is diagonally dominant and cannot be singular.
    std::vector<double> A5(25, 1.0);
    for (int i = 0; i < 5; ++i) A5[10 + i] = 9;  // the diagonal row of a 2+2 band
    // A width of 5 for n = 5 is the widest band accepted. This success also shows that the errors
    // below come from the injected failure and not from the data.
    EXPECT_EQ(qxBandEqsSetDri(A5.data(), 5, 2, 2, B.data(), 1), 0);
    // Moves the failure through three allocation points; at each one b must still hold its ones,
    // so nothing may be written to it before the last of them has succeeded.
    for (int k = 1; k <= 3; ++k) {
        std::vector<double> b(5, 1.0);
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxBandEqsSetDri(A5.data(), 5, 2, 2, b.data(), 1), kx::kOutOfMemoryErr) << k;
        // Disarms the hook before the next pass builds its vector.
        kx::InjectAllocFailure(0);
        EXPECT_EQ(b, std::vector<double>(5, 1.0));
    }
}

TEST(BandSystems, EntryPointCheckOrderAndEmptying)
{
    RealMatrix ab(3, 4, std::vector<double>(12, 1.0));
    // The second case is wrong in both ways, two band rows needed against three given and b of
    // length 5 for n = 4, so its code shows which check runs first.
    struct Case { int bLen, kl, ku; errnum want; } cases[] = {
        {4, 1, 0, kx::kInconsistentSizesErr},  // rows other than kl + ku + 1 come first
        {5, 1, 0, kx::kInconsistentSizesErr},
        {5, 1, 1, kx::kMatrixPairErr},         // then the length of b
        {4, INT_MIN, INT_MIN + 2, kx::kInconsistentSizesErr},  // sums to 3 only in 32 bits
    };
    for (const Case& c : cases) {
        RealArray b(std::vector<double>(c.bLen, 1.0));
        EXPECT_EQ(BandEqsDriH(ab, b, c.kl, c.ku), c.want) << c.kl << " " << c.ku;
        EXPECT_EQ(b.size(), 0);
    }
    // A band too wide for n: the core's -20008, and b emptied.
    RealMatrix wide(4, 3, std::vector<double>(12, 1.0));
    // Four rows agree with 2 + 1 + 1 and b has length 3, so both earlier checks pass and the
    // refusal comes from the width of 4 exceeding n = 3.
    RealArray b3{1, 2, 3};
    EXPECT_EQ(BandEqsDriH(wide, b3, 2, 1), kx::kInconsistentSizesErr);
    EXPECT_EQ(b3.size(), 0);
    // The matrix form: no columns -20008, rows other than n -20070.
    CxMatrix cab(3, 4), none(4, 0), tall(5, 2);
    // none has the right number of rows, 4, and lacks just the columns. tall has columns but 5
    // rows, which gives the other code.
    EXPECT_EQ(CxBandEqsSetDriH(cab, none, 1, 1), kx::kInconsistentSizesErr);
    EXPECT_EQ(CxBandEqsSetDriH(cab, tall, 1, 1), kx::kMatrixPairErr);
    EXPECT_EQ(tall.rows(), 0);
    EXPECT_EQ(tall.cols(), 0);
    // An empty band matrix: the core's -20003.
    RealMatrix empty(1, 0);
    RealArray b0;
    // One row matches 0 + 0 + 1 and b0 has the length n = 0, so emptiness is all that is left to
    // refuse.
    EXPECT_EQ(BandEqsDriH(empty, b0, 0, 0), kx::kEmptyArrayErr);
}

namespace {

// dl, d and du are the input diagonals; the fields starting with f and ipiv are the expected
// factor, with pivots counted from 1. b, x0 and x1 are n x 3 in row order: x0 answers the plain
// solve, x1 the transposed one. A positive info marks a zero pivot.
struct TriCase {
    int n;
    std::vector<double> dl, d, du, fdl, fd, fdu, fdu2, b, x0, x1;
    std::vector<int32_t> ipiv;
    int info;
};

std::vector<TriCase> TriCases()
{
    std::vector<TriCase> out;
    for (const auto& line : kxtest::LoadTable("linalg/tridiag.txt")) {
        Row r(line);
        TriCase c;
        c.n = r.Int();
        // Unsigned, so n must be at least 2: a smaller n would make n - 2 wrap to a huge count.
        const size_t n = c.n;
        c.dl = r.Real(n - 1), c.d = r.Real(n), c.du = r.Real(n - 1);
        c.fdl = r.Real(n - 1), c.fd = r.Real(n), c.fdu = r.Real(n - 1), c.fdu2 = r.Real(n - 2);
        // The pivots are read as real numbers like the other fields and narrowed here.
        for (double p : r.Real(n)) c.ipiv.push_back(int32_t(p));
        c.info = r.Int();
        c.b = r.Real(3 * n), c.x0 = r.Real(3 * n), c.x1 = r.Real(3 * n);
        out.push_back(c);
    }
    return out;
}

void ExpectSameBits(const std::vector<double>& got, const std::vector<double>& want, const char* what)
{
    // Stops this helper on a length mismatch, since the loop would otherwise index past the end of
    // got.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(latest::SameBits(got[i], want[i])) << what << " " << i;
}

}  // namespace

TEST(TriDiagonal, FactorEqualsDgttrfBitForBitAndSolvesMatchNumpy)
{
    for (const TriCase& c : TriCases()) {
        RealArray dl(c.dl), d(c.d), du(c.du), du2;
        IntArray pv;
        // A zero pivot is a warning, not a refusal: the arrays are kept and the factor is compared
        // below in this case too.
        const errnum want = c.info > 0 ? kx::kZeroPivotWarn : 0;
        ASSERT_EQ(TriDiagLU_head(dl, d, du, du2, pv), want) << c.n;
        ExpectSameBits(dl.values(), c.fdl, "dl");
        ExpectSameBits(d.values(), c.fd, "d");
        ExpectSameBits(du.values(), c.fdu, "du");
        ExpectSameBits(du2.values(), c.fdu2, "du2");
        EXPECT_EQ(pv.values(), c.ipiv);
        if (c.info > 0) {
            // The solve does not test the factor: a zero pivot gives non-finite values.
            RealArray b(Column(c.b, c.n, 3, 0));
            EXPECT_EQ(TriDiagEqsByLU_head(0, dl, d, du, du2, pv, b), 0);
            // One non-finite element is enough; the others may still be finite.
            bool finite = true;
            for (double v : b.values()) finite = finite && std::isfinite(v);
            EXPECT_FALSE(finite);
            continue;
        }
        for (int trans = 0; trans < 2; ++trans) {
            const auto& x = trans ? c.x1 : c.x0;
            RealMatrix B(c.n, 3, c.b);
            // The matrix form gets 7 and the vector form 1, and both must match x1: any nonzero
            // value tried here selects the transposed solve.
            ASSERT_EQ(TriDiagEqsSetByLU_head(trans ? 7 : 0, dl, d, du, du2, pv, B), 0);
            EXPECT_LE(RelMaxErr(B.values(), x), 1e-13) << c.n << " trans " << trans;
            RealArray b(Column(c.b, c.n, 3, 1));
            ASSERT_EQ(TriDiagEqsByLU_head(trans, dl, d, du, du2, pv, b), 0);
            EXPECT_LE(RelMaxErr(b.values(), Column(x, c.n, 3, 1)), 1e-13) << c.n << " trans " << trans;
        }
        // The factor is read only.
        ExpectSameBits(d.values(), c.fd, "d after the solves");
        EXPECT_EQ(pv.values(), c.ipiv);
    }
}

TEST(TriDiagonal, FactorisationRefusalsEmptyAllFiveArrays)
{
    struct Case { int nSub, nDiag, nSuper; errnum want; } cases[] = {
        {1, 2, 1, kx::kFewerThan3Err},
        {4, 4, 3, kx::kInconsistentSizesErr},
        {3, 4, 4, kx::kInconsistentSizesErr},
    };
    for (const Case& c : cases) {
        // du2 and pv start with old contents, so the size check below also proves that a refusal
        // clears the outputs and not just the inputs.
        RealArray dl(std::vector<double>(c.nSub, 1)), d(std::vector<double>(c.nDiag, 3)),
            du(std::vector<double>(c.nSuper, 1)), du2{1, 2};
        IntArray pv{1, 2, 3};
        EXPECT_EQ(TriDiagLU_head(dl, d, du, du2, pv), c.want);
        EXPECT_EQ(dl.size() + d.size() + du.size() + du2.size() + pv.size(), 0);
    }
    // The second pass fails at a later point than the first, and all five arrays must still end up
    // empty.
    for (int k = 1; k <= 2; ++k) {
        RealArray dl{1, 1}, d{3, 3, 3}, du{1, 1}, du2;
        IntArray pv;
        qhInjectResizeFailure(k, 7);
        EXPECT_EQ(TriDiagLU_head(dl, d, du, du2, pv), kx::kOutOfMemoryErr) << k;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(dl.size() + d.size() + du.size() + du2.size() + pv.size(), 0);
    }
    // An output that is also an input is refused before anything is resized.
    RealArray dl{1, 1}, d{3, 3, 3}, du{1, 1};
    IntArray pv;
    // d is passed both as the diagonal and as the second superdiagonal output.
    EXPECT_EQ(TriDiagLU_head(dl, d, du, d, pv), kx::kInconsistentSizesErr);
}

TEST(TriDiagonal, SolvesRefuseBadSizesAndPivotsWithoutWritingTheFactor)
{
    RealArray dl{1, 1, 1}, d{4, 4, 4, 4}, du{1, 1, 1}, du2{0, 0};
    // Row i can be swapped only with itself or the next row. So a 4 in second place is refused
    // although it lies within 1 to 4; 2 or 3 would be accepted there.
    struct Case { std::vector<int32_t> pv; int bLen; errnum want; } cases[] = {
        {{1, 2, 3, 4}, 3, kx::kInconsistentSizesErr},
        {{1, 2, 3}, 4, kx::kInconsistentSizesErr},
        {{0, 2, 3, 4}, 4, kx::kIndexRangeErr},
        {{1, 4, 3, 4}, 4, kx::kIndexRangeErr},
        {{1, 2, -7, 4}, 4, kx::kIndexRangeErr},
        {{INT_MAX, 2, 3, 4}, 4, kx::kIndexRangeErr},
    };
    for (const Case& c : cases) {
        IntArray pv(c.pv);
        RealArray b(std::vector<double>(c.bLen, 1));
        EXPECT_EQ(TriDiagEqsByLU_head(0, dl, d, du, du2, pv, b), c.want);
        EXPECT_EQ(b.size(), 0);
        // The matrix form runs with the transposed flag and the vector form without it, so both
        // directions must check the pivots.
        RealMatrix B(c.bLen, 2, std::vector<double>(2 * c.bLen, 1));
        EXPECT_EQ(TriDiagEqsSetByLU_head(1, dl, d, du, du2, pv, B), c.want);
        EXPECT_EQ(B.rows() + B.cols(), 0);
        EXPECT_EQ(pv.values(), c.pv);
        EXPECT_EQ(d.values(), (std::vector<double>{4, 4, 4, 4}));
    }
    // Lengths 1, 2, 1 and 0 agree with each other for n = 2, which leaves the order below 3 as the
    // reason for refusal.
    RealArray s1{1}, s2{2, 2}, s1b{1}, none;
    IntArray p2{1, 2};
    RealArray b2{1, 1};
    EXPECT_EQ(TriDiagEqsByLU_head(0, s1, s2, s1b, none, p2, b2), kx::kFewerThan3Err);
    EXPECT_EQ(b2.size(), 0);
    // No right-hand sides: nothing to solve, 0.
    IntArray pv{2, 3, 4, 4};
    RealMatrix B0(4, 0);
    // The pivots swap each row with the next and the last with itself, the highest values allowed.
    // Unlike the band solver, this one accepts a matrix without columns.
    EXPECT_EQ(TriDiagEqsSetByLU_head(0, dl, d, du, du2, pv, B0), 0);
}
