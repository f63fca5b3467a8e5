// Evaluation, quick scale, scale and normalisation: numpy tables, the constant and NaN
// rules, and the ten in-place entry points with their parameter orders and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Equal within k ulps of the larger magnitude, NaN matching NaN.
::testing::AssertionResult Ulps(double got, double want, double k, double scale = 0)
{
    if (std::isnan(want) && std::isnan(got)) return ::testing::AssertionSuccess();
    double s = std::fmax(std::fmax(std::fabs(want), scale), 1e-300);
    if (std::fabs(got - want) <= k * 2.220446049250313e-16 * s) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " vs " << want;
}
}  // namespace

// The running power rounds differently from numpy's Horner: within 4m ulps of the
// scale sum |a_k||x|^k.
TEST(PolyEv, AgainstNumpyPolyval)
{
    for (const auto& row : kxtest::LoadTable("numeric/polyval.txt")) {
        const int m = static_cast<int>(row[0]);
        std::vector<double> a(row.begin() + 1, row.begin() + 1 + m);
        const int n = static_cast<int>(row[1 + m]);
        std::vector<double> x(row.begin() + 2 + m, row.begin() + 2 + m + n), y(n);
        ASSERT_EQ(qxPolyEv1D(x.data(), n, a.data(), m, y.data()), 0);
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(Ulps(y[i], row[2 + m + n + i], 4.0 * m, row[2 + m + 2 * n + i])) << "m=" << m << " i=" << i;
        // 2-D: the same values over a 2 x (n/2) grid, in place.
        std::vector<double> g(x);
        ASSERT_EQ(qxPolyEv2D(g.data(), 2, n / 2, a.data(), m, nullptr), 0);
        for (int i = 0; i < n; ++i) EXPECT_EQ(g[i], y[i]);
    }
    // One coefficient: the constant, whatever x is.
    std::vector<double> x = {kNaN, kInf, 2}, y(3);
    const double c = 1.5;
    ASSERT_EQ(qxPolyEv1D(x.data(), 3, &c, 1, y.data()), 0);
    EXPECT_EQ(y, (std::vector<double>{1.5, 1.5, 1.5}));
    EXPECT_EQ(qxPolyEv1D(x.data(), 3, &c, 0, y.data()), -20003);
    EXPECT_EQ(qxPolyEv2D(x.data(), 0, 3, &c, 1, y.data()), -20003);
}

// Quick scale multiplies by the reciprocal and scale by 1/scale, numpy divides:
// within 2 ulps.
TEST(ScaleAndNormalize, AgainstNumpy)
{
    for (const auto& row : kxtest::LoadTable("numeric/scale.txt")) {
        const int n = static_cast<int>(row[0]);
        std::vector<double> x(row.begin() + 1, row.begin() + 1 + n), y(n);
        size_t i = 1 + n;
        double q = -1;
        ASSERT_EQ(qxQuickScale1D(x.data(), n, y.data(), &q), 0);
        EXPECT_EQ(q, row[i++]);
        for (int j = 0; j < n; ++j) EXPECT_TRUE(Ulps(y[j], row[i++], 2)) << "quick scale n=" << n << " j=" << j;

        double off = -1, sc = -1;
        ASSERT_EQ(qxScale1D(x.data(), n, y.data(), &off, &sc), 0);
        EXPECT_TRUE(Ulps(off, row[i++], 1));
        EXPECT_TRUE(Ulps(sc, row[i++], 1));
        for (int j = 0; j < n; ++j) EXPECT_TRUE(Ulps(y[j], row[i++], 2)) << "scale n=" << n << " j=" << j;
        // 2-D over one row gives the same.
        std::vector<double> y2(n);
        double off2, sc2;
        ASSERT_EQ(qxScale2D(x.data(), 1, n, y2.data(), &off2, &sc2), 0);
        if (!std::isnan(off)) {
            EXPECT_EQ(off2, off);
            for (int j = 0; j < n; ++j) EXPECT_TRUE(Ulps(y2[j], y[j], 0));
        }

        double mean = -1, sd = -1;
        ASSERT_EQ(qxNormalizeVector(x.data(), n, y.data(), &mean, &sd), 0);
        EXPECT_TRUE(Ulps(mean, row[i++], 2));
        EXPECT_TRUE(Ulps(sd, row[i++], 4));
        for (int j = 0; j < n; ++j) EXPECT_TRUE(Ulps(y[j], row[i++], 8)) << "normalise n=" << n << " j=" << j;
    }
}

TEST(ScaleAndNormalize, SpecialArrays)
{
    // All NaN: offset and scale NaN, the output not written.
    std::vector<double> nanx = {kNaN, kNaN}, y = {7, 7};
    double off = 0, sc = 0;
    ASSERT_EQ(qxScale1D(nanx.data(), 2, y.data(), &off, &sc), 0);
    EXPECT_TRUE(std::isnan(off) && std::isnan(sc));
    EXPECT_EQ(y, (std::vector<double>{7, 7}));
    // Constant: offset the value, scale 1, zeros.
    std::vector<double> c = {5, 5, 5};
    ASSERT_EQ(qxScale2D(c.data(), 1, 3, nullptr, &off, &sc), 0);
    EXPECT_EQ(off, 5);
    EXPECT_EQ(sc, 1);
    EXPECT_EQ(c, (std::vector<double>{0, 0, 0}));
    // Normalising a constant array divides by a zero deviation: NaN with code 0.
    std::vector<double> k = {2, 2};
    double mean, sd;
    ASSERT_EQ(qxNormalizeMtrx(k.data(), 1, 2, nullptr, &mean, &sd), 0);
    EXPECT_EQ(sd, 0);
    EXPECT_TRUE(std::isnan(k[0]) && std::isnan(k[1]));
    EXPECT_EQ(qxQuickScale2D(k.data(), 2, 0, nullptr, &mean), -20003);
    EXPECT_EQ(qxNormalizeVector(k.data(), 0, nullptr, &mean, &sd), -20003);
}

TEST(EvaluationHead, ResultsAndParameterOrders)
{
    errnum err = 5;
    double a = 2, b = -1, s1 = 0, s2 = 0;
    RealArray line{1, 2};
    EXPECT_EQ(Line1(line, &b, &a, &err), 0);  // offset, scale: scale*x + offset
    EXPECT_EQ(err, 0);
    EXPECT_EQ(line.values(), (std::vector<double>{1, 3}));
    RealMatrix m(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(LinEv(m, &a, &b, &err), 0);  // a*x + b
    EXPECT_EQ(m.values(), (std::vector<double>{1, 3, 5, 7}));
    RealArray px{2, -1}, coef{1, 0, 3};
    EXPECT_EQ(PolyEv(px, coef, &err), 0);
    EXPECT_EQ(px.values(), (std::vector<double>{13, 4}));
    RealMatrix pm(1, 2, {2, -1});
    EXPECT_EQ(EvPoly2D(pm, coef, &err), 0);
    EXPECT_EQ(pm.values(), (std::vector<double>{13, 4}));
    RealArray q{-4, 2};
    EXPECT_EQ(QS1D(q, &s1, &err), 0);
    EXPECT_EQ(s1, 4);
    EXPECT_EQ(q.values(), (std::vector<double>{-1, 0.5}));
    RealMatrix qm(1, 2, {-4, 2});
    EXPECT_EQ(QScale(qm, &s1, &err), 0);
    EXPECT_EQ(qm.values(), (std::vector<double>{-1, 0.5}));

    RealArray sx{1, 3, kNaN};
    EXPECT_EQ(Scale1DEKP(sx, &s1, &s2, &err), 0);  // offset, scale
    EXPECT_EQ(s1, 2);
    EXPECT_EQ(s2, 1);
    RealMatrix sm(1, 2, {1, 5});
    EXPECT_EQ(Scale(sm, &s1, &s2, &err), 0);  // scale, offset
    EXPECT_EQ(s1, 2);
    EXPECT_EQ(s2, 3);
    EXPECT_EQ(sm.values(), (std::vector<double>{-1, 1}));

    RealArray nx{1, 3};
    EXPECT_EQ(Norm1(nx, &s1, &s2, &err), 0);  // sDev, mean
    EXPECT_EQ(s1, 1);
    EXPECT_EQ(s2, 2);
    EXPECT_EQ(nx.values(), (std::vector<double>{-1, 1}));
    RealMatrix nm(2, 1, {1, 5});
    EXPECT_EQ(Norm2(nm, &s1, &s2, &err), 0);  // mean, sDev
    EXPECT_EQ(s1, 3);
    EXPECT_EQ(s2, 2);
}

// Zero rows, zero columns or an empty array: -20003 in *dsperr, the array emptied
// (both size words 0) and the scalar outputs NaN.
TEST(EvaluationHead, EmptyInputs)
{
    errnum err = 0;
    double s1 = 0, s2 = 0;
    RealArray coef{1, 2};
    auto checkMatrix = [&](auto call) {
        RealMatrix m(0, 4);
        s1 = s2 = 0;
        call(m);
        EXPECT_EQ(err, -20003);
        EXPECT_EQ(m.rows(), 0);
        EXPECT_EQ(m.cols(), 0);
    };
    checkMatrix([&](RealMatrix& m) { LinEv(m, &s1, &s2, &err); });
    checkMatrix([&](RealMatrix& m) { EvPoly2D(m, coef, &err); });
    checkMatrix([&](RealMatrix& m) {
        QScale(m, &s1, &err);
        EXPECT_TRUE(std::isnan(s1));
    });
    checkMatrix([&](RealMatrix& m) {
        Scale(m, &s1, &s2, &err);
        EXPECT_TRUE(std::isnan(s1) && std::isnan(s2));
    });
    checkMatrix([&](RealMatrix& m) {
        Norm2(m, &s1, &s2, &err);
        EXPECT_TRUE(std::isnan(s1) && std::isnan(s2));
    });
    RealArray e1, e2, e3, e4, e5, e6, none, x{1, 2};
    Line1(e1, &s1, &s2, &err);
    EXPECT_EQ(err, -20003);
    PolyEv(x, none, &err);
    EXPECT_EQ(err, -20003);
    EXPECT_EQ(x.size(), 0);
    QS1D(e3, &s1, &err);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(s1));
    s1 = s2 = 0;
    Scale1DEKP(e4, &s1, &s2, &err);
    EXPECT_TRUE(std::isnan(s1) && std::isnan(s2));
    s1 = s2 = 0;
    Norm1(e5, &s1, &s2, &err);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(s1) && std::isnan(s2));
}

// One handle as both points and coefficients: 1 + 2t at t = 1, 2 (and 3 + 2t + 3t^2
// with three), not the coefficients rewritten as the points are.
TEST(PolyEvSharedHandle, CoefficientsReadBeforeOverwrite)
{
    errnum err = 1;
    RealArray x{1, 2};
    EXPECT_EQ(PolyEv(x, x, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(x.values(), (std::vector<double>{3, 5}));
    RealArray y{3, 2, 3};
    EXPECT_EQ(PolyEv(y, y, &err), 0);
    EXPECT_EQ(y.values(), (std::vector<double>{3 + 6 + 27, 3 + 4 + 12, 3 + 6 + 27}));
}
