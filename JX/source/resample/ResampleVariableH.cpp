// Variable-rate arbitrary resampling entry points: outputs at the caller's times.
#include "JX/source/frame/JXFrame.h"
#include "resample/Resample.h"
#include "utility/ErrorCodes.h"

namespace {

RESAMPLE_PROTOTYPE_FILTER Filter(const JX_RESAMPLE_VARIABLE_CONFIG* c)
{
    FlNum1DH h = c->prototype_filter.hHandle;
    return {jx::Data(h), jx::Count(h), double(c->prototype_filter.max_dec)};
}

}  // namespace

errnum Resample_Variable(FlNum1DH xH, FlNum1DH timeH, JX_RESAMPLE_VARIABLE_CONFIG* config,
                         floatnum* last_sample_time, sizenum* out_len, sizenum* xLeftOverIdx)
{
    const RESAMPLE_PROTOTYPE_FILTER filter = Filter(config);
    const RESAMPLE_VARIABLE_SETTING setting{config->timing_jitter, config->bandLimiting};
    // Outputs replace the times as they are computed: the times must not also be the
    // samples or the taps that later outputs read.
    if (jx::SameHandle(timeH, xH) || jx::SameHandle(timeH, config->prototype_filter.hHandle)) {
        *out_len = 0;
        *xLeftOverIdx = 0;
        return kx::kInconsistentSizesErr;
    }
    return qxResample_Variable(jx::Data(xH), jx::Count(xH), jx::Data(timeH), jx::Count(timeH), &filter, &setting,
                               last_sample_time, out_len, xLeftOverIdx);
}

errnum CxResample_Variable(CxFlNum1DH xH, CxFlNum1DH yH, FlNum1DH timeH, JX_RESAMPLE_VARIABLE_CONFIG* config,
                           floatnum* last_sample_time, sizenum* out_len, sizenum* xLeftOverIdx)
{
    const RESAMPLE_PROTOTYPE_FILTER filter = Filter(config);
    const RESAMPLE_VARIABLE_SETTING setting{config->timing_jitter, config->bandLimiting};
    *out_len = 0;
    *xLeftOverIdx = 0;
    // Resizing y would move the samples or times under the loop that reads them.
    errnum err = (jx::SameHandle(yH, xH) || jx::SameHandle(yH, timeH)) ? kx::kInconsistentSizesErr : 0;
    const sizenum n = jx::Count(timeH);
    if (err == 0) err = jx::ResizeErr(jx::SetSize(yH, n < 0 ? 0 : n));
    if (err == 0) {
        complexnum* y = jx::Data(yH);
        err = qxCxResample_Variable(jx::Data(xH), jx::Count(xH), y, jx::Data(timeH), n, &filter, &setting,
                                    last_sample_time, out_len, xLeftOverIdx);
        for (sizenum i = err == 0 ? *out_len : 0; i < n; ++i) y[i] = complexnum{0.0, 0.0};
    }
    if (err != 0) {
        jx::Empty(yH);
        *out_len = 0;
    }
    return err;
}
