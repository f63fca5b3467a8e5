// Triangle, Bartlett-Hann, Bohman, Parzen and Welch windows.
#include "WindowTest.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxwintest;

namespace {
struct Shape {
    int code;
    RealEntry real;
    CxEntry cx;
};
const Shape kShapes[] = {
    {30, TriangleWinH, CxTriangleWinH}, {31, BartHannWinH, CxBartHannWinH}, {32, BohmanWinH, CxBohmanWinH},
    {33, ParzenWinH, CxParzenWinH},     {34, WelchWinH, CxWelchWinH},
};
const Shape& ByCode(int code)
{
    for (const Shape& s : kShapes)
        if (s.code == code) return s;
    throw std::runtime_error("no shape");
}
}  // namespace

// Periodic forms: bartlett, barthann and bohman (sym=False) of scipy; Parzen from
// its piecewise form in mpmath; Welch from Octave's welchwin(n, 'periodic'). The
// rotation recurrence of Bartlett-Hann and Bohman drifts by a few ulps per hundred
// samples (2e-14 allowed at n = 1000). scipy's one-sample triangle is 1; ours is 0.
TEST(FixedShape, MatchReferences)
{
    auto check = [](int code, int n, const Sampled& ref, double tol) {
        SCOPED_TRACE(std::to_string(code) + " n=" + std::to_string(n));
        const Shape& s = ByCode(code);
        const auto w = RealWindow(s.real, n);
        EXPECT_LE(MaxAbsDiff(w, ref), tol);
        EXPECT_EQ(CxWindow(s.cx, n), w);
    };
    for (const auto& [key, ref] : Grouped("windows/shapes.txt", 3))
        if (key[2] == 0 && !(key[0] == 30 && key[1] == 1))
            check(int(key[0]), int(key[1]), ref, key[1] <= 8 ? 8e-16 : 2e-14);
    for (const auto& [key, ref] : Grouped("windows/parzen.txt", 3)) check(33, int(key[1]), ref, 4e-16);
    for (const auto& r : kxtest::LoadTable("windows/welch.txt")) {
        Sampled one{{int(r[1])}, {r[2]}};
        check(34, int(r[0]), one, 4e-16);
    }
}

TEST(FixedShape, ShortSignals)
{
    const struct {
        int code;
        std::vector<double> want;
    } exact[] = {
        {30, {0, 0.5, 1, 0.5}},
        {30, {0, 0.4, 0.8, 0.8, 0.4}},
        {34, {0, 0.75, 1, 0.75}},
        {34, {0, 0.64, 0.96, 0.96, 0.64}},
        {33, {0, 0.25, 1, 0.25}},
        {33, {0, 0.03125, 0.25, 0.71875, 1, 0.71875, 0.25, 0.03125}},
    };
    for (const auto& e : exact) {
        const auto w = RealWindow(ByCode(e.code).real, int(e.want.size()));
        for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], e.want[i], 2e-16) << e.code << " " << i;
    }
    // Two samples: 0, 1 for every shape. One sample: the triangle sets it to 0, the
    // others keep it.
    for (const Shape& s : kShapes) {
        EXPECT_EQ(RealWindow(s.real, 2), (std::vector<double>{0.0, 1.0})) << s.code;
        RealArray x({-3.0});
        EXPECT_EQ(s.real(x), 0);
        EXPECT_EQ(x[0], s.code == 30 ? 0.0 : -3.0) << s.code;
        RealArray none;
        EXPECT_EQ(s.real(none), -20003);
        CxArray cnone;
        EXPECT_EQ(s.cx(cnone), -20003);
    }
    // The triangle sets x[0] rather than multiplying it.
    RealArray inf({INFINITY, 1.0});
    EXPECT_EQ(TriangleWinH(inf), 0);
    EXPECT_EQ(inf[0], 0.0);
    errnum e = 9;
    RealArray none;
    EXPECT_EQ(TriangleWin(none, &e), 0);
    EXPECT_EQ(e, -20003);
    // A refused work array empties the signal.
    RealArray x(std::vector<double>(6, 1.0));
    kx::InjectAllocFailure(1);
    EXPECT_EQ(BohmanWinH(x), -20001);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(x.size(), 0);
}
