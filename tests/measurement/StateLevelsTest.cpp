// State levels: the three methods against numpy histograms, the Part-sized fixtures
// (bin centres, ties, the 5 % rule), the entry's check order, and the caller-held
// workspace under the stand-in host's clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kestrel/wmeas.h"
#include "measurement/StateLevels.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using kxtest::Array1D;

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Levels {
    errnum e;
    double high, low, amp;
    intnum actual;
};

Levels Core(const std::vector<double>& x, intnum method, sizenum H, intnum newAlg = 1)
{
    std::vector<sizenum> counts(H > 0 ? H : 1);
    Levels r{};
    r.e = qxStateLevels(x.data(), 0.0, 1.0, static_cast<sizenum>(x.size()), method, H, counts.data(), &r.actual,
                        &r.high, &r.low, &r.amp, newAlg);
    return r;
}

// 100 samples: nLow at 0, nHigh at 1, the rest spread over the middle bins.
std::vector<double> TwoModes(int nLow, int nHigh)
{
    std::vector<double> x;
    for (int i = 0; i < nLow; ++i) x.push_back(0.0);
    for (int i = 0; i < nHigh; ++i) x.push_back(1.0);
    for (int i = 0; x.size() < 100; ++i) x.push_back(0.45 + 0.001 * (i % 50));
    return x;
}
}  // namespace

TEST(StateLevels, MethodsAgreeWithNumpyHistograms)
{
    for (const char* file : {"measurement/state_levels.txt", "measurement/state_levels_wide.txt"})
    for (const auto& row : kxtest::LoadTable(file)) {
        size_t pos = 0;
        const int n = static_cast<int>(row[pos++]);
        const sizenum H = static_cast<sizenum>(row[pos++]);
        const intnum newAlg = static_cast<intnum>(row[pos++]);
        const std::vector<double> x = kxtest::Take(row, pos, n);
        const double pHi = row[pos], pLo = row[pos + 1], hHi = row[pos + 2], hLo = row[pos + 3];
        const double aHi = row[pos + 4], aLo = row[pos + 5];
        const intnum aM = static_cast<intnum>(row[pos + 6]);
        const double tol = 1e-12 * (pHi - pLo);
        SCOPED_TRACE(testing::Message() << "n=" << n << " H=" << H << " new=" << newAlg);

        Levels p = Core(x, 1, H, newAlg);
        EXPECT_EQ(p.e, 0);
        EXPECT_EQ(p.actual, 1);
        EXPECT_EQ(p.high, pHi);
        EXPECT_EQ(p.low, pLo);
        EXPECT_EQ(p.amp, pHi - pLo);

        Levels h = Core(x, 0, H, newAlg);
        EXPECT_EQ(h.e, 0);
        EXPECT_EQ(h.actual, 0);
        EXPECT_NEAR(h.high, hHi, tol);
        EXPECT_NEAR(h.low, hLo, tol);
        EXPECT_NEAR(h.amp, hHi - hLo, tol);

        Levels a = Core(x, 2, H, newAlg);
        EXPECT_EQ(a.e, 0);
        EXPECT_EQ(a.actual, aM);
        EXPECT_NEAR(a.high, aHi, tol);
        EXPECT_NEAR(a.low, aLo, tol);
    }
}

TEST(StateLevels, Fixtures)
{
    // 0/1 square wave, 100 bins: bin centres, not the sample values.
    std::vector<double> sq;
    for (int i = 0; i < 40; ++i) sq.push_back((i / 5) % 2);
    Levels h = Core(sq, 0, 100);
    EXPECT_EQ(h.e, 0);
    EXPECT_NEAR(h.low, 0.005, 1e-15);
    EXPECT_NEAR(h.high, 0.995, 1e-15);
    EXPECT_NEAR(h.amp, 0.99, 1e-15);

    // One bin: both modes are bin 0, the middle of the range.
    Levels one = Core({2.0, 4.0, 4.0, 2.0, 3.0}, 0, 1);
    EXPECT_EQ(one.e, 0);
    EXPECT_EQ(one.low, 3.0);
    EXPECT_EQ(one.high, 3.0);
    EXPECT_EQ(one.amp, 0.0);

    // Ties: lower part picks the lowest bin, upper part the highest (10 bins over [0, 10]).
    Levels tie = Core({0.5, 2.5, 10.0, 7.5, 0.0, 2.0}, 0, 10);
    EXPECT_EQ(tie.low, 0.5);   // bins 0 and 2 hold two each
    EXPECT_EQ(tie.high, 9.5);  // bins 7 and 9 hold one each

    // Constant waveform: the peak method succeeds, the histogram methods refuse.
    const std::vector<double> flat(8, 1.25);
    Levels pk = Core(flat, 1, 10);
    EXPECT_EQ(pk.e, 0);
    EXPECT_EQ(pk.high, 1.25);
    EXPECT_EQ(pk.low, 1.25);
    EXPECT_EQ(pk.amp, 0.0);
    for (intnum m : {0, 2}) {
        Levels f = Core(flat, m, 10);
        EXPECT_EQ(f.e, -20309);
        EXPECT_EQ(f.high, 0.0);
        EXPECT_EQ(f.low, 0.0);
        EXPECT_EQ(f.amp, 0.0);
        EXPECT_EQ(f.actual, m);
    }

    // Unknown method: amp 0, no method ran.
    Levels bad = Core(sq, 7, 100);
    EXPECT_EQ(bad.e, -20316);
    EXPECT_EQ(bad.amp, 0.0);
    EXPECT_EQ(bad.actual, -1);
}

TEST(StateLevels, AutoMethodNeedsStrictlyMoreThanFivePercent)
{
    struct Case {
        int nLow, nHigh;
        intnum newAlg;
        double low, high;
        intnum actual;
    };
    // 100 bins over [0, 1]: histogram levels 0.005 and 0.995, extremes 0 and 1.
    const Case cases[] = {
        {6, 6, 1, 0.005, 0.995, 0}, {6, 6, 0, 0.005, 0.995, 2}, {5, 30, 1, 0.0, 1.0, 2},
        {5, 30, 0, 0.0, 0.995, 2},  {30, 5, 1, 0.0, 1.0, 2},    {30, 5, 0, 0.005, 1.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nLow << "/" << c.nHigh << " new=" << c.newAlg);
        Levels a = Core(TwoModes(c.nLow, c.nHigh), 2, 100, c.newAlg);
        EXPECT_EQ(a.e, 0);
        EXPECT_NEAR(a.low, c.low, 1e-15);
        EXPECT_NEAR(a.high, c.high, 1e-15);
        EXPECT_NEAR(a.amp, c.high - c.low, 1e-15);
        EXPECT_EQ(a.actual, c.actual);
    }
}

TEST(StateLevels, NonFiniteSamplesCountInNoBin)
{
    // A NaN after the first sample leaves the extremes alone and counts nowhere.
    std::vector<sizenum> counts(4);
    const std::vector<double> x = {0.0, kNaN, 1.0, 0.25, kNaN};
    Initialize_histogram(x.data(), 5, 4, 1.0, 0.0, counts.data());
    EXPECT_EQ(counts, (std::vector<sizenum>{1, 1, 0, 1}));
    // Infinite extreme: inf - min scaled by 1/inf is NaN, the finite samples clamp into bin 0.
    const std::vector<double> y = {0.0, kInf, 3.0};
    Initialize_histogram(y.data(), 3, 4, kInf, 0.0, counts.data());
    EXPECT_EQ(counts, (std::vector<sizenum>{2, 0, 0, 0}));
    Levels p = Core({0.0, kNaN, 1.0}, 1, 4);
    EXPECT_EQ(p.high, 1.0);
    EXPECT_EQ(p.low, 0.0);
}

TEST(StateLevelsEntry, ChecksInOrderAndOutputs)
{
    Array1D<FlNum1D> sq({0, 0, 1, 1, 0, 0, 1, 1});
    Array1D<FlNum1D> empty;
    struct Case {
        FlNum1DH x;
        double dx;
        intnum method;
        sizenum H;
        intnum newAlg;
        errnum want;
    };
    const Case cases[] = {
        {empty, 0.0, 9, 0, 5, -20317}, {empty, 0.0, 9, 10, 5, -20312}, {sq, 0.0, 9, 10, 5, -20315},
        {sq, 1.0, 9, 10, 5, -20061},   {sq, 1.0, 9, 10, 1, -20316},
    };
    nHistogram* slot = nullptr;
    const int before = qhCleanupCount();
    for (const Case& c : cases) {
        double hi = 7, lo = 7, amp = 7;
        EXPECT_EQ(StateLevels(c.x, 0.0, c.dx, c.method, c.H, &slot, &hi, &lo, &amp, c.newAlg), c.want);
        const double out = c.want == -20317 ? 7.0 : 0.0;  // untouched only by the entry's own check
        EXPECT_EQ(hi, out);
        EXPECT_EQ(lo, out);
        EXPECT_EQ(amp, out);
    }
    double hi, lo, amp;
    EXPECT_EQ(StateLevels(sq, 0.0, 0.5, 0, 100, &slot, &hi, &lo, &amp, 0), 0);
    EXPECT_NEAR(lo, 0.005, 1e-15);
    EXPECT_NEAR(hi, 0.995, 1e-15);
    EXPECT_EQ(qhCleanupCount() - before, 1);
    EXPECT_EQ(qhRunCleanups(), 1);
}

TEST(StateLevelsWorkspace, OneSlotThroughSizesRegistersOnce)
{
    Array1D<FlNum1D> sq({0, 0, 1, 1, 0, 0, 1, 1});
    nHistogram* slot = nullptr;
    double hi, lo, amp;
    const int before = qhCleanupCount();
    for (sizenum H : {100, 50, 100}) {
        EXPECT_EQ(StateLevels(sq, 0.0, 1.0, 0, H, &slot, &hi, &lo, &amp, 0), 0);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->size, H);
        EXPECT_NEAR(lo, 0.5 / H, 1e-15);
    }
    nHistogram* const first = slot;
    EXPECT_EQ(qhCleanupCount() - before, 1);
    // A failed swap keeps the old counters and size; the record is still released once.
    kx::InjectAllocFailure(1);
    EXPECT_EQ(StateLevels(sq, 0.0, 1.0, 0, 20, &slot, &hi, &lo, &amp, 0), -20001);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(slot, first);
    EXPECT_EQ(slot->size, 100);
    EXPECT_EQ(StateLevels(sq, 0.0, 1.0, 0, 100, &slot, &hi, &lo, &amp, 0), 0);
    EXPECT_EQ(qhCleanupCount() - before, 1);
    EXPECT_EQ(qhRunCleanups(), 1);  // LeakSanitizer checks nothing is left
}

TEST(StateLevelsWorkspace, FailedFirstCreationLeavesSlotEmpty)
{
    Array1D<FlNum1D> sq({0, 1, 0, 1});
    for (int k : {1, 2}) {  // the record, then its counters
        double hi = 7, lo = 7, amp = 7;
        const int before = qhCleanupCount();
        nHistogram* slot = nullptr;
        kx::InjectAllocFailure(k);
        EXPECT_EQ(StateLevels(sq, 0.0, 1.0, 1, 10, &slot, &hi, &lo, &amp, 0), -20001);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(hi, 7.0);
        EXPECT_EQ(qhCleanupCount(), before);
        EXPECT_EQ(StateLevels(sq, 0.0, 1.0, 1, 10, &slot, &hi, &lo, &amp, 0), 0);
        EXPECT_NE(slot, nullptr);
        EXPECT_EQ(qhCleanupCount(), before + 1);
        EXPECT_EQ(qhRunCleanups(), 1);
    }
}
