// Transforms: 1-D and 2-D FFT front ends, spectra, and the plan cache's own entry
// points. Plan slots live for the whole input, so later calls reuse a call site's
// plan; the host's clean-ups release them at its end.
#include <climits>
#include <vector>

#include "Fuzz.h"
#include "kestrel/transform.h"
#include "kestrel/yvfft.h"

namespace {
using kfuzz::Call;

// A raw int, used for origins and shift flags, which are therefore not limited to sensible values.
// Lengths go through Length or Lengths2D instead, because they decide how much work a call does.
#define I c.in().Int()
// The argument list is open-ended because declarations such as "sizenum org = I, n = Length(c)"
// contain bare commas.
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Gives the 1-D transforms and create_yvfft_table the same default bound on lengths.
int32_t Length(Call& c) { return c.in().CountOrBad(); }

// 2-D lengths: each axis a count with the product at most 2^20, or a pair whose
// product the library must refuse (beyond int32, or negative).
void Lengths2D(Call& c, int32_t* r, int32_t* s)
{
    // Several products look harmless once cut to 32 bits: 65536 * 65536 and 2^20 * 4096 are both
    // 2^32, which leaves 0, and INT32_MAX squared leaves 1. A check made after a 32-bit
    // multiplication would miss them.
    static const int32_t kBad[][2] = {{65536, 65536}, {INT32_MAX, INT32_MAX}, {-1, 8}, {8, INT32_MIN}, {0, 0}, {1 << 20, 4096}};
    // One byte makes both choices: the low three bits decide whether a kBad pair is used, the
    // upper five which one. For example k = 31 has low bits 7 and 31 >> 3 = 3, so it picks {8,
    // INT32_MIN}.
    uint8_t k = c.in().U8();
    // True for one byte value in eight, so most inputs get lengths that can really be transformed.
    if ((k & 7) == 7) {
        *r = kBad[(k >> 3) % 6][0];
        *s = kBad[(k >> 3) % 6][1];
        // Leaves before the halving loop, which would shrink the oversized pairs to ordinary ones.
        // On the normal path that loop halves the larger axis, or s on a tie, until the product
        // fits: 4096 by 4096 ends as 1024 by 1024.
        return;
    }
    *r = c.in().Count(1 << 12);
    *s = c.in().Count(1 << 12);
    while (static_cast<int64_t>(*r) * *s > (1 << 20)) (*r > *s ? *r : *s) /= 2;
}

// Plans taken through create_yvfft_table, given back at the end of the input.
std::vector<yvfft_table*> gPlans;
// Handles the plans that the destroy_yvfft_table entry has not already given back.
void ReleasePlans()
{
    // Each pointer here is non-null and still live: the create entry stores no nulls, and the
    // destroy entry erases what it destroys.
    for (yvfft_table* t : gPlans) destroy_yvfft_table(t);
    // Without this the next input would start with dangling pointers and destroy them a second
    // time.
    gPlans.clear();
}
// The initializer exists for its side effect, registering the clean-up during static
// initialization; the value itself is not read. It stands after gPlans, which is therefore
// constructed first.
[[maybe_unused]] const int kReleaser = kfuzz::AtInputEnd(ReleasePlans);

}  // namespace

// The 2-D entries take two plan slots, one for rows and one for columns, where the 1-D ones take
// one. Reordering the reads in an entry changes what an existing input decodes to.
KFUZZ_REGISTER(
    {"CxYVFFTH80", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto y = c.Out1D<CxFlNum1D>(x); auto t = c.PlanSlot();
                         sizenum org = I, n = Length(c); intnum sh = I; c.Run([&] { return CxYVFFTH80(x, y, t, org, n, sh); });)},
    {"CxYVFFTH", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto y = c.Out1D<CxFlNum1D>(x); auto t = c.PlanSlot();
                       c.Run([&] { return CxYVFFTH(x, y, t); });)},
    {"InvCxYVFFTH80", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto y = c.Out1D<CxFlNum1D>(x); auto t = c.PlanSlot(); intnum sh = I;
                            c.Run([&] { return InvCxYVFFTH80(x, y, t, sh); });)},
    {"InvCxYVFFTH", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto y = c.Out1D<CxFlNum1D>(x); auto t = c.PlanSlot();
                          c.Run([&] { return InvCxYVFFTH(x, y, t); });)},
    {"ReYVFFTH80", ENTRY(auto x = c.In1D<FlNum1D>(); auto y = c.Out1D<CxFlNum1D>(); auto t = c.PlanSlot();
                         sizenum org = I, n = Length(c); intnum sh = I; c.Run([&] { return ReYVFFTH80(x, y, t, org, n, sh); });)},
    {"ReYVFFTH", ENTRY(auto x = c.In1D<FlNum1D>(); auto y = c.Out1D<CxFlNum1D>(); auto t = c.PlanSlot();
                       c.Run([&] { return ReYVFFTH(x, y, t); });)},
    {"ReYVFFTHCH", ENTRY(auto x = c.In1D<FlNum1D>(); auto y = c.Out1D<FlNum1D>(x); auto t = c.PlanSlot();
                         c.Run([&] { return ReYVFFTHCH(x, y, t); });)},
    {"InvReYVFFTH80", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto y = c.Out1D<FlNum1D>(); auto t = c.PlanSlot(); intnum sh = I;
                            c.Run([&] { return InvReYVFFTH80(x, y, t, sh); });)},
    {"InvReYVFFTH", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto y = c.Out1D<FlNum1D>(); auto t = c.PlanSlot();
                          c.Run([&] { return InvReYVFFTH(x, y, t); });)},
    {"InvReYVFFTHCH", ENTRY(auto x = c.In1D<FlNum1D>(); auto y = c.Out1D<FlNum1D>(x); auto t = c.PlanSlot();
                            c.Run([&] { return InvReYVFFTHCH(x, y, t); });)},
    {"CxFFT2D_H", ENTRY(auto a = c.In2D<CxFlNum2D>(); sizenum orgR = I, orgC = I, r, s; Lengths2D(c, &r, &s); intnum sh = I;
                        auto b = c.Out2D<CxFlNum2D>(a); auto tr = c.PlanSlot(); auto tc = c.PlanSlot();
                        c.Run([&] { return CxFFT2D_H(a, orgR, orgC, r, s, sh, b, tr, tc); });)},
    {"ReFFT2D_H", ENTRY(auto a = c.In2D<FlNum2D>(); sizenum orgR = I, orgC = I, r, s; Lengths2D(c, &r, &s); intnum sh = I;
                        auto b = c.Out2D<CxFlNum2D>(); auto tr = c.PlanSlot(); auto tc = c.PlanSlot();
                        c.Run([&] { return ReFFT2D_H(a, orgR, orgC, r, s, sh, b, tr, tc); });)},
    {"CxInvFFT2D_H", ENTRY(auto a = c.In2D<CxFlNum2D>(); intnum sh = I; auto b = c.Out2D<CxFlNum2D>(a);
                           auto tr = c.PlanSlot(); auto tc = c.PlanSlot(); c.Run([&] { return CxInvFFT2D_H(a, sh, b, tr, tc); });)},
    {"ReInvFFT2D_H", ENTRY(auto a = c.In2D<CxFlNum2D>(); intnum sh = I; auto b = c.Out2D<FlNum2D>();
                           auto tr = c.PlanSlot(); auto tc = c.PlanSlot(); c.Run([&] { return ReInvFFT2D_H(a, sh, b, tr, tc); });)},
    {"SpectrumH", ENTRY(auto x = c.InOut1D<FlNum1D>(); auto t = c.PlanSlot(); c.Run([&] { return SpectrumH(x, t); });)},
    {"CxSpectrumH", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto s = c.Out1D<FlNum1D>(); auto t = c.PlanSlot();
                          c.Run([&] { return CxSpectrumH(x, s, t); });)},
    {"CrossSpectrumH", ENTRY(auto x = c.In1D<FlNum1D>(); auto y = c.In1D<FlNum1D>(); auto z = c.Out1D<CxFlNum1D>();
                             auto t = c.PlanSlot(); c.Run([&] { return CrossSpectrumH(x, y, z, t); });)},
    {"CxCrossSpectrumH", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto y = c.In1D<CxFlNum1D>(); auto z = c.Out1D<CxFlNum1D>(x);
                               auto t = c.PlanSlot(); c.Run([&] { return CxCrossSpectrumH(x, y, z, t); });)},
    {"create_yvfft_table", ENTRY(sizenum n = Length(c); c.Run([&] {
                                     // The plan is created inside Run, like the other library
                                     // calls, but has to outlive the lambda, hence gPlans.
                                     yvfft_table* p = create_yvfft_table(n);
                                     // A null result means no plan was made, so there is nothing
                                     // to give back later.
                                     if (p) gPlans.push_back(p);
                                     // The function returns a pointer and no error code, so a
                                     // refused length counts as a normal outcome.
                                     return 0;
                                 });)},
    {"destroy_yvfft_table", ENTRY(uint8_t k = c.in().U8(); c.Run([&] {
                                      // Gives back a plan this input holds, or null (a no-op).
                                      if (gPlans.empty() || k == 255) {
                                          // The empty test also keeps the modulo below from
                                          // dividing by zero. The value 255 reaches the null call
                                          // even while plans are held.
                                          destroy_yvfft_table(nullptr);
                                      } else {
                                          // The byte wraps onto the plans held: with three of
                                          // them, k = 7 selects index 1.
                                          destroy_yvfft_table(gPlans[k % gPlans.size()]);
                                          // The vector has not changed size since the line above,
                                          // so the same expression names the same element.
                                          // Dropping it keeps ReleasePlans from destroying the
                                          // plan again.
                                          gPlans.erase(gPlans.begin() + k % gPlans.size());
                                      }
                                      // destroy_yvfft_table yields no code to pass on, so both
                                      // branches report 0.
                                      return 0;
                                  });)});
