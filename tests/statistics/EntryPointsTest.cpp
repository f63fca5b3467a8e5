// The statistics entry points through host handles: results, error codes in their
// check order, emptied arrays and NaN scalars on error, failed host resizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <vector>

#include "kestrel/statistics.h"
#include "quillon_host.h"
#include "support/HostArray.h"

using kxtest::IntArray;
using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN compares unequal even to itself, so an error path's outputs can't be checked with EXPECT_EQ.
// Each value goes through isnan, and the first ordinary number ends the scan with false.
bool AllNaN(std::initializer_list<double> v)
{
    for (double d : v)
        if (!std::isnan(d)) return false;
    return true;
}

// A host bin list: the size word, then the records.
struct BinList {
    explicit BinList(const std::vector<JXBinSpec>& bins)
    {
        // The record array sits at the end of the struct, so the size is the offset of elt plus
        // one slot per bin. The one extra slot leaves room for a record even when bins is empty.
        // The destructor frees the block.
        block = static_cast<JXBinArray*>(std::calloc(1, offsetof(JXBinArray, elt) + (bins.size() + 1) * sizeof(JXBinSpec)));
        block->dimSize = static_cast<int32>(bins.size());
        for (size_t i = 0; i < bins.size(); ++i) block->elt[i] = bins[i];
    }
    ~BinList() { std::free(block); }
    // A handle is the address of the block pointer, so it is valid only while this BinList lives.
    // The block stays reachable, which lets a test alter dimSize between calls.
    operator BinSpecH() { return &block; }
    JXBinArray* block;
};

}  // namespace

TEST(MedianHead, ValueEmptyAndNaN)
{
    double med = 0;
    // Starts at a nonzero code, so the 0 expected below must have been written by the call. The
    // sorted sample is 1, 2, 3, 4 and the median averages the middle two: (2 + 3) / 2 = 2.5.
    errnum err = 5;
    RealArray x{3, 1, 2, 4};
    EXPECT_EQ(Median_head(x, &med, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(med, 2.5);
    RealArray empty, withNaN{1, kNaN};
    EXPECT_EQ(Median_head(empty, &med, &err), 0);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(med));
    // The empty-sample call left NaN in med. Without this reset the next isnan check would pass
    // even if nothing were written.
    med = 0;
    EXPECT_EQ(Median_head(withNaN, &med, &err), 0);
    EXPECT_EQ(err, -20104);
    EXPECT_TRUE(std::isnan(med));
}

TEST(ModeHead, ResizesToTheModesOrEmpties)
{
    // Starts longer than the result, so the first call must shrink it from three elements to two.
    // With 0 intervals the modes are the most frequent values themselves, here 2 and 3, each seen
    // twice.
    RealArray out{9, 9, 9};
    RealArray x{1, 2, 2, 3, 3};
    EXPECT_EQ(ModeH(x, 0, out), 0);
    EXPECT_EQ(out.values(), (std::vector<double>{2, 3}));
    // With two intervals the range 0 to 1 splits at 0.5. The first bin holds 0, 0.1 and 0.2
    // against one value in the second, so the mode is the first bin's centre, 0.25.
    RealArray h{0, 0.1, 0.2, 1};
    EXPECT_EQ(ModeH(h, 2, out), 0);
    EXPECT_EQ(out.values(), (std::vector<double>{0.25}));

    RealArray distinct{1, 2, 3};
    EXPECT_EQ(ModeH(distinct, 0, out), 0);  // no mode: emptied, code 0
    EXPECT_EQ(out.size(), 0);

    RealArray empty;
    RealArray out2{4};
    EXPECT_EQ(ModeH(empty, 0, out2), -20003);  // the code is the result
    EXPECT_EQ(out2.size(), 0);

    RealArray out3{4};
    // Makes the first resize that follows fail with code 77. The output must end up empty although
    // it held one element before.
    qhInjectResizeFailure(1, 77);
    EXPECT_EQ(ModeH(x, 0, out3), 77);  // the host's own code
    EXPECT_EQ(out3.size(), 0);
}

TEST(HistogramHead, CountsCentresAndErrors)
{
    RealArray x{0, 1, 2, 3, 4, 5, 6, 7, 8};
    IntArray hist;
    RealArray axis;
    // The range 0 to 8 in four bins gives width 2. The last bin is closed at the top, so 8 joins 6
    // and 7 there and the counts are 2, 2, 2, 3.
    sizenum m = 4;
    errnum err = 1;
    EXPECT_EQ(histgran_head(x, &m, hist, axis, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(hist.values(), (std::vector<int32>{2, 2, 2, 3}));
    EXPECT_EQ(axis.values(), (std::vector<double>{1, 3, 5, 7}));

    // Both outputs start with two elements. Sizes are not negative, so a sum of 0 means that both
    // were emptied.
    for (sizenum bad : {0, -3}) {
        IntArray h2{1, 2};
        RealArray a2{1, 2};
        EXPECT_EQ(histgran_head(x, &bad, h2, a2, &err), 0);
        EXPECT_EQ(err, -20003);
        EXPECT_EQ(h2.size() + a2.size(), 0);
    }
    RealArray empty;
    IntArray h3{1};
    RealArray a3{1};
    EXPECT_EQ(histgran_head(empty, &m, h3, a3, &err), 0);
    EXPECT_EQ(err, -20003);
    EXPECT_EQ(h3.size() + a3.size(), 0);

    for (int which : {1, 2}) {  // the centres are sized first, then the counts
        IntArray h4{1};
        RealArray a4{1};
        // The failure hits the first or the second resize in turn. In either case both arrays must
        // end empty, the one already sized included. The host's code is the return value, while
        // err gets the library's own -20001.
        qhInjectResizeFailure(which, 13);
        EXPECT_EQ(histgran_head(x, &m, h4, a4, &err), 13);
        EXPECT_EQ(err, -20001);
        EXPECT_EQ(h4.size() + a4.size(), 0);
    }
}

TEST(HistogramHead, CentresIntoTheSampleHandleItself)
{
    // Short and long samples: the centres shrink or grow the sample's own block.
    for (sizenum m : {2, 40}) {
        // One handle serves as sample and as centre output, so the counts must not depend on
        // sample values that the centres have replaced. For m = 2 the range 0 to 7 has bins 3.5
        // wide, with centres 1.75 and 5.25.
        RealArray x{0, 1, 2, 3, 4, 5, 6, 7};
        IntArray hist;
        errnum err = 1;
        EXPECT_EQ(histgran_head(x, &m, hist, x, &err), 0);
        EXPECT_EQ(err, 0);
        ASSERT_EQ(x.size(), m);
        int32 total = 0;
        // The counts must still add up to the eight original values, whether the block shrank to 2
        // elements or grew to 40.
        for (int32 v : hist.values()) total += v;
        EXPECT_EQ(total, 8);
        if (m == 2) { EXPECT_EQ(x.values(), (std::vector<double>{1.75, 5.25})); }
    }
}

TEST(GeneralHistogramHead, CountsNoCountsAndErrors)
{
    RealArray x{0.5, 1.5, -1, 5, 2.5, 0};
    // With inclusion 0 the lower edge belongs to the bin: 0 and 0.5 both count in the first one.
    // The second bin gets 2.5 alone.
    BinList bins({{0, 1, 0}, {2, 3, 0}});
    IntArray counts;
    NoCountCluster none{9, 9, 9};
    errnum err = 1;
    EXPECT_EQ(GenHistH(x, bins, counts, &none, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(counts.values(), (std::vector<int32>{2, 1}));
    EXPECT_EQ(none.total, 3);  // 1.5 in the gap, -1 below, 5 above
    EXPECT_EQ(none.below, 1);
    EXPECT_EQ(none.above, 1);

    // Overwrites only the size word; both records stay in place, so setting it back to 2 below
    // makes the list usable again.
    bins.block->dimSize = -1;
    none = {9, 9, 9};
    EXPECT_EQ(GenHistH(x, bins, counts, &none, &err), 0);
    EXPECT_EQ(err, -20008);
    EXPECT_EQ(counts.size(), 0);
    EXPECT_EQ(none.total + none.below + none.above, 0);

    bins.block->dimSize = 2;
    IntArray c2{7};
    none = {9, 9, 9};
    // Unlike histgran_head, which returns the host's code when a resize fails, this entry point
    // reports the failure through err alone.
    qhInjectResizeFailure(1, 5);
    EXPECT_EQ(GenHistH(x, bins, c2, &none, &err), 0);  // returns 0 even then
    EXPECT_EQ(err, -20001);
    EXPECT_EQ(c2.size(), 0);
    EXPECT_EQ(none.total + none.below + none.above, 0);

    RealArray empty;
    IntArray c3{7};
    EXPECT_EQ(GenHistH(empty, bins, c3, &none, &err), 0);
    EXPECT_EQ(err, -20003);
    EXPECT_EQ(c3.size(), 0);
}

TEST(DistributionHeads, ResultsCodesAndNaNOnError)
{
    double x = 1.96, p = 0;
    EXPECT_EQ(NormDist_head(&x, &p), 0);
    // The exact probability is about 0.9750021. The expected value is the one the approximation
    // yields, so this tolerance pins the formula rather than the true distribution.
    EXPECT_NEAR(p, 0.9749942, 1e-7);

    double t = 0;
    intnum n = 4, m = 6, zero = 0;
    errnum err = 1;
    EXPECT_EQ(TDist_head(&t, &n, &p, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(p, 0.5);

    struct {
        errnum rc, err;
        double out;
        errnum want;
    } cases[6];
    // These break one rule each: 1.5 is no probability, NaN is no argument for t, and a zero count
    // of degrees is refused.
    double one = 1, half = 0.5, big = 1.5, nan = kNaN;
    // Assignment binds tighter than the comma, so the call is made and its result stored before
    // want is set. rc and err are kept apart because these functions return 0 even when err holds
    // a code.
    cases[0].rc = TDist_head(&nan, &n, &cases[0].out, &cases[0].err), cases[0].want = -20104;
    cases[1].rc = FDist_head(&one, &zero, &m, &cases[1].out, &cases[1].err), cases[1].want = -20052;
    cases[2].rc = ChiSquare_head(&one, &zero, &cases[2].out, &cases[2].err), cases[2].want = -20052;
    cases[3].rc = InvNdist_head(&big, &cases[3].out, &cases[3].err), cases[3].want = -20053;
    cases[4].rc = InvTdist_head(&big, &n, &cases[4].out, &cases[4].err), cases[4].want = -20053;
    cases[5].rc = InvChiSquare_head(&half, &zero, &cases[5].out, &cases[5].err), cases[5].want = -20052;
    for (const auto& c : cases) {
        EXPECT_EQ(c.rc, 0);
        EXPECT_EQ(c.err, c.want);
        EXPECT_TRUE(std::isnan(c.out));
    }
    double f = 0;
    EXPECT_EQ(InvFDist_head(&big, &n, &m, &f, &err), 0);  // first argument is the probability
    EXPECT_EQ(err, -20053);
    EXPECT_TRUE(std::isnan(f));
    // The quantile may lie up to 1e-4 below the true one. The F density with 4 and 6 degrees stays
    // below 1, so the probability computed back from it is within 1e-4 of 0.5.
    EXPECT_EQ(InvFDist_head(&half, &n, &m, &f, &err), 0);
    EXPECT_EQ(err, 0);
    double back = 0;
    EXPECT_EQ(FDist_head(&f, &n, &m, &back, &err), 0);
    EXPECT_NEAR(back, 0.5, 1e-4);
    EXPECT_EQ(ChiSquare_head(&one, &n, &p, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(p, 0.09020401043104986, 1e-12);  // scipy.stats.chi2.cdf(1, 4)
    EXPECT_EQ(InvNdist_head(&half, &x, &err), 0);
    // The rational approximation gives about -1e-7 at one half, not exactly 0, hence the
    // allowance.
    EXPECT_NEAR(x, 0, 2e-7);
}

TEST(AnovaHeads, OneWayOutputsAndErrors)
{
    RealArray y{1, 2, 3, 4, 5, 6};
    // Labels are arbitrary integers, neither numbered from 1 nor sorted. The group means are 1.5,
    // 3.5 and 5.5, so the mean square between groups is 16 / 2 = 8, the one within is 1.5 / 3 =
    // 0.5, and F is 16.
    IntArray labels{7, 7, 9, 9, 8, 8}, short5{7, 7, 9, 9, 8};
    sizenum k = 3;
    double o[7];
    errnum err = 1;
    // The level count is passed by pointer, so each run hands over its own copy. The outputs and
    // err are shared by all runs, and the checks must follow the run they belong to.
    auto run = [&](IntArray& l, sizenum levels) {
        sizenum kk = levels;
        return Anova1Way_head(y, l, &kk, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &err);
    };
    EXPECT_EQ(run(labels, k), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(o[2], 16);  // F
    EXPECT_NEAR(o[3], 0.025094573304390855, 1e-12);  // scipy.stats.f.sf(16, 2, 3)
    EXPECT_EQ(run(short5, k), 0);
    EXPECT_EQ(err, -20002);
    EXPECT_TRUE(AllNaN({o[0], o[1], o[2], o[3], o[4], o[5], o[6]}));
    // Six levels for six values would leave no degrees of freedom for the error, and the labels
    // hold only three distinct values.
    EXPECT_EQ(run(labels, 6), 0);
    EXPECT_EQ(err, -20042);
    EXPECT_TRUE(AllNaN({o[0], o[1], o[2], o[3], o[4], o[5], o[6]}));
}

TEST(AnovaHeads, TwoWayTableAndErrors)
{
    RealArray y{3, 5, 4, 8, 9, 7, 4, 6, 5, 9, 9, 8};
    // Twelve values fill 2 x 3 cells twice: la changes every three values while lb cycles through
    // 5, 3, 1. The error degrees of freedom are therefore 12 - 6 = 6.
    IntArray la{1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2}, lb{5, 3, 1, 5, 3, 1, 5, 3, 1, 5, 3, 1}, lshort{1, 2};
    sizenum obs = 2, a = 2, b = 3;
    double s[3];
    errnum err = 1;
    RealMatrix table;
    EXPECT_EQ(Anova2Way_head(y, la, lb, &obs, &a, &b, table, &s[0], &s[1], &s[2], &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(table.rows(), 4);
    EXPECT_EQ(table.cols(), 4);
    EXPECT_EQ(table.at(3, 1), 6);  // error degrees of freedom N - |a||b|

    EXPECT_EQ(Anova2Way_head(y, la, lshort, &obs, &a, &b, table, &s[0], &s[1], &s[2], &err), 0);
    EXPECT_EQ(err, -20002);
    EXPECT_EQ(table.rows() + table.cols(), 0);
    EXPECT_TRUE(AllNaN({s[0], s[1], s[2]}));

    // Three observations in each of six cells would need 18 values, but there are 12.
    sizenum three = 3;
    RealMatrix t2(4, 4);
    EXPECT_EQ(Anova2Way_head(y, la, lb, &three, &a, &b, t2, &s[0], &s[1], &s[2], &err), 0);
    EXPECT_EQ(err, -20045);
    EXPECT_EQ(t2.rows() + t2.cols(), 0);

    RealMatrix t3(1, 1);
    qhInjectResizeFailure(1, 3);
    EXPECT_EQ(Anova2Way_head(y, la, lb, &obs, &a, &b, t3, &s[0], &s[1], &s[2], &err), 0);
    EXPECT_EQ(err, -20001);
    EXPECT_EQ(t3.rows() + t3.cols(), 0);
    EXPECT_TRUE(AllNaN({s[0], s[1], s[2]}));
}

TEST(AnovaHeads, ThreeWayTableAndErrors)
{
    std::vector<double> yv;
    std::vector<int32> av, bv, cv;
    // Bits 0, 1 and 2 of i choose the levels of the three factors, and i and i + 8 share a cell,
    // giving two observations each. For i = 5 the labels are 11, 0 and 3.
    for (int i = 0; i < 16; ++i) {
        yv.push_back(i % 5 + 0.25 * i);
        av.push_back(10 + (i & 1));
        bv.push_back(-(i >> 1 & 1));
        cv.push_back(3 * (i >> 2 & 1));
    }
    RealArray y(yv);
    IntArray la(av), lb(bv), lc(cv), lshort{1};
    // A negative count marks a factor as random; its size is the number of levels. Eight rows
    // result: seven effects and the error.
    sizenum obs = 2, a = -2, b = -2, c = -2;
    double s[7];
    errnum err = 1;
    RealMatrix table;
    EXPECT_EQ(ANOVA3Way_head(y, la, lb, lc, &obs, &a, &b, &c, table, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6],
                             &err),
              0);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(table.rows(), 8);
    ASSERT_EQ(table.cols(), 4);
    for (int e = 0; e < 3; ++e) {  // all random: no exact test of the main effects
        EXPECT_EQ(table.at(e, 3), -1);
        EXPECT_EQ(s[e], -1);
    }
    EXPECT_EQ(table.at(7, 3), 0);

    EXPECT_EQ(ANOVA3Way_head(y, la, lb, lshort, &obs, &a, &b, &c, table, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5],
                             &s[6], &err),
              0);
    EXPECT_EQ(err, -20002);
    EXPECT_EQ(table.rows() + table.cols(), 0);
    EXPECT_TRUE(AllNaN({s[0], s[1], s[2], s[3], s[4], s[5], s[6]}));

    // One observation in each of eight cells asks for 8 values where 16 are given.
    sizenum one = 1;
    RealMatrix t2(8, 4);
    EXPECT_EQ(ANOVA3Way_head(y, la, lb, lc, &one, &a, &b, &c, t2, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6],
                             &err),
              0);
    EXPECT_EQ(err, -20045);
    EXPECT_EQ(t2.rows() + t2.cols(), 0);
}

TEST(ContingencyHead, StatisticAndErrorsLeaveNaN)
{
    // The row sums 30 and 70 and column sums 40 and 60 give expected counts 12, 18, 28 and 42.
    // Each cell is off by 2, so the statistic is 4 (1/12 + 1/18 + 1/28 + 1/42) = 0.79365.
    kxtest::Array2D<Int2D> t(2, 2, {10, 20, 30, 40});
    double x = 0, sig = 0;
    errnum err = 1;
    EXPECT_EQ(Contingency_head(t, &x, &sig, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(x, 0.7936507936507936, 1e-15);
    EXPECT_NEAR(sig, 0.37299848361348686, 1e-12);  // scipy chi2_contingency, no correction

    kxtest::Array2D<Int2D> wide(1, 5, {1, 2, 3, 4, 5}), neg(2, 2, {1, -1, 2, 3});
    EXPECT_EQ(Contingency_head(wide, &x, &sig, &err), 0);
    EXPECT_EQ(err, -20055);
    EXPECT_TRUE(AllNaN({x, sig}));
    // Clears the NaNs left by the call before, so that the next check sees what this call writes.
    x = sig = 0;
    EXPECT_EQ(Contingency_head(neg, &x, &sig, &err), 0);
    EXPECT_EQ(err, -20056);
    EXPECT_TRUE(AllNaN({x, sig}));
    (*neg.handle())->rows = -2;  // a negative size word
    EXPECT_EQ(Contingency_head(neg, &x, &sig, &err), 0);
    EXPECT_EQ(err, -20056);
    (*neg.handle())->rows = 2;
}
