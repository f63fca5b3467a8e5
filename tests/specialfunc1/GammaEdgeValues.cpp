#include <gtest/gtest.h>

#include <cmath>

#include "specialFunc/GammaFamily.h"

TEST(GammaFamily, ExactValuesAndDomainEdges)
{
    EXPECT_EQ(qxGamma(2), 1.0);
    EXPECT_EQ(qxGamma(3), 2.0);
    EXPECT_TRUE(std::isnan(qxGamma(0)));
    EXPECT_TRUE(std::isnan(qxGamma(-1)));
    EXPECT_TRUE(std::isnan(qxGamma(-33)));
    EXPECT_TRUE(std::isnan(qxGamma(-40)));
    EXPECT_EQ(qxGamma(171.7), INFINITY);
    double g = qxGamma(-200.5);
    EXPECT_EQ(g, 0.0);
    EXPECT_TRUE(std::signbit(g));
    EXPECT_EQ(qxFact(33), 8.683317618811886e36);
    EXPECT_EQ(qxFact(34), 8.683317618811886e36 * 34);
    EXPECT_EQ(qxFact(171), INFINITY);
    EXPECT_TRUE(std::isnan(qxFact(-1)));
    EXPECT_EQ(qxLnGamma(1), 0.0);
    EXPECT_EQ(qxLnGamma(2), 0.0);
    EXPECT_EQ(qxLnGamma(0), INFINITY);
    EXPECT_TRUE(std::isnan(qxLnGamma(-0.5)));
    EXPECT_EQ(qxLnFact(0), 0.0);
    EXPECT_EQ(qxLnFact(1), 0.0);
    EXPECT_EQ(qxPsi(1), -0.5772156649015329);
    EXPECT_EQ(qxPsi(0), INFINITY);
    EXPECT_EQ(qxPsi(-3), INFINITY);
    EXPECT_EQ(qxStirling(0), INFINITY);
    EXPECT_TRUE(std::isnan(qxStirling(-1)));
    EXPECT_EQ(qxZeta(0), -0.5);
    EXPECT_EQ(qxZeta(1), INFINITY);
    EXPECT_EQ(qxZeta(2), 1.6449340668482264);
    EXPECT_EQ(qxZeta(127), 1.0);
    EXPECT_EQ(qxZeta(1e300), 1.0);
    EXPECT_EQ(qxZeta(INFINITY), INFINITY);
    EXPECT_TRUE(std::isnan(qxZeta(-30.8149)));
    EXPECT_TRUE(std::isfinite(qxZeta(-30.8148)));
    EXPECT_NEAR(qxZeta(-1), -1.0 / 12, 1e-15);
}

TEST(IncompleteGamma, EdgesAndSwitch)
{
    EXPECT_EQ(qxIncompleteGamma(2, 0), 0.0);
    EXPECT_EQ(qxIncompleteGammaC(2, 0), 1.0);
    EXPECT_EQ(qxIncompleteGamma(2, INFINITY), 1.0);
    EXPECT_EQ(qxIncompleteGammaC(2, INFINITY), 0.0);
    EXPECT_TRUE(std::isnan(qxIncompleteGamma(0, 1)));
    EXPECT_TRUE(std::isnan(qxIncompleteGammaC(-1, 1)));
    EXPECT_EQ(qxIncompleteGamma(INFINITY, 1), INFINITY);
    EXPECT_EQ(qxIncompleteGammaC(INFINITY, 1), INFINITY);
    EXPECT_EQ(qxIncompleteGamma(INFINITY, 0), 0.0);
    for (double x : {0.3, 1.0, 2.5, 20.0}) {
        EXPECT_NEAR(qxIncompleteGamma(1, x), -std::expm1(-x), 4e-16);
        EXPECT_NEAR(qxIncompleteGammaC(1, x) / std::exp(-x), 1.0, 1e-14);
    }
}

TEST(IncompleteBeta, EdgesAndClosedForms)
{
    EXPECT_EQ(qxIncompleteBeta(2, 3, 0), 0.0);
    EXPECT_EQ(qxIncompleteBeta(2, 3, 1), 1.0);
    EXPECT_EQ(qxIncompleteBeta(1, 1, 0.3), 0.3);
    // Tiny b: the logarithmic form below 3.6e-13, 1 - (1 - x)^b above, both
    // without the cancellation of 1 - pow (which is wrong from the fifth digit).
    EXPECT_DOUBLE_EQ(qxIncompleteBeta(1, 1e-14, 0.5), -std::log(0.5) * 1e-14);
    EXPECT_NEAR(qxIncompleteBeta(1, 1e-12, 0.5) / 6.931471805597051e-13, 1.0, 1e-15);
    EXPECT_NEAR(qxIncompleteBeta(1, 0.5, 1e-10) / 5.0000000001250000e-11, 1.0, 1e-15);
    EXPECT_TRUE(std::isnan(qxIncompleteBeta(2, 3, 1.5)));
    EXPECT_TRUE(std::isnan(qxIncompleteBeta(-1, 3, 0.5)));
    EXPECT_TRUE(std::isnan(qxIncompleteBeta(2, 3, NAN)));
    EXPECT_TRUE(std::isnan(qxIncompleteBeta(INFINITY, 3, 0.5)));
    EXPECT_NEAR(qxIncompleteBeta(2, 3, 0.5), 0.6875, 1e-15);
    EXPECT_NEAR(qxBeta(2, 3), 1.0 / 12, 1e-16);
    EXPECT_TRUE(std::isnan(qxBeta(INFINITY, 1)));
}

TEST(IncompleteBeta, ZeroShapeGivesTheLimit)
{
    // a -> 0 concentrates the mass at 0, b -> 0 at 1.
    EXPECT_EQ(qxIncompleteBeta(0, 2, 0.3), 1.0);
    EXPECT_EQ(qxIncompleteBeta(2, 0, 0.3), 0.0);
    EXPECT_TRUE(std::isnan(qxIncompleteBeta(0, 0, 0.3)));
    EXPECT_EQ(qxIncompleteBeta(0, 0, 0), 0.0);
}

TEST(IncompleteBeta, ExactPairWithZeroComplementIsOne)
{
    // y = 0 stands for the point 1 even where x disagrees (the smaller point is the one
    // trusted); the methods behind gave -Inf, NaN or the value at x there.
    const double cases[][3] = {{100, 200, 0.3}, {1e5, 3, 0.7}, {1e5, 0.5, 0.999}, {2, 3, 0.4}, {0.5, 0.5, 0.5}};
    for (const auto& c : cases) EXPECT_EQ(qxIncompleteBetaPair(c[0], c[1], c[2], 0), 1.0) << c[0] << " " << c[1];
    EXPECT_EQ(qxIncompleteBetaPair(100, 200, 0, 1), 0.0);
}

TEST(IncompleteGamma, HugeShapesEndAndStayInRange)
{
    // Beyond 2^53 the plain series no longer advances its denominator; these calls
    // must end promptly with P + Q = 1 and the median near the shape.
    const double shapes[] = {9007199254740992.0, 9007199254740994.0, 1e100, 1e300};
    for (double a : shapes) {
        double p = qxIncompleteGamma(a, a), q = qxIncompleteGammaC(a, a);
        EXPECT_NEAR(p, 0.5, 1e-7) << a;
        EXPECT_NEAR(p + q, 1.0, 1e-15) << a;
        EXPECT_EQ(qxIncompleteGamma(a, a * 0.99), 0.0) << a;
        EXPECT_EQ(qxIncompleteGammaC(a, a * 1.01), 0.0) << a;
    }
}

TEST(IncompleteBeta, HugeShapesEnd)
{
    // The fraction needs about sqrt(a + b) passes; its logarithmic factor keeps
    // only about eps·a of relative precision, and beyond 1e150 its products overflow
    // (the non-finite value is handed back).
    for (double s : {1e6, 1e10}) EXPECT_NEAR(qxIncompleteBeta(s, s, 0.5), 0.5, 1e-5) << s;
    double v = qxIncompleteBeta(1e300, 1e300, 0.5);
    EXPECT_TRUE(std::isnan(v) || (v >= 0 && v <= 1));
}
