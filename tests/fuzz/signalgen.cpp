// Signal generation: noise, riffles, waveforms, patterns, pulses and modulation.
// Output sizes come from the size arguments, capped at 2^20 + 1 by CountOrBad (a
// valid huge size legitimately asks for gigabytes). The generators' caller-held
// states are zeroed, carried across the calls of one input, or hostile.
#include <cstring>
#include <vector>

#include "Fuzz.h"
#include "kestrel/signalgen.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

// Every use reads a new value. Consecutive initializers in one declaration are evaluated left to
// right, so `a = D, f = D, ph = D` has a fixed reading order.
#define D c.in().Double()
// An integer with no cap applied here. It serves seeds and selectors, and also the delay and width
// of the pattern entries, which do not set the output length.
#define I c.in().Int()
// For counts that set an output's length. The result can still be below 1, so code that sizes its
// own memory from it must handle that case, as Modulate does.
#define N c.in().CountOrBad()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// States carried across the calls of one input, as a host's call site keeps them.
RNGState gRng;
gaussDevState gGauss;
binomialDevState gBinom;
// Puts each state back to the value it had at program start, so an input decodes and runs the same
// whatever ran before it. A new carried state needs its own line here, or it leaks from one input
// into the next.
void ResetStates()
{
    gRng = RNGState{};
    gGauss = gaussDevState{};
    gBinom = binomialDevState{};
}
// The initializer exists for its side effect: it registers ResetStates once, during static
// initialization. The int itself is never read, hence maybe_unused.
[[maybe_unused]] const int kReleaser = kfuzz::AtInputEnd(ResetStates);

// The low two bits of one byte choose the state: 0 clears it, 2 overwrites the seeds from the
// input, and 1 or 3 keep what the previous call left. So 8 clears, 6 loads seeds and 5 carries on.
// The pointer is to the global itself, which is how a generator's updates reach the next call.
RNGState* Rng(Call& c)
{
    uint8_t k = c.in().U8();
    if ((k & 3) == 2) {
        gRng.XSeed = c.in().Int();
        gRng.YSeed = c.in().Int();
        gRng.ZSeed = c.in().Int();
    } else if ((k & 3) == 0) {
        gRng = RNGState{};
    }
    return &gRng;
}

// Selects like Rng but with a byte of its own, so a carried state here can meet a freshly cleared
// generator. The table calls the library function as ::Gauss to tell it apart from this helper of
// the same name.
gaussDevState* Gauss(Call& c)
{
    uint8_t k = c.in().U8();
    if ((k & 3) == 2) {
        // The two fields are drawn independently, so any preset can be paired with any value,
        // including pairs no earlier call would have stored.
        gGauss.normalPreset = c.in().Int();
        gGauss.normalPresetValue = c.in().Double();
    } else if ((k & 3) == 0) {
        gGauss = gaussDevState{};
    }
    return &gGauss;
}

// The same three-way choice as Rng. When the state is kept, what an earlier call stored meets
// newly drawn arguments, so a generator that reuses it has to notice the change.
binomialDevState* Binom(Call& c)
{
    uint8_t k = c.in().U8();
    if ((k & 3) == 2) {
        // All seven fields are separate draws, one statement each to fix the reading order.
        // Nothing makes them agree with one another or with the arguments of the call.
        gBinom.pold = c.in().Double();
        gBinom.pc = c.in().Double();
        gBinom.plog = c.in().Double();
        gBinom.pclog = c.in().Double();
        gBinom.en = c.in().Double();
        gBinom.oldg = c.in().Double();
        gBinom.nold = c.in().Int();
    } else if ((k & 3) == 0) {
        gBinom = binomialDevState{};
    }
    return &gBinom;
}

// The modulators work on a plain array of numPts values the caller owns: its
// length is the count given (at most 2^16), or 0 for a count below 1.
template <class F>
void Modulate(Call& c, F f)
{
    sizenum n = c.in().CountOrBad(1 << 16);
    // At least one element is allocated so that data() has real storage behind it even for a bad
    // count. With n = -5 the vector holds one zero, nothing is filled, and f still receives -5.
    // The parentheses matter: braces would make a list holding the count.
    std::vector<double> w(n > 0 ? n : 1);
    kfuzz::FillDoubles(c.in(), w.data(), n > 0 ? n : 0);
    // The reading order differs from the argument order of f: carrier is read before phase but
    // passed after it. Phase, maxDev and factor must be locals because f takes their addresses.
    floatnum dt = D, carrier = D, phase = D, maxDev = D, factor = D;
    c.Run([&] { return f(n, dt, &phase, carrier, w.data(), &maxDev, &factor); });
}

}  // namespace

// Functions that report through both a return value and an error argument pass the two to Worst,
// so Run gets a single result; the others return theirs directly. Rng comes before Gauss or Binom
// wherever both are used, and each consumes input, so their order is part of the decoding.
// RiffleArrayInt_head and ArbitraryWaveEKP hand Out1D an existing array, which needs the same
// element type as the output; the other array riffles cannot, as their data is not Int1D. RampPtrn
// names its error `err` because `e` is already one of its ramp arguments.
KFUZZ_REGISTER(
    {"white", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D; intnum s = I; errnum e;
                    auto st = Rng(c); c.Run([&] { return Worst(white(x, &n, &a, &s, &e, st), e); });)},
    {"Gauss", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum sd = D; intnum s = I; errnum e;
                    auto st = Rng(c); auto g = Gauss(c);
                    c.Run([&] { return Worst(::Gauss(x, &n, &sd, &s, &e, st, g), e); });)},
    {"PeriodNoise", ENTRY(sizenum n = N; floatnum a = D; intnum s = I; auto x = c.Out1D<FlNum1D>(); errnum e;
                          auto st = Rng(c); c.Run([&] { return Worst(PeriodNoise(&n, &a, &s, x, &e, st), e); });)},
    {"BinomialNoiseH", ENTRY(auto x = c.Out1D<UInt1D>(); sizenum n = N; intnum t = I; floatnum p = D; intnum s = I;
                             auto st = Rng(c); auto b = Binom(c);
                             c.Run([&] { return BinomialNoiseH(x, n, t, p, s, st, b); });)},
    {"PoissonNoiseH", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum m = D; intnum s = I; auto st = Rng(c);
                            c.Run([&] { return PoissonNoiseH(x, n, m, s, st); });)},
    {"GammaNoiseH", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; intnum o = I; intnum s = I; auto st = Rng(c);
                          c.Run([&] { return GammaNoiseH(x, n, o, s, st); });)},
    {"RiffleArrayDBL_head", ENTRY(auto x = c.InOut1D<FlNum1D>(); auto r = c.Out1D<Int1D>(); intnum s = I;
                                  auto st = Rng(c); c.Run([&] { return RiffleArrayDBL_head(x, r, s, st); });)},
    {"RiffleArrayCDB_head", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); auto r = c.Out1D<Int1D>(); intnum s = I;
                                  auto st = Rng(c); c.Run([&] { return RiffleArrayCDB_head(x, r, s, st); });)},
    {"RiffleArrayInt_head", ENTRY(auto x = c.InOut1D<Int1D>(); auto r = c.Out1D<Int1D>(x); intnum s = I;
                                  auto st = Rng(c); c.Run([&] { return RiffleArrayInt_head(x, r, s, st); });)},
    {"RiffleIntNum_head", ENTRY(auto x = c.Out1D<Int1D>(); intnum n = N; intnum s = I; auto st = Rng(c);
                                c.Run([&] { return RiffleIntNum_head(x, n, s, st); });)},
    {"SineWaveEKP", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D, f = D, ph = D; errnum e;
                          c.Run([&] { return Worst(SineWaveEKP(x, &n, &a, &f, &ph, &e), e); });)},
    {"SquareWaveEKP", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D, f = D, ph = D, d = D; errnum e;
                            c.Run([&] { return Worst(SquareWaveEKP(x, &n, &a, &f, &ph, &d, &e), e); });)},
    {"SawtoothWaveEKP", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D, f = D, ph = D; errnum e;
                              c.Run([&] { return Worst(SawtoothWaveEKP(x, &n, &a, &f, &ph, &e), e); });)},
    {"TriangleWaveEKP", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D, f = D, ph = D; errnum e;
                              c.Run([&] { return Worst(TriangleWaveEKP(x, &n, &a, &f, &ph, &e), e); });)},
    {"ArbitraryWaveEKP", ENTRY(auto w = c.In1D<FlNum1D>(); auto x = c.Out1D<FlNum1D>(w); sizenum n = N;
                               floatnum a = D, f = D, ph = D; intnum t = I; errnum e;
                               c.Run([&] { return Worst(ArbitraryWaveEKP(x, &n, &a, &f, &ph, w, &t, &e), e); });)},
    {"SinePtrn", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D, ph = D, cy = D; errnum e;
                       c.Run([&] { return Worst(SinePtrn(x, &n, &a, &ph, &cy, &e), e); });)},
    {"Square", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D, d = D, cy = D; errnum e;
                     c.Run([&] { return Worst(Square(x, &n, &a, &d, &cy, &e), e); });)},
    {"ImpulsePtrn", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D; sizenum d = I; errnum e;
                          c.Run([&] { return Worst(ImpulsePtrn(x, &n, &a, &d, &e), e); });)},
    {"PulsePtrn", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D; sizenum d = I, w = I; errnum e;
                        c.Run([&] { return Worst(PulsePtrn(x, &n, &a, &d, &w, &e), e); });)},
    {"SincWave", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D, d = D, dt = D; errnum e;
                       c.Run([&] { return Worst(SincWave(x, &n, &a, &d, &dt, &e), e); });)},
    {"ChirpEKP", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum a = D, f1 = D, f2 = D; errnum e;
                       c.Run([&] { return Worst(ChirpEKP(x, &n, &a, &f1, &f2, &e), e); });)},
    {"RampPtrn85", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum s = D, e = D; intnum ne = I, t = I;
                         c.Run([&] { return RampPtrn85(x, n, s, e, ne, t); });)},
    {"RampPtrn80", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum s = D, e = D; intnum ne = I;
                         c.Run([&] { return RampPtrn80(x, n, s, e, ne); });)},
    {"RampPtrn", ENTRY(auto x = c.Out1D<FlNum1D>(); sizenum n = N; floatnum s = D, e = D; errnum err;
                       c.Run([&] { return Worst(RampPtrn(x, &n, &s, &e, &err), err); });)},
    // Pulses: a non-empty array holds the instants (in and out), an empty one is filled.
    {"GaussMonopulseH", ENTRY(auto x = c.InOut1D<FlNum1D>(); sizenum n = N; floatnum dl = D, d = D, fc = D, a = D;
                              c.Run([&] { return GaussMonopulseH(x, n, dl, d, fc, a); });)},
    {"GaussPulseH", ENTRY(auto x = c.InOut1D<FlNum1D>(); sizenum n = N; floatnum a = D, d = D, dl = D, fc = D, bw = D, bwr = D;
                          c.Run([&] { return GaussPulseH(x, n, a, d, dl, fc, bw, bwr); });)},
    {"AperiodTriangleH", ENTRY(auto x = c.InOut1D<FlNum1D>(); sizenum n = N; floatnum a = D, d = D, dl = D, w = D, asy = D;
                               c.Run([&] { return AperiodTriangleH(x, n, a, d, dl, w, asy); });)},
    {"PeriodicSincH", ENTRY(auto x = c.InOut1D<FlNum1D>(); sizenum n = N; floatnum a = D; intnum k = I; floatnum dl = D, d = D;
                            c.Run([&] { return PeriodicSincH(x, n, a, k, dl, d); });)},
    {"FreqMod", ENTRY(Modulate(c, FreqMod);)},
    {"PhasMod", ENTRY(Modulate(c, PhasMod);)});
