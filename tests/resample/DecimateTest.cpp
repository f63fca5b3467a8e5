// Decimation against numpy slicing and block means, one-shot and continuous over
// random block splits, and the result codes of each entry point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "kestrel/resample.h"
#include "support/HostArray.h"
#include "support/Table.h"

using namespace kxtest;
using RealArray = Array1D<FlNum1D>;
using CxArray = Array1D<CxFlNum1D>;

namespace {

// Columns 0 and 1 of signal.txt give the real and imaginary parts of x. Each key's outputs are
// complex, so one table serves both families of entry points: the real ones are compared with the
// re parts alone.
struct Ref {
    std::vector<complexnum> x;
    std::map<std::pair<int, int>, std::vector<complexnum>> out;  // (D, avg) -> outputs
};

const Ref& Reference()
{
    // The function-local static loads both tables on the first call only; later calls return the
    // same object, so tests must treat it as read-only shared data.
    static Ref r = [] {
        Ref r;
        for (auto& row : LoadTable("resample/signal.txt")) r.x.push_back({row[0], row[1]});
        // Columns 0 and 1 form the key and columns 3 and 4 the output value; column 2 is not read.
        // Values are appended as the rows come, so the rows of one key must stand in output order.
        for (auto& row : LoadTable("resample/decimate.txt"))
            r.out[{int(row[0]), int(row[1])}].push_back({row[3], row[4]});
        return r;
    }();
    return r;
}

std::vector<double> Re(const std::vector<complexnum>& v)
{
    std::vector<double> r;
    for (auto& c : v) r.push_back(c.re);
    return r;
}

// Block means: numpy sums pairwise, we sum in index order; the difference is a few
// ulps of the block's absolute sum, far below 1e-14 for these unit-variance samples.
constexpr double kTol = 1e-14;

// Each factor needs entries for avg 0 and avg 1 in decimate.txt, because the tests look them up
// with at(), which throws on an absent key. Random blocks hold at most 60 samples, so with D = 50
// one mean usually draws on several of them.
const int kFactors[] = {1, 2, 3, 4, 7, 50};

// Cuts n into lengths of 0 to 60 that add up to exactly n, the last one clipped to what is left. A
// drawn length of 0 is kept, so empty blocks in mid-stream are exercised too; it leaves the
// remainder as it was and the loop draws again.
std::vector<int> RandomSplit(int n, std::mt19937& g)
{
    std::vector<int> sizes;
    std::uniform_int_distribution<int> len(0, 60);
    for (int left = n; left > 0;) {
        int s = std::min(left, len(g));
        sizes.push_back(s);
        left -= s;
    }
    return sizes;
}

// State the caller keeps between continuous calls. start is the index in the next block of the
// next sample to keep, or of the next averaging block's first sample; nBuf counts the samples in
// the open averaging block, and sum or csum holds their total.
struct Stream {
    sizenum start = 0, nBuf = 0;
    floatnum sum = 0;
    complexnum csum{0, 0};
};

}  // namespace

TEST(Decimate, OneShotMatchesNumpy)
{
    const Ref& r = Reference();
    for (int D : kFactors)
        for (int avg : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "D " << D << " avg " << avg);
            const auto& want = r.out.at({D, avg});
            RealArray x(Re(r.x));
            sizenum d = D;
            JXBoolean a = JXBoolean(avg);
            // The nonzero start value shows that a successful call writes 0 to the error output
            // and does not merely leave it alone.
            errnum e = 7;
            ASSERT_EQ(DecimateEKP(x, &d, &a, &e), 0);
            ASSERT_EQ(e, 0);
            ASSERT_EQ(size_t(x.size()), want.size());
            CxArray c(r.x);
            ASSERT_EQ(CxDecimate_H(c, D, avg), 0);
            ASSERT_EQ(size_t(c.size()), want.size());
            for (size_t k = 0; k < want.size(); ++k) {
                // Without averaging the outputs are plain copies of input samples, so the
                // tolerance is 0 and the match must be exact.
                EXPECT_NEAR(x[k], want[k].re, avg ? kTol : 0.0) << k;
                EXPECT_NEAR(c[k].re, want[k].re, avg ? kTol : 0.0) << k;
                EXPECT_NEAR(c[k].im, want[k].im, avg ? kTol : 0.0) << k;
            }
        }
}

// Any split into blocks gives the outputs of one call over the whole input, bit for
// bit, and these match numpy; a final partial block is carried, not output.
TEST(Decimate, ContinuousIndependentOfBlockSplits)
{
    const Ref& r = Reference();
    const int n = int(r.x.size());
    // The generator is seeded with a constant and shared by all factors, so a run repeats the same
    // splits, while each factor and mode gets different ones.
    std::mt19937 g(4848);
    for (int D : kFactors)
        for (int avg : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "D " << D << " avg " << avg);
            const auto& want = r.out.at({D, avg});
            std::vector<double> whole;
            std::vector<complexnum> cwhole;
            Stream s0;
            for (int trial = 0; trial < 6; ++trial) {
                // Trial 0 passes the whole signal as one block and becomes the baseline; the five
                // later trials use random splits and are compared with it.
                std::vector<int> sizes = trial == 0 ? std::vector<int>{n} : RandomSplit(n, g);
                // s carries the real stream and also the complex sum, while cs carries only the
                // complex start and nBuf. Those two are checked against s after every block, so s
                // alone is enough for the final comparison with s0.
                Stream s, cs;
                std::vector<double> got;
                std::vector<complexnum> cgot;
                int pos = 0;
                for (size_t b = 0; b < sizes.size(); ++b) {
                    // The block is copied because the calls replace the array's contents with the
                    // outputs; r.x has to stay intact for later trials.
                    std::vector<complexnum> blk(r.x.begin() + pos, r.x.begin() + pos + sizes[b]);
                    pos += sizes[b];
                    RealArray x(Re(blk));
                    // Only block 0 passes a true reset flag, even if that block is empty. A reset
                    // further on would drop the open block and restart the sample grid.
                    ASSERT_EQ(DecimateContinuous_H(x, D, avg, &s.start, b == 0, &s.nBuf, &s.sum), 0);
                    for (double v : x.values()) got.push_back(v);
                    CxArray c(blk);
                    ASSERT_EQ(CxDecimateContinuous_H(c, D, avg, &cs.start, b == 0, &cs.nBuf, &s.csum), 0);
                    for (auto v : c.values()) cgot.push_back(v);
                    EXPECT_EQ(cs.start, s.start);  // real and complex streams advance alike
                    EXPECT_EQ(cs.nBuf, s.nBuf);
                }
                if (trial == 0) {
                    whole = got;
                    cwhole = cgot;
                    s0 = s;
                    // Without averaging the stream also keeps the sample starting the
                    // final partial block: x[::D], whose last entry comes from the signal.
                    size_t nWant = avg ? want.size() : size_t((n - 1) / D + 1);
                    ASSERT_EQ(got.size(), nWant);
                    // size_t(n - 1) / D * D is the last multiple of D below n. With n = 10 and D =
                    // 4 the stream keeps samples 0, 4 and 8, and 9 / 4 * 4 = 8 finds the last one.
                    if (nWant > want.size()) {
                        EXPECT_EQ(got.back(), r.x[size_t(n - 1) / D * D].re);
                        EXPECT_EQ(cgot.back().im, r.x[size_t(n - 1) / D * D].im);
                    }
                    // The loop runs over want, not got, because got can hold the one extra sample
                    // checked above.
                    for (size_t k = 0; k < want.size(); ++k) {
                        EXPECT_NEAR(got[k], want[k].re, avg ? kTol : 0.0);
                        EXPECT_NEAR(cgot[k].re, want[k].re, avg ? kTol : 0.0);
                        EXPECT_NEAR(cgot[k].im, want[k].im, avg ? kTol : 0.0);
                    }
                    continue;
                }
                ASSERT_EQ(got.size(), whole.size());
                // No tolerance here, even for means: the carried sum has to continue the additions
                // in index order, so that moving a block boundary does not change the rounding.
                for (size_t k = 0; k < got.size(); ++k) {
                    EXPECT_EQ(got[k], whole[k]);
                    EXPECT_EQ(cgot[k].re, cwhole[k].re);
                    EXPECT_EQ(cgot[k].im, cwhole[k].im);
                }
                // The state left at the end must agree as well, or a stream continued from here
                // would depend on how its past was split.
                EXPECT_EQ(s.start, s0.start);
                EXPECT_EQ(s.nBuf, s0.nBuf);
                EXPECT_EQ(s.sum, s0.sum);
                EXPECT_EQ(s.csum.re, s0.csum.re);
                EXPECT_EQ(s.csum.im, s0.csum.im);
            }
        }
}

TEST(Decimate, ContinuousWorkedExamples)
{
    // D = 4 over blocks of 3: nothing, then the mean of samples 0..3 with 2 carried.
    Stream s;
    RealArray a{1, 2, 3};
    // Three samples do not fill a block of 4, so the output is empty and 1 + 2 + 3 = 6 is carried.
    // start = 4 - 3 = 1: the next averaging block begins after one more sample.
    ASSERT_EQ(DecimateContinuous_H(a, 4, 1, &s.start, 1, &s.nBuf, &s.sum), 0);
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(s.nBuf, 3);
    EXPECT_EQ(s.start, 1);
    EXPECT_EQ(s.sum, 6.0);
    RealArray b{4, 5, 6};
    // The carried 6 plus the first new sample 4 makes 10, and 10 / 4 = 2.5. The samples 5 and 6
    // open the next block with sum 11, nBuf 2 and start 4 - 2 = 2.
    ASSERT_EQ(DecimateContinuous_H(b, 4, 1, &s.start, 0, &s.nBuf, &s.sum), 0);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0], 2.5);
    EXPECT_EQ(s.nBuf, 2);
    EXPECT_EQ(s.start, 2);
    EXPECT_EQ(s.sum, 11.0);

    // D = 2 over blocks of 5 keeps global samples 0, 2, 4, ...; startIndex alternates 1, 0.
    Stream p;
    std::vector<double> kept;
    // Block 0 keeps 0, 2, 4; the next even sample, 6, is at index 1 of block 1, hence start 1.
    // Block 1 keeps 6 and 8, and sample 10 is at index 0 of block 2. Four blocks give 3 + 2 + 3 +
    // 2 = 10 values.
    for (int blk = 0; blk < 4; ++blk) {
        std::vector<double> v;
        for (int i = 0; i < 5; ++i) v.push_back(5 * blk + i);
        RealArray x(v);
        ASSERT_EQ(DecimateContinuous_H(x, 2, 0, &p.start, blk == 0, &p.nBuf, &p.sum), 0);
        for (double y : x.values()) kept.push_back(y);
        EXPECT_EQ(p.start, blk % 2 == 0 ? 1 : 0);
    }
    ASSERT_EQ(kept.size(), 10u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(kept[k], 2.0 * k);
}

// Each entry point's checks in order; every error empties the array. State errors
// found before the reset leave the state as it was.
TEST(Decimate, ResultCodes)
{
    struct Case {
        const char* what;
        sizenum n, D;
        errnum want;
    };
    // The second row breaks two rules at once and expects -20003, which fixes the order: the empty
    // check comes before the factor check.
    const Case oneShot[] = {{"empty", 0, 1, -20003}, {"empty before factor", 0, 0, -20003},
                            {"factor 0", 3, 0, -20022}, {"factor above n", 3, 4, -20022}};
    for (const Case& c : oneShot) {
        SCOPED_TRACE(c.what);
        std::vector<double> v(size_t(c.n), 1.0);
        RealArray x(v);
        sizenum d = c.D;
        JXBoolean a = 1;
        errnum e = 0;
        // The EKP form returns 0 even for these rejected arguments and reports the code through e;
        // CxDecimate_H below returns the same code directly.
        EXPECT_EQ(DecimateEKP(x, &d, &a, &e), 0);
        EXPECT_EQ(e, c.want);
        EXPECT_EQ(x.size(), 0);
        CxArray cx(std::vector<complexnum>(size_t(c.n), complexnum{1, 1}));
        EXPECT_EQ(CxDecimate_H(cx, c.D, 1), c.want);
        EXPECT_EQ(cx.size(), 0);
    }

    struct StateCase {
        const char* what;
        sizenum D;
        intnum avg, reset;
        sizenum start, nBuf;
        errnum want;
    };
    // Rows with two faults fix the order of checks: factor 0 wins over a negative start. A
    // negative start is refused even with reset set, whereas reset accepts start 9 with nBuf 1.
    // Without averaging nBuf is not checked, and a start of 9, past the five samples, is valid.
    const StateCase cont[] = {
        {"factor 0", 0, 1, 1, 0, 0, -20140},
        {"negative start", 2, 0, 1, -1, 0, -20059},
        {"factor before start", 0, 0, 0, -1, 0, -20140},
        {"negative open block", 4, 1, 0, 0, -1, -20059},
        {"open block as long as D", 4, 1, 0, 0, 4, -20046},
        {"open block with wrong start", 4, 1, 0, 9, 1, -20046},
        {"reset mends a broken block", 4, 1, 1, 9, 1, 0},
        {"block count ignored without averaging", 4, 0, 0, 9, 77, 0},
    };
    for (const StateCase& c : cont) {
        SCOPED_TRACE(c.what);
        RealArray x{1, 2, 3, 4, 5};
        sizenum start = c.start, nBuf = c.nBuf;
        // The values 42 and 43 are markers: a call that cleared the sums or added to them before
        // failing would show up below.
        floatnum sum = 42;
        EXPECT_EQ(DecimateContinuous_H(x, c.D, c.avg, &start, c.reset, &nBuf, &sum), c.want);
        CxArray cx{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
        sizenum cstart = c.start, cnBuf = c.nBuf;
        complexnum csum{42, 43};
        EXPECT_EQ(CxDecimateContinuous_H(cx, c.D, c.avg, &cstart, c.reset, &cnBuf, &csum), c.want);
        if (c.want != 0) {
            EXPECT_EQ(x.size(), 0);
            EXPECT_EQ(cx.size(), 0);
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(cstart, c.start);
            // Limits the check to errors raised before a reset could clear the block count and
            // sums. Every failing row in the table meets this condition; a new row with an error
            // found after the reset would not.
            if (!c.reset || c.want == -20140 || (c.want == -20059 && c.start < 0)) {
                EXPECT_EQ(nBuf, c.nBuf);
                EXPECT_EQ(sum, 42.0);
                EXPECT_EQ(csum.re, 42.0);
                EXPECT_EQ(csum.im, 43.0);
            }
        }
    }
}

// A failed final resize: -20001 and an empty array; the continuous state has
// advanced as if the outputs had been delivered.
TEST(Decimate, FailedResize)
{
    {
        RealArray x{1, 2, 3, 4, 5};
        sizenum d = 2;
        JXBoolean a = 0;
        errnum e = 0;
        qhInjectResizeFailure(1, 5);
        // EXPECT rather than ASSERT, so that a mismatch does not leave the test with the injected
        // failure still set. The function returns the injected code 5, while e receives -20001.
        EXPECT_EQ(DecimateEKP(x, &d, &a, &e), 5);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(e, -20001);
        EXPECT_EQ(x.size(), 0);
    }
    {
        CxArray x{{1, 0}, {2, 0}, {3, 0}};
        qhInjectResizeFailure(1, 5);
        EXPECT_EQ(CxDecimate_H(x, 2, 1), -20001);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(x.size(), 0);
    }
    {
        RealArray x{1, 2, 3, 4, 5};
        Stream s;
        qhInjectResizeFailure(1, 5);
        // With D = 2 the means 1.5 and 3.5 are lost with the failed resize, yet the fifth sample
        // is carried: nBuf 1, sum 5 and start 2 - 1 = 1.
        EXPECT_EQ(DecimateContinuous_H(x, 2, 1, &s.start, 1, &s.nBuf, &s.sum), -20001);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(x.size(), 0);
        EXPECT_EQ(s.nBuf, 1);
        EXPECT_EQ(s.start, 1);
        EXPECT_EQ(s.sum, 5.0);
    }
    {
        CxArray x{{1, 1}, {2, 2}, {3, 3}};
        Stream s;
        qhInjectResizeFailure(1, 5);
        // Indices 0 and 2 would be kept; the next kept index is 4, which is index 1 of the
        // following block, so start is 1.
        EXPECT_EQ(CxDecimateContinuous_H(x, 2, 0, &s.start, 1, &s.nBuf, &s.csum), -20001);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(x.size(), 0);
        EXPECT_EQ(s.start, 1);
    }
}
