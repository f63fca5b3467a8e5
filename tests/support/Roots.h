// Root sets compared as sets: each expected root is matched to the nearest unused
// found one, which must carry the same multiplicity and lie within tol relative to
// max(1, |root|).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "kestrel/types.h"

namespace kxtest {

inline void ExpectRootSet(const std::vector<std::complex<double>>& got, const std::vector<sizenum>& gotMult,
                          const std::vector<std::complex<double>>& want, const std::vector<sizenum>& wantMult,
                          double tol, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    ASSERT_EQ(gotMult.size(), want.size()) << what;
    std::vector<bool> used(got.size(), false);
    for (size_t i = 0; i < want.size(); ++i) {
        size_t best = got.size();
        double bestD = INFINITY;
        for (size_t j = 0; j < got.size(); ++j)
            if (!used[j] && std::abs(got[j] - want[i]) < bestD) {
                best = j;
                bestD = std::abs(got[j] - want[i]);
            }
        ASSERT_LT(best, got.size()) << what;
        used[best] = true;
        EXPECT_LE(bestD / std::max(1.0, std::abs(want[i])), tol) << what << " root " << want[i];
        EXPECT_EQ(gotMult[best], wantMult[i]) << what << " root " << want[i];
    }
}

// The same at the scale S of the roots: both sides compared after dividing by S.
inline void ExpectScaledRootSet(std::vector<std::complex<double>> got, const std::vector<sizenum>& gotMult, double S,
                                const std::vector<std::complex<double>>& want, const std::vector<sizenum>& wantMult,
                                double tol, const std::string& what)
{
    for (std::complex<double>& g : got) g /= S;
    ExpectRootSet(got, gotMult, want, wantMult, tol, what);
}

}  // namespace kxtest
