// White, Gaussian, binomial, Poisson and gamma (Erlang) noise on the uniform
// generator. Every fraction drawn advances the caller's state, rejected ones too.
#include <cmath>

#include "signalGen/RandomStream.h"
#include "specialFunc/GammaFamily.h"
#include "utility/ErrorCodes.h"

using kxsg::Stream;

namespace {
const double kPi = 3.141592653589793;

// Rejection with a Lorentzian comparison function centred on c of width q: the
// candidate floor(q tan(pi u) + c), drawn again until inside(e), is accepted when
// a fresh fraction is at most ratio(e, y).
template <class Inside, class Ratio>
double LorentzianRejection(Stream& r, double q, double c, Inside inside, Ratio ratio)
{
    for (;;) {
        double y, e;
        do {
            y = std::tan(kPi * r.U());
            e = q * y + c;
        } while (!inside(e));
        e = std::floor(e);
        if (r.U() <= ratio(e, y)) return e;
    }
}
}  // namespace

errnum qxWhiteNoise(sizenum n, floatnum amp, intnum sd, floatnum* x, intnum* x_seed, intnum* y_seed,
                    intnum* z_seed)
{
    if (n < 1) return kx::kEmptyArrayErr;
    Stream r(x_seed, y_seed, z_seed);
    r.Reseed(sd);
    const double width = amp + amp;
    for (sizenum i = 0; i < n; ++i) x[i] = (r.U() - 0.5) * width;
    return 0;
}

errnum qxGaussNoise(sizenum n, floatnum sDev, intnum sd, floatnum* x, intnum* x_seed, intnum* y_seed,
                    intnum* z_seed, intnum* normalPreset, floatnum* normalPresetValue)
{
    if (n < 1) return kx::kEmptyArrayErr;
    Stream r(x_seed, y_seed, z_seed);
    if (r.Reseed(sd)) {
        *normalPreset = 0;
        *normalPresetValue = 0.0;
    }
    if (r.Dead()) return kx::kSelectorErr;
    for (sizenum i = 0; i < n; ++i) {
        double dev;
        if (*normalPreset != 0) {
            dev = *normalPresetValue;
        } else {
            double v1, v2, s;
            do {
                // A state that reaches zero (e.g. X a multiple of 30269 with Y = Z = 0)
                // makes every later fraction 0: no candidate would ever be accepted.
                if (r.Dead()) return kx::kSelectorErr;
                const double u1 = r.U();
                const double u2 = r.U();
                v1 = 2.0 * u1 - 1.0;
                v2 = 2.0 * u2 - 1.0;
                s = v1 * v1 + v2 * v2;
            } while (!(s < 1.0 && s != 0.0));
            const double f = std::sqrt(-2.0 * std::log(s) / s);
            *normalPresetValue = f * v1;
            dev = f * v2;
        }
        *normalPreset = *normalPreset != 0 ? 0 : 1;
        x[i] = dev * sDev;
    }
    return 0;
}

errnum qxBinomialDev(sizenum n, intnum numTrials, floatnum trialProb, intnum sd, uintnum* x, RNGState* rngState,
                     binomialDevState* bs)
{
    Stream r(rngState);
    r.Reseed(sd);
    const intnum N = numTrials;
    const double p = trialProb <= 0.5 ? trialProb : 1.0 - trialProb;
    const double a = N * p;
    const bool mirror = p != trialProb;
    for (sizenum i = 0; i < n; ++i) {
        intnum dev;
        if (N <= 24) {
            dev = 0;
            for (intnum j = 0; j < N; ++j)
                if (r.U() < p) ++dev;
        } else if (a < 1.0) {
            const double g = std::exp(-a);
            double t = 1.0;
            long long j = 0;  // may pass N = 2^31 - 1
            for (; j <= N; ++j) {
                t = t * r.U();
                if (t < g) break;
            }
            dev = j <= N ? static_cast<intnum>(j) : N;
        } else {
            // The cache is filled for the caller but never trusted: one whose keys
            // match N and p with other fields that no call wrote (NaN, or a log
            // gamma far off) would reject every candidate for ever. Refilling it
            // costs one log gamma per call and gives the same values.
            bs->en = N;
            bs->oldg = qxLnGamma(bs->en + 1.0);
            bs->nold = N;
            bs->pc = 1.0 - p;
            bs->plog = std::log(p);
            bs->pclog = std::log(bs->pc);
            bs->pold = p;
            const double q = std::sqrt(2.0 * a * bs->pc);
            const double en = bs->en, oldg = bs->oldg, plog = bs->plog, pclog = bs->pclog;
            const double e = LorentzianRejection(
                r, q, a, [=](double v) { return v >= 0.0 && v < en + 1.0; },
                [=](double v, double y) {
                    return 1.2 * q * (1.0 + y * y) *
                           std::exp(oldg - qxLnGamma(v + 1.0) - qxLnGamma(en - v + 1.0) + v * plog + (en - v) * pclog);
                });
            dev = static_cast<intnum>(e);
        }
        if (mirror) dev = N - dev;
        x[i] = static_cast<uintnum>(dev);
    }
    return 0;
}

errnum qxPoissonDev(sizenum n, floatnum mean, intnum sd, floatnum* x, RNGState* rngState)
{
    Stream r(rngState);
    r.Reseed(sd);
    if (mean < 12.0) {
        const double g = std::exp(-mean);
        for (sizenum i = 0; i < n; ++i) {
            double k = -1.0, t = 1.0;
            do {
                k = k + 1.0;
                t = t * r.U();
            } while (t > g);
            x[i] = k;
        }
        return 0;
    }
    const double q = std::sqrt(2.0 * mean);
    const double L = std::log(mean);
    const double g = mean * L - qxLnGamma(mean + 1.0);
    // Past about 2.5e305 mean*ln(mean) overflows and g is NaN: every candidate
    // would be rejected.
    if (!std::isfinite(q) || !std::isfinite(g)) return kx::kSelectorErr;
    for (sizenum i = 0; i < n; ++i)
        x[i] = LorentzianRejection(
            r, q, mean, [](double v) { return !(v < 0.0); },
            [=](double v, double y) { return 0.9 * (1.0 + y * y) * std::exp(v * L - qxLnGamma(v + 1.0) - g); });
    return 0;
}

errnum qxGammaDev(sizenum n, intnum order, intnum sd, floatnum* x, RNGState* rngState)
{
    Stream r(rngState);
    r.Reseed(sd);
    if (order <= 5) {
        for (sizenum i = 0; i < n; ++i) {
            double prod = 1.0;
            for (intnum j = 0; j < order; ++j) prod = prod * r.U();
            x[i] = -std::log(prod);
        }
        return 0;
    }
    if (r.Dead()) return kx::kSelectorErr;
    const double a = order - 1.0;
    const double q = std::sqrt(2.0 * a + 1.0);
    for (sizenum i = 0; i < n; ++i) {
        double v;
        for (;;) {
            if (r.Dead()) return kx::kSelectorErr;  // as in the Gaussian method
            const double v1 = 2.0 * r.U() - 1.0;
            const double v2 = 2.0 * r.U() - 1.0;
            if (!(v1 * v1 + v2 * v2 <= 1.0)) continue;
            const double y = v2 / v1;
            v = q * y + a;
            if (v <= 0.0) continue;
            const double e = (1.0 + y * y) * std::exp(a * std::log(v / a) - q * y);
            if (r.U() <= e) break;
        }
        x[i] = v;
    }
    return 0;
}
