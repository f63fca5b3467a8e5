// Kelvin functions against an mpmath table (orders -10..1000, arguments -60..700),
// symmetries, domain, and the ends of the double range.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/Kelvin.h"
#include "support/Table.h"

namespace {

const double kNaN = std::nan("");

// Errors are measured against the modulus |ber + i bei| (|ker + i kei|): the
// parts oscillate through zero, where no relative bound can hold. The argument
// enters through e^(+-x/sqrt 2) and (x/2)^n, so the bound grows with |x| and |n|.
TEST(Kelvin, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/kelvin.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        int n = static_cast<int>(r[0]);
        double x = r[1];
        double tol = 1e-15 * (4.0 + std::fabs(x) + std::abs(n));
        double ber, bei, ker, kei;
        JX_KelvinI(x, n, &ber, &bei);
        JX_KelvinK(x, n, &ker, &kei);
        double mb = std::hypot(r[2], r[3]);
        EXPECT_LE(std::fabs(ber - r[2]), tol * mb) << "ber n=" << n << " x=" << x;
        EXPECT_LE(std::fabs(bei - r[3]), tol * mb) << "bei n=" << n << " x=" << x;
        if (std::isnan(r[4])) {
            EXPECT_TRUE(std::isnan(ker) && std::isnan(kei)) << "n=" << n << " x=" << x;
            continue;
        }
        double mk = std::hypot(r[4], r[5]);
        EXPECT_LE(std::fabs(ker - r[4]), tol * mk) << "ker n=" << n << " x=" << x;
        EXPECT_LE(std::fabs(kei - r[5]), tol * mk) << "kei n=" << n << " x=" << x;
    }
}

TEST(Kelvin, SymmetriesAndFixedValues)
{
    EXPECT_EQ(qxBer(0, 0.0), 1.0);
    EXPECT_EQ(qxBei(0, 0.0), 0.0);
    EXPECT_EQ(qxBer(3, 0.0), 0.0);
    EXPECT_EQ(qxBer(-1, 1.0), -qxBer(1, 1.0));
    EXPECT_EQ(qxBei(-3, 1.0), -qxBei(3, 1.0));
    EXPECT_EQ(qxBer(-2, 1.0), qxBer(2, 1.0));
    EXPECT_EQ(qxBer(1, -1.0), -qxBer(1, 1.0));
    EXPECT_EQ(qxBer(2, -1.0), qxBer(2, 1.0));
    EXPECT_EQ(qxKer(-3, 2.5), -qxKer(3, 2.5));
    EXPECT_EQ(qxKei(-4, 2.5), qxKei(4, 2.5));
}

TEST(Kelvin, DomainNonFiniteAndRangeEnds)
{
    for (double x : {0.0, -1.0, kNaN, double(INFINITY), -double(INFINITY)}) {
        EXPECT_TRUE(std::isnan(qxKer(0, x))) << x;
        EXPECT_TRUE(std::isnan(qxKei(2, x))) << x;
    }
    EXPECT_TRUE(std::isnan(qxBer(0, kNaN)));
    EXPECT_TRUE(std::isnan(qxBei(0, INFINITY)));
    // Past x = 1024 ber and bei overflow and ker and kei underflow for every order.
    EXPECT_TRUE(std::isinf(qxBer(0, 2000.0)));
    EXPECT_TRUE(std::isinf(qxBei(5, -3000.0)));
    EXPECT_EQ(qxKer(0, 2000.0), 0.0);
    EXPECT_EQ(qxKei(7, 1e300), 0.0);
    // Orders far beyond the argument: ber and bei underflow to 0, ker and kei
    // overflow with the sign of their leading term; the most negative order is accepted.
    EXPECT_EQ(qxBer(2147483647, 10.0), 0.0);
    EXPECT_EQ(qxKer(1000, 1.0), INFINITY);
    EXPECT_EQ(qxKei(1000, 1.0), -INFINITY);
    EXPECT_EQ(qxBer(-2147483647 - 1, 1.0), 0.0);
    EXPECT_TRUE(std::isinf(qxKer(-2147483647 - 1, 1.0)));
}

}  // namespace
