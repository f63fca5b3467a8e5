// The block-wise peak detector (qxPeakD, Span 21, 2^20 samples of a noisy two-tone
// signal, in one block and in 64 blocks) beside its own floor: the three dot products
// per window through cblas_ddot with the same operator. The counter vs_ddot is the
// detector's time over the bare fits'.
#include <benchmark/benchmark.h>
#include <cblas.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "Timing.h"
#include "peakDetector/PeakDetector.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

constexpr int kN = 1 << 20, kSpan = 21;

std::vector<double> Signal()
{
    std::vector<double> y(kN);
    unsigned s = 12345;
    for (int k = 0; k < kN; ++k) {
        s = s * 1103515245u + 12345u;
        y[k] = std::sin(0.0123 * k) + 0.3 * std::sin(0.071 * k) + 0.05 * ((s >> 8) / 16777216.0 - 0.5);
    }
    return y;
}

struct Detection {
    std::vector<double> y = Signal(), state = std::vector<double>(5 * kSpan + 3);
    int blocks;
    int peaks = 0;
    explicit Detection(int b) : blocks(b) {}
    void Run()
    {
        PEAKINT st{};
        const int len = kN / blocks;
        for (int b = 0; b < blocks; ++b) {
            QX_PEAKAPP app{};
            app.NewData = y.data() + size_t(b) * len;
            app.nData = len;
            app.Threshold = -10;
            app.Span = kSpan;
            app.PeakType = 0;
            app.OperationMode = (b == 0 ? 1 : 0) | (b == blocks - 1 ? 4 : 0);
            if (qxPeakD(&app, &st, state.data()) == 0) peaks += app.NPeaks;
            FreePeakBuffers(&app);
        }
    }
};

struct BareFits {
    std::vector<double> y = Signal(), A = std::vector<double>(3 * kSpan * 3);
    double sink = 0;
    BareFits() { FillLSFMtrx(A.data(), kSpan, 3); }
    void Run()
    {
        for (int i = 0; i + kSpan <= kN; ++i) {
            const double* w = y.data() + i;
            sink += cblas_ddot(kSpan, A.data(), 1, w, 1) + cblas_ddot(kSpan, A.data() + kSpan, 1, w, 1) +
                    cblas_ddot(kSpan, A.data() + 2 * kSpan, 1, w, 1);
        }
    }
};

void BM_PeakD(benchmark::State& st)
{
    Detection d((int)st.range(0));
    BareFits f;
    for (auto _ : st) {
        d.Run();
        benchmark::ClobberMemory();
    }
    const double mine = kbench::BestTime<Detection, &Detection::Run>(d, 1 << 22);
    const double bare = kbench::BestTime<BareFits, &BareFits::Run>(f, 1 << 22);
    st.counters["vs_ddot"] = mine / bare;
    st.SetItemsProcessed(st.iterations() * kN);
}
BENCHMARK(BM_PeakD)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
