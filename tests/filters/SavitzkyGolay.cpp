// Savitzky-Golay matrices for p <= 5 and F <= 31, weighted and not, and filtering,
// against the exact rational matrices (the generator checks them against
// scipy.signal.savgol_coeffs, numpy lstsq on sqrt|w| A and savgol_filter(mode='interp'),
// whose own rounding reaches 1e-9 at the edge rows of p = 5, F = 31). Promise: within
// 1e-12 of the reference's largest magnitude. Then the check order, emptied outputs
// and eight threads at once.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "IIRCases.h"
#include "filters/Smoothing.h"
#include "kestrel/filters.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::RealArray;
using kxtest::RealMatrix;

constexpr double kTol = 1e-12;

TEST(SavitzkyGolay, MatricesAgainstScipyAndLstsq)
{
    const auto cases = iirt::LoadCases("filters/savgol_coef.txt", std::vector<bool>(3, false));
    ASSERT_EQ(cases.size(), 42u);
    for (size_t idx = 0; idx < cases.size(); ++idx) {
        const auto& c = cases[idx];
        const intnum p = intnum(c.head[0]), F = intnum(c.head[1]);
        SCOPED_TRACE("p " + std::to_string(p) + " F " + std::to_string(F) + (c.head[2] != 0 ? " weighted" : ""));
        RealArray w(c.rows[0].re);
        RealMatrix S(1, 1), D;
        ASSERT_EQ(SavitzkyGolayCoefH(p, F, w, 1, S, D), 0);
        EXPECT_EQ(S.rows(), F);
        EXPECT_EQ(S.cols(), F);
        EXPECT_EQ(D.rows(), p + 1);
        EXPECT_EQ(D.cols(), F);
        EXPECT_LE(iirt::ScaledErr(S.values(), c.rows[1]), kTol);
        EXPECT_LE(iirt::ScaledErr(D.values(), c.rows[2]), kTol);
    }
}

TEST(SavitzkyGolay, FilteringAgainstSavgolFilter)
{
    const auto cases = iirt::LoadCases("filters/savgol_filter.txt", std::vector<bool>(2, false));
    ASSERT_EQ(cases.size(), 8u);
    for (const auto& c : cases) {
        const intnum p = intnum(c.head[0]), F = intnum(c.head[1]);
        SCOPED_TRACE("p " + std::to_string(p) + " F " + std::to_string(F));
        RealArray x(c.rows[0].re), w, y({1.0});
        ASSERT_EQ(SavitzkyGolayFiltH(x, p, F, w, y), 0);
        EXPECT_LE(iirt::ScaledErr(y.values(), c.rows[1]), kTol);
        EXPECT_EQ(x.values(), c.rows[0].re);
        // The output may be the signal itself.
        ASSERT_EQ(SavitzkyGolayFiltH(x, p, F, w, x), 0);
        EXPECT_EQ(x.values(), y.values());
    }
}

TEST(SavitzkyGolay, DocumentedRowsAndWeights)
{
    RealArray none;
    RealMatrix S, D;
    ASSERT_EQ(SavitzkyGolayCoefH(1, 3, none, 0, S, D), 0);
    const double row0[] = {5.0 / 6, 1.0 / 3, -1.0 / 6};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(S.at(0, k), row0[k], 1e-15);
        EXPECT_NEAR(S.at(1, k), 1.0 / 3, 1e-15);
    }
    EXPECT_EQ(D.rows() * D.cols(), 0);  // not requested: untouched
    // Not requested, D may be the very array that receives S; requested, it may not.
    RealMatrix one(2, 2);
    ASSERT_EQ(SavitzkyGolayCoefH(1, 3, none, 0, one, one), 0);
    ASSERT_EQ(one.rows() * one.cols(), 9);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(one.at(0, k), row0[k], 1e-15);
    EXPECT_EQ(SavitzkyGolayCoefH(1, 3, none, 1, one, one), kx::kInconsistentSizesErr);
    EXPECT_EQ(one.rows() * one.cols(), 0);
    ASSERT_EQ(SavitzkyGolayCoefH(2, 5, none, 0, S, D), 0);
    const double mid[] = {-3, 12, 17, 12, -3};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(S.at(2, k), mid[k] / 35, 1e-15);
    // |w| is used: [-1, -1, -1] and [1, 1, 1] are no weights.
    RealMatrix S0, D0, S1, D1, S2, D2;
    RealArray minus({-1.0, -1.0, -1.0}), plus({1.0, 1.0, 1.0});
    ASSERT_EQ(SavitzkyGolayCoefH(1, 3, none, 1, S0, D0), 0);
    ASSERT_EQ(SavitzkyGolayCoefH(1, 3, minus, 1, S1, D1), 0);
    ASSERT_EQ(SavitzkyGolayCoefH(1, 3, plus, 1, S2, D2), 0);
    EXPECT_EQ(S1.values(), S0.values());
    EXPECT_EQ(D1.values(), D0.values());
    EXPECT_EQ(S2.values(), S0.values());
}

TEST(SavitzkyGolay, ChecksInOrderAndEmptiedOutputs)
{
    RealArray none, w3({1, 2, 3}), w5({1, 1, 1, 1, 1}), zeros({0, 0, 0, 0, 0}), nan({1, NAN, 1, 1, 1});
    RealArray x(std::vector<double>(9, 1.0));
    struct Case {
        intnum p, F;
        FlNum1DH w;
        errnum coef, filt;  // SavitzkyGolayCoefH, and SavitzkyGolayFiltH on 9 samples
    };
    const Case cases[] = {
        {0, 4, w3, kx::kPolyInfNaNErr, kx::kPolyInfNaNErr},      // order first
        {3, 3, w3, kx::kOrderTooLargeErr, kx::kOrderTooLargeErr}, // then the frame
        {2, 5, w3, kx::kSizeMismatchErr, kx::kSizeMismatchErr},   // then the weights
        {2, 11, none, kx::kNoErr, kx::kInconsistentSizesErr},     // then the signal length
        {2, 4, none, kx::kMustBeOddErr, kx::kMustBeOddErr},       // the even frame last
        {2, 5, zeros, kx::kSingularErr, kx::kSingularErr},
        {2, 5, nan, kx::kInfNaNErr, kx::kInfNaNErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("p " + std::to_string(c.p) + " F " + std::to_string(c.F));
        RealMatrix S(2, 2), D(2, 2);
        EXPECT_EQ(SavitzkyGolayCoefH(c.p, c.F, c.w, 0, S, D), c.coef);
        if (c.coef != 0) {
            EXPECT_EQ(S.rows() + S.cols() + D.rows() + D.cols(), 0);  // both, though D was not asked for
        }
        RealArray y({1.0, 2.0});
        EXPECT_EQ(SavitzkyGolayFiltH(x, c.p, c.F, c.w, y), c.filt);
        EXPECT_EQ(y.size(), 0);
    }
    // Frames whose F x F matrix cannot be indexed: refused before allocating.
    std::vector<double> big(4);
    EXPECT_EQ(qxSavitzkyGolayCoef(2, 46341, nullptr, big.data(), nullptr), kx::kOutOfMemoryErr);
    EXPECT_EQ(qxSavitzkyGolayFiltering(big.data(), 50001, 2, 50001, nullptr, big.data()), kx::kOutOfMemoryErr);
    RealMatrix S, D;
    EXPECT_EQ(SavitzkyGolayCoefH(2, 46341, none, 1, S, D), kx::kOutOfMemoryErr);
    // A refused workspace, and failed resizes.
    for (int which : {1, 2}) {
        RealArray y;
        kx::InjectAllocFailure(which);
        EXPECT_EQ(SavitzkyGolayFiltH(x, 2, 5, none, y), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(y.size(), 0);
    }
    for (int which : {1, 2}) {
        RealMatrix S2, D2;
        qhInjectResizeFailure(which, 5);
        EXPECT_EQ(SavitzkyGolayCoefH(2, 5, none, 1, S2, D2), 5);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(S2.rows() + D2.rows(), 0);
    }
}

// Eight threads at once give the results of one (run under ThreadSanitizer too).
TEST(SavitzkyGolay, ConcurrentCallsMatchOneThread)
{
    std::vector<double> sig(3000);
    for (size_t i = 0; i < sig.size(); ++i) sig[i] = std::sin(0.01 * i) + 0.1 * std::cos(1.7 * i);
    RealArray none, wt({1, 2, 3, 4, 5, 4, 3, 2, 1});
    auto work = [&](std::vector<double>* yout, std::vector<double>* sout) {
        RealArray x(sig), y;
        RealMatrix S, D;
        for (int rep = 0; rep < 5; ++rep) {
            SavitzkyGolayFiltH(x, 3, 21, none, y);
            SavitzkyGolayCoefH(4, 9, wt, 1, S, D);
        }
        *yout = y.values();
        *sout = S.values();
    };
    std::vector<double> y0, s0;
    work(&y0, &s0);
    ASSERT_EQ(y0.size(), sig.size());
    std::vector<std::vector<double>> ys(8), ss(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) threads.emplace_back(work, &ys[t], &ss[t]);
    for (auto& t : threads) t.join();
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(ys[t], y0);
        EXPECT_EQ(ss[t], s0);
    }
}

}  // namespace
