// Direction-cosine matrix of three Euler angles, D = R_psi R_theta R_phi, from frame
// rotations about the axes that the rotation order names, and the Euler rotation of
// point arrays through it.
#include <cmath>

#include "coordinate/Coordinate.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

namespace {

// Each writes the five non-zero entries of a frame rotation into a zeroed matrix.
void rotateX(double a, double* m)
{
    double c = std::cos(a), s = std::sin(a);
    m[0] = 1.0;
    m[4] = c;
    m[5] = s;
    m[7] = -s;
    m[8] = c;
}

void rotateY(double a, double* m)
{
    double c = std::cos(a), s = std::sin(a);
    m[0] = c;
    m[2] = -s;
    m[4] = 1.0;
    m[6] = s;
    m[8] = c;
}

void rotateZ(double a, double* m)
{
    double c = std::cos(a), s = std::sin(a);
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
    m[8] = 1.0;
}

// Bit rOrder of a mask tells whether the position turns about that axis.
void RotateAbout(double a, int rOrder, unsigned xMask, unsigned yMask, unsigned zMask, double* m)
{
    const unsigned bit = 1u << rOrder;
    if (xMask & bit)
        rotateX(a, m);
    else if (yMask & bit)
        rotateY(a, m);
    else if (zMask & bit)
        rotateZ(a, m);
}

}  // namespace

errnum qxEuler2Direction(floatnum phi, floatnum theta, floatnum psi, intnum rOrder, floatnum* direction)
{
    if (rOrder < 0 || rOrder > 11) return kx::kSelectorErr;
    double rPhi[9] = {0}, rTheta[9] = {0}, rPsi[9] = {0}, t[9];
    RotateAbout(phi, rOrder, 0x0C3, 0x30C, 0xC30, rPhi);
    RotateAbout(theta, rOrder, 0x514, 0x861, 0x28A, rTheta);
    RotateAbout(psi, rOrder, 0x0E8, 0x312, 0xC05, rPsi);
    // 3 x 3 products on the stack: valid sizes and no copies, so they cannot fail.
    qxMatrixMulAligned(rPsi, rTheta, 3, 3, 3, t, 0);
    qxMatrixMulAligned(t, rPhi, 3, 3, 3, direction, 0);
    return 0;
}

errnum qxCoordRotationEuler(const floatnum* X, const floatnum* Y, const floatnum* Z, sizenum size, floatnum phi,
                            floatnum theta, floatnum psi, intnum rOrder, floatnum* Xout, floatnum* Yout,
                            floatnum* Zout)
{
    if (rOrder < 0 || rOrder > 11) return kx::kSelectorErr;
    double d[9];
    qxEuler2Direction(phi, theta, psi, rOrder, d);
    kx::RotatePoints(d, X, Y, Z, size, Xout, Yout, Zout);
    return 0;
}
