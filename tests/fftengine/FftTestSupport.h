// Inputs and checks shared by the FFT engine tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace fftt {

// The LCG of tests/gen/fftengine: values uniform in [-1, 1).
struct Lcg {
    uint64_t s;
    explicit Lcg(uint64_t seed) : s(seed) {}
    double next()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return (double)(s >> 11) * 0x1.0p-53 * 2.0 - 1.0;
    }
    std::vector<double> take(int n)
    {
        std::vector<double> v(n);
        for (double& d : v) d = next();
        return v;
    }
};

// The error bound of the engine: 1e-12 * log2(n) relative to the data's scale.
inline double Tol(int n) { return 1e-12 * std::fmax(1.0, std::log2((double)n)); }

// The spacing of doubles at v (the smallest subnormal at 0, so 0 must match exactly).
inline double Ulp(double v)
{
    v = std::fabs(v);
    return std::nextafter(v, INFINITY) - v;
}

}  // namespace fftt
