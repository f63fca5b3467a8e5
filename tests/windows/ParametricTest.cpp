// Dolph-Chebyshev, Kaiser, Gaussian, cosine-taper, exponential and force windows.
#include <cfloat>
#include <tuple>

#include "WindowTest.h"
#include "utility/ZEBMemoryAllocate.h"
#include "windows/Windows.h"

using namespace kxwintest;

// Both forms against scipy's chebwin. The direct cosine sum cancels as N grows:
// 2e-15 up to n = 8, 1e-12 at 101, 1e-10 at 256. At s = 1 the window is 1 at the
// ends and 0 between, and the error of the cosine table's recurrence, amplified by
// T_{N-1} near 1, reaches 2.4e-12 at n = 101 (3e-12 allowed there).
TEST(DolphChebyshev, MatchesChebwin)
{
    for (const auto& [key, ref] : Grouped("windows/chebwin.txt", 3)) {
        const int n = static_cast<int>(key[0]), sym = static_cast<int>(key[2]);
        const double s = key[1];
        SCOPED_TRACE(Key(key));
        const double tol = n <= 8 ? 2e-15 : n <= 101 ? (s == 1.0 ? 3e-12 : 1e-12) : 1e-10;
        const auto w = RealWindow([&](FlNum1DH h) { return DolChebyWinH(h, s, sym); }, n);
        EXPECT_LE(MaxAbsDiff(w, ref), tol);
        EXPECT_EQ(CxWindow([&](CxNum1DH h) { return CxDolChebyWinH(h, s, sym); }, n), w);
    }
}

TEST(DolphChebyshev, SixPlaceTablesAndFallbacks)
{
    const std::vector<double> seven = {0.159411, 0.479364, 0.839739, 1, 0.839739, 0.479364, 0.159411};
    const std::vector<double> eight = {0.146097, 0.417904, 0.759446, 1, 1, 0.759446, 0.417904, 0.146097};
    for (const auto* t : {&seven, &eight}) {
        const auto w = RealWindow([](FlNum1DH h) { return DolChebyWinH(h, 100.0, 1); }, int(t->size()));
        for (size_t i = 0; i < t->size(); ++i) EXPECT_NEAR(w[i], (*t)[i], 5e-7);
    }
    // s below 1 is raised to 1; one sample is kept; two samples need no cosine table.
    EXPECT_EQ(RealWindow([](FlNum1DH h) { return DolChebyWinH(h, 0.25, 1); }, 7),
              RealWindow([](FlNum1DH h) { return DolChebyWinH(h, 1.0, 1); }, 7));
    EXPECT_EQ(RealWindow([](FlNum1DH h) { return DolChebyWinH(h, 100.0, 0); }, 1), std::vector<double>{1.0});
    const auto two = RealWindow([](FlNum1DH h) { return DolChebyWinH(h, 100.0, 1); }, 2);
    EXPECT_EQ(two, (std::vector<double>{1.0, 1.0}));
    RealArray none;
    EXPECT_EQ(DolChebyWinH(none, 100.0, 1), -20003);
    // A refused work array empties the signal.
    for (int k : {1, 2}) {
        RealArray x(std::vector<double>(9, 1.0));
        kx::InjectAllocFailure(k);
        EXPECT_EQ(DolChebyWinH(x, 100.0, 0), -20001) << k;
        kx::InjectAllocFailure(0);
        EXPECT_EQ(x.size(), 0);
    }
}

// I0 with the term cap lifted: the absolute stopping test alone ends the series,
// so the error is about the terms left out after one falls to 1e-8 (below 2e-10
// for these arguments) plus rounding. Capped at 25 terms it was off by 1.6e-9
// relative at 20 and 87 % at 60.
TEST(Kaiser, BesselSeriesWithoutTermCap)
{
    for (const auto& r : kxtest::LoadTable("windows/i0.txt"))
        EXPECT_LE(std::fabs(qxWindowBesselI0(r[0]) - r[1]), 2e-10 + 1e-14 * r[1]) << r[0];
}

// Periodic windows against kaiser(n, beta, sym=False) for beta 0 .. 60: 1e-10
// absolute, the absolute stopping test of the series being the limit.
TEST(Kaiser, MatchesScipyUpToBeta60)
{
    for (const auto& [key, ref] : Grouped("windows/kaiser.txt", 3)) {
        if (key[2] != 0 || key[1] == 1) continue;  // scipy's one-sample window is 1, not 1/I0(beta)
        const double beta = key[0];
        const int n = static_cast<int>(key[1]);
        SCOPED_TRACE(Key(key));
        const auto w = RealWindow([&](FlNum1DH h) { return KaiserH(h, beta); }, n);
        EXPECT_LE(MaxAbsDiff(w, ref), 1e-10);
        EXPECT_EQ(RealWindow([&](FlNum1DH h) { return KaiserH(h, -beta); }, n), w);
        EXPECT_EQ(CxWindow([&](CxNum1DH h) { return CxKaiserH(h, beta); }, n), w);
    }
}

// Where I0(beta) overflows the window is a ratio of scaled values: finite, in
// [0, 1], 1 at the peak and right against mpmath.
TEST(Kaiser, LargeBetaStaysFinite)
{
    for (const auto& [key, ref] : Grouped("windows/kaiser_large.txt", 2)) {
        const double beta = key[0];
        const int n = static_cast<int>(key[1]);
        SCOPED_TRACE(Key(key));
        const auto w = RealWindow([&](FlNum1DH h) { return KaiserH(h, beta); }, n);
        for (double v : w) EXPECT_TRUE(v >= 0.0 && v <= 1.0) << v;
        EXPECT_EQ(w[n / 2], 1.0);
        for (size_t i = 0; i < ref.j.size(); ++i)
            EXPECT_LE(kxtest::RelErr(w[ref.j[i]], ref.value[i], 1e-300), 1e-12) << ref.j[i];
    }
    // The limit of an ever larger beta: 0 but at the untouched middle sample.
    EXPECT_EQ(RealWindow([](FlNum1DH h) { return KaiserH(h, -INFINITY); }, 4), (std::vector<double>{0, 0, 1, 0}));
    // The same limit up to the largest finite beta, where 2 pi beta overflows.
    for (double beta : {1e308, DBL_MAX, -DBL_MAX}) {
        SCOPED_TRACE(beta);
        EXPECT_EQ(RealWindow([=](FlNum1DH h) { return KaiserH(h, beta); }, 4), (std::vector<double>{0, 0, 1, 0}));
        EXPECT_EQ(RealWindow([=](FlNum1DH h) { return KaiserH(h, beta); }, 5), std::vector<double>(5, 0.0));
        EXPECT_EQ(RealWindow([=](FlNum1DH h) { return KaiserH(h, beta); }, 1), std::vector<double>{0.0});
    }
}

TEST(Kaiser, OldEntryReportsInDsperr)
{
    RealArray x({1.0, 1.0, 1.0, 1.0});
    double beta = 0.0;
    errnum e = 7;
    EXPECT_EQ(Kaiser_Bessel(x, &beta, &e), 0);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(x.values(), std::vector<double>(4, 1.0));
    RealArray none;
    EXPECT_EQ(Kaiser_Bessel(none, &beta, &e), 0);
    EXPECT_EQ(e, -20003);
    // One sample: 1/I0(beta), within the series' absolute stopping test.
    for (const auto& r : kxtest::LoadTable("windows/i0.txt"))
        if (r[0] == 5.0) {
            EXPECT_NEAR(RealWindow([](FlNum1DH h) { return KaiserH(h, 5.0); }, 1)[0], 1.0 / r[1], 1e-13);
        }
}

// Symmetric sigma = dev*n, periodic sigma = dev*(n + 1); dev <= 0 acts as 0.2.
TEST(Gaussian, MatchesScipy)
{
    for (const auto& [key, ref] : Grouped("windows/gauss.txt", 3)) {
        const double dev = key[0];
        const int n = static_cast<int>(key[1]), sym = static_cast<int>(key[2]);
        SCOPED_TRACE(Key(key));
        const auto w = RealWindow([&](FlNum1DH h) { return GaussWinH(h, dev, sym); }, n);
        EXPECT_LE(MaxAbsDiff(w, ref), 4.5e-16);
        EXPECT_EQ(CxWindow([&](CxNum1DH h) { return CxGaussWinH(h, dev, sym); }, n), w);
        if (dev == 0.2) {
            EXPECT_EQ(RealWindow([&](FlNum1DH h) { return GaussWinH(h, 0.0, sym); }, n), w);
            EXPECT_EQ(RealWindow([&](FlNum1DH h) { return GaussWinH(h, -3.0, sym); }, n), w);
        }
    }
    EXPECT_EQ(RealWindow([](FlNum1DH h) { return GaussWinH(h, 0.5, 1); }, 1), std::vector<double>{1.0});
    // A deviation so small that dev*dev*n*n underflows: 0 off the centre, and the
    // centre sample (the middle of an odd symmetric window, x[n/2] of an even
    // periodic one) kept at 1.
    EXPECT_EQ(RealWindow([](FlNum1DH h) { return GaussWinH(h, 1e-170, 1); }, 5), (std::vector<double>{0, 0, 1, 0, 0}));
    EXPECT_EQ(RealWindow([](FlNum1DH h) { return GaussWinH(h, 1e-170, 0); }, 4), (std::vector<double>{0, 0, 1, 0}));
    RealArray none;
    EXPECT_EQ(GaussWinH(none, 0.5, 0), -20003);
}

TEST(CosineTaper, TapersAndFallbacks)
{
    auto taper = [](double r, int n) { return RealWindow([r](FlNum1DH h) { return CosTaperedH(h, r); }, n); };
    std::vector<double> half(10, 1.0);
    half[0] = half[9] = 0.0;
    const std::vector<double> ends = half;
    half[1] = half[8] = 0.5;
    const auto w = taper(0.5, 10);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(w[i], half[i], 2.3e-16);
    EXPECT_EQ(taper(0.1, 10), std::vector<double>(10, 1.0));  // m = 0
    EXPECT_EQ(taper(0.0, 10), std::vector<double>(10, 1.0));
    EXPECT_EQ(taper(NAN, 10), std::vector<double>(10, 1.0));
    EXPECT_EQ(taper(1.0, 10), RealWindow([](FlNum1DH h) { return AllCosWinH(h, 1, 0); }, 10));
    RealArray x(std::vector<double>(10, 1.0));
    errnum e = 5;
    EXPECT_EQ(CosTapered(x, &e), 0);  // r = 0.2: m = 1, the two ends only
    EXPECT_EQ(e, 0);
    EXPECT_EQ(x.values(), ends);
    // The complex form forms the angle directly, the real one accumulates it: they
    // agree within an ulp on short tapers, and within the accumulated rounding of
    // m additions on long ones.
    for (const auto& [r, n, tol] : {std::tuple{0.5, 20, 1.2e-16}, std::tuple{0.77, 301, 2e-15}}) {
        const auto re = taper(r, n);
        const auto cx = CxWindow([r = r](CxNum1DH h) { return CxCosTaperedH(h, r); }, n);
        for (int i = 0; i < n; ++i) EXPECT_LE(std::fabs(cx[i] - re[i]), tol) << n << " " << i;
    }
    RealArray none;
    EXPECT_EQ(CosTaperedH(none, 0.5), -20003);
    EXPECT_EQ(none.size(), 0);
}

TEST(ImpactWindows, ExponentialAndForce)
{
    const auto ex = RealWindow([](FlNum1DH h) { return ExpWinH(h, 0.25); }, 3);
    EXPECT_EQ(ex[0], 1.0);
    EXPECT_NEAR(ex[1], 0.5, 1e-16);
    EXPECT_NEAR(ex[2], 0.25, 1e-16);
    EXPECT_EQ(CxWindow([](CxNum1DH h) { return CxExpWinH(h, 0.25); }, 3), ex);
    const struct {
        double duty;
        std::vector<double> want;
    } force[] = {{50, {1, 1, 0, 0}}, {150, {1, 1, 1, 1}}, {-10, {0, 0, 0, 0}}, {NAN, {0, 0, 0, 0}}, {74, {1, 1, 0, 0}}};
    for (const auto& f : force) {
        EXPECT_EQ(RealWindow([&](FlNum1DH h) { return ForceWinH(h, f.duty); }, 4), f.want) << f.duty;
        EXPECT_EQ(CxWindow([&](CxNum1DH h) { return CxForceWinH(h, f.duty); }, 4), f.want) << f.duty;
    }
    // Errors: fewer than two samples first, then a non-positive final value.
    struct Case {
        int n;
        double final;
        errnum code;
    };
    for (const Case& c : {Case{1, 0.0, -20006}, Case{0, 0.5, -20006}, Case{2, 0.0, -20027}, Case{2, -1.0, -20027}}) {
        RealArray x(std::vector<double>(c.n, 1.0));
        EXPECT_EQ(ExpWinH(x, c.final), c.code);
        EXPECT_EQ(x.size(), 0);
        RealArray y(std::vector<double>(c.n, 1.0));
        double final = c.final;
        errnum e = 0;
        EXPECT_EQ(ExpWindEKP(y, &final, &e), 0);
        EXPECT_EQ(e, c.code);
        EXPECT_EQ(y.size(), 0);
    }
    RealArray one({1.0});
    double duty = 50;
    errnum e = 0;
    EXPECT_EQ(ForceWindEKP(one, &duty, &e), 0);
    EXPECT_EQ(e, -20006);
    EXPECT_EQ(one.size(), 0);
}
