// Inputs of the reference tables (see tests/gen/fftfront/make_tables.py) and
// comparison helpers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kestrel/types.h"
#include "support/Table.h"

namespace fftfront {

// Generates fixed input signals and matrices from modular arithmetic, cuts expected values out of
// reference table rows and reduces a comparison to one error figure. A test rebuilds the input
// from the sizes in a row, runs the transform, and passes the result with CxFrom or ReFrom output
// to MaxErr, checked against kTol. The tables hold results for exactly these formulas, so changing
// a constant here means regenerating them. Dividing by 2, 4 or 8 keeps the inputs exact in binary.
inline std::vector<complexnum> SignalX(int n)
{
    std::vector<complexnum> v(n);
    for (int j = 0; j < n; ++j) v[j] = {((7 * j + 3) % 11 - 5) / 4.0, ((5 * j + 1) % 13 - 6) / 8.0};
    return v;
}
inline std::vector<complexnum> SignalY(int n)
{
    std::vector<complexnum> v(n);
    for (int j = 0; j < n; ++j) v[j] = {((3 * j + 2) % 7 - 3) / 2.0, ((11 * j + 5) % 9 - 4) / 4.0};
    return v;
}
inline std::vector<double> RealPart(const std::vector<complexnum>& v)
{
    std::vector<double> r(v.size());
    for (size_t i = 0; i < v.size(); ++i) r[i] = v[i].re;
    return r;
}
inline std::vector<complexnum> MatrixA(int rows, int cols)
{
    std::vector<complexnum> v(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            v[static_cast<size_t>(r) * cols + c] = {((7 * r + 3 * c + 1) % 11 - 5) / 4.0,
                                                    ((5 * r + 2 * c + 3) % 13 - 6) / 8.0};
    return v;
}

// Table values from column `from` on as complex pairs or reals.
inline std::vector<complexnum> CxFrom(const std::vector<double>& row, size_t from, size_t count)
{
    // Pairs lie interleaved, so element i comes from columns from + 2i and from + 2i + 1, and the
    // row needs 2 * count values from there on; at() throws if it is shorter.
    std::vector<complexnum> v(count);
    for (size_t i = 0; i < count; ++i) v[i] = {row.at(from + 2 * i), row.at(from + 2 * i + 1)};
    return v;
}
inline std::vector<double> ReFrom(const std::vector<double>& row, size_t from, size_t count)
{
    return std::vector<double>(row.begin() + from, row.begin() + from + count);
}

// Largest deviation relative to the largest reference magnitude (at least 1): what
// a transform promises is accuracy relative to the size of its result.
inline double MaxErr(const std::vector<complexnum>& got, const std::vector<complexnum>& want)
{
    // A wrong length gives infinity, which fails a comparison with kTol and keeps the loops below
    // within both arrays.
    if (got.size() != want.size()) return INFINITY;
    // Starting at 1 makes the error absolute for small references: a deviation of 1e-11 against a
    // peak of 200 gives 5e-14 and passes.
    double scale = 1.0, err = 0.0;
    for (const complexnum& w : want) scale = std::max(scale, std::hypot(w.re, w.im));
    for (size_t i = 0; i < got.size(); ++i)
        err = std::max(err, std::hypot(got[i].re - want[i].re, got[i].im - want[i].im));
    return err / scale;
}
inline double MaxErr(const std::vector<double>& got, const std::vector<double>& want)
{
    if (got.size() != want.size()) return INFINITY;
    double scale = 1.0, err = 0.0;
    for (double w : want) scale = std::max(scale, std::fabs(w));
    for (size_t i = 0; i < got.size(); ++i) err = std::max(err, std::fabs(got[i] - want[i]));
    return err / scale;
}

constexpr double kTol = 1e-13;

}  // namespace fftfront
