#include "kestrel/windows.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Demo.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "signalgen_demo.h"

namespace {

typedef errnum (*SpectrumFn)(FlNum1DH, yvfft_table***);

// Windows the two-tone test signal (Hann, then Kaiser with beta 8.6, each scaled
// to unit coherent gain so that tone powers read as without a window), prints the
// window's constants and the strongest bins of its power spectrum.
void Run(void* lib)
{
    const int32 n = 256;
    auto scaled = demo::Entry<decltype(&ScaledWinH)>(lib, "ScaledWinH");
    auto spectrum = demo::Entry<SpectrumFn>(lib, "SpectrumH");
    const struct {
        const char* name;
        intnum code;
        floatnum para;
    } wins[] = {{"Hann", 1, 0.0}, {"Kaiser, beta 8.6", 60, 8.6}};
    std::printf("test signal: cos(2pi 20t/256) + 0.5 sin(2pi 45t/256) + noise, 256 samples\n");
    for (const auto& w : wins) {
        FlNum1DH x = demo::TestSignal(lib, n);
        WindowConst c{};
        errnum err = scaled(x, w.code, w.para, &c);
        std::printf("%s (code %d): coherent gain %.6f, ENBW %.6f bins\n", w.name, err, c.coherentgain, c.enbw);
        yvfft_table** slot = nullptr;
        err = spectrum(x, &slot);
        std::vector<int> bins(n / 2 + 1);
        for (int k = 0; k <= n / 2; ++k) bins[k] = k;
        std::partial_sort(bins.begin(), bins.begin() + 4, bins.end(),
                          [&](int a, int b) { return (*x)->elt[a] > (*x)->elt[b]; });
        std::printf("  SpectrumH (code %d), strongest bins:", err);
        for (int i = 0; i < 4; ++i) std::printf("  %d: %.4f", bins[i], (*x)->elt[bins[i]]);
        std::printf("\n");
        qhFreeArray(x);
    }
    std::printf("  (scaled to unit coherent gain, a tone on a bin keeps A^2/4 there; its neighbours\n"
                "   hold the rest of the main lobe)\n");
}

}  // namespace

DEMO_SECTION("31 windows", Run);
