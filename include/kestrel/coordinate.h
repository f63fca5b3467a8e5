/* Coordinate conversion, rotations, shifts, Euler angles and direction cosines.
   Point arrays are parallel runs of coordinates; angles are radians. */
#ifndef KESTREL_COORDINATE_H
#define KESTREL_COORDINATE_H
#include "kestrel/types.h"

/* ConversionType and RadianOrDegree are adjacent and of the same type, so the compiler can't catch
   the two being swapped. */
KESTREL_API errnum CoordConversion_head(FlNum1DH Axis1, FlNum1DH Axis2, FlNum1DH Axis3, uint16_t ConversionType,
                                        uint16_t RadianOrDegree, FlNum1DH AxisOut1, FlNum1DH AxisOut2,
                                        FlNum1DH AxisOut3);
/* theta is a single value for the whole run of points. */
KESTREL_API errnum CoordRotation2D_head(FlNum1DH X, FlNum1DH Y, floatnum theta, FlNum1DH Xout, FlNum1DH Yout);
/* Takes the rotation as a 2-D array, where the Euler forms take three angles. */
KESTREL_API errnum CoordRotationDirect_head(FlNum1DH X, FlNum1DH Y, FlNum1DH Z, FlNum2DH RotateMatrix,
                                            uint16_t ParaType, FlNum1DH Xout, FlNum1DH Yout, FlNum1DH Zout);
/* The extra rOrder after the angles means this can't share a function pointer type with
   CoordRotationEuler_head. */
KESTREL_API errnum CoordRotationEuler2011_head(FlNum1DH X, FlNum1DH Y, FlNum1DH Z, floatnum phi, floatnum theta,
                                               floatnum psi, intnum rOrder, FlNum1DH Xout, FlNum1DH Yout,
                                               FlNum1DH Zout);
KESTREL_API errnum CoordRotationEuler_head(FlNum1DH X, FlNum1DH Y, FlNum1DH Z, floatnum phi, floatnum theta,
                                           floatnum psi, FlNum1DH Xout, FlNum1DH Yout, FlNum1DH Zout);
/* The offsets are scalars passed by value, one per axis for all points. */
KESTREL_API errnum CartesianShift2D_head(FlNum1DH X, FlNum1DH Y, floatnum dx, floatnum dy, FlNum1DH Xout,
                                         FlNum1DH Yout);
KESTREL_API errnum CartesianShift3D_head(FlNum1DH X, FlNum1DH Y, FlNum1DH Z, floatnum dx, floatnum dy, floatnum dz,
                                         FlNum1DH Xout, FlNum1DH Yout, FlNum1DH Zout);
/* Here rOrder follows the angles; in Direction2Euler2011_head it comes before them. */
KESTREL_API errnum Euler2Direction2011_head(floatnum phi, floatnum theta, floatnum psi, intnum rOrder,
                                            FlNum2DH direction);
KESTREL_API errnum Euler2Direction_head(floatnum phi, floatnum theta, floatnum psi, FlNum2DH direction);
/* The angles come back through three pointers of one type, in the order phi, theta, psi that
   Euler2Direction2011_head takes. */
KESTREL_API errnum Direction2Euler2011_head(FlNum2DH direction, intnum rOrder, floatnum* phi, floatnum* theta,
                                            floatnum* psi);
/* Like Euler2Direction_head it has no rOrder, so neither lets the caller choose one. */
KESTREL_API errnum Direction2Euler_head(FlNum2DH direction, floatnum* phi, floatnum* theta, floatnum* psi);

#endif
