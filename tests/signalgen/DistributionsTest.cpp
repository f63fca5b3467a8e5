// The noise generators' laws on 10^5 samples of fixed seeds (chi-square against
// scipy.stats bins and thresholds), their special paths, the periodic noise's
// spectrum, and the parameters and states that would never end a rejection loop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kestrel/signalgen.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::Array1D;
using kxtest::RealArray;

namespace {

const sizenum kSamples = 100000;

// Chi-square statistic of samples over a table "threshold / lo hi prob" rows;
// expects it below the table's 0.999 quantile.
void ExpectLaw(const std::string& table, const std::vector<double>& x)
{
    SCOPED_TRACE(table);
    auto rows = kxtest::LoadTable("signalgen/" + table);
    ASSERT_EQ(x.size(), static_cast<size_t>(kSamples));
    const double threshold = rows[0][0];
    std::vector<double> lo, counts;
    for (size_t r = 1; r < rows.size(); ++r) lo.push_back(rows[r][0]);
    counts.assign(lo.size(), 0.0);
    for (double v : x) {
        ASSERT_FALSE(std::isnan(v));
        size_t b = std::upper_bound(lo.begin(), lo.end(), v) - lo.begin();
        ASSERT_GT(b, 0u);
        counts[b - 1] += 1;
    }
    double chi2 = 0;
    for (size_t b = 0; b < counts.size(); ++b) {
        const double e = rows[b + 1][2] * kSamples;
        chi2 += (counts[b] - e) * (counts[b] - e) / e;
    }
    EXPECT_LT(chi2, threshold);
}

std::vector<double> Binomial(intnum N, double p, intnum seed)
{
    RNGState st{0, 0, 0};
    binomialDevState bs{};
    Array1D<UInt1D> x;
    EXPECT_EQ(BinomialNoiseH(x, kSamples, N, p, seed, &st, &bs), 0);
    return std::vector<double>(x.data(), x.data() + x.size());
}

std::vector<double> Poisson(double m, intnum seed)
{
    RNGState st{0, 0, 0};
    RealArray x;
    EXPECT_EQ(PoissonNoiseH(x, kSamples, m, seed, &st), 0);
    return x.values();
}

std::vector<double> Erlang(intnum k, intnum seed)
{
    RNGState st{0, 0, 0};
    RealArray x;
    EXPECT_EQ(GammaNoiseH(x, kSamples, k, seed, &st), 0);
    return x.values();
}

}  // namespace

TEST(NoiseLaws, UniformAndNormal)
{
    RNGState st{0, 0, 0};
    RealArray x;
    sizenum n = kSamples;
    floatnum amp = -2;  // a negative amplitude spans the same interval
    intnum seed = 12345;
    errnum err;
    ASSERT_EQ(white(x, &n, &amp, &seed, &err, &st), 0);
    std::vector<double> v = x.values();
    for (double& d : v) d = -d;
    ExpectLaw("dist_white.txt", v);

    gaussDevState g{0, 0};
    floatnum sd = 1.5;
    seed = 271828;
    ASSERT_EQ(Gauss(x, &n, &sd, &seed, &err, &st, &g), 0);
    ExpectLaw("dist_gauss.txt", x.values());
}

TEST(NoiseLaws, BinomialEveryPath)
{
    // counting (N <= 24), waiting times (mean < 1), rejection, mirrored (p > 0.5)
    ExpectLaw("dist_binom_10_0.3.txt", Binomial(10, 0.3, 11));
    ExpectLaw("dist_binom_24_0.55.txt", Binomial(24, 0.55, 12));
    ExpectLaw("dist_binom_100_0.005.txt", Binomial(100, 0.005, 13));
    ExpectLaw("dist_binom_300_0.002.txt", Binomial(300, 0.002, 14));
    ExpectLaw("dist_binom_100_0.3.txt", Binomial(100, 0.3, 15));
    ExpectLaw("dist_binom_60_0.8.txt", Binomial(60, 0.8, 16));
    ExpectLaw("dist_binom_1000_0.5.txt", Binomial(1000, 0.5, 17));
}

TEST(NoiseLaws, PoissonBothMethods)
{
    ExpectLaw("dist_poisson_0.5.txt", Poisson(0.5, 21));
    ExpectLaw("dist_poisson_4.txt", Poisson(4, 22));
    ExpectLaw("dist_poisson_11.5.txt", Poisson(11.5, 23));
    ExpectLaw("dist_poisson_12.txt", Poisson(12, 24));  // the rejection method from 12
    ExpectLaw("dist_poisson_40.txt", Poisson(40, 25));
    ExpectLaw("dist_poisson_1000.txt", Poisson(1000, 26));
}

TEST(NoiseLaws, ErlangBothMethods)
{
    ExpectLaw("dist_erlang_1.txt", Erlang(1, 31));
    ExpectLaw("dist_erlang_3.txt", Erlang(3, 32));
    ExpectLaw("dist_erlang_5.txt", Erlang(5, 33));  // the last product of fractions
    ExpectLaw("dist_erlang_6.txt", Erlang(6, 34));  // the first rejection order
    ExpectLaw("dist_erlang_20.txt", Erlang(20, 35));
}

TEST(NoiseEdges, DegenerateParameters)
{
    RNGState st{0, 0, 0};
    binomialDevState bs{};
    Array1D<UInt1D> b;
    for (intnum N : {0, 7, 25, 1000}) {
        SCOPED_TRACE(N);
        ASSERT_EQ(BinomialNoiseH(b, 50, N, 0.0, 3, &st, &bs), 0);
        for (uint32_t v : b.values()) EXPECT_EQ(v, 0u);
        ASSERT_EQ(BinomialNoiseH(b, 50, N, 1.0, 3, &st, &bs), 0);
        for (uint32_t v : b.values()) EXPECT_EQ(v, static_cast<uint32_t>(N));
    }
    RealArray x;
    ASSERT_EQ(PoissonNoiseH(x, 50, 0.0, 3, &st), 0);
    for (double v : x.values()) EXPECT_EQ(v, 0.0);
}

// An all-zero state (the host's default cluster, continued with seed <= 0) makes
// every fraction 0: white noise is -amp throughout, the polar Gaussian method and
// the gamma rejection from order 6 would never end and report -20061 instead.
TEST(NoiseEdges, AllZeroState)
{
    RNGState st{0, 0, 0};
    RealArray x{1, 2};
    sizenum n = 4;
    floatnum amp = 1.5;
    intnum seed = 0;
    errnum err;
    ASSERT_EQ(white(x, &n, &amp, &seed, &err, &st), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(x.values(), (std::vector<double>{-1.5, -1.5, -1.5, -1.5}));

    gaussDevState g{0, 0};
    floatnum sd = 1;
    seed = -4;
    ASSERT_EQ(Gauss(x, &n, &sd, &seed, &err, &st, &g), 0);
    EXPECT_EQ(err, -20061);
    EXPECT_EQ(x.size(), 0);

    RealArray y{1};
    EXPECT_EQ(GammaNoiseH(y, 4, 6, 0, &st), -20061);
    EXPECT_EQ(y.size(), 0);
    EXPECT_EQ(GammaNoiseH(y, 4, 5, 0, &st), 0);  // a product of zeros: +Inf, no loop
    for (double v : y.values()) EXPECT_EQ(v, std::numeric_limits<double>::infinity());
    // The other generators end on the zero state.
    binomialDevState bs{};
    Array1D<UInt1D> b;
    EXPECT_EQ(BinomialNoiseH(b, 4, 100, 0.4, 0, &st, &bs), 0);
    EXPECT_EQ(PoissonNoiseH(y, 4, 30, 0, &st), 0);
    // A positive seed revives the state.
    EXPECT_EQ(GammaNoiseH(y, 4, 6, 9, &st), 0);
}

// NaN and infinite parameters pass "p < 0 or p > 1" and "mean < 0" and would hang
// the rejection loops: refused with -20061.
TEST(NoiseEdges, NonFiniteParametersRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    RNGState st{0, 0, 0};
    binomialDevState bs{};
    for (double p : {nan, -inf, inf, -0.1, 1.1}) {
        Array1D<UInt1D> b{5};
        EXPECT_EQ(BinomialNoiseH(b, 4, 100, p, 1, &st, &bs), -20061) << p;
        EXPECT_EQ(b.size(), 0);
    }
    for (double m : {nan, inf, -1.0}) {
        RealArray x{5};
        EXPECT_EQ(PoissonNoiseH(x, 4, m, 1, &st), -20061) << m;
        EXPECT_EQ(x.size(), 0);
    }
}

// |DFT| = n*A/2 in bins 1..h, zero DC and Nyquist: one cosine of amplitude A per
// frequency, period n. The DFT is taken here directly in long double.
TEST(PeriodicNoise, SpectrumMagnitudes)
{
    for (sizenum n : {1, 2, 3, 4, 31, 64, 100}) {
        SCOPED_TRACE(n);
        RNGState st{0, 0, 0};
        RealArray x;
        floatnum a = 0.75;
        intnum seed = 99;
        errnum err = 1;
        sizenum len = n;
        ASSERT_EQ(PeriodNoise(&len, &a, &seed, x, &err, &st), 0);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(x.size(), n);
        const long double pi = 3.141592653589793238462643383279502884L;
        const sizenum h = n % 2 == 0 ? n / 2 - 1 : (n - 1) / 2;
        for (sizenum k = 0; k <= n / 2; ++k) {
            long double re = 0, im = 0;
            for (sizenum t = 0; t < n; ++t) {
                const long double ang = -2 * pi * ((static_cast<long long>(k) * t) % n) / n;
                re += x[t] * std::cos(ang);
                im += x[t] * std::sin(ang);
            }
            const double mag = static_cast<double>(std::sqrt(re * re + im * im));
            if (k >= 1 && k <= h)
                EXPECT_NEAR(mag, n * a / 2, 1e-9 * n * a / 2) << k;
            else
                EXPECT_NEAR(mag, 0.0, 1e-12 * n) << k;
        }
        if (n <= 2) {
            for (double v : x.values()) EXPECT_EQ(v, 0.0);
        }
    }
}
