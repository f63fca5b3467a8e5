/*
 * Converts points between coordinate systems, with three arrays in and three out.
 */
#include "JX/source/coordinate/CoordinateFrame.h"
#include "coordinate/Coordinate.h"
#include "kestrel/coordinate.h"

errnum CoordConversion_head(FlNum1DH Axis1, FlNum1DH Axis2, FlNum1DH Axis3, uint16_t ConversionType,
                            uint16_t RadianOrDegree, FlNum1DH AxisOut1, FlNum1DH AxisOut2, FlNum1DH AxisOut3)
{
    FlNum1DH in[3] = {Axis1, Axis2, Axis3}, out[3] = {AxisOut1, AxisOut2, AxisOut3};
    int32 n;
    if (errnum err = jx::CheckPoints(in, &n)) return err;
    return jx::RunPoints(out, n, [&] {
        // ConversionType and RadianOrDegree go to the core unchecked; if it refuses them, the
        // outputs have already been resized and are emptied by RunPoints.
        return qxCoordConversion(jx::Data(Axis1), jx::Data(Axis2), jx::Data(Axis3), n, ConversionType, RadianOrDegree,
                                 jx::Data(AxisOut1), jx::Data(AxisOut2), jx::Data(AxisOut3));
    });
}
