// Least-absolute-residual fits against the L1 optimum (scipy linprog / Nelder-Mead):
// within 1 % of it and never worse than least squares; the line's special cases, the
// selection order and the iteration limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RobustTestData.h"
#include "curveFit/CurveFit.h"
#include "curveFit/ModelFits.h"
#include "curveFit/RobustFits.h"
#include "curveFit/RobustWork.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"

using namespace kxtest;

namespace {

std::vector<double> Design(const std::vector<double>& x, int cols)
{
    std::vector<double> H;
    for (double v : x)
        for (int j = 0; j < cols; ++j) H.push_back(std::pow(v, j));
    return H;
}

}  // namespace

// The line fit (2 columns) and the general fit on [1, x] and [1, x, x^2]: the mean
// absolute error lies within 1 % above the L1 optimum and below the least-squares one.
TEST(LARFits, LinearAgainstL1Optimum)
{
    for (const robust::Case& c : robust::LinearCases()) {
        const double opt = c.ref[0], ls = c.ref[1];
        std::vector<double> x = c.x, y = c.y, w = c.w;
        double* wp = w.empty() ? nullptr : w.data();
        if (c.kind == 2) {
            double s, b, e;
            intnum it = 100;
            ASSERT_EQ(qxLARLinearFit(x.data(), y.data(), wp, c.n, nullptr, &s, &b, &e, 0, &it, 0), 0);
            EXPECT_GE(e, opt * (1 - 1e-9));
            EXPECT_LE(e, opt * 1.01);
            EXPECT_LE(e, ls);
            EXPECT_GT(it, 0);
            // the curve went over y; its error is the reported one
            double e2;
            meanAbsErr(y.data(), c.y.data(), wp, c.n, &e2);
            EXPECT_NEAR(e2, e, 1e-12 * e);
        }
        RealMatrix H(c.n, c.kind, Design(c.x, c.kind));
        RealArray yh(c.y), wh(c.w), coef, fit;
        RealMatrix cov;
        double mse;
        intnum it = 100;
        ASSERT_EQ(GenLARFit_head(H, yh, wh, 0, 1, 0, 0, &it, coef, fit, cov, &mse), 0);
        EXPECT_EQ(it, 100);  // read only
        EXPECT_GE(mse, opt * (1 - 1e-9));
        EXPECT_LE(mse, opt * 1.01) << c.kind;
        EXPECT_LE(mse, ls);
        // the MSE output is the mean absolute error of the returned curve
        double e2;
        meanAbsErr(c.y.data(), fit.data(), wp, c.n, &e2);
        EXPECT_EQ(mse, e2);
        EXPECT_EQ(cov.rows(), c.kind);
        EXPECT_EQ(coef.size(), c.kind);
    }
}

// Exponential, power, logarithmic and Gaussian models with one outlier: within 1 %
// of the L1 optimum and no worse than the initial least-squares fit.
TEST(LARFits, ModelsAgainstL1Optimum)
{
    for (const robust::Case& c : robust::ModelCases("robustfit/lar_models.txt", false)) {
        const double opt = c.ref[0];
        std::vector<double> x = c.x, y = c.y;
        double k[3], e = NAN, e0 = NAN;
        intnum it = 200, b0 = 200;
        std::vector<double> f(c.n);
        errnum r = -1, r0 = -1;
        switch (c.kind) {
        case 0:
            r = qxLARExpFit(x.data(), y.data(), nullptr, c.n, f.data(), &k[0], &k[1], &e, 1, nullptr, 1e-10, &it, 0);
            r0 = qxExpFit(x.data(), y.data(), nullptr, c.n, f.data(), &k[0], &k[1], nullptr, 1, nullptr, 1e-10, &b0, 1e-12);
            break;
        case 1:
            r = qxLARPowerFit(x.data(), y.data(), nullptr, c.n, f.data(), &k[0], &k[1], &e, nullptr, 1e-10, &it, 0);
            r0 = qxPowerFit(x.data(), y.data(), nullptr, c.n, f.data(), &k[0], &k[1], nullptr, nullptr, 1e-10, &b0, 1e-12);
            break;
        case 2:
            r = qxLARLogFit(x.data(), y.data(), nullptr, c.n, f.data(), 2.71828, 1e-10, &k[0], &k[1], &e, &it, 0);
            r0 = qxLogFit(x.data(), y.data(), nullptr, c.n, f.data(), 2.71828, &k[0], &k[1], nullptr);
            break;
        default:
            r = qxLARGaussFit(x.data(), y.data(), nullptr, c.n, f.data(), &k[0], &k[1], &k[2], &e, nullptr, 1e-10, &it, 0);
            b0 = 2000;
            r0 = qxGaussianPeakFit(x.data(), y.data(), nullptr, c.n, f.data(), &k[0], &k[1], &k[2], nullptr, nullptr,
                                   1e-10, &b0, 1e-12);
        }
        ASSERT_EQ(r, 0) << c.kind;
        ASSERT_EQ(r0, 0) << c.kind;
        meanAbsErr(f.data(), c.y.data(), nullptr, c.n, &e0);
        EXPECT_GE(e, opt * (1 - 1e-6)) << c.kind;
        EXPECT_LE(e, opt * 1.01) << c.kind;
        EXPECT_LT(e, e0) << c.kind;
        EXPECT_EQ(y, c.y) << c.kind;  // a given z leaves y alone
    }
}

// Two points: the exact line, maxIter 0, zero error. One zero x among three or more
// points is allowed; two give -20055.
TEST(LARFits, LineSpecialCases)
{
    std::vector<double> x = {1, 3}, y = {2, 8};
    double s, b, e;
    intnum it = 50;
    ASSERT_EQ(qxLARLinearFit(x.data(), y.data(), nullptr, 2, nullptr, &s, &b, &e, 0, &it, 0), 0);
    EXPECT_DOUBLE_EQ(s, 3.0);
    EXPECT_DOUBLE_EQ(b, -1.0);
    EXPECT_EQ(it, 0);
    EXPECT_NEAR(e, 0.0, 1e-15);
    std::vector<double> xs = {2, 2}, ys = {1, 5};
    ASSERT_EQ(qxLARLinearFit(xs.data(), ys.data(), nullptr, 2, nullptr, &s, &b, nullptr, 0, &it, 0), 0);
    EXPECT_FALSE(std::isfinite(s));

    std::vector<double> x1 = {-2, -1, 0, 1, 2, 3}, y1 = {-3.1, -1, 1.05, 2.9, 5.2, 30};
    it = 50;
    EXPECT_EQ(qxLARLinearFit(x1.data(), y1.data(), nullptr, 6, nullptr, &s, &b, nullptr, 0, &it, 0), 0);
    std::vector<double> x2 = {-2, 0, 0, 1, 2, 3};
    EXPECT_EQ(qxLARLinearFit(x2.data(), y1.data(), nullptr, 6, nullptr, &s, &b, nullptr, 0, &it, 0), -20055);
    std::vector<double> one = {1};
    EXPECT_EQ(qxLARLinearFit(one.data(), one.data(), nullptr, 1, nullptr, &s, &b, nullptr, 0, &it, 0), -20006);
}

// The best of three: smallest error, ties to the initial fit, then the previous one;
// a NaN never wins and three NaNs select nothing.
TEST(LARFits, SelectionOrder)
{
    struct Row { double e0, ePrev, eLast; int pick; };
    const Row rows[] = {
        {1, 2, 3, 0}, {3, 2, 1, 2}, {3, 1, 2, 1}, {1, 1, 1, 0}, {2, 1, 1, 1}, {1, 2, 1, 0},
        {NAN, 2, 1, 2}, {1, NAN, NAN, 0}, {NAN, 1, NAN, 1}, {NAN, NAN, NAN, -1},
    };
    for (const Row& r : rows) EXPECT_EQ(kxcf::LARSelect(r.e0, r.ePrev, r.eLast), r.pick) << r.e0 << r.ePrev << r.eLast;
    // the general fit's stop test: never before the first iteration
    EXPECT_FALSE(IsConverged_LAR(0, 0, 1, 1, 1e-4, 1e9));
    EXPECT_TRUE(IsConverged_LAR(1, 1, 2, 1, 1e-4, 0));
    EXPECT_TRUE(IsConverged_LAR(1, 5, 1, 1, 1e-4, 0));
    EXPECT_TRUE(IsConverged_LAR(1, 5, 2, 1, 1e-4, 1.0));
    EXPECT_FALSE(IsConverged_LAR(1, 5, 2, 1, 1e-4, 0.5));
    EXPECT_TRUE(IsConverged_LAR(2, -1, 2, 1, 1e-4, 0));
}

// Exact data in the general fit: one iteration with the 1e-7 floor gives the same
// zero error, so the tie goes to the initial fit, whose unweighted covariance comes
// back (the floor's weights would scale it by 1e-7).
TEST(LARFits, GeneralTieKeepsTheInitialFit)
{
    const std::vector<double> x = {0, 1, 2, 3, 4, 5};
    std::vector<double> y;
    for (double v : x) y.push_back(1 + 0.5 * v);
    RealMatrix H(6, 2, Design(x, 2)), H2(6, 2, Design(x, 2));
    RealArray yh(y), y2(y), none, coef, fit, c2, f2;
    RealMatrix cov, cov2;
    double mse, mse2;
    intnum it = 10;
    ASSERT_EQ(GenLARFit_head(H, yh, none, 0, 1, 0, 0, &it, coef, fit, cov, &mse), 0);
    ASSERT_EQ(GenLSFit80_head(H2, y2, none, 0, 1, c2, f2, cov2, &mse2), 0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(cov.data()[i], cov2.data()[i], 1e-12 * std::fabs(cov2.data()[i]) + 1e-15);
    EXPECT_NEAR(mse, 0.0, 1e-14);
}

// Iteration limits: the model fits run none for maxIter 0 or -1 (the least-squares
// start comes back, maxIter 0); the general fit always runs one, so 0, -1 and 1 agree.
// The Gaussian start gets 10 maxIter steps.
TEST(LARFits, IterationLimits)
{
    const auto cases = robust::ModelCases("robustfit/lar_models.txt", false);
    const robust::Case& g = cases[3];
    for (intnum lim : {0, -1}) {
        std::vector<double> x = g.x, y = g.y;
        double a, c, s, e;
        intnum it = lim;
        ASSERT_EQ(qxLARGaussFit(x.data(), y.data(), nullptr, g.n, nullptr, &a, &c, &s, &e, nullptr, 0, &it, 0), 0);
        EXPECT_EQ(it, 0);
        double a0, c0, s0;
        intnum b0 = 10 * lim;
        ASSERT_EQ(qxGaussianPeakFit(x.data(), const_cast<double*>(g.y.data()), nullptr, g.n, nullptr, &a0, &c0, &s0,
                                    nullptr, nullptr, 0, &b0, 0), 0);
        EXPECT_EQ(a, a0);
        EXPECT_EQ(c, c0);
        EXPECT_EQ(s, std::fabs(s0));
    }
    {
        // a huge absTol stops the loop at once: the start is the fit with 10 maxIter steps
        std::vector<double> x = g.x, y = g.y;
        double a, c, s, a0, c0, s0;
        intnum it = 7, b0 = 70;
        ASSERT_EQ(qxLARGaussFit(x.data(), y.data(), nullptr, g.n, nullptr, &a, &c, &s, nullptr, nullptr, 0, &it, 1e9), 0);
        ASSERT_EQ(qxGaussianPeakFit(x.data(), y.data(), nullptr, g.n, nullptr, &a0, &c0, &s0, nullptr, nullptr, 0, &b0, 1e9), 0);
        EXPECT_EQ(it, 0);
        EXPECT_EQ(a, a0);
        EXPECT_EQ(c, c0);
        EXPECT_EQ(s, std::fabs(s0));
    }
    const auto lin = robust::LinearCases();
    const robust::Case& l = lin[0];
    std::vector<std::vector<double>> coefs;
    for (intnum lim : {0, -1, 1, 3}) {
        RealMatrix H(l.n, 2, Design(l.x, 2));
        RealArray yh(l.y), none, coef, fit;
        RealMatrix cov;
        double mse;
        intnum it = lim;
        ASSERT_EQ(GenLARFit_head(H, yh, none, 0, 0, 0, 0, &it, coef, fit, cov, &mse), 0);
        EXPECT_EQ(it, lim);
        coefs.push_back(coef.values());
    }
    EXPECT_EQ(coefs[0], coefs[2]);
    EXPECT_EQ(coefs[1], coefs[2]);
    EXPECT_NE(coefs[2], coefs[3]);
    // the line: maxIter 0 returns the least-squares line
    std::vector<double> x = l.x, y = l.y;
    double s, b, s0, b0;
    intnum it = 0;
    ASSERT_EQ(qxLARLinearFit(x.data(), y.data(), nullptr, l.n, nullptr, &s, &b, nullptr, 0, &it, 0), 0);
    ASSERT_EQ(qxLinearFit(x.data(), y.data(), l.n, nullptr, nullptr, &s0, &b0, nullptr), 0);
    EXPECT_EQ(s, s0);
    EXPECT_EQ(b, b0);
    EXPECT_EQ(it, 0);
}

// All-zero caller weights: the start is the unweighted line and every error is 0, so
// nothing iterates. NaN data that an inner fit lets through leaves every error NaN:
// -20068 instead of an arbitrary candidate.
TEST(LARFits, ZeroWeightsAndNaNErrors)
{
    std::vector<double> x = {1, 2, 3, 4, 5}, y = {2, 4.1, 5.9, 8.2, 30}, w(5, 0.0), z(5);
    double s, b, e, s1, b1;
    intnum it = 20;
    ASSERT_EQ(qxLARLinearFit(x.data(), y.data(), w.data(), 5, z.data(), &s, &b, &e, 0, &it, 0), 0);
    ASSERT_EQ(qxLinearFit(x.data(), y.data(), 5, nullptr, nullptr, &s1, &b1, nullptr), 0);
    EXPECT_EQ(it, 0);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(s, s1);
    std::vector<double> gx = {-1, 0, 1, 2, 3}, gy = {0.5, 2, NAN, 1, 0.2};
    double a, c, sd, m = 0;
    intnum g = 5;
    EXPECT_EQ(qxLARGaussFit(gx.data(), gy.data(), nullptr, 5, nullptr, &a, &c, &sd, &m, nullptr, 0, &g, 0), -20068);
    std::vector<double> ly = {1, 2, NAN, 4, 5};
    it = 5;
    EXPECT_EQ(qxLARLinearFit(x.data(), ly.data(), nullptr, 5, nullptr, &s, &b, &e, 0, &it, 0), -20068);
}

// The Gaussian's inner budgets with maxIter 1: 10 steps for the start, 5 for the
// reweighted refit started from it. That iteration rebuilt from the start fit and the
// reweighting rule gives the same coefficients.
TEST(LARFits, GaussianRefitBudget)
{
    const auto cases = robust::ModelCases("robustfit/bi_clean.txt", true);
    const robust::Case& g = cases[4];
    const int n = g.n;
    std::vector<double> x = g.x, y = g.y;
    double k0[3], k1[3], init[3] = {2.4, 0.75, 0.95};
    intnum b0 = 10;
    ASSERT_EQ(qxGaussianPeakFit(x.data(), y.data(), nullptr, n, nullptr, &k0[0], &k0[1], &k0[2], nullptr, init, 0,
                                &b0, 0), 0);
    auto curve = [&](const double* k, int i) {
        const double t = (x[i] - k[1]) / k[2];
        return k[0] * std::exp(-0.5 * (t * t));
    };
    std::vector<double> r(n), w(n);
    for (int i = 0; i < n; ++i) r[i] = std::fabs(y[i] - curve(k0, i));
    std::vector<double> s = r;
    std::sort(s.begin(), s.end());
    const double med = n % 2 ? s[n / 2] : 0.5 * (s[n / 2 - 1] + s[n / 2]);
    for (int i = 0; i < n; ++i) w[i] = std::fabs(1.0 / std::max(r[i], 0.01 * med));
    double start[3] = {k0[0], k0[1], k0[2]};
    intnum b1 = 5;
    ASSERT_EQ(qxGaussianPeakFit(x.data(), y.data(), w.data(), n, nullptr, &k1[0], &k1[1], &k1[2], nullptr, start, 0,
                                &b1, 0), 0);
    auto mae = [&](const double* k) {
        double e = 0;
        for (int i = 0; i < n; ++i) e += std::fabs(y[i] - curve(k, i));
        return e / n;
    };
    const double* want = mae(k1) < mae(k0) ? k1 : k0;
    double a, c, sd;
    intnum it = 1;
    ASSERT_EQ(qxLARGaussFit(x.data(), y.data(), nullptr, n, nullptr, &a, &c, &sd, nullptr, init, 0, &it, 0), 0);
    EXPECT_EQ(it, 1);
    EXPECT_EQ(a, want[0]);
    EXPECT_EQ(c, want[1]);
    EXPECT_EQ(sd, std::fabs(want[2]));
}
