// Frequency and phase modulation of a unit carrier, in place. The carrier phase is
// carried between blocks in phaseFactor (radians / dt), wrapped once per sample.
#include <cmath>

#include "kestrel/signalgen.h"

namespace {
const double kPi = 3.141592653589793;

// The record follows the sample whose integer part is strictly larger in
// magnitude. Integer parts by truncation in double: NaN or |m| >= 2^31 must not
// meet an int conversion.
inline void Record(double m, double* maxDev)
{
    if (std::fabs(std::trunc(m)) > std::fabs(std::trunc(*maxDev))) *maxDev = m;
}

inline double Wrap(double pf, double P)
{
    if (pf >= P) return pf - P;
    if (pf < 0.0) return pf + P;
    return pf;
}
}  // namespace

errnum FreqMod(sizenum numPts, floatnum dt, floatnum* phase, floatnum carrierF, floatnum* modWvfrm,
               floatnum* maxFreqDev, floatnum* phaseFactor)
{
    const double P = 2.0 * kPi / dt;
    const double w = 2.0 * kPi * carrierF;
    double pf = *phaseFactor;
    for (sizenum i = 0; i < numPts; ++i) {
        const double m = modWvfrm[i];
        Record(m, maxFreqDev);
        pf = Wrap((2.0 * kPi * m + w) + pf, P);
        modWvfrm[i] = std::sin(pf * dt);
    }
    *phaseFactor = pf;
    *phase = pf * dt * 180.0 / kPi;
    return 0;
}

errnum PhasMod(sizenum numPts, floatnum dt, floatnum* phase, floatnum carrierF, floatnum* modWvfrm,
               floatnum* maxPhaseDev, floatnum* phaseFactor)
{
    const double P = 2.0 * kPi / dt;
    const double w = 2.0 * kPi * carrierF;
    double pf = *phaseFactor;
    double last = 0.0;  // with no samples the phase is the carrier's alone
    for (sizenum i = 0; i < numPts; ++i) {
        const double m = modWvfrm[i];
        Record(m, maxPhaseDev);
        pf = Wrap(pf + w, P);
        modWvfrm[i] = std::sin(pf * dt + m * kPi / 180.0);
        last = m;
    }
    *phaseFactor = pf;
    *phase = pf * dt * 180.0 / kPi + last;
    return 0;
}
