// The general linear fit against numpy (lstsq on rows scaled by sqrt|w|, pinv of
// H'|W|H), its code table, and the two entry points' frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curveFit/CurveFit.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

struct Problem {
    int row = 0, col = 0;
    std::vector<double> H, y, w, coef, cov;
    double mse = 0;
};

Problem Load(const char* name)
{
    auto t = LoadTable(std::string("curvefit/") + name);
    Problem p;
    p.row = int(t[0][0]);
    p.col = int(t[0][1]);
    p.H = t[1];
    p.y = t[2];
    p.w = t[3];
    p.coef = t[4];
    p.cov = t[5];
    p.mse = t[6][0];
    return p;
}

double MaxRel(const std::vector<double>& got, const std::vector<double>& want)
{
    double scale = 0, d = 0;
    for (double v : want) scale = std::fmax(scale, std::fabs(v));
    for (size_t i = 0; i < want.size(); ++i) d = std::fmax(d, std::fabs(got[i] - want[i]));
    return d / scale;
}

struct Fit {
    errnum code;
    std::vector<double> coef, fit, cov;
    double mse = NAN;
};

Fit Solve(const Problem& p, int algorithm, const double* w)
{
    Fit f;
    f.coef.assign(p.col, NAN);
    f.fit.assign(p.row, NAN);
    f.cov.assign(size_t(p.col) * p.col, NAN);
    f.code = qxGenLSFit(p.H.data(), p.row, p.col, p.y.data(), w, f.coef.data(), f.fit.data(), &f.mse, f.cov.data(),
                        algorithm);
    return f;
}

}  // namespace

// Coefficients within 1e-12 of the scaled lstsq where well conditioned (cond of the
// weighted H about 1e2; the normal equations square it, hence 1e-11 there); the
// covariance equals pinv(H'|W|H) whichever solver made it; the MSE is the weighted
// mean over all n samples, the zero-weight one included.
TEST(GenLSFit, WellConditionedMatchesNumpyForEverySolver)
{
    const Problem p = Load("genls_well.txt");
    std::vector<double> qr;
    for (int alg = 0; alg <= 6; ++alg) {
        const Fit f = Solve(p, alg, p.w.data());
        ASSERT_EQ(f.code, 0) << alg;
        const bool normal = alg == 4 || alg == 5;
        EXPECT_LT(MaxRel(f.coef, p.coef), normal ? 1e-11 : 1e-12) << alg;
        EXPECT_LT(MaxRel(f.cov, p.cov), 1e-10) << alg;
        EXPECT_NEAR(f.mse, p.mse, 1e-12 * p.mse) << alg;
        if (alg == 1) qr = f.coef;
        if (alg == 2 || alg == 3) {
            EXPECT_EQ(f.coef, qr) << alg;
        }
    }
}

// Two columns dependent up to rounding: algorithm 6 drops the singular value that
// rounding leaves and gives lstsq's minimum-norm answer and pinv's covariance;
// algorithm 0 inverts it and strays far from that answer.
TEST(GenLSFit, RankDeficientTruncatedSVDIsTheMinimumNormSolution)
{
    const Problem p = Load("genls_rankdef.txt");
    const Fit f6 = Solve(p, 6, p.w.data());
    ASSERT_EQ(f6.code, 0);
    EXPECT_LT(MaxRel(f6.coef, p.coef), 1e-12);
    EXPECT_LT(MaxRel(f6.cov, p.cov), 1e-10);
    const Fit f0 = Solve(p, 0, p.w.data());
    ASSERT_EQ(f0.code, 0);
    EXPECT_GT(MaxRel(f0.coef, p.coef), 1e-6);
}

// Two equal columns along a coordinate axis, so that the zero the factorisations
// meet is exact: the SVD paths still solve; QR and LU meet an exact zero pivot,
// Cholesky a matrix that is not positive definite.
TEST(GenLSFit, ExactlyEqualColumns)
{
    const std::vector<double> H = {2, 2, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3}, y = {1, 2, 3, 4};
    const errnum want[7] = {0, -20041, -20041, -20041, -20041, -20071, 0};
    for (int alg = 0; alg <= 6; ++alg) {
        double coef[3], fit[4], mse, cov[9];
        EXPECT_EQ(qxGenLSFit(H.data(), 4, 3, y.data(), nullptr, coef, fit, &mse, cov, alg), want[alg]) << alg;
    }
}

// Checks in their order, before anything is allocated (an allocation failure armed
// for the very next allocation is still pending afterwards).
TEST(GenLSFit, CodeTableBeforeAnyAllocation)
{
    const double H[6] = {1, 2, 3, 4, 5, 6}, y[3] = {1, 2, 3};
    double coef[3], fit[3], mse;
    struct Case { int row, col, alg; errnum code; } cases[] = {
        {3, 0, 0, -20021}, {1, 0, 9, -20021}, {1, 2, 9, -20037}, {3, 2, 7, -20061}, {3, 2, -1, -20061},
    };
    for (const Case& c : cases) {
        kx::InjectAllocFailure(1);
        EXPECT_EQ(qxGenLSFit(H, c.row, c.col, y, nullptr, coef, fit, &mse, nullptr, c.alg), c.code);
        EXPECT_EQ(qxGenLSFit(H, 2, 2, y, nullptr, coef, fit, &mse, nullptr, 0), -20001) << "hook consumed early";
    }
    kx::InjectAllocFailure(0);
    // row == col interpolates.
    ASSERT_EQ(qxGenLSFit(H, 2, 2, y, nullptr, coef, fit, &mse, nullptr, 1), 0);
    EXPECT_NEAR(fit[0], 1, 1e-14);
    EXPECT_NEAR(fit[1], 2, 1e-14);
    EXPECT_NEAR(mse, 0, 1e-28);
}

// Workspace sizes beyond int32 are refused before any allocation (nothing is read
// from H, so a small array stands in).
TEST(GenLSFit, HugeWorkspacesRefused)
{
    const double H[1] = {1}, y[1] = {1};
    double coef[1];
    EXPECT_EQ(qxGenLSFit(H, 70000, 40000, y, nullptr, coef, nullptr, nullptr, nullptr, 0), -20001);
    EXPECT_EQ(qxGenLSFit(H, 2147483647, 50000, y, nullptr, coef, nullptr, nullptr, nullptr, 4), -20001);
}

// Every workspace failure is reported and nothing is lost (the sanitizer build
// checks the frees).
TEST(GenLSFit, AllocationFailuresAtEachWorkspace)
{
    const Problem p = Load("genls_well.txt");
    for (int alg : {0, 1, 4, 5, 6})
        for (int k = 1; k <= 4; ++k) {
            kx::InjectAllocFailure(k);
            const Fit f = Solve(p, alg, p.w.data());
            kx::InjectAllocFailure(0);
            EXPECT_TRUE(f.code == 0 || f.code == -20001) << alg << " " << k;
            if (f.code != 0) {
                EXPECT_TRUE(std::isnan(f.mse)) << alg << " " << k;
            }
        }
}

// NaN weight: -20068 from every path that screens (LU does not), and no MSE.
// Negative weights act as their absolute values; weights all 2 double the MSE.
TEST(GenLSFit, WeightsNaNNegativeAndScale)
{
    Problem p = Load("genls_well.txt");
    std::vector<double> w = p.w;
    w[5] = NAN;
    for (int alg = 0; alg <= 6; ++alg) {
        const Fit f = Solve(p, alg, w.data());
        if (alg == 4) {
            // The covariance (asked for here) screens; the LU solve alone does not,
            // and the NaN then shows in the result, not in the code.
            EXPECT_EQ(f.code, -20068);
            std::vector<double> coef(p.col), fit(p.row);
            double mse = 0;
            EXPECT_EQ(qxGenLSFit(p.H.data(), p.row, p.col, p.y.data(), w.data(), coef.data(), fit.data(), &mse,
                                 nullptr, 4),
                      0);
            EXPECT_TRUE(std::isnan(coef[0]) && std::isnan(mse));
            continue;
        }
        EXPECT_EQ(f.code, -20068) << alg;
        EXPECT_TRUE(std::isnan(f.mse)) << alg;
    }
    std::vector<double> absw, two(p.row, 2.0);
    for (double v : p.w) absw.push_back(std::fabs(v));
    for (int alg : {0, 1, 4, 5}) {
        EXPECT_LT(MaxRel(Solve(p, alg, absw.data()).coef, Solve(p, alg, p.w.data()).coef), 1e-14) << alg;
        EXPECT_NEAR(Solve(p, alg, two.data()).mse, 2 * Solve(p, alg, nullptr).mse, 1e-13) << alg;
    }
}

// --- entry points ------------------------------------------------------------------

TEST(GenLSFitEntryPoints, StandardDeviationsBecomeWeights)
{
    const Problem p = Load("genls_well.txt");
    RealMatrix H(p.row, p.col, p.H);
    RealArray y(p.y);
    std::vector<double> sd;
    for (double v : p.w) sd.push_back(v == 0 ? 0.0 : 1 / std::sqrt(std::fabs(v)));
    std::vector<double> longer = sd;
    longer.push_back(123.0);  // a longer array: only the first row values are read
    RealArray sdH(longer), coef, fit;
    RealMatrix cov;
    double mse = 0;
    ASSERT_EQ(GenLSFit_head(H, y, sdH, 0, 1, coef, fit, cov, &mse), 0);
    // sample 17 has sd 0, hence weight 1 in place of the table's 0
    std::vector<double> w(p.w.size());
    for (size_t i = 0; i < w.size(); ++i) w[i] = sd[i] == 0 ? 1.0 : 1 / (sd[i] * sd[i]);
    const Fit direct = Solve(p, 0, w.data());
    EXPECT_EQ(coef.size(), p.col);
    EXPECT_EQ(fit.size(), p.row);
    EXPECT_EQ(cov.rows(), p.col);
    EXPECT_EQ(cov.cols(), p.col);
    EXPECT_LT(MaxRel(coef.values(), direct.coef), 1e-15);
    EXPECT_EQ(mse, direct.mse);

    // The 80 form takes the weights as they are.
    RealArray wH(p.w);
    ASSERT_EQ(GenLSFit80_head(H, y, wH, 1, 0, coef, fit, cov, &mse), 0);
    EXPECT_LT(MaxRel(coef.values(), p.coef), 1e-12);
    EXPECT_EQ(cov.rows() + cov.cols(), 0);  // flag 0: no covariance
    EXPECT_NEAR(mse, p.mse, 1e-12 * p.mse);
}

TEST(GenLSFitEntryPoints, FailuresEmptyEveryOutput)
{
    RealMatrix H(3, 2, {1, 0, 1, 1, 1, 2});
    RealArray y{1, 2, 4};
    struct Case {
        const char* what;
        std::vector<double> y, sd;
        int alg, resizeFail;
        errnum code;
    } cases[] = {
        {"short sd", {1, 2, 4}, {1, 1}, 0, 0, -20002},
        {"y too long", {1, 2, 4, 5}, {}, 0, 0, -20002},
        {"bad algorithm", {1, 2, 4}, {}, 7, 0, -20061},
        {"NaN sd", {1, 2, 4}, {1, NAN, 1}, 1, 0, -20068},
        {"coef resize", {1, 2, 4}, {}, 0, 1, -20001},
        {"covariance resize", {1, 2, 4}, {}, 0, 3, -20001},
    };
    for (const Case& c : cases) {
        RealArray yy(c.y), sd(c.sd), coef{9, 9}, fit{9}, dummy;
        RealMatrix cov(1, 1, {9});
        double mse = 0;
        if (c.resizeFail) qhInjectResizeFailure(c.resizeFail, 1);
        EXPECT_EQ(GenLSFit_head(H, yy, sd, c.alg, 1, coef, fit, cov, &mse), c.code) << c.what;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(coef.size(), 0) << c.what;
        EXPECT_EQ(fit.size(), 0) << c.what;
        EXPECT_EQ(cov.rows() + cov.cols(), 0) << c.what;
        EXPECT_TRUE(std::isnan(mse)) << c.what;
    }
}

// An output handle that is also an input (y given as the coefficients, H as the
// covariance) would be resized under the core: refused with -20002, y of the
// shorter coefficient array no longer overrun.
TEST(GenLSFitEntryPoints, OutputsSharingAnInputHandleAreRefused)
{
    RealMatrix H(3, 2, {1, 0, 1, 1, 1, 2});
    for (int which = 0; which < 3; ++which) {
        RealArray y{1, 2, 4}, none, coef, fit;
        RealMatrix cov;
        double mse = 0;
        int32 rc = which == 0   ? GenLSFit_head(H, y, none, 0, 1, y, fit, cov, &mse)
                   : which == 1 ? GenLSFit_head(H, y, none, 0, 1, coef, y, cov, &mse)
                                : GenLSFit80_head(H, y, none, 0, 1, coef, fit, H, &mse);
        EXPECT_EQ(rc, -20002) << which;
        EXPECT_TRUE(std::isnan(mse)) << which;
    }
}
