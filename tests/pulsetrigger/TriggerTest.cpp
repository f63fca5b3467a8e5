// Trigger detection: arming and firing with hysteresis, the one list of Triggerh,
// the slots and carried state of Triggerh_86, padding and refusals.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kestrel/timeseries.h"
#include "support/HostArray.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {
using Ints = std::vector<int32_t>;

struct Settings {
    std::vector<double> level, hyst, initial;
    Ints slope;
};

struct Result {
    Ints index, count, detected, status;
    std::vector<double> final;
    errnum dsperr = 0, result = 0;
};

Result RunH(int rows, int cols, const std::vector<double>& x, const Settings& s, sizenum ntpts)
{
    RealMatrix X(rows, cols, x);
    RealArray level(s.level), hyst(s.hyst), initial(s.initial), final{9};
    IntArray slope(s.slope), index{9}, count{9}, detected{9};
    Result r;
    r.dsperr = 1;
    r.result = Triggerh(X, level, initial, hyst, slope, ntpts, index, count, detected, final, &r.dsperr);
    r.index = index.values();
    r.count = count.values();
    r.detected = detected.values();
    r.final = final.values();
    return r;
}

Result Run86(int rows, int cols, const std::vector<double>& x, const Settings& s, sizenum ntpts, Ints status)
{
    RealMatrix X(rows, cols, x);
    RealArray level(s.level), hyst(s.hyst);
    IntArray slope(s.slope), index{9}, count{9}, detected{9}, st(status);
    Result r;
    r.result = Triggerh_86(X, level, st, hyst, slope, ntpts, index, count, detected);
    r.index = index.values();
    r.count = count.values();
    r.detected = detected.values();
    r.status = st.values();
    return r;
}

Ints Padded(Ints v, size_t n)
{
    v.resize(n, 0);
    return v;
}

const std::vector<double> kBlock = {2, 3, 2, 1, 0, 1, 2};
}  // namespace

TEST(Trigger, ArmingFiringAndHysteresis)
{
    struct Case { std::vector<double> x; double level, hyst, initial; int32_t slope, status; sizenum ntpts; Ints fired; int32_t statusOut; };
    std::vector<double> neg;
    for (double v : kBlock) neg.push_back(-v);
    const std::vector<Case> cases = {
        {kBlock, 1.5, 0.5, 0.0, 1, 1, 10, {0, 6}, 0},   // starts armed
        {kBlock, 1.5, 0.5, 1.2, 1, 0, 10, {6}, 0},      // arms at sample 4, not at the level
        {kBlock, 1.5, -0.5, 0.0, 1, 1, 10, {0, 6}, 0},  // |hysteresis|
        {neg, -1.5, 0.5, 0.0, 0, 1, 10, {0, 6}, 0},     // falling mirrors rising
        {neg, -1.5, 0.5, -1.2, 0, 0, 10, {6}, 0},
        {kBlock, 1.5, 0.5, 0.0, 1, 1, 1, {0}, 0},       // one trigger per call
        {kBlock, 1.5, 0.5, 0.0, 2, 1, 10, {}, 1},       // slope 2 never fires
        {{1.0, 1.5, 1.0, 2.0}, 1.0, 0.0, 5.0, 1, 0, 10, {}, 0},  // arming is strictly below lo
        {{0, 1.0, 0, 1.0}, 1.0, 0.0, 0.0, 0, 0, 10, {}, 0},  // falling: arming strictly above
        {{1, 0, 1, 0}, 1.0, 0.5, 1.0, 1, 0, 10, {2}, 1},// arming sample is not tested; ends armed
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        const int n = int(c.x.size());
        Settings s{{c.level}, {c.hyst}, {c.initial}, {c.slope}};
        Result h = RunH(1, n, c.x, s, c.ntpts);
        EXPECT_EQ(h.result, 0);
        EXPECT_EQ(h.dsperr, 0);
        // Triggerh: the starting state comes from `initial` (status of the table is
        // the same start for Triggerh_86).
        Ints list = c.fired.empty() ? Ints{0} : c.fired;
        EXPECT_EQ(h.index, Padded(list, c.ntpts)) << k;
        EXPECT_EQ(h.count, Ints{int32_t(c.fired.size())}) << k;
        EXPECT_EQ(h.detected, Ints{c.fired.empty() ? 0 : 1}) << k;
        EXPECT_EQ(h.final, std::vector<double>{c.x.back()}) << k;
        Result r = Run86(1, n, c.x, s, c.ntpts, {c.status});
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.index, Padded(c.fired, c.ntpts)) << k;
        EXPECT_EQ(r.count, Ints{int32_t(c.fired.size())}) << k;
        EXPECT_EQ(r.status, Ints{c.statusOut}) << k;
    }
}

TEST(Trigger, OneListOfFiftyPositions)
{
    std::vector<double> ch0;
    for (int k = 0; k < 130; ++k) ch0.push_back(k % 2 ? 2.0 : 0.0);  // fires at every odd sample
    std::vector<double> x = ch0;
    x.insert(x.end(), 130, 0.0);  // arms, never fires
    Settings s{{1, 1}, {0.5, 0.5}, {1, 1}, {1, 1}};
    Result r = RunH(2, 130, x, s, 60);
    ASSERT_EQ(r.index.size(), 120u);
    Ints want(120, 0);
    for (int k = 0; k < 50; ++k) want[k] = 2 * k + 1;
    EXPECT_EQ(r.index, want);
    EXPECT_EQ(r.count, (Ints{60, 0}));
    EXPECT_EQ(r.detected, (Ints{1, 0}));
    // A silent channel first: its 0 takes entry 0 and the positions follow it.
    std::vector<double> y(130, 0.0);
    y.insert(y.end(), ch0.begin(), ch0.end());
    r = RunH(2, 130, y, s, 3);
    EXPECT_EQ(r.index, (Ints{0, 1, 3, 5, 0, 0}));
    EXPECT_EQ(r.count, (Ints{0, 3}));
    // The 50 are positions: a silent channel's 0 does not count against them.
    r = RunH(2, 130, y, s, 60);
    want.assign(120, 0);
    for (int k = 0; k < 50; ++k) want[1 + k] = 2 * k + 1;
    EXPECT_EQ(r.index, want);
    EXPECT_EQ(r.count, (Ints{0, 60}));
    // Triggerh_86: a slot range per channel.
    Result q = Run86(2, 130, y, s, 3, {0, 0});
    EXPECT_EQ(q.index, (Ints{0, 0, 0, 1, 3, 5}));
    EXPECT_EQ(q.status, (Ints{1, 0}));
}

TEST(Trigger, ShortSettingsArePadded)
{
    // Channels 1 and 2 use level 0, hysteresis 0, slope 1 and initial 0: the leading
    // 1 is not a trigger, the one after the -1 is.
    const std::vector<double> x = {0, 5, 0, 5, 1, -1, 1, 1, 1, -1, 1, 1};
    Settings s{{2.5}, {1.0}, {0.0}, {1}};
    Result h = RunH(3, 4, x, s, 2);
    EXPECT_EQ(h.dsperr, 0);
    EXPECT_EQ(h.index, (Ints{1, 3, 2, 2, 0, 0}));
    EXPECT_EQ(h.count, (Ints{2, 1, 1}));
    EXPECT_EQ(h.final, (std::vector<double>{5, 1, 1}));
    Result q = Run86(3, 4, x, s, 2, {0, 0, 0});
    EXPECT_EQ(q.index, (Ints{1, 3, 2, 0, 2, 0}));
    // Empty settings arrays: every channel padded.
    Result e = RunH(3, 4, x, Settings{}, 2);
    EXPECT_EQ(e.count, (Ints{0, 1, 1}));
}

TEST(Trigger, BlocksInAnySplitEqualOneCall)
{
    std::mt19937 gen(32115);
    std::normal_distribution<double> noise(0.0, 1.0);
    const int rows = 4, cols = 300;
    std::vector<double> x(rows * cols);
    for (double& v : x) v = noise(gen);
    Settings s{{0.2, -0.3, 0.0, 1.0}, {0.4, 0.1, -0.8, 0.3}, {}, {1, 0, 1, 0}};
    const Result one = Run86(rows, cols, x, s, cols, {0, 1, 0, 1});
    for (int trial = 0; trial < 8; ++trial) {
        Ints status{0, 1, 0, 1};
        std::vector<Ints> got(rows);
        int at = 0;
        while (at < cols) {
            int len = std::min<int>(cols - at, int(gen() % 40));  // blocks of 0 samples too
            std::vector<double> blk;
            for (int r = 0; r < rows; ++r)
                for (int j = 0; j < len; ++j) blk.push_back(x[r * cols + at + j]);
            Result b = Run86(rows, len, blk, s, cols, status);
            ASSERT_EQ(b.result, 0);
            status = b.status;
            for (int r = 0; r < rows; ++r)
                for (int k = 0; k < b.count[r]; ++k) got[r].push_back(b.index[r * cols + k] + at);
            at += len;
        }
        EXPECT_EQ(status, one.status);
        for (int r = 0; r < rows; ++r) {
            Ints want(one.index.begin() + r * cols, one.index.begin() + r * cols + one.count[r]);
            EXPECT_EQ(got[r], want) << trial << " channel " << r;
        }
    }
}

TEST(Trigger, RowsWithoutSamplesKeepTheirState)
{
    Settings s{{1, 1}, {0, 0}, {-4, 7}, {1, 1}};
    Result h = RunH(2, 0, {}, s, 3);
    EXPECT_EQ(h.dsperr, 0);
    EXPECT_EQ(h.final, (std::vector<double>{-4, 7}));
    EXPECT_EQ(h.count, (Ints{0, 0}));
    Result q = Run86(2, 0, {}, s, 3, {1, 0});
    EXPECT_EQ(q.status, (Ints{1, 0}));
    // A status other than 0 and 1 leaves its channel alone.
    q = Run86(1, 7, kBlock, Settings{{1.5}, {0.5}, {}, {1}}, 4, {5});
    EXPECT_EQ(q.status, Ints{5});
    EXPECT_EQ(q.count, Ints{0});
}

TEST(Trigger, RefusalsAndFailures)
{
    const Settings s{{1.5, 1.5}, {0.5, 0.5}, {0, 0}, {1, 1}};
    std::vector<double> x = kBlock;
    x.insert(x.end(), kBlock.begin(), kBlock.end());
    {  // a negative count of triggers
        Result h = RunH(2, 7, x, s, -1);
        EXPECT_EQ(h.result, 0);
        EXPECT_EQ(h.dsperr, -20004);
        EXPECT_TRUE(h.index.empty() && h.count.empty() && h.detected.empty() && h.final.empty());
        Result q = Run86(2, 7, x, s, -1, {0, 0});
        EXPECT_EQ(q.result, -20004);
        EXPECT_TRUE(q.index.empty() && q.count.empty() && q.detected.empty());
    }
    {  // a status array shorter than the channels
        Result q = Run86(2, 7, x, s, 3, {0});
        EXPECT_EQ(q.result, -20004);
        EXPECT_EQ(q.status, Ints{0});
        EXPECT_TRUE(q.index.empty());
    }
    // Settings with a negative element count.
    for (int which = 0; which < 3; ++which) {
        RealMatrix X(2, 7, x);
        RealArray level(s.level), hyst(s.hyst), initial(s.initial), final;
        IntArray slope(s.slope), index, count, detected, st{0, 0};
        if (which == 0) (*level.handle())->dimSize = -1;
        if (which == 1) (*hyst.handle())->dimSize = -1;
        if (which == 2) (*slope.handle())->dimSize = -1;
        errnum d = 0;
        EXPECT_EQ(Triggerh(X, level, initial, hyst, slope, 3, index, count, detected, final, &d), 0);
        EXPECT_EQ(d, -20004) << which;
        EXPECT_EQ(index.size() + count.size() + detected.size() + final.size(), 0);
        EXPECT_EQ(Triggerh_86(X, level, st, hyst, slope, 3, index, count, detected), -20004) << which;
    }
    // Each output resize failing; a padded copy that cannot be allocated.
    for (int k = 1; k <= 5; ++k) {
        RealMatrix X(2, 7, x);
        RealArray level{1.5}, hyst(s.hyst), initial(s.initial), final;
        IntArray slope(s.slope), index, count, detected, st{0, 0};
        errnum d = 0;
        if (k <= 4) qhInjectResizeFailure(k, 41);
        else kx::InjectAllocFailure(1);
        errnum r = Triggerh(X, level, initial, hyst, slope, 3, index, count, detected, final, &d);
        EXPECT_EQ(r, k <= 4 ? 41 : 0) << k;
        EXPECT_EQ(d, -20001) << k;
        EXPECT_EQ(index.size() + count.size() + detected.size() + final.size(), 0);
        if (k <= 3) qhInjectResizeFailure(k, 41);
        else kx::InjectAllocFailure(1);
        if (k <= 4) {
            EXPECT_EQ(Triggerh_86(X, level, st, hyst, slope, 3, index, count, detected), -20001) << k;
        }
        qhInjectResizeFailure(0, 0);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(index.size() + count.size() + detected.size(), 0);
    }
}

TEST(Trigger, HandlesSharedWithAnOutputAreRefused)
{
    // One handle as two outputs was sized for the last and written for the first; a
    // status or slope array that is also an output was resized under the detector
    // (to 0 entries with no triggers wanted) or cleared before it was read.
    const std::vector<double> x = {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2};
    enum Share { kIndexCount, kIndexDetected, kCountDetected, kSlopeDetected, kSlopeIndex, kStatusIndex,
                 kStatusCount };
    for (int share = kIndexCount; share <= kStatusCount; ++share) {
        for (sizenum ntpts : {0, 8}) {
            RealMatrix X(3, 4, x);
            RealArray level{1, 1, 1}, hyst{0.5, 0.5, 0.5}, initial{0, 0, 0}, final;
            IntArray slope{1, 1, 1}, st{1, 1, 1}, index, count, detected;
            Int1DH in = index, cn = count, de = detected;
            if (share == kIndexCount) cn = index;
            if (share == kIndexDetected) de = index;
            if (share == kCountDetected) de = count;
            if (share == kSlopeDetected) de = slope;
            if (share == kSlopeIndex) in = slope;
            if (share == kStatusIndex) in = st;
            if (share == kStatusCount) cn = st;
            if (share < kStatusIndex) {
                errnum d = 0;
                EXPECT_EQ(Triggerh(X, level, initial, hyst, slope, ntpts, in, cn, de, final, &d), 0);
                EXPECT_EQ(d, -20008) << share << " " << ntpts;
                EXPECT_EQ(final.size(), 0);
            }
            EXPECT_EQ(Triggerh_86(X, level, st, hyst, slope, ntpts, in, cn, de), -20008) << share << " " << ntpts;
        }
    }
    // The carried sample may come back in the handle it went out in.
    RealMatrix X(1, 7, kBlock);
    RealArray level{1.5}, hyst{0.5}, carried{0.0};
    IntArray slope{1}, index, count, detected;
    errnum d = 1;
    EXPECT_EQ(Triggerh(X, level, carried, hyst, slope, 10, index, count, detected, carried, &d), 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(count.values(), Ints{2});
    EXPECT_EQ(carried.values(), std::vector<double>{2});
}
