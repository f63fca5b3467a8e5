// Parks against scipy.signal.remez: the optimum is unique, so the taps agree to the
// exchange's convergence level, and the deviation reported is the largest weighted
// error on the dense grid.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Bands.h"
#include "kestrel/filters.h"
#include "support/HostArray.h"
#include "support/Table.h"

namespace {

using kxtest::BandArray;
using RealArray = kxtest::Array1D<FlNum1D>;

TEST(EquirippleAgainstScipy, TapsAndDeviation)
{
    const auto rows = kxtest::LoadTable("firdesign/remez.txt");
    ASSERT_EQ(rows.size(), 21u);
    for (const auto& r : rows) {
        size_t pos = 0;
        intnum kind = static_cast<intnum>(r[pos++]);
        intnum n = static_cast<intnum>(r[pos++]);
        double fs = r[pos++];
        const size_t nb = static_cast<size_t>(r[pos++]);
        std::vector<ZEBBandParams> bands;
        for (size_t b = 0; b < nb; ++b) {
            auto v = kxtest::Take(r, pos, 4);
            bands.push_back({v[0], v[1], v[2], v[3]});
        }
        const double ripple = r[pos++];
        const auto taps = kxtest::Take(r, pos, n);
        BandArray bp(bands);
        RealArray c;
        double dev = 0.0;
        intnum iter = 100;
        errnum err = 1;
        SCOPED_TRACE(testing::Message() << "kind " << kind << " N " << n);
        ASSERT_EQ(Parks(&n, &fs, bp, &kind, c, &dev, &iter, &err), 0);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(c.size(), n);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(c[i], taps[i], 1e-8) << "tap " << i;
        EXPECT_NEAR(dev, ripple, 1e-9);
    }
}

}  // namespace
