// The polynomial fit against numpy's polyfit (weights sqrt|w|) and lstsq, the
// degree-25 cap, the fixed-term rules and the entry points' checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curveFit/PolyFitBounds.h"
#include "kestrel/curvefit.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

// Largest absolute difference divided by the largest expected magnitude, so a coefficient near 0
// is judged on the scale of the whole vector. With want {1, -2, 0.5}, an error of 1e-5 in any
// entry counts as 5e-6. want needs a nonzero entry, and got must be at least as long as want;
// further entries of got are not looked at.
double MaxRel(const std::vector<double>& got, const std::vector<double>& want)
{
    double scale = 0, d = 0;
    for (double v : want) scale = std::fmax(scale, std::fabs(v));
    for (size_t i = 0; i < want.size(); ++i) d = std::fmax(d, std::fabs(got[i] - want[i]));
    return d / scale;
}

// The table starts with x, y and the weights, followed by four rows per order: coefficients and
// MSE without weights, then the same with weights. Order 2, for example, takes rows 11 to 14.
TEST(PolyFit, OrdersZeroToTenMatchNumpy)
{
    auto t = LoadTable("polyfit/polyfit.txt");
    const auto &x = t[0], &y = t[1], &w = t[2];
    for (int m = 0; m <= 10; ++m) {
        const auto &c = t[3 + 4 * m], &cw = t[5 + 4 * m];
        const double mse = t[4 + 4 * m][0], msew = t[6 + 4 * m][0];
        RealArray xH(x), yH(y), wH(w), fit, coef, none;
        IntArray so;
        double e = NAN;
        ASSERT_EQ(PolyFit_head(xH, yH, m, 0, fit, coef, &e), 0) << m;
        EXPECT_LT(MaxRel(coef.values(), c), 1e-10) << m;
        EXPECT_LT(RelErr(e, mse), 1e-10) << m;
        EXPECT_EQ(fit.size(), int(x.size()));
        EXPECT_EQ(xH.values(), x);  // inputs untouched
        // Each algorithm selector must reach the same numpy reference. Selector 4 is allowed 1e-7
        // on the coefficients above order 6, where the others still have to meet 1e-10.
        for (int alg : {0, 1, 4}) {
            // so and none are empty here, which means that no term is fixed.
            ASSERT_EQ(PolyFit81_head(xH, yH, m, wH, alg, so, none, fit, coef, &e), 0) << m;
            EXPECT_LT(MaxRel(coef.values(), cw), m <= 6 || alg != 4 ? 1e-10 : 1e-7) << m << " alg " << alg;
            EXPECT_LT(RelErr(e, msew), 1e-9) << m;
        }
    }
}

TEST(PolyFit, ExactQuadraticAndFixedTerms)
{
    std::vector<double> x{-2, -1, 0, 1, 2, 3}, y;
    // The data lie exactly on 1 + 2x + 3x^2, so the expected coefficients are known without a
    // reference, in ascending degree.
    for (double v : x) y.push_back(1 + 2 * v + 3 * v * v);
    RealArray xH(x), yH(y), fit, coef;
    double e = NAN;
    ASSERT_EQ(PolyFit_head(xH, yH, 2, 0, fit, coef, &e), 0);
    EXPECT_LT(MaxRel(coef.values(), {1, 2, 3}), 1e-13);
    EXPECT_LT(MaxRel(fit.values(), y), 1e-13);
    // The expected error is 0, so the comparison has to be absolute; a relative one would divide
    // by 0.
    EXPECT_NEAR(e, 0.0, 1e-24);

    // Weighted order 4 with two degrees fixed, against lstsq on the reduced data.
    auto p = LoadTable("polyfit/polyfit.txt");
    auto r = LoadTable("polyfit/polyfit_fixed.txt");
    // so and sc are read in pairs: degree 1 is held at 0.5 and degree 3 at -0.2, leaving degrees
    // 0, 2 and 4 to be estimated.
    RealArray px(p[0]), py(p[1]), pw(p[2]), sc{0.5, -0.2};
    IntArray so{1, 3};
    ASSERT_EQ(PolyFit81_head(px, py, 4, pw, 0, so, sc, fit, coef, &e), 0);
    EXPECT_LT(MaxRel(coef.values(), r[0]), 1e-10);
    EXPECT_LT(RelErr(e, r[1][0]), 1e-10);

    // A duplicate degree takes its last value; an invalid degree is ignored; every
    // degree fixed runs no engine and gives the MSE of the fixed polynomial.
    IntArray so2{0, 1, 7, 2, 0, -1};
    // Degree 0 gets 9 and later 1, degree 1 gets 2 and degree 2 gets 3. Degrees 7 and -1 lie
    // outside 0 to 2 and drop out, which leaves 1, 2, 3.
    RealArray sc2{9.0, 2.0, 5.0, 3.0, 1.0, 4.0};
    ASSERT_EQ(PolyFit80_head(xH, yH, 2, 0, so2, sc2, fit, coef, &e), 0);
    // Exact equality is right here: the coefficients are the given values, and the small integers
    // involved make the residuals exactly 0.
    EXPECT_EQ(coef.values(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(e, 0.0);
    IntArray so3{0, 1, 2};
    RealArray sc3{1.0, 2.0, 4.0};
    ASSERT_EQ(PolyFit80_head(xH, yH, 2, 0, so3, sc3, fit, coef, &e), 0);
    // The fixed polynomial has 4x^2 where the data have 3x^2, so each residual is x^2 in size and
    // its square x^4. The sum is 16 + 1 + 0 + 1 + 16 + 81 = 115, divided by 6 points.
    double want = 0;
    for (double v : x) want += v * v * v * v;
    EXPECT_DOUBLE_EQ(e, want / x.size());
    // The last point is x = 3: 1 + 2 * 3 + 4 * 9 = 43.
    EXPECT_DOUBLE_EQ(fit[5], 1 + 6 + 36);
}

// Order 30: 26 terms estimated, the rest 0 with +20031; with fixed terms the
// highest free degree L follows the second free degree found.
TEST(PolyFit, AboveDegree25)
{
    const int n = 40;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        // The points run evenly from -1 to 1, so even x^30 stays within 1 in magnitude.
        x[i] = -1 + 2.0 * i / (n - 1);
        y[i] = 1 + x[i] - 0.5 * x[i] * x[i];
    }
    RealArray xH(x), yH(y), fit, coef;
    double e = NAN;
    // The positive code is a warning: the outputs are still delivered, with all 31 coefficients
    // present.
    EXPECT_EQ(PolyFit_head(xH, yH, 30, 0, fit, coef, &e), 20031);
    ASSERT_EQ(coef.size(), 31);
    for (int j = 26; j <= 30; ++j) EXPECT_EQ(coef[j], 0.0);
    EXPECT_LT(e, 1e-20);

    // Degrees 0 to fixedUpTo are fixed. With 29 only degree 30 is free and is estimated; with 27
    // three are free, the first two are estimated and degree 30 stays 0.
    struct Case {
        int fixedUpTo;
        std::vector<int> estimated, zero;
    } cases[] = {{29, {30}, {}}, {27, {28, 29}, {30}}};
    for (const auto& c : cases) {
        std::vector<int32_t> so;
        std::vector<double> sc;
        for (int j = 0; j <= c.fixedUpTo; ++j) {
            so.push_back(j);
            // The fixed values repeat the quadratic behind y and are 0 above it, so only the terms
            // added below are left to be estimated.
            sc.push_back(j == 0 ? 1.0 : j == 1 ? 1.0 : j == 2 ? -0.5 : 0.0);
        }
        // Each estimated degree adds 0.25 * x^j to the data. In the second case no x^30 term is
        // added, so its coefficient of 0 is also the true one.
        std::vector<double> y2(y);
        for (int i = 0; i < n; ++i)
            for (int j : c.estimated) y2[i] += 0.25 * std::pow(x[i], j);
        RealArray yH2(y2), scH(sc);
        IntArray soH(so);
        // The warning comes in the first case too, although no free degree is left out there.
        EXPECT_EQ(PolyFit80_head(xH, yH2, 30, 0, soH, scH, fit, coef, &e), 20031) << c.fixedUpTo;
        for (int j : c.estimated) EXPECT_NEAR(coef[j], 0.25, 1e-8) << j;
        for (int j : c.zero) EXPECT_EQ(coef[j], 0.0) << j;
        EXPECT_EQ(coef[2], -0.5);
    }
}

TEST(PolyFit, Checks)
{
    // The short arrays are there to mismatch: xs and w have two entries against four points, and
    // sc2 has two values for the one degree in so.
    RealArray x{0, 1, 2, 3}, y{1, 2, 3, 4}, xs{0, 1}, w{1, 1}, fit, coef, sc{1.0}, sc2{1.0, 2.0};
    IntArray so{9}, none;
    RealArray noneR;
    double e = 0;
    // The initialisers run in order on the same outputs, so the checks on fit and e after the loop
    // describe the state after the last refusal.
    struct Case {
        int32_t code;
        int32_t got;
    } cases[] = {
        {-20002, PolyFit_head(xs, y, 1, 0, fit, coef, &e)},
        {-20002, PolyFit81_head(x, y, 1, w, 0, none, noneR, fit, coef, &e)},
        {-20002, PolyFit80_head(x, y, 1, 0, so, sc2, fit, coef, &e)},
        {-20103, PolyFit_head(x, y, -1, 0, fit, coef, &e)},
        {-20037, PolyFit_head(x, y, 4, 0, fit, coef, &e)},
        // An invalid degree still counts: 5 - 1 >= 4 fails here, 3 - 1 passes below.
        {-20037, PolyFit80_head(x, y, 5, 0, so, sc, fit, coef, &e)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.code);
    EXPECT_EQ(fit.size(), 0);
    EXPECT_TRUE(std::isnan(e));
    // Four points allow order 3 at most. Degree 9 fixes nothing, so all four coefficients are
    // estimated; the test accepts a warning as well as 0.
    EXPECT_GE(PolyFit80_head(x, y, 3, 0, so, sc, fit, coef, &e), 0);
    EXPECT_EQ(coef.size(), 4);
}

TEST(PolyFit, RobustForms)
{
    std::vector<double> x, y;
    for (int i = 0; i < 21; ++i) {
        x.push_back(i * 0.1);
        // The point at i = 7 is lifted by 5 off an otherwise exact quadratic. The robust fits must
        // recover 1, -2, 0.5 as if it were not there.
        y.push_back(1 - 2 * x.back() + 0.5 * x.back() * x.back() + (i == 7 ? 5.0 : 0.0));
    }
    RealArray xH(x), yH(y), w, fit, coef, noneR;
    IntArray none;
    intnum iters = 100;
    double e = NAN;
    ASSERT_GE(LARPolyFit_head(xH, yH, 2, w, 0, none, noneR, fit, coef, &e, 1e-10, &iters, 1e-12, 0), 0);
    EXPECT_LT(MaxRel(coef.values(), {1, -2, 0.5}), 1e-5);
    // The fit passes almost exactly through the other 20 points, so the mean absolute error is
    // about 5 / 21 = 0.238.
    double mae = 0, msq = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double r = y[i] - fit[i];
        mae += std::fabs(r);
        msq += r * r;
    }
    EXPECT_NEAR(e, mae / x.size(), 1e-12);  // mean absolute error without fixed terms
    IntArray so{0};
    RealArray sc{1.0};
    // The iteration count is passed by address and may come back changed, so it is set again
    // before each call.
    iters = 100;
    ASSERT_GE(LARPolyFit_head(xH, yH, 2, w, 0, so, sc, fit, coef, &e, 1e-10, &iters, 1e-12, 0), 0);
    // With a fixed term the reported error is a mean square instead: about 25 / 21 = 1.19 for the
    // same outlier.
    msq = 0;
    for (size_t i = 0; i < x.size(); ++i) msq += (y[i] - fit[i]) * (y[i] - fit[i]);
    EXPECT_NEAR(e, msq / x.size(), 1e-12);  // the MSE of the whole polynomial
    EXPECT_EQ(coef[0], 1.0);

    for (int withFixed : {0, 1}) {
        // With a last argument of 1 neither robust form writes the error, so the marker value must
        // survive both calls, with and without fixed terms.
        double keep = 123.0;
        iters = 100;
        ASSERT_GE(BiPolyFit_head(xH, yH, 2, w, 0, withFixed ? so : none, withFixed ? sc : noneR, fit, coef, &keep,
                                 1e-10, &iters, 1),
                  0);
        EXPECT_EQ(keep, 123.0);
        EXPECT_EQ(fit.size(), 21);
        EXPECT_LT(MaxRel(coef.values(), {1, -2, 0.5}), 1e-3);
        iters = 100;
        ASSERT_GE(LARPolyFit_head(xH, yH, 2, w, 0, withFixed ? so : none, withFixed ? sc : noneR, fit, coef, &keep,
                                  1e-10, &iters, 1e-12, 1),
                  0);
        EXPECT_EQ(keep, 123.0);
    }
}

// The core with fixed terms and no curve array: the robust engines get a curve of
// their own and the final curve goes over x.
TEST(PolyFit, CoreCurveOverX)
{
    for (intnum method : {0, 1, 2}) {
        // The data are y = 1 + 2x with the intercept fixed at 1, so only the slope is estimated.
        // The vectors are built anew for each method because the call overwrites x.
        std::vector<double> x{0, 1, 2, 3, 4}, y{1, 3, 5, 7, 9}, coef(2);
        intnum so[] = {0};
        double sc[] = {1.0}, e = NAN;
        intnum it = 50;
        ASSERT_GE(qxPolyFit(x.data(), y.data(), nullptr, 5, 1, 0, so, sc, 1, nullptr, coef.data(), &e, method, 1e-12,
                            1e-14, &it),
                  0)
            << method;
        EXPECT_NEAR(coef[1], 2.0, 1e-9) << method;
        // x now holds the fitted curve, which equals y on exact data: 0, 1, 2, 3, 4 has become 1,
        // 3, 5, 7, 9.
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(x[i], y[i], 1e-8) << method;
    }
}

TEST(PolyFit, ResizeAndAllocationFailures)
{
    RealArray x{0, 1, 2, 3}, y{1, 2, 3, 4}, w, fit, coef, sc{1.0};
    IntArray so{0};
    double e = 0;
    intnum it = 10;
    for (int k = 1; k <= 2; ++k) {
        // k covers the two output arrays, fit and coef. The injection is armed again before each
        // entry point so that every one of them meets its own failure.
        qhInjectResizeFailure(k, -7);
        EXPECT_EQ(PolyFit_head(x, y, 1, 0, fit, coef, &e), -20001) << k;
        qhInjectResizeFailure(k, -7);
        EXPECT_EQ(PolyFit80_head(x, y, 1, 0, so, sc, fit, coef, &e), -20001) << k;
        qhInjectResizeFailure(k, -7);
        EXPECT_EQ(BiPolyFit_head(x, y, 1, w, 0, so, sc, fit, coef, &e, 1e-6, &it, 0), -20001) << k;
        qhInjectResizeFailure(k, -7);
        EXPECT_EQ(LARPolyFit_head(x, y, 1, w, 0, so, sc, fit, coef, &e, 1e-6, &it, 1e-8, 0), -20001) << k;
        qhInjectResizeFailure(k, -7);
        EXPECT_EQ(PolyFit81_head(x, y, 1, w, 0, so, sc, fit, coef, &e), -20001) << k;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(fit.size(), 0);
        EXPECT_EQ(coef.size(), 0);
        EXPECT_TRUE(std::isnan(e));
    }
    // These failures hit working memory instead of the output arrays. Weights absent and one term
    // fixed, the call still makes at least two allocations.
    for (int k = 1; k <= 2; ++k) {
        kx::InjectAllocFailure(k);
        errnum got = PolyFit81_head(x, y, 1, w, 0, so, sc, fit, coef, &e);
        // The injection is switched off before the checks, so it covers the tested call alone.
        kx::InjectAllocFailure(0);
        EXPECT_EQ(got, -20001) << k;
        EXPECT_EQ(fit.size(), 0);
    }
}

}  // namespace
