#include "JX/source/frame/JXFrame.h"
#include "coordinate/Coordinate.h"
#include "kestrel/coordinate.h"

// The angles are left as they were on every error.
errnum Direction2Euler2011_head(FlNum2DH direction, intnum rOrder, floatnum* phi, floatnum* theta, floatnum* psi)
{
    if (jx::Rows(direction) != 3 || jx::Cols(direction) != 3) return kx::kInconsistentSizesErr;
    return qxDirection2Euler(jx::Data(direction), rOrder, phi, theta, psi);
}

// The earlier signature: order 10, Z-X-Z.
errnum Direction2Euler_head(FlNum2DH direction, floatnum* phi, floatnum* theta, floatnum* psi)
{
    return Direction2Euler2011_head(direction, 10, phi, theta, psi);
}
