// 1-D convolution and correlation, cores and entry points, both domains, against
// numpy.convolve and numpy.correlate(y, x, 'full').
#include <gtest/gtest.h>

#include <algorithm>

#include "Fixtures.h"
#include "timeSeries/TimeSeries.h"

namespace {

using namespace tst;

// Inputs are exact binary fractions, so the direct sums are exact; the FFT path is
// held to 1e-12 of the largest output.
constexpr double kTol = 1e-12;

TEST(Convolution1D, RealCoresAndEntryPointsMatchNumpy)
{
    for (const auto& row : kxtest::LoadTable("timeseries/conv1d_real.txt")) {
        const int nx = static_cast<int>(row[0]), ny = static_cast<int>(row[1]), kind = static_cast<int>(row[2]);
        const std::vector<double> x = RealPart(SignalX(nx)), y = RealPart(SignalY(ny));
        const std::vector<double> want = ReFrom(row, 3, nx + ny - 1);
        std::vector<double> direct(nx + ny - 1), fft(nx + ny - 1);
        SCOPED_TRACE(testing::Message() << "nx " << nx << " ny " << ny << " kind " << kind);
        if (kind == 0) {
            ASSERT_EQ(qxConvolve(x.data(), nx, y.data(), ny, 0, direct.data()), 0);
            ASSERT_EQ(qxConvolve(x.data(), nx, y.data(), ny, 1, fft.data()), 0);
        } else {
            ASSERT_EQ(qxCorrelate(x.data(), nx, y.data(), ny, 0, direct.data(), 0), 0);
            ASSERT_EQ(qxCorrelate(x.data(), nx, y.data(), ny, 1, fft.data(), 0), 0);
        }
        EXPECT_LE(MaxErr(direct, want), kTol);
        EXPECT_LE(MaxErr(fft, want), kTol);
        EXPECT_LE(MaxErr(fft, direct), kTol);

        // The entry points, on the FFT domain (the cores' direct sums are checked above).
        kxtest::RealArray hx(x), hy(y), hc;
        intnum domain = 1;
        errnum err = 1;
        if (kind == 0)
            EXPECT_EQ(Convolution(hx, hy, hc, &domain, &err), 0);
        else
            EXPECT_EQ(Rxy(hx, hy, hc, &domain, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_LE(MaxErr(hc.values(), want), kTol);
    }
}

TEST(Convolution1D, ComplexCoresAndEntryPointMatchNumpy)
{
    for (const auto& row : kxtest::LoadTable("timeseries/conv1d_complex.txt")) {
        const int nx = static_cast<int>(row[0]), ny = static_cast<int>(row[1]), kind = static_cast<int>(row[2]);
        const std::vector<complexnum> x = SignalX(nx), y = SignalY(ny);
        const std::vector<complexnum> want = CxFrom(row, 3, nx + ny - 1);
        SCOPED_TRACE(testing::Message() << "nx " << nx << " ny " << ny << " kind " << kind);
        std::vector<complexnum> got[2];
        for (int domain = 0; domain < 2; ++domain) {
            got[domain].resize(nx + ny - 1);
            const errnum err = kind == 0 ? qxCxConvolve(x.data(), nx, y.data(), ny, got[domain].data(), domain)
                                         : qxCxCorrelation(x.data(), nx, y.data(), ny, got[domain].data(), domain, 0);
            ASSERT_EQ(err, 0);
            EXPECT_LE(MaxErr(got[domain], want), kTol) << "domain " << domain;
        }
        EXPECT_LE(MaxErr(got[1], got[0]), kTol);

        kxtest::CxArray hx(x), hy(y), hc;
        EXPECT_EQ(CxConvolution(hx, hy, hc, 1, kind, 0), 0);
        EXPECT_LE(MaxErr(hc.values(), want), kTol);
    }
}

// Unbiased and biased norms of two constant sequences of ones and of two signals,
// against numpy (lags divided by the overlap counts, or by max(nx, ny)).
TEST(Correlation1D, UnbiasedAndBiasedNorms)
{
    for (const auto& row : kxtest::LoadTable("timeseries/correlation_norms.txt")) {
        const int nx = static_cast<int>(row[0]), ny = static_cast<int>(row[1]);
        const bool ones = row[2] == 0;
        const int norm = static_cast<int>(row[3]);
        std::vector<double> x = RealPart(SignalX(nx)), y = RealPart(SignalY(ny));
        if (ones) {
            x.assign(nx, 1.0);
            y.assign(ny, 1.0);
        }
        const std::vector<double> want = ReFrom(row, 4, nx + ny - 1);
        SCOPED_TRACE(testing::Message() << "nx " << nx << " ny " << ny << " ones " << ones << " norm " << norm);
        for (int domain = 0; domain < 2; ++domain) {
            std::vector<double> z(nx + ny - 1);
            ASSERT_EQ(qxCorrelate(x.data(), nx, y.data(), ny, domain, z.data(), norm), 0);
            EXPECT_LE(MaxErr(z, want), kTol) << "domain " << domain;

            // The complex core normalises the same way, both parts.
            std::vector<complexnum> cxv(nx), cyv(ny), cz(nx + ny - 1);
            for (int i = 0; i < nx; ++i) cxv[i] = {x[i], -2.0 * x[i]};
            for (int i = 0; i < ny; ++i) cyv[i] = {y[i], 0.0};
            ASSERT_EQ(qxCxCorrelation(cxv.data(), nx, cyv.data(), ny, cz.data(), domain, norm), 0);
            std::vector<complexnum> cwant(want.size());
            for (size_t i = 0; i < want.size(); ++i) cwant[i] = {want[i], 2.0 * want[i]};  // conj(x)
            EXPECT_LE(MaxErr(cz, cwant), kTol) << "domain " << domain;

            kxtest::RealArray hx(x), hy(y), hz;
            intnum d = domain;
            errnum err = 1;
            EXPECT_EQ(Rxy80(hx, hy, hz, &d, norm, &err), 0);
            EXPECT_EQ(err, 0);
            EXPECT_LE(MaxErr(hz.values(), want), kTol) << "domain " << domain;
        }
        if (ones && norm == 1) {
            for (double v : want) EXPECT_DOUBLE_EQ(v, 1.0);
        }
    }
}

// The autocorrelation path (same address twice, power spectrum in MultiReFFT) equals
// the cross-correlation path, is symmetric about n - 1 and peaks there.
TEST(Correlation1D, AutoCorrelationSymmetricAboutLagZero)
{
    for (int n : {1, 2, 7, 100, 257}) {
        const std::vector<double> x = RealPart(SignalX(n));
        const std::vector<double> copy = x;
        std::vector<double> cross(2 * n - 1);
        ASSERT_EQ(qxCorrelate(x.data(), n, copy.data(), n, 0, cross.data(), 0), 0);

        kxtest::RealArray h(x);
        errnum err = 1;
        EXPECT_EQ(AutoCorrelation(h, &err), 0);
        EXPECT_EQ(err, 0);
        ASSERT_EQ(h.size(), 2 * n - 1);
        const std::vector<double> a = h.values();
        EXPECT_LE(MaxErr(a, cross), kTol) << n;
        for (int m = 1; m < n; ++m) {
            EXPECT_NEAR(a[n - 1 + m], a[n - 1 - m], 1e-12 * a[n - 1]) << n << " lag " << m;
            EXPECT_LE(std::fabs(a[n - 1 + m]), a[n - 1]);
        }
        // Biased: divided by n.
        kxtest::RealArray hb(x);
        EXPECT_EQ(AutoCorrelation80(hb, 2, &err), 0);
        EXPECT_NEAR(hb[n - 1], cross[n - 1] / n, 1e-12 * cross[n - 1]);
    }
}

// One array passed as both x and y with different counts (a prefix against the
// whole) is a cross-correlation, not the autocorrelation: every lag of numpy's
// result, on both domains, with nothing written past nx + ny - 1 values.
TEST(Correlation1D, SameArrayWithDifferentCounts)
{
    for (const auto& row : kxtest::LoadTable("timeseries/correlation_prefix.txt")) {
        const int nx = static_cast<int>(row[0]), ny = static_cast<int>(row[1]);
        const std::vector<double> x = RealPart(SignalX(std::max(nx, ny)));
        const std::vector<double> want = ReFrom(row, 2, nx + ny - 1);
        for (int domain = 0; domain < 2; ++domain) {
            std::vector<double> z(nx + ny - 1, 7.0);
            ASSERT_EQ(qxCorrelate(x.data(), nx, x.data(), ny, domain, z.data(), 0), 0);
            EXPECT_LE(MaxErr(z, want), kTol) << "nx " << nx << " ny " << ny << " domain " << domain;
        }
    }
}

TEST(Convolution1D, UnitImpulseAndSingleValues)
{
    const std::vector<double> y = RealPart(SignalY(31));
    const double one = 1.0, two = 2.0;
    for (int domain = 0; domain < 2; ++domain) {
        std::vector<double> c(31);
        ASSERT_EQ(qxConvolve(&one, 1, y.data(), 31, domain, c.data()), 0);
        EXPECT_LE(MaxErr(c, y), domain == 0 ? 0.0 : 1e-14);
        double z = 0;
        ASSERT_EQ(qxCorrelate(&two, 1, &one, 1, domain, &z, 1), 0);
        EXPECT_EQ(z, 2.0);
        const complexnum a{1.0, 2.0}, b{3.0, -1.0};
        complexnum p{}, r{};
        ASSERT_EQ(qxCxConvolve(&a, 1, &b, 1, &p, domain), 0);
        ASSERT_EQ(qxCxCorrelation(&a, 1, &b, 1, &r, domain, 0), 0);
        EXPECT_NEAR(p.re, 5.0, 1e-15);  // (1+2i)(3-i) = 5 + 5i
        EXPECT_NEAR(p.im, 5.0, 1e-15);
        EXPECT_NEAR(r.re, 1.0, 1e-15);  // (1-2i)(3-i) = 1 - 7i
        EXPECT_NEAR(r.im, -7.0, 1e-15);
    }
}

}  // namespace
