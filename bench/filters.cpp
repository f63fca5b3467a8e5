// IIR filtering per sample on 10^6 samples: IIR_Filter2 with eight second-order and
// with four fourth-order stages, IIR_Filter of order 8; scipy.signal (sosfilt,
// chained lfilter, lfilter) timed on the same data by bench/filters_scipy.py in the
// same run, and the ratio printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Timing.h"
#include "kestrel/filters.h"
#include "quillon_host.h"

namespace {

constexpr int kN = 1000000;

// Eight stable second-order sections, a0 = 1 implied.
const double kSos2A[16] = {-1.60, 0.81, -1.20, 0.64, -0.40, 0.49, 0.30, 0.36,
                           0.90,  0.25, -1.80, 0.90, 1.10, 0.50,  -0.10, 0.09};
// Three numerator coefficients per section against two in kSos2A, where the leading 1 is left out:
// section k is kSos2B[3k..3k+2] with kSos2A[2k..2k+1].
const double kSos2B[24] = {0.3, 0.6, 0.3, 0.5, -0.2, 0.5, 1.0, 0.4, 1.0, 0.2, 0.1, 0.2,
                           0.7, -0.7, 0.7, 0.1, 0.2, 0.1, 0.9, 0.3, 0.9, 0.4, -0.4, 0.4};

// Pairs of the sections above multiplied out: four fourth-order stages.
std::vector<double> Mul(const double* p, const double* q)
{
    // Convolves two coefficient triples, giving five. For the first two denominators, (1, -1.6,
    // 0.81) and (1, -1.2, 0.64), the result is 1, -2.8, 3.37, -1.996, 0.5184.
    return {p[0] * q[0], p[0] * q[1] + p[1] * q[0], p[0] * q[2] + p[1] * q[1] + p[2] * q[0],
            p[1] * q[2] + p[2] * q[1], p[2] * q[2]};
}

struct Data {
    std::vector<double> x, sos2a, sos2b, sos4a, sos4b, da, db;
    Data()
    {
        x.resize(kN);
        for (int i = 0; i < kN; ++i) x[i] = std::sin(0.01 * i) + 0.5 * std::sin(0.37 * i);
        sos2a.assign(kSos2A, kSos2A + 16);
        sos2b.assign(kSos2B, kSos2B + 24);
        // Stage k joins sections 2k and 2k + 1, so k = 1 reads kSos2A[4..7] and kSos2B[6..11]. The
        // cascade as a whole keeps the same transfer function as the eight sections.
        for (int k = 0; k < 4; ++k) {
            const double p[3] = {1, kSos2A[4 * k], kSos2A[4 * k + 1]}, q[3] = {1, kSos2A[4 * k + 2], kSos2A[4 * k + 3]};
            auto a = Mul(p, q), b = Mul(kSos2B + 6 * k, kSos2B + 6 * k + 3);
            // The leading 1 is dropped again to keep the implied a0, leaving four denominator
            // values per stage beside five numerator values: 16 and 20 in total.
            sos4a.insert(sos4a.end(), a.begin() + 1, a.end());
            sos4b.insert(sos4b.end(), b.begin(), b.end());
        }
        // Order 8 direct form: the first four sections multiplied out, a0 = 1.5.
        std::vector<double> a = {1.0}, b = {1.0};
        // Each pass multiplies in one more quadratic, so both polynomials grow from 1 to 3, 5, 7
        // and finally 9 coefficients, which is order 8.
        for (int k = 0; k < 4; ++k) {
            const double p[3] = {1, kSos2A[2 * k], kSos2A[2 * k + 1]};
            std::vector<double> na(a.size() + 2, 0.0), nbv(b.size() + 2, 0.0);
            for (size_t i = 0; i < a.size(); ++i)
                for (int j = 0; j < 3; ++j) na[i + j] += a[i] * p[j];
            for (size_t i = 0; i < b.size(); ++i)
                for (int j = 0; j < 3; ++j) nbv[i + j] += b[i] * kSos2B[3 * k + j];
            a = na;
            b = nbv;
        }
        // Only the denominator is scaled, so this filter's gain is that of its four sections
        // divided by 1.5. Unlike in the cascades, a0 is stored here, as da[0].
        for (auto& v : a) v *= 1.5;
        da = a;
        db = b;
    }
};

// Built on the first call and then shared, so the benchmarks and the file written for scipy use
// identical coefficients.
const Data& D()
{
    static Data d;
    return d;
}

// The caller owns the handle and releases it with qhFreeArray. An empty vector gives a zero-length
// array, which is how the filter state starts out.
FlNum1DH Array(const std::vector<double>& v)
{
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, int32(v.size())));
    for (size_t i = 0; i < v.size(); ++i) (*h)->elt[i] = v[i];
    return h;
}

// Each run filters the same signal (it is filtered in place), refilled untimed.
void Refill(benchmark::State& st, FlNum1DH xH)
{
    // Without the refill a later iteration would filter the previous one's output. The pause keeps
    // the copy of 8 MB out of the measured time.
    st.PauseTiming();
    std::copy(D().x.begin(), D().x.end(), (*xH)->elt);
    st.ResumeTiming();
}

// The type must match the coefficient layout: the callers pass 0 with second-order sections and 1
// with fourth-order stages.
void Cascade(benchmark::State& st, intnum type, const std::vector<double>& a, const std::vector<double>& b)
{
    FlNum1DH xH = Array(D().x), aH = Array(a), bH = Array(b), sH = Array({});
    for (auto _ : st) {
        Refill(st, xH);
        JXBoolean reset = 0;
        errnum err = 0;
        IIR_Filter2(xH, &type, aH, bH, sH, &reset, &err);
        benchmark::DoNotOptimize((*xH)->elt);
    }
    st.SetItemsProcessed(st.iterations() * kN);
    for (auto h : {xH, aH, bH, sH}) qhFreeArray(h);
}

void BM_IIR_Filter2_8x2(benchmark::State& st) { Cascade(st, 0, D().sos2a, D().sos2b); }
void BM_IIR_Filter2_4x4(benchmark::State& st) { Cascade(st, 1, D().sos4a, D().sos4b); }

void BM_IIR_Filter_order8(benchmark::State& st)
{
    FlNum1DH xH = Array(D().x), aH = Array(D().da), bH = Array(D().db), x1 = Array({}), y1 = Array({});
    for (auto _ : st) {
        Refill(st, xH);
        JXBoolean reset = 0;
        errnum err = 0;
        IIR_Filter(xH, aH, bH, x1, y1, &reset, &err);
        benchmark::DoNotOptimize((*xH)->elt);
    }
    st.SetItemsProcessed(st.iterations() * kN);
    for (auto h : {xH, aH, bH, x1, y1}) qhFreeArray(h);
}

// The unit matters beyond display: main converts the reporter's figures from milliseconds. The
// function names also serve as lookup keys there, so a renamed benchmark would lose its row in the
// table.
BENCHMARK(BM_IIR_Filter2_8x2)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_IIR_Filter2_4x4)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_IIR_Filter_order8)->Unit(benchmark::kMillisecond)->Repetitions(7);

// Passes the coefficients to the script as text, one named line per array. Of the signal only the
// length is written. An empty map comes back if the file cannot be opened.
std::map<std::string, double> Scipy()
{
    const char* path = "/tmp/kestrel_bench_filters.txt";
    FILE* f = std::fopen(path, "w");
    if (!f) return {};
    auto put = [f](const char* name, const std::vector<double>& v) {
        std::fprintf(f, "%s", name);
        // Seventeen significant digits are enough to bring a double back exactly, so both sides
        // filter with the same coefficients.
        for (double d : v) std::fprintf(f, " %.17g", d);
        std::fprintf(f, "\n");
    };
    put("n", {double(kN)});
    put("sos2_a", D().sos2a);
    put("sos2_b", D().sos2b);
    put("sos4_a", D().sos4a);
    put("sos4_b", D().sos4b);
    put("direct_a", D().da);
    put("direct_b", D().db);
    std::fclose(f);
    return kbench::ReadTimings(std::string("/usr/bin/python3 ") + KESTREL_BENCH_DIR + "/filters_scipy.py " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    kbench::BestRunReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    // The script starts only after the library's benchmarks have finished, so the two do not
    // compete for the processor.
    const auto ref = Scipy();
    const std::pair<const char*, const char*> pairs[] = {{"BM_IIR_Filter2_8x2", "sosfilt_8x2"},
                                                         {"BM_IIR_Filter2_4x4", "lfilter_4x4"},
                                                         {"BM_IIR_Filter_order8", "lfilter_order8"}};
    std::printf("\nbest of 7 runs each, ns per sample\n%-24s %12s %12s %8s\n", "case", "kestrel ns", "scipy ns",
                "ratio");
    for (const auto& pr : pairs) {
        auto k = rep.best.find(pr.first);
        auto s = ref.find(pr.second);
        // A case lacking either time, for example one excluded by a benchmark filter, is left out
        // without a message.
        if (k == rep.best.end() || s == ref.end()) continue;
        // With kN at 10^6 the factors cancel: 8 ms per call is 8 ns per sample.
        const double ns = k->second * 1e6 / kN;  // ms per call -> ns per sample
        std::printf("%-24s %12.2f %12.2f %8.2f  (%s; ratio = kestrel / scipy)\n", pr.first, ns, s->second,
                    ns / s->second, pr.second);
    }
    if (ref.empty()) std::printf("scipy timings unavailable (python3-scipy missing?)\n");
    benchmark::Shutdown();
    return 0;
}
