// Special functions: scalar arguments in, scalars out, each call under the time bound.
#include "Fuzz.h"
#include "kestrel/specialfunc.h"

namespace {
using kfuzz::Call;

// Each use is a separate read, so `x = D, a = D` gives two independent values, x first. The reads
// belong in declarations: placed in the argument list of the call itself, their order would be
// unspecified and the same input could decode differently from one compiler to another. They would
// also run inside the timed lambda.
#define D c.in().Double()
// No cap or folding is applied here, so orders, factorial arguments and the selector of the _85
// variants arrive just as Int() returns them. Being a one-letter macro, it replaces every later
// token `I` in this file, so no entry can use that name for a variable; the same holds for D.
#define I c.in().Int()
// Decodes the arguments first (in order), then times the call alone.
#define SCALAR(...) [](Call& c) { __VA_ARGS__ }

}  // namespace

KFUZZ_REGISTER(
    {"JX_Fact", SCALAR(intnum n = I; floatnum r; c.RunScalar([&] { JX_Fact(n, &r); });)},
    {"JX_Gamma", SCALAR(floatnum x = D, a = D; floatnum r; c.RunScalar([&] { JX_Gamma(x, a, &r); });)},
    {"JX_Gamma_85", SCALAR(floatnum x = D, a = D; intnum t = I; floatnum r; c.RunScalar([&] { JX_Gamma_85(x, a, &r, t); });)},
    {"JX_GammaC", SCALAR(floatnum x = D, a = D; floatnum r; c.RunScalar([&] { JX_GammaC(x, a, &r); });)},
    {"JX_LnFact", SCALAR(intnum n = I; floatnum r; c.RunScalar([&] { JX_LnFact(n, &r); });)},
    {"JX_LnGamma", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_LnGamma(x, &r); });)},
    {"JX_Psi", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_Psi(x, &r); });)},
    {"JX_Stirling", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_Stirling(x, &r); });)},
    {"JX_Zeta", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_Zeta(x, &r); });)},
    {"JX_Beta", SCALAR(floatnum x = D, y = D, a = D; floatnum r; c.RunScalar([&] { JX_Beta(x, y, a, &r); });)},
    {"JX_Beta_85", SCALAR(floatnum x = D, y = D, a = D; intnum t = I; floatnum r; c.RunScalar([&] { JX_Beta_85(x, y, a, &r, t); });)},
    {"JX_Erf", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_Erf(x, &r); });)},
    {"JX_ErfC", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_ErfC(x, &r); });)},
    {"JX_Dawson", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_Dawson(x, &r); });)},
    {"JX_FresnelIntegrals", SCALAR(floatnum x = D; floatnum s, co; c.RunScalar([&] { JX_FresnelIntegrals(x, &s, &co); });)},
    {"JX_Diln", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_Diln(x, &r); });)},
    {"JX_ExpI", SCALAR(floatnum x = D; intnum n = I; floatnum r; c.RunScalar([&] { JX_ExpI(x, n, &r); });)},
    {"JX_CosI", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_CosI(x, &r); });)},
    {"JX_SinI", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_SinI(x, &r); });)},
    {"JX_CoshI", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_CoshI(x, &r); });)},
    {"JX_SinhI", SCALAR(floatnum x = D; floatnum r; c.RunScalar([&] { JX_SinhI(x, &r); });)},
    {"JX_Gauss_2011", SCALAR(floatnum x = D, a = D, b = D, cc = D; floatnum r; c.RunScalar([&] { JX_Gauss_2011(x, a, b, cc, &r); });)},
    {"JX_Gauss", SCALAR(floatnum x = D, a = D, b = D, cc = D; floatnum r; c.RunScalar([&] { JX_Gauss(x, a, b, cc, &r); });)},
    {"JX_Kummer", SCALAR(floatnum x = D, a = D, b = D; floatnum r; c.RunScalar([&] { JX_Kummer(x, a, b, &r); });)},
    {"JX_Tricomi", SCALAR(floatnum x = D, a = D, b = D; floatnum r; c.RunScalar([&] { JX_Tricomi(x, a, b, &r); });)},
    {"JX_BesselIr", SCALAR(floatnum v = D, x = D; floatnum r; c.RunScalar([&] { JX_BesselIr(v, x, &r); });)},
    {"JX_BesselKn", SCALAR(intnum n = I; floatnum x = D; floatnum r; c.RunScalar([&] { JX_BesselKn(n, x, &r); });)},
    {"JX_Airy", SCALAR(floatnum x = D; floatnum a, b, da, db; c.RunScalar([&] { JX_Airy(x, &a, &b, &da, &db); });)},
    {"JX_BesselJr", SCALAR(floatnum v = D, x = D; floatnum r; c.RunScalar([&] { JX_BesselJr(v, x, &r); });)},
    {"JX_BesselYr", SCALAR(floatnum v = D, x = D; floatnum r; c.RunScalar([&] { JX_BesselYr(v, x, &r); });)},
    {"JX_BesselJs", SCALAR(intnum n = I; floatnum x = D; floatnum r; c.RunScalar([&] { JX_BesselJs(n, x, &r); });)},
    {"JX_BesselYs", SCALAR(intnum n = I; floatnum x = D; floatnum r; c.RunScalar([&] { JX_BesselYs(n, x, &r); });)},
    {"JX_KelvinI", SCALAR(floatnum x = D; intnum n = I; floatnum a, b; c.RunScalar([&] { JX_KelvinI(x, n, &a, &b); });)},
    {"JX_KelvinK", SCALAR(floatnum x = D; intnum n = I; floatnum a, b; c.RunScalar([&] { JX_KelvinK(x, n, &a, &b); });)},
    {"JX_Struve", SCALAR(floatnum x = D, v = D; floatnum r; c.RunScalar([&] { JX_Struve(x, v, &r); });)},
    {"JX_Elliptic1", SCALAR(floatnum k = D, a = D; floatnum r; c.RunScalar([&] { JX_Elliptic1(k, a, &r); });)},
    {"JX_Elliptic1_85", SCALAR(floatnum k = D, a = D; intnum t = I; floatnum r; c.RunScalar([&] { JX_Elliptic1_85(k, a, &r, t); });)},
    {"JX_Elliptic2", SCALAR(floatnum k = D, a = D; floatnum r; c.RunScalar([&] { JX_Elliptic2(k, a, &r); });)},
    {"JX_Elliptic2_85", SCALAR(floatnum k = D, a = D; intnum t = I; floatnum r; c.RunScalar([&] { JX_Elliptic2_85(k, a, &r, t); });)},
    {"JX_EllipticJ", SCALAR(floatnum u = D, k = D; floatnum cn, sn, dn, phi; c.RunScalar([&] { JX_EllipticJ(u, k, &cn, &sn, &dn, &phi); });)},
    {"JX_ParabolicCylinder", SCALAR(floatnum x = D, r0 = D; floatnum r; c.RunScalar([&] { JX_ParabolicCylinder(x, r0, &r); });)});
