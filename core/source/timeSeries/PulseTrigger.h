// Pulse parameters of a single pulse and per-channel trigger detection with
// hysteresis. Times are fractional sample indices; there is no time base.
#pragma once
#include "kestrel/types.h"

// --- pulse parameters ---------------------------------------------------------------
// n < 1: -20003. Levels from a 101-bin histogram over [min, max]; the 10/50/90 %
// levels are returned in amp10/amp50/amp90. A pulse whose first sample lies above its
// 50 % level is negative-going: amp and slewRate come out negative, top the lower level.
errnum qxPulseParam(const floatnum* pulse, sizenum n, floatnum* amp, floatnum* amp90, floatnum* amp50,
                    floatnum* amp10, floatnum* top, floatnum* base, floatnum* overshoot, floatnum* undershoot,
                    floatnum* delay, floatnum* width, floatnum* riseTime, floatnum* fallTime, floatnum* slewRate);
errnum AmpParameters(const floatnum* p, sizenum n, floatnum* amp, floatnum* top, floatnum* base,
                     floatnum* overshoot, floatnum* undershoot);
// Base: fullest of bins 0..49 (ties low); top: fullest of bins 100..51 (ties high),
// replaced by bin 50 only when that holds strictly more. m must be 101.
void TopBase(const sizenum* hist, const floatnum* axis, sizenum m, floatnum* top, floatnum* base);
// -20001 when the negated copy of a negative-going pulse cannot be had.
errnum TimeParameters(const floatnum* p, sizenum n, floatnum* amp, floatnum* top, floatnum* base, floatnum amp10,
                      floatnum amp50, floatnum amp90, floatnum* delay, floatnum* width, floatnum* riseTime,
                      floatnum* fallTime, floatnum* slewRate);
// Fractional index where the line through samples k-1 and k reaches y (0 for k = 0).
floatnum Interpolate(sizenum n, const floatnum* x, floatnum y);

// --- trigger detection --------------------------------------------------------------
// x holds number_of_channels rows of n samples. Settings arrays hold one entry per
// channel. trigger_index holds num_trig_pts_to_detect * number_of_channels entries.
// Both return 0.
errnum qxYVTriggerDetection(const floatnum* x, sizenum n, sizenum number_of_channels, const floatnum* level,
                            const floatnum* initial, const floatnum* hysterisis, const int32* slope,
                            sizenum num_trig_pts_to_detect, int32* trigger_index,
                            int32* number_of_triggers_detected, int32* trigger_detected, floatnum* final);
errnum qxYVTriggerDetection_86(const floatnum* x, sizenum n, sizenum number_of_channels, const floatnum* level,
                               int32* status, const floatnum* hysterisis, const int32* slope,
                               sizenum num_trig_pts_to_detect, int32* trigger_index,
                               int32* number_of_triggers_detected, int32* trigger_detected);
