// Windowless FIR design: the ideal brick-wall impulse responses truncated to the
// requested number of taps.
#include <cmath>

#include "filters/Smoothing.h"
#include "utility/ErrorCodes.h"

namespace {

enum : intnum { kLowpass = 0, kHighpass = 1, kBandpass = 2, kBandstop = 3 };

constexpr floatnum kPi = 3.141592653589793;
constexpr floatnum kTwoPi = 6.283185307179586;

// Fills coef[k] = coef[n-1-k] = sign * (sin(wh*d) - sin(wl*d)) / (pi*d), d = k - (n-1)/2,
// for both band edges' phases stepped from -w(n-1)/2 by w per tap pair and the
// divisor stepped from -pi(n-1)/2 by pi; wl = 0 drops the lower edge. The middle tap
// of an odd count is `middle`.
void Fill(floatnum wl, floatnum wh, floatnum sign, floatnum middle, sizenum n, floatnum* coef)
{
    const floatnum ctr = (n - 1) * 0.5;
    floatnum pl = -wl * ctr, ph = -wh * ctr, div = -kPi * ctr;
    for (sizenum k = 0; k < (n >> 1); ++k) {
        const floatnum lo = wl == 0.0 ? 0.0 : std::sin(pl);
        const floatnum v = sign * (std::sin(ph) - lo) / div;
        coef[k] = v;
        coef[n - 1 - k] = v;
        pl += wl;
        ph += wh;
        div += kPi;
    }
    if (n & 1) coef[n >> 1] = middle;
}

// 0 >= v so that a NaN passes, as the cut-off tests above do.
bool NotPositive(floatnum v) { return 0.0 >= v; }

}  // namespace

errnum LPFirCoefs(floatnum fs, floatnum fc, sizenum n, floatnum* coef)
{
    if (n <= 0) return kx::kOrderErr;
    if (NotPositive(fs) || NotPositive(fc)) return kx::kBandsErr;
    const floatnum w = kTwoPi * fc / fs;
    Fill(0.0, w, 1.0, w / kPi, n, coef);
    return 0;
}

errnum HPFirCoefs(floatnum fs, floatnum fc, sizenum n, floatnum* coef)
{
    if (n <= 0) return kx::kOrderErr;
    if (NotPositive(fs) || NotPositive(fc)) return kx::kBandsErr;
    if ((n & 1) == 0) return kx::kMustBeOddErr;  // a highpass needs its middle tap
    const floatnum w = kTwoPi * fc / fs;
    Fill(0.0, w, -1.0, 1.0 - w / kPi, n, coef);
    return 0;
}

errnum BPFirCoefs(floatnum fs, floatnum fl, floatnum fh, sizenum n, floatnum* coef)
{
    if (n <= 0) return kx::kOrderErr;
    if (NotPositive(fs) || NotPositive(fl) || NotPositive(fh) || fl >= fh) return kx::kBandsErr;
    const floatnum wl = kTwoPi * fl / fs, wh = kTwoPi * fh / fs;
    Fill(wl, wh, 1.0, (wh - wl) / kPi, n, coef);
    return 0;
}

errnum BSFirCoefs(floatnum fs, floatnum fl, floatnum fh, sizenum n, floatnum* coef)
{
    if (n <= 0) return kx::kOrderErr;
    if (NotPositive(fs) || NotPositive(fl) || NotPositive(fh) || fl >= fh) return kx::kBandsErr;
    if ((n & 1) == 0) return kx::kMustBeOddErr;
    const floatnum wl = kTwoPi * fl / fs, wh = kTwoPi * fh / fs;
    Fill(wl, wh, -1.0, 1.0 - (wh - wl) / kPi, n, coef);
    return 0;
}

errnum qxFIRCoef(intnum type, floatnum fs, floatnum fl, floatnum fh, sizenum taps, floatnum* coef)
{
    if (type < kLowpass || type > kBandstop) return kx::kSelectorErr;
    // lowpass and highpass have one edge: fh is set where it passes the tests below
    if (type == kLowpass || type == kHighpass) fh = (fs / 2 + fl) / 2;
    if (taps <= 0) return kx::kOrderErr;
    if (fl > fs * 0.5 || fh > fs * 0.5) return kx::kCutoffErr;
    switch (type) {
    case kLowpass: return LPFirCoefs(fs, fl, taps, coef);
    case kHighpass: return HPFirCoefs(fs, fl, taps, coef);
    case kBandpass: return BPFirCoefs(fs, fl, fh, taps, coef);
    default: return BSFirCoefs(fs, fl, fh, taps, coef);
    }
}
