// IIR design: Butterworth cascades of any order, type and structure into host arrays
// (now and then one handle for both), with edges mostly inside the band and sometimes
// anything at all.
#include <cmath>

#include "Fuzz.h"
#include "IIRDesignInputs.h"
#include "kestrel/filters.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;
using namespace kfuzz_iird;

#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

}  // namespace

KFUZZ_REGISTER(
    {"BWCoefs", ENTRY(Edges e(c); intnum order = Order(c), type = Type(c); auto a = c.Out1D<FlNum1D>();
                      auto b = c.Out1D<FlNum1D>(a); errnum err;
                      c.Run([&] { return Worst(BWCoefs(&e.fs, &e.fl, &e.fh, &order, &type, a, b, &err), err); });)},
    {"BWCoefs90", ENTRY(Edges e(c); intnum order = Order(c), type = Type(c), st = Structure(c);
                        auto a = c.Out1D<FlNum1D>(); auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
                            return Worst(BWCoefs90(&e.fs, &e.fl, &e.fh, &order, &type, st, a, b, &err), err);
                        });)});
