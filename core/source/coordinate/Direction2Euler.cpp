// Euler angles of a direction-cosine matrix for each of the twelve rotation orders.
// The gimbal-lock branch is taken only when the deciding entry is exactly +-1.
#include <cmath>

#include "coordinate/Coordinate.h"
#include "utility/ErrorCodes.h"

namespace {

const double kHalfPi = 1.5707963267948966;
const double kPi = 3.141592653589793;

inline double Hyp(double a, double b) { return std::sqrt(a * a + b * b); }

}  // namespace

// Inverts qxEuler2Direction: direction is row-major, and each case reads the entries where the
// product R_psi R_theta R_phi leaves a single sine or cosine product. Orders 0 to 5 turn about
// three different axes and give theta in [-pi/2, pi/2]; orders 6 to 11 repeat the first axis and
// give theta in [0, pi]. A bad order returns before any output is written.
errnum qxDirection2Euler(const floatnum* direction, intnum rOrder, floatnum* phi, floatnum* theta, floatnum* psi)
{
    if (rOrder < 0 || rOrder > 11) return kx::kSelectorErr;
    const double* d = direction;
    // Deciding entry and the singular theta for +1 of each order; -1 gives the other.
    static const int kEntry[12] = {6, 3, 7, 1, 5, 2, 0, 0, 4, 4, 8, 8};
    // This entry is plus or minus sin(theta) for orders 0 to 5 and cos(theta) for orders 6 to 11.
    const double e = d[kEntry[rOrder]];
    // At exactly 1 in magnitude, the entries that the general branch feeds to atan2 for phi and
    // psi vanish, and only the sum or difference of the two angles is determined. Psi is therefore
    // fixed at 0 and phi takes the whole turn. For order 0 with theta = pi/2, phi = 0.2 and psi =
    // 0.3, d[4] = cos(0.5) and d[5] = sin(0.5), so the answer is phi = 0.5, psi = 0.
    if (std::fabs(e) == 1.0) {
        const bool plus = e > 0;
        double th, ph;
        switch (rOrder) {
        case 0: th = plus ? kHalfPi : -kHalfPi; ph = std::atan2(d[5], d[4]); break;
        case 1: th = plus ? -kHalfPi : kHalfPi; ph = std::atan2(-d[7], d[8]); break;
        case 2: th = plus ? -kHalfPi : kHalfPi; ph = std::atan2(-d[2], d[0]); break;
        case 3: th = plus ? kHalfPi : -kHalfPi; ph = std::atan2(d[6], d[8]); break;
        case 4: th = plus ? kHalfPi : -kHalfPi; ph = std::atan2(d[1], d[0]); break;
        case 5: th = plus ? -kHalfPi : kHalfPi; ph = std::atan2(-d[3], d[4]); break;
        case 6: th = plus ? 0.0 : kPi; ph = std::atan2(d[5], d[4]); break;
        case 7: th = plus ? 0.0 : kPi; ph = std::atan2(-d[7], d[8]); break;
        case 8: th = plus ? 0.0 : kPi; ph = std::atan2(-d[2], d[0]); break;
        case 9: th = plus ? 0.0 : kPi; ph = std::atan2(d[6], d[8]); break;
        case 10: th = plus ? 0.0 : kPi; ph = std::atan2(d[1], d[0]); break;
        default: th = plus ? 0.0 : kPi; ph = std::atan2(-d[3], d[4]); break;
        }
        *theta = th;
        *phi = ph;
        *psi = 0.0;
        return 0;
    }
    double th, ph, ps;
    // Hyp yields the non-negative cosine of theta (orders 0 to 5) or sine (6 to 11). That choice
    // of sign fixes the theta range and lets the common factor cancel in the atan2 calls for phi
    // and psi without changing their quadrant.
    switch (rOrder) {
    case 0: th = std::atan2(d[6], Hyp(d[3], d[0])); ph = std::atan2(-d[7], d[8]); ps = std::atan2(-d[3], d[0]); break;
    case 1: th = std::atan2(-d[3], Hyp(d[6], d[0])); ph = std::atan2(d[5], d[4]); ps = std::atan2(d[6], d[0]); break;
    case 2: th = std::atan2(-d[7], Hyp(d[4], d[1])); ph = std::atan2(d[6], d[8]); ps = std::atan2(d[1], d[4]); break;
    case 3: th = std::atan2(d[1], Hyp(d[2], d[0])); ph = std::atan2(-d[2], d[0]); ps = std::atan2(-d[7], d[4]); break;
    case 4: th = std::atan2(d[5], Hyp(d[4], d[3])); ph = std::atan2(-d[3], d[4]); ps = std::atan2(-d[2], d[8]); break;
    case 5: th = std::atan2(-d[2], Hyp(d[1], d[0])); ph = std::atan2(d[1], d[0]); ps = std::atan2(d[5], d[8]); break;
    case 6: th = std::atan2(Hyp(d[2], d[1]), d[0]); ph = std::atan2(d[1], -d[2]); ps = std::atan2(d[3], d[6]); break;
    case 7: th = std::atan2(Hyp(d[2], d[1]), d[0]); ph = std::atan2(d[2], d[1]); ps = std::atan2(d[6], -d[3]); break;
    case 8: th = std::atan2(Hyp(d[7], d[1]), d[4]); ph = std::atan2(d[3], d[5]); ps = std::atan2(d[1], -d[7]); break;
    case 9: th = std::atan2(Hyp(d[5], d[3]), d[4]); ph = std::atan2(d[5], -d[3]); ps = std::atan2(d[7], d[1]); break;
    case 10: th = std::atan2(Hyp(d[7], d[6]), d[8]); ph = std::atan2(d[6], -d[7]); ps = std::atan2(d[2], d[5]); break;
    default: th = std::atan2(Hyp(d[7], d[6]), d[8]); ph = std::atan2(d[7], d[6]); ps = std::atan2(d[5], -d[2]); break;
    }
    *theta = th;
    *phi = ph;
    *psi = ps;
    return 0;
}
