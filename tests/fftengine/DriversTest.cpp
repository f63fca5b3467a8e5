#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <set>
#include <vector>

#include "FftTestSupport.h"
#include "support/Table.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_steps.h"

namespace {

using fftt::Lcg;
using fftt::Tol;

struct Row {
    int n;
    std::vector<double> v;
};

std::vector<Row> LoadDrivers()
{
    std::vector<Row> rows;
    for (auto& r : kxtest::LoadTable("fftengine/drivers.txt")) rows.push_back({(int)r[0], {r.begin() + 1, r.end()}});
    return rows;
}

// Runs the four drivers on the table's inputs for length n and compares the weighted
// sums, norms and bin 1 with numpy's. Complex data alternate between interleaved
// (stride 2) and split (stride 1) layouts; the round trips come back to the inputs.
void CheckLength(const Row& row)
{
    const int n = row.n;
    SCOPED_TRACE(n);
    const std::vector<double>& w = row.v;
    Lcg g(n);
    std::vector<double> xr = g.take(n), xi = g.take(n), xre = g.take(n), hin = g.take(n);
    Lcg wg(n + 7777777);
    std::vector<double> wr = wg.take(n), wi = wg.take(n);
    const double tol = Tol(n);
    const double wn = std::sqrt(std::inner_product(wr.begin(), wr.end(), wr.begin(), 0.0) +
                                std::inner_product(wi.begin(), wi.end(), wi.begin(), 0.0));
    yvfft_table* t = create_yvfft_table(n);
    ASSERT_NE(t, nullptr);

    // Complex forward from interleaved input for odd n, into interleaved output for even n.
    const int is = (n % 2) ? 2 : 1, os = (n % 2) ? 1 : 2;
    std::vector<double> xin(2 * n * is), out(2 * n * os);
    double* inRe = xin.data();
    double* inIm = is == 2 ? xin.data() + 1 : xin.data() + n;
    double* oRe = out.data();
    double* oIm = os == 2 ? out.data() + 1 : out.data() + n;
    for (int k = 0; k < n; ++k) {
        inRe[k * is] = xr[k];
        inIm[k * is] = xi[k];
    }
    auto project = [&](double* re, double* im, int s, double* pr, double* pi, double* nn) {
        *pr = *pi = *nn = 0;
        for (int k = 0; k < n; ++k) {
            *pr += re[k * s] * wr[k] - im[k * s] * wi[k];
            *pi += re[k * s] * wi[k] + im[k * s] * wr[k];
            *nn += re[k * s] * re[k * s] + im[k * s] * im[k * s];
        }
    };
    double pr, pi, nn;
    ASSERT_EQ(CxYVFFT(t, inRe, inIm, oRe, oIm, is, os, n), 0);
    project(oRe, oIm, os, &pr, &pi, &nn);
    double scale = std::sqrt(w[2]);
    EXPECT_LE(std::hypot(pr - w[0], pi - w[1]), tol * scale * wn);
    EXPECT_NEAR(nn, w[2], 2 * tol * w[2]);
    int b = n > 1 ? 1 : 0;
    EXPECT_LE(std::hypot(oRe[b * os] - w[3], oIm[b * os] - w[4]), tol * scale);
    // Round trip: the inverse of the spectrum is the input.
    std::vector<double> back(2 * n);
    ASSERT_EQ(InvCxYVFFT(t, oRe, oIm, back.data(), back.data() + n, os, 1, n), 0);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(back[k], xr[k], tol);
        EXPECT_NEAR(back[n + k], xi[k], tol);
    }

    // Complex inverse.
    ASSERT_EQ(InvCxYVFFT(t, inRe, inIm, oRe, oIm, is, os, n), 0);
    project(oRe, oIm, os, &pr, &pi, &nn);
    scale = std::sqrt(w[7]);
    EXPECT_LE(std::hypot(pr - w[5], pi - w[6]), tol * scale * wn);
    EXPECT_NEAR(nn, w[7], 2 * tol * w[7]);

    // Real forward and its round trip (the inverse consumes its input).
    std::vector<double> hc(n), y(n);
    ASSERT_EQ(ReYVFFT(t, xre.data(), hc.data(), 1, 1, n), 0);
    double p = 0, hn = 0, rn = 0;
    for (int k = 0; k < n; ++k) {
        p += hc[k] * wr[k];
        hn += hc[k] * hc[k];
        rn += wr[k] * wr[k];
    }
    EXPECT_LE(std::fabs(p - w[8]), tol * std::sqrt(w[9]) * std::sqrt(rn));
    EXPECT_NEAR(hn, w[9], 2 * tol * w[9]);
    EXPECT_NEAR(hc[b], w[10], tol * std::sqrt(w[9]));
    ASSERT_EQ(InvReYVFFT(t, hc.data(), y.data(), 1, 1, n), 0);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(y[k], xre[k], tol);

    // Real inverse, strided: output every second element, input every third.
    std::vector<double> hs(3 * n, 0.0), ys(2 * n, 5.0);
    for (int k = 0; k < n; ++k) hs[3 * k] = hin[k];
    ASSERT_EQ(InvReYVFFT(t, hs.data(), ys.data(), 3, 2, n), 0);
    p = 0, hn = 0;
    for (int k = 0; k < n; ++k) {
        p += ys[2 * k] * wr[k];
        hn += ys[2 * k] * ys[2 * k];
        EXPECT_EQ(ys[2 * k + 1], 5.0);
    }
    EXPECT_LE(std::fabs(p - w[11]), tol * std::sqrt(w[12]) * std::sqrt(rn));
    EXPECT_NEAR(hn, w[12], 2 * tol * w[12] + 1e-300);
    destroy_yvfft_table(t);
}

TEST(FftDrivers, EveryLengthUpTo1200MatchesNumpy)
{
    std::set<int> seen;
    for (const Row& r : LoadDrivers())
        if (r.n <= 1200 && seen.insert(r.n).second) {
            CheckLength(r);
            if (HasFailure()) break;
        }
    EXPECT_EQ(seen.size(), 1200u);
}

TEST(FftDrivers, LongAndPrimeHeavyLengthsMatchNumpy)
{
    for (const Row& r : LoadDrivers())
        if (r.n > 1200) CheckLength(r);
}

TEST(FftDrivers, PlanOfAnotherLengthWritesNothing)
{
    yvfft_table* t = create_yvfft_table(8);
    std::vector<double> x(32, 1.0), y(32, 7.0);
    EXPECT_EQ(CxYVFFT(t, x.data(), x.data() + 16, y.data(), y.data() + 16, 1, 1, 16), -1);
    EXPECT_EQ(InvCxYVFFT(t, x.data(), x.data() + 16, y.data(), y.data() + 16, 1, 1, 16), -1);
    EXPECT_EQ(ReYVFFT(t, x.data(), y.data(), 1, 1, 16), -20999);
    EXPECT_EQ(InvReYVFFT(t, x.data(), y.data(), 1, 1, 16), -20999);
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(y[k], 7.0);
        EXPECT_EQ(x[k], 1.0);
    }
    destroy_yvfft_table(t);
}

TEST(FftDrivers, SmallRealSpectra)
{
    struct Case {
        std::vector<double> x, hc;
    } cases[] = {
        {{3, 5}, {8, -2}},
        {{1, 0, 0, 0}, {1, 1, 1, 0}},
        {{0, 1, 0, 0}, {1, 0, -1, -1}},
        {{2.5}, {2.5}},
    };
    for (const Case& c : cases) {
        int n = (int)c.x.size();
        yvfft_table* t = create_yvfft_table(n);
        std::vector<double> y(n);
        ASSERT_EQ(ReYVFFT(t, const_cast<double*>(c.x.data()), y.data(), 1, 1, n), 0);
        for (int k = 0; k < n; ++k) EXPECT_NEAR(y[k], c.hc[k], 1e-15) << n << " " << k;
        std::vector<double> re{4.0}, im{-3.0}, yr(1), yi(1);
        if (n == 1) {
            ASSERT_EQ(InvCxYVFFT(t, re.data(), im.data(), yr.data(), yi.data(), 1, 1, 1), 0);
            EXPECT_EQ(yr[0], 4.0);
            EXPECT_EQ(yi[0], -3.0);
        }
        destroy_yvfft_table(t);
    }
}

// The steps load and store interleaved data (im right after re, as host arrays hold
// them) in their own way; every layout must give the split result bit for bit and
// leave the input as it was. Buffers hold exactly the values a layout spans, so the
// sanitizer build sees any access past either end.
TEST(FftDrivers, InterleavedAndStridedDataGiveTheSplitResultBitForBit)
{
    const int lengths[] = {4,        12,        48,           280,           990,       2912,  5814,
                           28768,    65231,     210,          1024,          1000,      15015, 32768,
                           3 << 14,  100000,    10007,        2162,          65536,     2 * 3 * 4 * 41};
    enum Kind { kSplit, kReIm, kImRe };  // separate arrays, im right after re, re right after im
    struct Layout {
        Kind in, out;
        int istride, ostride, ioff, ooff;  // ioff, ooff: doubles before the first value
    };
    const Layout layouts[] = {
        {kReIm, kReIm, 2, 2, 0, 0},  // host arrays, 16-byte aligned
        {kReIm, kReIm, 2, 2, 1, 1},  // and on an odd double
        {kSplit, kSplit, 2, 2, 0, 0},
        {kReIm, kReIm, 6, 2, 3, 0},  // interleaved with gaps
        {kReIm, kReIm, 2, 4, 0, 1},
        {kReIm, kSplit, 2, 1, 1, 0},  // interleaved on one side only
        {kSplit, kReIm, 1, 2, 0, 1},
        {kImRe, kImRe, 2, 2, 1, 0},  // adjacent parts the other way round take the split path
    };
    // One complex array of n values at the given stride: a single buffer when the parts
    // are adjacent, two otherwise.
    struct Place {
        std::vector<double> a, b;
        double *re, *im;
        Place(Kind k, int n, int stride, int off)
        {
            const size_t span = (size_t)off + (size_t)stride * (n - 1) + 1;
            a.assign(k == kSplit ? span : span + 1, 0.0);
            if (k == kSplit) b.assign(span, 0.0);
            re = a.data() + off + (k == kImRe);
            im = k == kSplit ? b.data() + off : k == kReIm ? re + 1 : re - 1;
        }
    };
    for (int n : lengths) {
        SCOPED_TRACE(n);
        Lcg g(n);
        const std::vector<double> xr = g.take(n), xi = g.take(n);
        yvfft_table* t = create_yvfft_table(n);
        ASSERT_NE(t, nullptr);
        for (bool inverse : {false, true}) {
            auto run = inverse ? InvCxYVFFT : CxYVFFT;
            std::vector<double> ar = xr, ai = xi, yr(n), yi(n);
            ASSERT_EQ(run(t, ar.data(), ai.data(), yr.data(), yi.data(), 1, 1, n), 0);
            for (size_t li = 0; li < sizeof layouts / sizeof layouts[0]; ++li) {
                const Layout& l = layouts[li];
                SCOPED_TRACE(li);
                Place x(l.in, n, l.istride, l.ioff), y(l.out, n, l.ostride, l.ooff);
                for (int k = 0; k < n; ++k) {
                    x.re[(size_t)k * l.istride] = xr[k];
                    x.im[(size_t)k * l.istride] = xi[k];
                }
                ASSERT_EQ(run(t, x.re, x.im, y.re, y.im, l.istride, l.ostride, n), 0);
                int bad = 0, touched = 0;
                for (int k = 0; k < n; ++k) {
                    const size_t i = (size_t)k * l.istride, o = (size_t)k * l.ostride;
                    if (std::memcmp(&y.re[o], &yr[k], sizeof(double)) != 0 ||
                        std::memcmp(&y.im[o], &yi[k], sizeof(double)) != 0)
                        ++bad;
                    if (x.re[i] != xr[k] || x.im[i] != xi[k]) ++touched;
                }
                EXPECT_EQ(bad, 0) << "inverse " << inverse;
                EXPECT_EQ(touched, 0) << "inverse " << inverse;
            }
        }
        destroy_yvfft_table(t);
    }
}

// The real inverse scales and mixes unit-stride data two pairs a vector, strided data
// one value at a time: both must give the same bits, the Hartley mix alone too (odd and
// even lengths, pair counts leaving a pair after the vectors or none). Buffers hold
// exactly the values a layout spans.
TEST(FftDrivers, RealInverseAtUnitStrideIsTheStridedOneBitForBit)
{
    const int lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 31, 64, 97, 1000, 1024, 4097, 65536};
    for (int n : lengths) {
        SCOPED_TRACE(n);
        Lcg g(7 * n);
        const std::vector<double> x = g.take(n);
        yvfft_table* t = create_yvfft_table(n);
        ASSERT_NE(t, nullptr);
        std::vector<double> a = x, y(n), s(3 * (size_t)(n - 1) + 1, 0.0), ys(2 * (size_t)(n - 1) + 1, 0.0);
        for (int k = 0; k < n; ++k) s[3 * (size_t)k] = x[k];
        ASSERT_EQ(InvReYVFFT(t, a.data(), y.data(), 1, 1, n), 0);
        ASSERT_EQ(InvReYVFFT(t, s.data(), ys.data(), 3, 2, n), 0);
        int bad = 0;
        for (int k = 0; k < n; ++k) bad += std::memcmp(&y[k], &ys[2 * (size_t)k], sizeof(double)) != 0;
        EXPECT_EQ(bad, 0);
        a = x;
        for (int k = 0; k < n; ++k) s[3 * (size_t)k] = x[k];
        HartleyMix(a.data(), 1, n);
        HartleyMix(s.data(), 3, n);
        bad = 0;
        for (int k = 0; k < n; ++k) bad += std::memcmp(&a[k], &s[3 * (size_t)k], sizeof(double)) != 0;
        EXPECT_EQ(bad, 0) << "the mix alone";
        destroy_yvfft_table(t);
    }
}

}  // namespace
