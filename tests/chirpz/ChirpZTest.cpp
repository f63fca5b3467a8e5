// Chirp-Z transform and its inverse: both algorithms against scipy.signal.czt,
// Bluestein at n = 50000 against numpy.fft.fft, inverse round trips and the codes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fftfront/Signals.h"
#include "kestrel/transform.h"
#include "support/HostArray.h"
#include "transform/Transform.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

namespace {

using fftfront::CxFrom;
using fftfront::MaxErr;
using fftfront::RealPart;
using fftfront::SignalX;

// Of the largest output (the errors seen are below 1e-13): the powers of A and W
// carry a few units of rounding each, and Bluestein's chirps span a range that
// grows with how far |W| is from 1.
constexpr double kTol = 1e-12;

TEST(ChirpZ, BothAlgorithmsAndEntryPointsMatchScipy)
{
    for (const auto& row : kxtest::LoadTable("chirpz/czt.txt")) {
        const int n = row[0], samples = row[1];
        const bool real = row[2] != 0;
        const complexnum A{row[3], row[4]}, W{row[5], row[6]};
        const std::vector<complexnum> want = CxFrom(row, 7, samples);
        const std::vector<complexnum> x = SignalX(n);
        const std::vector<double> xr = RealPart(x);
        SCOPED_TRACE(testing::Message() << "n " << n << " samples " << samples << " real " << real << " A " << A.re
                                        << "," << A.im << " W " << W.re << "," << W.im);
        for (int algorithm = 0; algorithm < 2; ++algorithm) {
            std::vector<complexnum> y(samples);
            const errnum err = real ? qxChirpZT(xr.data(), n, algorithm, A, W, y.data(), samples)
                                    : qxCxChirpZT(x.data(), n, algorithm, A, W, y.data(), samples);
            ASSERT_EQ(err, 0) << "algorithm " << algorithm;
            EXPECT_LE(MaxErr(y, want), kTol) << "algorithm " << algorithm;
        }
        // The entry points; samples equal to n may be passed as 0.
        complexnum a = A, w = W;
        kxtest::CxArray out;
        const sizenum s = samples == n ? 0 : samples;
        if (real) {
            kxtest::RealArray hx(xr);
            EXPECT_EQ(ChirpZT_head(hx, &a, &w, s, 1, out), 0);
        } else {
            kxtest::CxArray hx(x);
            EXPECT_EQ(CxChirpZT_head(hx, &a, &w, s, 0, out), 0);
        }
        EXPECT_LE(MaxErr(out.values(), want), kTol);
    }
}

// Bluestein's chirp exponents (i - n)^2 pass 2^31 here: formed in 64 bits, the
// transform is still the DFT (seen: 6e-12 of the largest bin; int32 exponents: 0.47).
TEST(ChirpZ, BluesteinAtFiftyThousandIsTheDFT)
{
    const auto table = kxtest::LoadTable("chirpz/czt_dft50000.txt");
    const int n = table[0][0];
    const complexnum W{table[0][1], table[0][2]}, one{1.0, 0.0};
    const std::vector<complexnum> x = SignalX(n);
    std::vector<complexnum> y(n);
    ASSERT_EQ(qxCxChirpZT(x.data(), n, 1, one, W, y.data(), n), 0);
    std::vector<complexnum> got, want;
    for (size_t i = 1; i < table.size(); ++i) {
        got.push_back(y[static_cast<size_t>(table[i][0])]);
        want.push_back({table[i][1], table[i][2]});
    }
    EXPECT_LE(MaxErr(got, want), 1e-10);
    EXPECT_EQ(yvfft_CacheHead(), nullptr);
}

TEST(ChirpZ, ForwardCodesInOrder)
{
    const double nan = std::nan("");
    const complexnum ok{0.9, 0.1}, zero{0, 0}, bad{nan, 0}, inf{INFINITY, 1};
    struct Case {
        const char* what;
        int n, algorithm;
        complexnum A, W;
        errnum want;
    } cases[] = {
        {"empty", 0, 7, bad, bad, -20003},
        {"algorithm 2", 3, 2, bad, zero, -20061},
        {"A NaN before W zero", 3, 0, bad, zero, -20068},
        {"A zero before W NaN", 3, 1, zero, bad, -20141},
        {"W infinite", 3, 1, ok, inf, -20068},
        {"W zero", 3, 0, ok, zero, -20141},
    };
    const std::vector<complexnum> x = SignalX(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<complexnum> y(3, complexnum{5, 5});
        EXPECT_EQ(qxCxChirpZT(x.data(), c.n, c.algorithm, c.A, c.W, y.data(), 3), c.want);
        EXPECT_EQ(y[0].re, 5.0);
        kxtest::RealArray hx(RealPart(std::vector<complexnum>(x.begin(), x.begin() + c.n)));
        kxtest::CxArray out({{5, 5}});
        complexnum a = c.A, w = c.W;
        EXPECT_EQ(ChirpZT_head(hx, &a, &w, 3, c.algorithm, out), c.want);
        EXPECT_EQ(out.size(), 0);
    }
    // A failed resize of the output.
    kxtest::CxArray hx(x), out;
    complexnum a = ok, w = ok;
    qhInjectResizeFailure(1, 9);
    EXPECT_EQ(CxChirpZT_head(hx, &a, &w, 4, 0, out), -20001);
    qhInjectResizeFailure(0, 0);
    EXPECT_EQ(out.size(), 0);
}

// The inverse returns the n-point sequence from its m = n samples, and from m > n
// samples through the window nearest the unit circle.
TEST(InverseChirpZ, RoundTrips)
{
    const complexnum spirals[][2] = {
        // |1/A| = 0.77 and |W| = 1.04: the spiral crosses the unit circle near j = 7,
        // so for m > n the window starts inside the samples.
        {{1.3 * std::cos(0.4), 1.3 * std::sin(0.4)}, {1.04 * std::cos(-0.7), 1.04 * std::sin(-0.7)}},
        {{1.0, 0.0}, {std::cos(-2.1), std::sin(-2.1)}},
        {{1.2, -0.3}, {0.93 * std::cos(0.5), 0.93 * std::sin(0.5)}},
    };
    for (const auto& sp : spirals) {
        for (int n = 1; n <= 10; ++n) {
            for (int m : {n, n + 1, 2 * n + 5}) {
                SCOPED_TRACE(testing::Message() << "n " << n << " m " << m << " A " << sp[0].re << "," << sp[0].im);
                const std::vector<complexnum> x = SignalX(n);
                std::vector<complexnum> X(m);
                ASSERT_EQ(qxCxChirpZT(x.data(), n, 0, sp[0], sp[1], X.data(), m), 0);
                kxtest::CxArray hX(X), out;
                complexnum a = sp[0], w = sp[1];
                ASSERT_EQ(InvChirpZT_head(hX, &a, &w, m == n ? 0 : n, out), 0);
                EXPECT_LE(MaxErr(out.values(), x), 1e-9);
            }
        }
    }
    // Null y: the result overwrites x.
    const complexnum A{1.0, 0.0}, W{std::cos(-1.0), std::sin(-1.0)};
    const std::vector<complexnum> x = SignalX(4);
    std::vector<complexnum> X(4);
    ASSERT_EQ(qxCxChirpZT(x.data(), 4, 1, A, W, X.data(), 4), 0);
    ASSERT_EQ(qxInvChirpZT(X.data(), 4, A, W, nullptr, 0), 0);
    EXPECT_LE(MaxErr(X, x), 1e-12);
}

// A spiral that repeats within n points has no unique inverse: -20141 and the output
// emptied, where the weights would divide by exactly zero.
TEST(InverseChirpZ, Codes)
{
    const double nan = std::nan("");
    const complexnum one{1, 0}, minusOne{-1, 0}, zero{0, 0}, ok{0.8, 0.6}, bad{0, nan};
    struct Case {
        const char* what;
        int m, n;
        complexnum A, W;
        errnum want;
    } cases[] = {
        {"empty", 0, 0, one, ok, -20003},
        {"n above m", 3, 4, one, ok, -20008},
        {"A zero before W NaN", 3, 3, zero, bad, -20141},
        {"W NaN", 3, 0, one, bad, -20068},
        {"W = 1", 3, 3, one, one, -20141},
        {"W = -1, n = 3", 4, 3, one, minusOne, -20141},
        {"W = -1, n = 2 is fine", 2, 2, one, minusOne, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::CxArray hX(SignalX(c.m)), out({{5, 5}});
        complexnum a = c.A, w = c.W;
        EXPECT_EQ(InvChirpZT_head(hX, &a, &w, c.n, out), c.want);
        EXPECT_EQ(out.size(), c.want == 0 ? 2 : 0);
        if (c.want != -20008 && c.want != -20003) {
            std::vector<complexnum> X = SignalX(c.m), y(c.m, complexnum{5, 5});
            EXPECT_EQ(qxInvChirpZT(X.data(), c.m, c.A, c.W, y.data(), c.n), c.want);
            EXPECT_TRUE(c.want == 0 || y[0].re == 5.0);
        }
    }
    EXPECT_EQ(qxInvChirpZT(nullptr, 2, one, ok, nullptr, 3), -20008);
}

// Leja order then the coefficients of the monic polynomial (t - r0)...(t - r3),
// here (t - 1)(t + 2)(t - i)(t + i) = t^4 + t^3 - t^2 + t - 2.
TEST(InverseChirpZ, PolynomialFromRoots)
{
    std::vector<complexnum> r = {{1, 0}, {-2, 0}, {0, 1}, {0, -1}}, a(4);
    ASSERT_EQ(PolyRoots2Coefs(r.data(), 4, a.data()), 0);
    EXPECT_EQ(r[0].re, -2.0);  // the largest root first
    const double want[] = {-2, 1, -1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i].re, want[i], 1e-15) << i;
        EXPECT_NEAR(a[i].im, 0.0, 1e-15) << i;
    }
}

}  // namespace

namespace {

// Workspaces refused one at a time, through the library allocator and then the FFT
// engine's own hook: -20001, the output as it was, the plan cache empty.
TEST(ChirpZAllocationFailure, ForwardAndInverse)
{
    const std::vector<complexnum> x = SignalX(7);
    const complexnum A{1.3 * std::cos(0.4), 1.3 * std::sin(0.4)}, W{1.04 * std::cos(-0.7), 1.04 * std::sin(-0.7)};
    std::vector<complexnum> X(12);
    ASSERT_EQ(qxCxChirpZT(x.data(), 7, 0, A, W, X.data(), 12), 0);
    struct Call {
        const char* what;
        std::function<errnum(complexnum*)> run;
    } calls[] = {
        {"direct", [&](complexnum* y) { return qxCxChirpZT(x.data(), 7, 0, A, W, y, 12); }},
        {"Bluestein", [&](complexnum* y) { return qxCxChirpZT(x.data(), 7, 1, A, W, y, 12); }},
        {"inverse", [&](complexnum* y) { return qxInvChirpZT(X.data(), 12, A, W, y, 7); }},
    };
    for (const Call& c : calls)
        for (int engine = 0; engine < 2; ++engine) {
            int k = 1;
            for (; k < 50; ++k) {
                std::vector<complexnum> y(12, complexnum{5, 5});
                engine ? kx::InjectAllocFailure(k) : kx::InjectAllocFailure(k);
                const errnum err = c.run(y.data());
                engine ? kx::InjectAllocFailure(0) : kx::InjectAllocFailure(0);
                if (err == 0) break;
                EXPECT_EQ(err, -20001) << c.what << " " << k;
                EXPECT_EQ(y[0].re, 5.0) << c.what << " " << k;
                EXPECT_EQ(yvfft_CacheHead(), nullptr) << c.what << " " << k;
            }
            EXPECT_LT(k, 50) << c.what;
        }
}

}  // namespace
