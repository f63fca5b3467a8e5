// Comparison of an entry point against a committed mpmath table: each row passes
// when |got - want| <= rel·|want| + abs, or both are NaN, or both the same infinity.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/Table.h"

namespace sf1test {

using Row = std::vector<double>;

struct Tol {
    double rel;
    double abs;
};

inline bool Within(double got, double want, Tol t)
{
    if (std::isnan(want)) return std::isnan(got);
    if (std::isinf(want)) return got == want;
    return std::fabs(got - want) <= t.rel * std::fabs(want) + t.abs;
}

// Checks column `col` of every row; reports the rows that fail (at most a few).
inline void CheckTable(const std::string& file, size_t minRows, int col, const std::function<double(const Row&)>& got,
                       const std::function<Tol(const Row&)>& tol)
{
    auto rows = kxtest::LoadTable("specialfunc1/" + file);
    ASSERT_GE(rows.size(), minRows) << file;
    int bad = 0;
    for (const Row& r : rows) {
        double g = got(r), w = r[col];
        Tol t = tol(r);
        if (!Within(g, w, t)) {
            if (++bad <= 8) {
                std::string args;
                for (int i = 0; i < col; ++i) args += std::to_string(r[i]) + " ";
                char buf[200];
                std::snprintf(buf, sizeof buf, "got %.17g want %.17g rel %.3g", g, w,
                              std::fabs(g - w) / std::fabs(w));
                ADD_FAILURE() << file << " args " << args << buf;
            }
        }
    }
    EXPECT_EQ(bad, 0) << file << ": rows out of tolerance";
}

inline Tol Rel(double r) { return {r, 0}; }

}  // namespace sf1test
