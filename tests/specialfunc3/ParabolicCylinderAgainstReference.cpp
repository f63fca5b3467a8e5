// Parabolic cylinder function against an mpmath table across orders -150..200 and
// arguments -37..60, and its fixed answers at infinite arguments.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/ParabolicCylinder.h"
#include "support/Table.h"

namespace {

const double kNaN = std::nan("");
const double kInf = INFINITY;

TEST(ParabolicCylinder, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/pcfd.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double nu = r[0], x = r[1];
        // D is sensitive to x through e^(-x^2/4) and to the order through x^nu:
        // the promise grows with both.
        double tol = 4e-15 * (1.0 + 0.25 * x * x + std::fabs(nu)) * (1.0 + std::fabs(nu) / 10.0);
        double got = 0;
        JX_ParabolicCylinder(x, nu, &got);
        EXPECT_LE(kxtest::RelErr(got, r[2]), tol) << "nu=" << nu << " x=" << x << " got " << got;
    }
}

TEST(ParabolicCylinder, ClosedFormsAndLargeArgument)
{
    // D_0, D_1, D_2 are e^(-x^2/4) times 1, x, x^2 - 1; D_0(10) = e^-25 is far
    // below what a cancelling series can give.
    for (double x : {0.0, 1.5, -2.5, 6.0, 10.0, -10.0, 25.0}) {
        double g = std::exp(-0.25 * x * x), tol = 1e-14 * (1 + 0.25 * x * x);
        EXPECT_LE(kxtest::RelErr(qxParabolicCylinder(0, x), g), tol) << x;
        EXPECT_LE(kxtest::RelErr(qxParabolicCylinder(1, x), x * g, 1e-300), tol) << x;
        EXPECT_LE(kxtest::RelErr(qxParabolicCylinder(2, x), (x * x - 1) * g), tol) << x;
    }
    EXPECT_NEAR(qxParabolicCylinder(-1, 0), 1.2533141373155003, 2e-16);  // sqrt(pi/2)
}

TEST(ParabolicCylinder, InfiniteAndInvalidArguments)
{
    struct Case { double nu, x, want; };
    const Case cases[] = {
        {0.3, kInf, 0.0},   {kInf, -kInf, kNaN}, {-kInf, -kInf, kInf}, {-2.5, -kInf, kInf},
        {2.0, -kInf, 0.0},  {0.5, -kInf, -kInf}, {1.5, -kInf, kInf},   {-0.5, -kInf, kInf},
        {kNaN, 1.0, kNaN},  {1.0, kNaN, kNaN},   {kInf, 1.0, kNaN},    {-kInf, 1.0, kNaN},
        // Orders beyond 1000 are refused rather than summed without end.
        {-1e12, 0.0, kNaN}, {3e9, 1.0, kNaN},
        // Far out the value over- or underflows; the sign is that of 1/Gamma(-nu).
        {0.5, -1e10, -kInf}, {-0.3, -1e300, kInf}, {0.3, 1e300, 0.0}, {-0.3, -54.0, kInf},
    };
    for (const Case& c : cases) {
        double got = qxParabolicCylinder(c.nu, c.x);
        EXPECT_EQ(kxtest::RelErr(got, c.want), 0.0) << c.nu << " " << c.x << " got " << got;
    }
}

}  // namespace
