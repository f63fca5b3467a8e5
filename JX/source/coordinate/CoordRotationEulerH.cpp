/*
 * Rotates 3-D points by three Euler angles in a chosen axis order. The entry point without an
 * order argument forwards to the other one, so both share the same checks and error handling.
 */
#include "JX/source/coordinate/CoordinateFrame.h"
#include "coordinate/Coordinate.h"
#include "kestrel/coordinate.h"

errnum CoordRotationEuler2011_head(FlNum1DH X, FlNum1DH Y, FlNum1DH Z, floatnum phi, floatnum theta, floatnum psi,
                                   intnum rOrder, FlNum1DH Xout, FlNum1DH Yout, FlNum1DH Zout)
{
    FlNum1DH in[3] = {X, Y, Z}, out[3] = {Xout, Yout, Zout};
    int32 n;
    if (errnum err = jx::CheckPoints(in, &n)) return err;
    return jx::RunPoints(out, n, [&] {
        // rOrder is not tested here; a code from the core for a bad order empties the three
        // outputs.
        return qxCoordRotationEuler(jx::Data(X), jx::Data(Y), jx::Data(Z), n, phi, theta, psi, rOrder, jx::Data(Xout),
                                    jx::Data(Yout), jx::Data(Zout));
    });
}

// The earlier signature: order 10, Z-X-Z.
errnum CoordRotationEuler_head(FlNum1DH X, FlNum1DH Y, FlNum1DH Z, floatnum phi, floatnum theta, floatnum psi,
                               FlNum1DH Xout, FlNum1DH Yout, FlNum1DH Zout)
{
    return CoordRotationEuler2011_head(X, Y, Z, phi, theta, psi, 10, Xout, Yout, Zout);
}
