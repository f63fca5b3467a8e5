// Shared pieces of the packed-storage, Cholesky and triangular tests: the reference
// tables, packing of a row-major matrix in the test's own terms, and error measures.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "LinAlgTestSupport.h"
#include "kestrel/linalg.h"
#include "support/HostArray.h"
#include "support/Table.h"

namespace packedtest {

using latest::Row;

template <class T>
using Vec = std::vector<T>;

// LAPACK's packed orders of a row-major n x n matrix.
template <class T>
Vec<T> LowerPacked(const Vec<T>& m, int n)
{
    Vec<T> p;
    for (int j = 0; j < n; ++j)
        for (int i = j; i < n; ++i) p.push_back(m[size_t(i) * n + j]);
    return p;
}
template <class T>
Vec<T> UpperPacked(const Vec<T>& m, int n)
{
    Vec<T> p;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i <= j; ++i) p.push_back(m[size_t(i) * n + j]);
    return p;
}

template <class T>
double MaxAbs(const Vec<T>& v)
{
    double m = 0;
    for (auto& x : v) m = std::fmax(m, latest::Abs(x));
    return m;
}
// Largest difference relative to the largest expected element.
template <class T>
double RelMax(const Vec<T>& got, const Vec<T>& want)
{
    if (got.size() != want.size()) return INFINITY;
    double d = 0;
    for (size_t i = 0; i < want.size(); ++i) d = std::fmax(d, latest::Diff(got[i], want[i]));
    return d / MaxAbs(want);
}

// Bit-for-bit equality of two arrays.
template <class T>
bool SameAll(const Vec<T>& a, const Vec<T>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

inline complexnum Conj(complexnum v) { return {v.re, -v.im}; }
inline double Conj(double v) { return v; }

// The strict lower (upper) triangle of a row-major matrix replaced by v.
template <class T>
Vec<T> WithStrictTriangle(Vec<T> m, int n, bool lower, T v)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (lower ? j < i : j > i) m[size_t(i) * n + j] = v;
    return m;
}

template <class T> struct Host;
template <> struct Host<double> {
    using Array = kxtest::RealArray;
    using Matrix = kxtest::RealMatrix;
    using Clust = CompArrayClust;
};
template <> struct Host<complexnum> {
    using Array = kxtest::CxArray;
    using Matrix = kxtest::CxMatrix;
    using Clust = CxCompArrayClust;
};

inline CompArrayClust Clust(const kxtest::RealArray& a, intnum type) { return {a.handle(), type}; }
inline CxCompArrayClust Clust(const kxtest::CxArray& a, intnum type) { return {a.handle(), type}; }

template <class T>
T Value(double re, double im = 0);
template <> inline double Value<double>(double re, double) { return re; }
template <> inline complexnum Value<complexnum>(double re, double im) { return {re, im}; }

}  // namespace packedtest
