// Eight threads evaluate the committed points at once; every thread must get the
// results of a single-threaded run, bit for bit (and, under ThreadSanitizer, no report).
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"

namespace {

std::vector<double> EvaluateAll(const std::vector<std::vector<double>>& kpts,
                                const std::vector<std::vector<double>>& ipts)
{
    const auto& p = cbtest::Lim();
    std::vector<double> out;
    for (const auto& r : kpts) {
        double nu = r[0], zr = r[1], zi = r[2], yr[5], yi[5];
        int32 kode = 2, n = 5, nz;
        zbknu_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.tol, &p.elim, &p.alim);
        out.insert(out.end(), yr, yr + 5);
        out.insert(out.end(), yi, yi + 5);
        out.push_back(nz);
    }
    for (const auto& r : ipts) {
        double nu = r[1], zr = r[2], zi = r[3], yr[5], yi[5], cwr[2], cwi[2];
        int32 kode = 1, n = 5, nz;
        // Column 0 selects the routine, and any tag other than 1, 2 or 3 goes to zasyi_. The cwr
        // and cwi outputs of zwrsk_ are not recorded.
        switch (static_cast<int>(r[0])) {
        case 1: zseri_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.tol, &p.elim, &p.alim); break;
        case 2: zmlri_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.tol); break;
        case 3: zwrsk_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, cwr, cwi, &p.tol, &p.elim, &p.alim); break;
        default: zasyi_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.rl, &p.tol, &p.elim, &p.alim); break;
        }
        out.insert(out.end(), yr, yr + 5);
        out.insert(out.end(), yi, yi + 5);
        out.push_back(nz);
    }
    return out;
}

TEST(Concurrency, EightThreadsGetIdenticalResults)
{
    std::vector<std::vector<double>> kpts, ipts;
    // Keeps only the k = 0 row of a point, because one call with n = 5 already yields the whole
    // sequence.
    for (const auto& r : kxtest::LoadTable("complexbessel/besselk.txt"))
        if (r[3] == 0) kpts.push_back(r);
    for (const auto& r : kxtest::LoadTable("complexbessel/besseli.txt"))
        if (r[4] == 0) ipts.push_back(r);
    const std::vector<double> want = EvaluateAll(kpts, ipts);
    // Sized before the threads start, so each one assigns its own element without a lock. t is
    // captured by value because the loop goes on changing it.
    std::vector<std::vector<double>> got(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) threads.emplace_back([&, t] { got[t] = EvaluateAll(kpts, ipts); });
    for (auto& th : threads) th.join();
    for (int t = 0; t < 8; ++t) {
        // The size must match first, since memcmp reads want.size() doubles. Unlike ==, it tells
        // 0.0 from -0.0 and accepts identical NaNs.
        ASSERT_EQ(got[t].size(), want.size());
        EXPECT_EQ(std::memcmp(got[t].data(), want.data(), want.size() * sizeof(double)), 0) << "thread " << t;
    }
}

}  // namespace
