/*
 * Shifts 2-D or 3-D points by constant offsets, one array per axis. Each entry point checks that
 * its input arrays agree in length, then lets RunPoints size the outputs and run the core.
 */
#include "JX/source/coordinate/CoordinateFrame.h"
#include "coordinate/Coordinate.h"
#include "kestrel/coordinate.h"

errnum CartesianShift2D_head(FlNum1DH X, FlNum1DH Y, floatnum dx, floatnum dy, FlNum1DH Xout, FlNum1DH Yout)
{
    FlNum1DH in[2] = {X, Y}, out[2] = {Xout, Yout};
    int32 n;
    if (errnum err = jx::CheckPoints(in, &n)) return err;
    return jx::RunPoints(out, n, [&] {
        // The data pointers are taken inside the lambda, after the outputs are resized, because a
        // resize may move the storage.
        return qxCartesianShift2D(jx::Data(X), jx::Data(Y), n, dx, dy, jx::Data(Xout), jx::Data(Yout));
    });
}

errnum CartesianShift3D_head(FlNum1DH X, FlNum1DH Y, FlNum1DH Z, floatnum dx, floatnum dy, floatnum dz, FlNum1DH Xout,
                             FlNum1DH Yout, FlNum1DH Zout)
{
    FlNum1DH in[3] = {X, Y, Z}, out[3] = {Xout, Yout, Zout};
    int32 n;
    // An error here leaves the three outputs untouched.
    if (errnum err = jx::CheckPoints(in, &n)) return err;
    return jx::RunPoints(out, n, [&] {
        return qxCartesianShift3D(jx::Data(X), jx::Data(Y), jx::Data(Z), n, dx, dy, dz, jx::Data(Xout), jx::Data(Yout),
                                  jx::Data(Zout));
    });
}
