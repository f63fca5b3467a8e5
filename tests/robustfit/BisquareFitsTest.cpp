// Bisquare fits: one gross outlier is rejected and the fit equals the least-squares
// fit of the clean data (numpy / curve_fit); exact data stop before any refit; the
// iteration rules, the leverage cap and the weights handed back.
#include <gtest/gtest.h>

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

std::vector<double> Quadratic(const std::vector<double>& x)
{
    std::vector<double> H;
    for (double v : x) H.insert(H.end(), {1.0, v, v * v});
    return H;
}

// One bisquare model fit by kind (as in bi_clean.txt, 0..4) on copies; coef receives
// the coefficients in the table's order.
errnum Fit(int kind, std::vector<double> x, std::vector<double> y, const std::vector<double>* w,
           std::vector<double>& coef, intnum* it, double* meanErr = nullptr, std::vector<double>* curve = nullptr)
{
    std::vector<double> wc = w ? *w : std::vector<double>();
    double* wp = w ? wc.data() : nullptr;
    const int n = static_cast<int>(x.size());
    double* z = curve ? (curve->resize(n), curve->data()) : nullptr;
    coef.assign(kind == 4 ? 3 : 2, NAN);
    switch (kind) {
    case 0: return qxBiLinearFit(x.data(), y.data(), wp, n, z, &coef[0], &coef[1], meanErr, 0, it);
    case 1: return qxBiExpFit(x.data(), y.data(), wp, n, z, &coef[0], &coef[1], meanErr, 1, nullptr, 0, it, 0);
    case 2: return qxBiPowerFit(x.data(), y.data(), wp, n, z, &coef[0], &coef[1], meanErr, nullptr, 0, it, 0);
    case 3: return qxBiLogFit(x.data(), y.data(), wp, n, z, 2.71828, &coef[0], &coef[1], meanErr, 0, it);
    default: return qxBiGaussFit(x.data(), y.data(), wp, n, z, &coef[0], &coef[1], &coef[2], meanErr, nullptr, 0, it, 0);
    }
}

}  // namespace

// Each model and the quadratic design with one gross outlier: the returned fit is the
// least-squares fit of the other points within 1e-3 (relative); the general fit's
// final weights put 0 on the outlier.
TEST(BisquareFits, OutlierRejected)
{
    for (const robust::Case& c : robust::ModelCases("robustfit/bi_clean.txt", true)) {
        std::vector<double> coef;
        if (c.kind < 5) {
            intnum it = 50;
            ASSERT_EQ(Fit(c.kind, c.x, c.y, nullptr, coef, &it), 0) << c.kind;
            EXPECT_GE(it, 1) << c.kind;
        } else {
            RealMatrix H(c.n, 3, Quadratic(c.x));
            RealArray y(c.y), w, k, fit;
            RealMatrix cov;
            double mse;
            intnum it = 50;
            ASSERT_EQ(GenBisquareFit_Weight_head(H, y, w, 0, 0, 0, &it, k, fit, cov, &mse), 0);
            coef = k.values();
            ASSERT_EQ(w.size(), c.n);
            EXPECT_EQ(w[c.extra], 0.0);
            for (int i = 0; i < c.n; ++i) {
                if (i != c.extra) {
                    EXPECT_GT(w[i], 0.0);
                }
            }
        }
        ASSERT_EQ(coef.size(), c.ref.size());
        for (size_t j = 0; j < coef.size(); ++j)
            EXPECT_LE(RelErr(coef[j], c.ref[j], 1.0), 1e-3) << "kind " << c.kind << " coef " << j;
    }
}

// Exact data: every adjusted residual is 0, so the scale and its mean are 0 and no
// refit happens: the model fits return their least-squares start with maxIter 0, and
// the weighted general form hands back the weights of that fit (|w|, or 1).
TEST(BisquareFits, ExactDataStopBeforeRefit)
{
    const std::vector<double> x = {1, 2, 3, 4, 5, 6};
    std::vector<double> y;
    for (double v : x) y.push_back(2.0 * v - 1.0);
    std::vector<double> coef;
    intnum it = 20;
    double e = -1;
    ASSERT_EQ(Fit(0, x, y, nullptr, coef, &it, &e), 0);
    EXPECT_EQ(it, 0);
    EXPECT_NEAR(coef[0], 2.0, 1e-13);
    EXPECT_NEAR(e, 0.0, 1e-24);
    double s0, b0;
    std::vector<double> xc = x, yc = y;
    ASSERT_EQ(qxLinearFit(xc.data(), yc.data(), 6, nullptr, nullptr, &s0, &b0, nullptr), 0);
    EXPECT_EQ(coef[0], s0);
    EXPECT_EQ(coef[1], b0);

    for (bool weighted : {false, true}) {
        const std::vector<double> wv = {1, -2, 0.5, 3, 1, 2};
        RealMatrix H(6, 3, Quadratic(x));
        // zero data: the least-squares fit is exact to the last bit
        std::vector<double> yq(6, 0.0);
        RealArray yh(yq), w(weighted ? wv : std::vector<double>()), k, fit;
        RealMatrix cov;
        double mse;
        intnum lim = 10;
        ASSERT_EQ(GenBisquareFit_Weight_head(H, yh, w, 0, 1, 0, &lim, k, fit, cov, &mse), 0);
        ASSERT_EQ(w.size(), 6);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w[i], weighted ? std::fabs(wv[i]) : 1.0) << i;
        EXPECT_EQ(lim, 10);  // read only
        EXPECT_EQ(cov.rows(), 3);
    }
}

// maxIter 0 (or -1) still makes the first pass; maxIter comes back 1. The pass stops
// as soon as one coefficient settles, so a larger budget may end at the same count.
TEST(BisquareFits, FirstPassAlwaysRuns)
{
    const auto cases = robust::ModelCases("robustfit/bi_clean.txt", true);
    for (const robust::Case& c : cases) {
        if (c.kind > 4) continue;
        for (intnum lim : {0, -1}) {
            std::vector<double> coef;
            intnum it = lim;
            ASSERT_EQ(Fit(c.kind, c.x, c.y, nullptr, coef, &it), 0) << c.kind;
            EXPECT_EQ(it, 1) << c.kind;
        }
    }
    // the general fit: limits 0, -1 and 1 give the same single pass
    const robust::Case& q = cases.back();
    std::vector<std::vector<double>> out;
    for (intnum lim : {0, -1, 1}) {
        RealMatrix H(q.n, 3, Quadratic(q.x));
        RealArray y(q.y), w, k, fit;
        RealMatrix cov;
        double mse;
        ASSERT_EQ(GenBisquareFit_head(H, y, w, 0, 0, 0, &lim, k, fit, cov, &mse), 0);
        out.push_back(k.values());
    }
    EXPECT_EQ(out[0], out[2]);
    EXPECT_EQ(out[1], out[2]);
}

// The leverage cap: h above 0.9999 uses 1 - 0.9999 as the denominator, the factor
// 100.0000000000055 without weights. A single far-out x has h close to 1 and the
// fit stays finite.
TEST(BisquareFits, LeverageCap)
{
    EXPECT_EQ(kxcf::AdjustFactor(0.99995, 1.0), 100.0000000000055);
    EXPECT_EQ(kxcf::AdjustFactor(1.0, 1.0), 100.0000000000055);
    EXPECT_EQ(kxcf::AdjustFactor(0.75, 1.0), 2.0);
    EXPECT_EQ(kxcf::AdjustFactor(0.75, 4.0), 4.0);
    std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7, 1e7}, y;
    for (double v : x) y.push_back(0.5 * v + 1);
    y[3] += 0.3;
    std::vector<double> coef;
    intnum it = 30;
    ASSERT_EQ(Fit(0, x, y, nullptr, coef, &it), 0);
    EXPECT_TRUE(std::isfinite(coef[0]) && std::isfinite(coef[1]));
    EXPECT_NEAR(coef[0], 0.5, 1e-6);
}

// The general stop test: never before the first pass; then the limit, or every
// coefficient settled against its new value.
TEST(BisquareFits, GeneralStopTest)
{
    const double a[] = {1.0, 2.0}, b[] = {1.00001, 2.0}, c[] = {1.001, 2.0};
    EXPECT_FALSE(IsConverged_Bi(0, 0, a, a, 2, 1e-4));
    EXPECT_TRUE(IsConverged_Bi(3, 3, a, c, 2, 1e-4));
    EXPECT_TRUE(IsConverged_Bi(1, 5, a, b, 2, 1e-4));
    EXPECT_FALSE(IsConverged_Bi(1, 5, a, c, 2, 1e-4));
}

// Two points give the interpolating line with maxIter 0 and a zero error; the Gaussian
// width comes back positive from a negative start; a NaN residual is -20104.
TEST(BisquareFits, SmallCasesWidthAndNaN)
{
    std::vector<double> coef;
    intnum it = 9;
    double e = -1;
    ASSERT_EQ(Fit(0, {1, 4}, {3, 9}, nullptr, coef, &it, &e), 0);
    EXPECT_DOUBLE_EQ(coef[0], 2.0);
    EXPECT_DOUBLE_EQ(coef[1], 1.0);
    EXPECT_EQ(it, 0);
    EXPECT_NEAR(e, 0.0, 1e-28);

    const auto cases = robust::ModelCases("robustfit/bi_clean.txt", true);
    for (const robust::Case& c : cases) {
        if (c.kind != 4) continue;
        std::vector<double> x = c.x, y = c.y, init = {c.ref[0], c.ref[1], -c.ref[2]};
        double a, m, s;
        intnum lim = 20;
        ASSERT_EQ(qxBiGaussFit(x.data(), y.data(), nullptr, c.n, nullptr, &a, &m, &s, nullptr, init.data(), 0, &lim, 0), 0);
        EXPECT_GT(s, 0.0);
        EXPECT_LE(RelErr(s, c.ref[2]), 1e-3);
    }
    it = 5;
    EXPECT_EQ(Fit(0, {1, 2, 3, 4}, {1, NAN, 3, 4}, nullptr, coef, &it), -20104);
    EXPECT_EQ(Fit(0, {1}, {1}, nullptr, coef, &it), -20006);
    EXPECT_EQ(Fit(4, {1, 2}, {1, 2}, nullptr, coef, &it), -20007);
}

// Rejections that leave only points at one abscissa (here the two at x = 1): the
// refit has no line through them, so the fit fails with -20068 rather than handing
// back NaN coefficients with code 0; the entry point then writes its error outputs.
TEST(BisquareFits, RefitOnOneAbscissaRefused)
{
    const std::vector<double> x = {3, 5, 4, 0, 1, 1, 4, 4, 3}, y = {25.012, 5.001, 3.983, -0.001, 0.998,
                                                                    0.985,  3.99,  3.994, 3.023};
    std::vector<double> coef;
    intnum it = 50;
    EXPECT_EQ(Fit(0, x, y, nullptr, coef, &it), -20068);
    RealArray yH(y), xH(x), wH;
    double s = 0, b = 0, e = 0;
    it = 50;
    EXPECT_EQ(BiLinearFit_head(yH, xH, wH, 0, &s, &b, &e, &it, 0), -20068);
    EXPECT_TRUE(std::isnan(s) && std::isnan(b) && std::isnan(e));
    EXPECT_EQ(yH.size(), 0);
}

// The weighted general form: caller weights are overwritten with the final weights
// (bisquare weight times |w|); the outlier's is 0.
TEST(BisquareFits, CallerWeightsOverwritten)
{
    const auto cases = robust::ModelCases("robustfit/bi_clean.txt", true);
    const robust::Case& q = cases.back();
    std::vector<double> wv(q.n);
    for (int i = 0; i < q.n; ++i) wv[i] = (i % 3 == 0 ? -1.0 : 1.0) * (1 + 0.1 * i);
    RealMatrix H(q.n, 3, Quadratic(q.x));
    RealArray y(q.y), w(wv), k, fit;
    RealMatrix cov;
    double mse;
    intnum lim = 50;
    ASSERT_EQ(GenBisquareFit_Weight_head(H, y, w, 0, 0, 0, &lim, k, fit, cov, &mse), 0);
    ASSERT_EQ(w.size(), q.n);
    EXPECT_EQ(w[q.extra], 0.0);
    for (int i = 0; i < q.n; ++i) {
        if (i == q.extra) continue;
        EXPECT_GT(w[i], 0.0);
        EXPECT_LE(w[i], std::fabs(wv[i]));
    }
    // the MSE output is weighted by those final weights
    double m2;
    meanSqrErr(q.y.data(), fit.data(), w.data(), q.n, &m2);
    EXPECT_NEAR(mse, m2, 1e-12 * m2);
}
