// Magnitude of a response on an n-point DFT grid (n a power of two), by a plain
// radix-2 transform of the test's own.
#pragma once
#include <cmath>
#include <complex>
#include <vector>

namespace kxtest {

inline std::vector<double> DftMagnitude(const std::vector<double>& h, size_t n)
{
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < h.size(); ++i) a[i % n] += h[i];
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * M_PI / static_cast<double>(len);
        for (size_t i = 0; i < n; i += len)
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> w(std::cos(ang * k), std::sin(ang * k));
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
    }
    std::vector<double> m(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k) m[k] = std::abs(a[k]);
    return m;
}

}  // namespace kxtest
