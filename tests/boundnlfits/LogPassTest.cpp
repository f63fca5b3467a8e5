// The logarithmic fit: the ordinary fit is kept when it lies inside the bounds (the
// engine does not run), otherwise one bounded pass from it with damping 1 and the
// base in the model's context; one point gets a partner at twice its abscissa.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boundnlfits/BoundFitsTestSupport.h"
#include "curveFit/ModelFits.h"
#include "curveFit/RobustFits.h"

using namespace kxtest;

namespace {
const double kInf = INFINITY;
const std::vector<double> kX = {0.5, 1, 2, 3, 4.5, 6, 8, 10};
const std::vector<double> kY = {-0.21, 0.05, 0.31, 0.44, 0.63, 0.72, 0.85, 0.96};
}  // namespace

// Inside the bounds: the ordinary fit of each kind, bit for bit, with its curve over y.
TEST(BoundLogFit, OrdinaryFitInsideTheBoundsIsKept)
{
    for (int alg : {0, 1, 2})
        for (double base : {10.0, 2.71828, 3.0}) {
            std::vector<double> y = kY, x = kX, yr = kY, xr = kX;
            double a, b, r, ar, br, rr;
            intnum it = 40, itr = 40;
            std::vector<double> maxB = {kInf, kInf}, minB = {-kInf, -kInf};
            EngineRecorder rec;
            ASSERT_GE(qxBoundLogFit(x.data(), y.data(), nullptr, 8, maxB.data(), minB.data(), alg, base, nullptr,
                                    1e-6, &it, nullptr, &a, &b, &r),
                      0);
            EXPECT_TRUE(rec.passes().empty());
            if (alg == 0)
                qxLogFit(xr.data(), yr.data(), nullptr, 8, nullptr, base, &ar, &br, &rr);
            else if (alg == 1)
                qxLARLogFit(xr.data(), yr.data(), nullptr, 8, nullptr, base, 1e-6, &ar, &br, &rr, &itr, 1e-12);
            else
                qxBiLogFit(xr.data(), yr.data(), nullptr, 8, nullptr, base, &ar, &br, &rr, 1e-6, &itr);
            EXPECT_EQ(a, ar);
            EXPECT_EQ(b, br);
            EXPECT_EQ(r, rr);
            EXPECT_EQ(y, yr);
            EXPECT_EQ(it, 40);
        }
}

// Outside: one engine pass with the caller's algorithm, the bounds, tol, damping 1,
// the budget left by the ordinary fit, and the context [B, ln B] (ln B exactly 1
// for the base 2.71828).
TEST(BoundLogFit, BoundedPassFromTheOrdinaryFit)
{
    for (int alg : {0, 1, 2})
        for (double base : {10.0, 2.71828, 2.0}) {
            std::vector<double> y = kY, x = kX, yr = kY, xr = kX;
            std::vector<double> maxB = {kInf, 0.5}, minB = {0.1, -kInf};
            double a, b, r, ar = 0, br = 0, rr;
            intnum it = 40, itr = 40;
            if (alg == 0)
                qxLogFit(xr.data(), yr.data(), nullptr, 8, nullptr, base, &ar, &br, &rr);
            else if (alg == 1)
                qxLARLogFit(xr.data(), yr.data(), nullptr, 8, nullptr, base, 1e-6, &ar, &br, &rr, &itr, 1e-12);
            else
                qxBiLogFit(xr.data(), yr.data(), nullptr, 8, nullptr, base, &ar, &br, &rr, 1e-6, &itr);
            ASSERT_GT(br, 0.5);  // the ordinary fit breaks the bound
            EngineRecorder rec;
            ASSERT_EQ(qxBoundLogFit(x.data(), y.data(), nullptr, 8, maxB.data(), minB.data(), alg, base, nullptr,
                                    1e-6, &it, nullptr, &a, &b, &r),
                      0);
            ASSERT_EQ(rec.passes().size(), 1u);
            const Pass& p = rec.passes()[0];
            EXPECT_EQ(p.algorithm, alg);
            EXPECT_EQ(p.coef, std::vector<double>({ar, br}));
            EXPECT_EQ(p.y, kY);
            EXPECT_EQ(p.maxB, maxB);
            EXPECT_EQ(p.minB, minB);
            EXPECT_EQ(p.tol, 1e-6);
            EXPECT_EQ(p.lamda, 1.0);
            EXPECT_EQ(p.budget, alg == 0 ? 40 : itr);
            ASSERT_EQ(p.context.size(), 2u);
            EXPECT_EQ(p.context[0], base);
            EXPECT_EQ(p.context[1], base == 2.71828 ? 1.0 : std::log(base));
            EXPECT_EQ(r, 0.25);
            for (int i = 0; i < 8; ++i) EXPECT_EQ(y[i], a * logBx(b * kX[i], base, p.context[1]));
        }
}

// One point with at least one coefficient fixed: the partner (2 x0, v) with the
// point's weight, v from the fixed coefficients with ln(logBase) (also for 2.71828).
// The bounds keep the ordinary fit of the pair outside, so the engine shows the pair.
TEST(BoundLogFit, OnePointPartner)
{
    const double x0 = 1.5, y0 = 0.8, w0 = 2.0;
    struct Row { std::vector<double> maxB, minB; double base, v; errnum code; };
    const std::vector<Row> rows = {
        {{2, 3}, {2, 3}, 10.0, 2 * std::log(2 * x0 * 3) / std::log(10.0), 0},
        {{2, kInf}, {2, 0}, 2.71828, y0 + 2 * std::log(2.0) / std::log(2.71828), 0},
        {{1.0, 4}, {-kInf, 4}, 10.0, y0 * (1 + std::log(2.0) / std::log(x0 * 4)), 0},
        {{kInf, 1 / x0}, {-kInf, 1 / x0}, 10.0, y0 + 1, 0},
        {{kInf, -1}, {-kInf, -1}, 10.0, 0, -20068},
        {{kInf, 0}, {-kInf, 0}, 10.0, 0, -20068},
        {{kInf, kInf}, {-kInf, 0}, 10.0, 0, -20127},
    };
    for (const Row& r : rows) {
        std::vector<double> x = {x0}, y = {y0}, w = {w0}, maxB = r.maxB, minB = r.minB;
        double a, b, res;
        intnum it = 10;
        EngineRecorder rec;
        const errnum e = qxBoundLogFit(x.data(), y.data(), w.data(), 1, maxB.data(), minB.data(), 0, r.base, nullptr,
                                       1e-6, &it, nullptr, &a, &b, &res);
        ASSERT_EQ(e, r.code);
        if (e < 0) continue;
        ASSERT_EQ(rec.passes().size(), 1u);  // the ordinary fit of the pair breaks the bounds
        const Pass& p = rec.passes()[0];
        EXPECT_EQ(p.x, std::vector<double>({x0, 2 * x0}));
        ASSERT_EQ(p.y.size(), 2u);
        EXPECT_EQ(p.y[0], y0);
        EXPECT_NEAR(p.y[1], r.v, 1e-15 * std::fabs(r.v));
        EXPECT_EQ(p.w, std::vector<double>({w0, w0}));
    }
}
