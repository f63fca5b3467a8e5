/*
 * Rotates 3-D points by a caller-supplied 3 by 3 matrix, holding a library mutex around the core
 * call.
 */
#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/coordinate/CoordinateFrame.h"
#include "coordinate/Coordinate.h"
#include "kestrel/coordinate.h"

errnum CoordRotationDirect_head(FlNum1DH X, FlNum1DH Y, FlNum1DH Z, FlNum2DH RotateMatrix, uint16_t ParaType,
                                FlNum1DH Xout, FlNum1DH Yout, FlNum1DH Zout)
{
    FlNum1DH in[3] = {X, Y, Z}, out[3] = {Xout, Yout, Zout};
    int32 n;
    if (errnum err = jx::CheckPoints(in, &n)) return err;
    // Tested before RunPoints, so a matrix of the wrong shape leaves the outputs as they were.
    if (jx::Rows(RotateMatrix) != 3 || jx::Cols(RotateMatrix) != 3) return kx::kInconsistentSizesErr;
    return jx::RunPoints(out, n, [&] {
        // Held for the core alone; resizing and emptying the outputs happen outside the lock.
        MutexBracket lock(gZEBMutex);
        return qxCoordRotationDirect(jx::Data(X), jx::Data(Y), jx::Data(Z), n, jx::Data(RotateMatrix), ParaType,
                                     jx::Data(Xout), jx::Data(Yout), jx::Data(Zout));
    });
}
