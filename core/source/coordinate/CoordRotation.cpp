// Plane and direct rotations and Cartesian shifts of point arrays. Each point is
// read into locals before its outputs are stored, so outputs may alias inputs.
#include <cmath>

#include "coordinate/Coordinate.h"
#include "utility/ErrorCodes.h"

namespace kx {

// R is row-major: R[0..2] build Xout, R[3..5] Yout and R[6..8] Zout. Aliasing works for arrays
// that start at the same element; an output that overlaps an input at a shifted position would
// overwrite points not yet read.
void RotatePoints(const floatnum* R, const floatnum* X, const floatnum* Y, const floatnum* Z, sizenum size,
                  floatnum* Xout, floatnum* Yout, floatnum* Zout)
{
    for (sizenum i = 0; i < size; ++i) {
        const double x = X[i], y = Y[i], z = Z[i];
        Xout[i] = z * R[2] + (R[0] * x + y * R[1]);
        Yout[i] = z * R[5] + (R[3] * x + y * R[4]);
        Zout[i] = z * R[8] + (R[6] * x + y * R[7]);
    }
}

}  // namespace kx

// Turns the axes by theta radians, so a fixed point appears to move the other way: (1, 0) with
// theta = pi/2 becomes (0, -1).
errnum qxCoordRotation2D(const floatnum* X, const floatnum* Y, sizenum size, floatnum theta, floatnum* Xout,
                         floatnum* Yout)
{
    const double c = std::cos(theta), s = std::sin(theta);
    for (sizenum i = 0; i < size; ++i) {
        const double x = X[i], y = Y[i];
        Xout[i] = s * y + c * x;
        Yout[i] = c * y - s * x;
    }
    return 0;
}

errnum qxCoordRotationDirect(const floatnum* X, const floatnum* Y, const floatnum* Z, sizenum size,
                             const floatnum* RotateParam, intnum ParaType, floatnum* Xout, floatnum* Yout,
                             floatnum* Zout)
{
    // Rejected before the loop, so the outputs stay untouched on a bad selector.
    if (ParaType != 0 && ParaType != 1) return kx::kSelectorErr;
    double R[9];
    // With ParaType 0 the nine angles are in radians, and 0 gives an entry of 1. The matrix is
    // used as supplied, with no test that its rows are orthonormal, so other values also scale or
    // shear the points.
    for (int k = 0; k < 9; ++k) R[k] = ParaType == 0 ? std::cos(RotateParam[k]) : RotateParam[k];
    kx::RotatePoints(R, X, Y, Z, size, Xout, Yout, Zout);
    return 0;
}

errnum qxCartesianShift2D(const floatnum* X, const floatnum* Y, sizenum size, floatnum dx, floatnum dy,
                          floatnum* Xout, floatnum* Yout)
{
    for (sizenum i = 0; i < size; ++i) {
        const double x = X[i], y = Y[i];
        Xout[i] = x + dx;
        Yout[i] = y + dy;
    }
    return 0;
}

errnum qxCartesianShift3D(const floatnum* X, const floatnum* Y, const floatnum* Z, sizenum size, floatnum dx,
                          floatnum dy, floatnum dz, floatnum* Xout, floatnum* Yout, floatnum* Zout)
{
    for (sizenum i = 0; i < size; ++i) {
        const double x = X[i], y = Y[i], z = Z[i];
        Xout[i] = x + dx;
        Yout[i] = y + dy;
        Zout[i] = z + dz;
    }
    return 0;
}
