#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "KernelTables.h"

using fftk::ComplexKernels;
using fftk::RandomValues;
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

// Promised accuracy: a few units in the last place, growing with log N.
double Tolerance(int n) { return 4.0 * DBL_EPSILON * std::log2(static_cast<double>(n)); }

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
