// Interpolants, cubic and smoothing splines and the B-spline curve fit against scipy
// and mpmath references, their codes and their entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "curveFit/CurveFit.h"
#include "curveFit/Interpolation.h"
#include "kestrel/curvefit.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;
using Vec = std::vector<double>;

namespace {
// Rows are written with their length first (so empty rows survive); blocks of `k` rows.
std::vector<std::vector<Vec>> Blocks(const char* name, size_t k)
{
    auto t = LoadTable(std::string("interp/") + name);
    std::vector<std::vector<Vec>> out;
    for (size_t i = 0; i + k <= t.size(); i += k) {
        std::vector<Vec> b;
        for (size_t r = 0; r < k; ++r) b.emplace_back(t[i + r].begin() + 1, t[i + r].end());
        out.push_back(b);
    }
    return out;
}
double MaxAbs(const Vec& v)
{
    double m = 0;
    for (double a : v) m = std::max(m, std::fabs(a));
    return m;
}
}  // namespace

// Second derivatives within 1e-12 of scipy's CubicSpline (relative to the largest),
// values inside and outside the table within 1e-12; the reversed table evaluates alike.
TEST(Spline, MatchesCubicSpline)
{
    for (auto& b : Blocks("spline.txt", 6)) {
        Vec x = b[0], y = b[1], y2(x.size());
        const int n = static_cast<int>(x.size());
        ASSERT_EQ(qxSplineDer(x.data(), y.data(), n, b[2][0], b[2][1], y2.data()), 0) << n;
        const double s2 = std::max(1.0, MaxAbs(b[3]));
        for (int i = 0; i < n; ++i) EXPECT_NEAR(y2[i], b[3][i], 1e-12 * s2) << n << " " << i;
        Vec rx(x.rbegin(), x.rend()), ry(y.rbegin(), y.rend()), ry2(y2.rbegin(), y2.rend());
        for (size_t k = 0; k < b[4].size(); ++k) {
            double v, w;
            ASSERT_EQ(qxSplineInterp(x.data(), y.data(), y2.data(), n, b[4][k], &v), 0);
            EXPECT_NEAR(v, b[5][k], 1e-12 * std::max(1.0, std::fabs(b[5][k]))) << n << " at " << b[4][k];
            ASSERT_EQ(qxSplineInterp(rx.data(), ry.data(), ry2.data(), n, b[4][k], &w), 0);
            EXPECT_NEAR(w, v, 1e-14 * std::max(1.0, std::fabs(v)));
        }
    }
}

// The entry points: y2 sized to n; SpInterp_head over the three handles.
TEST(Spline, EntryPoints)
{
    auto b = Blocks("spline.txt", 6)[5];
    RealArray y(b[1]), x(b[0]), y2;
    double yp1 = b[2][0], ypn = b[2][1];
    errnum e = 1;
    ASSERT_EQ(Spline_head(y, x, &yp1, &ypn, y2, &e), 0);
    ASSERT_EQ(e, 0);
    ASSERT_EQ(y2.size(), static_cast<int>(b[0].size()));
    for (size_t i = 0; i < b[3].size(); ++i) EXPECT_NEAR(y2[i], b[3][i], 1e-12 * std::max(1.0, MaxAbs(b[3])));
    FlNum1DH ya = y, xa = x, y2a = y2;
    double at = b[4][0], v;
    ASSERT_EQ(SpInterp_head(&ya, &xa, &y2a, &at, &v, &e), 0);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(v, b[5][0], 1e-12 * std::max(1.0, std::fabs(b[5][0])));
    // codes: null handle, unequal sizes; y becomes NaN
    RealArray shortY({1.0, 2.0});
    FlNum1DH sh = shortY, empty = nullptr;
    struct { FlNum1DH* a; FlNum1DH* b; FlNum1DH* c; errnum code; } cases[] = {
        {nullptr, &xa, &y2a, -20003}, {&ya, &xa, nullptr, -20003}, {&sh, &xa, &y2a, -20002}, {&ya, &xa, &sh, -20002},
        // an empty array (no block) is a size, not a missing handle
        {&empty, &xa, &y2a, -20002}, {&ya, &xa, &empty, -20002}, {&empty, &empty, &empty, -20003}};
    for (auto& c : cases) {
        v = 0;
        EXPECT_EQ(SpInterp_head(c.a, c.b, c.c, &at, &v, &e), 0);
        EXPECT_EQ(e, c.code);
        EXPECT_TRUE(std::isnan(v));
    }
    // unequal sizes empty y2; a failed resize returns the host's code with dsperr -20001
    EXPECT_EQ(Spline_head(shortY, x, &yp1, &ypn, y2, &e), 0);
    EXPECT_EQ(e, -20002);
    EXPECT_EQ(y2.size(), 0);
    qhInjectResizeFailure(1, 77);
    EXPECT_EQ(Spline_head(y, x, &yp1, &ypn, y2, &e), 77);
    EXPECT_EQ(e, -20001);
    EXPECT_EQ(y2.size(), 0);
}

// Codes of the derivative sweep and the evaluation: equal end abscissae are caught for
// two points as for more, whichever the end slopes; one point has no end interval.
TEST(Spline, Codes)
{
    struct Case { Vec x; double yp1; errnum code; } cases[] = {
        {{}, 1e30, -20003},        {{1}, 1e30, -20006},     {{1, 1}, 0.5, -20049},
        {{1, 1}, 1e30, -20049},    {{0, 1, 1, 2}, 1e30, -20049}, {{0, 2, 1, 3}, 1e30, 0},
        {{0, 1, 2}, 2.0, 0},
    };
    for (auto& c : cases) {
        Vec y(c.x.size(), 1.0), y2(c.x.size() + 1, -7.0);
        EXPECT_EQ(qxSplineDer(c.x.data(), y.data(), static_cast<int>(c.x.size()), c.yp1, c.yp1, y2.data()), c.code);
    }
    // natural ends are zero, given slopes are met
    Vec x = {0, 0.5, 2, 3.5}, y = {1, -1, 2, 0}, y2(4);
    ASSERT_EQ(qxSplineDer(x.data(), y.data(), 4, 1e30, 1e30, y2.data()), 0);
    EXPECT_EQ(y2[0], 0.0);
    EXPECT_EQ(y2[3], 0.0);
    double v;
    Vec one = {2.0};
    EXPECT_EQ(qxSplineInterp(one.data(), one.data(), one.data(), 1, 2.0, &v), -20049);
    EXPECT_EQ(qxSplineInterp(one.data(), one.data(), one.data(), 0, 2.0, &v), -20003);
}

// Neville against BarycentricInterpolator within 1e-12 relative; one point gives ya_0
// with estimate 0; two points give the estimate y - ya(nearest); equal abscissae -20049.
TEST(PolyInterp, MatchesBarycentric)
{
    for (auto& b : Blocks("poly.txt", 4)) {
        const int n = static_cast<int>(b[0].size());
        for (size_t k = 0; k < b[2].size(); ++k) {
            double y, est;
            ASSERT_EQ(qxPolyInterp(b[0].data(), b[1].data(), n, b[2][k], &y, &est), 0);
            EXPECT_NEAR(y, b[3][k], 1e-12 * std::max(1.0, std::fabs(b[3][k]))) << n;
            if (n == 1) {
                EXPECT_EQ(est, 0.0);
            }
        }
    }
    Vec xa = {1, 3}, ya = {2, 6};
    double y, est;
    ASSERT_EQ(qxPolyInterp(xa.data(), ya.data(), 2, 2.5, &y, &est), 0);
    EXPECT_DOUBLE_EQ(y, 5.0);
    EXPECT_DOUBLE_EQ(est, y - 6.0);
    Vec xr = {0, 1, 2, 1}, yr = {1, 2, 3, 4};
    EXPECT_EQ(qxPolyInterp(xr.data(), yr.data(), 4, 0.3, &y, &est), -20049);
    EXPECT_EQ(qxPolyInterp(xr.data(), yr.data(), 0, 0.3, &y, &est), -20003);
}

// Rational functions of matching degrees are reproduced within 1e-12; the 3/3
// interpolant of tiny data scales with the data; exact abscissae and poles.
TEST(RatInterp, ReproducesAndScales)
{
    auto blocks = Blocks("rational.txt", 4);
    for (size_t c = 0; c + 1 < blocks.size(); ++c) {
        auto& b = blocks[c];
        for (size_t k = 0; k < b[2].size(); ++k) {
            double y, est;
            ASSERT_EQ(qxRationalInterp(b[0].data(), b[1].data(), static_cast<int>(b[0].size()), b[2][k], &y, &est), 0);
            EXPECT_NEAR(y, b[3][k], 1e-12 * std::max(1.0, std::fabs(b[3][k]))) << c << " at " << b[2][k];
        }
    }
    auto& s = blocks.back();
    for (double scale : {1.0, 1e-6, 1e-10, 1e-12, 1e-200, 1e250}) {
        Vec ya = s[1];
        for (double& v : ya) v *= scale;
        double y, est;
        ASSERT_EQ(qxRationalInterp(s[0].data(), ya.data(), 7, s[2][0], &y, &est), 0);
        EXPECT_NEAR(y / scale, s[3][0], 1e-10 * s[3][0]) << scale;
    }
    // an exact abscissa: its value, estimate 0, even with a repeated abscissa elsewhere
    Vec xa = {0, 1, 1, 2}, ya = {3, 5, 8, 13};
    double y = 0, est = 1;
    ASSERT_EQ(qxRationalInterp(xa.data(), ya.data(), 4, 2.0, &y, &est), 0);
    EXPECT_EQ(y, 13.0);
    EXPECT_EQ(est, 0.0);
    ASSERT_EQ(qxRationalInterp(xa.data(), ya.data(), 4, 1.0, &y, &est), 0);
    EXPECT_EQ(y, 5.0);
    Vec px = {0, 1}, py = {1, -1};
    EXPECT_EQ(qxRationalInterp(px.data(), py.data(), 2, 0.5, &y, &est), -20050);
    EXPECT_EQ(qxRationalInterp(px.data(), py.data(), 0, 0.5, &y, &est), -20003);
}

// Equal neighbouring values (a constant table among them) are no pole: the value within
// 1e-8 relative of the 50-digit rational function through the points, at any scale.
TEST(RatInterp, EqualNeighbours)
{
    auto blocks = Blocks("rational_flat.txt", 4);
    ASSERT_EQ(blocks.size(), 3u);
    blocks.push_back({{0, 1, 2, 3, 4}, {7, 7, 7, 7, 7}, {2.7}, {7}});
    for (auto& b : blocks) {
        for (double scale : {1.0, 1e-12, 1e9}) {
            Vec ya = b[1];
            for (double& v : ya) v *= scale;
            double y = 0, est = 0;
            ASSERT_EQ(qxRationalInterp(b[0].data(), ya.data(), static_cast<int>(ya.size()), b[2][0], &y, &est), 0)
                << b[3][0] << " at scale " << scale;
            EXPECT_NEAR(y / scale, b[3][0], 1e-8 * std::fabs(b[3][0])) << scale;
        }
    }
}

// The two interpolant entry points: the code through dsperr, NaN outputs on error.
TEST(Interp, EntryPoints)
{
    // x^2 for the polynomial, 1/x for the rational interpolant
    RealArray ya({1, 4, 9}), ra({1, 0.5, 1.0 / 3}), xa({1, 2, 3}), xs({1, 2});
    double x = 2.5, y, est;
    errnum e = 1;
    ASSERT_EQ(RatInterp_head(ra, xa, &x, &y, &est, &e), 0);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(y, 0.4, 1e-15);
    ASSERT_EQ(PolyInterp_head(ya, xa, &x, &y, &est, &e), 0);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(y, 6.25, 1e-12);
    for (auto head : {PolyInterp_head, RatInterp_head}) {
        EXPECT_EQ(head(ya, xs, &x, &y, &est, &e), 0);
        EXPECT_EQ(e, -20002);
        EXPECT_TRUE(std::isnan(y) && std::isnan(est));
    }
    RealArray rep({0, 1, 1});
    EXPECT_EQ(PolyInterp_head(ya, rep, &x, &y, &est, &e), 0);
    EXPECT_EQ(e, -20049);
    EXPECT_TRUE(std::isnan(y) && std::isnan(est));
}

// The smoothing spline against make_smoothing_spline(x, y, w=|w|, lam=(1-p)/p) within
// 1e-10 of the data's scale, its merit within 1e-9 relative; p = 2 takes the default.
TEST(CubicSplineFit, MatchesSmoothingSpline)
{
    for (auto& b : Blocks("smoothing.txt", 5)) {
        Vec y = b[1], w = b[2];
        const int n = static_cast<int>(y.size());
        double merit = -1;
        ASSERT_EQ(qxCubicSplineFit(y.data(), n, b[0].data(), w.empty() ? nullptr : w.data(), nullptr, b[3][0],
                                   nullptr, &merit), 0) << n;
        for (int i = 0; i < n; ++i) EXPECT_NEAR(y[i], b[4][i], 1e-10 * std::max(1.0, MaxAbs(b[1]))) << n << " " << i;
        if (!std::isnan(b[3][1])) {
            EXPECT_NEAR(merit, b[3][1], 1e-9 * b[3][1]) << n;
        }
    }
}

// p = 1 and two points return the data with merit 0; p = 0 gives the weighted
// least-squares line; the codes.
TEST(CubicSplineFit, EndsAndCodes)
{
    Vec x = {0, 0.5, 1.7, 2, 3.1, 4, 5.5, 6}, y = {1, 3, 2, 5, 4, 4.5, 7, 6}, w = {1, 2, 0.5, -3, 1, 1, 2, 1};
    for (int n : {2, 5, 8}) {
        Vec f = y, best(8, -1);
        double merit = -1;
        const double p = n == 2 ? 0.5 : 1.0;
        ASSERT_EQ(qxCubicSplineFit(f.data(), n, x.data(), w.data(), nullptr, p, best.data(), &merit), 0);
        EXPECT_EQ(merit, 0.0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(best[i], y[i]);
        EXPECT_EQ(f, y);
    }
    Vec f = y, xx = x, ww = w, yy = y;
    double merit, slope, icpt;
    ASSERT_EQ(qxCubicSplineFit(f.data(), 8, x.data(), w.data(), nullptr, 0.0, nullptr, &merit), 0);
    ASSERT_EQ(qxLinearFit(xx.data(), yy.data(), 8, ww.data(), nullptr, &slope, &icpt, nullptr), 0);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(f[i], slope * x[i] + icpt, 1e-12 * 8);
    struct Case { Vec x, w, lambda; double p; errnum code; } cases[] = {
        {{0, 1, 1, 2}, {}, {}, 0.5, -20049},       {{0, 1, 2, 3, 4}, {}, {}, 0.5, -20008},
        {{0, 1, 2, 3, 4, 5, 6}, {1, 1, 0, 1, 1, 1, 1}, {}, 0.5, -20141},
        {{0, 1, 2, 3, 4, 5, 6}, {}, {1, 1, 1, 0, 1, 1}, 0.5, -20141}, {{0}, {}, {}, 0.5, -20006},
        {{0, 1, 2, 3, 4, 6, 5}, {}, {}, 0.5, -20049},
        // an infinite or NaN abscissa is no increasing table either
        {{0, 1, 2, 3, 4, 5, INFINITY}, {}, {}, 0.5, -20049}, {{-INFINITY, 1, 2, 3, 4, 5, 6}, {}, {}, 0.5, -20049},
        {{0, 1, 2, NAN, 4, 5, 6}, {}, {}, 0.5, -20049},
    };
    for (auto& c : cases) {
        Vec yc(c.x.size(), 1.0);
        EXPECT_EQ(qxCubicSplineFit(yc.data(), static_cast<int>(c.x.size()), c.x.data(),
                                   c.w.empty() ? nullptr : c.w.data(), c.lambda.empty() ? nullptr : c.lambda.data(),
                                   c.p, nullptr, &merit), c.code);
    }
}

// The entry point: an empty x means 0, 1, ..., n - 1; interval factors; size codes
// empty y and NaN the merit.
TEST(CubicSplineFit, EntryPoint)
{
    Vec y = {1, 3, 2, 5, 4, 4.5, 7, 6, 5}, x(9), lam = {1, 2, 1, 0.5, 1, 3, 1, 1};
    for (int i = 0; i < 9; ++i) x[i] = i;
    Vec ref = y;
    double mref, m;
    ASSERT_EQ(qxCubicSplineFit(ref.data(), 9, x.data(), nullptr, lam.data(), 0.4, nullptr, &mref), 0);
    RealArray yH(y), none, lamH(lam);
    ASSERT_EQ(CubicSplineFit_head(yH, none, none, lamH, 0.4, &m), 0);
    EXPECT_EQ(yH.values(), ref);
    EXPECT_EQ(m, mref);
    RealArray y2(y), bad({1, 2});
    EXPECT_EQ(CubicSplineFit_head(y2, bad, none, none, 0.4, &m), -20002);
    EXPECT_EQ(y2.size(), 0);
    EXPECT_TRUE(std::isnan(m));
}

namespace {
struct Fit {
    int nd, dim, deg, ncp, method;
    Vec pts, w, par, cp, fit;
    double mse;
};
std::vector<Fit> Fits()
{
    std::vector<Fit> out;
    for (auto& b : Blocks("bspline.txt", 7))
        out.push_back({int(b[0][0]), int(b[0][1]), int(b[0][2]), int(b[0][3]), int(b[0][4]), b[1], b[2], b[3], b[4],
                       b[5], b[6][0]});
    return out;
}
}  // namespace

// Control points, fitted points and mse against make_lsq_spline on the averaged knots,
// through the entry point, within 1e-10 of the data's scale.
TEST(BSplineFit, MatchesLsqSpline)
{
    for (const Fit& f : Fits()) {
        RealMatrix y(f.nd, f.dim, f.pts), cp;
        RealArray w(f.w), par(f.par);
        double mse = -1;
        ASSERT_EQ(BSplineFit_head(y, w, par, f.deg, f.ncp, f.method, cp, &mse), 0) << f.nd;
        ASSERT_EQ(cp.rows(), f.ncp);
        ASSERT_EQ(cp.cols(), f.dim);
        const double scale = std::max(1.0, MaxAbs(f.pts));
        for (size_t i = 0; i < f.cp.size(); ++i) EXPECT_NEAR(cp.data()[i], f.cp[i], 1e-10 * scale) << f.nd << " " << i;
        for (size_t i = 0; i < f.fit.size(); ++i) EXPECT_NEAR(y.data()[i], f.fit[i], 1e-10 * scale);
        EXPECT_NEAR(mse, f.mse, 1e-10 * scale * scale);
    }
}

// Parameters: chord length of points 1 and 3 apart, centripetal, and coincident points.
TEST(BSplineFit, Parameters)
{
    struct Case { Vec y; int dim, method; Vec want; } cases[] = {
        {{0, 1, 4}, 1, 1, {0, 0.25, 1}},
        {{0, 0, 0, 1, 0, 4}, 2, 1, {0, 0.25, 1}},
        {{0, 1, 5}, 1, 2, {0, 1.0 / 3, 1}},
        {{2, 2, 2, 2}, 1, 1, {0, 1.0 / 3, 2.0 / 3, 1}},
        {{2, 2, 2, 2}, 1, 2, {0, 1.0 / 3, 2.0 / 3, 1}},
        {{1, 2, 9, 3}, 1, 0, {0, 1.0 / 3, 2.0 / 3, 1}},
    };
    for (auto& c : cases) {
        const int nd = static_cast<int>(c.want.size());
        Vec p(nd);
        ASSERT_EQ(MapNDData2param(c.y.data(), nd, c.dim, c.method, p.data()), 0);
        for (int i = 0; i < nd; ++i) EXPECT_NEAR(p[i], c.want[i], 1e-15);
    }
    // constant data with chord-length parameters still fits (uniform parameters)
    Vec y = {3, 3, 3, 3, 3}, P(3);
    double mse;
    ASSERT_EQ(qxLSBSplineCurveFit_CP_nD(nullptr, y.data(), nullptr, 5, 1, 1, 2, 1, nullptr, P.data(), &mse), 0);
    for (double v : P) EXPECT_NEAR(v, 3.0, 1e-14);
    // FindSpan ends on any u
    Vec U = {0, 0, 0.5, 1, 1};
    EXPECT_EQ(FindSpan(2, 1, NAN, U.data()), 2);
    EXPECT_EQ(FindSpan(2, 1, -1.0, U.data()), 1);
    EXPECT_EQ(FindSpan(2, 1, 1.0, U.data()), 2);
    EXPECT_EQ(FindSpan(2, 1, 0.5, U.data()), 2);
    EXPECT_EQ(FindSpan(2, 1, 0.25, U.data()), 1);
}

// Two points, degree 1: the control points are the data, mse 0; the codes, with the
// outputs emptied and mse NaN; a failed resize returns the host's code, nothing changed.
TEST(BSplineFit, CodesAndEdges)
{
    {
        RealMatrix y(2, 2, {1, 2, 5, -1}), cp;
        RealArray none;
        double mse = -1;
        ASSERT_EQ(BSplineFit_head(y, none, none, 1, 2, 0, cp, &mse), 0);
        EXPECT_EQ(mse, 0.0);
        Vec want = {1, 2, 5, -1};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(cp.data()[i], want[i], 1e-15);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(y.data()[i], want[i], 1e-15);
    }
    const Vec pts = {0, 1, 0.5, 2, 1, 2.5, 1.5, 2, 2, 1};
    struct Case { int rows; Vec w, par; int deg, ncp, method; errnum code; } cases[] = {
        {1, {}, {}, 1, 2, 0, -20006},        {5, {}, {}, 0, 2, 0, -20021},
        {5, {}, {}, 2, 2, 0, -20037},        {5, {}, {0, 0.5, 0.4, 0.8, 1}, 1, 3, 0, -20049},
        {5, {}, {}, 1, 3, 3, -20061},        {5, {}, {0, 0.2, 0.4, 0.8, 1}, 1, 3, 3, -20061},
        {5, {1, 1, 0, 1, 1}, {}, 1, 3, 0, -20141}, {5, {1, NAN, 1, 1, 1}, {}, 1, 3, 0, -20068},
        {5, {}, {0, NAN, 0.4, 0.8, 1}, 1, 3, 0, -20068}, {5, {1, 1}, {}, 1, 3, 0, -20002},
        {5, {}, {0, 1}, 1, 3, 0, -20002},    {5, {}, {}, 2, 6, 0, -20071},
    };
    for (auto& c : cases) {
        RealMatrix y(c.rows, 2, pts), cp(1, 1);
        RealArray w(c.w), par(c.par);
        double mse = 0;
        EXPECT_EQ(BSplineFit_head(y, w, par, c.deg, c.ncp, c.method, cp, &mse), c.code) << c.code;
        EXPECT_TRUE(std::isnan(mse));
        EXPECT_EQ(y.rows() * y.cols(), 0);
        EXPECT_EQ(cp.rows() * cp.cols(), 0);
    }
    // equal parameters normalise to 0 (then the knots coincide: not positive definite)
    Vec yy(pts), P(6), par(5, 0.3);
    double mse;
    EXPECT_EQ(qxLSBSplineCurveFit_CP_nD(par.data(), yy.data(), nullptr, 5, 2, 1, 2, 0, nullptr, P.data(), &mse),
              -20071);
    RealMatrix y(5, 2, pts), cp(1, 1);
    RealArray none;
    mse = 42;
    qhInjectResizeFailure(1, 55);
    EXPECT_EQ(BSplineFit_head(y, none, none, 1, 3, 0, cp, &mse), 55);
    EXPECT_EQ(mse, 42);
    EXPECT_EQ(y.values(), pts);
    EXPECT_EQ(cp.rows(), 1);
}

// Every workspace refusal gives -20001 and leaks nothing (the sanitizer build checks).
TEST(Interp, AllocationFailures)
{
    Vec x = {0, 0.5, 1.7, 2, 3.1, 4, 5.5, 6}, y = {1, 3, 2, 5, 4, 4.5, 7, 6}, out(8), P(12);
    Vec pts(16);
    for (int i = 0; i < 16; ++i) pts[i] = std::sin(i);
    double v, est;
    const std::function<errnum()> calls[] = {
        [&] { return qxPolyInterp(x.data(), y.data(), 8, 1.1, &v, &est); },
        [&] { return qxRationalInterp(x.data(), y.data(), 8, 1.1, &v, &est); },
        [&] { return qxSplineDer(x.data(), y.data(), 8, 1e30, 0.0, out.data()); },
        [&] { Vec f = y; return qxCubicSplineFit(f.data(), 8, x.data(), nullptr, nullptr, 0.5, nullptr, &v); },
        [&] { Vec f = y; return qxCubicSplineFit(f.data(), 8, x.data(), nullptr, nullptr, 1.0, nullptr, &v); },
        [&] { Vec f = pts; return qxLSBSplineCurveFit_CP_nD(nullptr, f.data(), nullptr, 8, 2, 2, 4, 1, nullptr, P.data(), &v); },
    };
    for (auto& call : calls) {
        ASSERT_EQ(call(), 0);
        bool sawFailure = false;
        for (int k = 1; k <= 8; ++k) {
            kx::InjectAllocFailure(k);
            const errnum e = call();
            kx::InjectAllocFailure(0);
            EXPECT_TRUE(e == 0 || e == -20001) << e;
            sawFailure = sawFailure || e == -20001;
        }
        EXPECT_TRUE(sawFailure);
    }
}

namespace {
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }
}  // namespace

// Each entry point takes gZEBMutex once around its core; a refused call before the core
// takes it not at all.
TEST(Interp, Locks)
{
    struct Probe { const char* name; int locks; std::function<void()> call; };
    const std::vector<Probe> probes = {
        {"PolyInterp_head", 1, [] { RealArray y{1, 2}, x{0, 1}; double a = 0.5, v, t; errnum e; PolyInterp_head(y, x, &a, &v, &t, &e); }},
        {"RatInterp_head", 1, [] { RealArray y{1, 2}, x{0, 1}; double a = 0.5, v, t; errnum e; RatInterp_head(y, x, &a, &v, &t, &e); }},
        {"RatInterp_head refused", 0, [] { RealArray y{1, 2}, x{0}; double a = 0.5, v, t; errnum e; RatInterp_head(y, x, &a, &v, &t, &e); }},
        {"Spline_head", 1, [] { RealArray y{1, 2, 0}, x{0, 1, 2}, y2; double a = 1e30; errnum e; Spline_head(y, x, &a, &a, y2, &e); }},
        {"SpInterp_head", 1, [] { RealArray y{1, 2}, x{0, 1}, y2{0, 0}; FlNum1DH a = y, b = x, c = y2; double at = 0.5, v; errnum e; SpInterp_head(&a, &b, &c, &at, &v, &e); }},
        {"CubicSplineFit_head", 1, [] { RealArray y{1, 2, 0}, x, w, l; double m; CubicSplineFit_head(y, x, w, l, 1.0, &m); }},
        {"BSplineFit_head", 1, [] { RealMatrix y(3, 1, {1, 2, 0}), cp; RealArray w, p; double m; BSplineFit_head(y, w, p, 1, 2, 0, cp, &m); }},
        {"BSplineFit_head refused", 0, [] { RealMatrix y(3, 1, {1, 2, 0}), cp; RealArray w, p; double m; BSplineFit_head(y, w, p, 0, 2, 0, cp, &m); }},
    };
    jxla::SetLockHook(Record);
    for (const Probe& p : probes) {
        gSeen.clear();
        p.call();
        EXPECT_EQ(int(gSeen.size()), p.locks) << p.name;
        for (ZEBMutex* g : gSeen) EXPECT_EQ(g, &gZEBMutex) << p.name;
    }
    jxla::SetLockHook(nullptr);
}
