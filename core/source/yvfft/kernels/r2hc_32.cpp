/*
 * Computes the 32-point forward real DFT in halfcomplex order from two 16-point ones, over the
 * even and the odd samples. Both halves land in local arrays before y is written, so y may
 * overwrite x.
 */
#include "yvfft/kernels/yvfft_rowloop.h"

namespace {
// cos(k pi/16), k = 1..7
const floatnum c9807 = 0.9807852804032304;
const floatnum c9238 = 0.9238795325112867;
const floatnum c8314 = 0.8314696123025452;
const floatnum c7071 = 0.7071067811865476;
const floatnum c5555 = 0.5555702330196022;
const floatnum c3826 = 0.3826834323650898;
const floatnum c1950 = 0.19509032201612828;

// Frequencies k, 16-k, 16+k, 32-k from the halfcomplex halves a (even samples)
// and b (odd samples); gamma + i*delta is e^(i k pi/16).
inline void Combine(const floatnum* a, const floatnum* b, floatnum* y, std::ptrdiff_t os, int k, floatnum tr,
                    floatnum ti)
{
    // One twiddled value serves X_k and X_(16-k), since real input makes the latter the conjugate
    // of A_k minus the twiddled B_k. For k = 2 the slots are 2, 14, 30 and 18.
    y[k * os] = a[k] + tr;
    y[(16 - k) * os] = a[k] - tr;
    y[(32 - k) * os] = a[16 - k] + ti;
    y[(16 + k) * os] = ti - a[16 - k];
}

inline void Step(const floatnum* a, const floatnum* b, floatnum* y, std::ptrdiff_t os, int k, floatnum gamma,
                 floatnum delta)
{
    Combine(a, b, y, os, k, gamma * b[k] + delta * b[16 - k], gamma * b[16 - k] - delta * b[k]);
}
}  // namespace

void r2hc_32_single_w(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    floatnum a[16], b[16];
    r2hc_16_single_w(x, a, 2 * is, 1);
    r2hc_16_single_w(x + is, b, 2 * is, 1);
    y[0] = a[0] + b[0];
    y[16 * os] = a[0] - b[0];
    Step(a, b, y, os, 1, c9807, c1950);
    Step(a, b, y, os, 2, c9238, c3826);
    Step(a, b, y, os, 3, c8314, c5555);
    // At k = 4 cosine and sine are equal, so one factor comes out and two products replace four.
    Combine(a, b, y, os, 4, c7071 * (b[4] + b[12]), c7071 * (b[12] - b[4]));
    Step(a, b, y, os, 5, c5555, c8314);
    Step(a, b, y, os, 6, c3826, c9238);
    Step(a, b, y, os, 7, c1950, c9807);
    // At k = 8 the twiddle is -i and both halves are real, so X_8 = a[8] - i*b[8] needs no
    // product.
    y[8 * os] = a[8];
    y[24 * os] = -b[8];
}

void r2hc_32_single(floatnum* x, floatnum* y, sizenum istride, sizenum ostride)
{
    r2hc_32_single_w(x, y, istride, ostride);
}

void r2hc_32(floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum rows)
{
    yvfftRowLoop<32, r2hc_32_single_w>(x, y, istride, ostride, rows);
}
