// FFT-domain convolutions and correlations from eight threads at once share cached
// plans: each result equals the one-thread result bit for bit, and every plan is
// released afterwards. Run under ThreadSanitizer as well (see the report notes).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "Fixtures.h"
#include "timeSeries/TimeSeries.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_steps.h"

namespace {

using namespace tst;

// One input pair as real and complex arrays. Threads share these by const reference, so they must
// stay unchanged while any thread runs.
struct Work {
    int nx, ny;
    std::vector<double> x, y;
    std::vector<complexnum> cx, cy;
};

// Every result of one pass, concatenated.
std::vector<double> Pass(const std::vector<Work>& work)
{
    // Each item adds 6n + 2nx - 1 doubles: for 100 and 31, n = 130 gives 780 + 199 = 979.
    std::vector<double> all;
    for (const Work& w : work) {
        const size_t n = w.nx + w.ny - 1;
        std::vector<double> r(n), a(2 * w.nx - 1);
        std::vector<complexnum> c(n);
        // Appends raw bytes as doubles, so a complex element takes two slots. The address is taken
        // after the resize, which may move the storage.
        auto put = [&](const void* p, size_t bytes) {
            const size_t at = all.size();
            all.resize(at + bytes / sizeof(double));
            std::memcpy(&all[at], p, bytes);
        };
        // A failed call returns an empty vector, which the caller sees as a mismatch. r and c are
        // reused, so each result is copied out before the next call overwrites it.
        if (qxConvolve(w.x.data(), w.nx, w.y.data(), w.ny, 1, r.data()) != 0) return {};
        put(r.data(), n * sizeof(double));
        if (qxCorrelate(w.x.data(), w.nx, w.y.data(), w.ny, 1, r.data(), 1) != 0) return {};
        put(r.data(), n * sizeof(double));
        if (qxCorrelate(w.x.data(), w.nx, w.x.data(), w.nx, 1, a.data(), 0) != 0) return {};
        put(a.data(), a.size() * sizeof(double));
        if (qxCxConvolve(w.cx.data(), w.nx, w.cy.data(), w.ny, c.data(), 1) != 0) return {};
        put(c.data(), n * sizeof(complexnum));
        if (qxCxCorrelation(w.cx.data(), w.nx, w.cy.data(), w.ny, c.data(), 1, 2) != 0) return {};
        put(c.data(), n * sizeof(complexnum));
    }
    return all;
}

TEST(ConvolutionThreads, SharedPlansGiveOneThreadsResults)
{
    std::vector<Work> work;
    for (auto [nx, ny] : {std::pair{100, 31}, {257, 257}, {1000, 7}, {31, 100}, {61, 37}}) {
        Work w{nx, ny, RealPart(SignalX(nx)), RealPart(SignalY(ny)), SignalX(nx), SignalY(ny)};
        work.push_back(w);
    }
    const std::vector<double> want = Pass(work);
    // Without this check, failure in every pass would compare empty with empty and succeed.
    ASSERT_FALSE(want.empty());
    // Starting from an empty cache ties a non-null head at the end to the threads.
    ASSERT_EQ(yvfft_CacheHead(), nullptr);

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int rep = 0; rep < 5; ++rep)
                if (Pass(work) != want) ++mismatches;
        });
    // Joining first ensures no thread still holds a plan or updates the counter when both are
    // checked.
    for (auto& t : threads) t.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(yvfft_CacheHead(), nullptr);
}

}  // namespace
