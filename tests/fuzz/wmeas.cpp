// Waveform measurement: state levels, transitions, pulses, cycle averages and the
// measurement-by-code entry. Reference and percent records are hostile (NaN levels,
// unknown units and methods); the histogram size stays at 2^20 counters (a valid
// larger one is legitimately that many bytes). The histogram workspace slot is a
// call site's: kept across the calls of one input, released by the host's clean-ups
// at its end.
#include <memory>
#include <vector>

#include "Fuzz.h"
#include "kestrel/wmeas.h"

namespace {
using kfuzz::Call;

#define D c.in().Double()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

constexpr int32_t kBins = (1 << 20) + 1;

// Slots of this input, and those of the last one: the host's clean-ups of an input
// run after its releasers, so a slot must outlive them; it goes at the next input.
std::vector<std::unique_ptr<nHistogram*>> gSlots, gRetired;

void RetireSlots()
{
    gRetired = std::move(gSlots);
    gSlots.clear();
}
[[maybe_unused]] const int kReleaser = kfuzz::AtInputEnd(RetireSlots);

nHistogram** Slot(Call& c)
{
    uint8_t k = c.in().U8();
    if (!gSlots.empty() && (k & 3) == 3) return gSlots[k % gSlots.size()].get();
    gSlots.push_back(std::make_unique<nHistogram*>(nullptr));
    return gSlots.back().get();
}

sizenum Bins(Call& c)
{
    uint8_t k = c.in().U8();
    if ((k & 7) == 7) {
        int32_t v = c.in().Int();
        return v > 0 ? c.in().Count(kBins) : v;
    }
    return k % 260;
}

sizenum Which(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 7) == 7 ? c.in().Int() : k % 5;
}

nRefStruct Ref(Call& c)
{
    nRefStruct r;
    uint8_t k = c.in().U8();
    if (k & 1) {
        r = {90, 50, 10, 1};
    } else {
        r.highRefLevel = D;
        r.midRefLevel = D;
        r.lowRefLevel = D;
        r.refLevelUnits = c.in().U16();
    }
    return r;
}

nPercentStruct Percent(Call& c)
{
    nPercentStruct p;
    uint8_t k = c.in().U8();
    p.percentMethod = (k & 7) == 7 ? c.in().U32() : k % 3;
    p.histogramSize = Bins(c);
    p.histogramMode = c.in().U16();
    p.reserved = D;
    return p;
}

}  // namespace

KFUZZ_REGISTER(
    {"StateLevels", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum x0 = D, dx = D; intnum m = c.in().Int(); sizenum b = Bins(c);
                          auto w = Slot(c); floatnum hi = -7, lo = -7, amp = -7; intnum na = c.in().Int();
                          c.Run([&] { return StateLevels(x, x0, dx, m, b, w, &hi, &lo, &amp, na); });)},
    {"TransMeas", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum x0 = D, dx = D; uint32_t pol = c.in().U32(); sizenum en = Which(c);
                        nRefStruct r = Ref(c); nPercentStruct p = Percent(c); auto w = Slot(c); intnum na = c.in().Int();
                        floatnum o[11] = {};
                        c.Run([&] { return TransMeas(x, x0, dx, pol, en, &r, &p, w, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                                                     &o[6], &o[7], &o[8], &o[9], &o[10], na); });)},
    {"PulseMeasEx", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum x0 = D, dx = D; uint32_t pol = c.in().U32(), ex = c.in().U32();
                          sizenum pn = Which(c); nRefStruct r = Ref(c); nPercentStruct p = Percent(c); auto w = Slot(c);
                          intnum na = c.in().Int(); floatnum o[7] = {};
                          c.Run([&] { return PulseMeasEx(x, x0, dx, pol, ex, pn, &r, &p, w, &o[0], &o[1], &o[2], &o[3], &o[4],
                                                         &o[5], &o[6], na); });)},
    {"PulseMeas", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum x0 = D, dx = D; uint32_t pol = c.in().U32(); sizenum pn = Which(c);
                        nRefStruct r = Ref(c); nPercentStruct p = Percent(c); auto w = Slot(c); intnum na = c.in().Int();
                        floatnum o[7] = {};
                        c.Run([&] { return PulseMeas(x, x0, dx, pol, pn, &r, &p, w, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                                                     &o[6], na); });)},
    {"CycleRMSAverage", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum x0 = D, dx = D; sizenum cn = Which(c); nRefStruct r = Ref(c);
                              nPercentStruct p = Percent(c); auto w = Slot(c); intnum na = c.in().Int(); floatnum o[7] = {};
                              c.Run([&] { return CycleRMSAverage(x, x0, dx, cn, &r, &p, w, &o[0], &o[1], &o[2], &o[3], &o[4],
                                                                 &o[5], &o[6], na); });)},
    // The waveform is the caller's plain buffer of wfmSize values (a negative size
    // comes with an empty buffer).
    {"measurements_fetch",
     ENTRY(intnum sh = c.in().Int(); uint8_t k = c.in().U8(); intnum fn = (k & 7) == 7 ? c.in().Int() : k % 36;
           nRefStruct r = Ref(c); nPercentStruct p = Percent(c); sizenum en = Which(c); floatnum x0 = D, dx = D;
           // A hostile size still has a buffer of its own behind it: at most 2^20 values.
           uint8_t s = c.in().U8(); sizenum n = (s & 15) == 15 ? c.in().Int() : c.in().Count(1 << 16);
           if (n > (1 << 20)) n = 1 << 20;
           std::vector<double> wfm(n > 0 ? n : 1); kfuzz::FillDoubles(c.in(), wfm.data(), n > 0 ? n : 0);
           floatnum res = -7; nCursor cur{};
           c.Run([&] { return measurements_fetch(sh, fn, &r, &p, en, x0, dx, wfm.data(), n, &res, &cur); });)},
    {"measurements_create", ENTRY(intnum id = -7; c.Run([&] { return measurements_create(&id); });)},
    {"measurements_clear", ENTRY(intnum id = c.in().Int(); c.Run([&] { return measurements_clear(id); });)},
    {"measurements_destroy", ENTRY(intnum id = c.in().Int(); c.Run([&] { return measurements_destroy(id); });)});
