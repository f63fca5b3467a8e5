// Gauss hypergeometric function (both cores, through the host entry points) and
// the 1F2/2F0/3F0 series against mpmath and their fixed answers.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/Hypergeometric.h"
#include "support/Table.h"

namespace {

const double kNaN = std::nan("");
const double kInf = INFINITY;

double Gauss2011(double a, double b, double c, double x)
{
    double v = 0;
    JX_Gauss_2011(x, a, b, c, &v);  // the host passes x first
    return v;
}

double GaussEarlier(double a, double b, double c, double x)
{
    double v = 0;
    JX_Gauss(x, a, b, c, &v);
    return v;
}

// Promised relative accuracy: 2e-9. The logarithmic form, used where c - a - b
// is an integer or within 3.7e-9 of one, stops at a relative term of 1.8e-11,
// and its gamma factors amplify that; every other form is far better.
const double kGaussTol = 2e-9;

TEST(GaussHypergeometric, BothEntryPointsMatchReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc2/gauss.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double tol = kGaussTol;
        EXPECT_LE(kxtest::RelErr(Gauss2011(r[0], r[1], r[2], r[3]), r[4]), tol)
            << "2011 a=" << r[0] << " b=" << r[1] << " c=" << r[2] << " x=" << r[3];
        EXPECT_LE(kxtest::RelErr(GaussEarlier(r[0], r[1], r[2], r[3]), r[4]), tol)
            << "earlier a=" << r[0] << " b=" << r[1] << " c=" << r[2] << " x=" << r[3];
    }
}

TEST(GaussHypergeometric, GaussSumAtOneWithIntegerExcess)
{
    // c - a - b a positive integer at x = 1: the logarithmic form meets log 0.
    const double pi = 3.141592653589793;
    struct { double a, b, c, want; } cases[] = {
        {0.5, 0.5, 2, 4 / pi},                      // Γ(2)Γ(1)/Γ(1.5)²
        {1, 1, 3, 2},                               // Γ(3)Γ(1)/Γ(2)²
        {0.5, 0.5, 1.5, pi / 2},                    // non-integer excess: gamma form
        {0.5, 0.5, 2 - 1e-10, 4 / pi},              // within the integer band
    };
    for (const auto& k : cases) {
        EXPECT_NEAR(qxGaussHypergeometric(k.a, k.b, k.c, 1), k.want, 1e-9 * k.want) << k.c;
        EXPECT_NEAR(qxGaussHG(k.a, k.b, k.c, 1), k.want, 1e-9 * k.want) << k.c;
    }
}

TEST(GaussHypergeometric, DomainAndPoles)
{
    for (double x : {1.0000001, -1.5, 2.0}) EXPECT_TRUE(std::isnan(qxGaussHypergeometric(1, 2, 3, x)));
    EXPECT_TRUE(std::isnan(qxGaussHypergeometric(1, 2, 3, 1)));  // c <= a + b at x = 1
    EXPECT_TRUE(std::isnan(qxGaussHG(2, 2, 3, 1)));
    for (double v : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(qxGaussHypergeometric(v, 1, 2, 0.5)));
        EXPECT_TRUE(std::isnan(qxGaussHypergeometric(1, 1, 2, v)));
        EXPECT_TRUE(std::isnan(qxHypergeometric2F1(1, v, 2, 0.5)));
    }
    EXPECT_EQ(qxGaussHypergeometric(-5, 1.5, -3, 0.5), kInf);  // pole of c, not cancelled
    EXPECT_EQ(qxGaussHG(1.5, 2.5, -2, 0.1), kInf);
    // a = -2 reaches 0 before c = -3 does: 1 + ab x/c + a(a+1)b(b+1)x²/(c(c+1)2!)
    double b = 1.5, x = 0.5;
    EXPECT_NEAR(qxGaussHypergeometric(-2, b, -3, x), 1 + (-2 * b * x) / -3 + (2 * b * (b + 1) * x * x) / 12, 1e-15);
}

TEST(GaussHypergeometric, ShortcutsAndBranchPoints)
{
    EXPECT_EQ(qxGaussHypergeometric(2.3, -1.7, 4.1, 0), 1.0);
    EXPECT_DOUBLE_EQ(qxGaussHypergeometric(0.7, 2.5, 2.5, 0.3), std::pow(0.7, -0.7));  // b = c
    EXPECT_DOUBLE_EQ(qxGaussHypergeometric(0.7, 2.5, 2.5, -1), std::pow(2.0, -0.7));   // Euler at x = -1
    EXPECT_NEAR(qxGaussHypergeometric(1, 1, 2, 0.5), 2 * std::log(2.0), 5e-11);
    // A huge integer c - a - b: no sum of 1e15 terms, the series at x itself.
    EXPECT_NEAR(qxGaussHypergeometric(1, 1, 1e15 + 2, 0.5), 1 + 0.5 / (1e15 + 2), 1e-16);
}

TEST(HypergeometricSeries, OneFTwoMatchesReferenceWithinItsEstimate)
{
    auto t = kxtest::LoadTable("specialfunc2/hyp1f2.txt");
    ASSERT_GE(t.size(), 60u);
    for (const auto& r : t) {
        double err = -1;
        double v = qxHypergeometric1F2(r[0], r[1], r[2], r[3], &err);
        ASSERT_GE(err, 0);
        // The estimate is relative; the true error stays within a small multiple.
        EXPECT_LE(kxtest::RelErr(v, r[4]), 1e-13 + 10 * err) << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
    }
}

TEST(HypergeometricSeries, TerminationAndFailureEstimates)
{
    double err;
    EXPECT_EQ(qxHypergeometric1F2(0, 1.5, 2.5, 3, &err), 1.0);
    EXPECT_EQ(err, 0.0);
    EXPECT_EQ(qxHypergeometric1F2(1, 0, 2.5, 3, &err), 1.0);
    EXPECT_EQ(err, 1e38);
    EXPECT_EQ(qxHypergeometric3F0(0, 1, 2, 0.01, &err), 1.0);
    EXPECT_EQ(err, 1e38);
    EXPECT_EQ(qxHypergeometric2F0(0, 1, 0.3, 1, &err), 1.0);
    EXPECT_EQ(err, DBL_EPSILON);
    // |a b x| > 1e9: stops on its first term, the converging factor with n = 0.
    double a = 1e5, b = 2e5, x = 0.1, w = 1 / x;
    EXPECT_DOUBLE_EQ(qxHypergeometric2F0(a, b, x, 1, &err), 0.5 + (0.125 + 0.25 * b - 0.5 * a + 0.25 * w) / w);
    EXPECT_DOUBLE_EQ(err, a * b * x);
    EXPECT_EQ(qxHypergeometric2F0(a, b, x, 3, &err), 1.0);
}

TEST(HypergeometricSeries, AsymptoticSeriesApproximateTheirFunctions)
{
    // 2F0(a, b; ; -1/z) = z^a U(a, 1 + a - b, z); with a = 1/2, b = 1: √(πz) e^z erfc(√z).
    double err, z = 30;
    double v = qxHypergeometric2F0(0.5, 1, -1 / z, 1, &err);
    double want = std::sqrt(3.141592653589793 * z) * std::exp(z) * std::erfc(std::sqrt(z));
    EXPECT_NEAR(v, want, 1e-12);
    EXPECT_LT(err, 1e-12);
    // 3F0 with a terminating parameter is a polynomial: 1 + (-1)(2)(3)x.
    v = qxHypergeometric3F0(-1, 2, 3, 1e-3, &err);
    EXPECT_DOUBLE_EQ(v, 1 - 6e-3);
}

}  // namespace
