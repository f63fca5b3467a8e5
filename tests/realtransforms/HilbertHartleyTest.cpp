// Hilbert transform against scipy.signal.hilbert(x).imag and Hartley transform
// against numpy's X.real - X.imag, through the four in-place entry points.
#include <gtest/gtest.h>

#include <cmath>

#include "Inputs.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "utility/ZEBMemoryAllocate.h"
#include "support/HostArray.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/yvfft_steps.h"

using kxtest::RealArray;

namespace {

constexpr double kTol = 1e-12;  // relative to the largest output
using InPlace = errnum (*)(FlNum1DH, yvfft_table***);

std::vector<double> Apply(InPlace f, const std::vector<double>& x, yvfft_table*** slot)
{
    RealArray a(x);
    EXPECT_EQ(f(a, slot), 0);
    EXPECT_EQ(a.size(), int(x.size()));
    return a.values();
}

std::vector<double> Negated(std::vector<double> v)
{
    for (double& x : v) x = -x;
    return v;
}

}  // namespace

TEST(HilbertHartley, AgainstScipyWithInversesAndRoundTrips)
{
    yvfft_table **sh = nullptr, **shi = nullptr, **sf = nullptr, **sfi = nullptr;
    for (auto& [key, rows] : rt::GroupBy("realtransforms/hilbert.txt", 1)) {
        const int n = int(key[0]);
        SCOPED_TRACE(n);
        const auto x = rt::Signal(n);
        const auto h = rt::Column(rows, 2), H = rt::Column(rows, 3);
        // n = 1 and 2 have an all-zero Hilbert transform: relative to 1 at least.
        EXPECT_LT(rt::MaxErr(Apply(FastHilbertTransformH, x, &sh), h, 1.0), kTol);
        EXPECT_LT(rt::MaxErr(Apply(InvFastHilbertTransformH, x, &shi), Negated(h), 1.0), kTol);
        const auto fht = Apply(FHTH, x, &sf);
        EXPECT_LT(rt::MaxErr(fht, H), kTol);
        EXPECT_LT(rt::MaxErr(Apply(InvFHTH, fht, &sfi), x), kTol);
        auto Hn = H;
        for (double& v : Hn) v /= n;
        EXPECT_LT(rt::MaxErr(Apply(InvFHTH, x, &sfi), Hn), kTol);
    }
    qhRunCleanups();
}

TEST(HilbertHartley, SignalsWithKnownTransforms)
{
    yvfft_table **sh = nullptr, **shi = nullptr, **sf = nullptr, **sfi = nullptr;
    // One sample: the Hilbert transform is +0, its inverse -0; Hartley leaves it.
    auto h1 = Apply(FastHilbertTransformH, {3.5}, &sh);
    EXPECT_TRUE(h1[0] == 0.0 && !std::signbit(h1[0]));
    auto hi1 = Apply(InvFastHilbertTransformH, {3.5}, &shi);
    EXPECT_TRUE(hi1[0] == 0.0 && std::signbit(hi1[0]));
    EXPECT_EQ(Apply(FHTH, {3.5}, &sf)[0], 3.5);
    EXPECT_EQ(Apply(InvFHTH, {3.5}, &sfi)[0], 3.5);

    for (int n : {2, 7, 16, 33}) {
        SCOPED_TRACE(n);
        // A constant, and for even n the Nyquist component, have no Hilbert transform
        // (rounding of the n-point transform aside).
        for (double v : Apply(FastHilbertTransformH, std::vector<double>(n, -1.25), &sh)) EXPECT_NEAR(v, 0, 1e-15 * n);
        if (n % 2 == 0) {
            std::vector<double> alt(n);
            for (int t = 0; t < n; ++t) alt[t] = t % 2 ? -1.0 : 1.0;
            for (double v : Apply(FastHilbertTransformH, alt, &sh)) EXPECT_NEAR(v, 0, 1e-15 * n);
        }
        // The unit impulse has the Hartley transform 1 everywhere.
        std::vector<double> impulse(n, 0.0);
        impulse[0] = 1.0;
        for (double v : Apply(FHTH, impulse, &sf)) EXPECT_NEAR(v, 1.0, 1e-15 * n);
    }
    // cos(2 pi 3t/16) becomes sin(2 pi 3t/16) and comes back.
    std::vector<double> c(16), s(16);
    for (int t = 0; t < 16; ++t) {
        c[t] = std::cos(2 * M_PI * 3 * t / 16);
        s[t] = std::sin(2 * M_PI * 3 * t / 16);
    }
    const auto hs = Apply(FastHilbertTransformH, c, &sh);
    EXPECT_LT(rt::MaxErr(hs, s), 1e-15 * 16);
    EXPECT_LT(rt::MaxErr(Apply(InvFastHilbertTransformH, hs, &shi), c), 1e-15 * 16);
    qhRunCleanups();
}

TEST(HilbertHartley, Failures)
{
    struct Case {
        const char* what;
        InPlace f;
        bool keptOnPlanFailure;
    };
    const Case cases[] = {{"FastHilbertTransformH", FastHilbertTransformH, false},
                          {"InvFastHilbertTransformH", InvFastHilbertTransformH, false},
                          {"FHTH", FHTH, false},
                          {"InvFHTH", InvFHTH, true}};
    int fresh = 97;  // lengths used by no other call here, so the plan is built anew
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        yvfft_table** slot = nullptr;
        RealArray empty;
        EXPECT_EQ(c.f(empty, &slot), kx::kEmptyArrayErr);
        EXPECT_EQ(empty.size(), 0);
        const auto x = rt::Signal(fresh);
        RealArray a(x);
        kx::InjectAllocFailure(1);
        EXPECT_EQ(c.f(a, &slot), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        if (c.keptOnPlanFailure) {
            EXPECT_EQ(a.values(), x);
        } else {
            EXPECT_EQ(a.size(), 0);
        }
        fresh += 4;
    }
    EXPECT_EQ(qxFastHilbertTransform(nullptr, 0), kx::kEmptyArrayErr);
    EXPECT_EQ(qxInvFHT(nullptr, -3), kx::kEmptyArrayErr);
    qhRunCleanups();
}
