#include <gtest/gtest.h>

#include <cmath>

#include "KernelTables.h"

using fftk::ComplexKernels;
using fftk::RandomValues;
using fftk::Tolerance;
using fftk::ReferenceDFT;

namespace {

// Normwise relative error of a computed spectrum against the long-double reference.
double SpectrumError(const std::vector<double>& yr, const std::vector<double>& yi,
                     const std::vector<std::complex<long double>>& ref)
{
    long double num = 0, den = 0;
    for (size_t k = 0; k < ref.size(); ++k) {
        num += std::norm(std::complex<long double>(yr[k], yi[k]) - ref[k]);
        den += std::norm(ref[k]);
    }
    return static_cast<double>(std::sqrt(num / den));
}


}  // namespace

TEST(ComplexKernels, MatchDirectSumOnRandomInput)
{
    std::mt19937_64 gen(20261226);
    for (const auto& kc : ComplexKernels()) {
        for (int trial = 0; trial < 4; ++trial) {
            auto xr = RandomValues(gen, kc.n), xi = RandomValues(gen, kc.n);
            const auto ref = ReferenceDFT(xr, xi);
            std::vector<double> yr(kc.n), yi(kc.n);
            auto cr = xr, ci = xi;
            kc.fn(cr.data(), ci.data(), yr.data(), yi.data(), 1, 1);
            EXPECT_LE(SpectrumError(yr, yi, ref), Tolerance(kc.n)) << "N = " << kc.n;
            EXPECT_EQ(cr, xr) << "input changed, N = " << kc.n;
            EXPECT_EQ(ci, xi) << "input changed, N = " << kc.n;
        }
    }
}

TEST(ComplexKernels, SingleToneLandsOnItsBin)
{
    // x_j = e^(2 pi i j m / N) has all its energy at k = m: checks the forward sign.
    const long double pi = 3.141592653589793238462643383279502884L;
    for (const auto& kc : ComplexKernels()) {
        for (int m : {1, kc.n - 2}) {
            std::vector<double> xr(kc.n), xi(kc.n), yr(kc.n), yi(kc.n);
            for (int j = 0; j < kc.n; ++j) {
                const long double a = 2 * pi * ((j * m) % kc.n) / kc.n;
                xr[j] = static_cast<double>(std::cos(a));
                xi[j] = static_cast<double>(std::sin(a));
            }
            kc.fn(xr.data(), xi.data(), yr.data(), yi.data(), 1, 1);
            for (int k = 0; k < kc.n; ++k) {
                EXPECT_NEAR(yr[k], k == m ? kc.n : 0.0, 1e-13) << "N = " << kc.n << " k = " << k;
                EXPECT_NEAR(yi[k], 0.0, 1e-13) << "N = " << kc.n << " k = " << k;
            }
        }
    }
}

TEST(ComplexKernels, InPlaceEqualsOutOfPlaceAndGapsKeepTheirValues)
{
    std::mt19937_64 gen(7);
    const double sentinel = -777.25;
    for (const auto& kc : ComplexKernels()) {
        for (int stride : {1, 3}) {
            const size_t len = static_cast<size_t>(kc.n) * stride;
            auto xr = RandomValues(gen, len), xi = RandomValues(gen, len);
            for (size_t p = 0; p < len; ++p)
                if (p % stride) xr[p] = xi[p] = sentinel;
            std::vector<double> yr(len, sentinel), yi(len, sentinel);
            auto cr = xr, ci = xi;
            kc.fn(cr.data(), ci.data(), yr.data(), yi.data(), stride, stride);
            kc.fn(xr.data(), xi.data(), xr.data(), xi.data(), stride, stride);
            EXPECT_EQ(xr, yr) << "N = " << kc.n << " stride " << stride;
            EXPECT_EQ(xi, yi) << "N = " << kc.n << " stride " << stride;
            for (size_t p = 0; p < len; ++p)
                if (p % stride) {
                    ASSERT_EQ(xr[p], sentinel) << "N = " << kc.n;
                }
        }
    }
}

TEST(ComplexKernels, DifferentStridesTouchOnlyTheirPositions)
{
    // Input stride 3, output stride 5: output must equal the unit-stride result and
    // nothing else may change in either pair of arrays.
    std::mt19937_64 gen(11);
    const double sentinel = 31.5;
    for (const auto& kc : ComplexKernels()) {
        const int n = kc.n;
        auto ur = RandomValues(gen, n), ui = RandomValues(gen, n);
        std::vector<double> wr(n), wi(n);
        auto tr = ur, ti = ui;
        kc.fn(tr.data(), ti.data(), wr.data(), wi.data(), 1, 1);
        std::vector<double> xr(3 * n, sentinel), xi(3 * n, sentinel), yr(5 * n, sentinel), yi(5 * n, sentinel);
        for (int j = 0; j < n; ++j) {
            xr[3 * j] = ur[j];
            xi[3 * j] = ui[j];
        }
        const auto xr0 = xr, xi0 = xi;
        kc.fn(xr.data(), xi.data(), yr.data(), yi.data(), 3, 5);
        EXPECT_EQ(xr, xr0);
        EXPECT_EQ(xi, xi0);
        for (int p = 0; p < 5 * n; ++p) {
            ASSERT_EQ(yr[p], p % 5 ? sentinel : wr[p / 5]) << "N = " << n << " position " << p;
            ASSERT_EQ(yi[p], p % 5 ? sentinel : wi[p / 5]) << "N = " << n << " position " << p;
        }
    }
}

TEST(ComplexKernels, ImpulseAtZeroGivesExactOnes)
{
    // Every output is built on Y_0; with x_0 = 1 alone all products vanish exactly.
    for (const auto& kc : ComplexKernels()) {
        std::vector<double> xr(kc.n, 0.0), xi(kc.n, 0.0), yr(kc.n, 5.0), yi(kc.n, 5.0);
        xr[0] = 1.0;
        kc.fn(xr.data(), xi.data(), yr.data(), yi.data(), 1, 1);
        EXPECT_EQ(yr, std::vector<double>(kc.n, 1.0)) << "N = " << kc.n;
        EXPECT_EQ(yi, std::vector<double>(kc.n, 0.0)) << "N = " << kc.n;
    }
}

TEST(ComplexKernels, PrimeKernelsPairTheirOutputs)
{
    // Y_k and Y_(N-k) of a prime kernel come from the same cosine and sine sums:
    // real input gives exact conjugates, and a NaN anywhere in the real parts
    // reaches every output through Y_0.
    std::mt19937_64 gen(41);
    for (const auto& kc : ComplexKernels()) {
        const int n = kc.n;
        const bool rader = n == 7 || n == 11 || n == 13 || n == 17 || n == 19 || n == 29 || n == 31 || n == 37 ||
                           n == 41 || n == 43;
        if (!rader) continue;
        auto xr = RandomValues(gen, n);
        std::vector<double> xi(n, 0.0), yr(n), yi(n);
        kc.fn(xr.data(), xi.data(), yr.data(), yi.data(), 1, 1);
        EXPECT_EQ(yi[0], 0.0) << "N = " << n;
        for (int k = 1; k < n; ++k) {
            EXPECT_EQ(yr[k], yr[n - k]) << "N = " << n << " k = " << k;
            EXPECT_EQ(yi[k], -yi[n - k]) << "N = " << n << " k = " << k;
        }
        xr[1 + static_cast<int>(gen() % (n - 1))] = std::nan("");
        kc.fn(xr.data(), xi.data(), yr.data(), yi.data(), 1, 1);
        for (int k = 0; k < n; ++k) EXPECT_TRUE(std::isnan(yr[k])) << "N = " << n << " k = " << k;
    }
}

TEST(ComplexKernels, FlatInputLeavesOnlyBinZero)
{
    // x_j = c for every j: Y_0 = N c and every other bin is exactly 0, so what they hold
    // is rounding alone. In the Rader-order prime kernels (7 to 43) it must stay at the
    // size of c, not of N c: the part all bins share is x_0 - S / (N - 1), which cancels
    // to 0 here.
    const auto rader = [](int n) { return n == 7 || n == 11 || n == 13 || n == 17 || n == 19 || n == 29 ||
                                          n == 31 || n == 37 || n == 41 || n == 43; };
    const double values[][2] = {{1.0, 0.0}, {0.0, -1.0}, {0.7316422159, -0.2918054473}, {-3.1e5, 1.7e-3},
                                {2.2250738585072014e-300, 1e-290}};
    for (const auto& kc : ComplexKernels()) {
        const int n = kc.n;
        if (!rader(n)) continue;
        for (const auto& c : values) {
            std::vector<double> xr(n, c[0]), xi(n, c[1]), yr(n), yi(n);
            kc.fn(xr.data(), xi.data(), yr.data(), yi.data(), 1, 1);
            const double size = std::hypot(c[0], c[1]);
            EXPECT_NEAR(yr[0], n * c[0], 2 * DBL_EPSILON * n * size) << "N = " << n;
            EXPECT_NEAR(yi[0], n * c[1], 2 * DBL_EPSILON * n * size) << "N = " << n;
            double worst = 0;
            for (int k = 1; k < n; ++k) worst = std::fmax(worst, std::hypot(yr[k], yi[k]));
            EXPECT_LE(worst, 2 * DBL_EPSILON * size) << "N = " << n << " c = " << c[0] << " " << c[1];
        }
    }
    for (const auto& kc : fftk::SingleKernels()) {
        const int n = kc.n;
        if (!rader(n)) continue;
        for (const auto& c : values) {
            std::vector<double> x(n, c[0]), y(n);
            kc.fn(x.data(), y.data(), 1, 1);
            EXPECT_NEAR(y[0], n * c[0], 2 * DBL_EPSILON * n * std::fabs(c[0])) << "N = " << n;
            double worst = 0;
            for (int k = 1; k < n; ++k) worst = std::fmax(worst, std::fabs(y[k]));
            EXPECT_LE(worst, 2 * DBL_EPSILON * std::fabs(c[0])) << "real, N = " << n << " c = " << c[0];
        }
    }
}
