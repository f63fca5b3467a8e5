// Deterministic sample elements for tests that compare two runs of one call, and a
// flattening of complex elements into (re, im) pairs for element-wise comparison.
#pragma once
#include <cstddef>
#include <vector>

#include "kestrel/types.h"

namespace kxtest {

inline std::vector<double> Flat(const std::vector<double>& v) { return v; }
inline std::vector<double> Flat(const std::vector<complexnum>& v)
{
    std::vector<double> f;
    for (const auto& c : v) {
        f.push_back(c.re);
        f.push_back(c.im);
    }
    return f;
}

template <class T> std::vector<T> Vals(size_t n, double seed);
template <> inline std::vector<double> Vals<double>(size_t n, double seed)
{
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = seed + 0.75 * double(i) - 0.125 * double(i * i % 7);
    return v;
}
template <> inline std::vector<complexnum> Vals<complexnum>(size_t n, double seed)
{
    std::vector<complexnum> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = complexnum{seed - 0.5 * double(i), 0.25 + 0.375 * double(i % 5)};
    return v;
}

// What a call left behind: its result, dsperr, and the output's shape and elements
// (complex elements as re, im pairs), for comparing a shared-handle call with one
// into a separate output.
struct Outcome {
    int32 result = 0;
    errnum err = 0;
    int32 rows = 0, cols = 0;
    std::vector<double> v;
};
template <class Array>
Outcome Take1D(int32 result, errnum err, const Array& y)
{
    return Outcome{result, err, y.size(), 1, Flat(y.values())};
}
template <class Matrix>
Outcome Take2D(int32 result, errnum err, const Matrix& c)
{
    return Outcome{result, err, c.rows(), c.cols(), Flat(c.values())};
}

}  // namespace kxtest
