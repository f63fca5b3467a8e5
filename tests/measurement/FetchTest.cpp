// Measurement fetch: every code on the 30-sample square wave (five samples at 0,
// five at 1, from 0; levels 0.1/0.5/0.9, 100 bins, histogram method), entry checks,
// and one new workspace per call.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kestrel/wmeas.h"
#include "quillon_host.h"

namespace {
std::vector<double> Square(int n)
{
    std::vector<double> x(n);
    // Integer division makes the runs: i / 5 is 0 for samples 0 to 4 and 1 for 5 to 9, and % 2
    // folds later runs back to 0 and 1.
    for (int i = 0; i < n; ++i) x[i] = (i / 5) % 2;
    return x;
}
}  // namespace

TEST(MeasurementsFetch, EveryCodeOnTheSquareWave)
{
    // The samples 0 and 1 each lie 0.005 outside the levels 0.005 and 0.995, so each shoot is
    // 0.005 / 0.99, about 0.505 %.
    const double s = 100 * 0.005 / 0.99;  // shoots against the bin-centre levels
    const double r5 = std::sqrt(0.5);
    struct Case {
        intnum code;
        double value, lowX, highX;
    };
    // Times are interpolated between samples: the rise from sample 4 to 5 passes 0.1 at 4.1 and
    // 0.9 at 4.9, the fall from 9 to 10 passes them at 9.9 and 9.1, hence 0.8 for codes 19 and 20.
    // Code 21 is the root of fifteen unit squares; 30 and 31 are the middles of 4.5 to 9.5 and 9.5
    // to 14.5.
    const Case cases[] = {
        {0, 0, 0, 0},       {1, 1, 0, 0},           {2, 1, 0, 0},          {3, 0.005, 0, 0},
        {4, 0.995, 0, 0},   {5, 0.99, 0, 0},        {6, 0.995, 0, 0},      {7, 0.005, 0, 0},
        {8, 0.99, 0, 0},    {9, 0.1, 0, 0},         {10, 0.5, 0, 0},       {11, 0.9, 0, 0},
        {12, 0.4, 0, 0},    {13, r5, 0, 0},         {14, 0.5, 0, 0},       {15, 10, 0, 0},
        {16, 0.1, 0, 0},    {17, r5, 4.5, 14.5},    {18, 0.5, 4.5, 14.5},  {19, 0.8, 9.1, 9.9},
        {20, 0.8, 4.1, 4.9}, {21, std::sqrt(15.0), 0, 0}, {22, 5, 0, 0},   {23, 5, 0, 0},
        {24, 0.5, 0, 0},    {25, 0.5, 0, 0},        {26, s, 4.1, 4.9},     {27, s, 9.1, 9.9},
        {28, s, 4.1, 4.9},  {29, s, 9.1, 9.9},      {30, 7, 0, 0},         {31, 12, 0, 0},
        {32, 1, 4.1, 4.9},  {33, 1, 9.1, 9.9},
    };
    std::vector<double> x = Square(30);
    nRefStruct ref{0.9, 0.5, 0.1, 0};
    nPercentStruct pct{0, 100, 0, 0};
    const int before = qhCleanupCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        double result = -7;
        // The -7 tells a written 0 from an untouched field: lowX and highX become 0 for codes
        // without cursors, while midX and highY keep -7.
        nCursor cur{-7, -7, -7, -7, -7, -7};
        EXPECT_EQ(measurements_fetch(0, c.code, &ref, &pct, 1, 0, 1, x.data(), 30, &result, &cur), 0);
        EXPECT_NEAR(result, c.value, 1e-13);
        EXPECT_NEAR(cur.lowX, c.lowX, 1e-13);
        EXPECT_NEAR(cur.highX, c.highX, 1e-13);
        EXPECT_EQ(cur.midX, -7.0);
        EXPECT_EQ(cur.highY, -7.0);
    }
    EXPECT_EQ(ref.lowRefLevel, 0.1);
    EXPECT_EQ(qhCleanupCount() - before, 34);  // a workspace of its own per call
    EXPECT_EQ(qhRunCleanups(), 34);
}

TEST(MeasurementsFetch, CodesOutsideTableAndFailures)
{
    std::vector<double> x = Square(30);
    nRefStruct ref{0.9, 0.5, 0.1, 0};
    nPercentStruct pct{0, 100, 0, 0};
    // The nearest codes either side of 0 to 33 still return 0 and clear lowX and highX, but leave
    // result alone.
    for (intnum code : {34, -1}) {
        double result = -7;
        nCursor cur{-7, -7, -7, -7, -7, -7};
        EXPECT_EQ(measurements_fetch(0, code, &ref, &pct, 1, 0, 1, x.data(), 30, &result, &cur), 0);
        EXPECT_EQ(result, -7.0);
        EXPECT_EQ(cur.lowX, 0.0);
        EXPECT_EQ(cur.highX, 0.0);
    }
    double result = -7;
    nCursor cur{};
    // Rising edges at 4.5, 14.5 and 24.5 bound only two full periods, so the third is not found;
    // infinity is the reciprocal of a zero period.
    EXPECT_EQ(measurements_fetch(0, 16, &ref, &pct, 3, 0, 1, x.data(), 30, &result, &cur), -20308);
    EXPECT_EQ(result, std::numeric_limits<double>::infinity());
    // Percent levels on a 0-to-1 step by the peak method: hysteresis 0.4.
    std::vector<double> step = {0, 0, 1, 1};
    nRefStruct pr{90, 50, 10, 1};
    nPercentStruct peak{1, 10, 0, 0};
    // Method 1 takes the extremes 0 and 1, giving 0.5 - 0.1 = 0.4; ten-bin centres 0.05 and 0.95
    // would give 0.36. The caller's record keeps its percentages.
    EXPECT_EQ(measurements_fetch(0, 12, &pr, &peak, 1, 0, 1, step.data(), 4, &result, &cur), 0);
    EXPECT_NEAR(result, 0.4, 1e-15);
    EXPECT_EQ(pr.lowRefLevel, 10.0);
    // Checks in order; result and cursors untouched.
    struct Check {
        sizenum n;
        double dx;
        double* w;
        nRefStruct* r;
        nPercentStruct p;
        errnum want;
    };
    // Each row mends the fault that stopped the one before, which pins the order: sample count,
    // dx, waveform pointer, level record, bin count, method.
    const Check checks[] = {
        {0, 0, nullptr, nullptr, {9, 0, 0, 0}, -20312},   {30, 0, nullptr, nullptr, {9, 0, 0, 0}, -20315},
        {30, 1, nullptr, nullptr, {9, 0, 0, 0}, -20312},  {30, 1, x.data(), nullptr, {9, 0, 0, 0}, -20331},
        {30, 1, x.data(), &ref, {9, 0, 0, 0}, -20317},    {30, 1, x.data(), &ref, {9, 10, 0, 0}, -20316},
    };
    const int before = qhCleanupCount();
    for (const Check& c : checks) {
        nPercentStruct p = c.p;
        result = -7;
        cur = nCursor{-7, -7, -7, -7, -7, -7};
        EXPECT_EQ(measurements_fetch(0, 0, c.r, &p, 1, 0, c.dx, c.w, c.n, &result, &cur), c.want);
        EXPECT_EQ(result, -7.0);
        EXPECT_EQ(cur.lowX, -7.0);
    }
    // A refused call registers no clean-up, so the checks must stay ahead of the workspace's
    // creation.
    EXPECT_EQ(qhCleanupCount(), before);
    intnum id = 5;
    EXPECT_EQ(measurements_create(&id), 0);
    EXPECT_EQ(measurements_create(nullptr), 0);
    EXPECT_EQ(measurements_clear(-3), 0);
    EXPECT_EQ(measurements_destroy(0), 0);
    qhRunCleanups();
}
