// 2F1 on x in [0.5, 0.95] (a few points on either side) against mpmath at random
// parameters: small, c - a - b near an integer, negative and large. Between 0.5 and
// 0.9 with moderate parameters and c - a - b away from an integer the cheaper of
// the plain series and the 1 - x transformation is taken: it must stay within
// 5e-15 there (both measure about 3e-15 at worst). Everywhere else the logarithmic
// form and the continuation of the equation decide, measured at 2.6e-11 at worst.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "support/Table.h"

namespace {

bool TransformRegion(double x, double a, double b, double c)
{
    double e = c - a - b;
    double m = std::fmax(std::fmax(std::fabs(a), std::fabs(b)), std::fmax(std::fabs(c), std::fabs(e)));
    return x > 0.5 && x <= 0.9 && m <= 8 && std::fabs(e - std::nearbyint(e)) >= 0.05;
}

}  // namespace

TEST(GaussUpperAccuracy, RandomPointsAgainstMpmath)
{
    auto t = kxtest::LoadTable("specialfunc2/gauss_upper_random.txt");
    ASSERT_EQ(t.size(), 1500u);
    int inRegion = 0, bad = 0;
    for (const auto& r : t) {
        double v = 0;
        JX_Gauss_2011(r[0], r[1], r[2], r[3], &v);  // the host passes x first
        bool region = TransformRegion(r[0], r[1], r[2], r[3]);
        inRegion += region;
        double tol = region ? 5e-15 : 1e-10;
        if (!(std::fabs(v - r[4]) <= tol * std::fabs(r[4])) && ++bad <= 8)
            ADD_FAILURE() << "x " << r[0] << " a " << r[1] << " b " << r[2] << " c " << r[3] << " got " << v
                          << " want " << r[4];
    }
    EXPECT_EQ(bad, 0);
    EXPECT_GE(inRegion, 300);  // the table reaches the region it guards
}
