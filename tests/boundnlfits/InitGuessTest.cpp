// The starts of the bounded fits: the exponential and power guesses against numpy
// (the parabola's extreme value as offset, then the y^2-weighted fit of the
// logarithm), and the Gaussian's peak-or-dip choice from the histogram.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "curveFit/BoundNLFits.h"
#include "support/Table.h"

using namespace kxtest;

TEST(InitGuess, ExponentialAndPowerAgainstNumpy)
{
    const auto rows = LoadTable("boundnlfits/guesses.txt");
    ASSERT_EQ(rows.size() % 4, 0u);
    for (size_t r = 0; r < rows.size(); r += 4) {
        const int kind = int(rows[r][0]);
        const sizenum n = sizenum(rows[r][1]);
        const std::vector<double> x = rows[r + 1], y = rows[r + 2], want = rows[r + 3];
        double c[3];
        const errnum e = kind == 0 ? ExpInitGuess(x.data(), y.data(), nullptr, n, c)
                                   : PowerInitGuess(x.data(), y.data(), nullptr, n, c);
        ASSERT_GE(e, 0) << "row " << r / 4;
        // The polynomial and logarithmic fits are well conditioned here: 1e-9.
        for (int j = 0; j < 3; ++j) EXPECT_LE(RelErr(c[j], want[j], 1.0), 1e-9) << "row " << r / 4 << " coef " << j;
    }
}

// A peak over a baseline is taken as a peak, a dip as a dip: the center at the
// extreme, the offset from the baseline bin (the lowest bin for a peak, the highest
// for a dip: a twentieth of the range inside the data's extreme).
TEST(InitGuess, GaussianPeakOrDip)
{
    for (double sign : {1.0, -1.0}) {
        std::vector<double> x, y;
        for (int i = 0; i <= 25; ++i) {
            x.push_back(0.2 * i);
            y.push_back(1.0 + sign * 3.0 * std::exp(-0.5 * std::pow((0.2 * i - 2.0) / 0.5, 2)));
        }
        double c[4];
        ASSERT_GE(GaussianInitGuess(x.data(), y.data(), nullptr, sizenum(x.size()), c), 0) << sign;
        EXPECT_GT(sign * c[0], 2.0) << sign;
        EXPECT_NEAR(c[1], 2.0, 0.05) << sign;
        EXPECT_NEAR(std::fabs(c[2]), 0.5, 0.1) << sign;
        const double ymin = *std::min_element(y.begin(), y.end()), ymax = *std::max_element(y.begin(), y.end());
        EXPECT_NEAR(c[3], sign > 0 ? ymin + (ymax - ymin) / 20 : ymax - (ymax - ymin) / 20, 1e-12) << sign;
    }
}

// Every bin holding exactly n/10 values (none above): the end bins stand in for the
// baselines, and nothing is read outside the histogram.
TEST(InitGuess, GaussianFlatHistogram)
{
    std::vector<double> x, y;
    for (int i = 0; i < 20; ++i) {
        x.push_back(i);
        y.push_back(i < 10 ? i : 19 - i);  // every value twice: two per bin, n/10 = 2
    }
    double c[4] = {NAN, NAN, NAN, NAN};
    ASSERT_GE(GaussianInitGuess(x.data(), y.data(), nullptr, 20, c), 0);
    // bins of width 0.9 over [0, 9]: centres 0.45 (bin 0) and 8.55 (bin 9)
    EXPECT_TRUE(std::fabs(c[3] - 0.45) < 1e-12 || std::fabs(c[3] - 8.55) < 1e-12) << c[3];
    EXPECT_TRUE(std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2]));
}

// No candidate with a finite residue: -20064, the start untouched. Also when only
// one candidate fails: both data ends lie at the peak's abscissa, so the peak's start
// width is 0 and its refinement fails, while the dip's refinement succeeds (and the
// same with the roles swapped for -y).
TEST(InitGuess, GaussianNoCandidate)
{
    {
        std::vector<double> x = {2, 3, 4, 5, 4, 3, 2}, y = {5, 1, 0.5, 0.2, 0.5, 1, 5};
        for (double sign : {1.0, -1.0}) {
            std::vector<double> ys;
            for (double v : y) ys.push_back(sign * v);
            double c[4] = {7, 7, 7, 7};
            EXPECT_EQ(GaussianInitGuess(x.data(), ys.data(), nullptr, 7, c), -20064) << sign;
            for (double v : c) EXPECT_EQ(v, 7);
        }
    }
    std::vector<double> x = {0, 1, 2, 3, 4, 5}, y = {1, 2, 5, 2, 1, 1};
    std::vector<double> infW = {1, 1, INFINITY, 1, 1, 1};
    std::vector<double> nanY(6, NAN);
    double c[4] = {7, 7, 7, 7};
    EXPECT_EQ(GaussianInitGuess(x.data(), y.data(), infW.data(), 6, c), -20064);
    EXPECT_EQ(GaussianInitGuess(x.data(), nanY.data(), nullptr, 6, c), -20064);
    for (double v : c) EXPECT_EQ(v, 7);
}
