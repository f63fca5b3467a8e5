// The running median against numpy (np.median over sliding_window_view of the
// zero-padded signal) on random signals with ties, even and asymmetric windows,
// rRight < 0, windows longer than the signal and NaN samples. Promise: equal
// exactly, NaN where the window holds one; in place and out of place alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "IIRCases.h"
#include "filters/Smoothing.h"
#include "kestrel/filters.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::RealArray;

bool SameValues(const std::vector<double>& got, const std::vector<double>& want)
{
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (!(got[i] == want[i] || (std::isnan(got[i]) && std::isnan(want[i])))) return false;
    return true;
}

TEST(RunningMedian, AgainstNumpy)
{
    const auto cases = iirt::LoadCases("filters/median.txt", std::vector<bool>(2, false));
    ASSERT_EQ(cases.size(), 21u);
    for (size_t idx = 0; idx < cases.size(); ++idx) {
        const auto& c = cases[idx];
        const sizenum n = sizenum(c.head[0]), rl = sizenum(c.head[1]), rr = sizenum(c.head[2]);
        SCOPED_TRACE("case " + std::to_string(idx) + " n " + std::to_string(n) + " window " + std::to_string(rl) +
                     "," + std::to_string(rr));
        const auto& x = c.rows[0].re;
        std::vector<double> y(n, 42.0);
        ASSERT_EQ(qxMedianFilter(x.data(), n, rl, rr, y.data()), 0);
        EXPECT_TRUE(SameValues(y, c.rows[1].re));
        RealArray h(x);
        ASSERT_EQ(MedianFilter81_H(h, rl, rr), 0);
        EXPECT_TRUE(SameValues(h.values(), c.rows[1].re));
        if (rr == rl || rr < 0) {
            RealArray e(x);
            sizenum rank = rl;
            errnum err = 1;
            ASSERT_EQ(MedianFilterEKP(e, &rank, &err), 0);
            EXPECT_EQ(err, 0);
            EXPECT_TRUE(SameValues(e.values(), c.rows[1].re));
        }
    }
}

TEST(RunningMedian, DocumentedSmallCases)
{
    struct Case {
        std::vector<double> x;
        sizenum rl, rr;
        std::vector<double> y;
    };
    const Case cases[] = {
        {{5, 1, 4}, 1, 1, {1, 4, 1}},
        {{2, 4, 6, 8}, 1, 0, {1, 3, 5, 7}},   // even window: the mean of x[i-1] and x[i]
        {{3, -1, 2}, 0, 0, {3, -1, 2}},
        {{9, 8, 7}, 5, 2, {0, 0, 0}},         // window longer than the signal
        {{1, 2, 3, 4, 5, 6, 7}, 2, -1, {1, 2, 3, 4, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        RealArray h(c.x);
        EXPECT_EQ(MedianFilter81_H(h, c.rl, c.rr), 0);
        EXPECT_EQ(h.values(), c.y);
    }
}

TEST(RunningMedian, ErrorChannels)
{
    const std::vector<double> x = {1, 2, 3};
    {
        RealArray a(x), b(x), e(x), f(x), g;
        EXPECT_EQ(MedianFilter81_H(a, -1, 0), kx::kMedianRankErr);
        EXPECT_EQ(MedianFilter81_H(b, 1, 3), kx::kInconsistentSizesErr);  // rRight = n
        EXPECT_EQ(a.size(), 0);
        EXPECT_EQ(b.size(), 0);
        sizenum rank = -2;
        errnum err = 0;
        EXPECT_EQ(MedianFilterEKP(e, &rank, &err), 0);
        EXPECT_EQ(err, kx::kMedianRankErr);
        EXPECT_EQ(e.size(), 0);
        rank = 3;
        EXPECT_EQ(MedianFilterEKP(f, &rank, &err), 0);
        EXPECT_EQ(err, kx::kInconsistentSizesErr);
        EXPECT_EQ(f.size(), 0);
        EXPECT_EQ(MedianFilter81_H(g, 4, 2), 0);  // an empty signal is no error
        EXPECT_EQ(g.size(), 0);
    }
    {  // a window beyond int32, and a refused buffer: -20001 before anything is written
        std::vector<double> y(3, 7.0);
        EXPECT_EQ(qxMedianFilter(x.data(), 3, INT32_MAX, 1, y.data()), kx::kOutOfMemoryErr);
        EXPECT_EQ(qxMedianFilter(x.data(), 3, INT32_MAX - 1, 2, y.data()), kx::kOutOfMemoryErr);
        for (int which : {1, 2}) {
            kx::InjectAllocFailure(which);
            EXPECT_EQ(qxMedianFilter(x.data(), 3, 1, 1, y.data()), kx::kOutOfMemoryErr);
            kx::InjectAllocFailure(0);
        }
        EXPECT_EQ(y, std::vector<double>(3, 7.0));
        RealArray h(x);
        kx::InjectAllocFailure(1);
        EXPECT_EQ(MedianFilter81_H(h, 1, 1), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(h.size(), 0);
    }
}

}  // namespace
