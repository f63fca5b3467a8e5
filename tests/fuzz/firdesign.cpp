// FIR design: equiripple bands in, taps and deviation out; narrow-band designs into a
// host cluster, and real and complex signals filtered with it (with clusters both
// designed and taken from the input as they stand).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Fuzz.h"
#include "kestrel/filters.h"
#include "quillon_host.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define D c.in().Double()
#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Designs cost about passes x 16 M^2: lengths stay at 1024 taps, and the narrow-band
// transition at 2 % of the sampling rate (its loops grow lengths until the ripple is
// met, each step a full design).
constexpr int32_t kTaps = 1024;

struct Bands {
    BP1D* p = nullptr;
    BP1D** h = nullptr;
    bool infinite = false;
    explicit Bands(Call& c)
    {
        int32_t n = c.in().Count(48);
        p = static_cast<BP1D*>(std::calloc(1, sizeof(BP1D) + (n + 1) * sizeof(ZEBBandParams)));
        p->dimSize = n;
        for (int32_t b = 0; b < n; ++b) {
            ZEBBandParams& z = p->elt[b];
            z = {c.in().Double(), c.in().Double(), c.in().Double(), c.in().Double()};
            // Mostly a plausible layout: increasing edges in [0, 0.5] of fs = 1.
            if (c.in().Bool()) {
                z.fLow = (b + std::fabs(std::fmod(z.fLow, 0.4))) / (2.0 * n);
                z.fHigh = (b + 0.5 + std::fabs(std::fmod(z.fHigh, 0.5))) / (2.0 * n);
                if (b == 0 && c.in().Bool()) z.fLow = 0;
                if (b == n - 1 && c.in().Bool()) z.fHigh = 0.5;
                z.amplitude = std::fabs(std::fmod(z.amplitude, 2.0));
                z.wRipple = 0.1 + std::fabs(std::fmod(z.wRipple, 10.0));
            }
            infinite = infinite || std::isinf(z.amplitude) || std::isinf(z.fLow) || std::isinf(z.fHigh) ||
                       std::isinf(z.wRipple);
        }
        h = c.in().U8() == 255 ? nullptr : &p;
    }
    ~Bands() { std::free(p); }
};

// A narrow-band request with the transition and ripples held to affordable designs.
struct Request {
    floatnum fsr, fp, fs, fc, rp, Ar;
    intnum type;
    explicit Request(Call& c) : fsr(D), fp(D), fs(D), fc(D), rp(D), Ar(D), type(I)
    {
        if (c.in().Bool()) {
            fsr = 1000.0;
            fp = std::fabs(std::fmod(fp, 500.0));
            fs = std::fabs(std::fmod(fs, 500.0));
            fc = std::fabs(std::fmod(fc, 500.0));
            type = type & 3;
        }
        if (std::isfinite(fsr) && std::isfinite(fp) && std::isfinite(fs) && std::fabs(fs - fp) < 0.02 * std::fabs(fsr))
            fs = fp + (fs >= fp ? 0.02 : -0.02) * std::fabs(fsr);
        if (std::isfinite(rp) && rp != 0.0) rp = std::fmin(std::fmax(std::fabs(rp), 1e-4), 0.5);
        if (std::isfinite(Ar)) Ar = std::fmod(Ar, 120.0);
    }
};

// The narrow-band filter's output has (Mtaps - 1) * interp + n + Itaps - 1 samples, which
// a valid cluster can make 10^8 long (over a gigabyte and 20 s a call under the fuzz
// build): interp is lowered to keep it within 2^22 where it would have fitted a host
// array, so lengths beyond 32 bits still reach the library's refusal.
template <class H>
void CapNarrowOutput(CoefClust& k, H x)
{
    const int64_t n = kfuzz::Elements(x), m = kfuzz::Elements(k.McoefH), it = kfuzz::Elements(k.IcoefH);
    const int64_t cap = 1 << 22;
    if (n < 1 || m < 2 || k.interp < 2) return;
    const int64_t len = (m - 1) * k.interp + n + it - 1;
    if (len > cap && len <= INT32_MAX) k.interp = (intnum)std::max<int64_t>(2, (cap - n - it + 1) / (m - 1));
}

}  // namespace

KFUZZ_REGISTER(
    {"Parks", ENTRY(intnum n = c.in().Count(kTaps); if (c.in().Bool()) n = -n; floatnum fs = c.in().Bool() ? 1.0 : D;
                    Bands bp(c); intnum kind = c.in().U8() % 4; intnum iter = c.in().U8() % 120 - 5;
                    auto out = c.Out1D<FlNum1D>(); floatnum ripple; errnum err;
                    // Infinite values are refused with the outputs as they were.
                    const bool untouched = std::isinf(fs) || bp.infinite;
                    c.Run([&] {
                        errnum rc = Parks(&n, &fs, bp.h, &kind, out, &ripple, &iter, &err);
                        return untouched ? 0 : Worst(rc == 2 ? 0 : rc, err);
                    });)},
    {"FIRNarrowCoef_head", ENTRY(Request r(c); CoefClust k{I, I, c.Out1D<FlNum1D>(), c.Out1D<FlNum1D>()}; errnum err;
                                 c.Run([&] {
                                     return Worst(FIRNarrowCoef_head(&r.fsr, &r.fp, &r.fs, &r.fc, &r.rp, &r.Ar,
                                                                     &r.type, &k, &err),
                                                  err);
                                 });)},
    {"FIRnarrowFilter_head",
     ENTRY(Request r(c); CoefClust k{0, 0, c.In1D<FlNum1D>(1 << 10), c.In1D<FlNum1D>(1 << 10)};
           if (c.in().Bool()) { errnum e; FIRNarrowCoef_head(&r.fsr, &r.fp, &r.fs, &r.fc, &r.rp, &r.Ar, &r.type, &k, &e); }
           else { k.fltType = I; k.interp = c.in().Bool() ? c.in().Count(64) : I; }
           auto x = c.In1D<FlNum1D>(1 << 16); CapNarrowOutput(k, x);
           auto y = c.Out1D<FlNum1D>(c.in().Bool() ? x : nullptr); errnum err;
           // A malformed cluster or a shared output is refused before yH is touched.
           c.KeepsOutputsOn({-20031});
           c.Run([&] {
               errnum rc = FIRnarrowFilter_head(x, &k, y, &err);
               return kfuzz::Elements(x) > 0 ? Worst(rc, err) : 0;
           });)},
    {"CxSigFIRnarrowFilter_head",
     ENTRY(Request r(c); CoefClust k{0, 0, c.In1D<FlNum1D>(1 << 10), c.In1D<FlNum1D>(1 << 10)};
           if (c.in().Bool()) { errnum e; FIRNarrowCoef_head(&r.fsr, &r.fp, &r.fs, &r.fc, &r.rp, &r.Ar, &r.type, &k, &e); }
           else { k.fltType = I; k.interp = c.in().Bool() ? c.in().Count(64) : I; }
           auto x = c.In1D<CxFlNum1D>(1 << 16); CapNarrowOutput(k, x);
           auto y = c.Out1D<CxFlNum1D>(c.in().Bool() ? x : nullptr); errnum err;
           c.KeepsOutputsOn({-20031});
           c.Run([&] {
               errnum rc = CxSigFIRnarrowFilter_head(x, &k, y, &err);
               return kfuzz::Elements(x) > 0 ? Worst(rc, err) : 0;
           });)});
