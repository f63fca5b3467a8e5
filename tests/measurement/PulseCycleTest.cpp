// Pulse and cycle measurement: the square-wave fixtures, random trapezoid trains
// against their construction, the entries' check order and what they write back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/wmeas.h"
#include "measurement/PulseMeasurement.h"
#include "measurement/StateLevels.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "Trapezoid.h"

using kxtest::Array1D;

namespace {
// Five samples at 0, five at 1, alternately, starting with 0.
std::vector<double> Square(int n)
{
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = (i / 5) % 2;
    return x;
}

struct Pulse {
    errnum e;
    double period, duration, centre, duty;
};

// The levels are by-value copies, so their addresses can be handed over and anything written there
// stays out of the caller's variables.
Pulse Core(const std::vector<double>& x, sizenum k, intnum polarity, intnum mode, double lo = 0.1, double mid = 0.5,
           double hi = 0.9, double x0 = 0.0, double dx = 1.0)
{
    Pulse p{};
    p.e = qxPulseMeasurementEx(x.data(), x0, dx, static_cast<sizenum>(x.size()), 10, nullptr, 0, 0, k, polarity,
                               mode, &lo, &mid, &hi, &p.period, &p.duration, &p.centre, &p.duty, 0);
    return p;
}

// The record's fields run high, middle, low, the reverse of these parameters; units 0 marks levels
// given in sample units, not percent.
nRefStruct Abs(double lo, double mid, double hi) { return nRefStruct{hi, mid, lo, 0}; }
}  // namespace

TEST(PulseMeasurement, SquareWaveFixtures)
{
    struct Case {
        int n;
        sizenum k;
        intnum polarity, mode;
        errnum e;
        double duration, centre, period, duty;
    };
    // The middle level is crossed at 4.5, 9.5, 14.5, 19.5 and 24.5. Pulse 1 of polarity 1 is 4.5
    // to 9.5: width 5, centre 7, period 14.5 - 4.5 = 10. The low run at the start has no falling
    // edge and is not counted, so low pulse 2 is 19.5 to 24.5. With 25 samples the edge at 24.5 is
    // gone: mode 0 fails, while mode 1 still gives width and centre with period and duty 0. The
    // last k is the largest signed 32-bit value, where doubling it in 32 bits would overflow.
    const Case cases[] = {
        {30, 1, 1, 0, 0, 5, 7, 10, 0.5},      {30, 2, 0, 0, 0, 5, 22, 10, 0.5},
        {25, 2, 1, 0, -20308, 0, 0, 0, 0},    {25, 2, 1, 1, 0, 5, 17, 0, 0},
        {30, 1, 5, 1, -20308, 0, 0, 0, 0},    {30, 0, 1, 0, -20323, 0, 0, 0, 0},
        {30, 3, 1, 0, -20308, 0, 0, 0, 0},    {25, 3, 0, 1, -20308, 0, 0, 0, 0},
        {30, 2147483647, 1, 1, -20308, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " k=" << c.k << " pol=" << c.polarity << " mode=" << c.mode);
        Pulse p = Core(Square(c.n), c.k, c.polarity, c.mode);
        EXPECT_EQ(p.e, c.e);
        // Exact comparison works because the crossings fall on halves, which doubles hold without
        // rounding.
        EXPECT_EQ(p.duration, c.duration);
        EXPECT_EQ(p.centre, c.centre);
        EXPECT_EQ(p.period, c.period);
        EXPECT_EQ(p.duty, c.duty);
    }
    // Middle level below the low level.
    EXPECT_EQ(Core(Square(30), 1, 1, 0, 0.5, 0.4, 0.9).e, -20313);
    // Middle equal to low: no hysteresis, every excursion across the middle counts.
    const std::vector<double> wobble = {0, 0.6, 0.4, 0.6, 0.4, 0.6, 0.4, 0.6};
    // The crossings after the first rise are 1.5, 2.5, 3.5 and 4.5, so pulse 2 runs from 2.5 to
    // 3.5 and its period ends at 4.5.
    Pulse z = Core(wobble, 2, 1, 0, 0.5, 0.5, 0.9);
    EXPECT_EQ(z.e, 0);
    EXPECT_DOUBLE_EQ(z.centre, 3.0);
    EXPECT_DOUBLE_EQ(z.period, 2.0);
    // A rising edge that wobbles across the middle inside the band: one crossing,
    // in the first interval (4 + 0.5/0.55), the falling one stays at 9.5.
    std::vector<double> noisy = Square(30);
    noisy[5] = 0.55;
    noisy[6] = 0.45;
    noisy[7] = 0.6;
    // The dip to 0.45 stays above the low level 0.1, so it does not end the pulse that began at
    // about 4.909.
    Pulse q = Core(noisy, 1, 1, 0);
    EXPECT_EQ(q.e, 0);
    EXPECT_DOUBLE_EQ(q.centre, (4 + 0.5 / 0.55 + 9.5) / 2);
    EXPECT_DOUBLE_EQ(q.period, 14.5 - (4 + 0.5 / 0.55));
}

TEST(PulseMeasurement, TrapezoidTrainsMatchConstruction)
{
    for (const char* file : {"measurement/trapezoid_pulses.txt", "measurement/trapezoid_pulses_odd.txt"})
    for (const TrapezoidRow& tr : LoadTrapezoids(file)) {
        // row holds the expected numbers and pos walks through them: four for polarity 1, four for
        // polarity 0, then four for the cycle. The loop and the declarations below must keep that
        // order.
        const auto& [n, x0, dx, k, lo, hi, x, row] = tr;
        size_t pos = 0;
        const double A = hi - lo;
        SCOPED_TRACE(testing::Message() << "n=" << n << " k=" << k);
        for (intnum pol : {1, 0}) {
            // Declarators in one declaration are evaluated left to right, so the repeated pos++
            // reads the columns in a defined order.
            const double w = row[pos++], c = row[pos++], per = row[pos++], duty = row[pos++];
            Pulse p = Core(x, k, pol, 0, lo + 0.1 * A, lo + 0.5 * A, lo + 0.9 * A, x0, dx);
            EXPECT_EQ(p.e, 0);
            EXPECT_NEAR(p.duration, w, 1e-9 * w);
            // Positions can lie near zero or be negative, so the tolerance adds 1 to the
            // magnitude; a width or period is positive and scales by itself.
            EXPECT_NEAR(p.centre, c, 1e-9 * (std::fabs(c) + 1));
            EXPECT_NEAR(p.period, per, 1e-9 * per);
            EXPECT_NEAR(p.duty, duty, 1e-9);
        }
        const double t0 = row[pos++], t1 = row[pos++], mean = row[pos++], rms = row[pos++];
        double l = lo + 0.1 * A, m = lo + 0.5 * A, h = lo + 0.9 * A, avg, r, s, e;
        // ASSERT ends the test on an error, before the uninitialised outputs are read.
        ASSERT_EQ(qxRMSandAverage(x.data(), x0, dx, n, 10, nullptr, 0, 0, k, -1, &l, &m, &h, &avg, &r, &s, &e, 0), 0);
        EXPECT_NEAR(s, t0, 1e-9 * (std::fabs(t0) + 1));
        EXPECT_NEAR(e, t1, 1e-9 * (std::fabs(t1) + 1));
        EXPECT_NEAR(avg, mean, 1e-9 * A);
        EXPECT_NEAR(r, rms, 1e-9 * rms);
    }
}

TEST(CycleRMS, SquareWaveFixtures)
{
    const std::vector<double> x = Square(30);
    double l = 0.1, m = 0.5, h = 0.9, avg, rms, s, e;
    EXPECT_EQ(qxRMSandAverage(x.data(), 0, 1, 30, 10, nullptr, 0, 0, 1, -1, &l, &m, &h, &avg, &rms, &s, &e, 0), 0);
    EXPECT_EQ(s, 4.5);
    EXPECT_EQ(e, 14.5);
    EXPECT_EQ(avg, 0.5);
    // Cycle 1 spans 4.5 to 14.5. Joining the squared samples by straight lines gives 0.375 + 4 +
    // 0.5 + 0.125 = 5 over a length of 10, hence the root of 0.5; squaring the interpolated line
    // instead would give about 4.667.
    EXPECT_NEAR(rms, std::sqrt(0.5), 1e-15);
    // The variables still hold the results of the successful call, so the zeros show that a
    // failure overwrites them. Cycle 3 starts at 24.5 and has no closing edge; 0 is refused with
    // its own code.
    for (sizenum k : {3, 0}) {
        EXPECT_EQ(qxRMSandAverage(x.data(), 0, 1, 30, 10, nullptr, 0, 0, k, -1, &l, &m, &h, &avg, &rms, &s, &e, 0),
                  k == 0 ? -20323 : -20308);
        EXPECT_EQ(avg, 0.0);
        EXPECT_EQ(rms, 0.0);
        EXPECT_EQ(s, 0.0);
    }
}

TEST(PulseEntries, ChecksInOrderAndWriteBack)
{
    Array1D<FlNum1D> sq(Square(30));
    nHistogram* slot = nullptr;
    nRefStruct ref = Abs(0.1, 0.5, 0.9);
    nPercentStruct pct{0, 100, 0, 0.0};
    double per = 7, dur = 7, duty = 7, cen = 7, lo = 7, mid = 7, hi = 7;
    struct Case {
        nRefStruct* r;
        nPercentStruct pc;
        errnum want;
    };
    // The null record is reported first, then the bin count (method 7 with 0 bins gives -20317),
    // then the method. Methods are checked even though ref holds absolute levels; 3 is the first
    // value past the range 0 to 2.
    const Case cases[] = {
        {nullptr, {0, 100, 0, 0}, -20331}, {&ref, {7, 0, 0, 0}, -20317}, {&ref, {0xFFFFFFFFu, 10, 0, 0}, -20316},
        {&ref, {3, 10, 0, 0}, -20316},
    };
    for (const Case& c : cases) {
        nPercentStruct p = c.pc;
        EXPECT_EQ(PulseMeasEx(sq, 0, 1, 1, 0, 1, c.r, &p, &slot, &per, &dur, &duty, &cen, &lo, &mid, &hi, 0), c.want);
        EXPECT_EQ(per, 7.0);
        EXPECT_EQ(lo, 7.0);
        // One variable stands in for all seven outputs, so a write through any of them that
        // changes the value shows up.
        double a = 7;
        EXPECT_EQ(CycleRMSAverage(sq, 0, 1, 1, c.r, &p, &slot, &a, &a, &a, &a, &a, &a, &a, 0), c.want);
        EXPECT_EQ(a, 7.0);
    }
    EXPECT_EQ(PulseMeasEx(sq, 0, 1, 1, 0, 1, nullptr, nullptr, &slot, &per, &dur, &duty, &cen, &lo, &mid, &hi, 0),
              -20331);
    // Refused calls leave the slot empty; the first accepted call below fills it.
    EXPECT_EQ(slot, nullptr);

    // Percent levels: PulseMeasEx converts its outputs and leaves the record; the
    // cycle entry converts the record. Histogram levels of the square wave with 100
    // bins are 0.005 and 0.995, so 10/50/90 % are 0.104, 0.5, 0.896.
    nRefStruct pr{90, 50, 10, 1};
    EXPECT_EQ(PulseMeasEx(sq, 0, 1, 0x10001u, 0x10000u, 1, &pr, &pct, &slot, &per, &dur, &duty, &cen, &lo, &mid,
                          &hi, 0),
              0);  // high 16 bits ignored: polarity 1, export_mode 0
    EXPECT_EQ(pr.lowRefLevel, 10.0);
    EXPECT_EQ(pr.highRefLevel, 90.0);
    // Low is 0.005 + 0.1 * 0.99 = 0.104 and high is 0.005 + 0.9 * 0.99 = 0.896.
    EXPECT_NEAR(lo, 0.104, 1e-15);
    EXPECT_NEAR(mid, 0.5, 1e-15);
    EXPECT_NEAR(hi, 0.896, 1e-15);
    EXPECT_EQ(cen, 7.0);
    EXPECT_EQ(per, 10.0);
    double avg, rms, t0, t1;
    EXPECT_EQ(CycleRMSAverage(sq, 0, 1, 1, &pr, &pct, &slot, &avg, &rms, &t0, &t1, &lo, &mid, &hi, 0), 0);
    EXPECT_NEAR(pr.lowRefLevel, 0.104, 1e-15);
    EXPECT_NEAR(pr.highRefLevel, 0.896, 1e-15);
    // The units stay 1 although the levels are now in sample units, so pr needs fresh percentages
    // before it is used again.
    EXPECT_EQ(pr.refLevelUnits, 1);
    EXPECT_EQ(hi, pr.highRefLevel);
    EXPECT_NEAR(rms, std::sqrt(0.5), 1e-15);
    EXPECT_EQ(t0, 4.5);
    // A core failure: results 0, levels as the record holds them.
    EXPECT_EQ(CycleRMSAverage(sq, 0, 1, 3, &ref, &pct, &slot, &avg, &rms, &t0, &t1, &lo, &mid, &hi, 0), -20308);
    EXPECT_EQ(avg, 0.0);
    // lo held 0.104 from the call before, so 0.1 shows that the levels are written even when the
    // cycle is not found.
    EXPECT_EQ(lo, 0.1);
    // The calls share one slot, so one workspace is registered however many of them succeed.
    EXPECT_EQ(qhRunCleanups(), 1);
}

TEST(StateLevels, TrapezoidTrainsGiveTheFlatLevels)
{
    // Flat-top noise is at most 1 % of the amplitude; a histogram level lies within
    // half a bin of the samples of its bin.
    for (const TrapezoidRow& tr : LoadTrapezoids()) {
        const double A = tr.hi - tr.lo, noise = 0.01 * A;
        for (intnum method : {0, 1, 2}) {
            for (sizenum H : {20, 100}) {
                // The caller owns the counters and must provide one for each of the H bins.
                std::vector<sizenum> counts(H);
                double hi, lo, amp;
                intnum actual;
                ASSERT_EQ(qxStateLevels(tr.x.data(), tr.x0, tr.dx, tr.n, method, H, counts.data(), &actual, &hi, &lo,
                                        &amp, 1),
                          0);
                // Method 1 returns the extremes, off by the noise at most. The histogram range is
                // up to A + 2 * noise wide, so half a bin is added: for A = 1 and H = 20 that is
                // 0.0255 + 0.01 = 0.0355.
                const double tol = method == 1 ? noise : 0.5 * (A + 2 * noise) / H + noise;
                EXPECT_NEAR(lo, tr.lo, tol) << "method " << method << " H " << H;
                EXPECT_NEAR(hi, tr.hi, tol) << "method " << method << " H " << H;
                // Method 2 reports 0 when it settles on the histogram levels, which the long flats
                // of these trains lead to.
                EXPECT_EQ(actual, method == 2 ? 0 : method);
            }
        }
    }
}
