#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FftTestSupport.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef long double ld;

int CacheSize()
{
    int k = 0;
    for (yvfft_table* t = yvfft_CacheHead(); t; t = t->next) ++k;
    return k;
}

// Direct DFT in long double, roots from one table indexed by j*k mod n.
void DirectDft(int n, const std::vector<double>& xr, const std::vector<double>& xi, std::vector<ld>& Xr,
               std::vector<ld>& Xi)
{
    std::vector<ld> c(n), s(n);
    const ld tau = 6.283185307179586476925286766559L;
    for (int k = 0; k < n; ++k) {
        c[k] = cosl(tau * k / n);
        s[k] = -sinl(tau * k / n);
    }
    Xr.assign(n, 0);
    Xi.assign(n, 0);
    for (int k = 0; k < n; ++k) {
        ld ar = 0, ai = 0;
        int idx = 0;
        for (int j = 0; j < n; ++j) {
            ar += xr[j] * c[idx] - xi[j] * s[idx];
            ai += xr[j] * s[idx] + xi[j] * c[idx];
            idx += k;
            if (idx >= n) idx -= n;
        }
        Xr[k] = ar;
        Xi[k] = ai;
    }
}

// Normwise relative error ||y - want|| / ||want|| of all four drivers against a direct
// DFT, bound 1e-12 log2 n: every bin counts, not only weighted sums of the bins.
void CheckNormwise(int n)
{
    SCOPED_TRACE(n);
    fftt::Lcg g(n * 31 + 5);
    std::vector<double> xr = g.take(n), xi = g.take(n);
    std::vector<ld> Xr, Xi;
    DirectDft(n, xr, xi, Xr, Xi);
    yvfft_table* t = create_yvfft_table(n);
    ASSERT_NE(t, nullptr);
    const double tol = fftt::Tol(n);
    auto relErr = [n](const double* yr, const double* yi, auto wr, auto wi) {
        ld e = 0, w = 0;
        for (int k = 0; k < n; ++k) {
            ld a = wr(k), b = wi(k);
            e += (yr[k] - a) * (yr[k] - a) + (yi[k] - b) * (yi[k] - b);
            w += a * a + b * b;
        }
        return (double)sqrtl(e / w);
    };
    std::vector<double> yr(n), yi(n), zero(n, 0.0);
    ASSERT_EQ(CxYVFFT(t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n), 0);
    EXPECT_LE(relErr(yr.data(), yi.data(), [&](int k) { return Xr[k]; }, [&](int k) { return Xi[k]; }), tol);
    // The inverse of x is the DFT of x read backwards, over n.
    ASSERT_EQ(InvCxYVFFT(t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n), 0);
    EXPECT_LE(relErr(yr.data(), yi.data(), [&](int k) { return Xr[(n - k) % n] / n; },
                     [&](int k) { return Xi[(n - k) % n] / n; }),
              tol);
    // Real forward of xr, in halfcomplex order: (X[k] + conj X[n-k]) / 2 from the complex DFT.
    std::vector<double> hc(n), back(n);
    ASSERT_EQ(ReYVFFT(t, xr.data(), hc.data(), 1, 1, n), 0);
    auto hcWant = [&](int f) {
        return 2 * f <= n ? (Xr[f] + Xr[(n - f) % n]) / 2 : (Xi[n - f] - Xi[f]) / 2;
    };
    EXPECT_LE(relErr(hc.data(), zero.data(), hcWant, [](int) { return (ld)0; }), tol);
    // Real inverse of that exact halfcomplex spectrum gives xr back.
    for (int f = 0; f < n; ++f) hc[f] = (double)hcWant(f);
    ASSERT_EQ(InvReYVFFT(t, hc.data(), back.data(), 1, 1, n), 0);
    EXPECT_LE(relErr(back.data(), zero.data(), [&](int k) { return (ld)xr[k]; }, [](int) { return (ld)0; }), tol);
    destroy_yvfft_table(t);
}

TEST(FftEngine, DriversNormwiseAgainstDirectDft)
{
    // Every short length, then lengths where a direct prime (23, 47) or a Rader prime
    // is a leaf, a complex twiddle step or a real combining step, with even and odd
    // column counts, and nested Rader plans (107 -> 106 = 2*53).
    for (int n = 1; n <= 130; ++n) CheckNormwise(n);
    for (int n : {529, 736, 1081, 2491, 2809, 3127, 107, 214, 424, 1031, 1200, 1024, 1000})
        CheckNormwise(n);
}

// Long lengths, every bin: inputs that are sums of a few tones at random frequencies
// have an exactly known spectrum (n times the amplitude at each tone, zero elsewhere),
// so the normwise error of all n bins is checked where a direct DFT would be too slow.
TEST(FftEngine, LongLengthsEveryBinAgainstExactTones)
{
    for (int n : {1 << 20, 1594323, 30030, 5618}) {
        SCOPED_TRACE(n);
        fftt::Lcg g(n);
        const int kTones = 5;
        int freq[kTones];
        double ar[kTones], ai[kTones];
        for (int t = 0; t < kTones; ++t) {
            freq[t] = 1 + (int)((g.next() + 1) * 0.5 * (n / 2 - 2));  // 0 < f < n/2, distinct enough
            ar[t] = g.next();
            ai[t] = g.next();
        }
        // One table of the n roots, indexed by f*j mod n; its rounding (1e-16) is far
        // below the bound.
        std::vector<double> c(n), s(n);
        for (int k = 0; k < n; ++k) {
            c[k] = std::cos(2 * M_PI * k / n);
            s[k] = std::sin(2 * M_PI * k / n);
        }
        std::vector<double> xr(n, 0.0), xi(n, 0.0), xre(n, 0.0);
        for (int t = 0; t < kTones; ++t) {
            int idx = 0;
            for (int j = 0; j < n; ++j) {
                xr[j] += ar[t] * c[idx] - ai[t] * s[idx];
                xi[j] += ar[t] * s[idx] + ai[t] * c[idx];
                xre[j] += ar[t] * c[idx] + ai[t] * s[idx];  // real tone: n/2 (ar - i ai) at freq
                idx += freq[t];
                if (idx >= n) idx -= n;
            }
        }
        std::vector<ld> Wr(n, 0), Wi(n, 0), H(n, 0);
        for (int t = 0; t < kTones; ++t) {
            Wr[freq[t]] += (ld)n * ar[t];
            Wi[freq[t]] += (ld)n * ai[t];
            H[freq[t]] += (ld)n / 2 * ar[t];
            H[n - freq[t]] -= (ld)n / 2 * ai[t];
        }
        yvfft_table* t = create_yvfft_table(n);
        ASSERT_NE(t, nullptr);
        const double tol = fftt::Tol(n);
        std::vector<double> yr(n), yi(n);
        ASSERT_EQ(CxYVFFT(t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n), 0);
        ld e = 0, w = 0;
        for (int k = 0; k < n; ++k) {
            e += (yr[k] - Wr[k]) * (yr[k] - Wr[k]) + (yi[k] - Wi[k]) * (yi[k] - Wi[k]);
            w += Wr[k] * Wr[k] + Wi[k] * Wi[k];
        }
        EXPECT_LE((double)sqrtl(e / w), tol);
        ASSERT_EQ(ReYVFFT(t, xre.data(), yr.data(), 1, 1, n), 0);
        e = w = 0;
        for (int k = 0; k < n; ++k) {
            e += (yr[k] - H[k]) * (yr[k] - H[k]);
            w += H[k] * H[k];
        }
        EXPECT_LE((double)sqrtl(e / w), tol);
        destroy_yvfft_table(t);
    }
}

// Every allocation of a 107 build failing in turn. 107 nests 106 = 2*53, whose Rader
// factor has its own scratch, so the failures include a prime step's scratch inside
// the kernel-spectrum transform of the outer build: each gives null and an unchanged
// cache (no leak under ASan).
TEST(FftEngine, AllocationFailureInsideNestedKernelTransform)
{
    int k = 1;
    for (;; ++k) {
        ZEBInjectAllocFailure(k);
        yvfft_table* t = create_yvfft_table(107);
        ZEBInjectAllocFailure(0);
        if (t) {
            destroy_yvfft_table(t);
            break;
        }
        EXPECT_EQ(CacheSize(), 0) << k;
        ASSERT_LT(k, 400);
    }
    EXPECT_EQ(CacheSize(), 0);
    // The last failing allocation (k - 1) is the scratch of the 106 transform run while
    // 107's kernel spectrum is computed: the nested plans were already complete.
    EXPECT_GT(k, 20);
}

// The stage twiddles of 2^20 are the true roots to one unit in the last place, out to
// the far columns where a double rotation recurrence drifts by several 1e-15.
TEST(FftEngine, StageTwiddlesAreTrueRoots)
{
    yvfft_table* t = create_yvfft_table(1 << 20);
    ASSERT_EQ(t->nFact, 4);
    int rows = 0;
    for (const auto& r : kxtest::LoadTable("fftengine/driver_accuracy.txt")) {
        if (r[0] != 1) continue;
        const int stage = (int)r[1], j = (int)r[2], k = (int)r[3];
        const yvfft_preCompute* c = t->constants[stage];
        const long e = (long)(j - 1) * 31 + (k - 1);
        EXPECT_LE(std::fabs(c->twiRe[e] - r[4]), fftt::Ulp(r[4])) << stage << " " << j << " " << k;
        EXPECT_LE(std::fabs(c->twiIm[e] - r[5]), fftt::Ulp(r[5])) << stage << " " << j << " " << k;
        ++rows;
    }
    EXPECT_GT(rows, 300);
    destroy_yvfft_table(t);
}

// Halfcomplex expansion against numpy (fft of irfft, fftshift for the centred
// layout) for odd and even lengths, and packing back.
TEST(FftEngine, HalfcomplexConversionsOddAndEven)
{
    auto rows = kxtest::LoadTable("fftengine/driver_accuracy.txt");
    for (int n : {6, 7, 9, 10})
        for (int shifted : {0, 1}) {
            SCOPED_TRACE(n * 10 + shifted);
            std::vector<complexnum> a(n);
            for (int f = 0; f < n; ++f) a[f] = {f + 1.0, -77.0};
            qxHcplxToCplx(a.data(), n, shifted);
            int seen = 0;
            for (const auto& r : rows)
                if (r[0] == 2 && r[1] == n && r[2] == shifted) {
                    EXPECT_NEAR(a[(int)r[3]].re, r[4], 1e-12);
                    EXPECT_NEAR(a[(int)r[3]].im, r[5], 1e-12);
                    ++seen;
                }
            EXPECT_EQ(seen, n);
            std::vector<double> hc(n, -1.0);
            qxCplxToHcplx(a.data(), n, shifted, hc.data());
            for (int f = 0; f < n; ++f) EXPECT_EQ(hc[f], f + 1.0);
        }
}

}  // namespace

namespace {

// A prime step that cannot get its scratch returns -20001 before it writes: with the
// prime as the only factor (or the leaf, which runs first) the output is untouched.
TEST(FftEngine, PrimeScratchFailureLeavesOutputUntouched)
{
    for (int n : {23, 47, 53, 59, 46, 106, 1019, 2038}) {
        SCOPED_TRACE(n);
        yvfft_table* t = create_yvfft_table(n);
        ASSERT_NE(t, nullptr);
        std::vector<double> x(2 * n, 0.5), y(2 * n, 9.0);
        ZEBInjectAllocFailure(1);
        EXPECT_EQ(CxYVFFT(t, x.data(), x.data() + n, y.data(), y.data() + n, 1, 1, n), -20001);
        ZEBInjectAllocFailure(1);
        EXPECT_EQ(InvCxYVFFT(t, x.data(), x.data() + n, y.data(), y.data() + n, 1, 1, n), -20001);
        ZEBInjectAllocFailure(1);
        EXPECT_EQ(ReYVFFT(t, x.data(), y.data(), 1, 1, n), -20001);
        ZEBInjectAllocFailure(0);
        for (int k = 0; k < 2 * n; ++k) {
            EXPECT_EQ(y[k], 9.0) << k;
            EXPECT_EQ(x[k], 0.5) << k;
        }
        destroy_yvfft_table(t);
    }
}

}  // namespace
