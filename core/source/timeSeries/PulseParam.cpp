/*
 * Measures a single pulse in two passes. The first finds the extremes and takes base and top from
 * the fullest histogram bins below and above the middle, so brief spikes show up as overshoot or
 * undershoot rather than as amplitude. The second derives the 10, 50 and 90 % levels from these
 * and walks the samples from left to right for the crossing times. A pulse that starts high is
 * negated first, so the same walk serves both directions.
 */
#include <cmath>

#include "statistics/Statistics.h"
#include "timeSeries/PulseTrigger.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
constexpr sizenum kPulseBins = 101;
}

// With x[3] = 2, x[4] = 6 and y = 5, k = 4 gives 4 - 1/4 = 3.75. For k > 0 the two samples must
// differ, as their difference is the divisor.
floatnum Interpolate(sizenum k, const floatnum* x, floatnum y)
{
    if (k <= 0) return 0.0;  // a crossing at the first sample: no earlier sample to read
    return k - (x[k] - y) / (x[k] - x[k - 1]);
}

void TopBase(const sizenum* hist, const floatnum* axis, sizenum m, floatnum* top, floatnum* base)
{
    const sizenum mid = m / 2;  // 50 of 101
    sizenum b = 0;
    for (sizenum i = 1; i < mid; ++i)
        if (hist[i] > hist[b]) b = i;
    sizenum t = m - 1;
    for (sizenum i = m - 2; i > mid; --i)
        if (hist[i] > hist[t]) t = i;
    if (hist[mid] > hist[t]) t = mid;
    *base = axis[b];
    *top = axis[t];
}

errnum AmpParameters(const floatnum* p, sizenum n, floatnum* amp, floatnum* top, floatnum* base,
                     floatnum* overshoot, floatnum* undershoot)
{
    double mx = p[0], mn = p[0];
    for (sizenum i = 1; i < n; ++i) {
        if (p[i] > mx)
            mx = p[i];
        else if (p[i] < mn)
            mn = p[i];
    }
    // A flat pulse has no range to divide into bins, so it is answered before the histogram call.
    if (mx == mn) {
        *amp = *overshoot = *undershoot = 0.0;
        *top = *base = p[0];
        return 0;
    }
    sizenum hist[kPulseBins];
    floatnum axis[kPulseBins];
    errnum e = qxHistogramInRange(p, n, mn, mx, hist, axis, kPulseBins);
    if (e != 0) return e;
    TopBase(hist, axis, kPulseBins, top, base);
    *amp = *top - *base;
    *overshoot = mx - *top;
    *undershoot = *base - mn;
    return 0;
}

namespace {
// The timing of a positive-going pulse at the given levels.
void RisingTimes(const floatnum* p, sizenum n, floatnum amp, floatnum amp10, floatnum amp50, floatnum amp90,
                 floatnum* delay, floatnum* width, floatnum* riseTime, floatnum* fallTime, floatnum* slewRate)
{
    // The searches share one index that stops here; a crossing that would fall on the last sample
    // counts as not found and takes the substitute value.
    const sizenum last = n - 1;
    sizenum foot = 0, shoulder = 0, i = 0;
    // foot ends as the last sample below 10 % ahead of the 50 % crossing, so foot and foot + 1
    // enclose the 10 % level. For 0, 0, 10, 10, 0, 0 at levels 1, 5, 9, foot is 1, delay 2 - 5/10
    // = 1.5 and rise time 1.9 - 1.1 = 0.8.
    while (p[i] < amp50 && i < last) {
        if (p[i] < amp10) foot = i;
        ++i;
    }
    *delay = i < last ? Interpolate(i, p, amp50) : static_cast<floatnum>(n - 1);
    while (p[i] < amp90 && i < last) ++i;
    *riseTime = i < last ? Interpolate(i, p, amp90) - Interpolate(foot + 1, p, amp10)
                         : static_cast<floatnum>(n - foot);
    // shoulder is the last sample above 90 % before the fall through 50 %. In the same example it
    // ends at 3, giving width 3.5 - 1.5 = 2 and fall time 3.9 - 3.1 = 0.8.
    while (i < last && p[i] > amp50) {
        if (p[i] > amp90) shoulder = i;
        ++i;
    }
    *width = i < last ? Interpolate(i, p, amp50) - *delay : static_cast<floatnum>(last) - *delay;
    while (i < last && p[i] > amp10) ++i;
    *fallTime = i < last ? Interpolate(i, p, amp10) - Interpolate(shoulder + 1, p, amp90)
                         : static_cast<floatnum>(n - shoulder);
    *slewRate = *riseTime == 0.0 ? 1e30 : 0.8 * amp / *riseTime;
}
}  // namespace

errnum TimeParameters(const floatnum* p, sizenum n, floatnum* amp, floatnum* top, floatnum* base, floatnum amp10,
                      floatnum amp50, floatnum amp90, floatnum* delay, floatnum* width, floatnum* riseTime,
                      floatnum* fallTime, floatnum* slewRate)
{
    if (!(p[0] > amp50)) {
        RisingTimes(p, n, *amp, amp10, amp50, amp90, delay, width, riseTime, fallTime, slewRate);
        return 0;
    }
    // Negative-going: measure the negated copy, its 10 % level the negated 90 % one.
    floatnum* q = nullptr;
    // Allocating before amp, top and base are changed leaves them as passed in when memory runs
    // out.
    if (ZEBAllocateMem(&q, static_cast<size_t>(n) * sizeof(floatnum)) != 0 || !q) return kx::kOutOfMemoryErr;
    for (sizenum i = 0; i < n; ++i) q[i] = -p[i];
    *amp = -*amp;
    const floatnum t = *top;
    *top = *base;
    *base = t;
    RisingTimes(q, n, *amp, -amp90, -amp50, -amp10, delay, width, riseTime, fallTime, slewRate);
    ZEBDisposeMem(q);
    return 0;
}

errnum qxPulseParam(const floatnum* pulse, sizenum n, floatnum* amp, floatnum* amp90, floatnum* amp50,
                    floatnum* amp10, floatnum* top, floatnum* base, floatnum* overshoot, floatnum* undershoot,
                    floatnum* delay, floatnum* width, floatnum* riseTime, floatnum* fallTime, floatnum* slewRate)
{
    if (n < 1 || !pulse) return kx::kEmptyArrayErr;
    errnum e = AmpParameters(pulse, n, amp, top, base, overshoot, undershoot);
    if (e != 0) return e;
    *amp10 = *base + 0.1 * *amp;
    *amp50 = *base + 0.5 * *amp;
    *amp90 = *base + 0.9 * *amp;
    // The levels go in by value, so the caller's amp10, amp50 and amp90 stay unnegated even for a
    // negative-going pulse.
    return TimeParameters(pulse, n, amp, top, base, *amp10, *amp50, *amp90, delay, width, riseTime, fallTime,
                          slewRate);
}
