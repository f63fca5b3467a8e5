/*
 * Takes the cube root by splitting off the binary exponent, refining a quadratic first guess with
 * three Newton steps and scaling back.
 */
#include <cmath>

#include "utility/NumericHelpers.h"

floatnum qxCbrt(floatnum _x)
{
    if (std::isnan(_x) || std::isinf(_x) || _x == 0.0) return _x;
    double sign = _x < 0 ? -1.0 : 1.0;
    int e = 0;
    double m = std::frexp(std::fabs(_x), &e);
    double z = 0.4932956650640957 + (0.6975704519524648 + m * (-0.19150215751434832)) * m;
    for (int i = 0; i < 3; ++i) z = z + (z - m / (z * z)) / (-3.0);
    if (e > 0) {
        // For 16, m is 0.5 and e is 5, so q = 1 and rem = 2: 0.7937 * 1.5874 * 2 = 2.52.
        int q = e / 3, rem = e - 3 * q;
        if (rem == 1) z *= 1.2599210498948732;
        if (rem == 2) z *= 1.5874010519681996;
        e = q;
    } else if (e < 0) {
        int ne = -e, q = ne / 3, rem = ne - 3 * q;
        if (rem == 1) z /= 1.2599210498948732;
        if (rem == 2) z /= 1.5874010519681996;
        e = -q;
    }
    return sign * std::ldexp(z, e);
}
