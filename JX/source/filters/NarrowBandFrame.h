// The narrow-band filtering wrappers' shared steps: reading the host cluster and
// sizing the output.
#pragma once
#include "JX/source/frame/JXFrame.h"
#include "filters/FIRDesign.h"

namespace jxf {

// The design in a host cluster, or -20031 when the cluster cannot describe one (no
// model taps, interp below 1, or an output of n samples beyond int32). The filtering
// cores would size and index the output from these values.
inline errnum ReadCluster(const CoefClust* c, int32 n, ZEBCoefStruct* s, int64_t* outLen)
{
    if (!c) return kx::kFIRParamsErr;
    s->fltType = c->fltType;
    s->interp = c->interp;
    s->Mtaps = jx::Count(c->McoefH);
    s->Mcoef = jx::Data(c->McoefH);
    s->Itaps = jx::Count(c->IcoefH);
    s->Icoef = jx::Data(c->IcoefH);
    const long long len = NFIROutputLength(n, s->Mtaps, s->Itaps, s->interp);
    if (len < 1 || !kx::FitsInt32(len)) return kx::kFIRParamsErr;
    *outLen = len;
    return 0;
}

}  // namespace jxf
