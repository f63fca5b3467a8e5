// Arbitrary-rate resampling: against numpy's evaluation of the same interpolation and
// the analytic sine it approximates, block splits, the small exact cases, refused
// times and the error paths of the four entry points.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kestrel/resample.h"
#include "resample/Resample.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

template <class Block> struct Kind;
template <> struct Kind<FlNum1D> {
    using State = JX_RESAMPLE_STATE_INFO;
    static errnum Const(FlNum1DH x, State* s, JX_RESAMPLE_CONFIG* c, intnum r, FlNum1DH y, sizenum* n, intnum b)
    {
        return Resample_Const(x, s, c, r, y, n, b);
    }
    static double Make(double v) { return v; }
};
template <> struct Kind<CxFlNum1D> {
    using State = CX_JX_RESAMPLE_STATE_INFO;
    static errnum Const(CxFlNum1DH x, State* s, JX_RESAMPLE_CONFIG* c, intnum r, CxFlNum1DH y, sizenum* n, intnum b)
    {
        return CxResample_Const(x, s, c, r, y, n, b);
    }
    // The imaginary part is twice the real one: the real weights apply part by part,
    // so every complex output must be (y, 2y) exactly.
    static complexnum Make(double v) { return {v, 2 * v}; }
};

// A constant-rate stream with its host state and configuration.
template <class Block>
struct ConstStream {
    using K = Kind<Block>;
    using T = typename Array1D<Block>::T;
    Array1D<Block> pre;
    RealArray w, h;
    typename K::State st{};
    JX_RESAMPLE_CONFIG cfg{};

    ConstStream(const std::vector<double>& taps, sizenum maxDec, double T_, double start, intnum method) : h(taps)
    {
        st.preConditionBufferH = pre;
        st.extractFilterBufferH = w;
        cfg.T = T_;
        cfg.timing_jitter = method;
        cfg.start_time = start;
        cfg.prototype_filter.hHandle = h;
        cfg.prototype_filter.max_dec = maxDec;
    }
    // One call; appends the outputs to `out` and returns the code.
    errnum Feed(const std::vector<double>& x, bool reset, std::vector<T>& out, intnum band = 0,
                sizenum* count = nullptr)
    {
        std::vector<T> v;
        for (double e : x) v.push_back(K::Make(e));
        Array1D<Block> xa(v), y;
        sizenum n = -7;
        errnum e = K::Const(xa, &st, &cfg, reset, y, &n, band);
        if (count) *count = n;
        if (e == 0) {
            EXPECT_LE(n, y.size());
            for (sizenum k = 0; k < n; ++k) out.push_back(y[k]);
        }
        return e;
    }
};

struct RefCase {
    int kind;
    double T;
    int band, method;
    double tol;
    std::vector<double> t, y, sine;
};

struct RefTable {
    std::vector<RefCase> cases;
    std::vector<double> h;
    std::vector<double> x;
};

const RefTable& Table()
{
    static RefTable tab = [] {
        RefTable r;
        for (auto& row : LoadTable("resample/arbitrary.txt")) {
            if (row[0] == 1) r.cases.push_back({int(row[1]), row[2], int(row[3]), int(row[4]), row[5], {}, {}, {}});
            else if (row[0] == 2) {
                r.cases.back().t.push_back(row[1]);
                r.cases.back().y.push_back(row[2]);
                r.cases.back().sine.push_back(row[3]);
            } else
                r.h.assign(row.begin() + 1, row.end());
        }
        for (int i = 0; i < 400; ++i) r.x.push_back(std::sin(2 * M_PI * 0.03 * i + 0.4));
        return r;
    }();
    return tab;
}

constexpr sizenum kTableMaxDec = 32;

double Re(double v) { return v; }
double Re(complexnum v) { return v.re; }

// Checks outputs (real parts) against one case: within 1e-12 of numpy (the same sums,
// another order), and within the case's stated tolerance of the sine once the window
// lies inside the input.
template <class T>
void CheckAgainst(const RefCase& c, const std::vector<T>& out)
{
    ASSERT_GE(out.size(), c.y.size());
    for (size_t k = 0; k < c.y.size(); ++k) {
        const double v = Re(out[k]);
        EXPECT_NEAR(v, c.y[k], 1e-12) << "t " << c.t[k];
        if (c.t[k] >= 13) {
            EXPECT_NEAR(v, c.sine[k], c.tol) << "t " << c.t[k];
        }
    }
}
template <class T>
void CheckComplexParts(const std::vector<T>&) {}
void CheckComplexParts(const std::vector<complexnum>& out)
{
    for (auto& v : out) EXPECT_EQ(v.im, 2 * v.re);
}

template <class Block>
void ConstantRateCase(const RefCase& c)
{
    const RefTable& tab = Table();
    using T = typename Array1D<Block>::T;
    ConstStream<Block> whole(tab.h, kTableMaxDec, c.T, 0.0, c.method);
    std::vector<T> one;
    ASSERT_EQ(whole.Feed(tab.x, true, one, c.band), 0);
    CheckAgainst(c, one);
    CheckComplexParts(one);
    // Random block splits: the same outputs; the re-based output times may round
    // differently in their last bit, so values agree to rounding, not bit for bit.
    std::mt19937 g(int(c.T * 10) + c.band + 3 * c.method);
    std::uniform_int_distribution<int> len(0, 40);
    for (int rep = 0; rep < 3; ++rep) {
        ConstStream<Block> part(tab.h, kTableMaxDec, c.T, 0.0, c.method);
        std::vector<T> got;
        size_t pos = 0;
        bool first = true;
        while (pos < tab.x.size()) {
            const size_t n = std::min(tab.x.size() - pos, size_t(len(g)));
            std::vector<double> b(tab.x.begin() + pos, tab.x.begin() + pos + n);
            ASSERT_EQ(part.Feed(b, first, got, c.band), 0);
            first = false;
            pos += n;
        }
        ASSERT_EQ(got.size(), one.size());
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(Re(got[k]), Re(one[k]), 1e-12) << k;
    }
}

}  // namespace

TEST(ArbitraryResample, ConstantRateMatchesNumpyAndSine)
{
    for (const RefCase& c : Table().cases) {
        if (c.kind != 0) continue;
        SCOPED_TRACE(testing::Message() << "T " << c.T << " band " << c.band << " method " << c.method);
        ConstantRateCase<FlNum1D>(c);
        ConstantRateCase<CxFlNum1D>(c);
    }
}

namespace {
// Runs f on each variable-rate case with its configuration.
template <class F>
void ForVariableCases(F f)
{
    RealArray h(Table().h);
    for (const RefCase& c : Table().cases) {
        if (c.kind != 1) continue;
        SCOPED_TRACE(testing::Message() << "band " << c.band << " method " << c.method);
        JX_RESAMPLE_VARIABLE_CONFIG cfg{c.method, JXBoolean(c.band), {h, kTableMaxDec}};
        f(c, cfg);
    }
}
}  // namespace

TEST(ArbitraryResample, VariableRateMatchesNumpyAndSine)
{
    const RefTable& tab = Table();
    ForVariableCases([&](const RefCase& c, JX_RESAMPLE_VARIABLE_CONFIG& cfg) {
        RealArray x(tab.x), times(c.t);
        double last = 0;
        sizenum n = -1, left = -1;
        ASSERT_EQ(Resample_Variable(x, times, &cfg, &last, &n, &left), 0);
        ASSERT_EQ(n, sizenum(c.t.size()));
        CheckAgainst(c, times.values());

        std::vector<complexnum> xc;
        for (double v : tab.x) xc.push_back({v, 2 * v});
        CxArray cx(xc), y;
        RealArray times2(c.t);
        double last2 = 0;
        sizenum n2 = -1, left2 = -1;
        ASSERT_EQ(CxResample_Variable(cx, y, times2, &cfg, &last2, &n2, &left2), 0);
        ASSERT_EQ(n2, n);
        EXPECT_EQ(left2, left);
        EXPECT_EQ(last2, last);
        CheckAgainst(c, y.values());
        CheckComplexParts(y.values());
        EXPECT_EQ(times2.values(), c.t);  // the complex form leaves the times alone
    });
}

// The identity prototype [0, 1, 0]: each input sample comes back once the sample
// after it has arrived.
TEST(ArbitraryResample, IdentityPrototypeReproducesInput)
{
    const std::vector<double> x{0.5, -1.25, 3.0, 7.5, -2.0, 0.125};
    for (intnum method : {0, 1}) {
        ConstStream<FlNum1D> s({0, 1, 0}, 1, 1.0, 0.0, method);
        std::vector<double> out;
        for (size_t i = 0; i < x.size(); ++i) {
            sizenum n = -1;
            ASSERT_EQ(s.Feed({x[i]}, i == 0, out, 0, &n), 0);
            EXPECT_EQ(n, i == 0 ? 0 : 1) << i;
        }
        EXPECT_EQ(out, std::vector<double>(x.begin(), x.end() - 1));
        EXPECT_EQ(s.st.extractFilterLeftLen, 2);
        EXPECT_EQ(s.st.extractFilterRightLen, 1);
        EXPECT_EQ(s.w.values(), (std::vector<double>{0, 1, 0, s.w[3]}));
    }
}

// Weights at integer positions are the taps themselves; the newest one lies exactly on
// the last tap, which must be read alone (the taps sit in a vector of exactly three,
// so reading a fourth fails under AddressSanitizer).
TEST(ArbitraryResample, PositionOnLastTapReadsLastTap)
{
    const std::vector<double> taps{0.25, 1.0, 0.5};
    const RESAMPLE_PROTOTYPE_FILTER f{taps.data(), 3, 1.0};
    for (intnum method : {0, 1}) {
        std::vector<double> w(4, -9);
        std::vector<double> pre(3);
        RESAMPLE_STATE_INFO s{};
        s.preConditionBuffer = pre.data();
        s.preConditionBufferLen = 3;
        s.extractFilterBuffer = w.data();
        s.extractFilterBufferLen = 4;
        s.extractFilterMethod = method;
        ASSERT_EQ(qxExtract_filter_coefficient(&f, &s, 1.0, 0.0), 0);
        EXPECT_EQ(w, (std::vector<double>{0.25, 1.0, 0.5, -9}));
        EXPECT_EQ(s.extractFilterScaling, 1.0);
    }
    // Through the entry point: y[k] = 0.25 x[k-1] + x[k] + 0.5 x[k+1].
    ConstStream<FlNum1D> s(taps, 1, 1.0, 0.0, 0);
    std::vector<double> out;
    ASSERT_EQ(s.Feed({1, 2, 4, 8}, true, out), 0);
    EXPECT_EQ(out, (std::vector<double>{0 + 1 + 1, 0.25 + 2 + 2, 0.5 + 4 + 4}));
}

// Linear taps between prototype samples, and the nearest tap, at offset 0.25 of a
// prototype oversampled by 4.
TEST(ArbitraryResample, NearestAndLinearTaps)
{
    std::vector<double> taps;
    for (int i = 0; i < 9; ++i) taps.push_back(i * i);  // c = 4, delta = 2 for max_dec 2
    const RESAMPLE_PROTOTYPE_FILTER f{taps.data(), 9, 2.0};
    struct Row {
        intnum method;
        double offset;
        sizenum left, right;
        std::vector<double> w;
    };
    // positions c + delta (i - t), offset 0.25: 1.5, 3.5, 5.5, 7.5 (left 2, right 2)
    const Row rows[] = {
        {0, 0.25, 2, 2, {2.5, 12.5, 30.5, 56.5}},  // midpoints of i^2 between taps
        {1, 0.25, 2, 2, {4, 16, 36, 64}},          // 0.5 + p rounds up at halves
        {0, 0.0, 3, 2, {0, 4, 16, 36, 64}},
    };
    for (const Row& r : rows) {
        std::vector<double> w(6, -1), pre(6);
        RESAMPLE_STATE_INFO s{};
        s.preConditionBuffer = pre.data();
        s.preConditionBufferLen = 6;
        s.extractFilterBuffer = w.data();
        s.extractFilterBufferLen = 6;
        s.extractFilterMethod = r.method;
        ASSERT_EQ(qxExtract_filter_coefficient(&f, &s, 1.0, r.offset), 0);
        EXPECT_EQ(s.extractFilterLeftLen, r.left);
        EXPECT_EQ(s.extractFilterRightLen, r.right);
        EXPECT_EQ(std::vector<double>(w.begin(), w.begin() + r.w.size()), r.w) << r.method << " " << r.offset;
        EXPECT_EQ(s.extractFilterScaling, 2.0);
        // A window wider than the buffers is refused before a weight is written.
        s.extractFilterBufferLen = sizenum(r.w.size()) - 1;
        EXPECT_EQ(qxExtract_filter_coefficient(&f, &s, 1.0, r.offset), -20075);
    }
}

// start_time 2.5: index 2, offset 0.5; the first output waits for sample 2 + rightLen
// and is the midpoint of samples 2 and 3.
TEST(ArbitraryResample, StartTimeTwoAndAHalf)
{
    ConstStream<FlNum1D> s({0, 1, 0}, 1, 1.0, 2.5, 0);
    std::vector<double> out;
    const std::vector<double> x{1, 2, 4, 8, 16, 32};
    for (size_t i = 0; i < x.size(); ++i) {
        sizenum n = -1;
        ASSERT_EQ(s.Feed({x[i]}, i == 0, out, 0, &n), 0);
        EXPECT_EQ(n, i < 3 ? 0 : 1) << i;
        if (i == 0) {
            // Index 2 re-based past the one sample dropped (the first output needs
            // samples 2 and 3 only).
            EXPECT_EQ(s.st.index, 1);
            EXPECT_EQ(s.st.offset, 0.5);
            EXPECT_EQ(s.st.preConditionLen, 0);
        }
    }
    EXPECT_EQ(out, (std::vector<double>{6, 12, 24}));
}

// A negative start time: the first output is at that time, the next ones continue
// from the last buffered sample, so they fall at -2.5, 0, 1, ...
TEST(ArbitraryResample, NegativeStartTimeMovesTheSecondOutput)
{
    for (int cx = 0; cx < 2; ++cx) {
        std::vector<double> out;
        std::vector<complexnum> cout;
        const std::vector<double> x{1, 2, 4, 8, 16, 32};
        if (cx) {
            ConstStream<CxFlNum1D> s({0, 1, 0}, 1, 1.0, -2.5, 0);
            ASSERT_EQ(s.Feed(x, true, cout), 0);
            for (auto& v : cout) out.push_back(v.re);
        } else {
            ConstStream<FlNum1D> s({0, 1, 0}, 1, 1.0, -2.5, 0);
            ASSERT_EQ(s.Feed(x, true, out), 0);
        }
        EXPECT_EQ(out, (std::vector<double>{0, 1, 2, 4, 8, 16}));
    }
}

// A prototype narrower than two input samples has, at larger offsets, a window that
// starts after the output time (leftLen <= 0). The carried position must stay on the
// stream's own time axis: one-sample blocks give the outputs of one call.
TEST(ArbitraryResample, ShortPrototypeStreamsLikeOneCall)
{
    struct Short {
        std::vector<double> h;
        sizenum maxDec;
        double T, start;
        intnum method, band;
    };
    const std::vector<Short> cases{
        {{0.25, 0.75}, 1, 0.5, 0.0, 0, 0},
        {{0.25, 0.75}, 1, 1.25, 7.0, 1, 0},
        {{0.5, 1.0, 0.25}, 4, 2.5, 0.0, 0, 0},
        {{0.1, 0.2, 0.4, 0.8, 0.4, 0.2, 0.1, 0.3, 0.6, 0.9, 0.5, 0.2, 0.1}, 16, 0.7, 0.0, 0, 0},
        {{0.25, 0.75}, 1, 0.5, 2.25, 0, 1},
    };
    std::vector<double> x;
    for (int i = 0; i < 60; ++i) x.push_back(std::cos(0.37 * i) + 0.01 * i);
    for (const Short& c : cases) {
        ConstStream<FlNum1D> whole(c.h, c.maxDec, c.T, c.start, c.method);
        std::vector<double> one;
        ASSERT_EQ(whole.Feed(x, true, one, c.band), 0);
        ASSERT_GT(one.size(), 10u);
        for (int cx = 0; cx < 2; ++cx) {
            std::vector<double> got;
            if (cx) {
                ConstStream<CxFlNum1D> part(c.h, c.maxDec, c.T, c.start, c.method);
                std::vector<complexnum> cgot;
                for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(part.Feed({x[i]}, i == 0, cgot, c.band), 0) << i;
                for (auto& v : cgot) got.push_back(v.re);
            } else {
                ConstStream<FlNum1D> part(c.h, c.maxDec, c.T, c.start, c.method);
                for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(part.Feed({x[i]}, i == 0, got, c.band), 0) << i;
            }
            ASSERT_EQ(got.size(), one.size()) << "T " << c.T << " complex " << cx;
            for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], one[k], 1e-12) << k << " T " << c.T << " complex " << cx;
        }
    }
}

// A held offset of a whole sample or more (not one this library leaves) puts the
// window after the output time; whatever the call makes of it, the samples it keeps
// must fit the pre-condition buffer.
TEST(ArbitraryResample, HeldOffsetBeyondOneStaysInBuffers)
{
    for (double offset : {1.5, 2.5, 2.75}) {
        for (sizenum index : {-1, 0, 1}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " index " << index);
            ConstStream<FlNum1D> s({0.25, 0.75}, 1, 0.5, 0.0, 0);
            std::vector<double> out;
            ASSERT_EQ(s.Feed({}, true, out), 0);
            s.st.offset = offset;
            s.st.index = index;
            for (int call = 0; call < 3; ++call) {
                const errnum e = s.Feed({1, 2, 3}, false, out);
                ASSERT_LE(s.st.preConditionLen, s.pre.size());
                if (e != 0) break;  // -20076 here: the stream is cleared
            }
        }
    }
}

// T = 2: without band limiting the prototype keeps its own width (and the weights
// stay those of offset 0); with it the window is stretched to about twice as long.
TEST(ArbitraryResample, PeriodTwoWindowLengths)
{
    std::vector<double> taps(9, 0.0);
    taps[4] = 1;
    std::vector<double> x;
    for (int i = 0; i < 20; ++i) x.push_back(i + 1);
    struct Row {
        intnum band;
        sizenum left, right;
        double scaling;
    };
    for (const Row& r : {Row{0, 3, 2, 2.0}, Row{1, 5, 4, 1.0}}) {
        ConstStream<FlNum1D> s(taps, 2, 2.0, 0.0, 0);
        std::vector<double> out;
        ASSERT_EQ(s.Feed(x, true, out, r.band), 0);
        EXPECT_EQ(s.st.extractFilterLeftLen, r.left);
        EXPECT_EQ(s.st.extractFilterRightLen, r.right);
        EXPECT_EQ(s.st.extractFilterScaling, r.scaling);
        EXPECT_EQ(s.w.size(), 10);  // sized on reset for the stretched window
        EXPECT_EQ(s.st.offset, 0.0);
        // The centre tap picks sample 2k, scaled by the tap spacing.
        ASSERT_EQ(out.size(), size_t(r.band ? 8 : 9));
        for (size_t k = 0; k < out.size(); ++k) EXPECT_EQ(out[k], r.scaling * x[2 * k]) << k;
    }
}

// Times 0.5, 1.5, 2.5 over [0, 1, 0] interpolate midpoints; the times that do not fit
// the input come back shifted by xLeftOverIdx, and a second call over the kept samples
// plus new ones continues as one call over the whole input would.
TEST(ArbitraryResample, VariableRateTimesAndLeftOver)
{
    RealArray h({0, 1, 0});
    JX_RESAMPLE_VARIABLE_CONFIG cfg{0, 0, {h, 1}};
    {
        RealArray x({1, 2, 4, 8, 16}), t({0.5, 1.5, 2.5});
        double last = 0;
        sizenum n = -1, left = -1;
        ASSERT_EQ(Resample_Variable(x, t, &cfg, &last, &n, &left), 0);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(t.values(), (std::vector<double>{1.5, 3, 6}));
        EXPECT_EQ(left, 2);
        EXPECT_EQ(last, 0.5);
    }
    const std::vector<double> all{1, 2, 4, 8, 16, 32, 64, 128};
    RealArray x(std::vector<double>(all.begin(), all.begin() + 5)), t({0.5, 1.5, 2.5, 4.5, 6.0});
    double last = 0;
    sizenum n = -1, left = -1;
    ASSERT_EQ(Resample_Variable(x, t, &cfg, &last, &n, &left), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(left, 4);
    EXPECT_EQ(t.values(), (std::vector<double>{1.5, 3, 6, 0.5, 2.0}));
    EXPECT_EQ(last, -1.5);
    RealArray x2(std::vector<double>(all.begin() + left, all.end())), t2({t[3], t[4]});
    ASSERT_EQ(Resample_Variable(x2, t2, &cfg, &last, &n, &left), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(t2.values(), (std::vector<double>{24, 64}));

    // No times: nothing to do.
    RealArray none;
    last = 3;
    EXPECT_EQ(Resample_Variable(x, none, &cfg, &last, &n, &left), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(last, 3);
}

// A far time whose band-limited window is wider than any buffer the library makes
// (2^31 samples) stops the call there: the outputs before it are given, and the
// buffers are not sized for a window that no output of the call uses.
TEST(ArbitraryResample, VariableRateFarTimeStopsTheCall)
{
    RealArray h({0, 1, 0});
    JX_RESAMPLE_VARIABLE_CONFIG cfg{0, 1, {h, 1}};
    const std::vector<double> times{0.5, 1.5, 1.5e9};
    RealArray x({1, 2, 4, 8, 16}), t(times);
    double last = 0;
    sizenum n = -1, left = -1;
    ASSERT_EQ(Resample_Variable(x, t, &cfg, &last, &n, &left), 0);
    EXPECT_EQ(n, 2);
    // The far window's left length saturates at 2^30.
    const sizenum keep = 1500000000 - (1 << 30) + 1;
    EXPECT_EQ(left, keep);
    EXPECT_EQ(t.values(), (std::vector<double>{1.5, 3, 1.5e9 - keep}));
    EXPECT_EQ(last, 1.5 - keep);

    CxArray cx({{1, -1}, {2, -2}, {4, -4}, {8, -8}, {16, -16}}), y;
    RealArray t2(times);
    last = 0;
    ASSERT_EQ(CxResample_Variable(cx, y, t2, &cfg, &last, &n, &left), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(left, keep);
    ASSERT_EQ(y.size(), 3);
    EXPECT_EQ(y[0].re, 1.5);
    EXPECT_EQ(y[1].im, -3);
}

// A served time whose band-limited window reaches far before the input: only the taps
// on input samples are held. Spacing 2^24 from the last time puts 2^25 taps before
// x[0], the last one on it with weight 2^-25 (positions step exactly by 2^-24 from
// 2^-25), scaled by 2^-24.
TEST(ArbitraryResample, VariableRateWindowBeforeTheInput)
{
    RealArray h({0, 1, 0});
    JX_RESAMPLE_VARIABLE_CONFIG cfg{0, 1, {h, 1}};
    const double t0 = -16777216.0 + 0.5, last0 = -33554432.0 + 0.5;
    RealArray x({std::ldexp(1.0, 49), 7}), t({t0});
    double last = last0;
    sizenum n = -1, left = -1;
    ASSERT_EQ(Resample_Variable(x, t, &cfg, &last, &n, &left), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(t[0], 1.0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(last, t0);
}

// Band-limited windows of 2^31 taps wholly before x[0]: every output is 0 and holds no
// weight, so the call costs next to nothing (stepping each window's positions took
// over a second per output).
TEST(ArbitraryResample, VariableRateWindowsWhollyBeforeTheInputAreCheap)
{
    RealArray h(std::vector<double>(64, 1.0));
    JX_RESAMPLE_VARIABLE_CONFIG cfg{0, 1, {h, 1}};
    const double t0 = -2147483648.0 + 0.5, last0 = t0 - 1e9;
    std::vector<double> times;
    for (int i = 0; i < 26; ++i) times.push_back(t0 + 4e7 * i);
    RealArray x({1, 2}), t(times);
    double last = last0;
    sizenum n = -1, left = -1;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Resample_Variable(x, t, &cfg, &last, &n, &left), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(n, 26);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(last, times.back());
    for (int i = 0; i < 26; ++i) EXPECT_EQ(t[i], 0.0) << i;
}

// Variable-rate block splits: the same output count as one call, and without band
// limiting the same values. With it, a later output with a wider spacing has a wider
// window that can reach samples the caller already dropped (xLeftOverIdx follows the
// first unprocessed output only); those count as zero, so values may differ there.
TEST(ArbitraryResample, VariableRateBlockSplits)
{
    const RefTable& tab = Table();
    ForVariableCases([&](const RefCase& c, JX_RESAMPLE_VARIABLE_CONFIG& cfg) {
        std::mt19937 g(7);
        std::uniform_int_distribution<int> nt(1, 9), nx(5, 60);
        std::vector<double> got, pending, xs;
        size_t tpos = 0, xpos = 0;
        double last = 0;
        for (int guard = 0; guard < 10000 && (tpos < c.t.size() || !pending.empty()); ++guard) {
            const size_t addT = std::min(c.t.size() - tpos, size_t(nt(g)));
            for (size_t i = 0; i < addT; ++i) pending.push_back(c.t[tpos + i] - double(xpos));
            tpos += addT;
            const size_t addX = std::min(tab.x.size() - xs.size() - xpos, size_t(nx(g)));
            xs.insert(xs.end(), tab.x.begin() + xpos + xs.size(), tab.x.begin() + xpos + xs.size() + addX);
            RealArray x(xs), t(pending);
            sizenum n = -1, left = -1;
            ASSERT_EQ(Resample_Variable(x, t, &cfg, &last, &n, &left), 0);
            for (sizenum k = 0; k < n; ++k) got.push_back(t[k]);
            pending.assign(t.data() + n, t.data() + t.size());
            xs.erase(xs.begin(), xs.begin() + std::min<size_t>(left, xs.size()));
            xpos += left;
        }
        ASSERT_EQ(got.size(), c.t.size());
        if (c.band) return;
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.y[k], 1e-12) << k;
    });
}

// Times that cannot become indices are refused before anything is read or written.
TEST(ArbitraryResample, RefusedTimesVariable)
{
    RealArray h({0, 1, 0});
    JX_RESAMPLE_VARIABLE_CONFIG cfg{0, 1, {h, 1}};
    struct Row {
        double t, last;
        errnum code;
    };
    const Row rows[] = {{kNaN, 0, -20068}, {kInf, 0, -20068}, {-kInf, 0, -20068}, {1e12, 0, -20017},
                        {-1e12, 0, -20017}, {2147483648.0, 0, -20017}, {1.0, kNaN, -20068}, {1.0, kInf, -20068}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.t << " last " << r.last);
        const std::vector<double> times{0.5, r.t, 1.5};
        RealArray x({1, 2, 3, 4}), t(times);
        double last = r.last;
        sizenum n = -1, left = -1;
        EXPECT_EQ(Resample_Variable(x, t, &cfg, &last, &n, &left), r.code);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(left, 0);
        for (size_t i = 0; i < times.size(); ++i)
            if (!std::isnan(times[i])) {
                EXPECT_EQ(t[i], times[i]);
            }
        CxArray cx({{1, 0}, {2, 0}, {3, 0}, {4, 0}}), y({{9, 9}});
        RealArray t2(times);
        last = r.last;
        EXPECT_EQ(CxResample_Variable(cx, y, t2, &cfg, &last, &n, &left), r.code);
        EXPECT_EQ(y.size(), 0);
        EXPECT_EQ(n, 0);
    }
    // An empty or unscaled prototype.
    RealArray empty, x({1, 2}), t({0.5});
    double last = 0;
    sizenum n, left;
    JX_RESAMPLE_VARIABLE_CONFIG bad{0, 0, {empty, 1}};
    EXPECT_EQ(Resample_Variable(x, t, &bad, &last, &n, &left), -20003);
    bad.prototype_filter = {h, 0};
    EXPECT_EQ(Resample_Variable(x, t, &bad, &last, &n, &left), -20140);
}

namespace {
// The whole state of a real stream after Resample_Const failed: cleared.
void ExpectCleared(const ConstStream<FlNum1D>& s)
{
    EXPECT_EQ(s.pre.size(), 0);
    EXPECT_EQ(s.w.size(), 0);
    EXPECT_EQ(s.st.preConditionLen, 0);
    EXPECT_EQ(s.st.extractFilterLeftLen, 0);
    EXPECT_EQ(s.st.extractFilterRightLen, 0);
    EXPECT_EQ(s.st.extractFilterMethod, 0);
    EXPECT_EQ(s.st.index, 0);
    EXPECT_EQ(s.st.T, 0.0);
    EXPECT_EQ(s.st.offset, 0.0);
    EXPECT_EQ(s.st.extractFilterScaling, 0.0);
}
}  // namespace

// Bad periods, start times and held states, at reset and on a running stream: the real
// form clears its whole state and y, the complex form keeps its state.
TEST(ArbitraryResample, RefusedConfigurationsAndStates)
{
    struct Row {
        const char* what;
        double T, start;
        bool reset;
        errnum code;
    };
    const Row rows[] = {
        {"T NaN", kNaN, 0, true, -20068},      {"T Inf", kInf, 0, true, -20068},
        {"T 0", 0.0, 0, true, -20140},         {"T -1", -1.0, 0, true, -20140},
        {"start NaN", 1, kNaN, true, -20068},  {"start -Inf", 1, -kInf, true, -20068},
        {"start 1e12", 1, 1e12, true, -20017}, {"held T 1e12", 1e12, 0, false, -20017},
        {"held T NaN", kNaN, 0, false, -20068}, {"held T -2", -2, 0, false, -20140},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ConstStream<FlNum1D> s({0, 1, 0}, 1, r.reset ? r.T : 1.0, r.reset ? r.start : 0.0, 0);
        ConstStream<CxFlNum1D> c({0, 1, 0}, 1, r.reset ? r.T : 1.0, r.reset ? r.start : 0.0, 0);
        std::vector<double> out;
        std::vector<complexnum> cout;
        if (!r.reset) {
            ASSERT_EQ(s.Feed({1, 2}, true, out), 0);
            ASSERT_EQ(c.Feed({1, 2}, true, cout), 0);
            s.st.T = c.st.T = r.T;
        }
        const auto held = c.st;
        sizenum n = -1;
        EXPECT_EQ(s.Feed({1, 2, 3}, r.reset, out, 0, &n), r.code);
        EXPECT_EQ(n, 0);
        ExpectCleared(s);
        EXPECT_EQ(c.Feed({1, 2, 3}, r.reset, cout, 0, &n), r.code);
        EXPECT_EQ(n, 0);
        if (!r.reset) {
            EXPECT_EQ(c.st.preConditionLen, held.preConditionLen);
        }
        EXPECT_EQ(c.st.index, held.index);
    }
    // Held offset and buffered count.
    for (int which = 0; which < 3; ++which) {
        ConstStream<FlNum1D> s({0, 1, 0}, 1, 1.0, 0.0, 0);
        std::vector<double> out;
        ASSERT_EQ(s.Feed({1, 2}, true, out), 0);
        const errnum code[] = {-20068, -20059, -20046};
        if (which == 0) s.st.offset = kNaN;
        if (which == 1) s.st.preConditionLen = -1;
        if (which == 2) s.st.preConditionLen = s.pre.size() + 1;
        EXPECT_EQ(s.Feed({1, 2, 3}, false, out), code[which]);
        ExpectCleared(s);
    }
}

// Core errors: a prototype lengthened without a reset needs more weights than the
// buffer holds (-20075); a negative start time can deliver more outputs than the
// estimate (-20076). The real form clears everything, the complex form keeps its
// state and y at its estimated size.
TEST(ArbitraryResample, CoreErrorsRealClearsComplexKeeps)
{
    {
        ConstStream<FlNum1D> s({0, 1, 0}, 1, 1.0, 0.0, 0);
        ConstStream<CxFlNum1D> c({0, 1, 0}, 1, 1.0, 0.0, 0);
        std::vector<double> out;
        std::vector<complexnum> cout;
        ASSERT_EQ(s.Feed({1, 2}, true, out), 0);
        ASSERT_EQ(c.Feed({1, 2}, true, cout), 0);
        RealArray longer(std::vector<double>(31, 0.1));
        s.cfg.prototype_filter.hHandle = c.cfg.prototype_filter.hHandle = longer;
        EXPECT_EQ(s.Feed({3, 4}, false, out), -20075);
        ExpectCleared(s);
        const auto held = c.st;
        CxArray x({{3, 0}, {4, 0}}), y;
        sizenum n = -1;
        EXPECT_EQ(CxResample_Const(x, &c.st, &c.cfg, 0, y, &n, 0), -20075);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(y.size(), 4);  // ceil((2 buffered + 2 new) / 1)
        EXPECT_EQ(c.st.preConditionLen, held.preConditionLen);
        EXPECT_EQ(c.st.index, held.index);
        EXPECT_EQ(c.pre.size(), 4);
    }
    {
        ConstStream<FlNum1D> s({1}, 1, 1.0, -2.0, 0);
        std::vector<double> out;
        EXPECT_EQ(s.Feed({1, 2, 3}, true, out), -20076);
        ExpectCleared(s);
        ConstStream<CxFlNum1D> c({1}, 1, 1.0, -2.0, 0);
        CxArray x({{1, 0}, {2, 0}, {3, 0}}), y;
        sizenum n = -1;
        EXPECT_EQ(CxResample_Const(x, &c.st, &c.cfg, 1, y, &n, 0), -20076);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(y.size(), 3);
        EXPECT_EQ(y[0].re, 0.0);
        EXPECT_EQ(y[1].re, 1.0);
        EXPECT_EQ(y[2].re, 2.0);
        EXPECT_EQ(c.st.index, -2);  // as the reset set it
        EXPECT_EQ(c.st.T, 1.0);
    }
}

// A failed resize of either state buffer or of y: -20001, everything cleared, in both
// forms; a failed allocation inside the variable-rate core: -20001, nothing leaked.
TEST(ArbitraryResample, ResizeAndAllocationFailures)
{
    for (int k = 1; k <= 3; ++k) {  // the pre-condition buffer, the weights, y
        SCOPED_TRACE(k);
        ConstStream<FlNum1D> s({0, 1, 0}, 1, 1.0, 0.0, 0);
        ConstStream<CxFlNum1D> c({0, 1, 0}, 1, 1.0, 0.0, 0);
        RealArray x({1, 2}), y({5});
        CxArray cx({{1, 0}, {2, 0}}), cy({{5, 5}});
        sizenum n = -1;
        qhInjectResizeFailure(k, 5);
        EXPECT_EQ(Resample_Const(x, &s.st, &s.cfg, 1, y, &n, 0), -20001);
        qhInjectResizeFailure(0, 0);
        ExpectCleared(s);
        EXPECT_EQ(y.size(), 0);
        qhInjectResizeFailure(k, 5);
        EXPECT_EQ(CxResample_Const(cx, &c.st, &c.cfg, 1, cy, &n, 0), -20001);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(cy.size(), 0);
        EXPECT_EQ(c.pre.size(), 0);
        EXPECT_EQ(c.st.T, 0.0);
    }
    RealArray h({0, 1, 0});
    JX_RESAMPLE_VARIABLE_CONFIG cfg{0, 0, {h, 1}};
    for (int k = 1; k <= 3; ++k) {
        RealArray x({1, 2, 3}), t({0.5, 1.0});
        double last = 0;
        sizenum n = -1, left = -1;
        kx::InjectAllocFailure(k);
        EXPECT_EQ(Resample_Variable(x, t, &cfg, &last, &n, &left), -20001) << k;
        kx::InjectAllocFailure(0);
        EXPECT_EQ(t.values(), (std::vector<double>{0.5, 1.0}));
    }
    CxArray cx({{1, 0}, {2, 0}, {3, 0}}), y({{1, 1}});
    RealArray t({0.5});
    double last = 0;
    sizenum n = -1, left = -1;
    qhInjectResizeFailure(1, 5);
    EXPECT_EQ(CxResample_Variable(cx, y, t, &cfg, &last, &n, &left), -20001);
    qhInjectResizeFailure(0, 0);
    EXPECT_EQ(y.size(), 0);
}

// An output array that is also an input or a state buffer is refused (-20008).
TEST(ArbitraryResample, SharedHandlesRefused)
{
    ConstStream<FlNum1D> s({0, 1, 0}, 1, 1.0, 0.0, 0);
    RealArray x({1, 2, 3});
    sizenum n = -1;
    EXPECT_EQ(Resample_Const(x, &s.st, &s.cfg, 1, x, &n, 0), -20008);
    EXPECT_EQ(Resample_Const(x, &s.st, &s.cfg, 1, s.pre, &n, 0), -20008);
    s.st.extractFilterBufferH = s.st.preConditionBufferH;
    RealArray y;
    EXPECT_EQ(Resample_Const(x, &s.st, &s.cfg, 1, y, &n, 0), -20008);

    RealArray h({0, 1, 0}), t({0.5});
    JX_RESAMPLE_VARIABLE_CONFIG cfg{0, 0, {h, 1}};
    CxArray cx({{1, 0}, {2, 0}});
    double last = 0;
    sizenum left = -1;
    EXPECT_EQ(CxResample_Variable(cx, cx, t, &cfg, &last, &n, &left), -20008);
    EXPECT_EQ(cx.size(), 0);
    // The real form writes its outputs over the times: those must be neither the
    // samples nor the prototype taps that later outputs still read.
    RealArray xt({0.5, 1.5, 2.5, 3.0, 4.0});
    n = left = -1;
    EXPECT_EQ(Resample_Variable(xt, xt, &cfg, &last, &n, &left), -20008);
    EXPECT_EQ(xt.values(), (std::vector<double>{0.5, 1.5, 2.5, 3.0, 4.0}));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(left, 0);
    RealArray th({0, 1, 0});
    JX_RESAMPLE_VARIABLE_CONFIG onTimes{0, 0, {th, 1}};
    EXPECT_EQ(Resample_Variable(xt, th, &onTimes, &last, &n, &left), -20008);
    EXPECT_EQ(th.values(), (std::vector<double>{0, 1, 0}));
}
