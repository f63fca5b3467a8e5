// Narrow-band design and filtering: the factor, output type and starting lengths
// follow the estimates (computed independently in the table), and the realised
// impulse response of the pair meets the ripple and attenuation asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NarrowCluster.h"
#include "Spectrum.h"
#include "filters/FIRDesign.h"
#include "kestrel/filters.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::Cluster;

// Each table row is designed once, then judged twice: first the choices stored in the cluster,
// then the response those taps really give, so a design with the expected lengths still fails if
// it misses its ripple or attenuation.
TEST(NarrowBandDesign, ChoicesAndRealisedResponse)
{
    const auto rows = kxtest::LoadTable("firdesign/narrowband.txt");
    ASSERT_EQ(rows.size(), 14u);
    const size_t kGrid = 65536;
    for (const auto& r : rows) {
        const double fsr = r[0], fp = r[1], fs = r[2], fc = r[3], rp = r[4], Ar = r[5];
        const intnum type = static_cast<intnum>(r[6]);
        const intnum outType = static_cast<intnum>(r[7]);
        const int L = static_cast<int>(r[8]);
        const int mStart = static_cast<int>(r[9]), iStart = static_cast<int>(r[10]);
        SCOPED_TRACE(testing::Message() << "type " << type << " fp " << fp << " fs " << fs << " fc " << fc);
        Cluster k;
        // Starts non-zero so that a call which never writes the code cannot pass as a success.
        errnum err = 1;
        ASSERT_EQ(kxtest::DesignInto(k, fsr, fp, fs, fc, rp, Ar, type, &err), 0);
        ASSERT_EQ(err, 0);
        EXPECT_EQ(k.c.fltType, outType);
        EXPECT_EQ(k.c.interp, L);
        // The loops only grow a length (made odd for every type but lowpass).
        EXPECT_GE(k.m.size(), mStart);
        EXPECT_GE(k.i.size(), iStart);
        if (L == 1) {
            EXPECT_EQ(k.i.size(), 0);
        }
        // Odd lengths put the centre of the response on a whole sample, which the added delayed
        // input below relies on.
        if (outType != kNFIRLowpass) {
            EXPECT_EQ(k.m.size() % 2, 1);
            if (L > 1) {
                EXPECT_EQ(k.i.size() % 2, 1);
            }
        }

        const auto h = kxtest::ImpulseResponse(k);
        // Model taps set L apart span (m - 1) * L + 1 samples, and convolving with i taps adds i -
        // 1. With m = 21, L = 5 and i = 15 that is 115, centre index 57.
        ASSERT_EQ(h.size(), L == 1 ? k.m.size() : static_cast<size_t>((k.m.size() - 1) * L + k.i.size()));
        // Complement and bandstop types are the delayed input plus the filtered signal.
        auto pair = kxtest::PairResponse(k);
        if (outType >= kNFIRBandstop) pair[(pair.size() - 1) / 2] += 1.0;
        for (size_t t = 0; t < h.size(); ++t) ASSERT_NEAR(h[t], pair[t], 1e-12) << t;

        const auto mag = kxtest::DftMagnitude(h, kGrid);
        // Attenuation in dB becomes a linear limit: 60 gives 0.001.
        const double rs = std::pow(10.0, -Ar / 20.0);
        double worstPass = 0.0, worstStop = 0.0;
        for (size_t b = 0; b < mag.size(); ++b) {
            const double f = fsr * static_cast<double>(b) / kGrid;
            bool pass = false, stop = false;
            // Selected by the requested type, not by outType. For types 2 and 3 the edges are full
            // widths around fc: fc 200, fp 20, fs 30 passes 190 to 210 and stops outside 185 to
            // 215. Bins in neither band are transition and go unchecked.
            switch (type) {
                case 0: pass = f <= fp; stop = f >= fs; break;
                case 1: pass = f >= fp; stop = f <= fs; break;
                case 2:
                    pass = std::fabs(f - fc) <= 0.5 * fp;
                    stop = std::fabs(f - fc) >= 0.5 * fs;
                    break;
                case 3:
                    pass = std::fabs(f - fc) >= 0.5 * fp;
                    stop = std::fabs(f - fc) <= 0.5 * fs;
                    break;
            }
            // Ripple is a linear deviation from unit gain, so rp 0.01 allows 0.99 to 1.01.
            if (pass) worstPass = std::fmax(worstPass, std::fabs(mag[b] - 1.0));
            if (stop) worstStop = std::fmax(worstStop, mag[b]);
        }
        EXPECT_LE(worstPass, rp);
        EXPECT_LE(worstStop, rs);
    }
}

}  // namespace
