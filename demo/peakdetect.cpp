#include "kestrel/peakdetect.h"

#include <cstdio>

#include "Demo.h"
#include "kestrel/transform.h"
#include "kestrel/windows.h"
#include "quillon_host.h"
#include "signalgen_demo.h"

namespace {

typedef errnum (*SpectrumFn)(FlNum1DH, yvfft_table***);

// Finds the two tones of the test signal as the peaks of its Hann-windowed power
// spectrum, fed to PeakD in two blocks; each peak is the vertex of the quadratic
// fitted to Span bins, so its location falls between bins.
void Run(void* lib)
{
    const int32 n = 256;
    FlNum1DH x = demo::TestSignal(lib, n);
    WindowConst wc{};
    errnum err = demo::Entry<decltype(&ScaledWinH)>(lib, "ScaledWinH")(x, 1, 0.0, &wc);
    yvfft_table** slot = nullptr;
    if (err == 0) err = demo::Entry<SpectrumFn>(lib, "SpectrumH")(x, &slot);
    std::printf("Hann-windowed power spectrum of the two-tone signal (code %d)\n", err);
    auto peakD = demo::Entry<decltype(&PeakD)>(lib, "PeakD");
    auto array = [] { return static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0)); };
    FlNum1DH loc = array(), ampl = array(), d2 = array(), state = array(), block = array();
    PEAKINT st{};
    const int32 half = n / 2 + 1, first = 70;
    std::printf("PeakD, Span 5, threshold 0.01, bins 0..%d in blocks of %d and %d:\n", half - 1, first, half - first);
    for (int b = 0; b < 2; ++b) {
        const int32 from = b == 0 ? 0 : first, len = b == 0 ? first : half - first;
        qhFreeArray(block);
        block = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, len));
        for (int32 k = 0; k < len; ++k) (*block)->elt[k] = (*x)->elt[from + k];
        PEAKAPP app{block, 0.01, 5, 0, loc, ampl, d2, 0, b == 0 ? 1 : 4};
        errnum e = peakD(&app, &st, &state, &err);
        std::printf("  block %d (code %d): %d peak(s)\n", b, e, app.NPeaks);
        for (int32 i = 0; i < app.NPeaks; ++i)
            std::printf("    bin %.3f  power %.5f  second derivative %.5f\n", (*loc)->elt[i], (*ampl)->elt[i],
                        (*d2)->elt[i]);
    }
    std::printf("  (tones at bins 20 and 45, of power 0.25 and 0.0625 on their bins: the fitted vertex\n"
                "   lies lower, the quadratic spanning the window's main lobe)\n");
    for (FlNum1DH h : {loc, ampl, d2, state, block, x}) qhFreeArray(h);
}

}  // namespace

DEMO_SECTION("32 peak detection", Run);
