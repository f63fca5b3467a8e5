// Power and cross spectra against numpy, Parseval, self cross spectrum, size checks.
#include <gtest/gtest.h>

#include <numeric>

#include "Signals.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"

using namespace fftfront;
using kxtest::CxArray;
using kxtest::RealArray;

// Checks four spectrum entry points through host array handles: real and complex power spectra,
// and real and complex cross spectra. Reference rows fix the values, an energy sum and a self
// cross spectrum tie the entry points to each other, and further tests cover error codes and
// hand-computed cases. SpectrumH overwrites its input with the result, while the others write to a
// separate output that they resize. Plan slots start null and are passed by address to successive
// calls, and each test ends with qhRunCleanups.
TEST(Spectra, MatchNumpy)
{
    auto table = kxtest::LoadTable("fftfront/spectra.txt");
    // One slot per kind, kept across rows, so an entry point meets the slot its previous call
    // left, possibly for another n.
    yvfft_table** slots[4] = {};
    for (const auto& row : table) {
        const int kind = int(row[0]), n = int(row[1]);
        SCOPED_TRACE(testing::Message() << "kind " << kind << " n " << n);
        auto x = SignalX(n), y = SignalY(n);
        // The outputs start with a single element, so for other lengths the call must resize them;
        // MaxErr returns infinity unless they end up with n.
        CxArray cx(x), cy(y), z{{9, 9}};
        RealArray rx(RealPart(x)), ry(RealPart(y)), spectrum{9};
        switch (kind) {
        case 0:
            ASSERT_EQ(SpectrumH(rx, &slots[0]), 0);
            EXPECT_LT(MaxErr(rx.values(), ReFrom(row, 2, n)), kTol);
            break;
        case 1:
            ASSERT_EQ(CxSpectrumH(cx, spectrum, &slots[1]), 0);
            EXPECT_LT(MaxErr(spectrum.values(), ReFrom(row, 2, n)), kTol);
            break;
        case 2:
            ASSERT_EQ(CrossSpectrumH(rx, ry, z, &slots[2]), 0);
            EXPECT_LT(MaxErr(z.values(), CxFrom(row, 2, n)), kTol);
            break;
        case 3:
            ASSERT_EQ(CxCrossSpectrumH(cx, cy, z, &slots[3]), 0);
            EXPECT_LT(MaxErr(z.values(), CxFrom(row, 2, n)), kTol);
            break;
        }
    }
    qhRunCleanups();
}

TEST(Spectra, ParsevalAndSelfCrossSpectrum)
{
    for (int n : {1, 2, 9, 64, 97, 100}) {
        SCOPED_TRACE(n);
        auto x = SignalX(n);
        // The pointer difference is the index j, so this adds 0.37 sin(0.3 j) to the real part.
        for (auto& v : x) v.re += 0.37 * std::sin(0.3 * (&v - x.data()));  // not a short period
        double meanRe = 0, meanCx = 0;
        for (const auto& v : x) {
            // Unscaled transforms satisfy sum |X_k|^2 = n sum |x_j|^2, so a power spectrum of
            // |X_k|^2 / n^2 must add up to the mean square gathered here.
            meanRe += v.re * v.re / n;
            meanCx += (v.re * v.re + v.im * v.im) / n;
        }
        yvfft_table** t = nullptr;
        // SpectrumH replaces p, so rx holds a second copy of the signal for the cross spectrum
        // further down.
        RealArray p(RealPart(x)), rx(RealPart(x)), cp;
        CxArray cx(x), z;
        ASSERT_EQ(SpectrumH(p, &t), 0);
        auto pv = p.values();
        EXPECT_NEAR(std::accumulate(pv.begin(), pv.end(), 0.0), meanRe, 1e-13 * meanRe);
        // The same slot now goes to a different entry point, unlike the table test, so the four
        // must be able to share one.
        ASSERT_EQ(CxSpectrumH(cx, cp, &t), 0);
        auto cpv = cp.values();
        EXPECT_NEAR(std::accumulate(cpv.begin(), cpv.end(), 0.0), meanCx, 1e-13 * meanCx);

        // The cross spectrum of a signal with itself (one handle twice) is its power
        // spectrum, with zero imaginary parts.
        ASSERT_EQ(CrossSpectrumH(rx, rx, z, &t), 0);
        std::vector<complexnum> asCx(n);
        for (int k = 0; k < n; ++k) asCx[k] = {pv[k], 0.0};
        EXPECT_LT(MaxErr(z.values(), asCx), kTol);
        // The real version must give imaginary parts of exactly zero; the complex one below is
        // held only to kTol.
        for (int k = 0; k < n; ++k) EXPECT_EQ(z[k].im, 0.0) << k;
        ASSERT_EQ(CxCrossSpectrumH(cx, cx, z, &t), 0);
        for (int k = 0; k < n; ++k) asCx[k] = {cpv[k], 0.0};
        EXPECT_LT(MaxErr(z.values(), asCx), kTol);
    }
    qhRunCleanups();
}

TEST(Spectra, SizeChecksAndFailuresEmptyTheOutput)
{
    RealArray r4{1, 2, 3, 4}, r5{1, 2, 3, 4, 5}, rEmpty;
    CxArray c4{{1, 1}, {2, 0}, {0, 3}, {4, 4}}, c5(SignalX(5)), cEmpty;
    yvfft_table** t = nullptr;
    // Two nonzero elements, so a size of 0 afterwards shows that the call emptied the output.
    auto fresh = [] { return CxArray{{7, 7}, {7, 7}}; };
    {
        CxArray z = fresh();
        EXPECT_EQ(CrossSpectrumH(r4, r5, z, &t), kx::kSizeMismatchErr);
        EXPECT_EQ(z.size(), 0);
    }
    {
        CxArray z = fresh();
        EXPECT_EQ(CxCrossSpectrumH(c5, c4, z, &t), kx::kSizeMismatchErr);
        EXPECT_EQ(z.size(), 0);
    }
    {
        CxArray z = fresh();
        // These lengths differ as well, so this code also shows that the empty check comes before
        // the size comparison.
        EXPECT_EQ(CrossSpectrumH(rEmpty, r5, z, &t), kx::kEmptyArrayErr);
        EXPECT_EQ(z.size(), 0);
        CxArray z2 = fresh();
        EXPECT_EQ(CxCrossSpectrumH(c4, cEmpty, z2, &t), kx::kEmptyArrayErr);
        EXPECT_EQ(z2.size(), 0);
    }
    RealArray spectrum{3};
    EXPECT_EQ(CxSpectrumH(cEmpty, spectrum, &t), kx::kEmptyArrayErr);
    EXPECT_EQ(spectrum.size(), 0);
    EXPECT_EQ(SpectrumH(rEmpty, &t), kx::kEmptyArrayErr);
    EXPECT_EQ(t, nullptr);  // checks come before the plan box

    // A failed resize: the host's code from CrossSpectrumH (a positive one leaves the
    // output as it was), -20001 from the complex entry points.
    for (int32_t code : {5, -40}) {
        CxArray z = fresh();
        qhInjectResizeFailure(1, code);
        EXPECT_EQ(CrossSpectrumH(r4, r4, z, &t), code);
        // With code 5 the two elements from fresh() remain; with -40 the output is emptied.
        EXPECT_EQ(z.size(), code < 0 ? 0 : 2);
        CxArray z2 = fresh();
        qhInjectResizeFailure(1, code);
        EXPECT_EQ(CxCrossSpectrumH(c4, c4, z2, &t), kx::kOutOfMemoryErr);
        EXPECT_EQ(z2.size(), 0);
        RealArray s{1, 2, 3};
        qhInjectResizeFailure(1, code);
        EXPECT_EQ(CxSpectrumH(c4, s, &t), kx::kOutOfMemoryErr);
        EXPECT_EQ(s.size(), 0);
    }
    qhRunCleanups();
}

TEST(Spectra, OneElementAndConstantSignals)
{
    yvfft_table** t = nullptr;
    RealArray x{-3};
    ASSERT_EQ(SpectrumH(x, &t), 0);
    // With one element X_0 = x_0, so the power is (-3)^2 = 9 with no rounding.
    EXPECT_EQ(x[0], 9.0);
    RealArray a{-3}, b{2};
    CxArray z;
    ASSERT_EQ(CrossSpectrumH(a, b, z, &t), 0);
    EXPECT_EQ(z[0].re, -6.0);
    EXPECT_EQ(z[0].im, 0.0);
    CxArray ca{{1, 2}}, cb{{3, -1}};
    // The first argument is the conjugated one; conjugating the second instead would give 1 + 7i,
    // so the sign of the imaginary part tells them apart.
    ASSERT_EQ(CxCrossSpectrumH(ca, cb, z, &t), 0);
    EXPECT_EQ(z[0].re, 1.0);  // (1 - 2i)(3 - i) = 1 - 7i
    EXPECT_EQ(z[0].im, -7.0);

    RealArray c(std::vector<double>(12, 1.5));
    ASSERT_EQ(SpectrumH(c, &t), 0);
    // X_0 = 12 * 1.5 = 18, and 18^2 / 12^2 = 2.25; in the other bins the equal terms cancel.
    EXPECT_NEAR(c[0], 2.25, 1e-15);
    for (int k = 1; k < 12; ++k) EXPECT_NEAR(c[k], 0.0, 1e-15) << k;
    qhRunCleanups();
}
