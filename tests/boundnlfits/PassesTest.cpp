// What the bounded fits hand the engine: the budget split, the tolerances and
// dampings of the two passes, the padded copies of short data with their start from
// the bounds, and the logarithm's single bounded pass.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boundnlfits/BoundFitsTestSupport.h"
#include "curveFit/BoundNLFits.h"

using namespace kxtest;

namespace {

const double kInf = INFINITY;
const std::vector<double> kX = {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4};
const std::vector<double> kY = {0.9, 1.6, 2.3, 2.6, 2.4, 1.8, 1.1, 0.7};

// A core call on kX, kY with a start (so no guess runs) and the given bounds.
errnum Core(int kind, int algorithm, intnum M, std::vector<double> x = kX, std::vector<double> y = kY,
            std::vector<double> maxB = {}, std::vector<double> minB = {}, std::vector<double>* w = nullptr,
            double tol = 1e-6)
{
    std::vector<double> init = {2, 0.5, 1.5, 1};
    double c[4], r;
    const sizenum n = static_cast<sizenum>(x.size());
    double* mx = maxB.empty() ? nullptr : maxB.data();
    double* mn = minB.empty() ? nullptr : minB.data();
    double* wp = w ? w->data() : nullptr;
    switch (kind) {
    case kExp:
        return qxBoundExpFit(x.data(), y.data(), wp, n, mx, mn, algorithm, init.data(), tol, &M, nullptr, &c[0], &c[1],
                             &c[2], &r);
    case kPower:
        return qxBoundPowerFit(x.data(), y.data(), wp, n, mx, mn, algorithm, init.data(), tol, &M, nullptr, &c[0],
                               &c[1], &c[2], &r);
    default:
        return qxBoundGaussianFit(x.data(), y.data(), wp, n, mx, mn, algorithm, init.data(), tol, &M, nullptr, &c[0],
                                  &c[1], &c[2], &c[3], &r);
    }
}

}  // namespace

// Pass 1 gets M/2 up to a limit (41, the power fit 61), then a fixed 20 (30); pass 2
// the rest; non-positive budgets become 1, except the power fit's pass 2, which
// keeps its 0 (least squares spends everything in pass 1) or its negative rest.
TEST(BoundFitPasses, BudgetSplit)
{
    struct Row { int kind, algorithm; intnum M, m1, m2; };
    const std::vector<Row> rows = {
        {kExp, 0, 100, 20, 80}, {kExp, 0, 10, 5, 5},    {kExp, 1, 1, 1, 1},     {kExp, 2, 0, 1, 1},
        {kExp, 0, 41, 20, 21},  {kExp, 0, 42, 20, 22},  {kExp, 1, -7, 1, 1},    {kGauss, 0, 100, 20, 80},
        {kGauss, 2, 10, 5, 5},  {kGauss, 0, 1, 1, 1},   {kGauss, 1, 0, 1, 1},   {kPower, 0, 100, 100, 0},
        {kPower, 0, 0, 1, 0},   {kPower, 0, -3, 1, 0},  {kPower, 1, 100, 30, 70}, {kPower, 2, 61, 30, 31},
        {kPower, 1, 62, 30, 32}, {kPower, 1, 10, 5, 5}, {kPower, 2, 1, 1, 1},   {kPower, 1, 0, 1, 0},
        {kPower, 1, -7, 1, -4},
    };
    for (const Row& r : rows) {
        EngineRecorder rec;
        ASSERT_EQ(Core(r.kind, r.algorithm, r.M), 0);
        ASSERT_EQ(rec.passes().size(), 2u);
        EXPECT_EQ(rec.passes()[0].budget, r.m1) << Name(r.kind) << " M=" << r.M << " alg " << r.algorithm;
        EXPECT_EQ(rec.passes()[1].budget, r.m2) << Name(r.kind) << " M=" << r.M << " alg " << r.algorithm;
    }
}

// Pass 1: least squares, no bounds, sqrt(tol), damping 0.1 from the start; pass 2:
// the caller's algorithm, the bounds, tol, a fresh 0.1, from pass 1's result.
// tol <= 0 stands for 1e-4; only the low 16 bits of the algorithm count.
TEST(BoundFitPasses, TwoPasses)
{
    const std::vector<double> maxB = {5, 1, 3, 2}, minB = {-5, -1, 0.5, 0};
    for (int kind : {kExp, kPower, kGauss})
        for (double tol : {1e-6, 0.0, -1.0}) {
            EngineRecorder rec({}, 0.5);
            const int K = CoefCount(kind);
            ASSERT_EQ(Core(kind, 0x10002, 20, kX, kY, maxB, minB, nullptr, tol), 0) << Name(kind);
            ASSERT_EQ(rec.passes().size(), 2u);
            const Pass &p1 = rec.passes()[0], &p2 = rec.passes()[1];
            const double t = tol > 0 ? tol : 1e-4;
            EXPECT_EQ(p1.algorithm, 0);
            EXPECT_FALSE(p1.hasBounds);
            EXPECT_DOUBLE_EQ(p1.tol, std::sqrt(t));
            EXPECT_EQ(p1.lamda, 0.1);
            const std::vector<double> start = {2, 0.5, 1.5, 1};
            EXPECT_EQ(p1.coef, std::vector<double>(start.begin(), start.begin() + K));
            EXPECT_EQ(p1.x, kX);
            EXPECT_EQ(p1.y, kY);
            EXPECT_EQ(p2.algorithm, 2);
            EXPECT_EQ(p2.maxB, std::vector<double>(maxB.begin(), maxB.begin() + K));
            EXPECT_EQ(p2.minB, std::vector<double>(minB.begin(), minB.begin() + K));
            EXPECT_EQ(p2.tol, t);
            EXPECT_EQ(p2.lamda, 0.1);
            for (int j = 0; j < K; ++j) EXPECT_EQ(p2.coef[j], p1.coef[j] + 0.5) << Name(kind);
        }
}

// Fewer points than coefficients: one point is repeated K times, two or three are
// followed by themselves again (weights alike); the start comes from the bounds (0
// when unbounded on both sides, else the maximum when finite, else the minimum) and
// the caller's start is not used.
TEST(BoundFitPasses, ShortDataPaddedAndStartedFromTheBounds)
{
    struct Row { int kind; std::vector<double> x, y, w, maxB, minB, start; size_t working; };
    const std::vector<Row> rows = {
        {kExp, {2}, {5}, {}, {kInf, 3, 0.5}, {-1, 3, 0.5}, {-1, 3, 0.5}, 3},
        {kExp, {2, 3}, {5, 4}, {2, 0.5}, {kInf, 3, 7}, {-kInf, 3, 7}, {0, 3, 7}, 4},
        {kPower, {2}, {5}, {1.5}, {kInf, 2, 1}, {-kInf, 2, 1}, {0, 2, 1}, 3},
        {kPower, {1, 2}, {5, 4}, {}, {4, kInf, 1}, {4, 0.5, 1}, {4, 0.5, 1}, 4},
        {kGauss, {2}, {5}, {}, {kInf, 1, 2, -1}, {-kInf, 1, 2, -1}, {0, 1, 2, -1}, 4},
        {kGauss, {1, 2, 3}, {5, 4, 1}, {1, 2, 3}, {kInf, kInf, 2, 0}, {-kInf, 0.5, 1, 0}, {0, 0.5, 2, 0}, 6},
        {kGauss, {1, 2}, {5, 4}, {}, {9, 1, 2, 0}, {-9, 1, 2, 0}, {9, 1, 2, 0}, 4},
    };
    for (const Row& r : rows) {
        EngineRecorder rec;
        std::vector<double> w = r.w;
        ASSERT_EQ(Core(r.kind, 0, 10, r.x, r.y, r.maxB, r.minB, w.empty() ? nullptr : &w), 0) << Name(r.kind);
        ASSERT_EQ(rec.passes().size(), 2u);
        for (const Pass& p : rec.passes()) {
            ASSERT_EQ(p.x.size(), r.working) << Name(r.kind);
            for (size_t i = 0; i < r.working; ++i) {
                const size_t src = r.x.size() == 1 ? 0 : i % r.x.size();
                EXPECT_EQ(p.x[i], r.x[src]);
                EXPECT_EQ(p.y[i], r.y[src]);
                if (!r.w.empty()) {
                    EXPECT_EQ(p.w[i], r.w[src]);
                }
            }
            EXPECT_EQ(p.w.empty(), r.w.empty());
        }
        EXPECT_EQ(rec.passes()[0].coef, r.start) << Name(r.kind) << " n=" << r.x.size();
    }
}

// The weights of the working data: all zero run unweighted; a non-finite one is
// refused; fewer non-zero ones than coefficients too.
TEST(BoundFitPasses, Weights)
{
    struct Row { std::vector<double> w; errnum code; bool weighted; };
    const std::vector<Row> rows = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0, false},
        {{1, 2, 1, 2, 1, 2, 1, 2}, 0, true},
        {{0, 0, 1, 0, 0, 1, 0, 0}, -20141, false},
        {{0, 0, 1, 0, 0, 1, 0, 1}, 0, true},
        {{1, 1, NAN, 1, 1, 1, 1, 1}, -20068, false},
        {{1, 1, 1, 1, -INFINITY, 1, 1, 1}, -20068, false},
    };
    for (const Row& r : rows) {
        EngineRecorder rec;
        std::vector<double> w = r.w;
        EXPECT_EQ(Core(kExp, 1, 10, kX, kY, {}, {}, &w), r.code);
        if (r.code == 0) {
            ASSERT_EQ(rec.passes().size(), 2u);
            EXPECT_EQ(rec.passes()[1].w.empty(), !r.weighted);
        } else {
            EXPECT_TRUE(rec.passes().empty());
        }
    }
}

// The engine's -20062 is success: every output is written and the code comes back;
// any other negative code of either pass ends the fit with nothing written.
TEST(BoundFitPasses, EngineCodes)
{
    for (int kind : {kExp, kPower, kGauss, kLog}) {
        struct Row { std::vector<errnum> codes; errnum want; size_t passes; };
        const std::vector<Row> rows = kind == kLog ? std::vector<Row>{{{-20062}, -20062, 1}, {{-20068}, -20068, 1}}
                                                   : std::vector<Row>{{{-20062, 0}, 0, 2},
                                                                      {{0, -20062}, -20062, 2},
                                                                      {{-20068}, -20068, 1},
                                                                      {{0, -20001}, -20001, 2}};
        for (const Row& r : rows) {
            EngineRecorder rec(r.codes, 0.5);
            // The logarithm gets bounds that its ordinary fit breaks.
            const bool log = kind == kLog;
            RealArray y(kY), x(kX), w;
            const std::vector<double> start = {2, 0.5, 1.5, 1};
            RealArray init(std::vector<double>(start.begin(), start.begin() + CoefCount(kind)));
            RealArray minB(log ? std::vector<double>{-kInf, -kInf} : std::vector<double>{});
            RealArray maxB(log ? std::vector<double>{kInf, 0.01} : std::vector<double>{});
            intnum M = 30;
            std::vector<double> out;
            EXPECT_EQ(CallBound(kind, y, x, w, init, minB, maxB, 0, &M, out), r.want) << Name(kind);
            EXPECT_EQ(rec.passes().size(), r.passes) << Name(kind);
            EXPECT_EQ(M, 30);
            if (r.want == 0 || r.want == -20062) {
                ASSERT_EQ(y.size(), int(kY.size()));
                std::vector<double> c(out.begin(), out.end() - 1);
                for (size_t i = 0; i < kX.size(); ++i)
                    EXPECT_NEAR(y[i], ModelValue(kind, c, kX[i]), 1e-12) << Name(kind);
                EXPECT_EQ(out.back(), 0.25);
            } else {
                EXPECT_EQ(y.size(), 0);
                for (double v : out) EXPECT_TRUE(std::isnan(v)) << Name(kind);
            }
        }
    }
}
