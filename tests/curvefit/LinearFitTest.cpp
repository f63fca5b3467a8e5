// The straight line against numpy.polyfit(x, y, 1, w=sqrt|w|), its codes and its
// three entry points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curveFit/CurveFit.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"
#include "support/Table.h"

using namespace kxtest;

namespace {
struct Line {
    std::vector<double> x, y, w;
    double slope, intercept, mse;
    bool weighted;
};
std::vector<Line> Lines()
{
    auto t = LoadTable("curvefit/linfit.txt");
    std::vector<Line> out;
    for (size_t i = 0; i + 4 < t.size() + 1; i += 5) {
        Line l{t[i + 1], t[i + 2], t[i + 3], t[i + 4][0], t[i + 4][1], t[i + 4][2], false};
        for (double v : l.w) l.weighted = l.weighted || v != 0;
        out.push_back(l);
    }
    return out;
}
}  // namespace

// Within 1e-12 (the x spread is moderate, the closed-form sums lose little).
TEST(LinearFit, MatchesPolyfit)
{
    for (const Line& l : Lines()) {
        RealArray y(l.y), x(l.x), w(l.weighted ? l.w : std::vector<double>{});
        double a, b, mse;
        ASSERT_EQ(LinFit_head(y, x, w, &a, &b, &mse), 0);
        EXPECT_NEAR(a, l.slope, 1e-12 * std::fabs(l.slope)) << l.x.size();
        EXPECT_NEAR(b, l.intercept, 1e-12 * std::fmax(1, std::fabs(l.intercept))) << l.x.size();
        EXPECT_NEAR(mse, l.mse, 1e-12 * std::fmax(1e-12, l.mse)) << l.x.size();
        // the best fit comes back in y
        for (size_t i = 0; i < l.x.size(); ++i) EXPECT_DOUBLE_EQ(y[i], a * l.x[i] + b);
    }
}

// Weight patterns: all c gives the unweighted line with c times its MSE; all zero is
// unweighted; one non-zero is refused; a NaN weight is refused; y = 2x + 1 is exact.
TEST(LinearFit, WeightPatterns)
{
    std::vector<double> x = {0, 1, 2, 3, 4.5}, y = {1.2, 2.9, 5.3, 6.8, 10.1};
    double a0, b0, m0;
    std::vector<double> yy = y;
    ASSERT_EQ(qxLinearFit(x.data(), yy.data(), 5, nullptr, nullptr, &a0, &b0, &m0), 0);
    struct Case { std::vector<double> w; errnum code; double mseFactor; } cases[] = {
        {{3, 3, 3, 3, 3}, 0, 3}, {{-3, 3, -3, 3, 3}, 0, 3}, {{0, 0, 0, 0, 0}, 0, 1},
        {{0, 0, 0, 0, 5}, -20141, 0}, {{1, NAN, 1, 1, 1}, -20068, 0},
    };
    for (const Case& c : cases) {
        std::vector<double> w = c.w, fit(5);
        double a = 7, b = 7, m = 7;
        yy = y;
        EXPECT_EQ(qxLinearFit(x.data(), yy.data(), 5, w.data(), fit.data(), &a, &b, &m), c.code);
        EXPECT_EQ(yy, y);  // an explicit fittedValue leaves y alone
        if (c.code != 0) {
            EXPECT_EQ(a, 7);  // nothing written on failure
            continue;
        }
        EXPECT_NEAR(a, a0, 1e-14);
        EXPECT_NEAR(b, b0, 1e-14);
        EXPECT_NEAR(m, c.mseFactor * m0, 1e-13);
    }
    RealArray ex{-1, 0, 2, 5}, ey{-1, 1, 5, 11}, none;
    double a, b, m;
    ASSERT_EQ(LinFit_head(ey, ex, none, &a, &b, &m), 0);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(ey.values(), (std::vector<double>{-1, 1, 5, 11}));
}

// Unscreened input, kept: all x equal gives a non-finite line with code 0; infinite
// weights are not screened either. n = 2 is the line through the points, n = 1 -20006.
TEST(LinearFit, UnscreenedAndTinyInput)
{
    double x[3] = {2, 2, 2}, y[3] = {1, 2, 3}, a, b;
    EXPECT_EQ(qxLinearFit(x, y, 3, nullptr, nullptr, &a, &b, nullptr), 0);
    EXPECT_FALSE(std::isfinite(a) && std::isfinite(b));
    double x2[3] = {0, 1, 2}, w[3] = {1, INFINITY, 1};
    EXPECT_EQ(qxLinearFit(x2, y, 3, w, nullptr, &a, &b, nullptr), 0);
    EXPECT_FALSE(std::isfinite(a) && std::isfinite(b));
    double p[2] = {1, 3}, q[2] = {4, 8};
    ASSERT_EQ(qxLinearFit(p, q, 2, nullptr, nullptr, &a, &b, nullptr), 0);
    EXPECT_DOUBLE_EQ(a, 2);
    EXPECT_DOUBLE_EQ(b, 2);
    EXPECT_EQ(qxLinearFit(p, q, 1, nullptr, nullptr, &a, &b, nullptr), -20006);
}

TEST(LinearFitEntryPoints, ErrorChannels)
{
    // LinFit_head: a weight array of the wrong length -> -20002, NaNs, y emptied.
    RealArray y{1, 2, 3}, x{0, 1, 2}, w{1, 1};
    double a = 0, b = 0, m = 0;
    EXPECT_EQ(LinFit_head(y, x, w, &a, &b, &m), -20002);
    EXPECT_TRUE(std::isnan(a) && std::isnan(b) && std::isnan(m));
    EXPECT_EQ(y.size(), 0);

    // Coefficient forms: the code through dsperr, result 0, y never touched.
    RealArray y2{1, 2, 4}, xShort{0, 1}, x3{0, 1, 2}, wOk{1, 2, 1}, wBad{1};
    errnum d = 5;
    EXPECT_EQ(LinFitCoef_head(y2, xShort, &a, &b, &d), 0);
    EXPECT_EQ(d, -20002);
    EXPECT_TRUE(std::isnan(a) && std::isnan(b));
    EXPECT_EQ(LinFitCoef80_head(y2, x3, wBad, &a, &b, &d), 0);
    EXPECT_EQ(d, -20002);
    EXPECT_EQ(LinFitCoef_head(y2, x3, &a, &b, &d), 0);
    EXPECT_EQ(d, 0);
    EXPECT_DOUBLE_EQ(a, 1.5);
    EXPECT_EQ(LinFitCoef80_head(y2, x3, wOk, &a, &b, &d), 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(y2.values(), (std::vector<double>{1, 2, 4}));
}

// The same handle as y and as weights: the line is written over y, but the MSE must
// still weigh each sample by its own raw |w_i|, read before y_i is overwritten.
TEST(LinearFitEntryPoints, WeightsSharingTheYHandle)
{
    const std::vector<double> yv = {1, 2.5, 4, 7, 6.5}, xv = {0, 1, 2, 3, 4};
    RealArray y(yv), x(xv), w(yv);
    double a0, b0, m0, a, b, m;
    ASSERT_EQ(LinFit_head(y, x, w, &a0, &b0, &m0), 0);
    RealArray ys(yv);
    ASSERT_EQ(LinFit_head(ys, x, ys, &a, &b, &m), 0);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
    EXPECT_EQ(m, m0);
    EXPECT_EQ(ys.values(), y.values());
}
