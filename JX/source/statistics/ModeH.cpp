/*
 * Has the core build the modes in its own buffer, copies them into the host's array and frees the
 * buffer on each path. The output ends empty on a negative code, no modes or a failed resize.
 */
#include <cstdlib>

#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum ModeH(FlNum1DH xH, sizenum intervals, FlNum1DH modeH)
{
    floatnum* modes = nullptr;
    sizenum nModes = 0;
    errnum code = qxMode(jx::Data(xH), jx::Count(xH), intervals, &modes, &nModes);
    if (code >= 0 && nModes > 0) {
        int32 rc = jx::SetSize(modeH, nModes);
        if (rc != 0) {
            std::free(modes);
            jx::Empty(modeH);
            return rc;  // the host's own code
        }
        floatnum* out = jx::Data(modeH);
        for (sizenum i = 0; i < nModes; ++i) out[i] = modes[i];
    }
    std::free(modes);
    if (code < 0 || nModes == 0) jx::Empty(modeH);
    return code;
}
