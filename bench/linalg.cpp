// Matrix products through the entry points (MatrixMul_head, and MatrixMulAligned_head
// with its aligned copies) beside one bare cblas_dgemm on the same data, timed in the
// same run; the counter vs_cblas is the entry point's time over the bare call's.
// The strip case 3061 x 257 x 3 is where the entry point divides the rows.
#include <benchmark/benchmark.h>
#include <cblas.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "kestrel/linalg.h"
#include "quillon_host.h"

namespace {

struct Shape {
    int n, k, m;
};
Shape ShapeOf(const benchmark::State& st) { return {int(st.range(0)), int(st.range(1)), int(st.range(2))}; }

struct Operands {
    FlNum2DH a, b, c;
    explicit Operands(Shape s)
        : a(static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, s.n, s.k))),
          b(static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, s.k, s.m))),
          c(static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0)))
    {
        for (long i = 0; i < long(s.n) * s.k; ++i) (*a)->elt[i] = std::sin(0.37 * i);
        for (long i = 0; i < long(s.k) * s.m; ++i) (*b)->elt[i] = std::cos(0.11 * i);
    }
    ~Operands()
    {
        qhFreeArray(a);
        qhFreeArray(b);
        qhFreeArray(c);
    }
};

void Bare(Shape s, const Operands& o, std::vector<double>& z)
{
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, s.n, s.m, s.k, 1.0, (*o.a)->elt, s.k, (*o.b)->elt, s.m, 0.0,
                z.data(), s.m);
    benchmark::DoNotOptimize(z.data());
}

void BareDgemm(benchmark::State& st)
{
    Shape s = ShapeOf(st);
    Operands o(s);
    std::vector<double> z(size_t(s.n) * s.m);
    for (auto _ : st) Bare(s, o, z);
    st.counters["GFLOPS"] = benchmark::Counter(2.0 * s.n * s.k * s.m * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
}

// Each iteration times the entry point, then (outside the benchmark's clock) one bare
// call on the same operands, so that both see the same machine load.
template <int Aligned>
void EntryPoint(benchmark::State& st)
{
    using Clock = std::chrono::steady_clock;
    Shape s = ShapeOf(st);
    Operands o(s);
    std::vector<double> z(size_t(s.n) * s.m);
    errnum err = 0;
    double entry = 0, bare = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        if (Aligned)
            MatrixMulAligned_head(o.a, o.b, o.c, 1, &err);
        else
            MatrixMul_head(o.a, o.b, o.c, &err);
        benchmark::DoNotOptimize((*o.c)->elt);
        auto t1 = Clock::now();
        st.PauseTiming();
        Bare(s, o, z);
        bare += std::chrono::duration<double>(Clock::now() - t1).count();
        st.ResumeTiming();
        entry += std::chrono::duration<double>(t1 - t0).count();
    }
    st.counters["vs_cblas"] = entry / bare;
    st.counters["GFLOPS"] = benchmark::Counter(2.0 * s.n * s.k * s.m * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
    if (err != 0) st.SkipWithError("product failed");
}

void Shapes(benchmark::internal::Benchmark* b)
{
    b->Args({64, 64, 64})->Args({512, 512, 512})->Args({1000, 1000, 1000})->Args({3061, 257, 3});
    b->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

}  // namespace

BENCHMARK(BareDgemm)->Apply(Shapes);
BENCHMARK(EntryPoint<0>)->Name("MatrixMul_head")->Apply(Shapes);
BENCHMARK(EntryPoint<1>)->Name("MatrixMulAligned_head/isAligned:1")->Apply(Shapes);
