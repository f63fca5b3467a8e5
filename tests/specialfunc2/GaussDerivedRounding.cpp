// 2F1 on (0.5, 0.9] with moderate parameters where c - a, c - b or c - a - b is
// rounded when formed and lies near a pole of the gamma function (or c - a - b
// just beyond 0.05 from an integer with large a and b): the 1 - x transformation
// built on those rounded differences lost up to 3.6e-11 there. Both cores must
// stay as accurate as the plain series at a, b, c (8.3e-15 at worst measured).
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "support/Table.h"

TEST(GaussDerivedRounding, BothCoresAgainstMpmath)
{
    auto t = kxtest::LoadTable("specialfunc2/gauss_derived_rounding.txt");
    ASSERT_EQ(t.size(), 1500u);
    int bad = 0;
    for (const auto& r : t) {
        double v2011 = 0, vEarlier = 0;
        JX_Gauss_2011(r[0], r[1], r[2], r[3], &v2011);  // the host passes x first
        JX_Gauss(r[0], r[1], r[2], r[3], &vEarlier);
        for (double v : {v2011, vEarlier})
            if (!(std::fabs(v - r[4]) <= 1e-14 * std::fabs(r[4])) && ++bad <= 8)
                ADD_FAILURE() << "x " << r[0] << " a " << r[1] << " b " << r[2] << " c " << r[3] << " got " << v
                              << " want " << r[4];
    }
    EXPECT_EQ(bad, 0);
}
