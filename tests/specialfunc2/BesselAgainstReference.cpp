// Integer-order J and Y, modified Bessel I (real order) and K (integer order)
// against mpmath, and their fixed answers at the edges of the domain.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/BesselInteger.h"
#include "support/Table.h"

namespace {

const double kNaN = std::nan("");
const double kInf = INFINITY;

double BesselIr(double r, double x)
{
    double v = 0;
    JX_BesselIr(r, x, &v);
    return v;
}

double BesselKn(int n, double x)
{
    double v = 0;
    JX_BesselKn(n, x, &v);
    return v;
}

// Error against the modulus √(J² + Y²) where J and Y oscillate (|x| > |n|), so
// that values near a zero are judged on the scale of the wave; else relative.
double OscErr(double got, double want, double modulus)
{
    if (std::isnan(want) || std::isinf(want) || modulus == 0) return kxtest::RelErr(got, want);
    return std::fabs(got - want) / modulus;
}

TEST(BesselJY, MatchReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc2/besseljy.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        int n = (int)r[0];
        double x = r[1];
        EXPECT_LE(OscErr(qxJn(n, x), r[2], r[4]), 5e-14) << "J n=" << n << " x=" << x;
        EXPECT_LE(OscErr(qxYn(n, x), r[3], r[4]), 5e-14) << "Y n=" << n << " x=" << x;
    }
}

TEST(BesselJY, SymmetriesAndFixedAnswers)
{
    EXPECT_EQ(qxJn(0, 0), 1.0);
    for (int n : {1, 2, 7, -1, -4}) EXPECT_EQ(qxJn(n, 0), 0.0);
    EXPECT_EQ(qxJn(0, 1e-6), 1 - 2.5e-13);
    EXPECT_EQ(qxJn(-3, -2.0), qxJn(3, 2.0));
    EXPECT_EQ(qxJn(-3, 2.0), -qxJn(3, 2.0));
    EXPECT_EQ(qxJn(4, -2.5), qxJn(4, 2.5));
    for (int n : {0, 1, 5}) {
        EXPECT_EQ(qxJn(n, kInf), 0.0);
        EXPECT_EQ(qxYn(n, kInf), 0.0);
        EXPECT_TRUE(std::isnan(qxJn(n, -kInf)));
        EXPECT_TRUE(std::isnan(qxJn(n, kNaN)));
        EXPECT_TRUE(std::isnan(qxYn(n, 0)));
        EXPECT_TRUE(std::isnan(qxYn(n, -2)));
    }
    EXPECT_EQ(qxYn(-1, 3.5), -qxYn(1, 3.5));
    EXPECT_DOUBLE_EQ(qxYn(2, 3.5), 2 * qxYn(1, 3.5) / 3.5 - qxYn(0, 3.5));
    // The most negative order, whose magnitude has no int32 form: an even order.
    EXPECT_EQ(qxJn(INT_MIN, 3.0), 0.0);
}

TEST(BesselJY, TinyArgumentsAndOverflow)
{
    // Miller's recurrence cannot rescale fast enough here; the leading terms serve.
    EXPECT_NEAR(qxJn(2, 1e-30), 1.25e-61, 1e-76);
    EXPECT_NEAR(qxJn(3, -1e-100), -(1e-300 / 48), 1e-314);
    EXPECT_EQ(qxJn(40, 1e-200), 0.0);
    EXPECT_EQ(qxJn(2000000000, 1e5), 0.0);  // far below the smallest double, without 2e9 steps
    // Y_n tends to -Inf: the first overflowing term is the answer, not Inf - Inf.
    EXPECT_EQ(qxYn(200, 1.0), -kInf);
    EXPECT_EQ(qxYn(-201, 1.0), kInf);
    EXPECT_EQ(qxYn(2, 1e-310), -kInf);
    EXPECT_EQ(qxYn(1, 1e-310), -kInf);
}

// Promised relative accuracy of I: 3e-13 (e^(±vη) and e^x of arguments up to
// 709 cost a few hundred ulps).
TEST(BesselI, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc2/besseli.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t)
        EXPECT_LE(kxtest::RelErr(BesselIr(r[0], r[1]), r[2]), 3e-13) << "r=" << r[0] << " x=" << r[1];
}

// Large arguments, where Hankel's expansion takes over from Kummer's series (from
// x = max(25, r^2)): 1e-13, e^x of arguments up to 700 again the main cost.
TEST(BesselI, LargeArgumentsMatchReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc2/besseli_large.txt");
    ASSERT_EQ(t.size(), 600u);
    for (const auto& r : t)
        EXPECT_LE(kxtest::RelErr(BesselIr(r[0], r[1]), r[2]), 1e-13) << "r=" << r[0] << " x=" << r[1];
}

TEST(BesselI, FixedAnswers)
{
    EXPECT_EQ(qxIr(0, 0), 1.0);
    EXPECT_EQ(qxIr(3, 0), 0.0);
    EXPECT_EQ(qxIr(0.5, 0), 0.0);
    EXPECT_EQ(qxIr(-0.5, 0), kInf);   // floor(-0.5) = -1 is odd
    EXPECT_EQ(qxIr(-1.5, 0), -kInf);  // floor(-1.5) = -2 is even
    EXPECT_EQ(qxIr(-2, 1.7), qxIr(2, 1.7));
    EXPECT_EQ(qxIr(3, -2), -qxIr(3, 2));
    EXPECT_EQ(qxIr(4, -2), qxIr(4, 2));
    EXPECT_EQ(qxIr(1, 8), qxIn(1, 8));
    for (double r : {0.0, 2.5, -7.25}) EXPECT_EQ(qxIr(r, kInf), kInf);
    EXPECT_EQ(qxIr(kInf, 0), 0.0);
    EXPECT_EQ(qxIr(kInf, 3), 0.0);
    for (auto v : {qxIr(kInf, kInf), qxIr(-kInf, 1), qxIr(kNaN, 1), qxIr(1, kNaN), qxIr(1, -kInf), qxIr(0.5, -1),
                   qxIr(-200.5, 1)})
        EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(std::isfinite(qxIr(-199.5, 50)));
    EXPECT_EQ(qxIr(3e9, 2), 0.0);  // integer order beyond int32
    EXPECT_EQ(qxIr(0.5, 720), kInf);
    EXPECT_EQ(qxIn(2, kInf), kInf);
    EXPECT_TRUE(std::isnan(qxIn(2, -kInf)));
    EXPECT_EQ(qxIn(-3, 0), 0.0);
}

TEST(BesselI, NegativeHalfIntegerOrdersAreElementary)
{
    // I_{-1/2}(x) = √(2/(πx)) cosh x, I_{-3/2}(x) = √(2/(πx)) (sinh x - cosh x / x)
    const double pi = 3.141592653589793;
    for (double x : {1.0, 3.0, 20.0, 300.0}) {
        double f = std::sqrt(2 / (pi * x));
        EXPECT_NEAR(qxIr(-0.5, x), f * std::cosh(x), 1e-14 * f * std::cosh(x)) << x;
        double w = f * (std::sinh(x) - std::cosh(x) / x);
        EXPECT_NEAR(qxIr(-1.5, x), w, 1e-13 * std::fabs(w)) << x;
    }
}

TEST(BesselI, TinyArguments)
{
    EXPECT_NEAR(qxIn(2, 1e-20), 1.25e-41, 1e-56);
    EXPECT_NEAR(qxIn(5, -1e-3), -(std::pow(5e-4, 5) / 120) * (1 + 2.5e-7 / 6), 1e-31);
}

// Promised relative accuracy of K: 1e-14; beyond x = 690, where e^-x is applied
// in logarithms, 3e-13.
TEST(BesselK, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc2/besselk.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double tol = r[1] > 690 ? 3e-13 : 1e-14;
        EXPECT_LE(kxtest::RelErr(BesselKn((int)r[0], r[1]), r[2]), tol) << "n=" << r[0] << " x=" << r[1];
    }
}

TEST(BesselK, FixedAnswers)
{
    for (int n : {0, 1, 2, -3}) {
        EXPECT_EQ(qxKn(n, 0), kInf);
        EXPECT_TRUE(std::isnan(qxKn(n, -1)));
        EXPECT_EQ(qxKn(n, kInf), 0.0);
        EXPECT_TRUE(std::isnan(qxKn(n, -kInf)));
        EXPECT_TRUE(std::isnan(qxKn(n, kNaN)));
    }
    EXPECT_EQ(qxKn(-5, 2.5), qxKn(5, 2.5));
    EXPECT_DOUBLE_EQ(qxKn(2, 2.5), 2 * qxKn(1, 2.5) / 2.5 + qxKn(0, 2.5));
    EXPECT_EQ(qxKn(INT_MIN, 1.0), kInf);  // overflows; stops once infinite
}

}  // namespace
