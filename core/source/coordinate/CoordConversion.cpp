// Cartesian, spherical (r, azimuth, polar angle from +z) and cylindrical coordinates.
#include <cmath>

#include "coordinate/Coordinate.h"
#include "utility/ErrorCodes.h"

namespace {
const double kPi = 3.141592653589793;
}

errnum qxCoordConversion(const floatnum* pAxis1, const floatnum* pAxis2, const floatnum* pAxis3, sizenum size,
                         uint16_t ConversionType, intnum RadianOrDegree, floatnum* pAxisOut1, floatnum* pAxisOut2,
                         floatnum* pAxisOut3)
{
    if (RadianOrDegree != 0 && RadianOrDegree != 1) return kx::kSelectorErr;
    if (ConversionType > 5) return kx::kSelectorErr;
    const bool deg = RadianOrDegree == 1;
    auto out = [deg](double a) { return deg ? (a * 180) / kPi : a; };
    auto in = [deg](double a) { return deg ? (a * kPi) / 180 : a; };
    for (sizenum i = 0; i < size; ++i) {
        const double a = pAxis1[i], b = pAxis2[i], c = pAxis3[i];
        double o1, o2, o3;
        switch (ConversionType) {
        case 0: {  // (x, y, z) -> (r, phi, theta)
            double rho2 = a * a + b * b;
            o1 = std::sqrt(rho2 + c * c);
            o2 = out(std::atan2(b, a));
            o3 = out(std::atan2(std::sqrt(rho2), c));
            break;
        }
        case 1: {  // (r, phi, theta) -> (x, y, z)
            double phi = in(b), theta = in(c);
            double st = std::sin(theta) * a;
            o1 = std::cos(phi) * st;
            o2 = std::sin(phi) * st;
            o3 = std::cos(theta) * a;
            break;
        }
        case 2:  // (x, y, z) -> (rho, phi, z)
            o1 = std::sqrt(b * b + a * a);
            o2 = out(std::atan2(b, a));
            o3 = c;
            break;
        case 3: {  // (rho, phi, z) -> (x, y, z)
            double phi = in(b);
            o1 = std::cos(phi) * a;
            o2 = std::sin(phi) * a;
            o3 = c;
            break;
        }
        case 4: {  // (r, phi, theta) -> (rho, phi, z)
            double theta = in(c);
            o1 = std::sin(theta) * a;
            o2 = b;
            o3 = std::cos(theta) * a;
            break;
        }
        default:  // (rho, phi, z) -> (r, phi, theta)
            o1 = std::sqrt(c * c + a * a);
            o2 = b;
            o3 = out(std::atan2(a, c));
            break;
        }
        pAxisOut1[i] = o1;
        pAxisOut2[i] = o2;
        pAxisOut3[i] = o3;
    }
    return 0;
}
