// Median, sorting, modes and histograms against numpy tables, plus the NaN
// placement and bin-edge rules the tables cannot show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "statistics/Statistics.h"
#include "support/Table.h"

using kxtest::Take;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

bool AnyNaN(const std::vector<double>& v)
{
    for (double d : v)
        if (std::isnan(d)) return true;
    return false;
}

// Comparing bit patterns tells apart what == cannot: NaNs with different payloads, and 0 from -0.
// The copy through memcpy reads the bytes without breaking the aliasing rules.
uint64_t Bits(double d)
{
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

}  // namespace

TEST(Median, MatchesNumpyAndLeavesInputAlone)
{
    for (const auto& row : kxtest::LoadTable("statistics/median.txt")) {
        size_t pos = 0;
        size_t n = static_cast<size_t>(row[pos++]);
        // A table row holds n, the n values and then the expected median. Take moves pos past what
        // it reads, so row[pos] is the answer afterwards.
        std::vector<double> x = Take(row, pos, n), before = x;
        double want = row[pos], got = 0;
        errnum err = qxMedian(x.data(), static_cast<sizenum>(n), &got);
        if (AnyNaN(x)) {
            EXPECT_EQ(err, -20104) << "n=" << n;  // numpy answers NaN; the library refuses
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(err, 0);
            EXPECT_EQ(got, want) << "n=" << n;  // both average the same two doubles
        }
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(Bits(x[i]), Bits(before[i]));
    }
    double m = 42;
    // A count of 0 is refused before the null pointer could be read. Here the output keeps its old
    // value, while the entry point Median_head turns the same error into NaN.
    EXPECT_EQ(qxMedian(nullptr, 0, &m), -20003);
    EXPECT_EQ(m, 42);  // nothing written
}

TEST(Sort, NumbersMatchNumpyAndNaNsStandInFront)
{
    for (const auto& row : kxtest::LoadTable("statistics/sort.txt")) {
        size_t pos = 0;
        size_t n = static_cast<size_t>(row[pos++]);
        std::vector<double> x = Take(row, pos, n);
        size_t nans = static_cast<size_t>(row[pos++]);
        std::vector<double> asc = Take(row, pos, n - nans);
        // Direction 0 sorts upwards and any other value downwards, negative ones included. The
        // NaNs come first in both directions.
        for (intnum dir : {0, 1, -7}) {
            std::vector<double> y(n, 99), src = x;
            ASSERT_EQ(qxSort(src.data(), static_cast<sizenum>(n), dir, y.data()), 0);
            for (size_t i = 0; i < n; ++i) ASSERT_EQ(Bits(src[i]), Bits(x[i]));  // input untouched
            for (size_t i = 0; i < nans; ++i) EXPECT_TRUE(std::isnan(y[i])) << "n=" << n << " i=" << i;
            for (size_t i = 0; i < asc.size(); ++i) {
                // The table lists the numbers in ascending order without the NaNs, so a descending
                // result reads it from the back: of three numbers, i = 0 expects asc[2].
                double want = dir == 0 ? asc[i] : asc[asc.size() - 1 - i];
                EXPECT_EQ(y[nans + i], want) << "n=" << n << " dir=" << dir << " i=" << i;
            }
            std::vector<double> inPlace = x;  // null output sorts in place
            ASSERT_EQ(qxSort(inPlace.data(), static_cast<sizenum>(n), dir, nullptr), 0);
            // Starts after the NaNs, which would fail an equality check even where both sorts
            // agree.
            for (size_t i = nans; i < n; ++i) EXPECT_EQ(inPlace[i], y[i]);
        }
    }
}

TEST(Sort, LeadingNaNsKeepTheirBitsLaterOnesBecomeTheLibraryNaN)
{
    // Two quiet NaNs that differ from the library's 0x7FF8000000000000: one in its low bits, the
    // other in its sign bit. That makes a rewritten NaN recognisable.
    uint64_t payload = 0x7FF8000000000123ull, negNaN = 0xFFF8000000000000ull;
    double p, q;
    std::memcpy(&p, &payload, 8);
    std::memcpy(&q, &negNaN, 8);
    // Only the first p already stands in front. The q and the last p have to move past 3 and 1, so
    // they lose their bits, and the numbers follow as 1, 3.
    std::vector<double> x{p, 3, q, 1, p};
    ASSERT_EQ(qxSort(x.data(), 5, 0, nullptr), 0);
    EXPECT_EQ(Bits(x[0]), payload);                // leading NaN kept as it was
    EXPECT_EQ(Bits(x[1]), 0x7FF8000000000000ull);  // moved NaNs are rewritten
    EXPECT_EQ(Bits(x[2]), 0x7FF8000000000000ull);
    EXPECT_EQ(x[3], 1);
    EXPECT_EQ(x[4], 3);

    // Each NaN here belongs to the leading run, so none moves and none is rewritten, although a
    // descending sort is asked for.
    std::vector<double> all{q, p, q};
    ASSERT_EQ(qxSort(all.data(), 3, 1, nullptr), 0);  // all NaN: unchanged
    EXPECT_EQ(Bits(all[0]), negNaN);
    EXPECT_EQ(Bits(all[1]), payload);
    EXPECT_EQ(qxSort(all.data(), 0, 0, nullptr), -20003);
}

TEST(Mode, ExactAndHistogramModesMatchNumpy)
{
    // mode_infinity.txt: an infinity equals only itself (eps * Inf would cover every
    // finite value and let a -Inf absorb all the data).
    for (const char* file : {"statistics/mode.txt", "statistics/mode_infinity.txt"}) {
        for (const auto& row : kxtest::LoadTable(file)) {
            size_t pos = 0;
            size_t n = static_cast<size_t>(row[pos++]);
            sizenum intervals = static_cast<sizenum>(row[pos++]);
            std::vector<double> x = Take(row, pos, n);
            size_t count = static_cast<size_t>(row[pos++]);
            std::vector<double> want = Take(row, pos, count);
            // A pointer that is neither null nor usable: when there is no mode, the null checked
            // below must have been stored by qxMode.
            floatnum* modes = reinterpret_cast<floatnum*>(1);
            sizenum nModes = -1;
            ASSERT_EQ(qxMode(x.data(), static_cast<sizenum>(n), intervals, &modes, &nModes), 0);
            ASSERT_EQ(static_cast<size_t>(nModes), count) << "n=" << n << " intervals=" << intervals;
            if (count == 0) {
                EXPECT_EQ(modes, nullptr);
            }
            for (size_t i = 0; i < count; ++i) {
                // For an infinite mode the relative tolerance would be infinite too and would
                // accept any finite value, so infinities are compared exactly.
                if (std::isinf(want[i]))
                    EXPECT_EQ(modes[i], want[i]);
                else
                    EXPECT_NEAR(modes[i], want[i], 1e-12 * (1 + std::fabs(want[i])));
            }
            // qxMode allocates the list and the caller releases it with free. With no modes the
            // pointer is null, which free accepts.
            std::free(modes);
        }
    }
    floatnum* modes = nullptr;
    sizenum nModes = 5;
    // Even on this error the mode count is written, going from 5 to 0, so a caller's loop over the
    // modes does nothing.
    EXPECT_EQ(qxMode(nullptr, 0, 0, &modes, &nModes), -20003);
    EXPECT_EQ(nModes, 0);
}

TEST(Mode, RunsCompareWithTheirFirstValue)
{
    // 1, 1+e, 1+2e (e = one ulp of 1): 1+2e is within the tolerance of its neighbour
    // but not of the run's first value, so the runs are {1, 1+e}, {1+2e} and {5, 5}:
    // two modes. Comparing neighbours would make one run of three and one mode.
    double e = 2.220446049250313e-16;
    // Sorted, this is 1, 1+e, 1+2e, 5, 5. The two runs of length two tie, and the modes come back
    // in ascending order, each given as its run's first value.
    std::vector<double> x{5, 1 + 2 * e, 1, 5, 1 + e};
    floatnum* modes = nullptr;
    sizenum n = 0;
    ASSERT_EQ(qxMode(x.data(), 5, 0, &modes, &n), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(modes[0], 1.0);
    EXPECT_EQ(modes[1], 5.0);
    std::free(modes);
}

TEST(Histogram, OverTheDataRangeMatchesNumpy)
{
    for (const auto& row : kxtest::LoadTable("statistics/histogram.txt")) {
        size_t pos = 0;
        size_t n = static_cast<size_t>(row[pos++]), m = static_cast<size_t>(row[pos++]);
        // The declarators are evaluated from left to right, each moving pos on, so their order
        // must match the row: the data, then the counts, then the centres.
        std::vector<double> x = Take(row, pos, n), counts = Take(row, pos, m), centres = Take(row, pos, m);
        // Neither -1 nor NaN is a valid result, so a bin that was never written shows up.
        std::vector<sizenum> hist(m, -1);
        std::vector<double> axis(m, kNaN);
        ASSERT_EQ(qxCalHistogram(x.data(), static_cast<sizenum>(n), axis.data(), hist.data(), static_cast<sizenum>(m)), 0);
        for (size_t b = 0; b < m; ++b) {
            EXPECT_EQ(hist[b], counts[b]) << "n=" << n << " m=" << m << " bin " << b;
            EXPECT_DOUBLE_EQ(axis[b], centres[b]);
        }
    }
}

TEST(Histogram, InRangeEdgesOutsidersAndNaN)
{
    // The values test what a bare conversion to an index would get wrong. -0.1 scales to -0.4,
    // which truncates to bin 0, and 5e9 or 1e300 does not fit a 32-bit integer. Outsiders must be
    // dropped by comparing them with the range first.
    std::vector<double> x{1.0, -0.1, 1.1, kNaN, 0.25, 0.0, 0.999, 1e300, -1e300, kInf, -kInf, 5e9, -5e9};
    std::vector<sizenum> hist(4);
    std::vector<double> axis(4);
    ASSERT_EQ(qxHistogramInRange(x.data(), (sizenum)x.size(), 0, 1, hist.data(), axis.data(), 4), 0);
    // 0 -> bin 0, 0.25 -> bin 1, 0.999 and xTop itself -> bin 3; everything else is ignored.
    EXPECT_EQ(hist, (std::vector<sizenum>{1, 1, 0, 2}));
    EXPECT_EQ(axis, (std::vector<double>{0.125, 0.375, 0.625, 0.875}));

    std::vector<double> y{7, -3, kNaN};
    // When both ends are 2 there is no width to divide by. Every value then goes to the last bin,
    // even 7, -3 and the NaN, which a range with a width would ignore, and all centres equal 2.
    ASSERT_EQ(qxHistogramInRange(y.data(), 3, 2, 2, hist.data(), axis.data(), 3), 0);  // empty range
    EXPECT_EQ((std::vector<sizenum>(hist.begin(), hist.begin() + 3)), (std::vector<sizenum>{0, 0, 3}));
    EXPECT_EQ(axis[0], 2);
    EXPECT_EQ(axis[2], 2);

    // Checks in order: the range first, then the counts.
    EXPECT_EQ(qxHistogramInRange(nullptr, 0, 1, 0, hist.data(), axis.data(), 0), -20101);
    // With a valid range, no values and no bins each give the same code.
    EXPECT_EQ(qxHistogramInRange(nullptr, 0, 0, 1, hist.data(), axis.data(), 4), -20003);
    EXPECT_EQ(qxHistogramInRange(x.data(), 3, 0, 1, hist.data(), axis.data(), 0), -20003);
    EXPECT_EQ(qxCalHistogram(nullptr, 0, axis.data(), hist.data(), 4), -20003);
}

TEST(Histogram, EndsFurtherApartThanTheLargestDouble)
{
    // The range is 2e308 wide, past the largest double of about 1.8e308, so a plain difference of
    // the ends would be infinite. The centres and counts must still come out finite and right.
    std::vector<double> x{-1e308, 0, 1e308, -2e307};
    std::vector<sizenum> hist(2);
    std::vector<double> axis(2);
    ASSERT_EQ(qxCalHistogram(x.data(), 4, axis.data(), hist.data(), 2), 0);
    EXPECT_EQ(hist, (std::vector<sizenum>{2, 2}));  // [-1e308, 0) and [0, 1e308]
    EXPECT_DOUBLE_EQ(axis[0], -5e307);
    EXPECT_DOUBLE_EQ(axis[1], 5e307);
}

TEST(Histogram, LeadingNaNMakesTheRangeNaN)
{
    // Comparisons with NaN are false, so neither 1 nor 2 lies inside such a range. The call still
    // succeeds, and the counts must be cleared from 9 to 0.
    std::vector<double> x{kNaN, 1, 2};
    std::vector<sizenum> hist(2, 9);
    std::vector<double> axis(2);
    ASSERT_EQ(qxCalHistogram(x.data(), 3, axis.data(), hist.data(), 2), 0);
    EXPECT_TRUE(std::isnan(axis[0]) && std::isnan(axis[1]));
    EXPECT_EQ(hist, (std::vector<sizenum>{0, 0}));
}

TEST(GeneralHistogram, InclusionRulesAndNoCountsMatchNumpyMasks)
{
    for (const auto& row : kxtest::LoadTable("statistics/general_histogram.txt")) {
        size_t pos = 0;
        size_t n = static_cast<size_t>(row[pos++]), nb = static_cast<size_t>(row[pos++]);
        std::vector<double> x = Take(row, pos, n);
        // After the data each bin takes three numbers from the row: lower edge, upper edge and
        // inclusion rule. The expected counts follow, then the total, below and above figures for
        // the uncounted values.
        std::vector<ZEBBinSpec> bins(nb);
        for (auto& b : bins) {
            b.lower = row[pos++];
            b.upper = row[pos++];
            b.inclusion = static_cast<intnum>(row[pos++]);
        }
        std::vector<double> counts = Take(row, pos, nb);
        std::vector<sizenum> hist(nb, -1);
        ZEBNoCountCluster none{-1, -1, -1};
        ASSERT_EQ(qxGeneralHistogram(x.data(), (sizenum)n, bins.data(), (sizenum)nb, hist.data(), &none), 0);
        for (size_t j = 0; j < nb; ++j) EXPECT_EQ(hist[j], counts[j]) << "n=" << n << " bin " << j;
        EXPECT_EQ(none.total, row[pos]);
        EXPECT_EQ(none.below, row[pos + 1]);
        EXPECT_EQ(none.above, row[pos + 2]);
    }
    std::vector<double> x{1, 2};
    ZEBNoCountCluster none{5, 5, 5};
    // Null bins and counts are accepted when the bin count is 0. The two values are not reported
    // as uncounted either: all three figures become 0.
    EXPECT_EQ(qxGeneralHistogram(x.data(), 2, nullptr, 0, nullptr, &none), 0);  // no bins: nothing counted
    EXPECT_EQ(none.total + none.below + none.above, 0);
    none = {5, 5, 5};
    // The empty sample is refused even though having no bins is otherwise a success, and the
    // figures are cleared on this path too.
    EXPECT_EQ(qxGeneralHistogram(x.data(), 0, nullptr, 0, nullptr, &none), -20003);
    EXPECT_EQ(none.total + none.below + none.above, 0);
}
