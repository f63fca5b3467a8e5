// Goodness of fit against numpy's sums, its kept edge rules, and the two outlier
// removals with their checks and emptied outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/curvefit.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"

using namespace kxtest;

namespace {

using BoolArray = Array1D<Bool1D>;

// Row 1 of the polyfit table is y and row 2 the weights. In the goodness table row 0 is the fitted
// curve, while rows 1 and 2 hold the three expected results without and with weights.
TEST(GoodnessOfFit, MatchesNumpy)
{
    auto p = LoadTable("polyfit/polyfit.txt");
    auto g = LoadTable("polyfit/goodness.txt");
    RealArray y(p[1]), w(p[2]), fit(g[0]), none;
    double s, r, m;
    // The degrees of freedom are given outright here; the weighted loop below lets the function
    // derive them.
    ASSERT_EQ(GoodnessOfFit_head(y, fit, none, 56, &s, &r, &m), 0);
    EXPECT_LT(RelErr(s, g[1][0]), 1e-13);
    EXPECT_LT(RelErr(r, g[1][1]), 1e-13);
    EXPECT_LT(RelErr(m, g[1][2]), 1e-13);
    // Signed weights; dof 0 and -3 both stand for n - 2.
    for (int dof : {0, -3}) {
        ASSERT_EQ(GoodnessOfFit_head(y, fit, w, dof, &s, &r, &m), 0);
        EXPECT_LT(RelErr(s, g[2][0]), 1e-13);
        EXPECT_LT(RelErr(r, g[2][1]), 1e-13);
        EXPECT_LT(RelErr(m, g[2][2]), 1e-13);
    }
}

TEST(GoodnessOfFit, EdgeRulesAndCodes)
{
    // The y data in two is constant, so its total sum of squares is 0 and the usual 1 - SSE/SST
    // cannot be computed. The two fits cover both ways that can end.
    RealArray two{2, 2, 2}, perfect{2, 2, 2}, other{2, 2, 3}, none, y1{1.0}, f1{1.0}, fshort{1, 2};
    double s, r, m;
    // SSE and SST are both 0: a perfect fit of constant data counts as 1, not as NaN.
    ASSERT_EQ(GoodnessOfFit_head(two, perfect, none, 0, &s, &r, &m), 0);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(m, 0.0);
    ASSERT_EQ(GoodnessOfFit_head(two, other, none, 0, &s, &r, &m), 0);
    EXPECT_EQ(r, INFINITY);  // SST = 0, SSE != 0
    EXPECT_DOUBLE_EQ(m, 1.0);  // sqrt(1 / (n - 2))
    // The residuals are 0 and -1, so SSE is 1 and is divided by 0 degrees of freedom. The call
    // still returns 0, with infinity as the result.
    RealArray y2{1, 2}, f2{1, 3};
    ASSERT_EQ(GoodnessOfFit_head(y2, f2, none, 0, &s, &r, &m), 0);
    EXPECT_EQ(m, INFINITY);  // dof n - 2 = 0
    // The initialisers run in order and share s, r and m, so the NaN check after the loop sees
    // what the last refusal left. That one asks for 3 degrees of freedom with only 3 points.
    struct Case {
        int32_t code, got;
    } cases[] = {
        {-20003, GoodnessOfFit_head(none, none, none, 0, &s, &r, &m)},
        {-20002, GoodnessOfFit_head(two, fshort, none, 0, &s, &r, &m)},
        {-20002, GoodnessOfFit_head(two, perfect, fshort, 0, &s, &r, &m)},
        {-20006, GoodnessOfFit_head(y1, f1, none, 0, &s, &r, &m)},
        {-20052, GoodnessOfFit_head(two, perfect, none, 3, &s, &r, &m)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.code);
    EXPECT_TRUE(std::isnan(s) && std::isnan(r) && std::isnan(m));
}

TEST(Outliers, ByIndex)
{
    RealArray y{10, 11, 12, 13, 14}, x{0, 1, 2, 3, 4}, w{5, 6, 7, 8, 9}, none, yo, xo, wo;
    // Unsorted, with a duplicate: index 3 is removed once, so 10 and 13 go and three of the five
    // points remain.
    IntArray idx{3, 3, 0};
    BoolArray marks;
    ASSERT_EQ(RmvOutlierIndx_head(y, x, w, idx, yo, xo, wo, marks), 0);
    EXPECT_EQ(yo.values(), (std::vector<double>{11, 12, 14}));
    EXPECT_EQ(xo.values(), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(wo.values(), (std::vector<double>{6, 7, 9}));
    // The marks follow the input positions, one per original point, and not the shortened outputs.
    EXPECT_EQ(marks.values(), (std::vector<uint8_t>{1, 0, 0, 1, 0}));
    // The call above left three weights in wo, so a size of 0 shows that the output is emptied
    // when no weights come in.
    ASSERT_EQ(RmvOutlierIndx_head(y, x, none, idx, yo, xo, wo, marks), 0);
    EXPECT_EQ(wo.size(), 0);

    // With five points the valid indices are 0 to 4, so 5 is the first one past the end.
    IntArray bad{1, 5}, neg{-1}, empty;
    RealArray xs{0, 1};
    struct Case {
        int32_t code, got;
    } cases[] = {
        {-20017, RmvOutlierIndx_head(y, x, w, bad, yo, xo, wo, marks)},
        {-20017, RmvOutlierIndx_head(y, x, w, neg, yo, xo, wo, marks)},
        {-20003, RmvOutlierIndx_head(none, none, none, idx, yo, xo, wo, marks)},
        {-20002, RmvOutlierIndx_head(y, xs, none, idx, yo, xo, wo, marks)},
        {-20002, RmvOutlierIndx_head(y, x, xs, idx, yo, xo, wo, marks)},
        {-20003, RmvOutlierIndx_head(y, x, w, empty, yo, xo, wo, marks)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.code);
    }
    // The outputs held data before the first refusal, so this shows that refusals clear old
    // results instead of leaving them in place.
    EXPECT_EQ(yo.size() + xo.size() + wo.size() + marks.size(), 0);
    for (int k = 1; k <= 4; ++k) {
        // A good call first fills all four outputs; otherwise the emptiness check after the
        // failure would prove nothing.
        ASSERT_EQ(RmvOutlierIndx_head(y, x, w, idx, yo, xo, wo, marks), 0);
        // k chooses which of the output resizes fails. The injected -7 does not come through: the
        // caller gets -20001.
        qhInjectResizeFailure(k, -7);
        EXPECT_EQ(RmvOutlierIndx_head(y, x, w, idx, yo, xo, wo, marks), -20001) << k;
        // Turns the injection off so that the good call of the next round can succeed.
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(yo.size() + xo.size() + wo.size() + marks.size(), 0) << k;
    }
}

TEST(Outliers, ByRange)
{
    RealArray y{1, 3, NAN, 5, 6, 2}, x{0, 1, 2, 3, 4, 5}, w{1, 2, 3, 4, 5, 6}, none, yo, xo, wo;
    IntArray removed;
    // The bounds come in descending order and are still taken as the range 1 to 5. The y values 1
    // and 5 lie on the bounds and 6 beyond them, which gives indices 0, 3 and 4.
    RealArray r51{5, 1};
    ASSERT_EQ(RmvOutlierRng_head(y, x, w, r51, 0, yo, xo, wo, removed), 0);
    EXPECT_EQ(xo.values(), (std::vector<double>{1, 2, 5}));  // NaN kept, bounds removed
    EXPECT_EQ(wo.values(), (std::vector<double>{2, 3, 6}));
    EXPECT_EQ(removed.values(), (std::vector<int32_t>{0, 3, 4}));
    // Kind 1 on x; kind 2 on both (x bounds, then y bounds); the low 16 bits count.
    RealArray rx{0.5, 4.5}, both{-1, 4.5, 0, 5.5};
    // 1 + 65536 has 1 in its low 16 bits, so it acts as kind 1. The x values 0 and 5 fall outside
    // 0.5 to 4.5.
    ASSERT_EQ(RmvOutlierRng_head(y, x, none, rx, 1 + 65536, yo, xo, wo, removed), 0);
    EXPECT_EQ(removed.values(), (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(wo.size(), 0);
    ASSERT_EQ(RmvOutlierRng_head(y, x, none, both, 2, yo, xo, wo, removed), 0);
    EXPECT_EQ(removed.values(), (std::vector<int32_t>{4, 5}));  // x = 5 beyond 4.5, y = 6 beyond 5.5
    // Infinite bounds exclude no finite value, and the NaN in y is kept as before, so nothing is
    // removed.
    RealArray inf{-INFINITY, INFINITY};
    ASSERT_EQ(RmvOutlierRng_head(y, x, none, inf, 0, yo, xo, wo, removed), 0);
    EXPECT_EQ(removed.size(), 0);

    RealArray one{1.0}, nanr{NAN, 1.0}, empty;
    // r51 has two bounds, which is too few for kind 2, and kind 3 does not exist. A single bound,
    // a NaN bound and an empty range each have a code of their own.
    struct Case {
        int32_t code, got;
    } cases[] = {
        {-20069, RmvOutlierRng_head(y, x, none, r51, 2, yo, xo, wo, removed)},
        {-20061, RmvOutlierRng_head(y, x, none, r51, 3, yo, xo, wo, removed)},
        {-20006, RmvOutlierRng_head(y, x, none, one, 0, yo, xo, wo, removed)},
        {-20068, RmvOutlierRng_head(y, x, none, nanr, 1, yo, xo, wo, removed)},
        {-20003, RmvOutlierRng_head(y, x, none, empty, 0, yo, xo, wo, removed)},
        {-20002, RmvOutlierRng_head(y, one, none, r51, 0, yo, xo, wo, removed)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.code);
    EXPECT_EQ(yo.size() + xo.size() + removed.size(), 0);
    // Weights are passed so that wo is filled too, and the failure is moved through four resizes
    // in turn.
    for (int k = 1; k <= 4; ++k) {
        qhInjectResizeFailure(k, -7);
        EXPECT_EQ(RmvOutlierRng_head(y, x, w, r51, 0, yo, xo, wo, removed), -20001) << k;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(yo.size() + xo.size() + wo.size() + removed.size(), 0) << k;
    }
}

}  // namespace
