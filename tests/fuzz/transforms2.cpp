// Transforms beyond the FFT front ends: chirp-Z, DCT/DST, Hilbert, Hartley and Zak.
// Bounded cost: the direct chirp-Z sum (n times samples) and the inverse chirp-Z
// (quadratic in n) keep n and samples below 2^11; the Zak transform costs M FFTs of
// fft_len plus M times out_len, so M stays below 2^10 and the others below 2^12,
// except for pairs whose product N the library must refuse.
#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>
#include <utility>

#include "Fuzz.h"
#include "kestrel/transform.h"

namespace {
using kfuzz::Call;

#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

complexnum Cx(Call& c)
{
    complexnum z;
    z.re = c.in().Double();
    z.im = c.in().Double();
    // Points on the unit circle now and then: the usual spirals.
    if ((c.in().U8() & 3) == 3) {
        double t = c.in().Double();
        z.re = std::cos(t);
        z.im = std::sin(t);
    }
    return z;
}

intnum Algorithm(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 7) == 7 ? c.in().Int() : (k & 1);
}

const int32_t kQuadraticCap = 1 << 11;
// The 1-D DCT/DST run a real transform of up to twice their length, the Hilbert transforms a
// forward and an inverse one: at 2^20 (a large prime) a call under the fuzz build's
// instrumentation took 6-13 s, too near the per-input limit with eight calls an input; 2^18
// still reaches every length class of the engine.
const int32_t kLongCap = (1 << 18) + 1;

template <class Block>
void Forward(Call& c, errnum (*f)(Block**, complexnum*, complexnum*, sizenum, intnum, CxNum1DH))
{
    intnum alg = Algorithm(c);
    int32_t cap = alg == 1 ? (1 << 20) + 1 : kQuadraticCap;
    auto x = c.In1D<Block>(cap);
    complexnum A = Cx(c), W = Cx(c);
    sizenum samples = c.in().CountOrBad(cap);
    CxNum1DH y;
    if constexpr (std::is_same<Block, CxFlNum1D>::value)
        y = c.Out1D<CxFlNum1D>(x);
    else
        y = c.Out1D<CxFlNum1D>();
    c.Run([&] { return f(x, &A, &W, samples, alg, y); });
}

// 2-D transform sizes: each axis a count (0 and negatives mean the input's) with
// the product at most 2^20, or a pair the library must refuse.
std::pair<int32_t, int32_t> Dims(FlNum2D** x)
{
    return (x && *x) ? std::make_pair((*x)->rows, (*x)->cols) : std::make_pair(0, 0);
}

void Sizes2D(Call& c, int32_t xRows, int32_t xCols, int32_t* r, int32_t* s)
{
    static const int32_t kOdd[][2] = {{INT32_MAX, INT32_MAX}, {65536, 65536}, {-1, 8}, {8, INT32_MIN}, {0, 0}, {1 << 20, 4096}};
    uint8_t k = c.in().U8();
    if ((k & 7) == 7) {
        *r = kOdd[(k >> 3) % 6][0];
        *s = kOdd[(k >> 3) % 6][1];
        return;
    }
    *r = c.in().Count(1 << 12);
    *s = c.in().Count(1 << 12);
    while (static_cast<int64_t>(*r) * *s > (1 << 20)) (*r > *s ? *r : *s) /= 2;
    // A size below 1 takes the input's own: keep the output that gives within bounds too
    // (4096 rows over a 65536-column input asked for 2 GB, past the fuzzer's memory limit).
    if (*r < 1 && *s > 0 && static_cast<int64_t>(xRows) * *s > (1 << 20)) *s = std::max(1, (1 << 20) / std::max(1, xRows));
    if (*s < 1 && *r > 0 && static_cast<int64_t>(xCols) * *r > (1 << 20)) *r = std::max(1, (1 << 20) / std::max(1, xCols));
}

// Zak parameters.
void ZakSizes(Call& c, sizenum* M, sizenum* L, sizenum* outLen)
{
    static const int32_t kOdd[][2] = {{INT32_MAX, 2}, {65536, 65537}, {-1, 8}, {8, INT32_MIN}, {0, 4}, {4, 0}, {46341, 46341}};
    uint8_t k = c.in().U8();
    if ((k & 7) == 7) {
        *M = kOdd[(k >> 3) % 7][0];
        *L = kOdd[(k >> 3) % 7][1];
    } else {
        *M = c.in().CountOrBad(1 << 10);
        *L = c.in().CountOrBad(1 << 12);
    }
    *outLen = c.in().CountOrBad(1 << 12);
}

template <class Block>
void Zak(Call& c, errnum (*f)(Block**, sizenum, sizenum, sizenum, sizenum, CxNum1DH, yvfft_table***))
{
    auto x = c.In1D<Block>();
    sizenum M, L, outLen;
    ZakSizes(c, &M, &L, &outLen);
    sizenum index = I;
    CxNum1DH y;
    if constexpr (std::is_same<Block, CxFlNum1D>::value)
        y = c.Out1D<CxFlNum1D>(x);
    else
        y = c.Out1D<CxFlNum1D>();
    auto t = c.PlanSlot();
    c.Run([&] { return f(x, M, L, index, outLen, y, t); });
}

}  // namespace

KFUZZ_REGISTER(
    {"ChirpZT_head", ENTRY(Forward<FlNum1D>(c, ChirpZT_head);)},
    {"CxChirpZT_head", ENTRY(Forward<CxFlNum1D>(c, CxChirpZT_head);)},
    {"InvChirpZT_head", ENTRY(auto x = c.In1D<CxFlNum1D>(kQuadraticCap); complexnum A = Cx(c), W = Cx(c);
                              sizenum n = c.in().CountOrBad(kQuadraticCap); auto y = c.Out1D<CxFlNum1D>(x);
                              c.Run([&] { return InvChirpZT_head(x, &A, &W, n, y); });)},
    {"DCT_1DH", ENTRY(auto x = c.In1D<FlNum1D>(kLongCap); auto y = c.Out1D<FlNum1D>(x); sizenum n = c.in().CountOrBad(kLongCap);
                      auto t = c.PlanSlot(); c.Run([&] { return DCT_1DH(x, y, n, t); });)},
    {"InvDCT_1DH", ENTRY(auto x = c.In1D<FlNum1D>(kLongCap); auto y = c.Out1D<FlNum1D>(x); auto t = c.PlanSlot();
                         c.Run([&] { return InvDCT_1DH(x, y, t); });)},
    {"DST_1DH", ENTRY(auto x = c.In1D<FlNum1D>(kLongCap); auto y = c.Out1D<FlNum1D>(x); sizenum n = c.in().CountOrBad(kLongCap);
                      auto t = c.PlanSlot(); c.Run([&] { return DST_1DH(x, y, n, t); });)},
    {"InvDST_1DH", ENTRY(auto x = c.In1D<FlNum1D>(kLongCap); auto y = c.Out1D<FlNum1D>(x); auto t = c.PlanSlot();
                         c.Run([&] { return InvDST_1DH(x, y, t); });)},
    {"DCT_2DH", ENTRY(auto x = c.In2D<FlNum2D>(); auto y = c.Out2D<FlNum2D>(x); sizenum r, s;
                      Sizes2D(c, Dims(x).first, Dims(x).second, &r, &s);
                      auto t1 = c.PlanSlot(); auto t2 = c.PlanSlot(); c.Run([&] { return DCT_2DH(x, y, r, s, t1, t2); });)},
    {"DST_2DH", ENTRY(auto x = c.In2D<FlNum2D>(); auto y = c.Out2D<FlNum2D>(x); sizenum r, s;
                      Sizes2D(c, Dims(x).first, Dims(x).second, &r, &s);
                      auto t1 = c.PlanSlot(); auto t2 = c.PlanSlot(); c.Run([&] { return DST_2DH(x, y, r, s, t1, t2); });)},
    {"InvDCT_2DH", ENTRY(auto x = c.In2D<FlNum2D>(); auto y = c.Out2D<FlNum2D>(x); auto t1 = c.PlanSlot();
                         auto t2 = c.PlanSlot(); c.Run([&] { return InvDCT_2DH(x, y, t1, t2); });)},
    {"InvDST_2DH", ENTRY(auto x = c.In2D<FlNum2D>(); auto y = c.Out2D<FlNum2D>(x); auto t1 = c.PlanSlot();
                         auto t2 = c.PlanSlot(); c.Run([&] { return InvDST_2DH(x, y, t1, t2); });)},
    {"FastHilbertTransformH", ENTRY(auto x = c.InOut1D<FlNum1D>(kLongCap); auto t = c.PlanSlot();
                                    c.Run([&] { return FastHilbertTransformH(x, t); });)},
    {"InvFastHilbertTransformH", ENTRY(auto x = c.InOut1D<FlNum1D>(kLongCap); auto t = c.PlanSlot();
                                       c.Run([&] { return InvFastHilbertTransformH(x, t); });)},
    {"FHTH", ENTRY(auto x = c.InOut1D<FlNum1D>(); auto t = c.PlanSlot(); c.Run([&] { return FHTH(x, t); });)},
    // InvFHTH alone leaves its array as it was when the plan cannot be had (-20001);
    // every other error empties it.
    {"InvFHTH", ENTRY(auto x = c.In1D<FlNum1D>(); auto t = c.PlanSlot(); errnum rc = c.Run([&] { return InvFHTH(x, t); });
                      if (rc < 0 && rc != -20001 && x && (*x)->dimSize != 0) kfuzz::Fail("InvFHTH kept its array after an error");)},
    {"CxDZTH", ENTRY(Zak<CxFlNum1D>(c, CxDZTH);)},
    {"ReDZTH", ENTRY(Zak<FlNum1D>(c, ReDZTH);)});
