// Parks: what each rejected layout or argument gives and leaves behind, in the
// order the checks run, and the iteration limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Bands.h"
#include "filters/FIRDesign.h"
#include "kestrel/filters.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::BandArray;
using RealArray = kxtest::Array1D<FlNum1D>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const std::vector<ZEBBandParams> kLowpass = {{1, 0, 0.2, 1}, {0, 0.25, 0.5, 1}};

struct Outcome {
    errnum result;
    errnum err;
    double ripple;
    int32 taps;
};

// `arm` runs just before the call (to arm a failure once the arrays exist).
Outcome Design(intnum n, double fs, const std::vector<ZEBBandParams>& bands, intnum kind, intnum iter = 100,
               void (*arm)(int) = nullptr, int k = 0)
{
    BandArray bp(bands);
    RealArray c({9.0, 9.0});
    Outcome o;
    o.ripple = 7.0;
    o.err = 1;
    if (arm) arm(k);
    o.result = Parks(&n, &fs, bp, &kind, c, &o.ripple, &iter, &o.err);
    kx::InjectAllocFailure(0);
    o.taps = c.size();
    return o;
}

TEST(EquirippleResultCodes, LayoutsAndArguments)
{
    struct Case {
        const char* what;
        intnum n;
        double fs;
        std::vector<ZEBBandParams> bands;
        intnum kind;
        errnum err;
    } cases[] = {
        {"first edge 0.01", 31, 1, {{1, 0.01, 0.2, 1}, {0, 0.25, 0.5, 1}}, 0, kx::kFIRParamsErr},
        {"last edge short of fs/2", 31, 1, {{1, 0, 0.2, 1}, {0, 0.25, 0.498, 1}}, 0, kx::kFIRParamsErr},
        {"odd differentiator to fs/2", 31, 1, {{1, 0, 0.5, 1}}, 1, kx::kFIRParamsErr},
        {"odd differentiator 0.005 short", 31, 1, {{1, 0, 0.495, 1}}, 1, kx::kFIRParamsErr},
        {"even differentiator short", 32, 1, {{1, 0, 0.45, 1}}, 1, kx::kFIRParamsErr},
        {"Hilbert from 0", 31, 1, {{1, 0, 0.45, 1}}, 2, kx::kFIRParamsErr},
        {"even Hilbert short", 32, 1, {{1, 0.05, 0.45, 1}}, 2, kx::kFIRParamsErr},
        {"odd Hilbert to fs/2", 31, 1, {{1, 0.05, 0.5, 1}}, 2, kx::kFIRParamsErr},
        {"even lowpass, last amplitude 1", 32, 1, {{0, 0, 0.2, 1}, {1, 0.25, 0.5, 1}}, 0, kx::kMustBeOddErr},
        {"two taps", 2, 1, kLowpass, 0, kx::kFIRParamsErr},
        {"no taps", 0, 1, kLowpass, 0, kx::kOrderErr},
        {"no bands", 31, 1, {}, 0, kx::kBandsErr},
        {"NaN fs", 31, kNaN, kLowpass, 0, kx::kFIRParamsErr},
        {"fs 0", 31, 0, kLowpass, 0, kx::kBandsErr},
        // edges before weights and amplitudes, NaN before negative within a band,
        // then fs/2, then order, then layout
        {"negative edge, NaN weight", 31, 1, {{1, -0.1, 0.2, kNaN}, {0, 0.25, 0.5, 1}}, 0, kx::kBandsErr},
        {"NaN weight, negative amplitude", 31, 1, {{-1, 0, 0.2, kNaN}, {0, 0.25, 0.5, 1}}, 0, kx::kFIRParamsErr},
        {"NaN edge after a negative", 31, 1, {{1, -0.1, 0.2, 1}, {0, kNaN, 0.5, 1}}, 0, kx::kBandsErr},
        {"negative edge above fs/2", 31, 1, {{1, -0.1, 0.2, 1}, {0, 0.25, 0.7, 1}}, 0, kx::kBandsErr},
        {"weight 0", 31, 1, {{1, 0, 0.2, 0}, {0, 0.25, 0.5, 1}}, 0, kx::kBandsErr},
        {"negative amplitude", 31, 1, {{-1, 0, 0.2, 1}, {0, 0.25, 0.5, 1}}, 0, kx::kBandsErr},
        {"above fs/2, not increasing", 31, 1, {{1, 0, 0.3, 1}, {0, 0.25, 0.7, 1}}, 0, kx::kCutoffErr},
        {"not increasing, bad layout", 31, 1, {{1, 0.01, 0.3, 1}, {0, 0.25, 0.5, 1}}, 0, kx::kBandsErr},
        {"touching bands", 31, 1, {{1, 0, 0.25, 1}, {0, 0.25, 0.5, 1}}, 0, kx::kBandsErr},
        {"too long", 4093, 1, kLowpass, 0, kx::kOutOfMemoryErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Design(c.n, c.fs, c.bands, c.kind);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.result, c.err == kx::kOutOfMemoryErr ? 2 : 0);
        EXPECT_EQ(o.taps, 0);
        EXPECT_TRUE(std::isnan(o.ripple));
    }
}

// Infinite values are refused before anything is touched; an infinite fs even
// leaves the deviation as it was.
TEST(EquirippleResultCodes, InfiniteValuesTouchNothing)
{
    Outcome o = Design(31, kInf, kLowpass, 0);
    EXPECT_EQ(o.err, kx::kFIRParamsErr);
    EXPECT_EQ(o.ripple, 7.0);
    EXPECT_EQ(o.taps, 2);
    for (int field = 0; field < 4; ++field) {
        auto bands = kLowpass;
        double* v[] = {&bands[1].amplitude, &bands[1].fLow, &bands[1].fHigh, &bands[1].wRipple};
        *v[field] = -kInf;
        o = Design(31, 1, bands, 0);
        EXPECT_EQ(o.err, kx::kFIRParamsErr);
        EXPECT_TRUE(std::isnan(o.ripple));
        EXPECT_EQ(o.taps, 2);
    }
}

// maxiter below 1 means 100; maxiter 1 runs no pass and reports a deviation of 0;
// a limit too small to converge keeps the last pass's deviation.
TEST(EquirippleResultCodes, IterationLimit)
{
    const Outcome full = Design(31, 1, kLowpass, 0, 100);
    ASSERT_EQ(full.err, 0);
    for (intnum it : {0, -5}) {
        const Outcome o = Design(31, 1, kLowpass, 0, it);
        EXPECT_EQ(o.err, 0);
        EXPECT_EQ(o.ripple, full.ripple);
    }
    Outcome o = Design(31, 1, kLowpass, 0, 1);
    EXPECT_EQ(o.err, kx::kFIRParamsErr);
    EXPECT_EQ(o.ripple, 0.0);
    EXPECT_EQ(o.taps, 0);
    o = Design(31, 1, kLowpass, 0, 2);
    EXPECT_EQ(o.err, kx::kFIRParamsErr);
    EXPECT_GT(o.ripple, 0.0);
    EXPECT_LT(o.ripple, full.ripple);
    EXPECT_EQ(o.taps, 0);
}

// A failed resize returns the host's code; a failed workspace gives -20001 and 2.
TEST(EquirippleResultCodes, ResizeAndAllocationFailures)
{
    Outcome o = Design(31, 1, kLowpass, 0, 100, [](int) { qhInjectResizeFailure(1, 17); });
    EXPECT_EQ(o.result, 17);
    EXPECT_EQ(o.err, kx::kOutOfMemoryErr);
    EXPECT_EQ(o.taps, 0);
    for (int k = 1; k <= 4; ++k) {
        o = Design(31, 1, kLowpass, 0, 100, kx::InjectAllocFailure, k);
        EXPECT_EQ(o.err, kx::kOutOfMemoryErr) << k;
        EXPECT_EQ(o.result, 2);
        EXPECT_EQ(o.taps, 0);
        EXPECT_TRUE(std::isnan(o.ripple));
    }
}

// Kinds other than 0, 1 and 2 design an antisymmetric filter with no layout rule,
// all alike, the largest int32 included (its kind + 1 overflowed).
TEST(EquirippleResultCodes, KindsBeyondTheThree)
{
    const std::vector<ZEBBandParams> band = {{1, 0.05, 0.45, 1}};
    const Outcome ref = Design(31, 1, band, 3);
    ASSERT_EQ(ref.err, 0);
    for (intnum kind : {-2, 7, std::numeric_limits<intnum>::max(), std::numeric_limits<intnum>::min()}) {
        SCOPED_TRACE(kind);
        const Outcome o = Design(31, 1, band, kind);
        EXPECT_EQ(o.err, ref.err);
        EXPECT_EQ(o.ripple, ref.ripple);
        EXPECT_EQ(o.taps, 31);
    }
}

// The engine called directly: no bands is -20003, and a failure writes no taps.
TEST(EquirippleResultCodes, EngineKeepsTapsOnFailure)
{
    double amp[2] = {1, 0}, w[2] = {1, 1}, fr[4] = {0, 0.2, 0.25, 0.5}, h[31], d = 5.0;
    for (double& v : h) v = 3.0;
    EXPECT_EQ(qxEquiRipple(0, amp, w, 1.0, fr, 1, 31, h, &d), kx::kEmptyArrayErr);
    EXPECT_EQ(qxEquiRippleIter(2, amp, w, 1.0, fr, 1, 31, h, &d, 1), kx::kFIRParamsErr);
    for (double v : h) EXPECT_EQ(v, 3.0);
    EXPECT_EQ(qxEquiRipple(2, amp, w, 1.0, fr, 1, 31, h, &d), 0);
    EXPECT_NE(h[0], 3.0);
}

}  // namespace
