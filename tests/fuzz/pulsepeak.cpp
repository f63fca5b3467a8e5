// Pulse parameters, trigger detection and peak detection. The block-wise peak
// detector keeps its record and state array across the calls of one input, so that
// later blocks, blocks after the last one and blocks after a failure all occur.
#include "Fuzz.h"
#include "kestrel/peakdetect.h"
#include "kestrel/timeseries.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define D c.in().Double()
#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

struct PeakSession {
    PEAKINT st{};
    FlNum1DH state = nullptr;
};
PeakSession gPeak;

void ReleasePeak()
{
    if (gPeak.state) qhFreeArray(gPeak.state);
    gPeak = PeakSession{};
}
[[maybe_unused]] const int kReleaser = kfuzz::AtInputEnd(ReleasePeak);

PeakSession& Session()
{
    if (!gPeak.state) gPeak.state = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    return gPeak;
}

// Triggers per channel: hostile values, but a valid one stays small (the index list
// holds ntpts * channels entries, legitimately gigabytes for a huge one).
sizenum Ntpts(Call& c, uint8_t k)
{
    if ((k & 7) != 7) return k % 70;
    const int32_t v = c.in().Int();
    return v > 0 ? v % 4099 : v;
}

sizenum Span(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 7) == 7 ? c.in().Int() : 2 + k % 40;
}

errnum PeakCall(Call& c, int version)
{
    PeakSession& s = Session();
    auto x = c.In1D<FlNum1D>(1 << 14);
    PEAKAPP app{};
    app.NewData = x;
    app.Threshold = D;
    app.Span = Span(c);
    app.PeakType = c.in().U8() % 3;
    app.Loc = c.Out1D<FlNum1D>();
    app.Ampl = c.Out1D<FlNum1D>();
    app.Deriv2 = c.Out1D<FlNum1D>();
    app.OperationMode = c.in().U8() % 8;
    errnum e = 0;
    FlNum1DH h = s.state;
    return c.Run([&] {
        errnum r = version < 0 ? PeakD(&app, &s.st, &h, &e) : PeakD2010(&app, &s.st, &h, &e, version);
        return Worst(r, e);
    });
}

}  // namespace

KFUZZ_REGISTER(
    {"PulseParameters", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum o[10]; errnum e;
                              c.Run([&] { return Worst(PulseParameters(x, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                                                                       &o[7], &o[8], &o[9], &e), e); });)},
    {"Triggerh", ENTRY(auto x = c.In2D<FlNum2D>(1 << 14, 1 << 10); auto lv = c.In1D<FlNum1D>(64); auto in = c.In1D<FlNum1D>(64);
                       auto hy = c.In1D<FlNum1D>(64); auto sl = c.In1D<Int1D>(64); uint8_t k = c.in().U8();
                       sizenum nt = Ntpts(c, k); auto ti = c.Out1D<Int1D>(); auto nd = c.Out1D<Int1D>();
                       auto td = c.Out1D<Int1D>(); auto fi = c.Out1D<FlNum1D>(in); errnum e;
                       c.Run([&] { return Worst(Triggerh(x, lv, in, hy, sl, nt, ti, nd, td, fi, &e), e); });)},
    {"Triggerh_86", ENTRY(auto x = c.In2D<FlNum2D>(1 << 14, 1 << 10); auto lv = c.In1D<FlNum1D>(64); auto st = c.In1D<Int1D>(64);
                          auto hy = c.In1D<FlNum1D>(64); auto sl = c.In1D<Int1D>(64); uint8_t k = c.in().U8();
                          sizenum nt = Ntpts(c, k); auto ti = c.Out1D<Int1D>(); auto nd = c.Out1D<Int1D>();
                          auto td = c.Out1D<Int1D>();
                          c.Run([&] { return Triggerh_86(x, lv, st, hy, sl, nt, ti, nd, td); });)},
    {"PeakD2010", ENTRY(intnum v = c.in().U8() % 3; PeakCall(c, v);)},
    {"PeakD", ENTRY(PeakCall(c, -1);)},
    {"PeakDetector", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum t = D; uint8_t k = c.in().U8();
                           sizenum w = (k & 7) == 7 ? I : k % 20; auto p = c.Out1D<Int1D>(); sizenum n; errnum e;
                           c.Run([&] { return Worst(PeakDetector(x, &t, &w, p, &n, &e), e); });)});
