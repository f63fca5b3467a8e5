// Kummer's and Tricomi's functions through their host entry points against
// mpmath, and their fixed answers.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/ConfluentHypergeometric.h"
#include "support/Table.h"

namespace {

const double kNaN = std::nan("");
const double kInf = INFINITY;

double Kummer(double a, double c, double x)
{
    double v = 0;
    JX_Kummer(x, a, c, &v);  // x first, the host's _b is c
    return v;
}

double Tricomi(double a, double c, double x)
{
    double v = 0;
    JX_Tricomi(x, a, c, &v);
    return v;
}

// Promised relative accuracy of M: 1e-11, including parameters up to 30 whose
// series cancels by up to about 1e19 (summed in double-double there).
TEST(Kummer, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc2/kummer.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t)
        EXPECT_LE(kxtest::RelErr(Kummer(r[0], r[1], r[2]), r[3]), 1e-11) << r[0] << " " << r[1] << " " << r[2];
}

TEST(Kummer, FixedAnswers)
{
    EXPECT_EQ(qxKummer(2.5, 3.5, 0), 1.0);
    EXPECT_EQ(qxKummer(0, 3.5, 7), 1.0);
    for (double x : {-3.0, 1.5, 4.0}) EXPECT_DOUBLE_EQ(qxKummer(-2, -5, x), 1 + 0.4 * x + 0.05 * x * x);
    EXPECT_TRUE(std::isnan(qxKummer(0.5, -2, 1)));  // c reaches 0 first: no usable form
    EXPECT_DOUBLE_EQ(qxKummer(kInf, kInf, 1), std::exp(1.0));
    EXPECT_EQ(qxKummer(1, kInf, 5), 1.0);
    EXPECT_EQ(qxKummer(kInf, 1, 2), kInf);
    for (auto v : {qxKummer(kInf, 1, 0), qxKummer(-kInf, 1, 2), qxKummer(kInf, -kInf, 1), qxKummer(1, 2, kInf),
                   qxKummer(kNaN, 1, 2), qxKummer(1, kNaN, 2), qxKummer(1, 2, kNaN)})
        EXPECT_TRUE(std::isnan(v));
    // erf form: M(1/2, 3/2, -x²) = √π erf(x)/(2x)
    EXPECT_NEAR(qxKummer(0.5, 1.5, -50), std::sqrt(3.141592653589793) * std::erf(std::sqrt(50.0)) / (2 * std::sqrt(50.0)),
                1e-14);
}

// Promised relative accuracy of U: 1e-13 (the series form, its integral
// replacement where the series cancels or c is near an integer, and the
// asymptotic series for x >= 6 or the integral where that has not converged).
TEST(Tricomi, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc2/tricomi.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t)
        EXPECT_LE(kxtest::RelErr(Tricomi(r[0], r[1], r[2]), r[3]), 1e-13) << r[0] << " " << r[1] << " " << r[2];
}

TEST(Tricomi, TerminatingPolynomialsAndNearIntegerParameter)
{
    EXPECT_EQ(qxTricomi(0, 1.7, 2), 1.0);
    EXPECT_EQ(qxTricomi(0, -2.5, 8), 1.0);
    EXPECT_DOUBLE_EQ(qxTricomi(-2, 1.5, 2), -2.25);
    EXPECT_DOUBLE_EQ(qxTricomi(-1, 0.5, 3), 3 - 0.5);  // U(-1, c, x) = x - c
    EXPECT_DOUBLE_EQ(qxTricomi(1, 3, 2), 1 / 2.0 + 1 / 4.0);  // 1 + a - c = -1: x^(1-c)(1 + x)
    // c just below an integer is as accurate as c just above it.
    double below = qxTricomi(0.5, 1 - 1e-12, 2), above = qxTricomi(0.5, 1 + 1e-12, 2), at = qxTricomi(0.5, 1, 2);
    EXPECT_NEAR(below, at, 1e-12 * at);
    EXPECT_NEAR(above, at, 1e-12 * at);
}

TEST(Tricomi, DomainAndLargeArguments)
{
    EXPECT_EQ(qxTricomi(0.5, 1.5, 0), kInf);
    EXPECT_TRUE(std::isnan(qxTricomi(0.5, 1.5, -1)));
    EXPECT_EQ(qxTricomi(1.5, 2.5, 1e-300), kInf);  // x^-1.5 overflows
    for (double v : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(qxTricomi(v, 1.5, 2)));
        EXPECT_TRUE(std::isnan(qxTricomi(0.5, v, 2)));
        EXPECT_TRUE(std::isnan(qxTricomi(0.5, 1.5, v)));
    }
    // The asymptotic loop stops on rounding, not after about x passes.
    EXPECT_NEAR(qxTricomi(1, 1, 1e12), 1e-12 * (1 - 1e-12), 1e-26);
    EXPECT_NEAR(qxTricomi(0.5, 1.5, 1e300), 1e-150, 1e-164);
}

}  // namespace
