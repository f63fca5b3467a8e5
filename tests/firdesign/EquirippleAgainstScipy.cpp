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
// within devTol (or devRel of its size, when larger) of scipy's largest weighted error
// on the dense grid.
void CheckTable(const char* file, size_t cases, double tapTol, double devTol, double devRel = 0.0)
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
        EXPECT_NEAR(dev, ripple, std::fmax(devTol, devRel * ripple));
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

// Random layouts (2 to 5 bands with mixed amplitudes and weights, differentiators,
// Hilbert transformers; lengths 12 to 400; fs 1 to 44100). The taps agree as above.
// The exchange stops once its extremal set is stable, not when the levelled
// deviation reaches the grid maximum (the edge exchanges ask for 1e-5 more), so the
// levelled deviation reported sits below the grid maximum of the same taps by up to
// 5e-5 of its size in this table (about 1 % on some multiband layouts outside it).
TEST(EquirippleAgainstScipy, RandomLayouts) { CheckTable("firdesign/remez_random.txt", 24, 1e-8, 1e-9, 2e-4); }

// 100 nearly contiguous bands (gaps of df/50) at 201 taps need 1700 grid points,
// more than the 16 (M + 2) + 1 a grid sized by the number of functions alone would
// hold, which would leave the last three bands out. Every band must be on the grid:
// the weighted error of the taps, sampled 8 times as densely as the grid, stays
// within the reported deviation in every band (a band left off the grid is not
// approximated at all). No outside reference converges on this layout.
TEST(EquirippleAgainstScipy, EveryBandOnTheGrid)
{
    const double df = 0.5 / (16 * 101), gap = 0.02 * df, width = (0.5 - 99 * gap) / 100;
    std::vector<ZEBBandParams> bands;
    for (int i = 0; i < 100; ++i) {
        const double lo = i * (width + gap), hi = i == 99 ? 0.5 : lo + width;
        bands.push_back({static_cast<double>((i / 10) % 2), lo, hi, 1.0 + (i % 3)});
    }
    BandArray bp(bands);
    RealArray c;
    intnum n = 201, kind = 0, iter = 100;
    double fs = 1.0, dev = 0.0;
    errnum err = 1;
    ASSERT_EQ(Parks(&n, &fs, bp, &kind, c, &dev, &iter, &err), 0);
    ASSERT_EQ(err, 0);
    const auto h = c.values();
    for (const auto& b : bands) {
        double worst = 0.0;
        for (double f = b.fLow; f <= b.fHigh; f += df / 8)
            worst = std::fmax(worst, b.wRipple * std::fabs(kxtest::Amplitude(h, f, true) - b.amplitude));
        worst = std::fmax(worst, b.wRipple * std::fabs(kxtest::Amplitude(h, b.fHigh, true) - b.amplitude));
        EXPECT_LE(worst, dev * 1.05) << "band " << b.fLow;
    }
}

}  // namespace
