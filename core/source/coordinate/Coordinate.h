// Coordinate-system conversion, rotations, shifts, Euler angles and direction cosines.
// Angles are radians unless a routine takes a unit selector.
#pragma once
#include <cstdint>

#include "kestrel/types.h"

// ConversionType 0 Cartesian->spherical, 1 spherical->Cartesian, 2 Cartesian->
// cylindrical, 3 cylindrical->Cartesian, 4 spherical->cylindrical, 5 cylindrical->
// spherical; RadianOrDegree 0 radians, 1 degrees. Outputs may coincide with inputs.
errnum qxCoordConversion(const floatnum* pAxis1, const floatnum* pAxis2, const floatnum* pAxis3, sizenum size,
                         uint16_t ConversionType, intnum RadianOrDegree, floatnum* pAxisOut1, floatnum* pAxisOut2,
                         floatnum* pAxisOut3);

errnum qxCoordRotation2D(const floatnum* X, const floatnum* Y, sizenum size, floatnum theta, floatnum* Xout,
                         floatnum* Yout);
// ParaType 0: nine angles whose cosines form the matrix; 1: the direction cosines.
errnum qxCoordRotationDirect(const floatnum* X, const floatnum* Y, const floatnum* Z, sizenum size,
                             const floatnum* RotateParam, intnum ParaType, floatnum* Xout, floatnum* Yout,
                             floatnum* Zout);
errnum qxCoordRotationEuler(const floatnum* X, const floatnum* Y, const floatnum* Z, sizenum size, floatnum phi,
                            floatnum theta, floatnum psi, intnum rOrder, floatnum* Xout, floatnum* Yout,
                            floatnum* Zout);
// Direction-cosine matrix D = R_psi R_theta R_phi (row-major) for rotation order 0..11.
errnum qxEuler2Direction(floatnum phi, floatnum theta, floatnum psi, intnum rOrder, floatnum* direction);
errnum qxDirection2Euler(const floatnum* direction, intnum rOrder, floatnum* phi, floatnum* theta, floatnum* psi);
errnum qxCartesianShift2D(const floatnum* X, const floatnum* Y, sizenum size, floatnum dx, floatnum dy,
                          floatnum* Xout, floatnum* Yout);
errnum qxCartesianShift3D(const floatnum* X, const floatnum* Y, const floatnum* Z, sizenum size, floatnum dx,
                          floatnum dy, floatnum dz, floatnum* Xout, floatnum* Yout, floatnum* Zout);

namespace kx {
// Every point through one 3 x 3 matrix, grouped as Z*R[2] + (R[0]*X + Y*R[1]).
void RotatePoints(const floatnum* R, const floatnum* X, const floatnum* Y, const floatnum* Z, sizenum size,
                  floatnum* Xout, floatnum* Yout, floatnum* Zout);
}  // namespace kx
