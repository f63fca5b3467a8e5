// Streaming moving sums (cascaded and decimated) and the complex modulator. All
// state is the caller's, so a stream split into blocks behaves as one call.
#include <cmath>
#include <cstdint>

#include "timeSeries/TimeSeries.h"

namespace {

inline complexnum Add(complexnum a, complexnum b) { return {a.re + b.re, a.im + b.im}; }
inline complexnum Sub(complexnum a, complexnum b) { return {a.re - b.re, a.im - b.im}; }
inline floatnum Add(floatnum a, floatnum b) { return a + b; }
inline floatnum Sub(floatnum a, floatnum b) { return a - b; }
template <class T> inline T Zero() { return T{}; }

// Runs the stages one after another in place: each overwrites x with its running sum, which the
// next stage reads as input. A stage keeps its sum in states[s] and its last N inputs as a ring in
// its own row of ibuf. All rows share one ring position, so *ibuf_cnt advances only after the last
// stage. With N = 2, one stage and zeroed state, 1, 2, 3, 4 becomes 1, 3, 5, 7.
template <class T>
errnum Cascaded(T* x, sizenum x_len, sizenum stages, sizenum N, T* states, T* ibuf, sizenum* ibuf_cnt)
{
    // Refused arguments also return 0, so the caller cannot tell them from success by the code. A
    // position outside the ring would index past the stage's row.
    if (stages < 1 || x_len < 1 || N < 1 || *ibuf_cnt < 0 || *ibuf_cnt >= N) return 0;
    for (sizenum s = 0; s < stages; ++s) {
        T sum = states[s];
        T* line = ibuf + static_cast<int64_t>(s) * N;
        sizenum j = *ibuf_cnt;
        for (sizenum t = 0; t < x_len; ++t) {
            // The slot holds the input from N samples ago and must be read before the new sample
            // replaces it.
            const T d = line[j];
            sum = Add(sum, Sub(x[t], d));  // the difference first, as the block split relies on
            line[j] = x[t];
            x[t] = sum;
            if (++j == N) j = 0;
        }
        states[s] = sum;
    }
    *ibuf_cnt = static_cast<sizenum>((static_cast<int64_t>(*ibuf_cnt) + x_len) % N);
    return 0;
}

// *state carries the partial sum of the open block and *cnt the number of samples in it. With N =
// 3 and zeroed state, 1, 2, 3, 4, 5 gives x[0] = 6, *out_len = 1, and leaves 9 and 2 for the next
// call.
template <class T>
errnum Decimated(T* x, sizenum x_len, sizenum N, T* state, sizenum* cnt, intnum reset, sizenum* out_len)
{
    if (reset != 0 || (N > 1 && (*cnt < 0 || *cnt >= N))) {
        *state = Zero<T>();
        *cnt = 0;
    }
    // Each sample is its own block here, so x already holds the output, and without a reset state
    // and count stay untouched.
    if (N <= 1) {
        *out_len = x_len < 0 ? 0 : x_len;
        return 0;
    }
    if (x_len < 0) x_len = 0;
    sizenum c = *cnt, out = 0;
    T sum = *state;
    for (sizenum t = 0; t < x_len; ++t) {
        sum = Add(sum, x[t]);
        if (++c == N) {
            x[out++] = sum;  // out <= t: never ahead of the sample being read
            sum = Zero<T>();
            c = 0;
        }
    }
    *state = sum;
    *cnt = c;
    *out_len = out;
    return 0;
}

constexpr floatnum kTwoPi = 6.283185307179586;
constexpr floatnum kPi = 3.141592653589793;

// Computes the phase directly from n instead of reading it off the recursion in Rotate. The floor
// also brings negative phases up: phi = 0, n = 1, f = -0.25 gives p = -pi/2, q = -1 and a result
// of 3 pi/2.
floatnum WrappedPhaseAfter(floatnum phi, sizenum n, floatnum f)
{
    const floatnum p = phi + static_cast<floatnum>(n) * (f * kTwoPi);
    const floatnum q = std::floor(p / 2.0 / kPi);
    return p - kPi * 2 * q;
}

// Hands out(i, cos, sin) the phasor of each sample, advanced by the angle-addition formulas, so
// sine and cosine are evaluated only for the start and the step.
template <class Out>
void Rotate(sizenum n, floatnum phi, floatnum f, Out out)
{
    floatnum pc = std::cos(phi), ps = std::sin(phi);
    const floatnum sc = std::cos(kTwoPi * f), ss = std::sin(kTwoPi * f);
    for (sizenum i = 0; i < n; ++i) {
        out(i, pc, ps);
        // The new cosine waits in npc because the sine update still needs the old one.
        const floatnum npc = pc * sc - ps * ss;
        ps = ps * sc + pc * ss;
        pc = npc;
    }
}

}  // namespace

errnum qxReCascadedMovingAverage(floatnum* x, sizenum x_len, sizenum stages, sizenum N, floatnum* states,
                                 floatnum* ibuf, sizenum* ibuf_cnt)
{
    return Cascaded(x, x_len, stages, N, states, ibuf, ibuf_cnt);
}
errnum qxCxCascadedMovingAverage(complexnum* x, sizenum x_len, sizenum stages, sizenum N, complexnum* states,
                                 complexnum* ibuf, sizenum* ibuf_cnt)
{
    return Cascaded(x, x_len, stages, N, states, ibuf, ibuf_cnt);
}
errnum qxReDecimatedMovingAverage(floatnum* x, sizenum x_len, sizenum N, floatnum* state, sizenum* cnt,
                                  intnum reset, sizenum* out_len)
{
    return Decimated(x, x_len, N, state, cnt, reset, out_len);
}
errnum qxCxDecimatedMovingAverage(complexnum* x, sizenum x_len, sizenum N, complexnum* state, sizenum* cnt,
                                  intnum reset, sizenum* out_len)
{
    return Decimated(x, x_len, N, state, cnt, reset, out_len);
}

errnum qxCxComplexModulator(complexnum* x, sizenum x_len, floatnum fc, floatnum fs, floatnum* initial_phase)
{
    // phi keeps the starting phase, since *initial_phase is overwritten before the rotation runs.
    const floatnum f = fc / fs, phi = *initial_phase;
    if (f == 0) return 0;
    *initial_phase = WrappedPhaseAfter(phi, x_len, f);
    Rotate(x_len, phi, f, [x](sizenum i, floatnum pc, floatnum ps) {
        // Both parts are copied first because the result replaces the same element.
        const floatnum re = x[i].re, im = x[i].im;
        x[i] = {re * pc - im * ps, im * pc + re * ps};
    });
    return 0;
}

errnum qxReComplexModulator(const floatnum* x, sizenum x_len, floatnum fc, floatnum fs, floatnum* initial_phase,
                            complexnum* y)
{
    const floatnum f = fc / fs, phi = *initial_phase;
    // At zero frequency y must still be filled, unlike the in-place version, which can return at
    // once; the phase is left as it is.
    if (f == 0) {
        for (sizenum i = 0; i < x_len; ++i) y[i] = {x[i], 0.0};
        return 0;
    }
    *initial_phase = WrappedPhaseAfter(phi, x_len, f);
    Rotate(x_len, phi, f, [x, y](sizenum i, floatnum pc, floatnum ps) { y[i] = {x[i] * pc, x[i] * ps}; });
    return 0;
}
