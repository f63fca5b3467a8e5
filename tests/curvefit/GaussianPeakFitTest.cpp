// The Gaussian peak: the three-point start, the data starts, gradient descent against
// scipy's curve_fit, the screening order and the MSE of the returned curve.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curveFit/CurveFit.h"
#include "curveFit/ModelFits.h"
#include "support/Table.h"

using namespace kxtest;

namespace {
struct Peak {
    std::vector<double> x, y, w, want;
    bool weighted = false;
    double* W() { return weighted ? w.data() : nullptr; }
};
std::vector<Peak> Peaks()
{
    auto t = LoadTable("curvefit/gaussfit.txt");
    std::vector<Peak> out;
    for (size_t i = 0; i + 4 < t.size(); i += 5) {
        Peak p{t[i + 1], t[i + 2], t[i + 3], t[i + 4]};
        for (double v : p.w) p.weighted = p.weighted || v != 0;
        out.push_back(p);
    }
    return out;
}
double G(double x, double a, double b, double c) { return a * std::exp(-0.5 * ((x - b) / c) * ((x - b) / c)); }
}  // namespace

// Exact Gaussian points: TPEstimation alone, and the fit of data whose only strong
// sample is the middle one (the others below 0.1|A|), recover (a, b, c) within 1e-12
// with no steps.
TEST(GaussianPeakFit, ThreePointStart)
{
    for (const auto& r : LoadTable("curvefit/gauss3.txt")) {
        double a, b, c;
        TPEstimation(r.data(), &a, &b, &c);
        EXPECT_NEAR(a, r[6], 1e-12 * std::fabs(r[6]));
        EXPECT_NEAR(b, r[7], 1e-12 * std::fmax(1, std::fabs(r[7])));
        EXPECT_NEAR(c, r[8], 1e-12 * r[8]);
    }
    // a narrow peak sampled coarsely: only the sample at 0.2 is strong
    const double A = 3, B = 0.25, C = 0.18;
    std::vector<double> x = {-1.4, -0.6, 0.2, 1.0, 1.8}, y(5), w = {1, 2, 1, 2, 1};
    for (int i = 0; i < 5; ++i) y[i] = G(x[i], A, B, C);
    const std::vector<double> y0 = y;
    double a, b, c, mse = -1;
    intnum it = 50;
    ASSERT_EQ(qxGaussianPeakFit(x.data(), y.data(), w.data(), 5, nullptr, &a, &b, &c, &mse, nullptr, 0, &it, 0), 0);
    EXPECT_EQ(it, 0);
    EXPECT_NEAR(a, A, 1e-9);  // the outer points are ~1e-12 of A: their logarithms carry the rounding
    EXPECT_NEAR(b, B, 1e-9);
    EXPECT_NEAR(c, C, 1e-9);
    double want;
    std::vector<double> f(5);
    for (int i = 0; i < 5; ++i) f[i] = G(x[i], a, b, c);
    ASSERT_EQ(meanSqrErr(y0.data(), f.data(), w.data(), 5, &want), 0);
    EXPECT_EQ(mse, want);  // against the data, though the curve went over y
    EXPECT_EQ(y, f);
    // no same-sign neighbour on the right: -20026
    std::vector<double> y2 = {0.01, 0.02, 5, -0.01, -0.02};
    EXPECT_EQ(qxGaussianPeakFit(x.data(), y2.data(), nullptr, 5, nullptr, &a, &b, &c, nullptr, nullptr, 0, &it, 0), -20026);
}

// The three-point start at any scale of y: the neighbours' sign test must not
// underflow (A*y_i is 0 for data near 1e-160) nor fail on overflow.
TEST(GaussianPeakFit, ThreePointStartAtAnyScale)
{
    const double B = 0.25, C = 0.18;
    std::vector<double> x = {-1.4, -0.6, 0.2, 1.0, 1.8};
    for (double A : {3e-160, -3e-160, 3e-100, 3.0, 3e100, -3e160}) {
        std::vector<double> y(5);
        for (int i = 0; i < 5; ++i) y[i] = G(x[i], A, B, C);
        double a = 0, b = 0, c = 0;
        intnum it = 50;
        ASSERT_EQ(qxGaussianPeakFit(x.data(), y.data(), nullptr, 5, nullptr, &a, &b, &c, nullptr, nullptr, 0, &it, 0), 0)
            << A;
        EXPECT_EQ(it, 0);
        EXPECT_NEAR(a / A, 1.0, 1e-9) << A;
        EXPECT_NEAR(b, B, 1e-9) << A;
        EXPECT_NEAR(c, C, 1e-9) << A;
    }
}

// The descent against curve_fit within 1e-4 with a generous budget; width positive;
// the returned MSE is that of the returned curve.
TEST(GaussianPeakFit, MatchesCurveFit)
{
    for (Peak p : Peaks()) {
        const int n = int(p.x.size());
        std::vector<double> z(n);
        double a, b, c, mse;
        intnum it = 200000;
        ASSERT_EQ(qxGaussianPeakFit(p.x.data(), p.y.data(), p.W(), n, z.data(), &a, &b, &c, &mse, nullptr, 1e-14, &it, 1e-30), 0);
        EXPECT_GT(it, 0);
        EXPECT_NEAR(a, p.want[0], 1e-4 * std::fabs(p.want[0])) << n;
        EXPECT_NEAR(b, p.want[1], 1e-4 * std::fmax(1, std::fabs(p.want[1]))) << n;
        EXPECT_NEAR(c, p.want[2], 1e-4 * p.want[2]) << n;
        EXPECT_GT(c, 0);
        EXPECT_NEAR(mse, p.want[3], 1e-4 * p.want[3]);
        double own;
        ASSERT_EQ(meanSqrErr(p.y.data(), z.data(), p.W(), n, &own), 0);
        EXPECT_EQ(mse, own);
    }
}

// Small budgets: the returned MSE always belongs to the returned curve (also when
// the last trial was rejected); 0 allows one trial; a tolerance of 1/(1 + MSE_start)
// stops before the first, returning the start with 0 steps.
TEST(GaussianPeakFit, MSEBelongsToTheCurve)
{
    Peak p = Peaks()[0];
    const int n = int(p.x.size());
    std::vector<double> start = {1.0, 0.0, 3.0};
    for (intnum budget : {-1, 0, 1, 2, 3, 7, 20}) {
        std::vector<double> z(n);
        double a, b, c, mse;
        intnum it = budget;
        ASSERT_EQ(qxGaussianPeakFit(p.x.data(), p.y.data(), nullptr, n, z.data(), &a, &b, &c, &mse, start.data(), 0, &it, 0), 0);
        EXPECT_EQ(it, budget < 0 ? 0 : std::min<intnum>(it, budget + 1));
        if (budget == 0) {
            EXPECT_EQ(it, 1);
        }
        double own;
        ASSERT_EQ(meanSqrErr(p.y.data(), z.data(), nullptr, n, &own), 0);
        EXPECT_EQ(mse, own) << budget;
    }
    std::vector<double> f(n);
    for (int i = 0; i < n; ++i) f[i] = G(p.x[i], 1, 0, 3);
    double mseStart;
    meanSqrErr(p.y.data(), f.data(), nullptr, n, &mseStart);
    double a, b, c;
    intnum it = 100;
    ASSERT_EQ(qxGaussianPeakFit(p.x.data(), p.y.data(), nullptr, n, nullptr, &a, &b, &c, nullptr, start.data(), 1.0 / (1.0 + mseStart), &it, 0), 0);
    EXPECT_EQ(it, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 3);
    // a negative width comes back as its absolute value, the same curve
    std::vector<double> neg = {2.5, 1.2, -0.9};
    it = 5;
    ASSERT_EQ(qxGaussianPeakFit(p.x.data(), p.y.data(), nullptr, n, nullptr, &a, &b, &c, nullptr, neg.data(), 0, &it, 0), 0);
    EXPECT_GT(c, 0);
}

// The data starts: strong samples give c = sqrt(S1/S2); a flat top 1.2 A with the
// middle and root-range of the peak samples; a flat top at one x, or a given
// width of 0, -20026.
TEST(GaussianPeakFit, DataStarts)
{
    std::vector<double> x = {0, 1, 2, 3, 4, 5}, y = {0.0, 1, 4, 4, 1, 0.0};
    double a, b, c;
    intnum it = -1;  // no trial: the start itself
    ASSERT_EQ(qxGaussianPeakFit(x.data(), y.data(), nullptr, 6, nullptr, &a, &b, &c, nullptr, nullptr, 0, &it, 0), 0);
    // strong: 1, 4, 4, 1 (the first 4 is the peak at x = 2); S2 = 2 ln 16, S1 = 1 + 0 + 1 + 4
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 2);
    EXPECT_DOUBLE_EQ(c, std::sqrt(6 / (2 * std::log(16.0))));
    std::vector<double> flat = {0.01, 3, 3, 3, -3, 0.02};
    ASSERT_EQ(qxGaussianPeakFit(x.data(), flat.data(), nullptr, 6, nullptr, &a, &b, &c, nullptr, nullptr, 0, &it, 0), 0);
    EXPECT_DOUBLE_EQ(a, 3.6);
    EXPECT_EQ(b, 2);  // samples equal to y_j = 3 span x 1..3
    EXPECT_DOUBLE_EQ(c, std::sqrt(2.0));
    std::vector<double> one = {0.01, 3, 0.02, -3, 0.0, 0.01};  // |y| flat but only one sample equals y_j
    EXPECT_EQ(qxGaussianPeakFit(x.data(), one.data(), nullptr, 6, nullptr, &a, &b, &c, nullptr, nullptr, 0, &it, 0), -20026);
    EXPECT_EQ(qxGaussianPeakFit(x.data(), y.data(), nullptr, 6, nullptr, &a, &b, &c, nullptr, std::vector<double>{1, 2, 0}.data(), 0, &it, 0), -20026);
}

// Screening order: n < 3, then the weights (NaN, one or two non-zero), then x.
TEST(GaussianPeakFit, Screening)
{
    struct Row { const char* what; std::vector<double> x, y, w; errnum code; };
    const std::vector<Row> rows = {
        {"two samples", {0, 1}, {1, 2}, {}, -20007},
        {"two samples, NaN weight", {0, 1}, {1, 2}, {NAN, 1}, -20007},
        {"NaN weight before NaN x", {0, NAN, 2, 3}, {1, 2, 1, 0.5}, {1, NAN, 1, 1}, -20068},
        {"one non-zero weight", {0, 1, 2, 3}, {1, 2, 1, 0.5}, {0, 0, 3, 0}, -20141},
        {"two non-zero weights before Inf x", {0, INFINITY, 2, 3}, {1, 2, 1, 0.5}, {0, 1, 3, 0}, -20141},
        {"Inf x", {0, INFINITY, 2, 3}, {1, 2, 1, 0.5}, {}, -20068},
        {"NaN x", {0, 1, NAN, 3}, {1, 2, 1, 0.5}, {}, -20068},
        {"NaN y is not screened", {0, 1, 2, 3, 4}, {0.5, 2, 3, 1.9, NAN}, {}, 0},
        {"all weights zero: unweighted", {0, 1, 2, 3}, {1, 2, 1.5, 0.5}, {0, 0, 0, 0}, 0},
    };
    for (Row r : rows) {
        double a = 7, b = 7, c = 7;
        intnum it = 3;
        EXPECT_EQ(qxGaussianPeakFit(r.x.data(), r.y.data(), r.w.empty() ? nullptr : r.w.data(), int(r.x.size()), nullptr,
                                    &a, &b, &c, nullptr, nullptr, 0, &it, 0), r.code) << r.what;
        if (r.code != 0) {
            EXPECT_TRUE(a == 7 && b == 7 && c == 7 && it == 3) << r.what;
        }
    }
}
