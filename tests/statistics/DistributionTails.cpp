// t, F and chi-square distribution functions in both tails against mpmath, on
// degrees of freedom from 1 to 1e5 and values down to 1e-300: 1e-12 relative, the
// centre at large shapes included.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/statistics.h"
#include "support/Table.h"

TEST(DistributionTails, TFAndChiSquareWithin1e12OfMpmath)
{
    auto t = kxtest::LoadTable("statistics/tails.txt");
    ASSERT_GE(t.size(), 1300u);
    int checked[4] = {0, 0, 0, 0};
    for (const auto& row : t) {
        const int kind = static_cast<int>(row[0]);
        intnum n = static_cast<intnum>(row[1]), m = static_cast<intnum>(row[2]);
        double x = row[3], p = -1;
        errnum err = 1;
        if (kind == 1)
            EXPECT_EQ(TDist_head(&x, &n, &p, &err), 0);
        else if (kind == 2)
            EXPECT_EQ(FDist_head(&x, &n, &m, &p, &err), 0);
        else
            EXPECT_EQ(ChiSquare_head(&x, &n, &p, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_LE(std::fabs(p - row[4]), 1e-12 * row[4]) << kind << " n " << n << " m " << m << " x " << x << " p " << p
                                                          << " want " << row[4];
        ++checked[kind];
    }
    EXPECT_GE(checked[1], 200);
    EXPECT_GE(checked[2], 900);
    EXPECT_GE(checked[3], 100);
}

// Between 150 and 20000 degrees of freedom the incomplete gamma's factor x^a e^-x / Γ(a)
// is formed from terms thousands of times its logarithm: random points against mpmath,
// centre and tails alike, hold 2e-13 (the factor's plain form reached 9.5e-12).
TEST(DistributionTails, ChiSquareAtManyDegreesWithin2e13OfMpmath)
{
    auto t = kxtest::LoadTable("statistics/chisquare_shapes.txt");
    ASSERT_GE(t.size(), 400u);
    for (const auto& row : t) {
        intnum n = static_cast<intnum>(row[0]);
        double x = row[1], p = -1;
        errnum err = 1;
        EXPECT_EQ(ChiSquare_head(&x, &n, &p, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_LE(std::fabs(p - row[2]), 2e-13 * row[2]) << "n " << n << " x " << x << " p " << p << " want " << row[2];
    }
}
