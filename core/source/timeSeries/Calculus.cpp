// Running integrals (Newton-Cotes rules), finite differences and phase unwrapping,
// all in place safe: each output is written after the samples it needs are read.
#include <cmath>

#include "timeSeries/TimeSeries.h"
#include "utility/ErrorCodes.h"

namespace {

// x extended by the boundary samples: index -2, -1 from init (two-sample form puts
// init[0] at -2), n, n+1 from fin. `before` is how many initial samples the rule uses.
struct Extended {
    const floatnum* x;
    sizenum n;
    const floatnum* init;
    const floatnum* fin;
    int before;
    floatnum operator()(sizenum k) const
    {
        if (k < 0) return before == 1 ? init[0] : init[k + 2];
        if (k >= n) return fin[k - n];
        return x[k];
    }
};

// Rule over a sliding window; old samples are kept in a ring so y may be x.
template <int Back, int Ahead, class Rule>
void Sweep(floatnum* x, sizenum n, const floatnum* init, const floatnum* fin, floatnum* y, Rule rule)
{
    // The boundary samples are copied first: the caller may pass x itself as the
    // initial or final conditions (a periodic extension), whose first samples the
    // outputs overwrite before the last windows read them.
    floatnum before[2] = {0, 0}, after[2] = {0, 0};
    for (int i = 0; i < Back; ++i) before[i] = init[i];
    for (int i = 0; i < Ahead; ++i) after[i] = fin[i];
    Extended e{x, n, before, after, Back};
    floatnum w[Back + Ahead + 1];  // w[Back + d] = sample k + d
    for (int d = -Back; d <= Ahead; ++d) w[Back + d] = e(d);
    for (sizenum k = 0; k < n; ++k) {
        const floatnum next = (k + 1 < n) ? e(k + Ahead + 1) : 0.0;
        y[k] = rule(w, k);
        for (int i = 0; i < Back + Ahead; ++i) w[i] = w[i + 1];
        w[Back + Ahead] = next;
    }
}

}  // namespace

errnum qxIntegrate(floatnum* x, sizenum n, floatnum dx, const floatnum* xInit, const floatnum* xFinal, floatnum* y,
                   intnum method)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (dx <= 0) return kx::kSampleIntervalErr;  // a NaN step passes, as at the entry points
    if (method < 0 || method > 3) return kx::kSelectorErr;
    if (!y) y = x;
    floatnum acc = 0.0;
    switch (method) {
    case 0: {
        const floatnum h = dx / 2;
        Sweep<1, 0>(x, n, xInit, xFinal, y, [&](const floatnum* w, sizenum) { return acc += (w[0] + w[1]) * h; });
        break;
    }
    case 1: {
        const floatnum h = dx / 6;
        Sweep<1, 1>(x, n, xInit, xFinal, y,
                    [&](const floatnum* w, sizenum) { return acc += ((4 * w[1] + w[0]) + w[2]) * h; });
        break;
    }
    case 2: {
        const floatnum h = dx / 8;
        Sweep<2, 1>(x, n, xInit, xFinal, y,
                    [&](const floatnum* w, sizenum) { return acc += (w[0] + 3 * (w[1] + w[2]) + w[3]) * h; });
        break;
    }
    default: {
        const floatnum h = dx / 90;
        Sweep<2, 2>(x, n, xInit, xFinal, y, [&](const floatnum* w, sizenum) {
            return acc += (12 * w[2] + (7 * (w[0] + w[4]) + 32 * (w[1] + w[3]))) * h;
        });
        break;
    }
    }
    return 0;
}

errnum qxDifference(floatnum* x, sizenum n, floatnum dx, const floatnum* xInit, const floatnum* xFinal,
                    intnum diffType, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (dx <= 0) return kx::kSampleIntervalErr;  // a NaN step passes, as at the entry points
    if (diffType < 0 || diffType > 3) return kx::kSelectorErr;
    if (!y) y = x;
    switch (diffType) {
    case 0: {
        const floatnum f = 0.5 / dx;
        Sweep<1, 1>(x, n, xInit, xFinal, y, [f](const floatnum* w, sizenum) { return (w[2] - w[0]) * f; });
        break;
    }
    case 1: {
        const floatnum f = 1 / (12 * dx);
        Sweep<2, 2>(x, n, xInit, xFinal, y, [f](const floatnum* w, sizenum) {
            return ((8 * w[3] - w[4]) - 8 * w[1] + w[0]) * f;
        });
        break;
    }
    case 2: {
        const floatnum f = 1 / dx;
        Sweep<0, 1>(x, n, xInit, xFinal, y, [f](const floatnum* w, sizenum) { return (w[1] - w[0]) * f; });
        break;
    }
    default: {
        const floatnum f = 1 / dx;
        Sweep<1, 0>(x, n, xInit, xFinal, y, [f](const floatnum* w, sizenum) { return (w[1] - w[0]) * f; });
        break;
    }
    }
    return 0;
}

errnum qxUnWrap1D(floatnum* phase, intnum phaseType, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const bool degrees = phaseType == 2 || phaseType == 3;
    const floatnum P = degrees ? 360.0 : 6.283185307179586;
    floatnum prev = phase[0];
    for (sizenum i = 1; i < n; ++i) {
        const floatnum k = std::floor(0.5 + (phase[i] - prev) / P);
        phase[i] += -P * k;
        prev = phase[i];
    }
    if (phaseType == 3)
        for (sizenum i = 0; i < n; ++i) phase[i] = phase[i] * 6.283185307179586 / 360;
    else if (phaseType == 1)
        for (sizenum i = 0; i < n; ++i) phase[i] = phase[i] * 360 / 6.283185307179586;
    return 0;
}
