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

// Every case of a table through Parks: taps within tapTol of scipy's, the deviation
// within devTol of scipy's largest weighted error on the dense grid.
void CheckTable(const char* file, size_t cases, double tapTol, double devTol)
{
    const auto rows = kxtest::LoadTable(file);
    ASSERT_EQ(rows.size(), cases);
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
        SCOPED_TRACE(testing::Message() << "kind " << kind << " N " << n << " bands " << nb);
        ASSERT_EQ(Parks(&n, &fs, bp, &kind, c, &dev, &iter, &err), 0);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(c.size(), n);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(c[i], taps[i], tapTol) << "tap " << i;
        EXPECT_NEAR(dev, ripple, devTol);
    }
}

// Lowpass, bandpass, four-band (odd and even), differentiators and Hilbert
// transformers (odd and even), and the shortest lengths of each symmetry.
TEST(EquirippleAgainstScipy, TapsAndDeviation) { CheckTable("firdesign/remez.txt", 21, 1e-8, 1e-9); }

// About 1100 cosine terms (the products of the barycentric weights would overflow
// unscaled), and 40 bands over nearly all of [0, fs/2], every one on the grid. At
// 2201 taps the exchange stops once its extremal set is stable, where the levelled
// deviation and the grid maximum still differ by about 2e-5 of their size.
TEST(EquirippleAgainstScipy, LongAndManyBandDesigns) { CheckTable("firdesign/remez_large.txt", 2, 1e-8, 5e-9); }

}  // namespace
