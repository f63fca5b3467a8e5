// The incomplete beta function and the t and F distributions at shapes of thousands
// to half a million near the mean, against mpmath: where one large shape multiplies
// the logarithm of a point next to 1 the plain fractions came back up to 4e-11 off
// (8e-11 for t at a million degrees); they hold 1e-12 now.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "kestrel/statistics.h"
#include "support/Table.h"

TEST(LargeShapeAccuracy, IncompleteBetaTAndFWithin1e12OfMpmath)
{
    auto t = kxtest::LoadTable("statistics/large_shapes.txt");
    int checked[3] = {0, 0, 0};
    for (const auto& row : t) {
        const int kind = static_cast<int>(row[0]);
        double v = -1, want = 0;
        errnum err = 0;
        if (kind == 0) {
            JX_Beta(row[1], row[2], row[3], &v);
            want = row[4];
        } else if (kind == 1) {
            intnum n = static_cast<intnum>(row[1]);
            double x = row[2];
            EXPECT_EQ(TDist_head(&x, &n, &v, &err), 0);
            want = row[3];
        } else {
            intnum n = static_cast<intnum>(row[1]), m = static_cast<intnum>(row[2]);
            double x = row[3];
            EXPECT_EQ(FDist_head(&x, &n, &m, &v, &err), 0);
            want = row[4];
        }
        EXPECT_LE(std::fabs(v - want), 1e-12 * want) << "kind " << kind << " " << row[1] << " " << row[2] << " "
                                                     << row[3] << " got " << v << " want " << want;
        ++checked[kind];
    }
    EXPECT_GE(checked[0], 90);
    EXPECT_GE(checked[1], 50);
    EXPECT_GE(checked[2], 50);
}
