// Answers at the edges of the domain and the double range
// that the reference tables did not reach.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/specialfunc.h"
#include "support/Table.h"

namespace {

const double kInf = INFINITY;
const double kPi2 = 1.5707963267948966;

// The rows of one kind of the range-ends table.
std::vector<std::vector<double>> RangeEndRows(double kind)
{
    std::vector<std::vector<double>> rows;
    for (const auto& r : kxtest::LoadTable("specialfunc3/range_ends.txt"))
        if (r[0] == kind) rows.push_back(r);
    return rows;
}

// F(phi | 1) is finite only inside the quarter period; beyond it every amplitude,
// odd multiples of pi/2 included, gives the infinity of the amplitude's sign.
TEST(DomainEdges, IncompleteFirstKindAtParameterOneBeyondQuarterPeriod)
{
    const double cases[][2] = {{3 * kPi2, kInf}, {-3 * kPi2, -kInf}, {7 * kPi2, kInf}, {2.0, kInf},
                               {-1e6, -kInf},    {kPi2, kInf},       {-kPi2, -kInf}};
    for (const auto& c : cases) {
        double v = 0.0;
        JX_Elliptic1(1.0, c[0], &v);
        EXPECT_EQ(v, c[1]) << "phi=" << c[0];
        JX_Elliptic1_85(1.0, c[0], &v, 0);
        EXPECT_EQ(v, c[1]) << "phi=" << c[0];
    }
    double v = 0.0;
    JX_Elliptic1(1.0, 1.0, &v);
    EXPECT_NEAR(v, 1.226191170883517, 1e-15);
}

// A NaN order gives NaN at x = 0 as everywhere else (not the pole answer of a
// negative order).
TEST(DomainEdges, BesselJrNaNOrderAtZero)
{
    double v = 0.0;
    JX_BesselJr(std::nan(""), 0.0, &v);
    EXPECT_TRUE(std::isnan(v));
    JX_BesselJr(std::nan(""), 1e-300, &v);
    EXPECT_TRUE(std::isnan(v));
}

// ker_n and kei_n for arguments so small that the leading term of the finite sum
// overflows: a part whose leading phase factor is 0 (ker_2, kei_4, ker_6) takes
// its value from the next term, which is finite (ker_2(0+) = 1/2).
TEST(DomainEdges, KelvinKeAtTinyArguments)
{
    auto t = RangeEndRows(0);
    ASSERT_EQ(t.size(), 5u);
    for (const auto& r : t) {
        double ker = 0.0, kei = 0.0;
        JX_KelvinK(r[2], static_cast<int>(r[1]), &ker, &kei);
        EXPECT_LE(kxtest::RelErr(ker, r[3]), 1e-12) << "ker n=" << r[1] << " x=" << r[2] << " got " << ker;
        EXPECT_LE(kxtest::RelErr(kei, r[4]), 1e-12) << "kei n=" << r[1] << " x=" << r[2] << " got " << kei;
    }
}

// Negative orders at large arguments, where the asymptotic form has converged to
// rounding: it is used, rather than an order recurrence that drifts over many
// orders (errors of 1e-8 before). Errors are measured against the Bessel modulus
// sqrt(J^2 + Y^2), the size of the oscillation.
TEST(DomainEdges, StruveNegativeOrdersAtLargeArguments)
{
    auto t = kxtest::LoadTable("specialfunc3/struve_negative_orders.txt");
    ASSERT_EQ(t.size(), 8u);
    for (const auto& r : t) {
        double v = 0.0;
        JX_Struve(r[1], r[0], &v);
        EXPECT_LE(std::fabs(v - r[2]), 5e-12 * r[3]) << "nu=" << r[0] << " x=" << r[1];
    }
}

// Y of real order where J_nu or J_-nu, or Bi of the uniform expansion, leaves the
// double range: Y overflows with the sign of its dominant term, is the (tiny) J_-nu
// term alone at negative half-integer orders, and is not lost while it is still
// finite (down to -1.8e308) above order 200.
TEST(DomainEdges, BesselYrAtTheEndsOfTheRange)
{
    for (double kind : {1.0, 2.0}) {
        auto t = RangeEndRows(kind);
        ASSERT_GE(t.size(), 5u);
        for (const auto& r : t) {
            double v = 1.0;
            JX_BesselYr(r[1], r[2], &v);
            EXPECT_LE(kxtest::RelErr(v, r[3]), 1e-12) << "nu=" << r[1] << " x=" << r[2] << " got " << v;
        }
    }
}

}  // namespace
