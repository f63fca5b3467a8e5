// FIR design: an equiripple lowpass and differentiator with Parks, and a narrow-band
// lowpass designed as an interpolated pair and run on an impulse.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Demo.h"
#include "kestrel/filters.h"
#include "quillon_host.h"

namespace {

typedef errnum (*ParksFn)(intnum*, floatnum*, BP1DH, intnum*, FlNum1DH, floatnum*, intnum*, errnum*);
typedef errnum (*CoefFn)(floatnum*, floatnum*, floatnum*, floatnum*, floatnum*, floatnum*, intnum*, CoefClust*,
                         errnum*);
typedef errnum (*FiltFn)(FlNum1DH, CoefClust*, FlNum1DH, errnum*);

FlNum1DH Empty() { return static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0)); }

// Runs one Parks design and prints its taps. n and kind are copies, so passing their addresses on
// cannot change the caller's values.
void Design(ParksFn parks, const char* what, intnum n, intnum kind, const ZEBBandParams* b, int32 nb)
{
    // Allocates the header and nb band records in one block, because the records follow the size
    // field directly.
    BP1D* bp = static_cast<BP1D*>(std::calloc(1, sizeof(BP1D) + nb * sizeof(ZEBBandParams)));
    bp->dimSize = nb;
    for (int32 i = 0; i < nb; ++i) bp->elt[i] = b[i];
    FlNum1DH c = Empty();
    floatnum fs = 1, ripple = 0;
    intnum iter = 0;
    errnum err = 0;
    // The address of the local pointer bp serves as the handle.
    parks(&n, &fs, &bp, &kind, c, &ripple, &iter, &err);
    std::printf("%s: %d taps, deviation %.6g (code %d)\n  ", what, (*c)->dimSize, ripple, err);
    for (int32 i = 0; i < (*c)->dimSize; ++i) std::printf(" %.6f", (*c)->elt[i]);
    std::printf("\n");
    qhFreeArray(c);
    // The block came from calloc, so it goes back through free and not qhFreeArray.
    std::free(bp);
}

void Run(void* lib)
{
    auto parks = demo::Entry<ParksFn>(lib, "Parks");
    auto coef = demo::Entry<CoefFn>(lib, "FIRNarrowCoef_head");
    auto filt = demo::Entry<FiltFn>(lib, "FIRnarrowFilter_head");

    // The first three numbers of a record are the wanted value and the band's two edges: 1 over
    // 0-0.2, then 0 over 0.3-0.5.
    const ZEBBandParams lowpass[2] = {{1, 0, 0.2, 1}, {0, 0.3, 0.5, 1}};
    Design(parks, "Parks lowpass 0-0.2 / 0.3-0.5 (fs 1)", 15, 0, lowpass, 2);
    const ZEBBandParams diff[1] = {{1, 0, 0.4, 1}};
    // With 11 antisymmetric taps the middle one is zero, and so is the response at half the
    // sampling rate; the band therefore stops at 0.4.
    Design(parks, "Parks differentiator to 0.4 (antisymmetric)", 11, 1, diff, 1);

    // Narrow lowpass at fsr 1000: pass to 10, stop from 12, 1 % ripple, 60 dB.
    CoefClust k = {0, 0, Empty(), Empty()};
    // The transition is 2 Hz in 1000, or 0.002. By Kaiser's estimate a single direct filter would
    // need about (50 - 13) / (14.6 * 0.002) = 1267 taps, which is why a pair is used.
    floatnum fsr = 1000, fp = 10, fs = 12, fc = 0, rp = 0.01, ar = 60;
    intnum type = 0;
    errnum err = 0;
    coef(&fsr, &fp, &fs, &fc, &rp, &ar, &type, &k, &err);
    std::printf("FIRNarrowCoef_head lowpass 10/12 Hz at 1 kHz: type %d, interp %d, %d model + %d interpolation "
                "taps (code %d)\n",
                k.fltType, k.interp, (*k.McoefH)->dimSize, (*k.IcoefH)->dimSize, err);
    FlNum1DH x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 1)), y = Empty();
    (*x)->elt[0] = 1;
    // The input is one sample of height 1, so y is the impulse response of the whole pair.
    filt(x, &k, y, &err);
    double sum = 0, peak = 0;
    for (int32 i = 0; i < (*y)->dimSize; ++i) {
        // The sum of an impulse response is the gain at zero frequency, which should be near 1 for
        // this lowpass.
        sum += (*y)->elt[i];
        peak = std::fmax(peak, std::fabs((*y)->elt[i]));
    }
    std::printf("  impulse response: %d values, DC gain %.6f, peak tap %.6f (code %d)\n", (*y)->dimSize, sum, peak,
                err);
    // The coefficient arrays belong to the cluster k and are freed here through its members.
    for (FlNum1DH h : {k.McoefH, k.IcoefH, x, y}) qhFreeArray(h);
}

}  // namespace

DEMO_SECTION("61 FIR design", Run);
