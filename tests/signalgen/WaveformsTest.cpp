// Periodic waveforms: sine against mpmath across blocks, square, sawtooth and
// triangle against scipy.signal, the tabulated wave against numpy.interp, and the
// edge cases of the phase bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "kestrel/signalgen.h"
#include "signalGen/SignalGen.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::RealArray;

namespace {

// Everything but the phase is passed by value, so repeated calls with the same pointer carry on
// one wave. The phase is in degrees.
std::vector<double> Sine(sizenum n, double amp, double f, double* phase)
{
    RealArray x;
    errnum err = 1;
    EXPECT_EQ(SineWaveEKP(x, &n, &amp, &f, phase, &err), 0);
    EXPECT_EQ(err, 0);
    return x.values();
}

// The size is asserted first because the loop indexes both vectors; a mismatch leaves this helper
// but lets the calling test go on.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

}  // namespace

// The recurrence drifts by rounding only: 1e-11 |amp| over 10^4 samples, in one
// call or in blocks that carry the phase.
TEST(SineWave, AgainstMpmathAcrossBlocks)
{
    auto rows = kxtest::LoadTable("signalgen/sine.txt");
    const double f = 0.0123456789, amp = 2.5;
    double phase = -37.25;
    std::vector<double> one = Sine(10000, amp, f, &phase);
    double p2 = -37.25;
    std::vector<double> blocks;
    // The lengths add up to 10000, so blocks[i] and one[i] are the same instant. The very short
    // blocks at the start force the phase to be handed over after one sample and again after two
    // more.
    for (sizenum len : {1, 2, 3333, 4000, 2664}) {
        std::vector<double> b = Sine(len, amp, f, &p2);
        EXPECT_GE(p2, 0.0);
        EXPECT_LT(p2, 360.0);
        blocks.insert(blocks.end(), b.begin(), b.end());
    }
    ASSERT_EQ(blocks.size(), 10000u);
    for (const auto& r : rows) {
        const size_t i = static_cast<size_t>(r[0]);
        EXPECT_NEAR(one[i], r[1], 1e-11 * amp) << i;
        EXPECT_NEAR(blocks[i], r[1], 1e-11 * amp) << i;
    }
    // The wave advances by 360 * f degrees per sample: -37.25 + 44444.444 = 44407.194, which is
    // 127.194 after removing 123 turns. The sum is positive, so a single fmod is enough here.
    EXPECT_NEAR(phase, std::fmod(-37.25 + 10000 * 360 * f, 360.0), 1e-9);
    EXPECT_NEAR(p2, phase, 1e-9);
}

TEST(SineWave, EdgeCases)
{
    double phase = 0;
    ExpectNear(Sine(4, 2, 0.25, &phase), {0, 2, 0, -2}, 1e-15);
    EXPECT_EQ(phase, 0.0);
    phase = 30;
    ExpectNear(Sine(1, 1, 0.1, &phase), {0.5}, 1e-15);
    EXPECT_NEAR(phase, 66.0, 1e-12);
    phase = -90;  // negative phase and amplitude: inverted, clamped to |amp|
    std::vector<double> x = Sine(200, -3, 0.05, &phase);
    for (size_t i = 0; i < x.size(); ++i) {
        EXPECT_LE(std::fabs(x[i]), 3.0);
        EXPECT_NEAR(x[i], -3 * std::sin(2 * M_PI * 0.05 * i - M_PI / 2), 1e-12);
    }
    EXPECT_GE(phase, 0.0);
    EXPECT_LT(phase, 360.0);
}

// Square, sawtooth and triangle against scipy.signal.square/sawtooth with the
// degree conversions, 1e-14 |amp| away from the jumps.
TEST(SampledWaves, AgainstScipy)
{
    // The columns are kind, duty, frequency, phase, amplitude, n, sample index and expected value.
    // The first six form the key, so each wave is generated once and then looked up by index.
    auto rows = kxtest::LoadTable("signalgen/waves.txt");
    std::map<std::tuple<int, double, double, double, double, int>, std::vector<double>> runs;
    for (const auto& r : rows) {
        const auto key = std::make_tuple(int(r[0]), r[1], r[2], r[3], r[4], int(r[5]));
        auto it = runs.find(key);
        if (it == runs.end()) {
            RealArray x;
            sizenum n = int(r[5]);
            double amp = r[4], f = r[2], ph = r[3], duty = r[1];
            errnum err = 1;
            // Only the square wave takes a duty. Rows of the other kinds still carry the column,
            // and it remains part of their key.
            if (r[0] == 0) SquareWaveEKP(x, &n, &amp, &f, &ph, &duty, &err);
            if (r[0] == 1) SawtoothWaveEKP(x, &n, &amp, &f, &ph, &err);
            if (r[0] == 2) TriangleWaveEKP(x, &n, &amp, &f, &ph, &err);
            EXPECT_EQ(err, 0);
            // fmod keeps the sign of its argument, so 360 is added and the remainder taken again:
            // -90 becomes 270, while 90 becomes 450 and then 90.
            EXPECT_NEAR(ph, std::fmod(std::fmod(r[3] + 360.0 * n * f, 360.0) + 360.0, 360.0), 1e-9);
            it = runs.emplace(key, x.values()).first;
        }
        EXPECT_NEAR(it->second.at(size_t(r[6])), r[7], 1e-14 * std::fabs(r[4]))
            << "kind " << r[0] << " duty " << r[1] << " i " << r[6];
    }
}

TEST(SampledWaves, EdgeCases)
{
    struct Case {
        int kind;
        double duty, f, phase;
        std::vector<double> want;
        double phaseOut;
    };
    // A frequency of 0.25 samples the wave at quarter turns. The sawtooth climbs from 0 and drops
    // to -amp at 180 degrees, hence 0, 1, -2, -1. Starting at -90 reads the same points from 270
    // on, and the four steps make one full turn, so the phase comes back as 270.
    const Case cases[] = {
        {0, 50, 0.25, 0, {2, 2, -2, -2}, 0},
        {0, 150, 0.25, 0, {2, 2, 2, 2}, 0},     // duty clamped to 100
        {0, -5, 0.25, 0, {-2, -2, -2, -2}, 0},  // and to 0
        {1, 0, 0.25, 0, {0, 1, -2, -1}, 0},     // sawtooth*2 at 0, 90, 180, 270
        {2, 0, 0.25, 0, {0, 2, 0, -2}, 0},      // triangle*2
        {1, 0, 0.25, -90, {-1, 0, 1, -2}, 270},
        {2, 0, -0.25, 720, {0, -2, 0, 2}, 0},
    };
    for (const Case& c : cases) {
        // Encodes kind and duty in one number, so a failure names its row: kind 1 with duty 0
        // prints 1000. The two sawtooth rows print the same label.
        SCOPED_TRACE(c.kind * 1000 + c.duty);
        RealArray x;
        sizenum n = 4;
        double amp = 2, f = c.f, ph = c.phase, duty = c.duty;
        errnum err = 1;
        if (c.kind == 0) SquareWaveEKP(x, &n, &amp, &f, &ph, &duty, &err);
        if (c.kind == 1) SawtoothWaveEKP(x, &n, &amp, &f, &ph, &err);
        if (c.kind == 2) TriangleWaveEKP(x, &n, &amp, &f, &ph, &err);
        EXPECT_EQ(err, 0);
        ExpectNear(x.values(), c.want, 1e-15);
        EXPECT_EQ(ph, c.phaseOut);
    }
    // A phase a hair below 0 reduces to exactly 360 by rounding; the phase handed
    // back is still below 360.
    RealArray x;
    sizenum n = 1;
    // Adding 360 to -1e-20 gives exactly 360, because the tiny term is far below the spacing of
    // doubles there. Frequency 0 keeps the phase from moving, so only this folding decides the
    // result.
    double amp = 1, f = 0, ph = -1e-20;
    errnum err;
    SawtoothWaveEKP(x, &n, &amp, &f, &ph, &err);
    EXPECT_EQ(ph, 0.0);
}

namespace {
// The output starts with one element, so it has to be resized or emptied by the call. The entry
// returns 0 even when the wave is refused; the outcome is in err, which the caller must check.
std::vector<double> Arb(const std::vector<double>& table, int type, double f, double* phase, sizenum n,
                        double amp, errnum* err)
{
    RealArray x{7}, t(table);
    intnum wt = type;
    EXPECT_EQ(ArbitraryWaveEKP(x, &n, &amp, &f, phase, t, &wt, err), 0);
    return x.values();
}
}  // namespace

TEST(ArbitraryWave, AgainstNumpyInterp)
{
    auto rows = kxtest::LoadTable("signalgen/arbitrary.txt");
    const std::vector<double> table{0.3, -1.2, 2.0, 0.7, 0.0, -0.4, 1.1};
    std::map<std::tuple<int, double, double>, std::vector<double>> runs;
    for (const auto& r : rows) {
        // The key leaves out amplitude and n. Rows that agree in type, frequency and phase must
        // therefore agree in those too, or they would be checked against a wave made with the
        // first row's values.
        const auto key = std::make_tuple(int(r[0]), r[1], r[2]);
        auto it = runs.find(key);
        if (it == runs.end()) {
            double ph = r[2];
            errnum err = 1;
            it = runs.emplace(key, Arb(table, int(r[0]), r[1], &ph, int(r[4]), r[3], &err)).first;
            EXPECT_EQ(err, 0);
            EXPECT_GE(ph, 0.0);
            EXPECT_LT(ph, 360.0);
        }
        EXPECT_NEAR(it->second.at(size_t(r[5])), r[6], 1e-13) << r[0] << " " << r[1] << " i " << r[5];
    }
}

// The table position advances by size * f, here 4 * 0.125 = 0.5 per sample. Type 1 interpolates
// linearly, and the last sample, at 3.5, lies between -1 and the first entry, giving -0.5. Type 0
// takes the entry at or before the position, so each one appears twice.
TEST(ArbitraryWave, EdgeCasesAndFaults)
{
    const std::vector<double> t4{0, 1, 0, -1};
    errnum err;
    double ph = 0;
    ExpectNear(Arb(t4, 1, 0.125, &ph, 8, 1, &err), {0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5}, 1e-15);
    EXPECT_EQ(ph, 0.0);
    ph = 0;
    ExpectNear(Arb(t4, 0, 0.125, &ph, 8, 1, &err), {0, 0, 1, 1, 0, 0, -1, -1}, 0);
    ph = 45;
    ExpectNear(Arb({}, 1, 0.1, &ph, 3, 1, &err), {0, 0, 0}, 0);  // empty table
    EXPECT_EQ(ph, 0.0);

    // A position just below 0 whose remainder rounds up to the table size folds
    // to the first sample instead of reading past the table.
    ph = -1e-18;
    std::vector<double> x = Arb({5, 6, 7}, 0, 0, &ph, 2, 1, &err);
    EXPECT_EQ(err, 0);
    ExpectNear(x, {5, 5}, 0);
    ph = -1e-18;
    x = Arb({5, 6, 7}, 1, 0, &ph, 1, 1, &err);
    ExpectNear(x, {5}, 0);

    // Non-finite phase or frequency, and finite ones whose position overflows.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Bad {
        double phase, f;
        sizenum ws;
    };
    // The finite rows overflow in different places. 4 * 1e308 is already infinite as a step;
    // 1.7e308 / 360 * 400 is about 1.89e308, beyond the largest double, as a start. With 1e306 the
    // step of 4e306 is finite, but a thousand of them are not, so checking start and step alone
    // would miss it.
    for (const Bad& b : {Bad{nan, 0.1, 4}, Bad{inf, 0.1, 4}, Bad{0, -inf, 4}, Bad{0, 1e308, 4},
                         Bad{1.7e308, 0, 400}, Bad{0, 1e306, 4}}) {
        SCOPED_TRACE(b.phase);
        double p = b.phase;
        std::vector<double> table(b.ws, 1.0);
        // Filled beforehand, so that size 0 afterwards proves the refusal empties the output.
        RealArray out{1, 2};
        RealArray tab(table);
        sizenum n = 1000;
        double amp = 1, f = b.f;
        intnum wt = 1;
        EXPECT_EQ(ArbitraryWaveEKP(out, &n, &amp, &f, &p, tab, &wt, &err), 0);
        EXPECT_EQ(err, -20068);
        EXPECT_EQ(out.size(), 0);
        // NaN never compares equal to itself, so an untouched NaN phase cannot be tested this way.
        if (!std::isnan(b.phase)) {
            EXPECT_EQ(p, b.phase);  // left as it was
        }
    }
}

// The output has eight samples and the table four, so the same array is both resized and
// overwritten. The table values must be taken before that happens; the result has to match the run
// with separate arrays.
TEST(ArbitraryWave, OutputMayBeTheTable)
{
    RealArray t{0, 1, 0, -1};
    sizenum n = 8;
    double amp = 1, f = 0.125, ph = 0;
    intnum wt = 1;
    errnum err;
    EXPECT_EQ(ArbitraryWaveEKP(t, &n, &amp, &f, &ph, t, &wt, &err), 0);
    EXPECT_EQ(err, 0);
    ExpectNear(t.values(), {0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5}, 1e-15);
}
