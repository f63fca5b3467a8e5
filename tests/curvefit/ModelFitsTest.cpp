// The exponential, power and logarithmic fits: linearised starts against
// numpy.polyfit, refined fits against scipy's curve_fit, the budget and sign rules.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curveFit/ModelFits.h"
#include "support/Table.h"

using namespace kxtest;

namespace {
struct Case {
    double base = 0;
    std::vector<double> x, y, w, want;
    bool weighted = false;
    double* W() { return weighted ? w.data() : nullptr; }
};
std::vector<Case> Cases(const char* file, bool withBase)
{
    auto t = LoadTable(file);
    std::vector<Case> out;
    for (size_t i = 0; i < t.size();) {
        Case c;
        if (withBase) c.base = t[i++][0];
        c.x = t[i + 1];
        c.y = t[i + 2];
        c.w = t[i + 3];
        c.want = t[i + 4];
        i += 5;
        for (double v : c.w) c.weighted = c.weighted || v != 0;
        out.push_back(c);
    }
    return out;
}
double Rel(double got, double want) { return std::fabs(got - want) / std::fmax(std::fabs(want), 1e-300); }
}  // namespace

// The linearised start: qxExpFit with algorithm 0, and both fits with a budget of -1
// (no step), equal polyfit on the s*y > 0 samples within 1e-12.
TEST(ExpPowerFit, LinearisedStartMatchesPolyfit)
{
    for (bool power : {false, true}) {
        for (Case c : Cases(power ? "curvefit/powerfit.txt" : "curvefit/expfit.txt", false)) {
            const int n = int(c.x.size());
            double a = 0, b = 0;
            intnum it = -1;
            errnum e = power ? qxPowerFit(c.x.data(), c.y.data(), c.W(), n, nullptr, &a, &b, nullptr, nullptr, 0, &it, 0)
                             : qxExpFit(c.x.data(), c.y.data(), c.W(), n, nullptr, &a, &b, nullptr, 1, nullptr, 0, &it, 0);
            ASSERT_EQ(e, 0);
            EXPECT_EQ(it, 0);
            EXPECT_LT(Rel(a, c.want[0]), 1e-12) << power << " n=" << n;
            EXPECT_LT(Rel(b, c.want[1]), 1e-12) << power << " n=" << n;
            if (power) continue;
            intnum untouched = 77;
            ASSERT_EQ(qxExpFit(c.x.data(), c.y.data(), c.W(), n, nullptr, &a, &b, nullptr, 0, nullptr, 0, &untouched, 0), 0);
            EXPECT_EQ(untouched, 77);  // algorithm 0 neither reads nor writes the budget
            EXPECT_LT(Rel(a, c.want[0]), 1e-12);
            EXPECT_LT(Rel(b, c.want[1]), 1e-12);
        }
    }
}

// The refined fits against curve_fit within 1e-6 (noiseless and well-conditioned
// noisy data; a tight relative tolerance and absTol so the stop rule does not
// decide the last digits). The curve goes to z, y stays, and the MSE is the
// reference's within 1e-6.
TEST(ExpPowerFit, RefinedMatchesCurveFit)
{
    for (bool power : {false, true}) {
        for (Case c : Cases(power ? "curvefit/powerfit.txt" : "curvefit/expfit.txt", false)) {
            const int n = int(c.x.size());
            const std::vector<double> y0 = c.y;
            std::vector<double> z(n);
            double a = 0, b = 0, mse = -1;
            intnum it = 200;
            errnum e = power ? qxPowerFit(c.x.data(), c.y.data(), c.W(), n, z.data(), &a, &b, &mse, nullptr, 1e-13, &it, 1e-30)
                             : qxExpFit(c.x.data(), c.y.data(), c.W(), n, z.data(), &a, &b, &mse, 1, nullptr, 1e-13, &it, 1e-30);
            ASSERT_EQ(e, 0);
            EXPECT_LE(it, 201);
            EXPECT_LT(Rel(a, c.want[2]), 1e-6) << power << " n=" << n;
            EXPECT_LT(Rel(b, c.want[3]), 1e-6) << power << " n=" << n;
            EXPECT_NEAR(mse, c.want[4], 1e-6 * std::fmax(c.want[4], 1e-12));
            EXPECT_EQ(c.y, y0);
            for (int i = 0; i < n; ++i) EXPECT_EQ(z[i], power ? a * std::pow(c.x[i], b) : a * std::exp(b * c.x[i]));
        }
    }
}

// The budget: 0 makes exactly one step, -1 none; more steps never raise the MSE; the
// unweighted MSE is summed from the last sample down; the curve over y uses old y.
TEST(ExpPowerFit, BudgetAndCurveOverY)
{
    Case c = Cases("curvefit/expfit.txt", false)[1];
    const int n = int(c.x.size());
    double prev = INFINITY;
    for (intnum budget : {-1, 0, 1, 5, 50}) {
        double a, b, mse;
        intnum it = budget;
        std::vector<double> y = c.y;
        ASSERT_EQ(qxExpFit(c.x.data(), y.data(), nullptr, n, nullptr, &a, &b, &mse, 1, nullptr, 1e-12, &it, 1e-30), 0);
        if (budget <= 0) {
            EXPECT_EQ(it, budget + 1);
        }
        EXPECT_LE(it, budget + 1);
        EXPECT_LE(mse, prev);
        prev = mse;
        double sum = 0;
        for (int i = n - 1; i >= 0; --i) {
            const double f = a * std::exp(b * c.x[i]);
            EXPECT_EQ(y[i], f);  // written over y
            sum += (f - c.y[i]) * (f - c.y[i]);
        }
        EXPECT_EQ(mse, sum / n);
    }
}

// Screening and sign rules, in a table: majority sign (positive on a tie) sets the
// sign of a; fewer than two usable samples -20037; one non-zero weight -20141; a NaN
// weight -20068; n < 2 -20006; power with an x <= 0 -20140; an unknown algorithm
// -20061 with nothing written; initial coefficients with a NaN are set aside.
TEST(ExpPowerFit, ScreeningAndSigns)
{
    struct Row {
        const char* what;
        bool power;
        intnum alg;
        std::vector<double> x, y, w, coef;
        errnum code;
        int signA;
    };
    const std::vector<double> x5 = {0.5, 1, 1.5, 2, 2.5};
    const std::vector<Row> rows = {
        {"tie is positive", false, 0, x5, {1, -1, 2, -2, 0}, {}, {}, 0, 1},
        {"majority negative", false, 0, x5, {-3, -2, 1, -1, -0.5}, {}, {}, 0, -1},
        {"one usable sample", false, 0, x5, {1, 0, 0, 0, 0}, {}, {}, -20037, 0},
        {"none usable", false, 0, x5, {0, 0, 0, 0, 0}, {}, {}, -20037, 0},
        {"one non-zero weight", false, 0, x5, {3, 2, 1, 0.5, 0.2}, {0, 0, 0, 2, 0}, {}, -20141, 0},
        {"all weights zero", false, 0, x5, {3, 2, 1, 0.5, 0.2}, {0, 0, 0, 0, 0}, {}, 0, 1},
        {"NaN weight", true, 0, x5, {3, 2, 1, 0.5, 0.2}, {1, NAN, 1, 1, 1}, {}, -20068, 0},
        {"one sample", false, 0, {1}, {2}, {}, {}, -20006, 0},
        {"power x zero", true, 0, {0, 1, 2}, {1, 2, 3}, {}, {}, -20140, 0},
        {"power x negative", true, 0, {1, -1, 2}, {1, 2, 3}, {}, {}, -20140, 0},
        {"algorithm 2", false, 2, x5, {3, 2, 1, 0.5, 0.2}, {}, {}, -20061, 0},
        {"algorithm -1", false, -1, x5, {3, 2, 1, 0.5, 0.2}, {}, {}, -20061, 0},
    };
    for (Row r : rows) {
        double a = 7, b = 7, mse = 7;
        intnum it = 10;
        const int n = int(r.x.size());
        errnum e = r.power ? qxPowerFit(r.x.data(), r.y.data(), r.w.empty() ? nullptr : r.w.data(), n, nullptr, &a, &b, &mse, nullptr, 0, &it, 0)
                           : qxExpFit(r.x.data(), r.y.data(), r.w.empty() ? nullptr : r.w.data(), n, nullptr, &a, &b, &mse, r.alg, nullptr, 0, &it, 0);
        EXPECT_EQ(e, r.code) << r.what;
        if (r.code != 0) {
            EXPECT_TRUE(a == 7 && b == 7 && mse == 7 && it == 10) << r.what;  // nothing written
            continue;
        }
        EXPECT_EQ(a > 0 ? 1 : -1, r.signA) << r.what;
    }
    // [NaN, 1] as initial coefficients: the same as none; finite ones start elsewhere.
    Case c = Cases("curvefit/expfit.txt", false)[1];
    const int n = int(c.x.size());
    double a1, b1, a2, b2;
    intnum i1 = 3, i2 = 3;
    std::vector<double> nanCoef = {NAN, 1};
    ASSERT_EQ(qxExpFit(c.x.data(), c.y.data(), nullptr, n, nullptr, &a1, &b1, nullptr, 1, nullptr, 0, &i1, 0), 0);
    ASSERT_EQ(qxExpFit(c.x.data(), c.y.data(), nullptr, n, nullptr, &a2, &b2, nullptr, 1, nanCoef.data(), 0, &i2, 0), 0);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(i1, i2);
    // A power fit from a far start still reaches the reference.
    Case p = Cases("curvefit/powerfit.txt", false)[0];
    std::vector<double> start = {1.0, 1.0};
    intnum it = 100;
    ASSERT_EQ(qxPowerFit(p.x.data(), p.y.data(), nullptr, int(p.x.size()), nullptr, &a1, &b1, nullptr, start.data(), 1e-13, &it, 1e-30), 0);
    EXPECT_LT(Rel(a1, p.want[2]), 1e-6);
    EXPECT_LT(Rel(b1, p.want[3]), 1e-6);
}

// The linearised start does not depend on the scale of y: exact data a*2^x (a*x^2
// for the power model) give a and ln 2 (2) within 1e-12 for |a| from 1e-170 to
// 1e170, where y^2 itself underflows to 0 or overflows.
TEST(ExpPowerFit, LinearisedStartAtAnyScale)
{
    std::vector<double> x = {0.5, 1, 1.5, 2, 2.5, 3};
    for (bool power : {false, true}) {
        for (double amp : {1e-170, -1e-170, 1e-160, 1.0, 1e160, -1e170}) {
            for (bool weighted : {false, true}) {
                std::vector<double> y(x.size()), w = {1, 2, 0.5, 1, 3, 1};
                for (size_t i = 0; i < x.size(); ++i) y[i] = amp * (power ? x[i] * x[i] : std::exp2(x[i]));
                double a = 0, b = 0;
                intnum it = -1;
                double* W = weighted ? w.data() : nullptr;
                const int n = int(x.size());
                errnum e = power ? qxPowerFit(x.data(), y.data(), W, n, nullptr, &a, &b, nullptr, nullptr, 0, &it, 0)
                                 : qxExpFit(x.data(), y.data(), W, n, nullptr, &a, &b, nullptr, 0, nullptr, 0, &it, 0);
                ASSERT_EQ(e, 0) << power << " " << amp;
                EXPECT_LT(Rel(a, amp), 1e-12) << power << " " << amp << " " << weighted;
                EXPECT_LT(Rel(b, power ? 2.0 : std::log(2.0)), 1e-12) << power << " " << amp << " " << weighted;
            }
        }
    }
}

// A NaN MSE during refinement ends it with the best coefficients and code 0.
TEST(ExpPowerFit, NonFiniteMSEEndsRefinement)
{
    std::vector<double> x = {0, 1, 2, 3}, y = {1, 2.7, 7.4, 20};
    std::vector<double> coef = {1, 800};  // e^(800*3) overflows: the start MSE is infinite
    double a, b, mse;
    intnum it = 10;
    EXPECT_EQ(qxExpFit(x.data(), y.data(), nullptr, 4, nullptr, &a, &b, &mse, 1, coef.data(), 0, &it, 0), 0);
    EXPECT_EQ(it, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 800);
}

// The logarithmic fit against polyfit on log_B|x| within 1e-12 (base 2.71828 is the
// natural log, 10 is log10, others ln/ln B); negative x give a negative scale.
TEST(LogFit, MatchesPolyfit)
{
    for (Case c : Cases("curvefit/logfit.txt", true)) {
        const int n = int(c.x.size());
        std::vector<double> y = c.y;
        double amp, scale, mse;
        ASSERT_EQ(qxLogFit(c.x.data(), y.data(), c.W(), n, nullptr, c.base, &amp, &scale, &mse), 0);
        EXPECT_LT(Rel(amp, c.want[0]), 1e-12) << c.base;
        EXPECT_LT(Rel(scale, c.want[1]), 1e-11) << c.base;
        EXPECT_LT(Rel(mse, c.want[2]), 1e-10) << c.base;
        EXPECT_EQ(scale < 0, c.x[0] < 0);
        const double lnB = std::log(c.base);
        for (int i = 0; i < n; ++i) EXPECT_EQ(y[i], amp * logBx(scale * c.x[i], c.base, lnB));
    }
}

TEST(LogFit, ScreeningAndHelpers)
{
    struct Row { std::vector<double> x, y, w; double base; errnum code; };
    const std::vector<Row> rows = {
        {{1, 2, 3}, {1, 2, 3}, {}, 0.0, -20140},  {{1, 2, 3}, {1, 2, 3}, {}, -2.0, -20140},
        {{1, 0, 3}, {1, 2, 3}, {}, 10.0, -20036}, {{1, -2, 3}, {1, 2, 3}, {}, 10.0, -20036},
        {{0, 2, 3}, {1, 2, 3}, {}, 10.0, -20036}, {{1}, {1}, {}, 10.0, -20006},
        {{1, 2, 3}, {1, 2, 3}, {0, 1, 0}, 10.0, -20141}, {{1, 2, 3}, {1, 2, 3}, {1, NAN, 1}, 10.0, -20068},
    };
    for (Row r : rows) {
        double amp = 7, scale = 7;
        EXPECT_EQ(qxLogFit(r.x.data(), r.y.data(), r.w.empty() ? nullptr : r.w.data(), int(r.x.size()), nullptr, r.base,
                           &amp, &scale, nullptr), r.code);
        EXPECT_EQ(amp, 7);
    }
    // amplitude exactly 0: scale is the sign of x
    for (double s : {1.0, -1.0}) {
        std::vector<double> x = {1 * s, 2 * s, 4 * s}, y = {5, 5, 5};
        double amp, scale;
        ASSERT_EQ(qxLogFit(x.data(), y.data(), nullptr, 3, nullptr, 2.0, &amp, &scale, nullptr), 0);
        EXPECT_EQ(amp, 0);
        EXPECT_EQ(scale, s);
    }
    // the two special bases are the library functions themselves, not ln x / ln B
    for (double v : {0.3, 7.0, 1234.5}) {
        EXPECT_EQ(logBx(v, 2.71828, 99), std::log(v));
        EXPECT_EQ(logBx(v, 10.0, 99), std::log10(v));
        EXPECT_EQ(logBx(v, 2.0, std::log(2.0)), std::log(v) / std::log(2.0));
        EXPECT_EQ(powBx(2.71828, v), std::exp(v));
        EXPECT_EQ(powBx(10.0, 0.5), std::pow(10.0, 0.5));
    }
    const double pos[] = {1, 2}, neg[] = {-1, -2}, mix[] = {1, -2}, z[] = {0, 1}, nanv[] = {1, NAN};
    EXPECT_EQ(_ValidSign(pos, 2), 1);
    EXPECT_EQ(_ValidSign(neg, 2), -1);
    EXPECT_EQ(_ValidSign(mix, 2), 0);
    EXPECT_EQ(_ValidSign(z, 2), 0);
    EXPECT_EQ(_ValidSign(nanv, 2), 0);
    const double d1[] = {-1, -1, 1}, d2[] = {-1, 1, 0, NAN};
    EXPECT_EQ(_DominativeSign(d1, 3), -1);
    EXPECT_EQ(_DominativeSign(d2, 4), 1);
}
