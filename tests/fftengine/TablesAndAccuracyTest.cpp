// Plan tables against true roots of unity (mpmath), and whole transforms against
// long-double references, held to a small multiple of numpy.fft's own error.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <vector>

#include "FftTestSupport.h"
#include "support/Table.h"
#include "yvfft/yvfft_steps.h"

namespace {

struct Plan {
    yvfft_table* t;
    explicit Plan(sizenum n) : t(create_yvfft_table(n)) {}
    ~Plan() { destroy_yvfft_table(t); }
};

// The table's rows come grouped by length: one plan per group.
struct PlanOfRow {
    sizenum n = 0;
    yvfft_table* t = nullptr;
    yvfft_table* get(sizenum len)
    {
        if (len != n) {
            destroy_yvfft_table(t);
            t = create_yvfft_table(len);
            n = len;
        }
        return t;
    }
    ~PlanOfRow() { destroy_yvfft_table(t); }
};

// Stage twiddles of several plans, the direct-prime tables and the split roots of the
// even-length real route: one unit in the last place of the true root. The Rader kernel
// spectra come out of a transform of length p - 1 and are then mended by the exact size
// and conjugate symmetry of these Gauss sums, so they are held to a few roundings of
// their size sqrt(p) / (p - 1), also where that transform runs through a chain of nested
// Rader primes (2039, 4079).
TEST(FftTables, EntriesAreTrueRoots)
{
    std::map<int, int> rowsOf;
    PlanOfRow plan;
    for (const auto& r : kxtest::LoadTable("fftengine/roots.txt")) {
        const int kind = (int)r[0];
        if (kind == 1) {
            const int n = (int)r[1], stage = (int)r[2], r_ = (int)r[4], j = (int)r[5], k = (int)r[6];
            yvfft_table* t = plan.get(n);
            ASSERT_NE(t, nullptr);
            ASSERT_EQ(t->factor[stage], r_) << n;
            const yvfft_preCompute* c = t->constants[stage];
            const long e = (long)(j - 1) * (r_ - 1) + (k - 1);
            EXPECT_LE(std::fabs(c->twiRe[e] - r[7]), fftt::Ulp(r[7])) << n << " " << stage << " " << j << " " << k;
            EXPECT_LE(std::fabs(c->twiIm[e] - r[8]), fftt::Ulp(r[8])) << n << " " << stage << " " << j << " " << k;
        } else if (kind == 2) {
            const int p_ = (int)r[1], k = (int)r[2];
            yvfft_table* t = plan.get(p_);
            ASSERT_EQ(t->flag[0], 1);
            EXPECT_LE(std::fabs(t->constants[0]->costbl[k] - r[3]), fftt::Ulp(r[3])) << p_ << " " << k;
            EXPECT_LE(std::fabs(t->constants[0]->sintbl[k] - r[4]), fftt::Ulp(r[4])) << p_ << " " << k;
        } else if (kind == 4) {
            const int n = (int)r[1], k = (int)r[2];
            yvfft_table* t = plan.get(n);
            ASSERT_NE(t->half, nullptr) << n;
            EXPECT_LE(std::fabs(t->splitRe[k - 1] - r[3]), fftt::Ulp(r[3])) << n << " " << k;
            EXPECT_LE(std::fabs(t->splitIm[k - 1] - r[4]), fftt::Ulp(r[4])) << n << " " << k;
        } else {
            const int p_ = (int)r[1], k = (int)r[2];
            yvfft_table* t = plan.get(p_);
            ASSERT_EQ(t->flag[0], 2);
            const double tol = 16 * 2.2e-16 * std::sqrt((double)p_) / (p_ - 1);
            EXPECT_NEAR(t->constants[0]->gRe[k], r[3], tol) << p_ << " " << k;
            EXPECT_NEAR(t->constants[0]->gIm[k], r[4], tol) << p_ << " " << k;
        }
        ++rowsOf[kind];
    }
    EXPECT_GT(rowsOf[1], 800);
    EXPECT_EQ(rowsOf[2], 23 + 47);
    EXPECT_GT(rowsOf[3], 20);
    EXPECT_GT(rowsOf[4], 60);
}

// The zero-padded Rader route's constants against scipy.fft in long double: which
// primes take it (two or more levels of nested Rader primes, up to 2^20), its length
// (even, factors 2, 3, 5 only, at least 2p - 3) and cached plan, and its kernel
// spectra. Up to a padded length of 2^17 they are computed in extended precision and
// rounded once (within one unit of the kernel's rms size sqrt(2p) / L); beyond that
// through the engine at L, within a few units. The cyclic route's fields stay filled.
TEST(FftTables, PaddedRaderKernelSpectra)
{
    const std::map<int, bool> padded = {{509, false},     {1019, true},     {2039, true},
                                        {4079, true},     {8167, false},    {10007, true},
                                        {100019, true},   {1048573, false}, {1000003, true}};
    for (const auto& [p_, pad] : padded) {
        Plan p(p_);
        ASSERT_NE(p.t, nullptr);
        const yvfft_preCompute* c = p.t->constants[p.t->nFact - 1];
        EXPECT_EQ(c->pad_tbl != nullptr, pad) << p_;
        ASSERT_NE(c->rader_tbl, nullptr);
        EXPECT_EQ(c->rader_tbl->n, p_ - 1);
        EXPECT_NE(c->gRe, nullptr);
        if (!pad) {
            EXPECT_EQ(c->padM, 0);
            continue;
        }
        int L = c->padM, m = L;
        EXPECT_EQ(c->pad_tbl->n, L);
        EXPECT_GE(L, 2 * p_ - 3);
        EXPECT_EQ(L % 2, 0);
        for (int q : {2, 3, 5})
            while (m % q == 0) m /= q;
        EXPECT_EQ(m, 1) << L;
    }
    std::map<int, int> rows;
    PlanOfRow plan;
    for (const auto& r : kxtest::LoadTable("fftengine/padded_rader.txt")) {
        const int p_ = (int)r[0], L = (int)r[1], k = (int)r[2];
        yvfft_table* t = plan.get(p_);
        ASSERT_NE(t, nullptr);
        const yvfft_preCompute* c = t->constants[0];
        ASSERT_EQ(c->padM, L) << p_;
        const double units = L <= (1 << 17) ? 1.0 : 4.0;
        const double tol = units * 2.2e-16 * std::sqrt(2.0 * p_) / L;
        EXPECT_NEAR(c->padRe[k], r[3], tol) << p_ << " " << k;
        EXPECT_NEAR(c->padIm[k], r[4], tol) << p_ << " " << k;
        EXPECT_NEAR(c->padHc[k], r[5], tol) << p_ << " " << k;
        ++rows[p_];
    }
    EXPECT_EQ(rows.size(), 4u);
    for (const auto& [p_, count] : rows) EXPECT_GT(count, 30) << p_;
}

struct LengthRefs {
    double npErr = 0, npRealErr = 0;
    std::vector<std::vector<double>> bins, rbins;
};

// Forward complex and real transforms of random data over the lengths of the engine's
// benchmark table, Rader primes among them (10007 and 112404 through nested ones),
// products of the prime kernels (1247 = 29 * 43, 38657 = 29 * 31 * 43, 100529 =
// 11 * 13 * 19 * 37): the error at the sampled bins is at most three times
// numpy.fft's error at the same bins. That holds for chains of Rader primes too, each
// twice the next plus one (4079 -> 2039 -> 1019 -> 509 -> 127), which take the
// zero-padded convolution from two levels of nesting on, and for primes with one level
// (509, 8167) on the cyclic route; 1019^2 runs the padded route in the twiddle and
// real combining steps as well as in the leaves.
TEST(FftAccuracy, WithinThreeTimesNumpy)
{
    std::map<int, LengthRefs> refs;
    std::map<int, double> ones;
    for (const auto& r : kxtest::LoadTable("fftengine/accuracy.txt")) {
        const int kind = (int)r[0], n = (int)r[1];
        if (kind == 1) refs[n].bins.push_back(r);
        if (kind == 3) refs[n].rbins.push_back(r);
        if (kind == 2) {
            refs[n].npErr = r[2];
            refs[n].npRealErr = r[3];
        }
    }
    ASSERT_EQ(refs.size(), 21u);
    for (const auto& [n, ref] : refs) {
        SCOPED_TRACE(n);
        fftt::Lcg g(n + 4242);
        std::vector<double> xr = g.take(n), xi = g.take(n), yr(n), yi(n), hc(n);
        Plan p(n);
        ASSERT_NE(p.t, nullptr);
        ASSERT_EQ(CxYVFFT(p.t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n), 0);
        double e = 0;
        for (const auto& b : ref.bins) e = std::fmax(e, std::hypot(yr[(int)b[2]] - b[3], yi[(int)b[2]] - b[4]));
        const double f = 3.0;
        EXPECT_LE(e, f * ref.npErr) << "complex, numpy " << ref.npErr;
        ASSERT_EQ(ReYVFFT(p.t, xr.data(), hc.data(), 1, 1, n), 0);
        double er = 0;
        for (const auto& b : ref.rbins) {
            const int k = (int)b[2];
            const double im = (k == 0 || 2 * k == n) ? 0.0 : hc[n - k];
            er = std::fmax(er, std::hypot(hc[k] - b[3], im - b[4]));
        }
        EXPECT_LE(er, f * ref.npRealErr) << "real, numpy " << ref.npRealErr;
    }
}

// ones(n) is exactly n at bin 0 and 0 elsewhere: through a Rader prime (nested up to
// three deep at 8388593, on the padded route at 1019, 4079, 10007, 100019 and
// 1000003) the largest bin beyond 0 stays within three times numpy's, for the complex
// and the real transform, and the round trips of random data are within the engine's
// bound.
TEST(FftAccuracy, OnesAndRoundTripsAtRaderPrimes)
{
    for (const auto& r : kxtest::LoadTable("fftengine/accuracy.txt")) {
        if ((int)r[0] != 4) continue;
        const int n = (int)r[1];
        SCOPED_TRACE(n);
        Plan p(n);
        ASSERT_NE(p.t, nullptr);
        std::vector<double> xr(n, 1.0), xi(n, 0.0), yr(n), yi(n);
        ASSERT_EQ(CxYVFFT(p.t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n), 0);
        double worst = 0;
        for (int k = 1; k < n; ++k) worst = std::fmax(worst, std::hypot(yr[k], yi[k]));
        EXPECT_NEAR(yr[0], n, 1e-15 * n);
        EXPECT_LE(worst, 3 * r[2]) << "numpy " << r[2];
        fftt::Lcg g(n);
        xr = g.take(n);
        xi = g.take(n);
        ASSERT_EQ(CxYVFFT(p.t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n), 0);
        std::vector<double> zr(n), zi(n);
        ASSERT_EQ(InvCxYVFFT(p.t, yr.data(), yi.data(), zr.data(), zi.data(), 1, 1, n), 0);
        double rt = 0;
        for (int k = 0; k < n; ++k) rt = std::fmax(rt, std::hypot(zr[k] - xr[k], zi[k] - xi[k]));
        EXPECT_LE(rt, fftt::Tol(n)) << "round trip";

        // The real transform's Rader step, on ones and on a round trip.
        std::vector<double> ones(n, 1.0), hc(n), back(n);
        ASSERT_EQ(ReYVFFT(p.t, ones.data(), hc.data(), 1, 1, n), 0);
        EXPECT_NEAR(hc[0], n, 1e-15 * n);
        double rworst = 0;
        for (int k = 1; 2 * k < n; ++k) rworst = std::fmax(rworst, std::hypot(hc[k], hc[n - k]));
        EXPECT_LE(rworst, 3 * r[3]) << "real, numpy " << r[3];
        ASSERT_EQ(ReYVFFT(p.t, xr.data(), hc.data(), 1, 1, n), 0);
        ASSERT_EQ(InvReYVFFT(p.t, hc.data(), back.data(), 1, 1, n), 0);
        double rrt = 0;
        for (int k = 0; k < n; ++k) rrt = std::fmax(rrt, std::fabs(back[k] - xr[k]));
        EXPECT_LE(rrt, fftt::Tol(n)) << "real round trip";
    }
}

// Spectra just below the largest double whose bins, summed in pairs, overflow (the
// table's script picks the data): the even-length route and the Rader real step form
// only finite intermediates, so every bin is finite, matches the long-double spectrum,
// and is exactly 2^k times the transform of the unscaled data.
TEST(FftAccuracy, RealSpectraNearTheTopOfTheRange)
{
    const auto rows = kxtest::LoadTable("fftengine/range.txt");
    for (const auto& r : rows) {
        if ((int)r[0] != 1) continue;
        const int n = (int)r[1], k = (int)r[3];
        const double peak = r[4];
        SCOPED_TRACE(n);
        Plan p(n);
        ASSERT_NE(p.t, nullptr);
        std::vector<double> x = fftt::Lcg((uint64_t)r[2]).take(n), xs(n), hc(n), hc1(n), back(n);
        for (int i = 0; i < n; ++i) xs[i] = std::ldexp(x[i], k);
        ASSERT_EQ(ReYVFFT(p.t, x.data(), hc1.data(), 1, 1, n), 0);
        ASSERT_EQ(ReYVFFT(p.t, xs.data(), hc.data(), 1, 1, n), 0);
        int off = 0;
        for (int i = 0; i < n; ++i) off += !(hc[i] == std::ldexp(hc1[i], k));
        EXPECT_EQ(off, 0);
        int seen = 0;
        for (const auto& b : rows) {
            if ((int)b[0] != 2 || (int)b[1] != n) continue;
            const int f = (int)b[2];
            const double im = (f == 0 || 2 * f == n) ? 0.0 : hc[n - f];
            EXPECT_LE(std::fabs(hc[f] - b[3]), fftt::Tol(n) * peak) << f;
            EXPECT_LE(std::fabs(im - b[4]), fftt::Tol(n) * peak) << f;
            ++seen;
        }
        EXPECT_GT(seen, 3);
        ASSERT_EQ(InvReYVFFT(p.t, hc.data(), back.data(), 1, 1, n), 0);
        double rt = 0;
        for (int i = 0; i < n; ++i) rt = std::fmax(rt, std::fabs(back[i] - xs[i]) / std::ldexp(1.0, k));
        EXPECT_LE(rt, fftt::Tol(n)) << "round trip";
    }
}

}  // namespace

// ones(n) is exactly n at bin 0 and 0 elsewhere. At products of the prime kernels (and
// of them with a Rader prime, 1537 = 29 * 53) every bin beyond 0 holds rounding alone,
// which must stay far below the size of bin 0: within eps * sqrt(n) here, where a
// kernel forming its shared part as Y_0 + u_0 S leaves about eps * n.
TEST(FftAccuracy, OnesAtKernelProducts)
{
    for (int n : {899, 1001, 1537, 1682, 2717, 3003, 15015, 65231, 79507, 112404}) {
        SCOPED_TRACE(n);
        Plan p(n);
        ASSERT_NE(p.t, nullptr);
        const double bound = DBL_EPSILON * std::sqrt((double)n);
        std::vector<double> xr(n, 1.0), xi(n, 0.0), yr(n), yi(n), hc(n);
        ASSERT_EQ(CxYVFFT(p.t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n), 0);
        EXPECT_NEAR(yr[0], n, 1e-15 * n);
        double worst = 0;
        for (int k = 1; k < n; ++k) worst = std::fmax(worst, std::hypot(yr[k], yi[k]));
        EXPECT_LE(worst, bound) << "complex";
        ASSERT_EQ(ReYVFFT(p.t, xr.data(), hc.data(), 1, 1, n), 0);
        EXPECT_NEAR(hc[0], n, 1e-15 * n);
        worst = 0;
        for (int k = 1; 2 * k <= n; ++k) worst = std::fmax(worst, std::hypot(hc[k], 2 * k < n ? hc[n - k] : 0.0));
        EXPECT_LE(worst, bound) << "real";
    }
}
