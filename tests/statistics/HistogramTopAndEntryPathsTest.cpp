// Histogram values at the extreme ends of the double range, and entry-point paths the
// other statistics tests leave out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/statistics.h"
#include "quillon_host.h"
#include "statistics/Statistics.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::Take;

TEST(HistogramTop, ValuesJustBelowTheTopAreCountedInTheLastBin)
{
    // For these ranges the rounded m / (xTop - xBase) sends the doubles just below
    // xTop to index m; they still lie in the last bin.
    for (const auto& row : kxtest::LoadTable("statistics/histogram_top.txt")) {
        size_t pos = 0;
        size_t n = static_cast<size_t>(row[pos++]), m = static_cast<size_t>(row[pos++]);
        std::vector<double> x = Take(row, pos, n), counts = Take(row, pos, m);
        std::vector<sizenum> hist(m, -1), inRange(m, -1);
        std::vector<double> axis(m);
        ASSERT_EQ(qxCalHistogram(x.data(), (sizenum)n, axis.data(), hist.data(), (sizenum)m), 0);
        ASSERT_EQ(qxHistogramInRange(x.data(), (sizenum)n, x[1], x[0], inRange.data(), axis.data(), (sizenum)m), 0);
        for (size_t b = 0; b < m; ++b) {
            EXPECT_EQ(hist[b], counts[b]) << "m=" << m << " bin " << b;
            EXPECT_EQ(inRange[b], counts[b]) << "m=" << m << " bin " << b;
        }
    }
}

TEST(HistogramTop, RangeSoNarrowThatTheScaleOverflows)
{
    // A range of 4d with d = 2^-1072: 4 / (4d) = 2^1072 is past the largest double.
    // The bins are [0, d), [d, 2d), [2d, 3d), [3d, 4d]; every value here is exact.
    const double d = std::ldexp(1.0, -1072);
    std::vector<double> x{0, d, 2 * d, 3 * d, 4 * d};
    std::vector<sizenum> hist(4, -1);
    std::vector<double> axis(4);
    ASSERT_EQ(qxCalHistogram(x.data(), 5, axis.data(), hist.data(), 4), 0);
    EXPECT_EQ(hist, (std::vector<sizenum>{1, 1, 1, 2}));
    EXPECT_EQ(axis, (std::vector<double>{0.5 * d, 1.5 * d, 2.5 * d, 3.5 * d}));
}

TEST(AnovaHeadsFailures, ThreeWayFailedResizeEmptiesTheTableAndSetsNaN)
{
    std::vector<double> yv;
    std::vector<int32> av, bv, cv;
    for (int i = 0; i < 16; ++i) {  // 2 x 2 x 2 cells of two observations
        yv.push_back(i * 0.5);
        av.push_back(i & 1);
        bv.push_back(i >> 1 & 1);
        cv.push_back(i >> 2 & 1);
    }
    kxtest::RealArray y(yv);
    kxtest::IntArray la(av), lb(bv), lc(cv);
    sizenum obs = 2, a = 2, b = 2, c = 2;
    double s[7] = {0, 0, 0, 0, 0, 0, 0};
    errnum err = 1;
    kxtest::RealMatrix table(2, 2);
    qhInjectResizeFailure(1, 9);
    EXPECT_EQ(ANOVA3Way_head(y, la, lb, lc, &obs, &a, &b, &c, table, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6],
                             &err),
              0);
    EXPECT_EQ(err, -20001);
    EXPECT_EQ(table.rows() + table.cols(), 0);
    for (double v : s) EXPECT_TRUE(std::isnan(v));
}

TEST(DistributionsSmall, TNearZeroAndSmallFToRelativeAccuracy)
{
    // Here n / (t^2 + n) and m / (n f + m) round towards 1, so the probabilities must
    // not be formed from them: a lower F tail of 3e-20 would come out 0.
    for (const auto& r : kxtest::LoadTable("statistics/distributions_small.txt")) {
        double x = r[1], want = r[4], got = -1;
        sizenum n = static_cast<sizenum>(r[2]), m = static_cast<sizenum>(r[3]);
        ASSERT_EQ(r[0] == 0 ? qxTDist(x, n, &got) : qxFDist(x, n, m, &got), 0);
        EXPECT_LE(std::fabs(got - want), 1e-10 * want) << (r[0] == 0 ? "t " : "F ") << x << " " << n << " " << m;
    }
}
