// Timing helpers shared by the benchmarks: a Google Benchmark body that times one
// member call of an object built for the size, a best-of-batches timer for the
// ratio tables printed after the runs, a reporter that keeps each case's best
// repetition, and the reader of a reference script's timings.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kbench {

// n doubles on a 64-byte boundary, as FFTW's own allocator gives them and as the wide
// front ends' scratch lies (a std::vector<double> lies on 16-byte boundaries only).
class Aligned64 {
public:
    explicit Aligned64(std::size_t n) : v_(n + 8) {}
    double* data() { return v_.data() + (-(reinterpret_cast<std::uintptr_t>(v_.data()) / sizeof(double)) & 7); }
    double& operator[](std::size_t k) { return data()[k]; }

private:
    std::vector<double> v_;
};

template <class T, void (T::*F)()>
void Bench(benchmark::State& st)
{
    T obj((int)st.range(0));
    for (auto _ : st) {
        (obj.*F)();
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

// One timed batch of reps calls, in seconds per call.
template <class T, void (T::*F)()>
double BatchTime(T& obj, int reps)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r) (obj.*F)();
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    return d.count() / reps;
}

// Calls per batch of the ratio tables: about 2^22 points' worth.
inline int BatchReps(int n) { return std::max(1, (1 << 22) / n); }

// Best of seven timed batches of about 2^22/n calls, in seconds per call.
template <class T, void (T::*F)()>
double BestTime(T& obj, int n)
{
    const int reps = BatchReps(n);
    double best = 1e30;
    for (int round = 0; round < 7; ++round) best = std::min(best, BatchTime<T, F>(obj, reps));
    return best;
}

// Console output as usual, and each case's best repetition (adjusted real time in
// the case's own unit) under "name" or "name/args": the machine may be shared.
class BestRunReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double t = r.GetAdjustedRealTime();
            auto it = best.find(name);
            if (it == best.end() || t < it->second) best[name] = t;
        }
    }
};

// Runs a reference timing script and reads its "name value" lines.
inline std::map<std::string, double> ReadTimings(const std::string& command)
{
    std::map<std::string, double> t;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return t;
    char name[64];
    double v;
    while (std::fscanf(p, "%63s %lf", name, &v) == 2) t[name] = v;
    pclose(p);
    return t;
}

}  // namespace kbench
