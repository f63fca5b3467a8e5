// Real-order and spherical Bessel functions and the Struve function against
// mpmath tables, and their fixed answers.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/BesselInteger.h"
#include "specialFunc/RealBessel.h"
#include "specialFunc/SphericalBessel.h"
#include "specialFunc/Struve.h"
#include "support/Table.h"

namespace {

const double kNaN = std::nan("");
const double kInf = INFINITY;
const double kPi = 3.141592653589793;

// Where a function oscillates its error is measured against the envelope
// sqrt(2/(pi x)) of the oscillation, elsewhere against the value.
double Scale(double want, double nu, double x)
{
    double ax = std::fabs(x), m = std::fabs(want);
    if (ax > std::fabs(nu) && ax > 1.0) m = std::fmax(m, std::sqrt(2.0 / (kPi * ax)));
    return m > 1e-300 ? m : 1e-300;
}

TEST(BesselJr, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/besselj.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double nu = r[0], x = r[1], got = 0;
        JX_BesselJr(nu, x, &got);
        // The methods meet where each is at its weakest (the power series near
        // x = 13: 5e-11); the uniform expansion of orders from 200 up, cut at its
        // fourth term, holds to 2e-10.
        double tol = std::fabs(nu) < 200.0 ? 5e-11 : 2e-10;
        EXPECT_LE(std::fabs(got - r[2]) / Scale(r[2], nu, x), tol) << "nu=" << nu << " x=" << x << " got " << got;
    }
}

TEST(BesselYr, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/bessely.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double nu = r[0], x = r[1], got = 0;
        JX_BesselYr(nu, x, &got);
        // (cos(nu pi) J_nu - J_-nu) / sin(nu pi) loses what sin(nu pi) lacks of 1.
        double s = std::fabs(std::sin(kPi * nu));
        double tol = (std::fabs(nu) < 200.0 ? 5e-11 : 2e-10) + (nu == std::floor(nu) ? 0.0 : 1e-15 / s);
        EXPECT_LE(std::fabs(got - r[2]) / Scale(r[2], nu, x), tol) << "nu=" << nu << " x=" << x << " got " << got;
    }
}

TEST(BesselSpherical, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/spherical.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        int n = static_cast<int>(r[0]);
        double x = r[1], js = 0, ys = 0;
        JX_BesselJs(n, x, &js);
        JX_BesselYs(n, x, &ys);
        // The envelope of j_n and y_n is 1/x.
        double env = x > std::fabs(n + 0.5) ? 1.0 / x : 0.0;
        EXPECT_LE(std::fabs(js - r[2]) / std::fmax(std::fmax(std::fabs(r[2]), env), 1e-300), 5e-11)
            << "j n=" << n << " x=" << x;
        EXPECT_LE(std::fabs(ys - r[3]) / std::fmax(std::fmax(std::fabs(r[3]), env), 1e-300), 5e-11)
            << "y n=" << n << " x=" << x;
    }
}

TEST(Struve, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/struve.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double nu = r[0], x = r[1], got = 0;
        JX_Struve(x, nu, &got);
        // Negative half-integer orders are J of the opposite order and share its
        // bound, and so do orders beyond 30, where Y_nu or long recurrences enter.
        bool viaJ = (nu < 0.0 && nu - std::floor(nu) == 0.5) || std::fabs(nu) > 30.0;
        double tol = viaJ ? 5e-11 : 5e-12;
        EXPECT_LE(std::fabs(got - r[2]) / Scale(r[2], nu, x), tol) << "nu=" << nu << " x=" << x << " got " << got;
    }
}

TEST(BesselJr, TinyArgumentsIntegerOrdersAndDomain)
{
    // The leading term (x/2)^nu / Gamma(nu + 1) below 2^-52, not 0.
    EXPECT_NEAR(qxJr(0.5, 1e-17) / 2.5231325220201604e-09, 1.0, 1e-14);
    EXPECT_NEAR(qxJr(-0.5, 1e-17) / 2.5231325220201604e+08, 1.0, 1e-14);
    EXPECT_EQ(qxJr(0.5, 0.0), 0.0);
    EXPECT_EQ(qxJr(-0.5, 0.0), kInf);
    EXPECT_EQ(qxJr(-1.5, 0.0), -kInf);  // 1/Gamma(-1/2) < 0
    EXPECT_EQ(qxJr(3, 2.5), qxJn(3, 2.5));
    EXPECT_EQ(qxJr(-3, 2.5), -qxJn(3, 2.5));
    EXPECT_EQ(qxJr(3, -2.5), -qxJn(3, 2.5));
    EXPECT_EQ(qxJr(0, 0), 1.0);
    EXPECT_EQ(qxJr(-200, 1), qxJn(200, 1));
    EXPECT_EQ(qxJr(1000.5, 120.0), 0.0);  // underflows: 0, not NaN
    for (double bad : {kNaN, kInf, -kInf}) EXPECT_TRUE(std::isnan(qxJr(0.5, bad)));
    EXPECT_TRUE(std::isnan(qxJr(0.5, -1.0)));
    EXPECT_TRUE(std::isnan(qxJr(-200.5, 1.0)));
    EXPECT_TRUE(std::isnan(qxJr(kNaN, 1.0)));
}

TEST(BesselYr, IntegerOrdersLargeOrdersAndDomain)
{
    EXPECT_EQ(qxYr(2, 1.5), qxYn(2, 1.5));
    EXPECT_NEAR(qxYr(0.5, 3.0), -std::sqrt(2 / (kPi * 3.0)) * std::cos(3.0), 1e-15);
    EXPECT_NEAR(qxYr(250.5, 300.0), -0.030899516190915868, 1e-11);  // beyond order 200
    for (double x : {0.0, -1.0, kNaN, kInf}) EXPECT_TRUE(std::isnan(qxYr(0.5, x))) << x;
    EXPECT_TRUE(std::isnan(qxYr(3e9, 1.0)));
    EXPECT_TRUE(std::isnan(qxYr(-3e9, 1.0)));
    EXPECT_TRUE(std::isnan(qxYr(-250.5, 1.0)));
    EXPECT_EQ(qxYr(600.5, 1.0), -kInf);  // overflows
}

TEST(BesselSpherical, FixedAnswers)
{
    EXPECT_EQ(qxJs(0, 0.0), 1.0);
    EXPECT_EQ(qxJs(3, 0.0), 0.0);
    EXPECT_EQ(qxYs(2, 0.0), -kInf);
    // Negative orders: j_-1 = cos x / x and y_-1 = sin x / x, so at 0 +Inf and 1.
    EXPECT_EQ(qxJs(-1, 0.0), kInf);
    EXPECT_EQ(qxJs(-2, 0.0), -kInf);
    EXPECT_EQ(qxYs(-1, 0.0), 1.0);
    EXPECT_EQ(qxYs(-2, 0.0), 0.0);
    EXPECT_NEAR(qxJs(-1, 2.0), std::cos(2.0) / 2.0, 1e-16);
    EXPECT_NEAR(qxJs(0, 1e-10), 1.0, 4e-16);
    EXPECT_EQ(qxJs(1, kInf), 0.0);
    EXPECT_EQ(qxYs(1, kInf), 0.0);
    EXPECT_TRUE(std::isnan(qxJs(1, -kInf)));
    EXPECT_TRUE(std::isnan(qxJs(1, -1.0)));
    EXPECT_TRUE(std::isnan(qxYs(1, -1.0)));
}

TEST(Struve, SymmetriesAndFixedAnswers)
{
    EXPECT_EQ(qxStruve(0, 0), 0.0);
    EXPECT_TRUE(std::isnan(qxStruve(-0.5, 0)));
    EXPECT_TRUE(std::isnan(qxStruve(0.5, -2)));
    EXPECT_TRUE(std::isnan(qxStruve(0.5, kInf)));
    EXPECT_TRUE(std::isnan(qxStruve(std::nan(""), 0)));  // a NaN order is NaN even at x = 0
    EXPECT_EQ(qxStruve(1, -2), qxStruve(1, 2));
    EXPECT_EQ(qxStruve(0, -2), -qxStruve(0, 2));
    EXPECT_EQ(qxStruve(2, -40), -qxStruve(2, 40));  // beyond the series' reach
    EXPECT_EQ(qxStruve(-0.5, 3), qxJr(0.5, 3));
    EXPECT_EQ(qxStruve(-1.5, 3), -qxJr(1.5, 3));
    EXPECT_NEAR(qxStruve(0.5, 40), 0.21029528177740342, 1e-15);  // the asymptotic series ends at once
}

}  // namespace
