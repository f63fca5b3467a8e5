// Transition measurement: the step fixture with its shoots, trapezoid trains against
// their construction, ringing, check order and the reference write-back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/wmeas.h"
#include "measurement/TransMeasurement.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "Trapezoid.h"

using kxtest::Array1D;

namespace {
// One measurement as returned by Core: the error code, eight results, and the three levels, which
// are both input and output because the call may rewrite them.
struct Trans {
    errnum e;
    double slew, dur, start, end, preU, preO, postU, postO;
    double lo, mid, hi;
};

// Runs the measurement with 100 histogram bins, so counts must hold 100 entries. The levels go in
// through the fields of t, which lets a caller read back what the call made of them.
Trans Core(const std::vector<double>& x, sizenum k, intnum pol, double lo, double mid, double hi, intnum method = 0,
           intnum units = 0, double x0 = 0, double dx = 1, intnum newAlg = 0)
{
    Trans t{};
    std::vector<sizenum> counts(100);
    t.lo = lo;
    t.mid = mid;
    t.hi = hi;
    t.e = qxTransMeasurement(x.data(), x0, dx, static_cast<sizenum>(x.size()), 100, counts.data(), method, units, k,
                             pol, &t.lo, &t.mid, &t.hi, &t.slew, &t.dur, &t.start, &t.end, &t.preU, &t.preO,
                             &t.postU, &t.postO, newAlg);
    return t;
}

void ExpectAllZero(const Trans& t)
{
    for (double v : {t.slew, t.dur, t.start, t.end, t.preU, t.preO, t.postU, t.postO}) EXPECT_EQ(v, 0.0);
}
}  // namespace

TEST(Transition, StepFixture)
{
    const std::vector<double> step = {0, 0, 0, 1, 1, 1};
    Trans t = Core(step, 1, 1, 0.1, 0.5, 0.9);
    ASSERT_EQ(t.e, 0);
    EXPECT_NEAR(t.start, 2.1, 1e-15);
    EXPECT_NEAR(t.end, 2.9, 1e-15);
    EXPECT_NEAR(t.dur, 0.8, 1e-15);
    EXPECT_NEAR(t.slew, 1.0, 1e-15);
    // With 100 bins over 0 to 1 the states are the bin centres 0.005 and 0.995, an amplitude of
    // 0.99. The flat parts at exactly 0 and 1 therefore miss their state by 0.005, about 0.505 %,
    // which gives shoots of either sign instead of 0.
    const double s = 100 * 0.005 / 0.99;
    EXPECT_NEAR(t.preO, -s, 1e-13);
    EXPECT_NEAR(t.preU, s, 1e-13);
    EXPECT_NEAR(t.postO, s, 1e-13);
    EXPECT_NEAR(t.postU, -s, 1e-13);

    // The step only rises, so polarity 0 finds no edge.
    Trans f = Core(step, 1, 0, 0.1, 0.5, 0.9);
    EXPECT_EQ(f.e, -20310);
    ExpectAllZero(f);
    // Edge numbers start at 1; 0 has its own code, distinct from that of an edge that is not
    // found.
    Trans z = Core(step, 0, 1, 0.1, 0.5, 0.9);
    EXPECT_EQ(z.e, -20323);
    ExpectAllZero(z);
    // An edge number whose buffer length would overflow 32 bits: simply not there.
    EXPECT_EQ(Core(step, 2147483647, 1, 0.1, 0.5, 0.9).e, -20310);
    // Levels must come in the order low, mid, high.
    Trans r = Core(step, 1, 1, 0.9, 0.5, 0.1);
    EXPECT_EQ(r.e, -20313);
    ExpectAllZero(r);
    // Percent levels: 10/50/90 % of the bin-centre amplitude from the low state.
    Trans p = Core(step, 1, 1, 10, 50, 90, 0, 1);
    EXPECT_EQ(p.e, 0);
    // The levels come back in waveform units: 0.005 + 0.1 * 0.99 = 0.104 and 0.005 + 0.9 * 0.99 =
    // 0.896.
    EXPECT_NEAR(p.lo, 0.005 + 0.099, 1e-15);
    EXPECT_NEAR(p.hi, 0.005 + 0.891, 1e-15);
}

TEST(Transition, RingingAndLateStart)
{
    // Starts between the levels: the first falling part does not count as an edge.
    // Before the rise the waveform rings across the low level; its last crossing wins.
    const std::vector<double> x = {0.5, 0.3, 0, 0.2, 0, 0.2, 0.05, 1, 1, 1};
    Trans t = Core(x, 1, 1, 0.1, 0.5, 0.9, 1);
    ASSERT_EQ(t.e, 0);
    // The low level is also crossed upwards near 2.5 and 4.5, but the expected start lies between
    // samples 6 and 7, at about 6.053.
    EXPECT_NEAR(t.start, 6 + (0.05 - 0.1) / (0.05 - 1), 1e-15);
    EXPECT_NEAR(t.end, 6 + (0.05 - 0.9) / (0.05 - 1), 1e-15);
    EXPECT_EQ(Core(x, 1, 0, 0.1, 0.5, 0.9, 1).e, -20310);
}

TEST(Transition, TrapezoidTrainsMatchConstruction)
{
    for (const char* file : {"measurement/trapezoid_pulses.txt", "measurement/trapezoid_pulses_odd.txt"})
    for (const TrapezoidRow& tr : LoadTrapezoids(file)) {
        // The names bind to the members of TrapezoidRow by position, so row is its member rest,
        // and reordering that struct would silently change the meaning here.
        const auto& [n, x0, dx, k, lo, hi, x, row] = tr;
        // The first 12 values of rest belong to the pulse and cycle measurements; the edge values
        // follow.
        size_t pos = 12;
        const double A = hi - lo;
        SCOPED_TRACE(testing::Message() << "n=" << n << " k=" << k);
        for (intnum pol : {1, 0}) {
            // Read outside the newAlg loop, so both algorithms are held to the same four numbers
            // and pos moves on once per polarity.
            const double t0 = row[pos++], t1 = row[pos++], dur = row[pos++], slew = row[pos++];
            for (intnum newAlg : {0, 1}) {
                Trans t = Core(x, k, pol, lo + 0.1 * A, lo + 0.5 * A, lo + 0.9 * A, 0, 0, x0, dx, newAlg);
                EXPECT_EQ(t.e, 0);
                // The added 1 keeps the tolerance above zero when the edge time is close to 0.
                EXPECT_NEAR(t.start, t0, 1e-9 * (std::fabs(t0) + 1));
                EXPECT_NEAR(t.end, t1, 1e-9 * (std::fabs(t1) + 1));
                EXPECT_NEAR(t.dur, dur, 1e-9 * dur);
                // A negative tolerance would fail, so this passes only where the table gives slew
                // without a sign, for falling edges too.
                EXPECT_NEAR(t.slew, slew, 1e-9 * slew);
                // Flat tops with small noise: shoots of at most a few percent.
                for (double v : {t.preU, t.preO, t.postU, t.postO}) EXPECT_LT(std::fabs(v), 5.0);
            }
        }
    }
}

TEST(TransitionEntry, ChecksAndWriteBack)
{
    Array1D<FlNum1D> step({0, 0, 0, 1, 1, 1});
    nHistogram* slot = nullptr;
    double o[11];
    // The filler 7 shows whether a call has written to an output.
    for (double& v : o) v = 7;
    auto call = [&](nRefStruct* r, nPercentStruct* p, uint32_t pol, sizenum k) {
        return TransMeas(step, 0, 1, pol, k, r, p, &slot, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                         &o[8], &o[9], &o[10], 0);
    };
    // The order here is high, mid, low, then units, the reverse of the levels in Core.
    nRefStruct ref{0.9, 0.5, 0.1, 0};
    nPercentStruct bad{0, 0, 0, 0};
    // The percent struct is wrong as well, so this also fixes the order: the missing reference
    // struct is reported first.
    EXPECT_EQ(call(nullptr, &bad, 1, 1), -20331);
    EXPECT_EQ(call(&ref, &bad, 1, 1), -20317);
    bad = {5, 10, 0, 0};
    EXPECT_EQ(call(&ref, &bad, 1, 1), -20316);
    // Argument errors leave the outputs and the histogram slot as they were, unlike the missing
    // edge further down.
    for (double v : o) EXPECT_EQ(v, 7.0);
    EXPECT_EQ(slot, nullptr);

    nPercentStruct pct{0, 100, 0, 0};
    EXPECT_EQ(call(&ref, &pct, 0x20001u, 1), 0);  // only the low 16 bits of polarity count
    EXPECT_NEAR(o[2], 2.1, 1e-15);
    EXPECT_EQ(o[5], 0.5);
    nRefStruct pr{90, 50, 10, 1};
    EXPECT_EQ(call(&pr, &pct, 1, 1), 0);
    EXPECT_NEAR(pr.lowRefLevel, 0.104, 1e-15);
    EXPECT_NEAR(pr.highRefLevel, 0.896, 1e-15);
    // The levels are now in waveform units while the units field still says percent, so pr needs
    // its percentages set again before another call.
    EXPECT_EQ(pr.refLevelUnits, 1);
    EXPECT_EQ(o[4], pr.lowRefLevel);
    EXPECT_EQ(call(&ref, &pct, 0, 1), -20310);
    // A missing edge sets this result to 0 but still reports the levels used.
    EXPECT_EQ(o[0], 0.0);
    EXPECT_EQ(o[4], 0.1);
    // Three calls got past the argument checks with the same slot, yet only one cleanup is
    // expected.
    EXPECT_EQ(qhRunCleanups(), 1);
}
