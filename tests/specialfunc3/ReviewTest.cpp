// Cases found in review: answers at the edges of the domain and the double range
// that the reference tables did not reach.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "support/Table.h"

namespace {

const double kInf = INFINITY;
const double kPi2 = 1.5707963267948966;

// F(phi | 1) is finite only inside the quarter period; beyond it every amplitude,
// odd multiples of pi/2 included, gives the infinity of the amplitude's sign.
TEST(Review, IncompleteFirstKindAtParameterOneBeyondQuarterPeriod)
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

}  // namespace
