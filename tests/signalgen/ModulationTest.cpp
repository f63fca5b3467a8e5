// Frequency and phase modulation: the worked examples, the deviation record, blocks
// joining without a seam, and the phase of an empty block.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kestrel/signalgen.h"

namespace {
using Mod = errnum (*)(sizenum, floatnum, floatnum*, floatnum, floatnum*, floatnum*, floatnum*);
}

// With a zero message FreqMod leaves a cosine carrier at a quarter cycle per sample: 1, 0, -1, 0.
// PhasMod adds the message in degrees, so 90 turns the angles into 90, 180, 270, 360. After one
// full cycle the carrier is back at 0 and the reported phase is just the last message value, 90.
TEST(Modulation, WorkedExamples)
{
    std::vector<double> x(4, 0.0);
    double phase = -1, rec = 0, pf = 0;
    EXPECT_EQ(FreqMod(4, 0.25, &phase, 1, x.data(), &rec, &pf), 0);
    const double fm[] = {1, 0, -1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(x[i], fm[i], 1e-15);
    EXPECT_NEAR(pf, 0.0, 1e-14);
    EXPECT_NEAR(phase, 0.0, 1e-12);

    x.assign(4, 90.0);
    phase = -1, rec = 0, pf = 0;
    EXPECT_EQ(PhasMod(4, 0.25, &phase, 1, x.data(), &rec, &pf), 0);
    const double pm[] = {0, -1, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(x[i], pm[i], 1e-15);
    EXPECT_NEAR(phase, 90.0, 1e-12);
    EXPECT_EQ(rec, 90.0);
}

TEST(Modulation, DeviationRecordByIntegerParts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> m;
        double start, want;
    };
    const Case cases[] = {
        {{0.4, -0.9, 0.7}, 0.0, 0.0},
        {{2.5, -2.9}, 0.0, 2.5},
        {{-3.2, 3.9, 1}, 0.0, -3.2},
        {{1.5, 0.5}, 7.0, 7.0},
        {{nan, 1e300, -5e9}, 0.0, 1e300},  // no int conversion of NaN or |m| >= 2^31
        {{-5e9, 4e9}, 0.0, -5e9},
    };
    for (Mod mod : {Mod(FreqMod), Mod(PhasMod)})
        for (const Case& c : cases) {
            std::vector<double> x = c.m;
            double phase, rec = c.start, pf = 0;
            mod(static_cast<sizenum>(x.size()), 0.1, &phase, 1, x.data(), &rec, &pf);
            EXPECT_EQ(rec, c.want);
        }
}

// The message is replaced by the wave in place, so each run needs its own copy. Continuity rests
// on the last two arguments being handed back unchanged; equality is exact, so the split must not
// alter even the rounding.
TEST(Modulation, BlocksJoinWithoutSeam)
{
    const std::vector<double> m{0.3, -1.7, 2.2, 0.05};
    for (Mod mod : {Mod(FreqMod), Mod(PhasMod)}) {
        std::vector<double> one = m, two = m;
        double p1, r1 = 0, f1 = 0.5, p2, r2 = 0, f2 = 0.5;
        mod(4, 0.01, &p1, 3.7, one.data(), &r1, &f1);
        mod(2, 0.01, &p2, 3.7, two.data(), &r2, &f2);
        mod(2, 0.01, &p2, 3.7, two.data() + 2, &r2, &f2);
        EXPECT_EQ(one, two);
        EXPECT_EQ(p1, p2);
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(r1, r2);
    }
}

// The carried value times the frequency is an angle in radians: 1.5 * 0.2 = 0.3, reported as about
// 17.19 degrees. No sample is touched, so a null pointer is accepted here.
TEST(Modulation, EmptyBlockReportsTheCarrierPhase)
{
    double x = 123, phase = 0, rec = 4, pf = 1.5;
    EXPECT_EQ(PhasMod(0, 0.2, &phase, 1, &x, &rec, &pf), 0);
    EXPECT_NEAR(phase, 1.5 * 0.2 * 180 / M_PI, 1e-13);
    EXPECT_EQ(PhasMod(-3, 0.2, &phase, 1, nullptr, &rec, &pf), 0);  // reads nothing
    EXPECT_NEAR(phase, 1.5 * 0.2 * 180 / M_PI, 1e-13);
    EXPECT_EQ(FreqMod(0, 0.2, &phase, 1, nullptr, &rec, &pf), 0);
    EXPECT_NEAR(phase, 1.5 * 0.2 * 180 / M_PI, 1e-13);
    EXPECT_EQ(x, 123.0);
    EXPECT_EQ(pf, 1.5);
    EXPECT_EQ(rec, 4.0);
}
