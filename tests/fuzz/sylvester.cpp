// Sylvester and Lyapunov equations: coefficient matrices in, the right-hand side
// rewritten in place by the solution (emptied on an error), scale and perturbed out.
// Singular equations reach the dense least-squares system, whose cost grows as the
// cube of m n (n^2): the sides stay at 24 (Sylvester) and 30 (Lyapunov), which still
// takes complex Lyapunov equations past their dense limit into block substitution.
#include "Fuzz.h"
#include "kestrel/linalg.h"

namespace {
using kfuzz::Call;

#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

constexpr int64_t kSylElems = 24 * 24;
constexpr int32_t kSylSide = 24;
constexpr int64_t kLyaElems = 30 * 30;
constexpr int32_t kLyaSide = 30;

// The right-hand side, rewritten in place: checked as an output.
template <class Block>
Block** InOut2D(Call& c, int64_t cap, int32_t side)
{
    Block** h = c.In2D<Block>(cap, side);
    if (h) c.MarkOutput(h);
    return h;
}

}  // namespace

KFUZZ_REGISTER(
    {"Sylvester81_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kSylElems, kSylSide); auto b = c.In2D<FlNum2D>(kSylElems, kSylSide);
           auto x = InOut2D<FlNum2D>(c, kSylElems, kSylSide); intnum oa = I, ob = I, s = I, t = I;
           floatnum sc; intnum p; c.Run([&] { return Sylvester81_head(a, b, x, oa, ob, s, t, &sc, &p); });)},
    {"Sylvester_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kSylElems, kSylSide); auto b = c.In2D<FlNum2D>(kSylElems, kSylSide);
           auto x = InOut2D<FlNum2D>(c, kSylElems, kSylSide); intnum oa = I, ob = I, s = I;
           floatnum sc; intnum p; c.Run([&] { return Sylvester_head(a, b, x, oa, ob, s, &sc, &p); });)},
    {"CxSylvester81_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kSylElems, kSylSide); auto b = c.In2D<CxFlNum2D>(kSylElems, kSylSide);
           auto x = InOut2D<CxFlNum2D>(c, kSylElems, kSylSide); intnum oa = I, ob = I, s = I, t = I;
           floatnum sc; intnum p; c.Run([&] { return CxSylvester81_head(a, b, x, oa, ob, s, t, &sc, &p); });)},
    {"CxSylvester_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kSylElems, kSylSide); auto b = c.In2D<CxFlNum2D>(kSylElems, kSylSide);
           auto x = InOut2D<CxFlNum2D>(c, kSylElems, kSylSide); intnum oa = I, ob = I, s = I;
           floatnum sc; intnum p; c.Run([&] { return CxSylvester_head(a, b, x, oa, ob, s, &sc, &p); });)},
    {"Lyapunov85_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kLyaElems, kLyaSide); auto x = InOut2D<FlNum2D>(c, kLyaElems, kLyaSide);
           intnum t = I, e = I; floatnum sc; c.Run([&] { return Lyapunov85_head(a, x, t, e, &sc); });)},
    {"Lyapunov_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kLyaElems, kLyaSide); auto x = InOut2D<FlNum2D>(c, kLyaElems, kLyaSide);
           intnum t = I; floatnum sc; c.Run([&] { return Lyapunov_head(a, x, t, &sc); });)},
    {"CxLyapunov85_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kLyaElems, kLyaSide);
           auto x = InOut2D<CxFlNum2D>(c, kLyaElems, kLyaSide); intnum t = I, e = I; floatnum sc;
           c.Run([&] { return CxLyapunov85_head(a, x, t, e, &sc); });)},
    {"CxLyapunov_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kLyaElems, kLyaSide);
           auto x = InOut2D<CxFlNum2D>(c, kLyaElems, kLyaSide); intnum t = I; floatnum sc;
           c.Run([&] { return CxLyapunov_head(a, x, t, &sc); });)});
