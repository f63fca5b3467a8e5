/*
 * Computes a forward nine-point complex DFT on split real and imaginary arrays with separate
 * strides. Inputs k and 9-k are folded into sums and differences, from which shared products T0 to
 * T9 are formed. Each output pair q and 9-q then combines a cosine part C and a sine part W as C +
 * iW and C - iW. The inputs are all read before the first store, so the transform also works in
 * place.
 */
#include "yvfft/yvfft_kernels.h"

namespace {
const floatnum c9_1 = 0.766044443118978;     // cos(2pi/9)
const floatnum c9_2 = 0.9396926207859084;    // cos(pi/9)
const floatnum c9_3 = -0.17364817766693036;  // -cos(4pi/9)
const floatnum s9_1 = 0.6427876096865394;    // sin(2pi/9)
const floatnum s9_2 = 0.984807753012208;     // sin(4pi/9)
const floatnum s9_3 = 0.8660254037844386;    // sin(pi/3)
const floatnum s9_4 = 0.3420201433256687;    // sin(pi/9)
}  // namespace

void fft_9_w(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    const floatnum x1r = xRe[1 * is], x1i = xIm[1 * is];
    const floatnum x2r = xRe[2 * is], x2i = xIm[2 * is];
    const floatnum x3r = xRe[3 * is], x3i = xIm[3 * is];
    const floatnum x4r = xRe[4 * is], x4i = xIm[4 * is];
    const floatnum x5r = xRe[5 * is], x5i = xIm[5 * is];
    const floatnum x6r = xRe[6 * is], x6i = xIm[6 * is];
    const floatnum x7r = xRe[7 * is], x7i = xIm[7 * is];
    const floatnum x8r = xRe[8 * is], x8i = xIm[8 * is];
    const floatnum s1r = x1r + x8r, d1r = x1r - x8r;
    const floatnum s1i = x1i + x8i, d1i = x1i - x8i;
    const floatnum s2r = x2r + x7r, d2r = x2r - x7r;
    const floatnum s2i = x2i + x7i, d2i = x2i - x7i;
    const floatnum s3r = x3r + x6r, d3r = x3r - x6r;
    const floatnum s3i = x3i + x6i, d3i = x3i - x6i;
    const floatnum s4r = x4r + x5r, d4r = x4r - x5r;
    const floatnum s4i = x4i + x5i, d4i = x4i - x5i;
    // Inputs 3 and 6 stay out of this sum because their angles are multiples of 120 degrees, so
    // they need only the factors 1 and -1/2.
    const floatnum T0r = -0.5 * (s1r + s2r + s4r);
    const floatnum T0i = -0.5 * (s1i + s2i + s4i);
    const floatnum T1r = 1.5 * (s3r);
    const floatnum T1i = 1.5 * (s3i);
    // T2, T3 and T4 serve outputs 1, 2 and 4 in pairs, which works because cos 40 + cos 80 = cos
    // 20 (degrees).
    const floatnum T2r = c9_3 * (-s1r + s4r);
    const floatnum T2i = c9_3 * (-s1i + s4i);
    const floatnum T3r = c9_2 * (s2r - s4r);
    const floatnum T3i = c9_2 * (s2i - s4i);
    const floatnum T4r = c9_1 * (s1r - s2r);
    const floatnum T4i = c9_1 * (s1i - s2i);
    const floatnum T5r = s9_2 * (d1r - d4r);
    const floatnum T5i = s9_2 * (d1i - d4i);
    const floatnum T6r = s9_4 * (-d2r - d4r);
    const floatnum T6i = s9_4 * (-d2i - d4i);
    const floatnum T7r = s9_1 * (-d1r - d2r);
    const floatnum T7i = s9_1 * (-d1i - d2i);
    const floatnum T8r = s9_3 * (d1r - d2r + d4r);
    const floatnum T8i = s9_3 * (d1i - d2i + d4i);
    const floatnum T9r = s9_3 * (d3r);
    const floatnum T9i = s9_3 * (d3i);
    // Element 0 has no local copy, so this read must stay ahead of the stores when input and
    // output overlap.
    const floatnum y0r = xRe[0] + (s1r + s2r + s3r + s4r);
    const floatnum y0i = xIm[0] + (s1i + s2i + s3i + s4i);
    yRe[0] = y0r;
    yIm[0] = y0i;
    // Adding T0 twice cancels s1, s2 and s4 out of y0, and subtracting T1 turns s3 into -s3/2. T3
    // + T4 then supplies 0.766*s1 + 0.174*s2 - 0.940*s4, the cosines of 40, 80 and 160 degrees.
    const floatnum C1r = y0r + (T0r + T0r) - T1r + T3r + T4r;
    const floatnum W1r = T6r + T7r - T9r;
    const floatnum C1i = y0i + (T0i + T0i) - T1i + T3i + T4i;
    const floatnum W1i = T6i + T7i - T9i;
    yRe[1 * os] = C1r - W1i;
    yIm[1 * os] = C1i + W1r;
    yRe[8 * os] = C1r + W1i;
    yIm[8 * os] = C1i - W1r;
    const floatnum C2r = y0r + (T0r + T0r) - T1r + T2r - T3r;
    const floatnum W2r = -T5r + T6r + T9r;
    const floatnum C2i = y0i + (T0i + T0i) - T1i + T2i - T3i;
    const floatnum W2i = -T5i + T6i + T9i;
    yRe[2 * os] = C2r - W2i;
    yIm[2 * os] = C2i + W2r;
    yRe[7 * os] = C2r + W2i;
    yIm[7 * os] = C2i - W2r;
    // The third T0 leaves x0 + s3 - (s1 + s2 + s4)/2; d3 is absent from W3 because its angle is a
    // full turn.
    const floatnum C3r = y0r + (T0r + T0r + T0r);
    const floatnum W3r = -T8r;
    const floatnum C3i = y0i + (T0i + T0i + T0i);
    const floatnum W3i = -T8i;
    yRe[3 * os] = C3r - W3i;
    yIm[3 * os] = C3i + W3r;
    yRe[6 * os] = C3r + W3i;
    yIm[6 * os] = C3i - W3r;
    const floatnum C4r = y0r + (T0r + T0r) - T1r - T2r - T4r;
    const floatnum W4r = -T5r - T7r - T9r;
    const floatnum C4i = y0i + (T0i + T0i) - T1i - T2i - T4i;
    const floatnum W4i = -T5i - T7i - T9i;
    yRe[4 * os] = C4r - W4i;
    yIm[4 * os] = C4i + W4r;
    yRe[5 * os] = C4r + W4i;
    yIm[5 * os] = C4i - W4r;
}

void fft_9(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    fft_9_w(xRe, xIm, yRe, yIm, istride, ostride);
}
