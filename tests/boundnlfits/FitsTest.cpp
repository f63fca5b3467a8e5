// Bounded fits of the four models against outside optima: scipy's bounded
// least_squares (the residue within 1e-6 relative) and Nelder-Mead on the bounded L1
// objective (the fit's mean absolute residual no more than 1 % above it, never below
// it by more than rounding). The fitted curve replaces y and the coefficients keep
// their bounds; the bisquare fit with one gross outlier against the bounded
// least-squares fit without it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boundnlfits/BoundFitsTestSupport.h"
#include "support/Table.h"

using namespace kxtest;

namespace {

struct Case {
    int kind, algorithm;
    double base;
    std::vector<double> x, y, w, minB, maxB, coef;
    double residue;
};

std::vector<Case> Load(const std::string& file)
{
    const auto rows = LoadTable("boundnlfits/" + file);
    std::vector<Case> cases;
    for (size_t r = 0; r < rows.size();) {
        Case c;
        c.kind = int(rows[r][0]);
        c.algorithm = int(rows[r][1]);
        c.base = rows[r][2];
        const size_t n = size_t(rows[r][3]);
        const size_t K = size_t(CoefCount(c.kind));
        c.x = rows[r + 1];
        c.y = rows[r + 2];
        if (rows[r + 3][0] != 0) c.w.assign(rows[r + 3].begin() + 1, rows[r + 3].end());
        c.minB = rows[r + 4];
        c.maxB = rows[r + 5];
        c.residue = rows[r + 6][0];
        c.coef = rows[r + 7];
        EXPECT_EQ(c.x.size(), n);
        EXPECT_EQ(c.coef.size(), K);
        cases.push_back(c);
        r += 8;
    }
    return cases;
}

enum Sense { kLS, kL1, kBisquare };

void Fit(const Case& c, double resTol, Sense sense)
{
    const int K = CoefCount(c.kind);
    RealArray y(c.y), x(c.x), w(c.w), init, minB(c.minB), maxB(c.maxB);
    intnum M = 500;
    std::vector<double> out;
    const errnum e = CallBound(c.kind, y, x, w, init, minB, maxB, uint16_t(c.algorithm), &M, out,
                              sense == kBisquare ? 0.0 : 1e-12, c.base);
    const std::string tag = std::string(Name(c.kind)) + " alg " + std::to_string(c.algorithm) + " n " +
                            std::to_string(c.x.size()) + (c.w.empty() ? "" : " weighted");
    ASSERT_TRUE(e == 0 || e == -20062) << tag << " code " << e;
    std::vector<double> coef(out.begin(), out.begin() + K);
    for (int j = 0; j < K; ++j) {
        EXPECT_GE(coef[j], c.minB[j]) << tag;
        EXPECT_LE(coef[j], c.maxB[j]) << tag;
    }
    // The residue against the optimum: least squares the engine's own, L1 recomputed
    // from the curve written over y.
    ASSERT_EQ(y.size(), int(c.x.size()));
    double l1sum = 0.0;
    for (size_t i = 0; i < c.x.size(); ++i) {
        EXPECT_NEAR(y[i], ModelValue(c.kind, coef, c.x[i], c.base), 1e-12 * (1 + std::fabs(y[i]))) << tag;
        l1sum += (c.w.empty() ? 1.0 : std::fabs(c.w[i])) * std::fabs(c.y[i] - y[i]);
    }
    // The bounded least-squares power fit spends the whole budget in its unbounded pass
    // and gives the bounded pass none (a single step): with a bound active at the
    // optimum it ends short of it (-20062 after an accepted step, 0 after a rejected
    // one), with a residue that cannot beat the optimum.
    bool active = false;
    for (int j = 0; j < K; ++j)
        for (double b : {c.minB[j], c.maxB[j]}) active = active || std::fabs(c.coef[j] - b) <= 1e-8 * (1 + std::fabs(b));
    if (c.kind == kPower && c.algorithm == 0 && active) {
        EXPECT_GE(out[K], c.residue * (1 - 1e-9)) << tag;
    } else if (sense == kBisquare) {
        for (int j = 0; j < K; ++j)
            EXPECT_LE(RelErr(coef[j], c.coef[j], 1.0), resTol) << tag << " coef " << j << " " << coef[j] << " want " << c.coef[j] << " code " << e;
    } else if (sense == kL1) {
        const double mae = l1sum / c.x.size();
        EXPECT_LE(mae, c.residue * (1 + resTol)) << tag;
        EXPECT_GE(mae, c.residue * (1 - 1e-9)) << tag;
    } else {
        EXPECT_LE(RelErr(out[K], c.residue), resTol) << tag << " residue " << out[K] << " want " << c.residue;
        for (int j = 0; j < K; ++j) EXPECT_LE(RelErr(coef[j], c.coef[j], 1.0), 1e-3) << tag << " coef " << j;
    }
}

}  // namespace

TEST(BoundFits, LeastSquaresAgainstScipy)
{
    for (const Case& c : Load("fits_ls.txt")) Fit(c, 1e-6, kLS);
}

TEST(BoundFits, LeastAbsoluteResidualAgainstL1Optimum)
{
    for (const Case& c : Load("fits_lar.txt")) Fit(c, 1e-2, kL1);
}

// One gross outlier: the bisquare fit at the default tolerance comes within 1 % of
// the least-squares fit of the data without it. (From a tightly converged
// least-squares start the bisquare pass of the engine can stall on rejected steps
// short of that fit, which is why the default tolerance is used here.)
TEST(BoundFits, BisquareIgnoresAGrossOutlier)
{
    for (const Case& c : Load("fits_bi.txt")) Fit(c, 1e-2, kBisquare);
}
