// Integer orders past 1e5 go through the real-order forms instead of a recurrence of
// one step per order (seconds at order 1e9). References: scipy.special.jv/yv, and mpmath
// near the turning point.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "support/Table.h"

TEST(LargeIntegerOrders, JAndYAgainstScipyWithinThePhaseConditioning)
{
    auto t = kxtest::LoadTable("specialfunc3/large_order.txt");
    ASSERT_GE(t.size(), 35u);
    for (const auto& row : t) {
        const double n = row[0], x = row[1];
        // Beyond the turning point the functions oscillate with the envelope
        // sqrt(2 / (pi sqrt(x^2 - n^2))), and a phase known to x * eps bounds what
        // either side can agree on: errors are measured against the envelope there,
        // with 2e-14 x (about 90 eps x) as the bound.
        const double env = x > n ? std::sqrt(2 / (M_PI * std::sqrt((x - n) * (x + n)))) : 0.0;
        const double tol = 2e-14 * x;
        double j = 0, y = 0;
        JX_BesselJr(n, x, &j);
        JX_BesselYr(n, x, &y);
        EXPECT_LE(std::fabs(j - row[2]) / std::fmax(std::fabs(row[2]), env), tol) << n << " " << x;
        EXPECT_LE(std::fabs(y - row[3]) / std::fmax(std::fabs(row[3]), env), tol) << n << " " << x;
        // Negative orders: J_-n = (-1)^n J_n, Y_-n = (-1)^n Y_n.
        const double s = std::fmod(n, 2.0) != 0 ? -1 : 1;
        double jm = 0, ym = 0;
        JX_BesselJr(-n, x, &jm);
        JX_BesselYr(-n, x, &ym);
        EXPECT_EQ(jm, s * j) << n << " " << x;
        EXPECT_EQ(ym, s * y) << n << " " << x;
    }
}

// mpmath's power series at high working precision near the turning point, where the
// values are a smooth function of x: there J and Y hold 5e-11 relative (the worst
// seen is 2e-11, some ten times what x's own rounding alone would cause).
TEST(LargeIntegerOrders, JAndYNearTheTurningPointAgainstMpmath)
{
    auto t = kxtest::LoadTable("specialfunc3/large_order_mpmath.txt");
    ASSERT_EQ(t.size(), 4u);
    for (const auto& row : t) {
        double j = 0, y = 0;
        JX_BesselJr(row[0], row[1], &j);
        JX_BesselYr(row[0], row[1], &y);
        EXPECT_LE(std::fabs(j - row[2]), 5e-11 * std::fabs(row[2])) << row[0] << " " << row[1];
        EXPECT_LE(std::fabs(y - row[3]), 5e-11 * std::fabs(row[3])) << row[0] << " " << row[1];
    }
}
