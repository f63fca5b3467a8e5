// IIR design: Butterworth cascades of any order, type and structure into host arrays
// (now and then one handle for both), with edges mostly inside the band and sometimes
// anything at all.
#include <cmath>

#include "Fuzz.h"
#include "kestrel/filters.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Orders a design can afford (a split band design finds roots twice per stage), the
// invalid ones, and orders whose arrays would pass int32 (refused before sizing).
intnum Order(Call& c)
{
    const uint8_t k = c.in().U8();
    if ((k & 7) != 7) return c.in().Count(64);
    const intnum o = c.in().Int();
    return o > 4096 ? 2147483647 : o;
}

struct Edges {
    floatnum fs, fl, fh;
    explicit Edges(Call& c) : fs(c.in().Double()), fl(c.in().Double()), fh(c.in().Double())
    {
        if (c.in().Bool()) {
            fs = 1000.0;
            fl = std::fabs(std::fmod(fl, 500.0));
            fh = std::fabs(std::fmod(fh, 500.0));
        }
    }
};

intnum Type(Call& c)
{
    const uint8_t k = c.in().U8();
    return (k & 15) == 15 ? c.in().Int() : intnum(k % 6) - 1;
}

intnum Structure(Call& c)
{
    const uint8_t k = c.in().U8();
    return (k & 15) == 15 ? c.in().Int() : (k & 1);
}

}  // namespace

KFUZZ_REGISTER(
    {"BWCoefs", ENTRY(Edges e(c); intnum order = Order(c), type = Type(c); auto a = c.Out1D<FlNum1D>();
                      auto b = c.Out1D<FlNum1D>(a); errnum err;
                      c.Run([&] { return Worst(BWCoefs(&e.fs, &e.fl, &e.fh, &order, &type, a, b, &err), err); });)},
    {"BWCoefs90", ENTRY(Edges e(c); intnum order = Order(c), type = Type(c), st = Structure(c);
                        auto a = c.Out1D<FlNum1D>(); auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
                            return Worst(BWCoefs90(&e.fs, &e.fl, &e.fh, &order, &type, st, a, b, &err), err);
                        });)});
