// Small fixtures of the IIR filtering tests: deterministic signals, a few stable
// filters, and bit-exact comparison.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "kestrel/types.h"

namespace iirt {

inline std::vector<double> Noise(size_t n, uint64_t seed)
{
    std::vector<double> v(n);
    uint64_t s = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    for (auto& x : v) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        x = double(int64_t(s >> 11) - (int64_t(1) << 52)) / double(int64_t(1) << 52);
    }
    return v;
}

inline std::vector<complexnum> CxNoise(size_t n, uint64_t seed)
{
    auto re = Noise(n, seed), im = Noise(n, seed + 1000);
    std::vector<complexnum> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = {re[i], im[i]};
    return v;
}

template <class T>
bool SameBits(const std::vector<T>& p, const std::vector<T>& q)
{
    return p.size() == q.size() && (p.empty() || std::memcmp(p.data(), q.data(), p.size() * sizeof(T)) == 0);
}

template <class T>
std::vector<T> Concat(const std::vector<std::vector<T>>& parts)
{
    std::vector<T> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Direct form of order 6 with a0 = 1.7, and a 7-tap numerator (so a history of 6).
inline std::vector<double> DirectA() { return {1.7, -1.1, 0.62, -0.31, 0.12, -0.05, 0.01}; }
inline std::vector<double> DirectB() { return {0.3, -0.2, 0.45, 0.1, -0.07, 0.2, 0.05}; }
// Three second-order stages (a1 a2 per stage, b0 b1 b2 per stage), the first one of
// first order padded with zeros.
inline std::vector<double> Sos2A() { return {-0.6, 0.0, -1.2, 0.72, 0.3, 0.5}; }
inline std::vector<double> Sos2B() { return {0.4, 0.4, 0.0, 1.0, -1.4, 1.0, 0.7, 0.2, 0.7}; }
// Two fourth-order stages.
inline std::vector<double> Sos4A() { return {-1.8, 1.6, -0.7, 0.12, 0.2, 0.5, 0.1, 0.05}; }
inline std::vector<double> Sos4B() { return {0.2, 0.1, 0.3, 0.1, 0.2, 1.0, -0.5, 0.25, -0.5, 1.0}; }
inline std::vector<complexnum> CxA() { return {{1.2, -0.4}, {-0.5, 0.3}, {0.2, 0.1}, {-0.05, 0.02}}; }
inline std::vector<complexnum> CxB() { return {{0.3, 0.1}, {-0.2, 0.4}, {0.5, -0.1}, {0.1, 0.0}, {0.0, -0.3}}; }

// Block lengths: single samples, blocks shorter than the longest history, long ones.
inline std::vector<size_t> BlockLengths() { return {1, 3, 1, 2, 500, 4, 1, 1, 5, 97, 2, 383}; }

}  // namespace iirt
