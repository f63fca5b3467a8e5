// Phase reduction shared by the periodic generators.
#pragma once
#include <cmath>

namespace kxsg {

// p into [0, 360) by fmod, raised by 360 when negative. A tiny negative remainder
// can round up to 360 itself; the shapes accept that.
inline double ReduceDegrees(double p)
{
    double r = std::fmod(p, 360.0);
    if (r < 0.0) r += 360.0;
    return r;
}

// The phase handed back to the caller: as above, with 360 (from the rounding of a
// tiny negative remainder) folded to 0 so that it is always below 360.
inline double ReturnedPhase(double p)
{
    const double r = ReduceDegrees(p);
    return r >= 360.0 ? 0.0 : r;
}

}  // namespace kxsg
