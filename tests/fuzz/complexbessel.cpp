// Complex Bessel family: any order, argument, scale and kind; the value goes to a
// caller cell and the code is the result, each call under the time bound.
#include "Fuzz.h"
#include "kestrel/specialfunc.h"

namespace {
using kfuzz::Call;

// In z{D, D} the braces fix the reading order, left member first; arguments in ordinary
// parentheses would have no such guarantee.
#define D c.in().Double()
#define I c.in().Int()
// The comma inside z{D, D} is not shielded by its braces, so a macro with one parameter would
// reject these bodies.
#define CX(...) [](Call& c) { __VA_ARGS__ }

}  // namespace

// Kind and scale are full-range ints, so values that name no kind reach the functions too. The
// closures return nothing, hence RunScalar in place of Run, and each argument goes in by address.
// Where both are drawn, k is read before s.
KFUZZ_REGISTER(
    {"JX_CxBesselJr", CX(floatnum v = D; complexnum z{D, D}; intnum s = I; complexnum r; c.RunScalar([&] { JX_CxBesselJr(&v, &z, &s, &r); });)},
    {"JX_CxBesselYr", CX(floatnum v = D; complexnum z{D, D}; intnum s = I; complexnum r; c.RunScalar([&] { JX_CxBesselYr(&v, &z, &s, &r); });)},
    {"JX_CxBesselHr", CX(floatnum v = D; complexnum z{D, D}; intnum k = I, s = I; complexnum r; c.RunScalar([&] { JX_CxBesselHr(&v, &z, &k, &s, &r); });)},
    {"JX_CxBesselKr", CX(floatnum v = D; complexnum z{D, D}; intnum s = I; complexnum r; c.RunScalar([&] { JX_CxBesselKr(&v, &z, &s, &r); });)},
    {"JX_CxBesselIr", CX(floatnum v = D; complexnum z{D, D}; intnum s = I; complexnum r; c.RunScalar([&] { JX_CxBesselIr(&v, &z, &s, &r); });)},
    {"JX_CxBesselJs", CX(floatnum v = D; complexnum z{D, D}; intnum s = I; complexnum r; c.RunScalar([&] { JX_CxBesselJs(&v, &z, &s, &r); });)},
    {"JX_CxBesselYs", CX(floatnum v = D; complexnum z{D, D}; intnum s = I; complexnum r; c.RunScalar([&] { JX_CxBesselYs(&v, &z, &s, &r); });)},
    {"JX_CxBesselHs", CX(floatnum v = D; complexnum z{D, D}; intnum k = I, s = I; complexnum r; c.RunScalar([&] { JX_CxBesselHs(&v, &z, &k, &s, &r); });)},
    {"JX_CxAiry", CX(complexnum z{D, D}; intnum k = I, s = I; complexnum r; c.RunScalar([&] { JX_CxAiry(&z, &k, &s, &r); });)});
