// Checks shared by the SVD tests: small dense products in either element type.
#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "kestrel/types.h"
#include "linalg/LinAlgTestSupport.h"

namespace svdtest {

using C = std::complex<double>;
inline C Z(double x) { return C(x, 0.0); }
inline C Z(complexnum x) { return C(x.re, x.im); }

template <class T>
std::vector<C> Widen(const std::vector<T>& v)
{
    std::vector<C> w(v.size());
    for (size_t i = 0; i < v.size(); ++i) w[i] = Z(v[i]);
    return w;
}

// x (r x k) * y (k x c), or with y conjugate-transposed when y is (c x k).
inline std::vector<C> Mul(const std::vector<C>& x, const std::vector<C>& y, int r, int k, int c, bool yH = false)
{
    std::vector<C> z(size_t(r) * c);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j) {
            C acc = 0;
            for (int t = 0; t < k; ++t)
                acc += x[size_t(i) * k + t] * (yH ? std::conj(y[size_t(j) * k + t]) : y[size_t(t) * c + j]);
            z[size_t(i) * c + j] = acc;
        }
    return z;
}

inline double MaxAbs(const std::vector<C>& v)
{
    double e = 0;
    for (auto& x : v) e = std::max(e, std::abs(x));
    return e;
}
inline double MaxDiff(const std::vector<C>& a, const std::vector<C>& b)
{
    double e = 0;
    for (size_t i = 0; i < a.size(); ++i) e = std::max(e, std::abs(a[i] - b[i]));
    return e;
}

// max |Q^H Q - I| over a rows x cols matrix with orthonormal columns.
inline double OrthoErr(const std::vector<C>& q, int rows, int cols)
{
    double e = 0;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < cols; ++j) {
            C acc = 0;
            for (int r = 0; r < rows; ++r) acc += std::conj(q[size_t(r) * cols + i]) * q[size_t(r) * cols + j];
            e = std::max(e, std::abs(acc - (i == j ? 1.0 : 0.0)));
        }
    return e;
}

// U diag(s) V^H with U m x uc, V n x vc; the first min(uc, vc, s) columns pair up.
inline std::vector<C> Rebuild(const std::vector<C>& u, const std::vector<double>& s, const std::vector<C>& v, int m,
                              int n, int uc, int vc)
{
    std::vector<C> a(size_t(m) * n);
    for (size_t t = 0; t < s.size(); ++t)
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j) a[size_t(i) * n + j] += u[size_t(i) * uc + t] * s[t] * std::conj(v[size_t(j) * vc + t]);
    return a;
}

}  // namespace svdtest
