// Helpers of the window tests: windows obtained by applying an entry point to
// ones, and reference tables grouped by their leading key columns.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kestrel/windows.h"
#include "support/HostArray.h"
#include "support/Table.h"

namespace kxwintest {

using kxtest::CxArray;
using kxtest::RealArray;

struct Sampled {
    std::vector<int> j;
    std::vector<double> value;
};

// Rows "key... j value", grouped by their first nKeys columns.
inline std::map<std::vector<double>, Sampled> Grouped(const std::string& table, size_t nKeys)
{
    std::map<std::vector<double>, Sampled> out;
    for (const auto& r : kxtest::LoadTable(table)) {
        Sampled& s = out[std::vector<double>(r.begin(), r.begin() + nKeys)];
        s.j.push_back(static_cast<int>(r[nKeys]));
        s.value.push_back(r[nKeys + 1]);
    }
    return out;
}

using RealEntry = std::function<errnum(FlNum1DH)>;
using CxEntry = std::function<errnum(CxNum1DH)>;

// The window of n samples by a real entry point applied to ones.
inline std::vector<double> RealWindow(const RealEntry& f, int n, errnum expect = 0)
{
    RealArray x(std::vector<double>(n, 1.0));
    EXPECT_EQ(f(x), expect);
    return x.values();
}

// Applies the complex entry point to samples (1, -2) and checks that both parts
// carry the same value; returns the real parts.
inline std::vector<double> CxWindow(const CxEntry& f, int n, errnum expect = 0)
{
    CxArray x(std::vector<complexnum>(n, complexnum{1.0, -2.0}));
    EXPECT_EQ(f(x), expect);
    std::vector<double> re;
    for (const complexnum& c : x.values()) {
        EXPECT_EQ(c.im, -2.0 * c.re);
        re.push_back(c.re);
    }
    return re;
}

// Largest absolute difference at the sampled positions.
inline double MaxAbsDiff(const std::vector<double>& got, const Sampled& want)
{
    double worst = 0.0;
    for (size_t i = 0; i < want.j.size(); ++i) {
        const double d = std::fabs(got.at(want.j[i]) - want.value[i]);
        worst = std::isnan(d) ? INFINITY : std::max(worst, d);
    }
    return worst;
}

inline std::string Key(const std::vector<double>& k)
{
    std::string s;
    for (double v : k) s += std::to_string(v) + " ";
    return s;
}

}  // namespace kxwintest
