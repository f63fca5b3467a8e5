// Fresh random Butterworth designs (sampling rates 1e-3 to 1e6, edges near 0 and near
// fs/2, narrow and very wide bands, orders up to 24) against scipy.signal.butter, and the
// converted structures against the native ones, through their responses on a uniform
// grid and densely around each band edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "Design.h"

namespace {
using namespace iird;

struct RandomDesign {
    int type, order;
    double fs, fl, fh;
    std::vector<double> sos;
};

std::vector<RandomDesign> LoadRandom()
{
    std::vector<RandomDesign> out;
    for (const auto& row : kxtest::LoadTable("iirdesign/butter_random.txt")) {
        size_t pos = 6;
        out.push_back({int(row[0]), int(row[1]), row[2], row[3], row[4], kxtest::Take(row, pos, 6 * size_t(row[5]))});
    }
    return out;
}

// A uniform grid over [0, fs/2] and 201 points within 5% of each edge.
std::vector<double> Frequencies(const RandomDesign& d)
{
    std::vector<double> f;
    for (int k = 0; k <= 2000; ++k) f.push_back(k * (d.fs / 2.0) / 2000.0);
    std::vector<double> edges{d.fl};
    if (d.type >= 2) edges.push_back(d.fh);
    for (double e : edges)
        for (int j = -100; j <= 100; ++j) {
            const double x = e * (1.0 + 5e-4 * j);
            if (x > 0.0 && x <= d.fs / 2.0) f.push_back(x);
        }
    return f;
}

double WorstGap(const std::vector<double>& freqs, double fs, const Coefs& c, int m, const Coefs* other, int mo,
                const std::vector<double>* sos)
{
    double worst = 0.0;
    for (double f : freqs) {
        const std::complex<double> h = Response(c.a, c.b, m, f, fs);
        const std::complex<double> g = other ? Response(other->a, other->b, mo, f, fs) : SosResponse(*sos, f, fs);
        worst = std::max(worst, std::abs(h - g));
    }
    return worst;
}

// Tolerances follow the conditioning of the direct-form stages: with k = max(1, 0.01 / d),
// d the smallest of fl, fs/2 - fh and (band types) fh - fl over fs, the poles crowd near
// z = +-1 as d shrinks, and a stage's rounded coefficients move the response by about
// eps k^2 (second-order stages) or eps k^4 (fourth-order stages). The split of band
// stages must keep what the native stages hold: within 1e-9 plus three times their own
// distance from scipy (the worst, a bandstop 6e-5 fs wide at 1.2e-4 fs, is 2.6e-2 from
// scipy in its native stages: the fourth-order form no longer holds such a design).
TEST(ButterworthRandom, NativeAndConvertedStructures)
{
    double worstNative = 0.0, worstConverted = 0.0;
    for (const auto& d : LoadRandom()) {
        SCOPED_TRACE(testing::Message() << "type " << d.type << " N " << d.order << " fs " << d.fs << " fl "
                                        << d.fl << " fh " << d.fh);
        const int native = d.type <= 1 ? 0 : 1, other = 1 - native;
        const Coefs nat = Design(d.fs, d.fl, d.fh, d.order, d.type);
        const Coefs conv = Design(d.fs, d.fl, d.fh, d.order, d.type, other);
        ASSERT_EQ(nat.err, 0);
        ASSERT_EQ(conv.err, 0);
        int na, nb;
        Sizes(d.order, d.type, other, &na, &nb);
        ASSERT_EQ(int(conv.a.size()), na);
        ASSERT_EQ(int(conv.b.size()), nb);
        const double dmin = (d.type <= 1 ? std::min(d.fl, d.fs / 2.0 - d.fl)
                                         : std::min({d.fl, d.fs / 2.0 - d.fh, d.fh - d.fl})) / d.fs;
        const double k = std::max(1.0, 0.01 / dmin), k2 = k * k, k4 = k2 * k2;
        const auto freqs = Frequencies(d);
        const double gn = WorstGap(freqs, d.fs, nat, native ? 4 : 2, nullptr, 0, &d.sos);
        const double gc = WorstGap(freqs, d.fs, conv, other ? 4 : 2, &nat, native ? 4 : 2, nullptr);
        if (d.type <= 1) {
            EXPECT_LT(gn, 1e-12 * k2);
            EXPECT_LT(gc, 2e-9 * k4);
        } else {
            EXPECT_LT(gn, 1e-10 * k4);
            EXPECT_LT(gc, 1e-9 + 3.0 * gn);
        }
        worstNative = std::max(worstNative, gn / (d.type <= 1 ? k2 : k4));
        worstConverted = std::max(worstConverted, d.type <= 1 ? gc / k4 : gc);
    }
    RecordProperty("worst_native_scaled", testing::PrintToString(worstNative));
    RecordProperty("worst_converted", testing::PrintToString(worstConverted));
}



// The split of each band stage reproduces its fourth-order denominator to rounding: the
// product of the two second-order denominators equals the quartic, also where the root
// finder merges two crowded pole pairs into one double pair.
TEST(ButterworthRandom, SplitDenominatorsMultiplyBack)
{
    double worst = 0.0;
    for (const auto& d : LoadRandom()) {
        if (d.type < 2) continue;
        SCOPED_TRACE(testing::Message() << "type " << d.type << " N " << d.order << " fs " << d.fs << " fl "
                                        << d.fl << " fh " << d.fh);
        const Coefs nat = Design(d.fs, d.fl, d.fh, d.order, d.type);
        const Coefs conv = Design(d.fs, d.fl, d.fh, d.order, d.type, 0);
        ASSERT_EQ(conv.err, 0);
        for (size_t s = 0; 4 * (s + 1) <= nat.a.size(); ++s) {
            const double* q = &nat.a[4 * s];
            const double* g = &conv.a[4 * s];
            const double prod[4] = {g[0] + g[2], g[1] + g[0] * g[2] + g[3], g[0] * g[3] + g[1] * g[2], g[1] * g[3]};
            double scale = 1.0, gap = 0.0;
            for (int i = 0; i < 4; ++i) {
                scale = std::max(scale, std::abs(q[i]));
                gap = std::max(gap, std::abs(prod[i] - q[i]));
            }
            EXPECT_LT(gap, 1e-14 * scale) << "stage " << s;
            worst = std::max(worst, gap / scale);
        }
    }
    RecordProperty("worst", testing::PrintToString(worst));
}
}  // namespace
