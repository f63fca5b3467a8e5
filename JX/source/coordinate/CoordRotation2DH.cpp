/*
 * Rotates 2-D points by theta, reading and writing one array per axis.
 */
#include "JX/source/coordinate/CoordinateFrame.h"
#include "coordinate/Coordinate.h"
#include "kestrel/coordinate.h"

errnum CoordRotation2D_head(FlNum1DH X, FlNum1DH Y, floatnum theta, FlNum1DH Xout, FlNum1DH Yout)
{
    FlNum1DH in[2] = {X, Y}, out[2] = {Xout, Yout};
    int32 n;
    // n is set by this check and is the length of both inputs.
    if (errnum err = jx::CheckPoints(in, &n)) return err;
    return jx::RunPoints(out, n, [&] {
        return qxCoordRotation2D(jx::Data(X), jx::Data(Y), n, theta, jx::Data(Xout), jx::Data(Yout));
    });
}
