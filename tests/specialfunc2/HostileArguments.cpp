// Arguments at the ends of the double and int32 ranges: a value, 0, an infinity or
// NaN, and never a crash or a run without end. References: mpmath, printed by
// tests/gen/specialfunc2/hostile_arguments.py.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "kestrel/specialfunc.h"

TEST(HostileArguments, TricomiWithAHugeSecondParameter)
{
    // c +- a small shift rounds back to the same integer from about 2^43 on.
    struct Case {
        double b, want;
    } cases[] = {{9e12, INFINITY}, {8796093022208.0, INFINITY}, {1e16, INFINITY}, {1e300, INFINITY},
                 {-1e16, 9.999999999999993e-33}};
    for (const Case& k : cases) {
        double u = 0;
        JX_Tricomi(2, 2, k.b, &u);
        if (std::isinf(k.want))
            EXPECT_EQ(u, INFINITY) << k.b;
        else
            EXPECT_NEAR(u / k.want, 1, 1e-12) << k.b;
    }
}

TEST(HostileArguments, ModifiedBesselKAtExtremeOrdersAndTheLeastSubnormal)
{
    double k = -1;
    JX_BesselKn(INT32_MIN, 1e300, &k);
    EXPECT_EQ(k, 0);
    JX_BesselKn(INT32_MAX, 1e300, &k);
    EXPECT_EQ(k, 0);
    JX_BesselKn(0, 4.9406564584124654e-324, &k);  // log(x/2) used to be -Inf here
    EXPECT_NEAR(k, 744.55600343703960, 1e-12);
    for (int n : {1, 2, INT32_MIN}) {
        JX_BesselKn(n, 4.9406564584124654e-324, &k);
        EXPECT_EQ(k, INFINITY) << n;
    }
    // Across the switch to the uniform expansion (orders above 2^17) the three-term
    // recurrence still holds, to the rounding of x times eps. The arguments lie where
    // K_n stays inside the double range at this order (x near 0.6627 n).
    const int n = 1 << 17;
    for (double x : {0.6626 * n, 0.66274341934918 * n, 0.6629 * n}) {
        double a, b, c;
        JX_BesselKn(n, x, &a);
        JX_BesselKn(n + 1, x, &b);
        JX_BesselKn(n + 2, x, &c);
        ASSERT_TRUE(std::isfinite(a) && std::isfinite(c) && c > 0);
        EXPECT_NEAR((a + 2.0 * (n + 1) / x * b) / c, 1, 1e-9) << x;
    }
}

TEST(HostileArguments, KelvinKAtTheLeastSubnormal)
{
    for (int n : {INT32_MIN, 5, 0}) {
        double ker = 0, kei = 0;
        JX_KelvinK(4.9406564584124654e-324, n, &ker, &kei);
        EXPECT_FALSE(std::isnan(ker)) << n;
        EXPECT_FALSE(std::isnan(kei)) << n;
    }
}
