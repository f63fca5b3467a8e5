// Patterns: the edge-case tables of sine and square pattern, ramp, impulse, pulse
// and sinc, and the chirp against scipy.signal.chirp.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "kestrel/signalgen.h"
#include "signalGen/SignalGen.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::RealArray;

namespace {
// A size mismatch ends only this helper, not the calling test, but it prevents reading past the
// shorter vector. A tolerance of 0 asks for equal values.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}
}  // namespace

// A linear ramp divides the span by n - 1, or by n when the end is left out: 0.25 against 0.2 for
// five samples. The logarithmic type does the same with ratios: 1000^(1/3) = 10 for the four
// samples from 1 to 1000, and (16/2)^(1/3) = 2 for the three from 2 towards 16. It needs both ends
// above 0. A single sample that includes the end is possible only when start equals end.
TEST(Ramp, Table)
{
    struct Case {
        sizenum n;
        double start, end;
        intnum noEnd, type;
        errnum code;
        std::vector<double> want;
    };
    const Case cases[] = {
        {5, 0, 1, 0, 0, 0, {0, 0.25, 0.5, 0.75, 1}},
        {5, 0, 1, 1, 0, 0, {0, 0.2, 0.4, 0.6, 0.8}},
        {4, 1, 1000, 0, 1, 0, {1, 10, 100, 1000}},
        {3, 2, 16, 1, 1, 0, {2, 4, 8}},
        {4, -1, 1000, 0, 1, -20140, {}},
        {4, 1, 0, 0, 1, -20140, {}},
        {1, 3, 3, 0, 0, 0, {3}},
        {1, 3, 3, 0, 1, 0, {3}},
        {1, 3, 4, 0, 0, -20006, {}},
        {0, 3, 3, 0, 0, -20006, {}},
        {0, 0, 1, 1, 0, -20005, {}},
        {1, 7, 9, 1, 0, 0, {7}},
        {4, 0, 1, 0, 2, -20061, {}},
        {0, 0, 1, 1, 5, -20005, {}},  // the size check comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.start << " " << c.end << " " << c.noEnd << " " << c.type);
        // Starts with contents so that the failing rows show the array being emptied.
        RealArray x{9, 9};
        EXPECT_EQ(RampPtrn85(x, c.n, c.start, c.end, c.noEnd, c.type), c.code);
        ExpectNear(x.values(), c.want, 1e-15 * 1000);
        // RampPtrn80 takes no type argument, so it can only be compared on the linear rows, where
        // the results must agree exactly.
        if (c.type == 0) {
            RealArray y{9};
            EXPECT_EQ(RampPtrn80(y, c.n, c.start, c.end, c.noEnd), c.code);
            EXPECT_EQ(y.values(), x.values());
        }
    }
    // The last sample is end exactly; the out-parameter ramp forwards sizes.
    RealArray x;
    // Adding six rounded steps to 0.1 need not give 0.7 exactly, hence the separate exact check of
    // the last sample.
    ASSERT_EQ(RampPtrn85(x, 7, 0.1, 0.7, 0, 0), 0);
    EXPECT_EQ(x[6], 0.7);
    sizenum n = 0;
    double s = 0, e = 1;
    errnum err = 5;
    // This entry returns 0 even for a bad size; the code arrives through err, so a caller must
    // look there.
    EXPECT_EQ(RampPtrn(x, &n, &s, &e, &err), 0);
    EXPECT_EQ(err, -20006);
    n = 3;
    EXPECT_EQ(RampPtrn(x, &n, &s, &e, &err), 0);
    EXPECT_EQ(err, 0);
    ExpectNear(x.values(), {0, 0.5, 1}, 0);
}

// The wave is high for the first H samples of each period of P samples. Ten samples with 3 cycles
// give P = 3 and H = 2, and the tenth sample already opens a fourth period. With P = 2 a duty of
// 10 gives 0.2, rounded to H = 0, and 99 gives 1.98, rounded to H = 2.
TEST(SquarePattern, TableAndEntryChecks)
{
    double amp = 3;
    auto run = [&](sizenum n, double duty, double cycles, errnum* err) {
        RealArray x{1};
        Square(x, &n, &amp, &duty, &cycles, err);
        return x.values();
    };
    errnum err;
    EXPECT_EQ(run(8, 50, 2, &err), (std::vector<double>{3, 3, 0, 0, 3, 3, 0, 0}));
    EXPECT_EQ(run(10, 50, 3, &err), (std::vector<double>{3, 3, 0, 3, 3, 0, 3, 3, 0, 3}));
    EXPECT_EQ(run(6, 100, 3, &err), (std::vector<double>(6, 3.0)));
    EXPECT_EQ(run(6, 10, 3, &err), (std::vector<double>(6, 0.0)));  // H = 0
    EXPECT_EQ(err, 0);
    EXPECT_EQ(run(6, 99, 3, &err), (std::vector<double>(6, 3.0)));  // H = P
    // Entry checks: each overrides the one before.
    struct Check {
        sizenum n;
        double duty, cycles;
        errnum code;
    };
    // The first row breaks both duty and cycles and reports the cycles. The entry accepts at most
    // n/2 cycles, so 5 is too many for nine samples and 4 is not.
    for (const Check& c : {Check{9, 0, 0, -20012}, Check{9, 50, 5, -20012}, Check{9, 0, 2, -20011},
                           Check{9, 50, -1, -20012}, Check{0, 50, 2, -20003}, Check{9, 50, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.duty << " " << c.cycles);
        std::vector<double> v = run(c.n, c.duty, c.cycles, &err);
        EXPECT_EQ(err, c.code);
        EXPECT_EQ(v.empty(), c.code != 0);
    }
    // The core alone takes up to n cycles (one sample per period).
    std::vector<double> x(9);
    EXPECT_EQ(qxSquarePattern(9, 50, 5, 1, x.data()), 0);
    EXPECT_EQ(qxSquarePattern(9, 50, 9.5, 1, x.data()), -20012);
    // A tiny cycle count makes one long period, without an integer overflow.
    EXPECT_EQ(qxSquarePattern(9, 50, 1e-300, 1, x.data()), 0);
    // The period is about 9e300 samples, far beyond an int, so the whole array lies in its high
    // half.
    EXPECT_EQ(x, std::vector<double>(9, 1.0));
}

// The frequency is cycles / n per sample and the phase is in degrees, so 30 appears as pi/6 in the
// expected values. Up to n cycles are accepted: 4 passes for four samples, 5 does not.
TEST(SinePattern, CyclesOverTheArray)
{
    double amp = 1, ph = 0, cyc = 1;
    sizenum n = 4;
    errnum err;
    RealArray x;
    EXPECT_EQ(SinePtrn(x, &n, &amp, &ph, &cyc, &err), 0);
    ExpectNear(x.values(), {0, 1, 0, -1}, 1e-15);
    EXPECT_EQ(ph, 0.0);  // the pattern's phase is not updated
    cyc = 4;
    SinePtrn(x, &n, &amp, &ph, &cyc, &err);
    EXPECT_EQ(err, 0);
    cyc = 5;
    SinePtrn(x, &n, &amp, &ph, &cyc, &err);
    EXPECT_EQ(err, -20012);
    EXPECT_EQ(x.size(), 0);
    n = 1000, cyc = 7.5, ph = 30, amp = -2;
    SinePtrn(x, &n, &amp, &ph, &cyc, &err);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(x[i], -2 * std::sin(2 * M_PI * 7.5 * i / 1000 + M_PI / 6), 1e-12);
}

// An impulse index must lie in 0..n-1. A pulse may end exactly at n, so a delay of 5 with width 0
// is valid for five samples.
TEST(ImpulseAndPulse, Placement)
{
    double amp = 2;
    errnum err;
    RealArray x;
    sizenum n = 5, at = 4;
    ImpulsePtrn(x, &n, &amp, &at, &err);
    EXPECT_EQ(x.values(), (std::vector<double>{0, 0, 0, 0, 2}));
    for (sizenum bad : {5, -1}) {
        at = bad;
        ImpulsePtrn(x, &n, &amp, &at, &err);
        EXPECT_EQ(err, -20017);
        EXPECT_EQ(x.size(), 0);
    }
    struct Case {
        sizenum n, delay, width;
        errnum code;
        std::vector<double> want;
    };
    // In the last row delay + width is 4294966000, which wraps to -1296 in 32 bits and would pass
    // a plain comparison with n.
    const Case cases[] = {
        {5, 2, 3, 0, {0, 0, 2, 2, 2}},
        {5, 2, 0, 0, {0, 0, 0, 0, 0}},
        {5, 5, 0, 0, {0, 0, 0, 0, 0}},
        {5, 2, 4, -20014, {}},
        {5, -1, 2, -20014, {}},
        {5, 1, -2, -20014, {}},
        {5, 6, 0, -20014, {}},
        // delay + width wraps in 32 bits but must still be refused
        {5, 2147483000, 2147483000, -20014, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " " << c.width);
        sizenum nn = c.n, d = c.delay, w = c.width;
        PulsePtrn(x, &nn, &amp, &d, &w, &err);
        EXPECT_EQ(err, c.code);
        EXPECT_EQ(x.values(), c.want);
    }
    std::vector<double> big(8);
    // The buffer holds only 8 samples while n claims over 2^30, so the refusal has to come before
    // anything is written.
    EXPECT_EQ(qxPulse(1 << 30 | 8, 1, (1 << 30), (1 << 30) + 1, big.data()), -20014);
}

// The sample is amp * sin(pi t) / (pi t) with t = i * dt - delay. In the first run t is a whole
// number, so all samples but the first are zero up to rounding.
TEST(SincPattern, Values)
{
    double amp = 3, delay = 0, dt = 1;
    sizenum n = 6;
    errnum err;
    RealArray x;
    SincWave(x, &n, &amp, &delay, &dt, &err);
    EXPECT_EQ(x[0], 3.0);
    for (int i = 1; i < 6; ++i) EXPECT_NEAR(x[i], 0.0, 1e-15);
    // Both values are exact in binary, so i = 3 gives t = 0 without rounding and reaches the 0/0
    // point, which must yield amp itself.
    delay = 0.75, dt = 0.25;
    SincWave(x, &n, &amp, &delay, &dt, &err);
    EXPECT_EQ(x[3], 3.0);  // t exactly 0
    for (int i = 0; i < 6; ++i)
        if (i != 3) {
            EXPECT_NEAR(x[i], 3 * std::sin(M_PI * (i * 0.25 - 0.75)) / (M_PI * (i * 0.25 - 0.75)), 1e-15);
        }
    for (double bad : {0.0, -1.0}) {
        dt = bad;
        SincWave(x, &n, &amp, &delay, &dt, &err);
        EXPECT_EQ(err, -20016);
        EXPECT_EQ(x.size(), 0);
    }
}

// A row holds the two frequencies, n, the amplitude, a sample index and the expected value. Rows
// sharing the first four columns are checked against one generated wave, kept in the map.
TEST(Chirp, AgainstScipy)
{
    auto rows = kxtest::LoadTable("signalgen/chirp.txt");
    std::map<std::tuple<double, double, int, double>, std::vector<double>> runs;
    for (const auto& r : rows) {
        const auto key = std::make_tuple(r[0], r[1], int(r[2]), r[3]);
        auto it = runs.find(key);
        if (it == runs.end()) {
            RealArray x;
            sizenum n = int(r[2]);
            double amp = r[3], f1 = r[0], f2 = r[1];
            errnum err = 1;
            ChirpEKP(x, &n, &amp, &f1, &f2, &err);
            EXPECT_EQ(err, 0);
            it = runs.emplace(key, x.values()).first;
        }
        EXPECT_NEAR(it->second.at(size_t(r[4])), r[5], 1e-12) << r[0] << " " << r[1] << " i " << r[4];
    }
}
