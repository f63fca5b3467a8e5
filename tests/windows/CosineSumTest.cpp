// Cosine-sum windows by catalogue code and with caller-given coefficients.
#include <cstring>

#include "WindowTest.h"

using namespace kxwintest;

namespace {
const std::map<int, std::vector<double>> kCoef = {
    {0, {1.0}},
    {1, {0.5, 0.5}},
    {2, {0.54, 0.46}},
    {3, {0.42323, 0.49755, 0.07922}},
    {4, {0.4265907136715391, 0.4965606190885641, 0.07684866723989682}},
    {5, {0.42, 0.5, 0.08}},
    {6, {0.215578948, 0.41663158, 0.277263158, 0.083578947, 0.006947368}},
    {7, {0.35875, 0.48829, 0.14128, 0.01168}},
    {8, {0.27105140069342415, 0.43329793923448606, 0.21812299954311062, 0.0659254463880309, 0.010811742098372268,
         0.0007765848252250934, 1.3887217350903198e-5}},
    {9, {0.323215218, 0.471492057, 0.17553428, 0.028497078, 0.001261367}},
    {11, {0.3635819, 0.4891775, 0.1365995, 0.0106411}},
};
}  // namespace

// Every code, periodic, against general_cosine(n, a, sym=False) up to n = 1e5; the
// recurrence drifts by a few ulps per thousand rotations, hence 1e-13. The scaled
// forms are the same window divided by a0, and the complex forms equal the real.
TEST(CosineSum, CatalogueMatchesGeneralCosine)
{
    for (const auto& [key, ref] : Grouped("windows/cosine_sum.txt", 3)) {
        const int code = static_cast<int>(key[0]), n = static_cast<int>(key[1]);
        if (key[2] != 0) continue;  // symmetric rows: SymmetricTest
        SCOPED_TRACE(Key(key));
        const double a0 = kCoef.at(code)[0];
        const auto w = RealWindow([&](FlNum1DH h) { return AllCosWinH(h, code, 0); }, n);
        EXPECT_LE(MaxAbsDiff(w, ref), 1e-13);
        const auto ws = RealWindow([&](FlNum1DH h) { return AllCosWinH(h, code, 1); }, n);
        Sampled scaled = ref;
        for (double& v : scaled.value) v /= (n == 1 ? 1.0 : a0);  // a lone sample is never changed
        EXPECT_LE(MaxAbsDiff(ws, scaled), 1e-13 / a0);
        if (n <= 1024) {
            EXPECT_EQ(CxWindow([&](CxNum1DH h) { return CxAllCosWinH(h, code, 0); }, n), w);
            EXPECT_EQ(CxWindow([&](CxNum1DH h) { return CxAllCosWinH(h, code, 1); }, n), ws);
            // The catalogue is the general routine with the catalogue's coefficients.
            RealArray a(kCoef.at(code));
            EXPECT_EQ(RealWindow([&](FlNum1DH h) { return GenCosWinH(h, a); }, n), w);
            EXPECT_EQ(RealWindow([&](FlNum1DH h) { return ScaledGenCosWinH(h, a); }, n), ws);
            EXPECT_EQ(CxWindow([&](CxNum1DH h) { return CxGenCosWinH(h, a); }, n), w);
            EXPECT_EQ(CxWindow([&](CxNum1DH h) { return ScaledCxGenCosWinH(h, a); }, n), ws);
        }
    }
}

TEST(CosineSum, SmallWindowsAndSignal)
{
    // Hann on eight ones is 0.5 - 0.5 cos(2 pi j / 8); the signal itself is multiplied.
    RealArray x({2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0});
    ASSERT_EQ(AllCosWinH(x, 1, 0), 0);
    for (int j = 0; j < 8; ++j) EXPECT_NEAR(x[j], 2.0 * (0.5 - 0.5 * std::cos(2 * M_PI * j / 8)), 9e-16);
    // The rectangle, scaled or not, and [1] leave the signal bit for bit.
    const std::vector<double> v = {3.5, -1.25, 1e300, 0.0, -7.0};
    for (int scaled : {0, 1}) {
        RealArray r(v);
        EXPECT_EQ(AllCosWinH(r, 0, scaled), 0);
        EXPECT_EQ(r.values(), v);
    }
    RealArray one({1.0}), r(v);
    EXPECT_EQ(GenCosWinH(r, one), 0);
    EXPECT_EQ(r.values(), v);
}

// Check order: an empty signal, then a lone sample (kept whatever the
// coefficients), then the coefficient count; invalid codes empty the array.
TEST(CosineSum, ErrorsInOrder)
{
    RealArray none;
    {
        RealArray x({4.0}), e;
        EXPECT_EQ(GenCosWinH(x, e), 0);
        EXPECT_EQ(x.values(), std::vector<double>{4.0});
        EXPECT_EQ(AllCosWinH(x, 10, 0), -20061);  // the code is checked before the length
        EXPECT_EQ(x.size(), 0);
    }
    {
        RealArray x({1.0, 1.0});
        EXPECT_EQ(GenCosWinH(x, none), -20003);
        EXPECT_EQ(x.size(), 0);
        EXPECT_EQ(GenCosWinH(x, none), -20003);
    }
    for (int code : {10, 12, 30, 60, 62, -1, 1000}) {
        RealArray x({1.0, 1.0, 1.0});
        EXPECT_EQ(AllCosWinH(x, code, 0), -20061) << code;
        EXPECT_EQ(x.size(), 0);
        CxArray c({{1, 1}, {1, 1}});
        EXPECT_EQ(CxAllCosWinH(c, code, 1), -20061) << code;
        EXPECT_EQ(c.size(), 0);
    }
    EXPECT_EQ(AllCosWinH(none, 1, 0), -20003);
    EXPECT_EQ(AllCosWinH(nullptr, 1, 0), -20003);
    CxArray cnone;
    RealArray a({0.5, 0.5});
    EXPECT_EQ(CxGenCosWinH(cnone, a), -20003);
    EXPECT_EQ(ScaledCxGenCosWinH(cnone, a), -20003);
}
