// The three bounded lines against outside references: scipy's bounded least squares
// (lsq_linear), the bounded L1 optimum of linprog, and for the bisquare form the
// bounded least-squares line of the data without its outlier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoundLineData.h"
#include "curveFit/BoundLinearFit.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"

using namespace kxtest;

namespace {

double* W(BoundCase& c) { return c.w.empty() ? nullptr : c.w.data(); }

// |got - want| within tol times the size of the data's scale (the intercept of the
// badly scaled cases is of order 1e5).
void ExpectNear(double got, double want, double tol, const char* what, int row)
{
    EXPECT_LE(std::fabs(got - want), tol * std::max(1.0, std::fabs(want))) << what << " case " << row;
}

}  // namespace

// Random bound boxes: free, fixed slope, fixed intercept, both fixed, one-sided and
// absent bounds, and data whose objective is of order 1e12. The bounded optimum is
// exact up to rounding of the five sums: 1e-8 relative.
TEST(BoundedLeastSquares, MatchesLsqLinear)
{
    auto cases = LoadBoundCases("boundlinear/ls_boxes.txt", true);
    ASSERT_FALSE(cases.empty());
    int row = 0;
    for (auto& c : cases) {
        std::vector<double> fit(c.n, NAN);
        double s = NAN, b = NAN, res = NAN;
        ASSERT_EQ(qxBoundLinearFit(c.x.data(), c.y.data(), W(c), c.n, c.maxB, c.minB, fit.data(), &s, &b, &res), 0)
            << row;
        ExpectNear(s, c.ref[0], 1e-8, "slope", row);
        ExpectNear(b, c.ref[1], 1e-8, "intercept", row);
        EXPECT_LE(RelErr(res, c.ref[2]), 1e-8) << "residue case " << row;
        for (int i = 0; i < c.n; ++i) EXPECT_DOUBLE_EQ(fit[i], s * c.x[i] + b);
        for (int j = 0; j < 2; ++j) {
            EXPECT_GE(j ? b : s, c.minB[j]) << row;
            EXPECT_LE(j ? b : s, c.maxB[j]) << row;
        }

        // The entry point takes the minima first and returns the line over y.
        RealArray y(c.y), x(c.x), w(c.w), lo{c.minB[0], c.minB[1]}, hi{c.maxB[0], c.maxB[1]};
        double hs, hb, hr;
        ASSERT_EQ(BoundLinearFit_head(y, x, w, lo, hi, &hs, &hb, &hr), 0) << row;
        EXPECT_EQ(hs, s);
        EXPECT_EQ(hb, b);
        EXPECT_EQ(hr, res);
        EXPECT_EQ(y.values(), fit);
        ++row;
    }
}

// Data whose least-squares line lies inside the box comes back as that line: the
// same bits as with no bounds at all, and numpy's weighted polyfit within rounding.
TEST(BoundedLeastSquares, InsideLineIsTheFreeLine)
{
    auto cases = LoadBoundCases("boundlinear/ls_inside.txt", true);
    ASSERT_FALSE(cases.empty());
    double noMax[2] = {INFINITY, INFINITY}, noMin[2] = {-INFINITY, -INFINITY};
    int row = 0;
    for (auto& c : cases) {
        double s1, b1, s2, b2;
        ASSERT_EQ(qxBoundLinearFit(c.x.data(), c.y.data(), W(c), c.n, c.maxB, c.minB, nullptr, &s1, &b1, nullptr), 0);
        ASSERT_EQ(qxBoundLinearFit(c.x.data(), c.y.data(), W(c), c.n, noMax, noMin, nullptr, &s2, &b2, nullptr), 0);
        EXPECT_EQ(s1, s2) << row;
        EXPECT_EQ(b1, b2) << row;
        ExpectNear(s1, c.ref[0], 1e-12, "slope", row);
        ExpectNear(b1, c.ref[1], 1e-12, "intercept", row);
        ++row;
    }
}

// The alternating weighted medians find a local answer: its mean absolute error is
// never below linprog's bounded L1 optimum and within 1 % of it (plus a floor for
// optima near 0), and never above that of the bounded least-squares start.
TEST(BoundedLAR, WithinOnePercentOfLinprog)
{
    auto cases = LoadBoundCases("boundlinear/lar_boxes.txt", true);
    ASSERT_FALSE(cases.empty());
    int row = 0;
    for (auto& c : cases) {
        const double opt = c.ref[2];
        std::vector<double> z(c.n);
        double s, b, e;
        intnum it = 200;
        ASSERT_EQ(qxBoundLinearFitLAR(c.x.data(), c.y.data(), W(c), c.n, c.maxB, c.minB, z.data(), &s, &b, &e, 1e-9,
                                      &it, -1.0),
                  0)
            << row;
        EXPECT_EQ(it, 200) << "the budget is read, not written";
        EXPECT_GE(e, opt * (1 - 1e-12)) << row;
        EXPECT_LE(e, opt * 1.01 + 1e-12) << row;
        double mae = 0;
        for (int i = 0; i < c.n; ++i) mae += std::fabs((c.w.empty() ? 1.0 : c.w[i]) * (c.y[i] - z[i]));
        EXPECT_NEAR(mae / c.n, e, 1e-12 * std::max(1.0, e));
        for (int j = 0; j < 2; ++j) {
            EXPECT_GE(j ? b : s, c.minB[j]) << row;
            EXPECT_LE(j ? b : s, c.maxB[j]) << row;
        }
        double ls, lb, lsErr = 0;
        ASSERT_EQ(qxBoundLinearFit(c.x.data(), c.y.data(), W(c), c.n, c.maxB, c.minB, nullptr, &ls, &lb, nullptr), 0);
        for (int i = 0; i < c.n; ++i) lsErr += std::fabs((c.w.empty() ? 1.0 : c.w[i]) * (c.y[i] - ls * c.x[i] - lb));
        EXPECT_LE(e, lsErr / c.n) << row;

        RealArray y(c.y), x(c.x), w(c.w), lo{c.minB[0], c.minB[1]}, hi{c.maxB[0], c.maxB[1]};
        double hs, hb, he;
        intnum hit = 200;
        ASSERT_EQ(BoundLinearFitLAR_head(y, x, w, 1e-9, &hit, lo, hi, &hs, &hb, &he), 0);
        EXPECT_EQ(std::vector<double>({hs, hb, he}), std::vector<double>({s, b, e}));
        EXPECT_EQ(y.values(), z);
        ++row;
    }
}

// One gross outlier among points on a line: the bisquare weights drop it and the
// bounded line of the rest comes back, whether a coefficient is fixed or not.
TEST(BoundedBisquare, IgnoresTheOutlier)
{
    auto cases = LoadBoundCases("boundlinear/bi_outlier.txt", false);
    ASSERT_FALSE(cases.empty());
    int row = 0;
    for (auto& c : cases) {
        std::vector<double> f(c.n);
        double s, b, m;
        intnum it = 50;
        ASSERT_EQ(qxBoundLinearFitBi(c.x.data(), c.y.data(), nullptr, c.n, c.maxB, c.minB, f.data(), &s, &b, &m, 0,
                                     &it),
                  0)
            << row;
        EXPECT_EQ(it, 50);
        // Noise of 1e-4 leaves the inlier weights a little below 1.
        ExpectNear(s, c.ref[0], 1e-5, "slope", row);
        ExpectNear(b, c.ref[1], 1e-5, "intercept", row);
        double mse = 0;
        for (int i = 0; i < c.n; ++i) mse += (c.y[i] - f[i]) * (c.y[i] - f[i]);
        EXPECT_NEAR(m, mse / c.n, 1e-9 * mse / c.n);

        RealArray y(c.y), x(c.x), w, lo{c.minB[0], c.minB[1]}, hi{c.maxB[0], c.maxB[1]};
        double hs, hb, hm;
        intnum hit = 50;
        ASSERT_EQ(BoundLinearFitBi_head(y, x, w, 0, &hit, lo, hi, &hs, &hb, &hm), 0);
        EXPECT_EQ(std::vector<double>({hs, hb, hm}), std::vector<double>({s, b, m}));
        EXPECT_EQ(y.values(), f);
        ++row;
    }
}
