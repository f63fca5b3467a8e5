// Block-wise quadratic peak detection against savgol operators, numpy.polyfit
// vertices and worked examples; the state's lifecycle and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "kestrel/peakdetect.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

struct Peaks {
    std::vector<double> loc, ampl, d2;
    errnum err = 0;
};

// One detection: the blocks are consecutive pieces of y of the given lengths (the
// last piece takes what is left).
class Detector {
public:
    Detector(sizenum span, intnum type, double threshold, intnum version = 0)
        : span_(span), type_(type), thr_(threshold), version_(version) {}

    errnum Block(std::vector<double> y, intnum mode, Peaks* out)
    {
        RealArray data(y);
        PEAKAPP app{};
        app.NewData = data;
        app.Threshold = thr_;
        app.Span = span_;
        app.PeakType = type_;
        app.Loc = loc_;
        app.Ampl = ampl_;
        app.Deriv2 = d2_;
        app.NPeaks = -7;
        app.OperationMode = mode;
        FlNum1DH h = state_;
        errnum perr = 1;
        if (failResize_ > 0) qhInjectResizeFailure(failResize_, failCode_);
        failResize_ = 0;
        if (failAlloc_ > 0) kx::InjectAllocFailure(failAlloc_);
        failAlloc_ = 0;
        errnum r = PeakD2010(&app, &st_, &h, &perr, version_);
        EXPECT_EQ(r, perr);
        lastData_ = data.values();
        nPeaks_ = app.NPeaks;
        if (out && r == 0) {
            EXPECT_EQ(app.NPeaks, loc_.size());
            for (int i = 0; i < loc_.size(); ++i) {
                out->loc.push_back(loc_[i]);
                out->ampl.push_back(ampl_[i]);
                out->d2.push_back(d2_[i]);
            }
        }
        if (r != 0) {
            EXPECT_EQ(loc_.size() + ampl_.size() + d2_.size(), 0);
        }
        return r;
    }

    Peaks Run(const std::vector<double>& y, const std::vector<size_t>& pieces)
    {
        Peaks p;
        size_t at = 0;
        for (size_t b = 0; b <= pieces.size(); ++b) {
            size_t len = b < pieces.size() ? pieces[b] : y.size() - at;
            intnum mode = (b == 0 ? 1 : 0) | (b == pieces.size() ? 4 : 0);
            p.err = Block(std::vector<double>(y.begin() + at, y.begin() + at + len), mode, &p);
            at += len;
            if (p.err != 0) break;
        }
        return p;
    }

    RealArray state_, loc_, ampl_, d2_;
    int failResize_ = 0, failCode_ = 0, failAlloc_ = 0;  // armed just before the next call
    PEAKINT st_{};
    std::vector<double> lastData_;
    sizenum nPeaks_ = 0;

private:
    sizenum span_;
    intnum type_;
    double thr_;
    intnum version_;
};

std::vector<double> Parabola()
{
    std::vector<double> y;
    for (int x = 0; x <= 20; ++x) y.push_back(-(x - 10.0) * (x - 10.0));
    return y;
}

std::vector<double> Sine(int n)
{
    std::vector<double> y;
    for (int k = 0; k < n; ++k) y.push_back(std::sin(2 * M_PI * k / 20.0));
    return y;
}

}  // namespace

TEST(PeakDetect, OperatorIsTheSavitzkyGolayFit)
{
    for (const auto& row : LoadTable("peakdetect/savgol.txt")) {
        const sizenum span = static_cast<sizenum>(row[0]);
        Detector d(span, 0, 0.0);
        ASSERT_EQ(d.Block(std::vector<double>(span, 1.0), 1, nullptr), 0);
        ASSERT_EQ(d.state_.size(), 5 * span + 3);
        EXPECT_EQ(d.st_.A, d.state_.data());
        EXPECT_EQ(d.st_.History, d.state_.data() + 4 * span);
        for (int k = 0; k < 3 * span; ++k) EXPECT_NEAR(d.state_[k], row[1 + k], 1e-14) << span << " " << k;
    }
}

TEST(PeakDetect, ParabolaInAnySplitAndSpan)
{
    struct Case { sizenum span; std::vector<size_t> pieces; };
    const std::vector<Case> cases = {{5, {}}, {5, {12}}, {3, {}}, {3, {12}}, {4, {}}, {4, {12}}, {7, {7, 7}}};
    for (const Case& c : cases) {
        Detector d(c.span, 0, -1000.0);
        Peaks p = d.Run(Parabola(), c.pieces);
        ASSERT_EQ(p.err, 0);
        ASSERT_EQ(p.loc.size(), 1u) << c.span;
        EXPECT_NEAR(p.loc[0], 10.0, 1e-12) << c.span;
        EXPECT_NEAR(p.ampl[0], 0.0, 1e-13) << c.span;
        EXPECT_NEAR(p.d2[0], -2.0, 1e-12) << c.span;
        EXPECT_EQ(d.state_.size(), 0);  // emptied after the last block
    }
}

TEST(PeakDetect, SinePeaksAndValleys)
{
    for (int version = 0; version < 2; ++version) {
        Peaks p = Detector(5, 0, 0.5, version).Run(Sine(60), {});
        ASSERT_EQ(p.loc.size(), 3u);
        Peaks v = Detector(5, 1, -0.5, version).Run(Sine(60), {17, 20});
        ASSERT_EQ(v.loc.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p.loc[i], 5 + 20 * i, 1e-12);
            EXPECT_NEAR(p.ampl[i], 0.9991786978524, 1e-12);
            EXPECT_NEAR(p.d2[i], -0.0951492935843598, 1e-12);
            EXPECT_NEAR(v.loc[i], 15 + 20 * i, 1e-12);
            EXPECT_NEAR(v.ampl[i], -0.9991786978524, 1e-12);
            EXPECT_NEAR(v.d2[i], 0.0951492935843598, 1e-12);
        }
        // A type that is neither peak nor valley accepts nothing; a threshold above
        // the peaks as well.
        EXPECT_TRUE(Detector(5, 2, 0.5, version).Run(Sine(60), {}).loc.empty());
        EXPECT_TRUE(Detector(5, 0, 1.0, version).Run(Sine(60), {}).loc.empty());
    }
}

TEST(PeakDetect, NoisyDataSplitsAndPolyfitVertices)
{
    std::mt19937 gen(7);
    for (const auto& row : LoadTable("peakdetect/noisy.txt")) {
        size_t pos = 0;
        const int n = int(row[0]), span = int(row[1]), type = int(row[2]);
        const double thr = row[3];
        pos = 4;
        std::vector<double> y = Take(row, pos, n), verts = Take(row, pos, 3 * (n - span + 1));
        const Peaks one = Detector(span, type, thr).Run(y, {});
        ASSERT_EQ(one.err, 0);
        ASSERT_GE(one.loc.size(), 10u);
        for (size_t k = 0; k < one.loc.size(); ++k) {
            // The reported vertex is that of some window's fit.
            double best = INFINITY;
            size_t w = 0;
            for (size_t i = 0; i + 2 < verts.size(); i += 3)
                if (std::fabs(verts[i] - one.loc[k]) < best) best = std::fabs(verts[i] - one.loc[k]), w = i;
            EXPECT_LT(best, 1e-9) << span << " peak " << k;
            EXPECT_NEAR(one.ampl[k], verts[w + 1], 1e-9);
            EXPECT_NEAR(one.d2[k], verts[w + 2], 1e-9);
            EXPECT_TRUE(type == 0 ? one.ampl[k] > thr : one.ampl[k] < thr);
        }
        for (int trial = 0; trial < 6; ++trial) {
            std::vector<size_t> pieces;
            size_t left = n;
            while (true) {
                size_t len = span + gen() % (3 * span);
                if (left < len + span) break;
                pieces.push_back(len);
                left -= len;
            }
            const Peaks split = Detector(span, type, thr).Run(y, pieces);
            ASSERT_EQ(split.err, 0);
            EXPECT_EQ(split.loc, one.loc) << trial;
            EXPECT_EQ(split.ampl, one.ampl);
            EXPECT_EQ(split.d2, one.d2);
        }
    }
}

TEST(PeakDetect, WholeListsOnFreshDataAgainstNumpyFits)
{
    // Nothing missed, nothing added: every peak of the reference list, in order, with
    // Loc within 1e-9 (plus the vertex's conditioning, for offsets far above the
    // signal) and Ampl, Deriv2 within 1e-9 of the data's scale, in one block
    // and, for spans of 5 and more, in random splits. (With spans 3 and 4 every window
    // of the right curvature is a candidate, and the merging of peaks closer than 1.0
    // works within a block's results: a split can report one vertex in both blocks.)
    std::mt19937 gen(26);
    for (const auto& row : LoadTable("peakdetect/lists.txt")) {
        size_t pos = 0;
        const intnum version = intnum(row[pos++]);
        const sizenum span = sizenum(row[pos++]);
        const intnum type = intnum(row[pos++]);
        const double thr = row[pos++];
        const size_t n = size_t(row[pos++]);
        const std::vector<double> y = Take(row, pos, n);
        const size_t count = size_t(row[pos++]);
        const std::vector<double> want = Take(row, pos, 3 * count);
        double scale = 1.0;
        for (double v : y) scale = std::max(scale, std::fabs(v));
        for (int trial = 0; trial < (span < 5 ? 1 : 4); ++trial) {
            std::vector<size_t> pieces;
            for (size_t left = n; trial > 0;) {
                const size_t len = span + gen() % (2 * span);
                if (left < len + span) break;
                pieces.push_back(len);
                left -= len;
            }
            const Peaks got = Detector(span, type, thr, version).Run(y, pieces);
            ASSERT_EQ(got.err, 0);
            ASSERT_EQ(got.loc.size(), count) << "span " << span << " n " << n << " trial " << trial;
            for (size_t k = 0; k < count; ++k) {
                // The vertex -c1 / d2 moves by about eps * scale / |d2| for rounding in c1.
                const double tolLoc = 1e-9 + 1024 * 2.220446049250313e-16 * scale / std::fabs(want[3 * k + 2]);
                EXPECT_NEAR(got.loc[k], want[3 * k], tolLoc) << span << " peak " << k;
                EXPECT_NEAR(got.ampl[k], want[3 * k + 1], 1e-9 * scale) << span << " peak " << k;
                EXPECT_NEAR(got.d2[k], want[3 * k + 2], 1e-9 * scale) << span << " peak " << k;
            }
        }
    }
}

TEST(PeakDetect, FlatBlockKeepsTheValuesAsReceived)
{
    // Exactly Span samples (nothing after the history) and a longer flat block.
    for (size_t len : {5u, 9u}) {
        Detector d(5, 0, -10.0, 1);
        const double v = 0.3;
        ASSERT_EQ(d.Block(std::vector<double>(len, v), 1, nullptr), 0);
        EXPECT_EQ(d.nPeaks_, 0);
        for (double x : d.lastData_) EXPECT_LT(std::fabs(x), 1e-15);  // mean taken out in place
        for (int k = 0; k < 5; ++k) EXPECT_EQ(d.state_[4 * 5 + k], v) << len;
        // The next block continues from the flat level into a peak.
        std::vector<double> rest;
        for (int x = 0; x < 12; ++x) rest.push_back(v + 1.0 - (x - 6.0) * (x - 6.0) / 36.0);
        Peaks p;
        ASSERT_EQ(d.Block(rest, 4, &p), 0);
        ASSERT_EQ(p.loc.size(), 1u);
        EXPECT_NEAR(p.loc[0], len + 6.0, 1e-9);
        EXPECT_NEAR(p.ampl[0], v + 1.0, 1e-9);
    }
}

TEST(PeakDetect, RefusalsAndTheStateLifecycle)
{
    {  // Span outside 3 .. (2^31 - 4)/5, a short block
        for (sizenum span : {2, 0, -3, 429496729, 1073741824}) {
            Detector d(span, 0, 0.0);
            EXPECT_EQ(d.Block(Parabola(), 5, nullptr), -20061) << span;
            EXPECT_EQ(d.state_.size(), 0);
        }
        Detector d(5, 0, 0.0);
        EXPECT_EQ(d.Block({1, 2, 3, 4}, 1, nullptr), -20013);
        EXPECT_EQ(d.state_.size(), 0);
        // A valid but huge Span with a short block is refused before the state is sized.
        Detector big(400000000, 0, 0.0);
        EXPECT_EQ(big.Block({1, 2, 3, 4}, 1, nullptr), -20013);
        EXPECT_EQ(big.state_.size(), 0);
    }
    {  // later blocks: too short, Span changed, after the last block, after a failure
        Detector d(5, 0, -1000.0);
        ASSERT_EQ(d.Block(std::vector<double>(8, 1.0), 1, nullptr), 0);
        EXPECT_EQ(d.Block({1, 2, 3}, 0, nullptr), -20013);
        EXPECT_EQ(d.state_.size(), 0);
        EXPECT_EQ(d.Block(Parabola(), 0, nullptr), -20064);  // state emptied by the failure
        ASSERT_EQ(d.Block(Parabola(), 5, nullptr), 0);
        EXPECT_EQ(d.Block(Parabola(), 0, nullptr), -20064);  // after the last block
        EXPECT_EQ(d.Block(Parabola(), 4, nullptr), -20064);
        ASSERT_EQ(d.Block(Parabola(), 1, nullptr), 0);  // a new detection starts afresh
        d.st_.NHistoryPts = 6;
        EXPECT_EQ(d.Block(Parabola(), 0, nullptr), -20058);
    }
    {  // a state array that moved or shrank since the first block
        Detector d(5, 0, -1000.0);
        ASSERT_EQ(d.Block(Parabola(), 1, nullptr), 0);
        RealArray other(std::vector<double>(28, 0.0));
        FlNum1DH keep = d.state_;
        PEAKAPP app{};
        RealArray data(Parabola());
        app.NewData = data;
        app.Span = 5;
        app.Threshold = -1000;
        app.Loc = d.loc_;
        app.Ampl = d.ampl_;
        app.Deriv2 = d.d2_;
        FlNum1DH h = other;
        errnum e;
        EXPECT_EQ(PeakD(&app, &d.st_, &h, &e), -20064);
        EXPECT_EQ(e, -20064);
        (void)keep;
        EXPECT_EQ(PeakD(nullptr, &d.st_, &h, &e), -20064);
        EXPECT_EQ(PeakD(&app, nullptr, &h, &e), -20064);
    }
}

TEST(PeakDetect, StateRefusalsComeInOrder)
{
    {  // a later block with a changed Span is refused as such, even when it is short
        Detector d(5, 0, -1000.0);
        ASSERT_EQ(d.Block(std::vector<double>(8, 1.0), 1, nullptr), 0);
        Detector later(9, 0, -1000.0);
        later.st_ = d.st_;
        FlNum1DH h = d.state_;
        RealArray data{1, 2, 3};
        PEAKAPP app{};
        app.NewData = data;
        app.Span = 9;
        app.Loc = d.loc_;
        app.Ampl = d.ampl_;
        app.Deriv2 = d.d2_;
        errnum e;
        EXPECT_EQ(PeakD(&app, &later.st_, &h, &e), -20058);
    }
    {  // the block's own handle as the state array: sizing the state moved the samples
        RealArray data(Parabola()), loc, ampl, d2;
        PEAKAPP app{};
        app.NewData = data;
        app.Threshold = -1000;
        app.Span = 5;
        app.Loc = loc;
        app.Ampl = ampl;
        app.Deriv2 = d2;
        app.OperationMode = 5;
        PEAKINT st{};
        FlNum1DH h = data;
        errnum e;
        EXPECT_EQ(PeakD(&app, &st, &h, &e), -20008);
        EXPECT_EQ(e, -20008);
        EXPECT_EQ(loc.size(), 0);
    }
}

TEST(PeakDetect, ResourceFailures)
{
    {  // the state array cannot be sized
        Detector d(5, 0, -1000.0);
        d.failResize_ = 1;
        d.failCode_ = 77;
        EXPECT_EQ(d.Block(Parabola(), 5, nullptr), -20001);
    }
    {  // a result array cannot be sized: the host's code, NPeaks the core's count
        Detector d(5, 0, -1000.0);
        d.failResize_ = 3;
        d.failCode_ = 77;
        EXPECT_EQ(d.Block(Parabola(), 5, nullptr), 77);
        EXPECT_EQ(d.nPeaks_, 1);
        EXPECT_EQ(d.state_.size(), 0);
    }
    for (int k = 1; k <= 6; ++k) {  // every allocation of the core
        Detector d(5, 0, -1000.0);
        d.failAlloc_ = k;
        errnum e = d.Block(Sine(60), 5, nullptr);
        const bool fired = ZEBAllocFailurePending() == 0;
        kx::InjectAllocFailure(0);
        EXPECT_EQ(e, fired ? -20001 : 0) << k;
    }
}

TEST(PeakDetect, ManyPeaksGrowTheBuffers)
{
    std::vector<double> y;
    for (int k = 0; k < 20 * 700; ++k) y.push_back(std::sin(2 * M_PI * k / 20.0));
    Peaks p = Detector(5, 0, 0.5).Run(y, {5003, 6001});
    ASSERT_EQ(p.loc.size(), 700u);
    for (size_t i = 0; i < p.loc.size(); ++i) EXPECT_NEAR(p.loc[i], 5 + 20.0 * i, 1e-9);
}

TEST(PeakDetect, ThreadsWithAndWithoutTheMutex)
{
    const Peaks alone = Detector(5, 0, 0.5).Run(Sine(400), {111, 97});
    for (const char* version : std::vector<const char*>{"0x1038", nullptr}) {
        kx::FiniLibraryMutexes();
        if (version) setenv("KESTREL_SYSTEM_VERSION", version, 1);
        kx::InitLibraryMutexes();
        EXPECT_EQ(gZEBMutex != nullptr, version != nullptr);
        std::vector<Peaks> got(4);
        std::vector<std::thread> ts;
        for (int t = 0; t < 4; ++t)
            ts.emplace_back([&, t] {
                for (int i = 0; i < 20; ++i) got[t] = Detector(5, 0, 0.5, i % 2).Run(Sine(400), {111, 97});
            });
        for (auto& t : ts) t.join();
        for (const Peaks& g : got) EXPECT_EQ(g.loc, alone.loc);
        kx::FiniLibraryMutexes();
        unsetenv("KESTREL_SYSTEM_VERSION");
        kx::InitLibraryMutexes();
    }
}

TEST(ThresholdPeakDetector, RunsWidthsAndTies)
{
    struct Case { std::vector<double> x; double thr; sizenum width; std::vector<int32_t> want; errnum code; };
    const double nan = NAN;
    const std::vector<Case> cases = {
        {{0, 2, 2, 0, 2, 2, 2, 0}, 1, 3, {4}, 0},
        {{0, 2, 2, 0, 2, 2, 2, 0}, 1, 2, {1, 4}, 0},
        {{0, 2, 2, 0, 2, 2, 2, 0}, 1, 1, {1, 4}, 0},
        {{1, 1, 0, 1, 1, 1}, 1, 2, {0, 3}, 0},      // equal to the threshold counts, runs at both ends
        {{1, nan, 1, 0, 0}, 1, 3, {0}, 0},           // NaN is not below
        {{0, 0, 0, 0}, 1, 1, {}, 0},
        {{3, 3, 3, 3}, 1, 3, {0}, 0},
        {{1, 2}, 0, 2, {}, -20013},                  // width not below n
        {{1, 2}, 0, 0, {}, -20013},
        {{}, 0, 1, {}, -20003},
    };
    for (const Case& c : cases) {
        RealArray x(c.x);
        IntArray p{9, 9, 9};
        double thr = c.thr;
        sizenum width = c.width, count = -1;
        errnum dsp = 1;
        errnum r = PeakDetector(x, &thr, &width, p, &count, &dsp);
        EXPECT_EQ(dsp, c.code);
        EXPECT_EQ(r, c.code);
        EXPECT_EQ(p.values(), c.want);
        EXPECT_EQ(count, static_cast<sizenum>(c.want.size()));
    }
    RealArray x{0, 2, 2, 0, 2, 2, 2, 0};
    IntArray p;
    double thr = 1;
    sizenum width = 2, count;
    errnum dsp;
    qhInjectResizeFailure(1, 55);
    EXPECT_EQ(PeakDetector(x, &thr, &width, p, &count, &dsp), 55);
    EXPECT_EQ(dsp, -20001);
    EXPECT_EQ(p.size(), 0);
}
