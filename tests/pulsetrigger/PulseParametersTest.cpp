// Pulse parameters: worked cases, trapezoids with straight ramps and histogram
// levels against numpy, and the zeroed outputs of a failure.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/timeseries.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {
// top base amp delay width rise fall slew overshoot undershoot
struct Pulse {
    // The slots follow the order in the comment above, which kNames and the expected rows share.
    // It differs from the argument order of PulseParameters.
    double v[10];
    errnum dsperr;
    // The return value stays 0 even when the measurement fails; the error is reported through
    // dsperr.
    errnum result;
};

// Runs one measurement. A nonzero failAlloc makes that allocation fail, armed only once the input
// array has been built.
Pulse Measure(const std::vector<double>& x, int failAlloc = 0)
{
    RealArray h(x);
    Pulse p;
    // The outputs start at 5 and dsperr at 1, so a value that the call never writes shows up in
    // the checks.
    for (double& d : p.v) d = 5.0;
    p.dsperr = 1;
    if (failAlloc) kx::InjectAllocFailure(failAlloc);
    // Slew, fall and rise are passed in that order, hence slots 7, 6 and 5.
    p.result = PulseParameters(h, &p.v[0], &p.v[1], &p.v[2], &p.v[3], &p.v[4], &p.v[7], &p.v[6], &p.v[5], &p.v[8],
                               &p.v[9], &p.dsperr);
    kx::InjectAllocFailure(0);
    return p;
}

const char* kNames[10] = {"top", "base", "amp", "delay", "width", "rise", "fall", "slew", "overshoot", "undershoot"};

// The tolerance is relative for expected values above 1 in magnitude and absolute below: at 1e-14,
// a width of 4 may be off by 4e-14. NaN needs its own branch because it never compares as near.
void Expect(const Pulse& p, const std::vector<double>& want, double tol, const std::string& what)
{
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.dsperr, 0) << what;
    for (int k = 0; k < 10; ++k) {
        if (std::isnan(want[k]))
            EXPECT_TRUE(std::isnan(p.v[k])) << what << " " << kNames[k];
        else
            EXPECT_NEAR(p.v[k], want[k], tol * std::max(1.0, std::fabs(want[k]))) << what << " " << kNames[k];
    }
}
}  // namespace

TEST(PulseParameters, WorkedCases)
{
    // lo and hi are the midpoints of the first and last of 101 equal bins over 0 to 1. A
    // one-sample step crosses the middle level halfway, hence a delay of 3.5 in the first case,
    // and covers 80 % of amp in 0.8 * amp samples, hence a slew of 1.
    const double lo = 0.5 / 101, hi = 100.5 / 101, amp = 100.0 / 101, nan = NAN;
    struct Case { std::vector<double> x; std::vector<double> want; };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0}, {hi, lo, amp, 3.5, 4, 0.8 * amp, 0.8 * amp, 1, lo, lo}},
        {{1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}, {lo, hi, -amp, 3.5, 4, 0.8 * amp, 0.8 * amp, -1, lo, lo}},
        {{0, 0, 1, 1, 1}, {hi, lo, amp, 1.5, 2.5, 0.8 * amp, 2, 1, lo, lo}},            // never falls back
        {{0, 0, 0, 0, 1}, {hi, lo, amp, 4, 0, 2, 5, 0.4 * amp, lo, lo}},                // never reaches 50 %
        {{2, 2, 2}, {2, 2, 0, 0, 0, nan, nan, nan, 0, 0}},                              // constant: 0/0
        {{7}, {7, 7, 0, 0, 0, 1, 1, 0, 0, 0}},
        {{0, 1, 0}, {hi, lo, amp, 0.5, 1.5, 0.8 * amp, 2, 1, lo, lo}},                  // last sample ends the fall
    };
    for (const Case& c : cases) Expect(Measure(c.x), c.want, 1e-14, std::to_string(c.x.size()));
}

TEST(PulseParameters, TrapezoidsBothWays)
{
    for (const auto& row : LoadTable("pulsetrigger/trapezoids.txt")) {
        size_t pos = 0;
        const size_t n = static_cast<size_t>(row[pos++]);
        // Each row holds the sample count, the samples and ten expected values. Take moves pos on,
        // and the declarators are evaluated from left to right, so want begins right after the
        // samples.
        const std::vector<double> x = Take(row, pos, n), want = Take(row, pos, 10);
        Expect(Measure(x), want, 1e-12, "trapezoid of " + std::to_string(n));
    }
}

TEST(PulseParameters, HistogramLevelsAgreeWithNumpy)
{
    for (const auto& row : LoadTable("pulsetrigger/histogram.txt")) {
        size_t pos = 0;
        const size_t n = static_cast<size_t>(row[pos++]);
        const std::vector<double> x = Take(row, pos, n);
        const Pulse p = Measure(x);
        ASSERT_EQ(p.dsperr, 0);
        // After the samples the row has only top and base, so the timing results are not compared
        // here.
        EXPECT_NEAR(p.v[0], row[pos], 1e-12) << n;
        EXPECT_NEAR(p.v[1], row[pos + 1], 1e-12) << n;
    }
}

TEST(PulseParameters, FailuresZeroTheTenOutputs)
{
    Pulse empty = Measure({});
    // An empty waveform is reported in dsperr alone, and the starting values of 5 must have been
    // replaced by 0.
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.dsperr, -20003);
    for (double v : empty.v) EXPECT_EQ(v, 0.0);
    // The negated copy of a negative-going pulse cannot be had.
    Pulse noMem = Measure({1, 1, 0, 0, 1, 1}, 1);
    EXPECT_EQ(noMem.result, 0);
    EXPECT_EQ(noMem.dsperr, -20001);
    for (double v : noMem.v) EXPECT_EQ(v, 0.0);
    // A positive pulse needs no copy.
    EXPECT_EQ(Measure({0, 0, 1, 1, 0, 0}, 1).dsperr, 0);
}
