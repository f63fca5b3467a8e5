// The fourteen functions of the interface tables, by tag, through the host entry
// points (J Y I K H1 H2 j y h1 h2 Ai Ai' Bi Bi' = 0 ... 13).
#pragma once
#include "kestrel/specialfunc.h"
#include "utility/ErrorCodes.h"

namespace cbcall {

inline errnum Call(int tag, double nu, complexnum z, intnum scale, complexnum* out)
{
    intnum kind = 1;
    switch (tag) {
        case 0: return JX_CxBesselJr(&nu, &z, &scale, out);
        case 1: return JX_CxBesselYr(&nu, &z, &scale, out);
        case 2: return JX_CxBesselIr(&nu, &z, &scale, out);
        case 3: return JX_CxBesselKr(&nu, &z, &scale, out);
        case 4: return JX_CxBesselHr(&nu, &z, &kind, &scale, out);
        case 5: kind = 2; return JX_CxBesselHr(&nu, &z, &kind, &scale, out);
        case 6: return JX_CxBesselJs(&nu, &z, &scale, out);
        case 7: return JX_CxBesselYs(&nu, &z, &scale, out);
        case 8: return JX_CxBesselHs(&nu, &z, &kind, &scale, out);
        case 9: kind = 2; return JX_CxBesselHs(&nu, &z, &kind, &scale, out);
        default: kind = tag - 9; return JX_CxAiry(&z, &kind, &scale, out);
    }
}

}  // namespace cbcall
