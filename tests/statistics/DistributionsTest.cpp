// Distribution functions and their inverses against scipy.stats tables, and the
// fixed values and check orders of the approximations and bisections.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "statistics/Statistics.h"
#include "support/Table.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
enum Kind { kT = 0, kF = 1, kChi = 2, kNormal = 3 };

errnum Cdf(int kind, double x, sizenum n, sizenum m, double* p)
{
    switch (kind) {
    case kT: return qxTDist(x, n, p);
    case kF: return qxFDist(x, n, m, p);
    case kChi: return qxXXDist(x, n, p);
    default: return qxNDist(x, p);
    }
}

errnum Quantile(int kind, double p, sizenum n, sizenum m, double* x)
{
    switch (kind) {
    case kT: return qxInvTDist(p, n, x);
    case kF: return qxInvFDist(p, n, m, x);
    case kChi: return qxInvXXDist(p, n, x);
    default: return qxInvNDist(p, x);
    }
}

}  // namespace

TEST(Distributions, CdfsMatchScipy)
{
    for (const auto& r : kxtest::LoadTable("statistics/distributions.txt")) {
        int kind = static_cast<int>(r[0]);
        double x = r[1], want = r[4], got = kNaN;
        ASSERT_EQ(Cdf(kind, x, static_cast<sizenum>(r[2]), static_cast<sizenum>(r[3]), &got), 0);
        if (kind == kNormal) {
            // The rational form as published peaks at 1.15e-5 near x = 0.53 (its quoted
            // bound is 1e-5).
            EXPECT_NEAR(got, want, 1.2e-5) << "x=" << x;
        } else {
            // 1e-10 relative; values formed as 1 - I carry up to a few ulps of 1 besides.
            EXPECT_LE(std::fabs(got - want), 1e-10 * std::fabs(want) + 5e-16)
                << "kind " << kind << " x=" << x << " n=" << r[2] << " m=" << r[3] << " got " << got;
        }
    }
}

TEST(Distributions, QuantilesLieWithinTheBisectionBiasBelowScipy)
{
    for (const auto& r : kxtest::LoadTable("statistics/quantiles.txt")) {
        int kind = static_cast<int>(r[0]);
        double p = r[1], want = r[4], got = kNaN;
        ASSERT_EQ(Quantile(kind, p, static_cast<sizenum>(r[2]), static_cast<sizenum>(r[3]), &got), 0);
        if (kind == kNormal) {
            EXPECT_NEAR(got, want, 4.5e-4) << "p=" << p;
        } else {
            // The answer is the lower end of a bracket no wider than 1e-4 around the quantile.
            double slack = 1e-9 * (1 + std::fabs(want));
            EXPECT_GE(want - got, -slack) << "kind " << kind << " p=" << p << " n=" << r[2] << " m=" << r[3];
            EXPECT_LE(want - got, 1e-4 + slack) << "kind " << kind << " p=" << p << " n=" << r[2] << " m=" << r[3];
        }
    }
}

TEST(Distributions, FixedValuesOfTheApproximations)
{
    double p = 0;
    qxNDist(0, &p);
    EXPECT_NEAR(p, 0.5000001555492, 1e-13);
    double lo = 0, hi = 0;
    qxNDist(-1.96, &lo);
    qxNDist(1.96, &hi);
    EXPECT_NEAR(lo, 0.0250058, 1e-7);
    EXPECT_EQ(hi, 1 - lo);
    EXPECT_EQ(qxNDist(kNaN, &p), 0);
    EXPECT_TRUE(std::isnan(p));

    double x = 0;
    qxInvNDist(0.5, &x);
    EXPECT_NEAR(x, -1.01e-7, 0.01e-7);
    qxInvTDist(0.5, 7, &x);
    EXPECT_EQ(x, -7.450580596923828e-05);  // lower end after 28 halvings of [-1e4, 1e4]
    qxInvFDist(1e-30, 3, 4, &x);
    EXPECT_EQ(x, 1e-6);  // quantile below the search interval
    qxInvTDist(1 - 1e-15, 1, &x);
    EXPECT_GT(x, 10000 - 1e-4);  // quantile above it: just below the upper end
    EXPECT_LT(x, 10000);
}

TEST(Distributions, TailsEndsAndInfinities)
{
    struct {
        int kind;
        double x;
        sizenum n, m;
        double want;
    } cases[] = {
        {kT, 0, 5, 0, 0.5},   {kT, -kInf, 3, 0, 0}, {kT, kInf, 3, 0, 1},  {kF, 0, 2, 3, 0},
        {kF, -4, 2, 3, 0},    {kF, kInf, 2, 3, 1},  {kChi, 0, 4, 0, 0},   {kChi, -1, 4, 0, 0},
        {kChi, kInf, 4, 0, 1},
    };
    for (const auto& c : cases) {
        double p = kNaN;
        EXPECT_EQ(Cdf(c.kind, c.x, c.n, c.m, &p), 0);
        EXPECT_EQ(p, c.want) << c.kind << " " << c.x;
    }
    struct {
        int kind;
        double p;
        double want;
    } ends[] = {{kT, 0, -kInf}, {kT, 1, kInf}, {kF, 0, 0}, {kF, 1, kInf},
                {kChi, 0, 0},   {kChi, 1, kInf}, {kNormal, 0, -kInf}, {kNormal, 1, kInf}};
    for (const auto& e : ends) {
        double x = kNaN;
        EXPECT_EQ(Quantile(e.kind, e.p, 3, 4, &x), 0);
        EXPECT_EQ(x, e.want) << e.kind << " " << e.p;
    }
}

TEST(Distributions, ChiSquareSearchWidensPastFiveThousand)
{
    double x = 0, p = 0;
    ASSERT_EQ(qxInvXXDist(0.5, 10000, &x), 0);
    qxXXDist(x, 10000, &p);
    EXPECT_LT(p, 0.5);
    qxXXDist(x + 1e-4, 10000, &p);
    EXPECT_GE(p, 0.5);
    // The bisection runs on [0, 10000]: its points are multiples of 10000 / 2^27.
    double steps = x / (10000.0 / 134217728.0);
    EXPECT_EQ(steps, std::floor(steps));
    // A very large count needs many widenings, found quickly all the same.
    ASSERT_EQ(qxInvXXDist(0.9, 50000000, &x), 0);
    qxXXDist(x, 50000000, &p);
    EXPECT_LT(p, 0.9);
    EXPECT_NEAR(x, 50000000 + 1.2815515655446004 * std::sqrt(1e8), 2);
}

TEST(Distributions, ErrorCodesInTheirCheckOrder)
{
    double out = 123;
    struct {
        errnum got, want;
    } cases[] = {
        {qxTDist(1, 0, &out), -20052},       {qxTDist(kNaN, 0, &out), -20052},
        {qxFDist(1, 0, 3, &out), -20052},    {qxFDist(1, 3, 0, &out), -20052},
        {qxFDist(kNaN, 0, 1, &out), -20052}, {qxXXDist(1, 0, &out), -20052},
        {qxXXDist(1, -3, &out), -20052},     {qxInvNDist(-0.1, &out), -20053},
        {qxInvNDist(1.1, &out), -20053},     {qxInvTDist(2, 0, &out), -20052},
        {qxInvTDist(2, 3, &out), -20053},    {qxInvFDist(-1, 0, 3, &out), -20052},
        {qxInvFDist(-1, 3, 3, &out), -20053}, {qxInvXXDist(2, 0, &out), -20053},
        {qxInvXXDist(0.5, 0, &out), -20052},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(out, 123);  // nothing written on these paths

    EXPECT_EQ(qxTDist(kNaN, 3, &out), -20104);
    EXPECT_TRUE(std::isnan(out));
    out = 0;
    EXPECT_EQ(qxFDist(kNaN, 3, 3, &out), -20104);
    EXPECT_TRUE(std::isnan(out));
    EXPECT_EQ(qxXXDist(kNaN, 3, &out), 0);  // no NaN test here: NaN passes through
    EXPECT_TRUE(std::isnan(out));

    // A NaN probability passes the range test; the bisections end at their lower start.
    double x = 0;
    EXPECT_EQ(qxInvTDist(kNaN, 3, &x), 0);
    EXPECT_EQ(x, -10000);
    EXPECT_EQ(qxInvFDist(kNaN, 3, 3, &x), 0);
    EXPECT_EQ(x, 1e-6);
    EXPECT_EQ(qxInvXXDist(kNaN, 3, &x), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(qxInvNDist(kNaN, &x), 0);
    EXPECT_TRUE(std::isnan(x));
}
