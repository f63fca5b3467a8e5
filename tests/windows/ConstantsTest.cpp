// Window constants, scaled windows and symmetric windows of any catalogue code.
#include "WindowTest.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxwintest;

namespace {
bool BothNaN(const WindowConst& c) { return std::isnan(c.enbw) && std::isnan(c.coherentgain); }
const int kCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 30, 31, 32, 33, 34, 60, 61, 62};
}  // namespace

// The table's rounded values are returned as they stand, whatever the length.
TEST(WindowConstants, TableRowsBitForBit)
{
    const struct {
        int code;
        double enbw, cg;
    } rows[] = {
        {0, 1.0, 1.0},
        {1, 1.5, 0.5},
        {2, 1.362826, 0.54},
        {3, 1.708538, 0.42323},
        {4, 1.693699, 0.42659071367},
        {5, 1.726757, 0.42},
        {6, 3.770246506303, 0.215578948},
        {7, 2.004353, 0.35875},
        {8, 2.631905, 0.27105140069342415},
        {9, 2.215350782519, 0.323215218},
        {11, 1.9761117, 0.3635819},
    };
    for (const auto& r : rows)
        for (int n : {1, 8, 1000}) {
            WindowConst c{};
            EXPECT_EQ(WinConstByNameH(n, r.code, 123.0, &c), 0);
            EXPECT_EQ(c.enbw, r.enbw) << r.code;
            EXPECT_EQ(c.coherentgain, r.cg) << r.code;
            // The scaled window reports the same row.
            RealArray x(std::vector<double>(n, 1.0));
            WindowConst s{};
            EXPECT_EQ(ScaledWinH(x, r.code, 0.0, &s), 0);
            EXPECT_EQ(s.enbw, r.enbw);
            EXPECT_EQ(s.coherentgain, r.cg);
        }
}

// The constants of given samples against numpy's n*sum(w^2)/sum(w)^2 and sum(w)/n
// of the same samples, within 1e-14 relative.
TEST(WindowConstants, OfGivenSamplesMatchNumpy)
{
    std::map<int, std::vector<double>> sets;
    for (const auto& r : kxtest::LoadTable("windows/num_samples.txt")) sets[int(r[0])].push_back(r[2]);
    for (const auto& r : kxtest::LoadTable("windows/num_constants.txt")) {
        RealArray x(sets.at(int(r[0])));
        ASSERT_EQ(x.size(), int(r[1]));
        WindowConst c{};
        EXPECT_EQ(NumWinConstH(x, &c), 0);
        EXPECT_LE(kxtest::RelErr(c.enbw, r[2]), 1e-14) << r[0];
        EXPECT_LE(kxtest::RelErr(c.coherentgain, r[3]), 1e-14) << r[0];
    }
}

// Codes without a table row, by code: numpy's constants of the reference windows.
// Within 1e-14 where our window matches its reference to rounding; the Kaiser
// window carries the series' absolute stopping test (1e-11) and Dolph-Chebyshev
// the cancellation of its direct sum (1e-12 to n = 101, 5e-9 at 1000). The scaled
// window has mean 1 and reports the unscaled window's constants.
TEST(WindowConstants, NumericConstantsAndScaledMean)
{
    for (const auto& r : kxtest::LoadTable("windows/constants.txt")) {
        const int code = int(r[0]), n = int(r[1]);
        const double para = r[2];
        SCOPED_TRACE(std::to_string(code) + " n=" + std::to_string(n) + " p=" + std::to_string(para));
        const double tol = code == 60 ? 1e-11 : code == 61 ? (n <= 101 ? 1e-12 : 5e-9) : 1e-14;
        WindowConst c{};
        EXPECT_EQ(WinConstByNameH(n, code, para, &c), 0);
        EXPECT_LE(kxtest::RelErr(c.enbw, r[3]), tol);
        EXPECT_LE(kxtest::RelErr(c.coherentgain, r[4]), tol);
        for (bool complex : {false, true}) {
            WindowConst s{};
            std::vector<double> w;
            if (complex)
                w = CxWindow([&](CxNum1DH h) { return CxScaledWinH(h, code, para, &s); }, n);
            else
                w = RealWindow([&](FlNum1DH h) { return ScaledWinH(h, code, para, &s); }, n);
            double mean = 0;
            for (double v : w) mean += v;
            EXPECT_NEAR(mean / n, 1.0, 1e-14);
            EXPECT_EQ(s.enbw, c.enbw);
            EXPECT_EQ(s.coherentgain, c.coherentgain);
        }
    }
    for (const auto& r : kxtest::LoadTable("windows/welch.txt")) {
        WindowConst c{};
        EXPECT_EQ(WinConstByNameH(int(r[0]), 34, 0.0, &c), 0);
        EXPECT_LE(kxtest::RelErr(c.enbw, r[3]), 1e-14);
        EXPECT_LE(kxtest::RelErr(c.coherentgain, r[4]), 1e-14);
    }
    // Cosine sums scaled: the window over a0, mean 1 over a period.
    const auto w = RealWindow([](FlNum1DH h) {
        WindowConst s;
        return ScaledWinH(h, 1, 0.0, &s);
    }, 8);
    for (int j = 0; j < 8; ++j) EXPECT_NEAR(w[j], 1.0 - std::cos(2 * M_PI * j / 8), 5e-16);
    // The triangle on four ones: mean 0.5, enbw 1.5, scaled to 0, 1, 2, 1.
    WindowConst t{};
    EXPECT_EQ(RealWindow([&](FlNum1DH h) { return ScaledWinH(h, 30, 0.0, &t); }, 4),
              (std::vector<double>{0, 1, 2, 1}));
    EXPECT_EQ(t.enbw, 1.5);
    EXPECT_EQ(t.coherentgain, 0.5);
}

TEST(WindowConstants, FromSamples)
{
    const struct {
        std::vector<double> w;
        double enbw, cg;
    } cases[] = {{{1, 1, 1}, 1.0, 1.0}, {{0, 1}, 2.0, 0.5}, {{0.5, -1.5, 4}, 3 * 18.5 / 9, 1.0}};
    for (const auto& c : cases) {
        RealArray x(c.w);
        WindowConst k{};
        EXPECT_EQ(NumWinConstH(x, &k), 0);
        EXPECT_DOUBLE_EQ(k.enbw, c.enbw);
        EXPECT_DOUBLE_EQ(k.coherentgain, c.cg);
        EXPECT_EQ(x.values(), c.w);  // samples unchanged
    }
    RealArray zeros({0.0, 0.0});
    WindowConst z{};
    EXPECT_EQ(NumWinConstH(zeros, &z), 0);
    EXPECT_TRUE(std::isnan(z.enbw));
    EXPECT_EQ(z.coherentgain, 0.0);
}

// Error codes with their constants: NaN on every error of the scaled window and
// of the sample constants, on negative codes of the constants by code.
TEST(WindowConstants, ErrorsGiveNaN)
{
    RealArray none;
    WindowConst c{1, 1};
    EXPECT_EQ(NumWinConstH(none, &c), -20003);
    EXPECT_TRUE(BothNaN(c));
    for (int code : {10, 12, 29, 35, 59, 63, -1}) {
        c = {1, 1};
        EXPECT_EQ(WinConstByNameH(8, code, 1.0, &c), -20061) << code;
        EXPECT_TRUE(BothNaN(c));
        RealArray x(std::vector<double>(4, 1.0));
        c = {1, 1};
        EXPECT_EQ(ScaledWinH(x, code, 1.0, &c), -20061);
        EXPECT_TRUE(BothNaN(c));
        EXPECT_EQ(x.size(), 0);
    }
    for (int n : {0, -5}) {
        c = {1, 1};
        EXPECT_EQ(WinConstByNameH(n, 1, 0.0, &c), -20003);
        EXPECT_TRUE(BothNaN(c));
    }
    // A negative size word: -20004 before the code is looked at.
    for (int code : {1, 30, 10}) {
        RealArray x({1.0, 1.0});
        (*x.handle())->dimSize = -3;
        c = {1, 1};
        EXPECT_EQ(ScaledWinH(x, code, 0.0, &c), -20004) << code;
        EXPECT_TRUE(BothNaN(c));
        EXPECT_EQ(x.size(), 0);
    }
    // Empty signals: cosine sums report their row, the computed windows -20003.
    c = {};
    EXPECT_EQ(ScaledWinH(none, 2, 0.0, &c), 0);
    EXPECT_EQ(c.coherentgain, 0.54);
    for (int code : {30, 34, 60, 61, 62}) {
        c = {};
        EXPECT_EQ(ScaledWinH(none, code, 2.0, &c), -20003) << code;
        EXPECT_TRUE(BothNaN(c));
    }
    // A refused work array.
    RealArray x(std::vector<double>(5, 1.0));
    kx::InjectAllocFailure(1);
    EXPECT_EQ(ScaledWinH(x, 31, 0.0, &c), -20001);
    kx::InjectAllocFailure(0);
    EXPECT_TRUE(BothNaN(c));
    EXPECT_EQ(x.size(), 0);
    kx::InjectAllocFailure(1);
    EXPECT_EQ(WinConstByNameH(5, 31, 0.0, &c), -20001);
    kx::InjectAllocFailure(0);
    EXPECT_TRUE(BothNaN(c));
}

// The symmetric form: the periodic window of n - 1 and a repeat of its first
// value, against scipy's sym=True; 61 and 62 use their own symmetric forms.
TEST(SymmetricWindows, MatchScipySymmetricForms)
{
    auto check = [](int code, double para, int n, const Sampled& ref, double tol) {
        SCOPED_TRACE(std::to_string(code) + " n=" + std::to_string(n));
        const auto w = RealWindow([&](FlNum1DH h) { return SymmWinH(h, code, para); }, n);
        EXPECT_LE(MaxAbsDiff(w, ref), tol);
        EXPECT_EQ(CxWindow([&](CxNum1DH h) { return CxSymmWinH(h, code, para); }, n), w);
    };
    for (const auto& [key, ref] : Grouped("windows/cosine_sum.txt", 3))
        if (key[2] == 1 && key[1] > 2) check(int(key[0]), 0.0, int(key[1]), ref, 1e-13);  // n = 2: 1, 1
    for (const auto& [key, ref] : Grouped("windows/shapes.txt", 3))
        if (key[2] == 1 && key[0] == 30 && key[1] > 2) check(30, 0.0, int(key[1]), ref, 4e-16);
    for (const auto& [key, ref] : Grouped("windows/kaiser.txt", 3))
        if (key[2] == 1 && key[1] > 1) check(60, key[0], int(key[1]), ref, 1e-10);
    for (const auto& [key, ref] : Grouped("windows/chebwin.txt", 3))
        if (key[2] == 1) check(61, key[1], int(key[0]), ref, key[0] <= 8 ? 2e-15 : key[0] <= 101 ? 1e-12 : 1e-10);
    for (const auto& [key, ref] : Grouped("windows/gauss.txt", 3))
        if (key[2] == 1) check(62, key[0], int(key[1]), ref, 2e-16);
}

TEST(SymmetricWindows, ShortSignalsAndErrors)
{
    auto sym = [](int code, int n) { return RealWindow([code](FlNum1DH h) { return SymmWinH(h, code, 3.0); }, n); };
    const auto hann = sym(1, 5);
    const std::vector<double> want = {0, 0.5, 1, 0.5, 0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(hann[i], want[i], 2e-16);
    EXPECT_EQ(sym(30, 2), (std::vector<double>{0, 0}));
    EXPECT_EQ(sym(2, 2), (std::vector<double>{1, 1}));
    EXPECT_EQ(sym(0, 6), std::vector<double>(6, 1.0));
    for (int code : kCodes) EXPECT_EQ(sym(code, 1), std::vector<double>{1.0}) << code;
    EXPECT_EQ(sym(10, 1), std::vector<double>{1.0});  // a lone sample is kept before the code is read
    for (int code : {10, 12, 35, 63, -4}) {
        RealArray x(std::vector<double>(4, 1.0));
        EXPECT_EQ(SymmWinH(x, code, 1.0), -20061) << code;
        EXPECT_EQ(x.size(), 0);
    }
    RealArray none;
    EXPECT_EQ(SymmWinH(none, 1, 0.0), -20003);
    CxArray cnone;
    EXPECT_EQ(CxSymmWinH(cnone, 1, 0.0), -20003);
    RealArray x(std::vector<double>(4, 1.0));
    kx::InjectAllocFailure(1);
    EXPECT_EQ(SymmWinH(x, 1, 0.0), -20001);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(x.size(), 0);
}
