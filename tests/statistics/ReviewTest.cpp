// Histogram values at the extreme ends of the double range, and entry-point paths the
// other statistics tests leave out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "statistics/Statistics.h"
#include "support/Table.h"
#include "TableRows.h"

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
