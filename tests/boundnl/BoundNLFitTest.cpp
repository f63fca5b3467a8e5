// The bounded nonlinear engine: the bounded least-squares optimum of scipy's
// least_squares and the L1 optimum of Nelder-Mead for the four models, through each
// derivative route; the budget, the damping stop, the projection and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "boundnl/BoundNLCases.h"
#include "curveFit/BoundNLFit.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

struct Fit {
    errnum code;
    std::vector<double> coef, fitted;
    double residue, lamda;
    intnum passes;
};

// Derivative routes of the engine: central differences, or the model's one-pass
// callback.
enum Route { kNumeric, kGradHess };

Fit FitCase(const bnl::EngineCase& c, Route route, intnum budget = 500, double tol = 1e-13)
{
    bnl::LogBase base(c.B);
    Fit f{0, c.start, std::vector<double>(c.x.size()), 0, 0.0, budget};
    f.code = qxBoundNLFit(c.x.data(), c.y.data(), c.weights(), c.n(), static_cast<uInt16>(c.alg),
                          bnl::ValueFun(c.model), nullptr, route == kGradHess ? bnl::GradHessFun(c.model) : nullptr,
                          f.coef.data(), c.hi.data(), c.lo.data(), c.p(), &f.passes, tol, &f.lamda, f.fitted.data(),
                          &f.residue, base.ptr());
    return f;
}

TEST(BoundNLFit, LeastSquaresReachesTheBoundedOptimumOfEveryModel)
{
    // 1e-6 relative on the mean weighted squared residual: the objective, not the
    // coefficient bits, is what two optimisers share.
    for (const auto& c : bnl::EngineCases()) {
        if (c.alg != 0) continue;
        for (Route route : {kNumeric, kGradHess}) {
            const Fit f = FitCase(c, route);
            SCOPED_TRACE(testing::Message() << "model " << c.model << " n " << c.n() << " route " << route);
            EXPECT_EQ(f.code, 0);
            EXPECT_LT(kxtest::RelErr(f.residue, c.refResidue), 1e-6) << f.residue << " vs " << c.refResidue;
            for (sizenum j = 0; j < c.p(); ++j) {
                EXPECT_GE(f.coef[j], c.lo[j]);
                EXPECT_LE(f.coef[j], c.hi[j]);
            }
            // the fitted values are the model at the returned coefficients
            bnl::LogBase base(c.B);
            std::vector<double> coef = f.coef;
            for (sizenum i = 0; i < c.n(); i += 5)
                EXPECT_EQ(f.fitted[i], bnl::ValueFun(c.model)(c.x[i], coef.data(), c.p(), base.ptr()));
        }
    }
}

TEST(BoundNLFit, LeastAbsoluteResidualsComeCloseToTheL1Optimum)
{
    // Reweighting with a floor of a hundredth of the median residual smooths the L1
    // objective near zero residuals: within 0.1 % of the Nelder-Mead optimum, and the
    // outlier does not pull the curve (the coefficients stay near the L1 ones).
    for (const auto& c : bnl::EngineCases()) {
        if (c.alg != 1) continue;
        for (Route route : {kNumeric, kGradHess}) {
            const Fit f = FitCase(c, route, 2000, 1e-10);
            SCOPED_TRACE(testing::Message() << "model " << c.model << " route " << route);
            EXPECT_GE(f.code, 0);
            EXPECT_LT(kxtest::RelErr(f.residue, c.refResidue), 1e-3) << f.residue << " vs " << c.refResidue;
            for (sizenum j = 0; j < c.p(); ++j) EXPECT_NEAR(f.coef[j], c.refCoef[j], 0.02 * std::fabs(c.refCoef[j]) + 0.01);
        }
    }
}

TEST(BoundNLFit, StartOutsideTheBoxIsClampedAndBoundsAreKept)
{
    // y = 2 e^(-x) + 1 exactly; the box holds b in [-3, -2] and the start has b = 5:
    // b ends on its upper bound -2 and stays there, the other two free.
    std::vector<double> x, y;
    for (int i = 0; i < 12; ++i) {
        x.push_back(0.25 * i);
        y.push_back(2.0 * std::exp(-x.back()) + 1.0);
    }
    const double lo[] = {-kInf, -3.0, -kInf}, hi[] = {kInf, -2.0, kInf};
    std::vector<double> coef = {1.0, 5.0, 0.0};
    intnum iters = 200;
    double lam = 0, res = 0;
    EXPECT_EQ(qxBoundNLFit(x.data(), y.data(), nullptr, 12, NLABX_LS, ExpModelFun, nullptr, ExpGradHessFun,
                           coef.data(), hi, lo, 3, &iters, 1e-12, &lam, nullptr, &res, nullptr),
              0);
    EXPECT_EQ(coef[1], -2.0);
    EXPECT_GT(res, 0.0);
    // with a start outside but no budget at all: the clamped start is what comes back
    std::vector<double> c2 = {1.0, 5.0, 0.0};
    intnum none = 0;
    qxBoundNLFit(x.data(), y.data(), nullptr, 12, NLABX_LS, ExpModelFun, nullptr, ExpGradHessFun, c2.data(), hi, lo,
                 3, &none, 1e-12, &lam, nullptr, &res, nullptr);
    EXPECT_EQ(c2[1], -2.0);
}

// y = e^(c x) sampled where every step improves a little: a budget too small to
// converge in.
struct Slow {
    std::vector<double> x, y;
    Slow()
    {
        for (int i = 0; i < 20; ++i) {
            x.push_back(0.1 * i);
            y.push_back(3.0 * std::exp(-1.7 * x.back()) + 0.5);
        }
    }
};

TEST(BoundNLFit, ExhaustedBudgetReturnsResultsWithNoConvergence)
{
    Slow s;
    for (uInt16 alg : {NLABX_LS, NLABX_LAR}) {
        std::vector<double> coef = {1.0, 0.5, 0.0}, fitted(20, -1.0);
        intnum iters = 2;
        double lam = 1000.0, res = -1.0;  // small steps: each one accepted
        EXPECT_EQ(qxBoundNLFit(s.x.data(), s.y.data(), nullptr, 20, alg, ExpModelFun, nullptr, nullptr, coef.data(),
                               nullptr, nullptr, 3, &iters, 1e-12, &lam, fitted.data(), &res, nullptr),
                  -20062)
            << alg;
        // the stopping pass is not counted
        EXPECT_EQ(iters, 2);
        EXPECT_GT(res, 0.0);
        EXPECT_TRUE(std::isfinite(res));
        EXPECT_EQ(fitted[3], ExpModelFun(s.x[3], coef.data(), 3, nullptr));
        EXPECT_NE(coef[0], 1.0);  // accepted steps were kept
        // more budget: converges
        std::vector<double> more = {1.0, 0.5, 0.0};
        iters = 500;
        lam = 0.01;
        EXPECT_EQ(qxBoundNLFit(s.x.data(), s.y.data(), nullptr, 20, alg, ExpModelFun, nullptr, nullptr, more.data(),
                               nullptr, nullptr, 3, &iters, 1e-12, &lam, nullptr, &res, nullptr),
                  0);
        EXPECT_LT(iters, 500);
        EXPECT_NEAR(more[1], -1.7, 1e-4);
    }
}

// A derivative of the wrong sign: every step climbs, so every pass is rejected and
// the damping grows 1, 10, ..., 10000, 1e5 > 10000.
void WrongWay(floatnum x, floatnum* coef, sizenum, floatnum* derv)
{
    derv[0] = -1.0;
    derv[1] = -x;
    (void)coef;
}
floatnum Line(floatnum x, floatnum* coef, sizenum, void*) { return coef[0] + coef[1] * x; }

TEST(BoundNLFit, DampingAboveTenThousandEndsWithoutError)
{
    const double x[] = {0, 1, 2, 3}, y[] = {1, 3, 5, 7.5};
    std::vector<double> coef = {0.0, 0.0};
    intnum iters = -1;
    double lam = 1.0, res = 0;
    EXPECT_EQ(qxBoundNLFit(x, y, nullptr, 4, NLABX_LS, Line, WrongWay, nullptr, coef.data(), nullptr, nullptr, 2,
                           &iters, 1e-10, &lam, nullptr, &res, nullptr),
              0);
    EXPECT_EQ(lam, 1e5);
    EXPECT_EQ(iters, 4);
    EXPECT_EQ(coef, (std::vector<double>{0.0, 0.0}));
    EXPECT_DOUBLE_EQ(res, (1 + 9 + 25 + 56.25) / 4);
}

// Right for the first evaluation's four samples, wrong way round after it.
int gDerCalls = 0;
void RightThenWrong(floatnum x, floatnum*, sizenum, floatnum* derv)
{
    const double sign = ++gDerCalls > 4 ? -1.0 : 1.0;
    derv[0] = sign;
    derv[1] = sign * x;
}

TEST(BoundNLFit, RejectedStepAtZeroDampingEndsTheIteration)
{
    // A start damping of 5e-324 vanishes (x 0.4) on the first accepted step; the
    // next step climbs, and a rejected step at damping 0 would be the same step for
    // ever: without a budget the iteration must still end.
    const double x[] = {0, 1, 2, 3}, y[] = {1, 3, 5, 7.5};
    std::vector<double> coef = {0.0, 0.0};
    intnum iters = -1;
    double lam = 5e-324, res = 0;
    gDerCalls = 0;
    EXPECT_EQ(qxBoundNLFit(x, y, nullptr, 4, NLABX_LS, Line, RightThenWrong, nullptr, coef.data(), nullptr, nullptr,
                           2, &iters, 1e-10, &lam, nullptr, &res, nullptr),
              0);
    EXPECT_EQ(lam, 0.0);
    EXPECT_EQ(iters, 1);
    EXPECT_NEAR(coef[1], 2.15, 1e-9);  // the least-squares line of the first step
}

TEST(BoundNLFit, ExactDataEndsAsConvergedWithoutABudget)
{
    // A negative budget and an objective of exactly 0: the iteration must end.
    const double x[] = {0, 1, 2, 3, 4}, y[] = {1, 3, 5, 7, 9};
    for (uInt16 alg : {NLABX_LS, NLABX_LAR, NLABX_Bi}) {
        for (auto start : {std::vector<double>{1.0, 2.0}, std::vector<double>{0.0, 0.0}}) {
            std::vector<double> coef = start;
            intnum iters = -1;
            double lam = 0, res = -1;
            EXPECT_EQ(qxBoundNLFit(x, y, nullptr, 5, alg, Line, nullptr, nullptr, coef.data(), nullptr, nullptr, 2,
                                   &iters, 0, &lam, nullptr, &res, nullptr),
                      0)
                << alg;
            // (the bisquare sense stops on a relative coefficient change of 1e-8)
            EXPECT_NEAR(coef[0], 1.0, 1e-6);
            EXPECT_NEAR(coef[1], 2.0, 1e-6);
            EXPECT_LT(iters, 1000);
            EXPECT_LT(res, 1e-16);
        }
        // maxiters null: no budget and no count
        std::vector<double> coef = {0.0, 0.0};
        double lam = 0;
        EXPECT_EQ(qxBoundNLFit(x, y, nullptr, 5, alg, Line, nullptr, nullptr, coef.data(), nullptr, nullptr, 2,
                               nullptr, 0, &lam, nullptr, nullptr, nullptr),
                  0);
        EXPECT_NEAR(coef[1], 2.0, 1e-6);
    }
}

TEST(BoundNLFit, LeastAbsoluteResidualsAtAnExactStartKeepIt)
{
    // Every residual 0: the weight floor 1e-7 applies, the gradient is 0 and the
    // start comes back bit for bit.
    const double x[] = {0, 1, 2, 3}, y[] = {1, 3, 5, 7};
    std::vector<double> coef = {1.0, 2.0};
    intnum iters = 10;
    double lam = 0, res = -1;
    EXPECT_EQ(qxBoundNLFit(x, y, nullptr, 4, NLABX_LAR, Line, nullptr, nullptr, coef.data(), nullptr, nullptr, 2,
                           &iters, 0, &lam, nullptr, &res, nullptr),
              0);
    EXPECT_EQ(coef, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(res, 0.0);
    EXPECT_EQ(iters, 0);
}

TEST(BoundNLFit, BisquareIgnoresGrossOutliers)
{
    // y = 2 e^(-0.8 x) + 0.3 (+ 1e-3 ripple) with two samples thrown far off: from the
    // least-squares fit the outliers distort, the bisquare fit returns the clean
    // curve; its residue is the plain mean squared residual (outliers included).
    std::vector<double> x, y;
    for (int i = 0; i < 30; ++i) {
        x.push_back(0.1 * i);
        y.push_back(2.0 * std::exp(-0.8 * x.back()) + 0.3 + 1e-3 * std::sin(7.0 * i));
    }
    y[4] += 4.0;
    y[21] -= 3.0;
    std::vector<double> ls = {1.5, -0.5, 0.0};
    intnum iters = 300;
    double lam = 0, res = 0, resLS = 0;
    EXPECT_EQ(qxBoundNLFit(x.data(), y.data(), nullptr, 30, NLABX_LS, ExpModelFun, nullptr, nullptr, ls.data(),
                           nullptr, nullptr, 3, &iters, 1e-12, &lam, nullptr, &resLS, nullptr),
              0);
    EXPECT_GT(std::fabs(ls[1] + 0.8), 0.05);
    for (NLGradHessFun gh : {NLGradHessFun(nullptr), NLGradHessFun(ExpGradHessFun)}) {
        std::vector<double> bi = ls;
        iters = 300;
        lam = 0;
        EXPECT_EQ(qxBoundNLFit(x.data(), y.data(), nullptr, 30, NLABX_Bi, ExpModelFun, nullptr, gh, bi.data(), nullptr,
                               nullptr, 3, &iters, 1e-10, &lam, nullptr, &res, nullptr),
                  0);
        EXPECT_NEAR(bi[0], 2.0, 2e-3);
        EXPECT_NEAR(bi[1], -0.8, 2e-3);
        EXPECT_NEAR(bi[2], 0.3, 2e-3);
        EXPECT_GT(res, resLS);  // least squares minimises what the residue measures
        EXPECT_NEAR(res, (16.0 + 9.0) / 30, 0.01);
    }
}

TEST(BoundNLFit, BisquareCoefficientChangeStopAndAZeroCoefficient)
{
    // With tol 1 the relative change of the first step is below tol: the bisquare
    // sense stops before evaluating it and keeps the start. A coefficient at exactly
    // 0 (here held there by its bounds) makes that change 0/0, which never stops.
    const double x[] = {0, 1, 2, 3, 4, 5}, y[] = {0.1, 2.0, 4.1, 5.9, 8.2, 9.9};
    for (double held : {1e-3, 0.0}) {
        const double lo[] = {held, -10.0}, hi[] = {held, 10.0};
        std::vector<double> coef = {held, 1.9};
        intnum iters = 50;
        double lam = 0, res = 0;
        EXPECT_EQ(qxBoundNLFit(x, y, nullptr, 6, NLABX_Bi, Line, nullptr, nullptr, coef.data(), hi, lo, 2, &iters, 1.0,
                               &lam, nullptr, &res, nullptr),
                  0);
        EXPECT_EQ(coef[0], held);
        if (held != 0.0) {
            EXPECT_EQ(coef[1], 1.9);
            EXPECT_EQ(iters, 0);
        } else {
            EXPECT_NE(coef[1], 1.9);
        }
    }
}

TEST(BoundNLFit, RefusalsAndTheirOrder)
{
    const double x[] = {1, 2, 3}, y[] = {1, 2, 3};
    std::vector<double> coef = {1, 1, 1};
    const double lo[] = {0, 2, 0}, hi[] = {1, 1, 1};  // b: 2 > 1
    double lam = 0;
    auto call = [&](sizenum n, uInt16 alg, floatnum* c, const double* mx, const double* mn) {
        intnum iters = 10;
        return qxBoundNLFit(x, y, nullptr, n, alg, ExpModelFun, nullptr, nullptr, c, mx, mn, 3, &iters, 0, &lam,
                            nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(call(0, 0, coef.data(), nullptr, nullptr), -20003);
    EXPECT_EQ(call(2, 0, coef.data(), nullptr, nullptr), -20037);
    EXPECT_EQ(call(3, 3, coef.data(), nullptr, nullptr), -20061);
    EXPECT_EQ(call(3, 0, nullptr, nullptr, nullptr), -20003);
    EXPECT_EQ(call(3, 0, coef.data(), hi, lo), -20019);
    EXPECT_EQ(coef, (std::vector<double>{1, 1, 1}));
    // nData equal to nCoef is accepted
    const errnum e = call(3, 0, coef.data(), nullptr, nullptr);
    EXPECT_TRUE(e == 0 || e == -20062) << e;
}

TEST(BoundNLFit, NonFiniteObjectiveAtBothPointsIsRefused)
{
    const double x[] = {1, 2, 3}, y[] = {1, NAN, 3};
    std::vector<double> coef = {1, 0.5};
    std::vector<double> fitted(3, 7.0);
    intnum iters = -1;
    double lam = 0, res = 7.0;
    EXPECT_EQ(qxBoundNLFit(x, y, nullptr, 3, NLABX_LS, Line, nullptr, nullptr, coef.data(), nullptr, nullptr, 2, &iters,
                           0, &lam, fitted.data(), &res, nullptr),
              -20068);
    EXPECT_EQ(res, 7.0);  // not written on the error
    EXPECT_EQ(fitted[0], 7.0);
    // An objective infinite at both points compares equal (inf >= inf) but is
    // refused like the NaN one, not taken as an accepted step.
    const double big[] = {1, 2, 3};
    std::vector<double> c2 = {1e300, 1e300};
    iters = -1;
    EXPECT_EQ(qxBoundNLFit(x, big, nullptr, 3, NLABX_LS, Line, nullptr, nullptr, c2.data(), nullptr, nullptr, 2,
                           &iters, 0, &lam, nullptr, &res, nullptr),
              -20068);
}

TEST(BoundNLFit, AllocationFailuresAreReportedAndFreeEverything)
{
    // Each allocation fails in turn, for the three senses: -20001 (or, where the
    // failure only costs the step's tolerance estimate, a normal end), never a crash
    // or a leak.
    Slow s;
    for (uInt16 alg : {NLABX_LS, NLABX_LAR, NLABX_Bi}) {
        int refused = 0;
        for (int k = 1; k < 400; ++k) {
            std::vector<double> coef = {1.0, 0.5, 0.0};
            intnum iters = 3;
            double lam = 0, res = 0;
            kx::InjectAllocFailure(k);
            const errnum e = qxBoundNLFit(s.x.data(), s.y.data(), nullptr, 20, alg, ExpModelFun, nullptr, nullptr,
                                          coef.data(), nullptr, nullptr, 3, &iters, 1e-12, &lam, nullptr, &res,
                                          nullptr);
            const bool beyond = ZEBAllocFailurePending() > 0;
            kx::InjectAllocFailure(0);
            if (beyond) break;
            if (e == -20001)
                ++refused;
            else
                EXPECT_TRUE(e == 0 || e == -20062) << "alg " << alg << " k " << k << " e " << e;
            for (double v : coef) EXPECT_FALSE(std::isnan(v));
        }
        EXPECT_GT(refused, 2) << alg;
    }
}

}  // namespace
