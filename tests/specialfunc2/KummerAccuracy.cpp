// Kummer's M on x in [-30, 30], a in [-5, 5], b in [-5, 8] against mpmath at random
// points: within 1e-14 relative, where sign changes of the terms and a rounded
// c - a next to a negative integer used to leave 1e-11.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "support/Table.h"

TEST(KummerAccuracy, RandomPointsWithin1e14OfMpmath)
{
    auto t = kxtest::LoadTable("specialfunc2/kummer_random.txt");
    ASSERT_EQ(t.size(), 2000u);
    int bad = 0;
    for (const auto& r : t) {
        double m = 0;
        JX_Kummer(r[0], r[1], r[2], &m);
        if (!(std::fabs(m - r[3]) <= 1e-14 * std::fabs(r[3])) && ++bad <= 8)
            ADD_FAILURE() << "x " << r[0] << " a " << r[1] << " b " << r[2] << " got " << m << " want " << r[3];
    }
    EXPECT_EQ(bad, 0);
}
