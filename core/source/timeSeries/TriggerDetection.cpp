/*
 * Detects level crossings with hysteresis, channel by channel. A channel must first be armed by a
 * sample beyond the hysteresis band on the far side of the level, and then fires at the first
 * later sample that reaches the level, which disarms it again. Both entry points run this same
 * state machine. One derives the starting state from a previous sample value and packs all
 * positions into a shared list; the other carries an armed flag between calls and gives each
 * channel its own slots.
 */
#include <cmath>
#include <cstdint>

#include "timeSeries/PulseTrigger.h"

namespace {
constexpr int64_t kTriggerListMax = 50;  // positions kept in the one list of all channels

struct Trigger {
    double level, lo, up;
    int32 slope;
    Trigger(double L, double H, int32 s) : level(L), lo(L - std::fabs(H)), up(L + std::fabs(H)), slope(s) {}
    bool Arms(double v) const { return (slope == 1 && v < lo) || (slope == 0 && v > up); }
    bool Fires(double v) const { return (slope == 1 && v >= level) || (slope == 0 && v <= level); }
};

// Runs one channel's samples from the given armed state; calls fire(j) for every
// firing, at most maxTrig times. Returns the final armed state.
template <class OnFire>
bool RunChannel(const Trigger& t, const floatnum* row, sizenum n, bool armed, sizenum maxTrig, int32* count,
                OnFire fire)
{
    // The scan ends once maxTrig firings are counted, so later samples cannot re-arm the channel.
    // With the trigger above, 0, 1.2, 0.8, 1.3, 0.2, 1.0 started unarmed fires at 1 and 5; 0.8 is
    // not low enough to re-arm.
    for (sizenum j = 0; j < n && *count < maxTrig; ++j) {
        if (!armed) {
            armed = t.Arms(row[j]);  // the arming sample is not tested for firing
        } else if (t.Fires(row[j])) {
            // fire runs before the count goes up, so a callback can use *count as the zero-based
            // slot of this firing.
            fire(j);
            ++*count;
            armed = false;
        }
    }
    return armed;
}
}  // namespace

errnum qxYVTriggerDetection(const floatnum* x, sizenum n, sizenum number_of_channels, const floatnum* level,
                            const floatnum* initial, const floatnum* hysterisis, const int32* slope,
                            sizenum num_trig_pts_to_detect, int32* trigger_index,
                            int32* number_of_triggers_detected, int32* trigger_detected, floatnum* final)
{
    if (number_of_channels < 1) return 0;
    const int64_t listSize =
        num_trig_pts_to_detect > 0 ? int64_t(num_trig_pts_to_detect) * number_of_channels : 0;
    for (int64_t k = 0; k < listSize; ++k) trigger_index[k] = 0;
    int64_t running = 0, stored = 0;  // entries taken (a 0 for a silent channel too), positions kept
    for (sizenum ch = 0; ch < number_of_channels; ++ch) {
        number_of_triggers_detected[ch] = 0;
        trigger_detected[ch] = 0;
        const Trigger t(level[ch], hysterisis[ch], slope[ch]);
        const floatnum* row = x + int64_t(ch) * (n > 0 ? n : 0);
        // The initial value acts as the sample just before the row: it may arm the channel but
        // cannot fire.
        RunChannel(t, row, n, t.Arms(initial[ch]), num_trig_pts_to_detect, &number_of_triggers_detected[ch],
                   [&](sizenum j) {
                       trigger_detected[ch] = 1;
                       // running advances even when a position is not stored, so entries past the
                       // cap stay 0 while the layout holds. A channel takes max(count, 1) entries:
                       // counts 2, 0, 1 put the third channel's trigger at entry 3.
                       if (stored < kTriggerListMax && running < listSize) {
                           trigger_index[running] = j;
                           ++stored;
                       }
                       ++running;
                   });
        if (number_of_triggers_detected[ch] == 0) {
            if (running < listSize) trigger_index[running] = 0;
            ++running;
        }
        // A channel without samples keeps its state: final = initial.
        final[ch] = n > 0 ? row[n - 1] : initial[ch];
    }
    return 0;
}

errnum qxYVTriggerDetection_86(const floatnum* x, sizenum n, sizenum number_of_channels, const floatnum* level,
                               int32* status, const floatnum* hysterisis, const int32* slope,
                               sizenum num_trig_pts_to_detect, int32* trigger_index,
                               int32* number_of_triggers_detected, int32* trigger_detected)
{
    if (number_of_channels < 1) return 0;
    const int64_t slots = num_trig_pts_to_detect > 0 ? num_trig_pts_to_detect : 0;
    for (int64_t k = 0; k < slots * number_of_channels; ++k) trigger_index[k] = 0;
    for (sizenum ch = 0; ch < number_of_channels; ++ch) {
        number_of_triggers_detected[ch] = 0;
        trigger_detected[ch] = 0;
        if (status[ch] != 0 && status[ch] != 1) continue;  // neither armed nor disarmed: untouched
        const Trigger t(level[ch], hysterisis[ch], slope[ch]);
        const floatnum* row = x + int64_t(ch) * (n > 0 ? n : 0);
        int32* mine = trigger_index + int64_t(ch) * slots;
        int32* count = &number_of_triggers_detected[ch];
        // RunChannel fires only while *count is below the limit, which keeps mine[*count] within
        // this channel's slots.
        const bool armed = RunChannel(t, row, n, status[ch] == 1, num_trig_pts_to_detect, count,
                                      [&](sizenum j) { mine[*count] = j; });
        status[ch] = armed ? 1 : 0;
        trigger_detected[ch] = *count != 0 ? 1 : 0;
    }
    return 0;
}
