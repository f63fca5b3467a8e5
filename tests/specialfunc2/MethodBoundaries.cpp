// Regions between the methods of the hypergeometric and
// Bessel functions where one method alone lost digits.
#include <gtest/gtest.h>

#include <cmath>

#include "specialFunc/ConfluentHypergeometric.h"
#include "specialFunc/Hypergeometric.h"
#include "support/Table.h"

namespace {

TEST(GaussBoundaries, NearIntegerExcessTowardOne)
{
    // c - a - b within 0.02 of an integer and 0.5 < x < 1, where the gamma form
    // cancels as 1/δ and the logarithmic form amplifies its stop rule (errors up to
    // 7e-7 before); plus large negative parameters at moderate x. 5e-9 is what the
    // logarithmic form still gives where the continuation of the equation is
    // too ill-conditioned to be used; most rows are far better.
    auto t = kxtest::LoadTable("specialfunc2/boundaries_gauss.txt");
    ASSERT_GE(t.size(), 150u);
    int loose = 0;
    for (const auto& r : t) {
        for (bool current : {true, false}) {
            double v = current ? qxGaussHypergeometric(r[0], r[1], r[2], r[3]) : qxGaussHG(r[0], r[1], r[2], r[3]);
            double e = kxtest::RelErr(v, r[4]);
            EXPECT_LE(e, 5e-9) << current << " a=" << r[0] << " b=" << r[1] << " c=" << r[2] << " x=" << r[3];
            if (e > 1e-11) ++loose;
        }
    }
    EXPECT_LE(loose, 8);
}

TEST(GaussBoundaries, SeriesDoesNotStopWhereATermDipsNearZero)
{
    // The running a and b pass close to 0 (a term 1e-17 of the sum for a moment),
    // but the running c is still negative and the terms grow again: the plain
    // series must not stop there (it gave 1e-8 relative error at x = 0.9).
    double a = -17.29043615821769, b = -10.48542257257743, c = a + b - 3;
    const double want = 0.0001142286612720838;  // mpmath
    EXPECT_NEAR(qxGaussHypergeometric(a, b, c, 0.9), want, 1e-14 * want);
    EXPECT_NEAR(qxGaussHG(a, b, c, 0.9), want, 1e-14 * want);
}

TEST(GaussBoundaries, NearIntegerExcessWithHugeParametersEnds)
{
    // c0 - a - b does not come back as the integer 2 exactly at this size; the
    // refinement around c0 recursed until the stack ran out. The true value
    // underflows (mpmath gives 0); the forms cannot resolve it, NaN is allowed.
    double a = -30000.1, b = -20000.2, c = a + b + 2 + 1e-9;
    for (double v : {qxGaussHypergeometric(a, b, c, 0.95), qxGaussHG(a, b, c, 0.95)})
        EXPECT_TRUE(std::isnan(v) || std::fabs(v) < 1e-300) << v;
}

TEST(TricomiBoundaries, BelowDoubleEpsilonAwayFromIntegerC)
{
    // Finite values (a constant for c < 1) that came out +Inf; the two Kummer
    // series of the series form are 1 to rounding there.
    auto t = kxtest::LoadTable("specialfunc2/boundaries_tricomi.txt");
    ASSERT_GE(t.size(), 40u);
    for (const auto& r : t)
        EXPECT_LE(kxtest::RelErr(qxTricomi(r[0], r[1], r[2]), r[3]), 1e-12) << r[0] << " " << r[1] << " " << r[2];
}

}  // namespace
