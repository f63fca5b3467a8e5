// Descriptive-statistics entry points on non-finite input and with a pending resize
// failure; complex division and powers, and the complex Inf/NaN test, at their limits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "JX/source/frame/JXFrame.h"
#include "array/ArrayHelpers.h"
#include "kestrel/statistics.h"
#include "utility/InputCheck.h"
#include "support/HostArray.h"

using kxtest::CxArray;
using kxtest::RealArray;

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Same value, NaN matching NaN.
bool Same(double got, double want) { return std::isnan(want) ? std::isnan(got) : got == want; }
}  // namespace

// No input is screened: a non-finite element flows into the result with code 0.
TEST(StatisticsEntryPoints, NonFiniteInputGivesNonFiniteValueAndNoError)
{
    RealArray withInf{1, kInf}, infPair{kInf, -kInf}, withNaN{2, kNaN, 3}, three{1, 2, 3}, huge{1e200, 1e200};
    double v = 0;
    errnum err = 1;

    Mean_head(withInf, &v, &err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(Same(v, kInf));
    Mean_head(infPair, &v, &err);
    EXPECT_TRUE(Same(v, kNaN));

    RMS_head(withNaN, &v, &err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(Same(v, kNaN));
    RMS_head(huge, &v, &err);  // the sum of squares overflows
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(Same(v, kInf));

    intnum two = 2;
    Moment_head(withInf, &two, &v, &err);  // Inf - Inf about an infinite mean
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(Same(v, kNaN));

    MSE_head(withInf, withInf, &v, &err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(Same(v, kNaN));
    MSE_head(three, huge, &v, &err);  // unequal lengths still warn
    EXPECT_EQ(err, 20004);
    EXPECT_TRUE(Same(v, kInf));

    CxArray z{{3, 4}, {kNaN, 0}};
    EXPECT_EQ(CxRMS_head(z, &v), 0);
    EXPECT_TRUE(Same(v, kNaN));
}

// None of these entry points resizes anything: a failure armed for the next resize is
// neither triggered nor used up by them.
TEST(StatisticsEntryPoints, LeaveTheHostAloneSoAPendingResizeFailureStaysArmed)
{
    RealArray x{1, 2, 3, 4}, y{1, 2}, empty, out{0};
    CxArray z{{3, 4}};
    double v = 0;
    errnum err = 0;
    intnum order = 3;
    qhInjectResizeFailure(1, 77);
    int before = qhResizeCount();
    Mean_head(x, &v, &err);
    EXPECT_EQ(v, 2.5);
    Mean_head(empty, &v, &err);
    Moment_head(x, &order, &v, &err);
    EXPECT_EQ(err, 0);
    MSE_head(x, y, &v, &err);
    RMS_head(x, &v, &err);
    EXPECT_EQ(err, 0);
    CxRMS_head(z, &v);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(qhResizeCount(), before);
    EXPECT_EQ(jx::SetSize(out.handle(), 4), 77);  // still armed
    EXPECT_EQ(jx::SetSize(out.handle(), 4), 0);
}

TEST(ComplexScalar, DivisionAtItsLimits)
{
    struct Case {
        double xr, xi, yr, yi, zr, zi;
    } cases[] = {
        {1e300, 0, 1e300, 1e300, 0.5, -0.5},            // |y|^2 would overflow: no scaling needed
        {1e-300, 1e-300, 1e-300, -1e-300, 0, 1},        // |y|^2 would underflow
        {1, 1, kInf, 0, 0, 0},                          // infinite divisor
        {6, -4, 0, 2, -2, -3},                          // purely imaginary divisor, second branch
        {1, 1, kNaN, 1, kNaN, kNaN},                    // NaN magnitude takes the second branch
        {1, 1, 1, kNaN, kNaN, kNaN},
        {0, 0, 0, 0, kNaN, kNaN},                       // zero by zero
    };
    for (const Case& c : cases) {
        double r = 7, i = 7;
        EXPECT_EQ(qxCxDiv(c.xr, c.xi, c.yr, c.yi, &r, &i), 0);
        EXPECT_TRUE(Same(r, c.zr) && Same(i, c.zi))
            << "(" << c.xr << "," << c.xi << ")/(" << c.yr << "," << c.yi << ") = (" << r << "," << i << ")";
    }
}

TEST(ComplexScalar, PowersAtTheirLimits)
{
    complexnum y;
    // (2i)^3 = -8i, (3+4i)^-1 = (3-4i)/25, any nonzero base to the power 0 is 1.
    EXPECT_EQ(qxCxPow({0, 2}, 3, &y), 0);
    EXPECT_NEAR(y.re, 0, 1e-14);
    EXPECT_NEAR(y.im, -8, 8 * 4e-16);
    qxCxPow({3, 4}, -1, &y);
    EXPECT_NEAR(y.re, 0.12, 0.12 * 1e-15);
    EXPECT_NEAR(y.im, -0.16, 0.16 * 1e-15);
    qxCxPow({-5, 1e-3}, 0, &y);
    EXPECT_EQ(y.re, 1);
    EXPECT_EQ(y.im, 0);

    // Zero base: any nonzero power answers 0 (also a negative one); power 0 is refused.
    y = {7, 7};
    EXPECT_EQ(qxCxPow({0, -0.0}, -1.5, &y), 0);
    EXPECT_EQ(y.re, 0);
    EXPECT_EQ(y.im, 0);
    // The zero test is on the squared magnitude: below about 1.6e-162 a base counts as 0.
    y = {7, 7};
    EXPECT_EQ(qxCxPow({1e-170, 1e-170}, 2, &y), 0);
    EXPECT_EQ(y.re, 0);
    y = {7, 7};
    EXPECT_EQ(qxCxPow({1e-170, 0}, 0, &y), -20060);
    EXPECT_EQ(y.re, 7);
    EXPECT_EQ(y.im, 7);
    double r = 7, i = 7;
    EXPECT_EQ(qxCxLn(0, 1e-170, &r, &i), -20060);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(qxCxSqrt(1e-170, 0, &r, &i), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(i, 0);
    // Just above the limit the square is still representable.
    EXPECT_EQ(qxCxPow({1e-150, 0}, 2, &y), 0);
    EXPECT_NEAR(y.re, 1e-300, 1e-300 * 1e-14);
}

TEST(InfNaNCheck, ComplexPartsAtTheLargestMagnitudes)
{
    double negBound;
    uint64_t b = 0xFFEFFFFFFFFFFFB0ull;
    std::memcpy(&negBound, &b, sizeof b);
    const double justAbove = std::nextafter(negBound, 0.0);
    struct Case {
        complexnum z;
        int want;
    } cases[] = {
        {{DBL_MAX, 0}, 1},   {{0, DBL_MAX}, 1},   {{negBound, 0}, 1},          {{0, negBound}, 1},
        {{-DBL_MAX, 1}, 1},  {{kInf, 0}, 1},      {{0, -kInf}, 1},             {{kNaN, 0}, 1},
        {{justAbove, 0}, 0}, {{0, justAbove}, 0}, {{std::nextafter(DBL_MAX, 0.0), -1}, 0},
        {{-0.0, 4.9e-324}, 0},
    };
    for (const Case& c : cases) {
        complexnum two[] = {{1, 2}, c.z};
        EXPECT_EQ(qxCxHasInfNaN(two, 2), c.want) << c.z.re << " " << c.z.im;
        EXPECT_EQ(qxCxHasInfNaN(two, 1), 0);  // the second element is not read
    }
}

TEST(RealArrays, SignBitFlipsAndSignedZeroTies)
{
    // Negation flips the sign bit: +0 becomes -0 and a NaN's sign changes too.
    double x[] = {0.0, -0.0, kNaN, 1.5};
    double y[4];
    ASSERT_EQ(qxNeg1D(x, 4, y), 0);
    EXPECT_TRUE(std::signbit(y[0]));
    EXPECT_FALSE(std::signbit(y[1]));
    EXPECT_TRUE(std::isnan(y[2]) && std::signbit(y[2]));
    EXPECT_EQ(y[3], -1.5);

    // -0 and +0 are equal: the first of them keeps both the maximum and the minimum.
    double z[] = {kNaN, -0.0, 0.0, -0.0};
    double hi = 7, lo = 7;
    sizenum ih = 7, il = 7;
    ASSERT_EQ(qxMaxMin1D(z, 4, &hi, &ih, &lo, &il), 0);
    EXPECT_EQ(ih, 1);
    EXPECT_EQ(il, 1);
    EXPECT_TRUE(std::signbit(hi) && std::signbit(lo));

    // Reversal of an even count in place, and of one element.
    double e[] = {1, 2, 3, 4};
    ASSERT_EQ(qxReverse(e, 4, e), 0);
    EXPECT_EQ(e[0], 4);
    EXPECT_EQ(e[1], 3);
    EXPECT_EQ(e[3], 1);
    double one[] = {9};
    EXPECT_EQ(qxReverse(one, 1, nullptr), 0);
    EXPECT_EQ(one[0], 9);
}
