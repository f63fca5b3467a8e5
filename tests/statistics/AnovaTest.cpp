// One-, two- and three-way analysis of variance and contingency tables against
// numpy/scipy tables (deviation-from-mean sums of squares, f.sf, chi2_contingency),
// including data with a large common offset, plus the check orders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "statistics/Statistics.h"
#include "support/Table.h"

using kxtest::Take;
using kxtest::TakeLabels;

namespace {

// Holds the variance and contingency routines to tabulated references and to small hand-made
// inputs. A table-driven test unpacks one row per case through a running position pos: sizes
// first, then observations or counts, then labels, then the expected results, so the order of the
// reads is the file format. The four-column tables go through ExpectTable. The check tests pass
// inputs that often break several rules at once, so the code returned shows which check comes
// first.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sums of squares, mean squares and F: relative to the largest sum of squares of the
// case (a vanishing effect is only known to that scale). Significances absolute.
void ExpectTable(const double* got, const std::vector<double>& want, size_t rows, const char* what, size_t line)
{
    double scale = 0;
    // Column 0 holds the sums of squares. The largest sets the absolute allowance, so an effect
    // whose true value is 0 may still carry rounding noise from the bigger ones.
    for (size_t r = 0; r < rows; ++r) scale = std::fmax(scale, std::fabs(want[4 * r]));
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < 4; ++c) {
            double g = got[4 * r + c], w = want[4 * r + c];
            // The degrees of freedom in column 1 must match exactly. F in column 3 is a ratio
            // without the data's units, so its absolute allowance is a plain 1e-9 instead of a
            // share of scale.
            double tol = c == 1 ? 0 : c == 3 ? 1e-9 * std::fabs(w) + 1e-9 : 1e-10 * (std::fabs(w) + scale);
            EXPECT_NEAR(g, w, tol) << what << " case " << line << " row " << r << " col " << c;
        }
    }
}

}  // namespace

TEST(Anova, OneWayMatchesNumpyIncludingOffsetData)
{
    size_t line = 0;
    for (const auto& row : kxtest::LoadTable("statistics/anova1.txt")) {
        size_t pos = 0;
        // Row layout: n, k, n observations, n labels, then seven results in the order of the
        // output arguments.
        size_t n = static_cast<size_t>(row[pos++]);
        sizenum k = static_cast<sizenum>(row[pos++]);
        std::vector<double> y = Take(row, pos, n);
        std::vector<sizenum> labels = TakeLabels(row, pos, n);
        std::vector<double> want = Take(row, pos, 7);
        double got[7];
        ASSERT_EQ(qxANOVA1Way(y.data(), labels.data(), (sizenum)n, k, &got[0], &got[1], &got[2], &got[3], &got[4],
                              &got[5], &got[6]),
                  0);
        // Output 6 is the total sum of squares, which bounds the rounding in the other sums. F and
        // the significance have no units, so they get their own bounds below.
        double scale = std::fabs(want[6]);
        for (int i : {0, 1, 4, 5, 6}) EXPECT_NEAR(got[i], want[i], 1e-10 * scale) << "case " << line << " out " << i;
        EXPECT_NEAR(got[2], want[2], 1e-9 * want[2]) << "case " << line;
        EXPECT_NEAR(got[3], want[3], 1e-10) << "case " << line;
        ++line;
    }
}

TEST(Anova, OneWayWorkedExample)
{
    // Levels 7, 9, 8 in order of appearance; the same again a billion higher.
    for (double offset : {0.0, 1e9}) {
        // Group means are 1.5, 3.5 and 5.5 around 3.5, so ssa = 2 * (4 + 0 + 4) = 16 and sse = 6 *
        // 0.25 = 1.5. With 2 and 3 degrees of freedom, F = 8 / 0.5 = 16. At offset 1e9 the squares
        // are near 1e18, where doubles lie 128 apart, so subtracting raw sums of squares would
        // lose the whole result.
        std::vector<double> y{1, 2, 3, 4, 5, 6};
        for (double& v : y) v += offset;
        std::vector<sizenum> labels{7, 7, 9, 9, 8, 8};
        double ssa, msa, f, sig, sse, mse, tss;
        ASSERT_EQ(qxANOVA1Way(y.data(), labels.data(), 6, 3, &ssa, &msa, &f, &sig, &sse, &mse, &tss), 0);
        EXPECT_DOUBLE_EQ(ssa, 16);
        EXPECT_DOUBLE_EQ(sse, 1.5);
        EXPECT_DOUBLE_EQ(tss, 17.5);
        EXPECT_DOUBLE_EQ(msa, 8);
        EXPECT_DOUBLE_EQ(mse, 0.5);
        EXPECT_DOUBLE_EQ(f, 16);
    }
}

TEST(Anova, TwoWayFixedRandomWithAndWithoutReplicationMatchNumpy)
{
    size_t line = 0;
    for (const auto& row : kxtest::LoadTable("statistics/anova2.txt")) {
        size_t pos = 0;
        // Declarators in one declaration are evaluated left to right, so the repeated pos++ here
        // and the two label reads below are well ordered. A negative level count marks a random
        // factor.
        sizenum a = (sizenum)row[pos++], b = (sizenum)row[pos++], cells = (sizenum)row[pos++];
        size_t N = static_cast<size_t>(row[pos++]);
        std::vector<double> y = Take(row, pos, N);
        std::vector<sizenum> la = TakeLabels(row, pos, N), lb = TakeLabels(row, pos, N);
        // Sixteen values are four rows (A, B, interaction, error) of four columns, matching the
        // row-major layout of info. The three significances follow.
        std::vector<double> want = Take(row, pos, 16), sig = Take(row, pos, 3);
        double info[4][4], s[3];
        ASSERT_EQ(qxANOVA2Way(y.data(), la.data(), lb.data(), (sizenum)N, cells, a, b, info, &s[0], &s[1], &s[2]), 0)
            << "case " << line;
        ExpectTable(&info[0][0], want, 4, "two-way", line);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], sig[i], 1e-10) << "case " << line << " sig " << i;
        ++line;
    }
}

TEST(Anova, ThreeWayEveryModelMatchesNumpy)
{
    size_t line = 0;
    for (const auto& row : kxtest::LoadTable("statistics/anova3.txt")) {
        size_t pos = 0;
        sizenum a = (sizenum)row[pos++], b = (sizenum)row[pos++], c = (sizenum)row[pos++];
        sizenum cells = (sizenum)row[pos++];
        size_t N = static_cast<size_t>(row[pos++]);
        std::vector<double> y = Take(row, pos, N);
        std::vector<sizenum> la = TakeLabels(row, pos, N), lb = TakeLabels(row, pos, N), lc = TakeLabels(row, pos, N);
        // Seven effects plus the error row make 8 * 4 = 32 values, but only the effects have a
        // significance.
        std::vector<double> want = Take(row, pos, 32), sig = Take(row, pos, 7);
        double info[8][4], s[7];
        ASSERT_EQ(qxANOVA3Way(y.data(), la.data(), lb.data(), lc.data(), (sizenum)N, cells, a, b, c, info, &s[0],
                              &s[1], &s[2], &s[3], &s[4], &s[5], &s[6]),
                  0)
            << "case " << line;
        ExpectTable(&info[0][0], want, 8, "three-way", line);
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(s[i], sig[i], 1e-10) << "case " << line << " sig " << i;
        ++line;
    }
}

TEST(Anova, OneWayChecksInOrder)
{
    std::vector<double> y{1, 2, 3, 4, 5, 6};
    double o[7] = {0, 0, 0, 0, 0, 0, 0};
    auto run = [&](std::vector<sizenum> labels, sizenum n, sizenum k) {
        return qxANOVA1Way(y.data(), labels.data(), n, k, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
    };
    // Here k = 9 is out of range as well, so this code shows that the empty input is reported
    // before the level count.
    EXPECT_EQ(run({1, 1, 2, 2, 3, 3}, 0, 9), -20003);
    EXPECT_EQ(run({1, 1, 2, 2, 3, 3}, 6, 1), -20042);
    EXPECT_EQ(run({1, 1, 2, 2, 3, 3}, 6, 6), -20042);    // k must stay below n
    EXPECT_EQ(run({1, 2, 3, 4, 1, 2}, 6, 3), -20043);    // four labels, three levels
    EXPECT_EQ(run({1, 1, 2, 2, 1, 2}, 6, 3), -20044);    // a level without observations
    for (double v : o) EXPECT_EQ(v, 0);                  // nothing written on error
}

TEST(Anova, TwoWayChecksInOrderAndSizeProductsDoNotWrap)
{
    std::vector<double> y(12, 1.0);
    // A balanced 2 by 3 layout with two observations in every cell. The calls through run vary
    // only the declared sizes.
    std::vector<sizenum> la{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, lb{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3};
    double info[4][4], s[3];
    auto run = [&](sizenum N, sizenum cells, sizenum a, sizenum b) {
        return qxANOVA2Way(y.data(), la.data(), lb.data(), N, cells, a, b, info, &s[0], &s[1], &s[2]);
    };
    EXPECT_EQ(run(12, 2, 2, 4), -20045);
    EXPECT_EQ(run(12, 6, 1, 2), -20042);  // product right, one factor with a single level
    EXPECT_EQ(run(0, 0, 2, 3), -20044);   // product 0 = N, no observations per cell
    // 1 * 2 * |-3| = 6 agrees with N, which leaves the single observation per cell as the reason
    // for refusal.
    EXPECT_EQ(run(6, 1, 2, -3), -20048);  // a random factor needs replication
    EXPECT_EQ(run(6, 1, -2, 3), -20048);
    std::vector<sizenum> lb2{1, 1, 2, 2, 3, 4, 1, 1, 2, 2, 3, 3};
    EXPECT_EQ(qxANOVA2Way(y.data(), la.data(), lb2.data(), 12, 2, 2, 3, info, &s[0], &s[1], &s[2]), -20043);
    // Still three labels, but under the first A level the cells hold 3, 1 and 2 observations:
    // unequal cells have a code of their own.
    std::vector<sizenum> lb3{1, 1, 1, 2, 3, 3, 1, 1, 2, 2, 3, 3};
    EXPECT_EQ(qxANOVA2Way(y.data(), la.data(), lb3.data(), 12, 2, 2, 3, info, &s[0], &s[1], &s[2]), -20047);

    // 2 * 2^30 * 2 wraps to 0 in 32 bits; in 64 bits it is no match for N = 0 or 12.
    EXPECT_EQ(run(0, 2, 2, 1 << 30), -20045);
    // The magnitude 2^31 does not fit a signed 32-bit integer, and 2 * 2^31 * 3 would wrap to 0.
    // The next call's product, 2^93, exceeds even 64 bits and must still be reported as a
    // mismatch.
    EXPECT_EQ(run(12, 2, INT32_MIN, 3), -20045);
    EXPECT_EQ(run(12, INT32_MIN, INT32_MIN, INT32_MIN), -20045);
}

TEST(Anova, TwoWayWithoutReplicationUsesTheInteractionAsError)
{
    std::vector<double> y{3, 5, 4, 8, 9, 7};
    std::vector<sizenum> la{0, 0, 0, 1, 1, 1}, lb{5, 3, 1, 5, 3, 1};
    // sAB starts at 7 so that the 0 expected below proves it was written. Degrees of freedom add
    // up as 1 + 2 + 2 = 5 = N - 1, with none left for a separate interaction row.
    double info[4][4], sA, sB, sAB = 7;
    ASSERT_EQ(qxANOVA2Way(y.data(), la.data(), lb.data(), 6, 1, 2, 3, info, &sA, &sB, &sAB), 0);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(info[2][c], 0);
    EXPECT_EQ(info[3][1], 2);  // (|a| - 1)(|b| - 1)
    EXPECT_EQ(info[3][3], 0);
    EXPECT_EQ(sAB, 0);
}

TEST(Anova, ThreeWayChecksInOrder)
{
    std::vector<double> y(16, 1.0);
    std::vector<sizenum> l(16, 0);
    double info[8][4], s[7];
    auto run = [&](sizenum N, sizenum n, sizenum a, sizenum b, sizenum c) {
        return qxANOVA3Way(y.data(), l.data(), l.data(), l.data(), N, n, a, b, c, info, &s[0], &s[1], &s[2], &s[3],
                           &s[4], &s[5], &s[6]);
    };
    EXPECT_EQ(run(16, 1, 2, 2, 2), -20045);  // the size mismatch is reported first
    EXPECT_EQ(run(8, 1, 2, 2, 2), -20044);   // one observation per cell is not enough
    // 8 * 2 * 1 * 1 = 16 passes the size check, so the single-level factors are what is refused.
    EXPECT_EQ(run(16, 8, 2, 1, 1), -20042);
    EXPECT_EQ(run(16, 2, 2, 2, 2), -20047);  // every label the same: one cell holds everything
    std::vector<sizenum> la, lb, lc;
    // The three low bits of i serve as the A, B and C labels, filling each of the eight cells
    // twice. Only i = 15 departs, with C label 6 instead of 1.
    for (int i = 0; i < 16; ++i) {
        la.push_back(i & 1);
        lb.push_back((i >> 1) & 1);
        lc.push_back(((i >> 2) & 1) + (i == 15 ? 5 : 0));  // a third C label at the end
    }
    EXPECT_EQ(qxANOVA3Way(y.data(), la.data(), lb.data(), lc.data(), 16, 2, 2, 2, 2, info, &s[0], &s[1], &s[2], &s[3],
                          &s[4], &s[5], &s[6]),
              -20043);
    EXPECT_EQ(run(0, 2, 1 << 16, 1 << 16, 2), -20045);  // 2^33 does not wrap to 0
}

TEST(Contingency, MatchesScipyWithoutContinuityCorrection)
{
    for (const auto& row : kxtest::LoadTable("statistics/contingency.txt")) {
        size_t pos = 0;
        sizenum s = (sizenum)row[pos++], k = (sizenum)row[pos++];
        std::vector<intnum> t;
        for (double v : Take(row, pos, static_cast<size_t>(s) * k)) t.push_back(static_cast<intnum>(v));
        double stat = kNaN, sig = kNaN;
        ASSERT_EQ(qxContingencyTable(s, k, t.data(), &stat, &sig), 0);
        // Once the s * k counts are taken, pos stands at the statistic, with the significance
        // after it. The 1 + keeps the bound above zero for a vanishing statistic.
        EXPECT_NEAR(stat, row[pos], 1e-11 * (1 + row[pos])) << s << "x" << k;
        EXPECT_NEAR(sig, row[pos + 1], 1e-10) << s << "x" << k;
    }
}

TEST(Contingency, ChecksZeroMarginsAndProportionalRows)
{
    // Expected counts are 12, 18, 28 and 42, each 2 away from the observed one: 4 * (1/12 + 1/18 +
    // 1/28 + 1/42) = 0.79365.
    std::vector<intnum> t{10, 20, 30, 40};
    double stat = kNaN, sig = kNaN;
    ASSERT_EQ(qxContingencyTable(2, 2, t.data(), &stat, &sig), 0);
    EXPECT_NEAR(stat, 0.7936507936507936, 1e-15);

    // The second row is 1.5 times the first, so expected and observed counts coincide, for example
    // 12 * 5 / 30 = 2.
    std::vector<intnum> prop{2, 4, 6, 3, 6, 9};
    ASSERT_EQ(qxContingencyTable(2, 3, prop.data(), &stat, &sig), 0);
    EXPECT_NEAR(stat, 0, 1e-15);
    EXPECT_NEAR(sig, 1, 1e-15);

    // An empty row makes its expected counts 0. The call still returns 0, so callers must look for
    // NaN in the outputs.
    std::vector<intnum> zeroRow{0, 0, 3, 4};
    ASSERT_EQ(qxContingencyTable(2, 2, zeroRow.data(), &stat, &sig), 0);
    EXPECT_TRUE(std::isnan(stat) && std::isnan(sig));

    // The previous call left NaN, which never compares equal, so a known value is needed to show
    // that failing calls leave the outputs alone.
    stat = sig = 5;
    std::vector<intnum> neg{1, 2, -1, 4};
    EXPECT_EQ(qxContingencyTable(-1, 5, neg.data(), &stat, &sig), -20056);
    // A 1 by 5 table would need five counts and neg has four, so the shape must be refused before
    // the counts are read.
    EXPECT_EQ(qxContingencyTable(1, 5, neg.data(), &stat, &sig), -20055);
    EXPECT_EQ(qxContingencyTable(2, 1, neg.data(), &stat, &sig), -20055);
    EXPECT_EQ(qxContingencyTable(2, 2, neg.data(), &stat, &sig), -20056);
    EXPECT_EQ(stat, 5);
    EXPECT_EQ(sig, 5);
}
