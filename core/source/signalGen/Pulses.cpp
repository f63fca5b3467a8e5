// Pulse shapes at given or generated instants: Gaussian monopulse, Gaussian-
// modulated sinusoid, aperiodic triangle and periodic sinc (Dirichlet function).
#include <cmath>

#include "signalGen/SignalGen.h"
#include "utility/ErrorCodes.h"

namespace {
const double kPi = 3.141592653589793;

// Applies shape to every instant: x's instants into y (or back into x when y is
// null), or generated instants i*delta - delay into y when x is null.
template <class Shape>
void Evaluate(double* x, double* y, sizenum n, double delta, double delay, Shape shape)
{
    if (x) {
        double* out = y ? y : x;
        for (sizenum i = 0; i < n; ++i) out[i] = shape(x[i]);
    } else {
        for (sizenum i = 0; i < n; ++i) y[i] = shape(i * delta - delay);
    }
}

double triangle(double s, double amp, double w, double asy)
{
    if (!(s >= 0.0 && s <= w)) return 0.0;
    if (asy == 0.0) return (w - s) * (amp / w);
    if (asy == 1.0) return (amp / w) * s;
    const double p = w * asy;
    return s <= p ? (amp / p) * s : (w - s) * (amp / (w - p));
}

double dirichlet(double v, intnum N)
{
    const double sv = std::sin(v);
    if (std::fabs(sv) <= 2.220446049250313e-16) return 1.0;  // every singular point, whatever its limit
    return std::sin(N * v) / (N * sv);
}

}  // namespace

errnum qxGaussMonopulse(floatnum* x, floatnum* y, sizenum n, floatnum delta, floatnum delay, floatnum fc,
                        floatnum amp)
{
    if (fc <= 0.0) return kx::kMustBePositiveErr;
    if (n < 1) return kx::kEmptyArrayErr;
    if (delta <= 0.0) return kx::kSampleIntervalErr;
    const double c = 1.6487212707001282 * (amp + amp);  // sqrt(e): peaks of +-amp
    Evaluate(x, y, n, delta, delay, [=](double t) {
        const double u = kPi * fc * t;
        return (c * u) * std::exp(-2.0 * u * u);
    });
    return 0;
}

errnum qxGaussPulse(floatnum* x, floatnum* y, sizenum n, floatnum amp, floatnum delay, floatnum delta, floatnum fc,
                    floatnum bw, floatnum bwr)
{
    if (fc <= 0.0 || bw <= 0.0 || bwr <= 0.0) return kx::kMustBePositiveErr;
    if (n < 1) return kx::kEmptyArrayErr;
    if (delta <= 0.0) return kx::kSampleIntervalErr;
    const double a = (-5.0 * bw * bw / std::log(10.0)) / bwr;
    Evaluate(x, y, n, delta, delay, [=](double t) {
        const double u = kPi * fc * t;
        return amp * std::exp(u * u * a) * std::cos(2.0 * u);
    });
    return 0;
}

errnum qxAperiodTriangle(floatnum* x, floatnum* y, sizenum n, floatnum amp, floatnum delay, floatnum delta,
                         floatnum width, floatnum asy)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (width <= 0.0) return kx::kMustBePositiveErr;
    if (delta <= 0.0) return kx::kSampleIntervalErr;
    if (asy < 0.0 || asy > 1.0) return kx::kProbabilityErr;
    if (x) {
        // Given instants: centred on 0, so shifted by width/2 in x itself first.
        const double half = width / 2.0;
        for (sizenum i = 0; i < n; ++i) x[i] = x[i] + half;
    }
    Evaluate(x, y, n, delta, delay, [=](double s) { return triangle(s, amp, width, asy); });
    return 0;
}

errnum qxPeriodicSinc(floatnum* x, floatnum* y, sizenum n, floatnum amp, intnum N, floatnum delta,
                      floatnum delay)
{
    if (N < 1) return kx::kMustBePositiveErr;
    if (n < 1) return kx::kEmptyArrayErr;
    if (delta <= 0.0) return kx::kSampleIntervalErr;
    Evaluate(x, y, n, delta, delay, [=](double t) { return amp * dirichlet(0.5 * t, N); });
    return 0;
}
