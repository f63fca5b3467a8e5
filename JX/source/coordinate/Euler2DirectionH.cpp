/*
 * Builds a 3 by 3 direction matrix from three Euler angles in a chosen axis order.
 */
#include "JX/source/frame/JXFrame.h"
#include "coordinate/Coordinate.h"
#include "kestrel/coordinate.h"

errnum Euler2Direction2011_head(floatnum phi, floatnum theta, floatnum psi, intnum rOrder, FlNum2DH direction)
{
    errnum err = jx::ResizeErr(jx::SetSize2D(direction, 3, 3));
    // Skipped when the resize failed, as the core needs room for nine values.
    if (err == 0) err = qxEuler2Direction(phi, theta, psi, rOrder, jx::Data(direction));
    // Both kinds of failure leave the matrix empty.
    if (err != 0) jx::Empty(direction);
    return err;
}

// The earlier signature: order 10, Z-X-Z.
errnum Euler2Direction_head(floatnum phi, floatnum theta, floatnum psi, FlNum2DH direction)
{
    return Euler2Direction2011_head(phi, theta, psi, 10, direction);
}
