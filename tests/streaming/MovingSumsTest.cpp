// Cascaded and decimated moving sums and the complex modulator: small worked
// examples, numpy references, block splits against one call, and the state and
// resize guards.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kestrel/timeseries.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "quillon_host.h"

namespace {

using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;

// im must be at least as long as re, whose length sets the size of the result.
std::vector<complexnum> Complex(const std::vector<double>& re, const std::vector<double>& im)
{
    std::vector<complexnum> v(re.size());
    for (size_t i = 0; i < re.size(); ++i) v[i] = {re[i], im[i]};
    return v;
}

// Feeds x through the cascade in blocks of the given sizes (cycled), state handed back.
std::vector<complexnum> CascadeInBlocks(const std::vector<complexnum>& x, sizenum stages, sizenum N,
                                        const std::vector<size_t>& sizes)
{
    // Both state arrays start empty and take their shape from the calls. They live outside the
    // loop so that each block goes on from the delay lines the last one left.
    CxArray states;
    CxMatrix ibuf;
    sizenum cnt = 0;
    std::vector<complexnum> out;
    size_t at = 0, b = 0;
    bool first = true;
    while (at < x.size()) {
        // A size of 0 gives an empty block and leaves at where it is, so sizes needs at least one
        // positive entry or the loop would not end.
        const size_t len = std::min(sizes[b++ % sizes.size()], x.size() - at);
        CxArray block(std::vector<complexnum>(x.begin() + at, x.begin() + at + len));
        // The reset goes with the first block only, even if that block is empty. Resetting later
        // would drop the samples still inside the window.
        EXPECT_EQ(CxCascadedMovingAverageH(block, stages, N, states, ibuf, &cnt, first ? 1 : 0), 0);
        first = false;
        for (complexnum v : block.values()) out.push_back(v);
        at += len;
        // cnt is the position in a delay line of N entries, so it must be a valid index after each
        // block.
        EXPECT_TRUE(cnt >= 0 && cnt < N);
    }
    return out;
}

TEST(CascadedMovingSum, WorkedExamples)
{
    struct Case {
        sizenum stages, N;
        std::vector<double> x, want;
    };
    // These are sums, not means, with zeros before the first sample: 2 + 3 + 4 = 9 ends the first
    // case. In the second, stage one gives 1, 2, 2, 2 and stage two sums that to 1, 3, 4, 4. With
    // N = 1 the data pass through unchanged.
    const Case cases[] = {{1, 3, {1, 2, 3, 4}, {1, 3, 6, 9}},
                          {2, 2, {1, 1, 1, 1}, {1, 3, 4, 4}},
                          {3, 1, {5, -2, 7}, {5, -2, 7}}};
    for (const Case& c : cases) {
        RealArray x(c.x), states;
        RealMatrix ibuf;
        sizenum cnt = 0;
        EXPECT_EQ(ReCascadedMovingAverageH(x, c.stages, c.N, states, ibuf, &cnt, 1), 0);
        EXPECT_EQ(x.values(), c.want) << c.stages << " x " << c.N;
        // One running sum per stage, and one delay line of N samples per row of ibuf.
        EXPECT_EQ(states.size(), c.stages);
        EXPECT_EQ(ibuf.rows(), c.stages);
        EXPECT_EQ(ibuf.cols(), c.N);
    }
    // Two blocks with the state handed back give the one-call output.
    RealArray states;
    RealMatrix ibuf;
    sizenum cnt = 0;
    RealArray a{1, 2}, b{3, 4};
    // The first output of b is 1 + 2 + 3 = 6 and needs both samples of a. Without the state it
    // would be 3.
    ReCascadedMovingAverageH(a, 1, 3, states, ibuf, &cnt, 1);
    ReCascadedMovingAverageH(b, 1, 3, states, ibuf, &cnt, 0);
    EXPECT_EQ(a.values(), (std::vector<double>{1, 3}));
    EXPECT_EQ(b.values(), (std::vector<double>{6, 9}));
}

TEST(CascadedMovingSum, MatchesNumpyAndAnyBlockSplit)
{
    // A fixed seed gives the same block splits on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Row layout: stages, N, n, then the real and imaginary inputs and the real and imaginary
    // references, n values each.
    for (const auto& r : kxtest::LoadTable("streaming/cascaded.txt")) {
        size_t pos = 0;
        const sizenum stages = static_cast<sizenum>(r[pos++]), N = static_cast<sizenum>(r[pos++]);
        const size_t n = static_cast<size_t>(r[pos++]);
        const auto xr = kxtest::Take(r, pos, n), xi = kxtest::Take(r, pos, n);
        const auto wr = kxtest::Take(r, pos, n), wi = kxtest::Take(r, pos, n);
        const auto x = Complex(xr, xi);
        const auto whole = CascadeInBlocks(x, stages, N, {n});
        for (size_t i = 0; i < n; ++i) {
            // The added 1 keeps the tolerance from shrinking to nothing where the reference is
            // near zero.
            EXPECT_NEAR(whole[i].re, wr[i], 1e-12 * (1 + std::fabs(wr[i])));
            EXPECT_NEAR(whole[i].im, wi[i], 1e-12 * (1 + std::fabs(wi[i])));
        }
        // The real form on the real parts agrees with the complex one bit for bit.
        RealArray re(xr), states;
        RealMatrix ibuf;
        sizenum cnt = 0;
        ReCascadedMovingAverageH(re, stages, N, states, ibuf, &cnt, 1);
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(re[i], whole[i].re);
        for (int trial = 0; trial < 5; ++trial) {
            std::vector<size_t> sizes(4);
            for (auto& s : sizes) s = rng() % 9;  // zero-length blocks too
            // The four drawn sizes can all be 0; this entry makes sure CascadeInBlocks moves
            // forward in each cycle.
            sizes.push_back(1);
            const auto split = CascadeInBlocks(x, stages, N, sizes);
            for (size_t i = 0; i < n; ++i) {
                // Exact equality is meant: a split must not change the order of the additions, so
                // not even rounding may differ.
                ASSERT_EQ(split[i].re, whole[i].re);
                ASSERT_EQ(split[i].im, whole[i].im);
            }
        }
    }
}

TEST(CascadedMovingSum, StateGuards)
{
    // A count equal to N, or a state of the wrong shape, rebuilds the state instead
    // of writing past the delay lines (the sanitizer build checks the bounds).
    {
        // The shapes fit 2 stages of N = 3 and only cnt is out of range. The nines are there to
        // show up in the output if old state were used. From a clean start the stages give 1, 3,
        // 6, 9 and then 1, 4, 10, 18.
        RealArray x{1, 2, 3, 4}, states{9, 9};
        RealMatrix ibuf(2, 3, std::vector<double>(6, 9));
        sizenum cnt = 3;
        EXPECT_EQ(ReCascadedMovingAverageH(x, 2, 3, states, ibuf, &cnt, 0), 0);
        EXPECT_EQ(x.values(), (std::vector<double>{1, 4, 10, 18}));
        // Counting restarted at 0, and 4 samples with N = 3 wrap to 1.
        EXPECT_EQ(cnt, 1);
    }
    {
        // Here cnt is valid and states has the right length, but ibuf is 2 x 2 where 1 x 3 is
        // needed, which alone must force the rebuild.
        RealArray x{1, 2, 3, 4}, states{9};
        RealMatrix ibuf(2, 2);
        sizenum cnt = 0;
        EXPECT_EQ(ReCascadedMovingAverageH(x, 1, 3, states, ibuf, &cnt, 0), 0);
        EXPECT_EQ(x.values(), (std::vector<double>{1, 3, 6, 9}));
        EXPECT_EQ(ibuf.rows(), 1);
        EXPECT_EQ(ibuf.cols(), 3);
    }
    // N < 2 without reset, stages < 1, N < 1 with reset: nothing is touched.
    for (auto [stages, N, reset] : {std::tuple<int, int, int>{1, 1, 0}, {0, 3, 1}, {2, 0, 1}, {2, -4, 1}}) {
        // The 7 and 8 are markers: they must survive, as must the shapes. These calls return 0, so
        // a caller gets no error code for such parameters.
        RealArray x{1, 2, 3}, states{7};
        RealMatrix ibuf(1, 1, {8});
        sizenum cnt = 0;
        EXPECT_EQ(ReCascadedMovingAverageH(x, stages, N, states, ibuf, &cnt, reset), 0);
        EXPECT_EQ(x.values(), (std::vector<double>{1, 2, 3}));
        EXPECT_EQ(states.values(), std::vector<double>{7});
        EXPECT_EQ(ibuf.values(), std::vector<double>{8});
    }
    // A refused resize writes nothing and reports -20001, for either state array.
    for (int k = 1; k <= 2; ++k) {
        // The 5 and 6 mark the old state. Both arrays are too small for 2 stages of N = 3, so both
        // have to be resized.
        CxArray x{{1, 1}, {2, 2}}, states{{5, 5}};
        CxMatrix ibuf(1, 1, {{6, 6}});
        sizenum cnt = 0;
        qhInjectResizeFailure(k, 2);
        EXPECT_EQ(CxCascadedMovingAverageH(x, 2, 3, states, ibuf, &cnt, 1), -20001);
        // The injection is ended before the checks, so that it can't reach later resizes.
        qhInjectResizeFailure(0, 0);
        // A processed block would hold 4 here: stage one gives 1, 3 and stage two 1, 4.
        EXPECT_EQ(x[1].re, 2);
        EXPECT_EQ(cnt, 0);
        EXPECT_EQ(states[0].re, 5);
        EXPECT_EQ(ibuf.data()[0].re, 6);
    }
}

TEST(DecimatedMovingSum, WorkedExampleAndNumpy)
{
    RealArray x{1, 2, 3, 4, 5, 6, 7};
    // state and cnt start with leftovers that the reset must discard: 1 + 2 + 3 = 6 and 4 + 5 + 6
    // = 15 come out clean, and the 7 waits in state with cnt = 1.
    double state = 99;
    sizenum cnt = 2, out = -1;
    EXPECT_EQ(ReDecimatedMovingAverageH(x, 3, &state, &cnt, 1, &out), 0);
    EXPECT_EQ(out, 2);
    // The sums are written over the front of x, and out tells how many of its entries are results.
    EXPECT_EQ(x[0], 6);
    EXPECT_EQ(x[1], 15);
    EXPECT_EQ(state, 7);
    EXPECT_EQ(cnt, 1);
    RealArray more{8, 9};
    EXPECT_EQ(ReDecimatedMovingAverageH(more, 3, &state, &cnt, 0, &out), 0);
    EXPECT_EQ(out, 1);
    // The open block is completed across the calls: 7 + 8 + 9 = 24, after which state and cnt are
    // back at 0.
    EXPECT_EQ(more[0], 24);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(cnt, 0);
    // N = 1: the data stay, out_len is the length.
    RealArray same{4, 5};
    EXPECT_EQ(ReDecimatedMovingAverageH(same, 1, &state, &cnt, 0, &out), 0);
    EXPECT_EQ(out, 2);
    EXPECT_EQ(same.values(), (std::vector<double>{4, 5}));
    // A count outside 0 .. N-1 (N changed without reset) restarts the block.
    RealArray odd{1, 2, 3, 4};
    // Neither the 50 nor the count 7 may be used: the first sum is 1 + 2 + 3 = 6, and the 4 left
    // over opens the next block.
    double st = 50;
    sizenum c = 7;
    EXPECT_EQ(ReDecimatedMovingAverageH(odd, 3, &st, &c, 0, &out), 0);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(odd[0], 6);
    EXPECT_EQ(st, 4);
    EXPECT_EQ(c, 1);

    std::mt19937 rng(3);
    for (const auto& r : kxtest::LoadTable("streaming/decimated.txt")) {
        size_t pos = 0;
        const sizenum N = static_cast<sizenum>(r[pos++]);
        const size_t n = static_cast<size_t>(r[pos++]);
        const auto xr = kxtest::Take(r, pos, n), xi = kxtest::Take(r, pos, n);
        const auto x = Complex(xr, xi);
        // Only full blocks have a reference. With n = 7 and N = 3 there are two, and the seventh
        // sample stays in the state.
        const auto wr = kxtest::Take(r, pos, n / N), wi = kxtest::Take(r, pos, n / N);
        std::vector<complexnum> sums;
        // Starts nonzero, so the sums come out right only if the reset on the first call clears
        // it.
        complexnum s{3, 3};
        sizenum cn = 0;
        size_t at = 0;
        bool first = true;
        while (at < n) {  // random block sizes, the sums collected in order
            const size_t len = std::min<size_t>(rng() % 7, n - at);
            CxArray block(std::vector<complexnum>(x.begin() + at, x.begin() + at + len));
            // If the call did not set o, the -1 would keep the loop below from collecting
            // anything, and the size check would fail.
            sizenum o = -1;
            CxDecimatedMovingAverageH(block, N, &s, &cn, first ? 1 : 0, &o);
            first = false;
            for (sizenum i = 0; i < o; ++i) sums.push_back(block[i]);
            at += len;
        }
        // An ASSERT, since the loop below indexes sums, wr and wi together.
        ASSERT_EQ(sums.size(), wr.size());
        // one call on the whole signal gives the same sums bit for bit
        CxArray whole(x);
        complexnum s1{0, 0};
        sizenum c1 = 0, o1 = -1;
        CxDecimatedMovingAverageH(whole, N, &s1, &c1, 1, &o1);
        ASSERT_EQ(static_cast<size_t>(o1), sums.size());
        // The unfinished block must agree too: both runs end with the same count and the same
        // partial sum.
        EXPECT_EQ(c1, cn);
        EXPECT_EQ(s1.re, s.re);
        for (size_t i = 0; i < sums.size(); ++i) {
            EXPECT_EQ(whole[i].re, sums[i].re);
            EXPECT_EQ(whole[i].im, sums[i].im);
            // Each result adds N samples, so the allowed rounding error grows with N.
            EXPECT_NEAR(sums[i].re, wr[i], 1e-13 * N);
            EXPECT_NEAR(sums[i].im, wi[i], 1e-13 * N);
        }
    }
}

TEST(ComplexModulator, WorkedExamplesAndEmptyInputs)
{
    // fc / fs = 1 / 4 turns each sample a quarter circle further, so constant ones become 1, i,
    // -1, -i.
    CxArray x{{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    double phase = 0;
    EXPECT_EQ(CxComplexModulatorH(x, 1, 4, &phase), 0);
    const complexnum want[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i].re, want[i].re, 1e-15);
        EXPECT_NEAR(x[i].im, want[i].im, 1e-15);
    }
    // Four quarter turns make a full circle. Rounding can leave the wrapped phase just above 0 or
    // just below 2 pi, and both are right.
    EXPECT_TRUE(phase < 1e-12 || std::fabs(phase - 2 * M_PI) < 1e-12) << phase;
    // fc = 0: the complex form changes nothing, the real form gives zero imaginary parts.
    CxArray c{{1, 2}};
    // A phase of 0.7 would rotate the sample if it were applied; with fc = 0 it is neither applied
    // nor changed.
    double ph = 0.7;
    CxComplexModulatorH(c, 0, 10, &ph);
    EXPECT_EQ(c[0].re, 1);
    EXPECT_EQ(c[0].im, 2);
    EXPECT_EQ(ph, 0.7);
    RealArray r{3, -4};
    CxArray y;
    EXPECT_EQ(ReComplexModulatorH(r, 0, 10, &ph, y), 0);
    ASSERT_EQ(y.size(), 2);
    EXPECT_EQ(y[1].re, -4);
    EXPECT_EQ(y[1].im, 0);
    EXPECT_EQ(ph, 0.7);
    // Empty input: only the complex form wraps the phase.
    CxArray empty;
    // Wrapping brings -1 to 2 pi - 1, about 5.28, though there is no sample to modulate.
    double p1 = -1;
    CxComplexModulatorH(empty, 1, 8, &p1);
    EXPECT_NEAR(p1, 2 * M_PI - 1, 1e-15);
    RealArray rempty;
    CxArray y2{{5, 5}};
    double p2 = -1;
    // The real form leaves both the phase and the old output alone when the input is empty.
    EXPECT_EQ(ReComplexModulatorH(rempty, 1, 8, &p2, y2), 0);
    EXPECT_EQ(p2, -1);
    EXPECT_EQ(y2.size(), 1);
    // A refused output resize writes nothing, and the output it held is emptied.
    RealArray in{1, 2, 3};
    // Holds two entries where three are needed, so the call has to resize it and meets the
    // injected failure.
    CxArray small{{9, 9}, {8, 8}};
    double p3 = 0.5;
    qhInjectResizeFailure(1, 2);
    EXPECT_EQ(ReComplexModulatorH(in, 1, 8, &p3, small), -20001);
    qhInjectResizeFailure(0, 0);
    EXPECT_EQ(p3, 0.5);
    EXPECT_EQ(small.size(), 0);
}

TEST(ComplexModulator, MatchesNumpyInBlocks)
{
    std::mt19937 rng(11);
    // Row layout: fc, fs, starting phase, n, then the real and imaginary inputs and the real and
    // imaginary references.
    for (const auto& r : kxtest::LoadTable("streaming/modulator.txt")) {
        size_t pos = 0;
        const double fc = r[pos++], fs = r[pos++], phi = r[pos++];
        const size_t n = static_cast<size_t>(r[pos++]);
        const auto xr = kxtest::Take(r, pos, n), xi = kxtest::Take(r, pos, n);
        const auto wr = kxtest::Take(r, pos, n), wi = kxtest::Take(r, pos, n);
        const auto x = Complex(xr, xi);
        for (int trial = 0; trial < 3; ++trial) {
            // Each form carries its own phase from block to block; they are compared exactly after
            // each one.
            double pc = phi, pr = phi;
            size_t at = 0;
            while (at < n) {
                // Trial 0 sends the whole signal in one call, the others blocks of 1 to 20
                // samples. The 1 + keeps at moving.
                const size_t len = trial == 0 ? n : std::min<size_t>(1 + rng() % 20, n - at);
                CxArray block(std::vector<complexnum>(x.begin() + at, x.begin() + at + len));
                RealArray rblock(std::vector<double>(xr.begin() + at, xr.begin() + at + len));
                CxArray y;
                CxComplexModulatorH(block, fc, fs, &pc);
                ReComplexModulatorH(rblock, fc, fs, &pr, y);
                EXPECT_TRUE(pc >= 0 && pc < 2 * M_PI);
                EXPECT_EQ(pc, pr);
                for (size_t i = 0; i < len; ++i) {
                    ASSERT_NEAR(block[i].re, wr[at + i], 1e-12);
                    ASSERT_NEAR(block[i].im, wi[at + i], 1e-12);
                    // the real form is the complex one on (xr, 0)
                    const double c = std::cos(phi + 2 * M_PI * fc / fs * (at + i));
                    const double s = std::sin(phi + 2 * M_PI * fc / fs * (at + i));
                    // The angle is counted from the start of the signal, at + i, not from the
                    // start of the block, so a phase carried over wrongly shows up from the second
                    // block on.
                    ASSERT_NEAR(y[i].re, xr[at + i] * c, 1e-12);
                    ASSERT_NEAR(y[i].im, xr[at + i] * s, 1e-12);
                }
                at += len;
            }
        }
    }
}

}  // namespace
