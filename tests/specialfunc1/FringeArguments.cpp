// Arguments at the fringes of the gamma family: digamma just left of its pole at 0,
// zeta just left of 0, the incomplete gamma and beta of vanishing shapes, the
// incomplete gamma at limits up to the largest double and the incomplete beta with
// one shape far larger than the other, against mpmath rows made by
// tests/gen/specialfunc1/edge_tables.py (the large beside small shape rows by
// tests/gen/specialfunc1/betainc_small_shape_near_one.py).
#include <cmath>

#include "kestrel/specialfunc.h"
#include "ReferenceTables.h"

using sf1test::CheckTable;
using sf1test::Row;
using sf1test::Tol;

TEST(PsiNearZero, ReflectionKeepsTheSignAndDigitsOfTinyArguments)
{
    // psi(x) is about -1/x here; 1 - (1 - x) rounds to 0 below 1e-16, so a tangent
    // on the rounded form gives -Inf, and loses digits from there up to about 1e-4.
    CheckTable("psi_near_zero.txt", 14, 1, [](const Row& r) {
        double v = -1;
        JX_Psi(r[0], &v);
        return v;
    }, [](const Row&) { return Tol{1e-15, 2e-16}; });
}

TEST(ZetaNearZero, LeftOfZeroIsFiniteAndAccurate)
{
    // The functional equation lost about 1e-16/|x| of relative precision here, and
    // gave -Inf below 1e-16. A few ulp on both sides of the hand-over at -0.05.
    CheckTable("zeta_near_zero.txt", 18, 1, [](const Row& r) {
        double v = -1;
        JX_Zeta(r[0], &v);
        return v;
    }, [](const Row&) { return Tol{4e-15, 0}; });
}

TEST(IncompleteGammaTinyShape, StaysAProbabilityAndMatchesMpmath)
{
    // P is within rounding of 1 and Q of the order of the shape: both absolute. From
    // 2^-52 on the exponent carries the rounding of ln Γ(a), about -ln a.
    auto rows = kxtest::LoadTable("specialfunc1/gammainc_tiny_shape.txt");
    ASSERT_EQ(rows.size(), 60u);
    for (const Row& r : rows) {
        const double tol = r[0] < 2.220446049250313e-16 ? 4e-16 : 2.220446049250313e-16 * (2 - std::log(r[0]));
        double p = -1, q = -1;
        JX_Gamma(r[0], r[1], &p);
        JX_GammaC(r[0], r[1], &q);
        EXPECT_TRUE(p >= 0 && p <= 1) << r[0] << " " << r[1] << " P = " << p;
        EXPECT_TRUE(q >= 0 && q <= 1) << r[0] << " " << r[1] << " Q = " << q;
        EXPECT_NEAR(p, r[2], tol) << r[0] << " " << r[1];
        EXPECT_NEAR(q, r[3], tol) << r[0] << " " << r[1];
    }
}

TEST(IncompleteBetaTinyShape, PointFarAboveTheShapeGivesAFiniteProbability)
{
    // With x far above a/(a + b) the swapped side works at 1 - x, within rounding of
    // 1: there the fractions had overflowed to NaN or stopped at their cap while
    // still off in the fifth digit. The logarithmic factor carries the rounding of
    // its ln Γ terms (about -ln a for the tiny shape).
    CheckTable("betainc_tiny_shape.txt", 12, 3, [](const Row& r) {
        double v = -1;
        JX_Beta(r[0], r[1], r[2], &v);
        return v;
    }, [](const Row& r) {
        double e = std::fabs(std::lgamma(r[0])) + std::fabs(std::lgamma(r[1])) + std::fabs(std::lgamma(r[0] + r[1]));
        return Tol{0, 4e-16 + 2.220446049250313e-16 * e};
    });
}

TEST(IncompleteBetaLargeBesideSmallShape, PointWithinAFewOverTheShapeOfOne)
{
    // a·(1 - x) below 1 with b <= 1: the expansion in incomplete gammas needs Γ(b, z)
    // at z < 1, where Γ(b)·(1 - P(b, z)) is all rounding for small b, and I (of the
    // order of b) came back as 1.1e-16 for true values from 1e-19 to 1e-300. Above
    // the mean, 1 - I_y(b, a) lost the digits of such an I (4e-12 to 1e-2 off).
    CheckTable("betainc_small_shape_near_one.txt", 72, 3, [](const Row& r) {
        double v = -1;
        JX_Beta(r[0], r[1], r[2], &v);
        return v;
    }, [](const Row&) { return Tol{1e-12, 0}; });
}

TEST(IncompleteGammaHugeLimit, TailUnderflowsToZero)
{
    // Q underflows to 0 long before 1e154, where the fraction's convergents overflow
    // (they gave NaN, after running to their cap).
    auto rows = kxtest::LoadTable("specialfunc1/gammainc_huge_limit.txt");
    ASSERT_EQ(rows.size(), 25u);
    for (const Row& r : rows) {
        double p = -1, q = -1;
        JX_Gamma(r[0], r[1], &p);
        JX_GammaC(r[0], r[1], &q);
        EXPECT_EQ(p, r[2]) << r[0] << " " << r[1];
        EXPECT_EQ(q, r[3]) << r[0] << " " << r[1];
    }
}

TEST(IncompleteBetaOneLargeShape, StaysAProbabilityWithItsDigits)
{
    // The log-gammas of a large shape cancelled to rounding (values such as 2 or 1e20,
    // or off in the third digit), and w/a overflowed for subnormal shapes. What stays
    // is the rounding of the point the fraction runs at, magnified by the shape on
    // that side (b when x lies above the mean a/(a + b) and the sides are swapped).
    CheckTable("betainc_one_large_shape.txt", 15, 3, [](const Row& r) {
        double v = -1;
        JX_Beta(r[0], r[1], r[2], &v);
        EXPECT_TRUE(v >= 0 && v <= 1) << r[0] << " " << r[1] << " " << r[2] << " I = " << v;
        return v;
    }, [](const Row& r) {
        double a = r[0], b = r[1], x = r[2];
        double side = x > a / (a + b) ? b : a;
        return Tol{1e-13 + 4 * 2.220446049250313e-16 * side, 0};
    });
}
