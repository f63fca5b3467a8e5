// A Butterworth bandpass run block-wise through the cascade filter, against
// scipy.signal.sosfilt of scipy's own design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Design.h"

namespace {
using namespace iird;

// Filters x in blocks of the given lengths, the state carried from block to block.
std::vector<double> FilterInBlocks(const Coefs& c, intnum stageType, const std::vector<double>& x,
                                   const std::vector<size_t>& blocks)
{
    kxtest::RealArray aH(c.a), bH(c.b), sH;
    std::vector<double> y;
    size_t at = 0;
    for (size_t k = 0; at < x.size(); ++k) {
        const size_t len = std::min(blocks[k % blocks.size()], x.size() - at);
        kxtest::RealArray block(std::vector<double>(x.begin() + at, x.begin() + at + len));
        JXBoolean keep = k == 0 ? 0 : 1;
        errnum err = -1;
        EXPECT_EQ(IIR_Filter2(block, &stageType, aH, bH, sH, &keep, &err), 0);
        EXPECT_EQ(err, 0);
        const auto v = block.values();
        y.insert(y.end(), v.begin(), v.end());
        at += len;
    }
    return y;
}

TEST(EndToEnd, BandpassBlocksMatchSosfilt)
{
    const auto t = kxtest::LoadTable("iirdesign/butter_sosfilt.txt");
    const int type = int(t[0][0]), order = int(t[0][1]);
    const double fl = t[0][2], fh = t[0][3];
    const auto& x = t[1];
    const auto& want = t[2];
    ASSERT_EQ(x.size(), size_t(t[0][4]));
    const double peak = std::fabs(*std::max_element(want.begin(), want.end(), [](double p, double q) {
        return std::fabs(p) < std::fabs(q);
    }));
    const std::vector<size_t> blocks{1, 7, 250, 3, 64, 1, 500, 13};

    // Fourth-order stages, as the plain entry point designs a bandpass.
    const Coefs four = Design(kFs, fl, fh, order, type);
    ASSERT_EQ(four.err, 0);
    const auto y4 = FilterInBlocks(four, 1, x, blocks);
    // Second-order stages split from them.
    const Coefs two = Design(kFs, fl, fh, order, type, 0);
    ASSERT_EQ(two.err, 0);
    const auto y2 = FilterInBlocks(two, 0, x, blocks);

    ASSERT_EQ(y4.size(), want.size());
    ASSERT_EQ(y2.size(), want.size());
    double e4 = 0, e2 = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        e4 = std::max(e4, std::fabs(y4[i] - want[i]));
        e2 = std::max(e2, std::fabs(y2[i] - want[i]));
    }
    RecordProperty("relative_error_fourth", testing::PrintToString(e4 / peak));
    RecordProperty("relative_error_second", testing::PrintToString(e2 / peak));
    EXPECT_LT(e4, 1e-12 * peak);
    EXPECT_LT(e2, 1e-10 * peak);
}

}  // namespace
