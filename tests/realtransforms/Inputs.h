// Inputs of the reference tables (see tests/gen/realtransforms/make_tables.py), table
// grouping and comparison helpers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "kestrel/types.h"
#include "support/Table.h"

namespace rt {

// Multiples of 1/32 from -50/32 to 50/32, so each value is exact in binary. Signal(1) is (11 - 50)
// / 32 = -1.21875, and the pattern repeats after 101 samples.
inline std::vector<double> Signal(int n)
{
    std::vector<double> v(n);
    for (int m = 0; m < n; ++m) v[m] = ((37 * m + 11) % 101 - 50) / 32.0;
    return v;
}
inline std::vector<double> Matrix(int rows, int cols)
{
    std::vector<double> v(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            v[static_cast<size_t>(r) * cols + c] = ((7 * r + 3 * c + 1) % 23 - 11) / 8.0 + ((r * c) % 5) / 4.0;
    return v;
}
// Both parts are multiples of 1/64, so tests may add samples and compare the sums for exact
// equality.
inline std::vector<complexnum> CxSignal(int n)
{
    std::vector<complexnum> v(n);
    for (int t = 0; t < n; ++t) v[t] = {((37 * t + 11) % 97 - 48) / 64.0, ((53 * t + 5) % 89 - 44) / 64.0};
    return v;
}

// Table rows grouped by their first `keys` columns, in file order.
inline std::map<std::vector<double>, std::vector<std::vector<double>>> GroupBy(const std::string& table, size_t keys)
{
    std::map<std::vector<double>, std::vector<std::vector<double>>> groups;
    // The stored row keeps its key columns, so column numbers used on a group count from the start
    // of the table row. File order holds within a group; the groups themselves iterate in
    // ascending key order.
    for (auto& row : kxtest::LoadTable(table))
        groups[std::vector<double>(row.begin(), row.begin() + keys)].push_back(row);
    return groups;
}
inline std::vector<double> Column(const std::vector<std::vector<double>>& rows, size_t col)
{
    std::vector<double> v;
    for (auto& r : rows) v.push_back(r.at(col));
    return v;
}

// Largest deviation relative to the largest reference magnitude (at least `floor`):
// the transforms promise accuracy relative to the size of their result.
inline double MaxErr(const std::vector<double>& got, const std::vector<double>& want, double floor = 1e-300)
{
    // A wrong length gives infinity, which fails any finite tolerance.
    if (got.size() != want.size()) return INFINITY;
    double scale = 0.0, err = 0.0;
    for (size_t i = 0; i < want.size(); ++i) {
        scale = std::max(scale, std::fabs(want[i]));
        err = std::max(err, std::fabs(got[i] - want[i]));
    }
    // The floor keeps an all-zero reference from dividing by zero; with floor 1.0 such a reference
    // is compared by absolute error.
    return err / std::max(scale, floor);
}
inline double MaxErr(const std::vector<complexnum>& got, const std::vector<complexnum>& want)
{
    if (got.size() != want.size()) return INFINITY;
    double scale = 0.0, err = 0.0;
    for (size_t i = 0; i < want.size(); ++i) {
        scale = std::max(scale, std::hypot(want[i].re, want[i].im));
        err = std::max(err, std::hypot(got[i].re - want[i].re, got[i].im - want[i].im));
    }
    return err / std::max(scale, 1e-300);
}
inline double MaxAbs(const std::vector<double>& v)
{
    double m = 0.0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

}  // namespace rt
