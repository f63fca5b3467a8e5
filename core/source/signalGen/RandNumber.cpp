// Wichmann-Hill combination of three multiplicative congruential generators,
// reproduced bit for bit: products wrap in 32 bits, the remainder truncates, and
// the three reciprocals are multiplied and added left to right.
#include <cmath>
#include <cstdint>

#include "signalGen/SignalGen.h"

namespace {

// a*s wrapped to int32 (two's complement), without signed overflow.
inline int32_t WrapMul(int32_t a, int32_t s)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(s));
}

// Advances the seeds one step and returns their weighted sum.
inline double Step(intnum* x, intnum* y, intnum* z)
{
    *x = WrapMul(171, *x) % 30269;
    *y = WrapMul(172, *y) % 30307;
    *z = WrapMul(170, *z) % 30323;
    const double r1 = 3.3037100664045725e-5, r2 = 3.2995677566238825e-5, r3 = 3.297826732183491e-5;
    double s = *x * r1;
    s = s + *y * r2;
    s = s + *z * r3;
    return s;
}

}  // namespace

void qxRandSeed(intnum seed, intnum* x_seed, intnum* y_seed, intnum* z_seed)
{
    if (seed == 0) return;
    const int32_t y = static_cast<int32_t>(static_cast<uint32_t>(seed) * 8191u & 0x3FFFu);
    *x_seed = seed;
    *y_seed = y;
    *z_seed = static_cast<int32_t>(static_cast<uint32_t>(y) * 8191u & 0x3FFFu);
}

floatnum qxFractionRandNum(intnum* x_seed, intnum* y_seed, intnum* z_seed)
{
    const double s = Step(x_seed, y_seed, z_seed);
    return s - std::floor(s);
}

intnum qxRandNum(intnum* x_seed, intnum* y_seed, intnum* z_seed)
{
    const double s = Step(x_seed, y_seed, z_seed);
    return static_cast<intnum>(32768.0 * (s - std::trunc(s)));
}
