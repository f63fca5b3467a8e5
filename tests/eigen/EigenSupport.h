// Helpers of the eigen tests: the shared integer matrix generator (its Python twin is
// tests/gen/eigen/lcg.py), residuals, column norms and matching of eigenvalue sets.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "kestrel/types.h"

namespace eigtest {

// Exact dyadic entries in [-1000/256, 1000/256].
inline std::vector<complexnum> LcgMatrix(int n, uint64_t seed, bool cx)
{
    uint64_t x = seed;
    auto next = [&x] {
        x = (1103515245ull * x + 12345ull) % 2147483648ull;
        return (double((x >> 8) % 2001) - 1000.0) / 256.0;
    };
    std::vector<complexnum> a(size_t(n) * n);
    for (auto& v : a) {
        v.re = next();
        v.im = cx ? next() : 0.0;
    }
    return a;
}
inline std::vector<double> RealParts(const std::vector<complexnum>& a)
{
    std::vector<double> r(a.size());
    for (size_t i = 0; i < a.size(); ++i) r[i] = a[i].re;
    return r;
}
inline std::vector<complexnum> ToCx(const std::vector<double>& a)
{
    std::vector<complexnum> r(a.size());
    for (size_t i = 0; i < a.size(); ++i) r[i] = complexnum{a[i], 0.0};
    return r;
}

inline double Mod(complexnum v) { return std::hypot(v.re, v.im); }

// Largest column sum of moduli.
inline double Norm1(const std::vector<complexnum>& a, int n)
{
    double m = 0;
    for (int j = 0; j < n; ++j) {
        double s = 0;
        for (int i = 0; i < n; ++i) s += Mod(a[size_t(i) * n + j]);
        m = std::fmax(m, s);
    }
    return m;
}

// max over columns j of the 1-norm of A v_j - w_j v_j (row-major A and V).
inline double Residual(const std::vector<complexnum>& a, const complexnum* v, const complexnum* w, int n)
{
    double worst = 0;
    for (int j = 0; j < n; ++j) {
        double s = 0;
        for (int i = 0; i < n; ++i) {
            long double re = 0, im = 0;
            for (int k = 0; k < n; ++k) {
                const complexnum p = a[size_t(i) * n + k], q = v[size_t(k) * n + j];
                re += (long double)p.re * q.re - (long double)p.im * q.im;
                im += (long double)p.re * q.im + (long double)p.im * q.re;
            }
            const complexnum q = v[size_t(i) * n + j];
            re -= (long double)w[j].re * q.re - (long double)w[j].im * q.im;
            im -= (long double)w[j].re * q.im + (long double)w[j].im * q.re;
            s += std::hypot(double(re), double(im));
        }
        worst = std::fmax(worst, s);
    }
    return worst;
}

// Largest | |v_j| - 1 | over the columns.
inline double UnitColumnsErr(const complexnum* v, int n)
{
    double worst = 0;
    for (int j = 0; j < n; ++j) {
        double s = 0;
        for (int i = 0; i < n; ++i) s += v[size_t(i) * n + j].re * v[size_t(i) * n + j].re + v[size_t(i) * n + j].im * v[size_t(i) * n + j].im;
        worst = std::fmax(worst, std::fabs(std::sqrt(s) - 1.0));
    }
    return worst;
}

// Pairs every expected eigenvalue with the nearest unused computed one; returns the
// largest distance (INFINITY when the counts differ).
inline double MatchErr(const complexnum* got, const std::vector<complexnum>& want)
{
    const size_t n = want.size();
    std::vector<bool> used(n, false);
    double worst = 0;
    for (size_t i = 0; i < n; ++i) {
        double best = INFINITY;
        size_t bi = n;
        for (size_t j = 0; j < n; ++j)
            if (!used[j]) {
                const double d = std::hypot(got[j].re - want[i].re, got[j].im - want[i].im);
                if (d < best) best = d, bi = j;
            }
        if (bi == n) return INFINITY;
        used[bi] = true;
        worst = std::fmax(worst, best);
    }
    return worst;
}

}  // namespace eigtest
