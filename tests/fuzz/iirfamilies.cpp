// IIR design, the other families: Chebyshev, inverse Chebyshev, elliptic and Bessel
// cascades of any order, type and structure into host arrays (now and then one handle
// for both), with ripples and attenuations mostly ordinary and sometimes anything.
#include <cmath>

#include "Fuzz.h"
#include "IIRDesignInputs.h"
#include "kestrel/filters.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;
using namespace kfuzz_iird;

// Variadic, so that comma lists such as intnum order = Order(c), type = Type(c) pass through
// whole.
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// A ripple or attenuation in dB: mostly 0.01 to 120, else any double.
floatnum Decibels(Call& c)
{
    // Drawn before the choice below. Written inside the conditional it would be read after the
    // Bool, and skipped or repeated reads would shift the rest of the input.
    const floatnum v = c.in().Double();
    // The remainder lies strictly between -120 and 120, so finite values land from 0.01 up to just
    // about 120.01: -250 leaves -10 and gives 10.01. The offset keeps zero out of this branch. NaN
    // and infinity both come out as NaN.
    return c.in().Bool() ? 0.01 + std::fabs(std::fmod(v, 120.0)) : v;
}

}  // namespace

// Every entry draws the edges first, then any decibel values, then order and type, and the
// structure last where there is one. The array a is offered as the alias for b, so both outputs
// may be one handle.
KFUZZ_REGISTER(
    {"ChebyshevCoefs",
     ENTRY(Edges e(c); floatnum r = Decibels(c); intnum order = Order(c), type = Type(c);
           auto a = c.Out1D<FlNum1D>(); auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
               return Worst(ChebyshevCoefs(&e.fs, &e.fl, &e.fh, &r, &order, &type, a, b, &err), err);
           });)},
    {"ChebyshevCoefs90",
     ENTRY(Edges e(c); floatnum r = Decibels(c); intnum order = Order(c), type = Type(c), st = Structure(c);
           auto a = c.Out1D<FlNum1D>(); auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
               // The structure goes in by value, unlike the order and type, which go by address.
               return Worst(ChebyshevCoefs90(&e.fs, &e.fl, &e.fh, &r, &order, &type, st, a, b, &err), err);
           });)},
    {"InvChebyshevCoefs",
     ENTRY(Edges e(c); floatnum r = Decibels(c); intnum order = Order(c), type = Type(c);
           auto a = c.Out1D<FlNum1D>(); auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
               return Worst(InvChebyshevCoefs(&e.fs, &e.fl, &e.fh, &r, &order, &type, a, b, &err), err);
           });)},
    {"InvChebyshevCoefs90",
     ENTRY(Edges e(c); floatnum r = Decibels(c); intnum order = Order(c), type = Type(c), st = Structure(c);
           auto a = c.Out1D<FlNum1D>(); auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
               return Worst(InvChebyshevCoefs90(&e.fs, &e.fl, &e.fh, &r, &order, &type, st, a, b, &err), err);
           });)},
    {"EllipticCoefs",
     ENTRY(Edges e(c); floatnum r1 = Decibels(c), r2 = Decibels(c); intnum order = Order(c), type = Type(c);
           auto a = c.Out1D<FlNum1D>(); auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
               // The two decibel values are independent draws, so r1 may exceed r2 or equal it.
               return Worst(EllipticCoefs(&e.fs, &e.fl, &e.fh, &r1, &r2, &order, &type, a, b, &err), err);
           });)},
    {"EllipticCoefs90",
     ENTRY(Edges e(c); floatnum r1 = Decibels(c), r2 = Decibels(c);
           intnum order = Order(c), type = Type(c), st = Structure(c); auto a = c.Out1D<FlNum1D>();
           auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
               return Worst(EllipticCoefs90(&e.fs, &e.fl, &e.fh, &r1, &r2, &order, &type, st, a, b, &err), err);
           });)},
    {"BesselCoefs", ENTRY(Edges e(c); intnum order = Order(c), type = Type(c); auto a = c.Out1D<FlNum1D>();
                          auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
                              // Bessel designs take no ripple, so nothing is drawn between the
                              // edges and the order.
                              return Worst(BesselCoefs(&e.fs, &e.fl, &e.fh, &order, &type, a, b, &err), err);
                          });)},
    {"BesselCoefs90",
     ENTRY(Edges e(c); intnum order = Order(c), type = Type(c), st = Structure(c); auto a = c.Out1D<FlNum1D>();
           auto b = c.Out1D<FlNum1D>(a); errnum err; c.Run([&] {
               return Worst(BesselCoefs90(&e.fs, &e.fl, &e.fh, &order, &type, st, a, b, &err), err);
           });)});
