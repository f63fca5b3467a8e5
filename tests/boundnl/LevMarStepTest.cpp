// The damped step cores and GetNewCoef_head against numpy.linalg.lstsq of the
// damped matrix, and their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "curveFit/CurveFit.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::RealArray;
using kxtest::RealMatrix;

// Checks a single damped step taken through the plain core, the hybrid core and the
// GetNewCoef_head wrapper. Table rows supply the matrix, right-hand side, damping and start, plus
// the expected result of each core; the wrapper is held to the plain one. The cores update the
// coefficients in place and return their error code, leaving the coefficients untouched on
// failure. The wrapper instead returns 0, reports through its err argument and empties the
// coefficient array on a refusal.
struct StepCase {
    sizenum m;
    double lam;
    std::vector<double> alpha, beta, coef0, plain, hybrid;
};

std::vector<StepCase> StepCases()
{
    std::vector<StepCase> cases;
    for (const auto& row : kxtest::LoadTable("boundnl/levmar.txt")) {
        StepCase c;
        // A row holds 2 + m * m + 4 * m numbers, read in column order: 23 of them for m = 3.
        size_t pos = 0;
        c.m = static_cast<sizenum>(row[pos++]);
        c.lam = row[pos++];
        const size_t m = static_cast<size_t>(c.m);
        c.alpha = kxtest::Take(row, pos, m * m);
        c.beta = kxtest::Take(row, pos, m);
        c.coef0 = kxtest::Take(row, pos, m);
        c.plain = kxtest::Take(row, pos, m);
        c.hybrid = kxtest::Take(row, pos, m);
        cases.push_back(c);
    }
    return cases;
}

// Agreement of the new coefficients, relative to the step's size (1e-12: the damped
// matrices are well conditioned; the singular ones have an exactly zero row).
void ExpectStep(const std::vector<double>& got, const StepCase& c, const std::vector<double>& want)
{
    // The scale is the largest move of any coefficient away from its start. A largest move of 50
    // allows an error of 5e-11, while one of 0.2 falls under the floor of 1 and allows 1e-12.
    double scale = 0;
    for (size_t i = 0; i < want.size(); ++i) scale = std::fmax(scale, std::fabs(want[i] - c.coef0[i]));
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12 * std::fmax(scale, 1.0)) << "m " << c.m << " lam " << c.lam << " i " << i;
}

TEST(LevMarStep, BothCoresMatchLeastSquaresOfTheDampedMatrix)
{
    const auto cases = StepCases();
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        // Copies taken before the calls, so that a core writing to its matrix or right-hand side
        // shows up in the comparisons at the end.
        std::vector<double> a = c.alpha, b = c.beta;
        // Each core overwrites its coefficients with the result, so each needs its own copy of the
        // start.
        std::vector<double> plain = c.coef0, hybrid = c.coef0;
        EXPECT_EQ(qxGetLevMarNewCoef(c.alpha.data(), c.beta.data(), c.m, c.lam, plain.data()), 0);
        EXPECT_EQ(qxGetLevMarNewCoef_hybrid(c.alpha.data(), c.beta.data(), c.m, c.lam, hybrid.data()), 0);
        ExpectStep(plain, c, c.plain);
        ExpectStep(hybrid, c, c.hybrid);
        EXPECT_EQ(a, c.alpha);  // inputs read only
        EXPECT_EQ(b, c.beta);
    }
}

TEST(LevMarStep, NonFiniteDampedDiagonalOrInputLeavesCoefficientsAlone)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Bad {
        std::vector<double> alpha;
        double lam;
    } bads[] = {
        {{inf, 0, 0, 1}, 0.5},   // infinite diagonal
        {{2, 0, 0, 1}, inf},     // infinite damping
        {{2, 0, 0, 1}, nan},     // NaN damping
        {{2, nan, 0, 1}, 0.5},   // off the diagonal: the solver's screen
        {{2, inf, inf, 1}, 0.0},
    };
    // Every bad input goes through both cores, which must refuse it with the same code.
    for (const auto& bad : bads)
        for (int hybrid = 0; hybrid < 2; ++hybrid) {
            std::vector<double> coef = {0.25, -3.0};
            const double beta[] = {1.0, 2.0};
            const errnum e = hybrid ? qxGetLevMarNewCoef_hybrid(bad.alpha.data(), beta, 2, bad.lam, coef.data())
                                    : qxGetLevMarNewCoef(bad.alpha.data(), beta, 2, bad.lam, coef.data());
            EXPECT_EQ(e, -20068) << "hybrid " << hybrid << " lam " << bad.lam;
            EXPECT_EQ(coef, (std::vector<double>{0.25, -3.0}));
        }
    // The matrix and the damping are finite here, so the refusal can only come from the NaN in
    // beta.
    std::vector<double> coef = {1.0};
    const double a[] = {2.0}, nanBeta[] = {nan};
    EXPECT_EQ(qxGetLevMarNewCoef(a, nanBeta, 1, 0.1, coef.data()), -20068);
    EXPECT_EQ(coef[0], 1.0);
}

TEST(LevMarStep, ZeroCurvatureStillStepsThroughTheHybridDamping)
{
    // alpha = 0: the plain core has nothing to invert (the least-squares step is 0,
    // no warning reaches the caller); the hybrid diagonal is lam, so the step is
    // beta / lam.
    const double alpha[] = {0, 0, 0, 0}, beta[] = {3.0, -1.0};
    // Starting from 1 rather than 0 shows that the step is added to the coefficients: the hybrid
    // core gives 1 + 3 / 2 = 2.5 and 1 - 1 / 2 = 0.5, and the plain one stays at 1.
    std::vector<double> plain = {1.0, 1.0}, hybrid = {1.0, 1.0};
    EXPECT_EQ(qxGetLevMarNewCoef(alpha, beta, 2, 2.0, plain.data()), 0);
    EXPECT_EQ(plain, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(qxGetLevMarNewCoef_hybrid(alpha, beta, 2, 2.0, hybrid.data()), 0);
    EXPECT_DOUBLE_EQ(hybrid[0], 2.5);
    EXPECT_DOUBLE_EQ(hybrid[1], 0.5);
}

TEST(LevMarStep, AllocationFailureLeavesCoefficientsAlone)
{
    // Each allocation of the step and its solver fails in turn: -20001 with the
    // coefficients untouched, or (a failed singular-value estimate only sets the
    // tolerance to 0) the ordinary step.
    const double alpha[] = {4, 1, 1, 3}, beta[] = {1, 2};
    std::vector<double> want = {0.5, 0.5};
    // The reference step runs before any failure is injected. The loop compares against it
    // exactly, as the same inputs must give the same bits.
    ASSERT_EQ(qxGetLevMarNewCoef_hybrid(alpha, beta, 2, 0.1, want.data()), 0);
    int refused = 0;
    // k selects which allocation fails. The limit of 32 only caps the loop, which normally leaves
    // through the break once k exceeds the number of allocations in a call.
    for (int k = 1; k <= 32; ++k) {
        std::vector<double> coef = {0.5, 0.5};
        kx::InjectAllocFailure(k);
        const errnum e = qxGetLevMarNewCoef_hybrid(alpha, beta, 2, 0.1, coef.data());
        // Has to be read before the reset below. A failure still pending means the call made fewer
        // than k allocations and ran undisturbed: with 5 allocations, k = 6 ends the loop.
        const bool beyond = ZEBAllocFailurePending() > 0;
        kx::InjectAllocFailure(0);
        if (beyond) break;
        if (e == 0) {
            EXPECT_EQ(coef, want) << k;
        } else {
            EXPECT_EQ(e, -20001) << k;
            EXPECT_EQ(coef, (std::vector<double>{0.5, 0.5})) << k;
            ++refused;
        }
    }
    // Without this the test would also pass if no injected failure ever reached the step.
    EXPECT_GT(refused, 0);
}

TEST(GetNewCoefHead, MatchesTheTableThroughHostArrays)
{
    for (const auto& c : StepCases()) {
        RealArray coef(c.coef0), beta(c.beta);
        RealMatrix alpha(c.m, c.m, c.alpha);
        double lam = c.lam;
        // Starts nonzero, so the 0 expected below proves that the call wrote it.
        errnum err = 1;
        EXPECT_EQ(GetNewCoef_head(coef, alpha, beta, &lam, &err), 0);
        EXPECT_EQ(err, 0);
        ASSERT_EQ(coef.size(), c.m);
        ExpectStep(coef.values(), c, c.plain);
        // The damping goes in by pointer, yet a step must leave it as it was.
        EXPECT_EQ(lam, c.lam);
    }
}

TEST(GetNewCoefHead, RefusalsEmptyTheCoefficients)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Refusal {
        const char* what;
        std::vector<double> coef;
        int32_t rows, cols;
        std::vector<double> alpha, beta;
        double lam;
        errnum want;
    } refusals[] = {
        {"no coefficients", {}, 0, 0, {}, {}, 0.1, -20003},
        {"3 x 3 alpha for 2", {1, 2}, 3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 1}, 0.1, -20003},
        {"2 x 3 alpha", {1, 2}, 2, 3, {1, 0, 0, 0, 1, 0}, {1, 1}, 0.1, -20003},
        {"short beta", {1, 2}, 2, 2, {1, 0, 0, 1}, {1}, 0.1, -20003},
        {"infinite diagonal", {1, 2}, 2, 2, {inf, 0, 0, 1}, {1, 1}, 0.1, -20068},
        {"NaN start coefficient", {nan, 2}, 2, 2, {1, 0, 0, 1}, {1, 1}, 0.1, -20041},
    };
    for (const auto& r : refusals) {
        RealArray coef(r.coef), beta(r.beta);
        RealMatrix alpha(r.rows, r.cols, r.alpha);
        double lam = r.lam;
        // Starts at 0, the success value, so a refusal that failed to report itself would be
        // caught.
        errnum err = 0;
        // The return value stays 0 even for a refusal, so a caller has to look at err to notice
        // one.
        EXPECT_EQ(GetNewCoef_head(coef, alpha, beta, &lam, &err), 0) << r.what;
        EXPECT_EQ(err, r.want) << r.what;
        EXPECT_EQ(coef.size(), 0) << r.what;
    }
    // An infinite coefficient is not a NaN: it passes.
    RealArray coef({inf, 1.0}), beta({1.0, 1.0});
    // With an identity matrix and no damping the step equals beta, so the coefficients become inf
    // + 1 = inf and 1 + 1 = 2.
    RealMatrix alpha(2, 2, {1, 0, 0, 1});
    double lam = 0.0;
    errnum err = 1;
    EXPECT_EQ(GetNewCoef_head(coef, alpha, beta, &lam, &err), 0);
    EXPECT_EQ(err, 0);
    // Stops the test here if the array was emptied, before the elements are indexed.
    ASSERT_EQ(coef.size(), 2);
    EXPECT_EQ(coef[0], inf);
    EXPECT_DOUBLE_EQ(coef[1], 2.0);
}

}  // namespace
