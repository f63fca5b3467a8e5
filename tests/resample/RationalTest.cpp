// Rational resampling against numpy's convolution of the zero-stuffed input, block
// splits against one call, and the result codes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "kestrel/resample.h"
#include "support/HostArray.h"
#include "support/Table.h"

using namespace kxtest;
using RealArray = Array1D<FlNum1D>;
using CxArray = Array1D<CxFlNum1D>;

namespace {

// One factor pair with its filter taps h and the expected outputs y. y stays empty for the
// randomly made cases, which are only compared with themselves under different block sizes.
struct Case {
    sizenum L, M;
    std::vector<double> h;
    std::vector<complexnum> y;
};

// Keeps at most the first 100 rows of the signal. The multichannel test slices 3 * 30 = 90 samples
// out of the result, so the limit must not drop below that.
std::vector<complexnum> Input()
{
    std::vector<complexnum> x;
    for (auto& row : LoadTable("resample/signal.txt"))
        if (x.size() < 100) x.push_back({row[0], row[1]});
    return x;
}

std::vector<Case> Cases()
{
    std::vector<Case> cs;
    for (auto& row : LoadTable("resample/rational.txt")) {
        // A row with 1 in column 0 opens a case: L and M are in columns 1 and 2 and the taps run
        // from column 4 to the row's end. Any other row adds one output, from columns 2 and 3, to
        // the latest case, so a case's opening row has to come first.
        if (row[0] == 1) cs.push_back({sizenum(row[1]), sizenum(row[2]), {row.begin() + 4, row.end()}, {}});
        else cs.back().y.push_back({row[2], row[3]});
    }
    return cs;
}

std::vector<double> Re(const std::vector<complexnum>& v)
{
    std::vector<double> r;
    for (auto& c : v) r.push_back(c.re);
    return r;
}

// Streams x through the real and complex entry points in blocks of the given size.
struct StreamOut {
    std::vector<double> y;
    std::vector<complexnum> cy;
    sizenum start = 0, sig = 0;
};

// Collects the outputs of all blocks and the final real state. block must be positive, or pos
// would never advance. Calls are checked with EXPECT because the fatal ASSERT macros cannot be
// used in a function that returns a value.
StreamOut Stream(const std::vector<complexnum>& x, const Case& c, size_t block)
{
    StreamOut r;
    // buf and cbuf live outside the loop because they carry input history from one call to the
    // next. y and cy are filled anew by each call, so their values are collected before the next
    // one.
    RealArray h(c.h), buf, y;
    CxArray cbuf, cy;
    sizenum cstart = 0, csig = 0;
    for (size_t pos = 0; pos < x.size(); pos += block) {
        // The min clips the last block: 100 samples in blocks of 7 end with a block of 2.
        std::vector<complexnum> b(x.begin() + pos, x.begin() + std::min(x.size(), pos + block));
        RealArray xr(Re(b));
        CxArray xc(b);
        EXPECT_EQ(RationalResample_H(xr, c.L, c.M, pos == 0, &r.start, h, buf, &r.sig, y), 0) << pos;
        EXPECT_EQ(CxRationalResample_H(xc, c.L, c.M, pos == 0, &cstart, h, cbuf, &csig, cy), 0) << pos;
        for (double v : y.values()) r.y.push_back(v);
        for (auto v : cy.values()) r.cy.push_back(v);
    }
    // The complex stream keeps its own position and count; both depend only on lengths and
    // factors, so they must end equal to the real ones.
    EXPECT_EQ(cstart, r.start);
    EXPECT_EQ(csig, r.sig);
    return r;
}

}  // namespace

// Within 1e-13 of the largest output magnitude: each output is a sum of at most
// nFilter/L + 1 products of unit-size numbers.
TEST(RationalResample, MatchesNumpyAndBlockSplits)
{
    const auto x = Input();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << " M " << c.M << " taps " << c.h.size());
        StreamOut whole = Stream(x, c, x.size());
        ASSERT_EQ(whole.y.size(), c.y.size());
        // Starting from 1 keeps the tolerance from falling below 1e-13 when all outputs are small;
        // a peak magnitude of 3 raises it to 3e-13.
        double scale = 1;
        for (auto& v : c.y) scale = std::max(scale, std::hypot(v.re, v.im));
        for (size_t k = 0; k < c.y.size(); ++k) {
            EXPECT_NEAR(whole.y[k], c.y[k].re, 1e-13 * scale) << k;
            EXPECT_NEAR(whole.cy[k].re, c.y[k].re, 1e-13 * scale) << k;
            EXPECT_NEAR(whole.cy[k].im, c.y[k].im, 1e-13 * scale) << k;
        }
        // Blocks of 1 make nearly every output depend on the carried buffer. A block of 100 covers
        // all of Input() and so repeats the single call with fresh state.
        for (size_t block : {1, 7, 100}) {
            SCOPED_TRACE(testing::Message() << "blocks of " << block);
            StreamOut part = Stream(x, c, block);
            ASSERT_EQ(part.y.size(), whole.y.size());
            for (size_t k = 0; k < part.y.size(); ++k) {
                // Exact equality, since a block boundary must not alter even the rounding of an
                // output.
                EXPECT_EQ(part.y[k], whole.y[k]) << k;
                EXPECT_EQ(part.cy[k].re, whole.cy[k].re) << k;
                EXPECT_EQ(part.cy[k].im, whole.cy[k].im) << k;
            }
            EXPECT_EQ(part.start, whole.start);
            EXPECT_EQ(part.sig, whole.sig);
        }
    }
}

// Filters shorter than 2L - 1 taps once drove the carried position negative and
// failed the next block; the stream must go on exactly as one long call.
TEST(RationalResample, ShortFiltersStreamLikeOneCall)
{
    const auto x = Input();
    std::mt19937 g(6124);
    // The fixed first case has 3 taps against 2 * 6 - 1 = 11. Its expected outputs are left empty
    // because only the splits are compared.
    std::vector<Case> cs{{6, 7, {0.2, 1.0, 0.3}, {}}};
    std::uniform_int_distribution<int> lm(2, 9), taps(0, 3);
    std::normal_distribution<double> nd;
    for (int i = 0; i < 20; ++i) {
        // Braced initializers are evaluated left to right, so L is drawn before M and the cases
        // follow from the seed in a defined order.
        Case c{lm(g), lm(g), {}, {}};
        // 2 * taps(g) + 1 gives 1, 3, 5 or 7 taps. The count has to be odd because an even filter
        // is refused with -20033.
        for (int t = 0, n = 2 * taps(g) + 1; t < n; ++t) c.h.push_back(nd(g));
        cs.push_back(c);
    }
    for (const Case& c : cs) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << " M " << c.M << " taps " << c.h.size());
        StreamOut whole = Stream(x, c, x.size());
        for (size_t block : {1, 3, 7}) {
            StreamOut part = Stream(x, c, block);
            ASSERT_EQ(part.y.size(), whole.y.size());
            // Only the real outputs are compared here, but Stream also runs the complex entry
            // point and checks its result codes and final state.
            for (size_t k = 0; k < part.y.size(); ++k) EXPECT_EQ(part.y[k], whole.y[k]) << k;
        }
    }
}

TEST(RationalResample, ResultCodesEmptyOutputAndBuffer)
{
    struct Row {
        const char* what;
        sizenum L, M, start, sig;
        intnum reset;
        std::vector<double> h;
        errnum want;
    };
    // Negative state is refused even with reset set. The last two rows use reset 0, where the
    // count must fit the two values in the buffer; 2147483647 is the largest signed 32-bit number,
    // so adding the four inputs to it in 32 bits would overflow.
    const Row rows[] = {
        {"even filter", 2, 1, 0, 0, 1, {1, 1}, -20033},
        {"empty filter", 2, 1, 0, 0, 1, {}, -20033},
        {"negative start", 2, 1, -1, 0, 1, {1}, -20059},
        {"negative count", 2, 1, 0, -1, 1, {1}, -20059},
        {"factor 0", 0, 1, 0, 0, 1, {1}, -20140},
        {"count beyond the buffer", 1, 1, 0, 5, 0, {1, 1, 1}, -20046},
        {"count that overflows the total", 1, 1, 0, 2147483647, 0, {1, 1, 1}, -20046},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // buf and y start with contents, so the zero sizes checked below show that a refused call
        // empties them.
        RealArray x{1, 2, 3, 4}, h(r.h), buf{9, 9}, y{7};
        sizenum start = r.start, sig = r.sig;
        EXPECT_EQ(RationalResample_H(x, r.L, r.M, r.reset, &start, h, buf, &sig, y), r.want);
        EXPECT_EQ(y.size(), 0);
        EXPECT_EQ(buf.size(), 0);
    }
}

// Three channels streamed in blocks of 7 give, row by row, the single-channel
// streams; rows that do not match the buffer, and no channels at all.
TEST(RationalResample, MultiChannelEqualsPerChannel)
{
    const auto x = Input();
    using R2 = Array2D<FlNum2D>;
    using C2 = Array2D<CxFlNum2D>;
    // Channel r is samples r * 30 to r * 30 + 29 of x. Blocks of 7 split 30 into 7, 7, 7, 7 and 2,
    // so the last call has a different width.
    const int ch = 3, n = 30, block = 7;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << " M " << c.M << " taps " << c.h.size());
        RealArray h(c.h);
        R2 buf, y;
        C2 cbuf, cy;
        sizenum start = 0, sig = 0, cstart = 0, csig = 0;
        std::vector<std::vector<double>> got(ch);
        std::vector<std::vector<complexnum>> cgot(ch);
        for (int pos = 0; pos < n; pos += block) {
            const int w = std::min(block, n - pos);
            std::vector<double> v;
            std::vector<complexnum> cv;
            // Values are laid out row by row: all w samples of channel 0, then those of channel 1,
            // and so on.
            for (int r = 0; r < ch; ++r)
                for (int j = 0; j < w; ++j) {
                    v.push_back(x[r * n + pos + j].re);
                    cv.push_back(x[r * n + pos + j]);
                }
            R2 xr(ch, w, v);
            C2 xc(ch, w, cv);
            ASSERT_EQ(RationalResampleMultiCh_H(xr, c.L, c.M, pos == 0, &start, h, buf, &sig, y), 0);
            ASSERT_EQ(CxRationalResampleMCh_H(xc, c.L, c.M, pos == 0, &cstart, h, cbuf, &csig, cy), 0);
            // The row count must hold for every block before at() is used; the loop below also
            // reads cy with the column count of y.
            ASSERT_EQ(y.rows(), ch);
            for (int r = 0; r < ch; ++r)
                for (int k = 0; k < y.cols(); ++k) {
                    got[r].push_back(y.at(r, k));
                    cgot[r].push_back(cy.at(r, k));
                }
        }
        for (int r = 0; r < ch; ++r) {
            std::vector<complexnum> row(x.begin() + r * n, x.begin() + (r + 1) * n);
            StreamOut one = Stream(row, c, block);
            ASSERT_EQ(got[r].size(), one.y.size());
            for (size_t k = 0; k < one.y.size(); ++k) {
                EXPECT_EQ(got[r][k], one.y[k]);
                EXPECT_EQ(cgot[r][k].im, one.cy[k].im);
            }
            // All channels share one start and one count, so these must equal the state of every
            // single-channel stream, not just one of them.
            EXPECT_EQ(start, one.start);
            EXPECT_EQ(sig, one.sig);
        }
    }

    RealArray h{0.25, 0.5, 0.25};
    R2 x2(2, 4, {1, 2, 3, 4, 5, 6, 7, 8}), buf3(3, 2), y(1, 1);
    sizenum start = 0, sig = 0;
    // With reset 0 the buffer's three rows would have to be the history of a two-channel input, so
    // the call is refused and both y and the buffer are emptied.
    EXPECT_EQ(RationalResampleMultiCh_H(x2, 2, 1, 0, &start, h, buf3, &sig, y), -20008);
    EXPECT_EQ(y.rows() * y.cols(), 0);
    EXPECT_EQ(buf3.rows() * buf3.cols(), 0);

    R2 none(0, 5), buf(0, 0), y0(1, 1);
    start = 3, sig = 1;
    // No channels is a success, not an error: y is emptied, while start and sig keep 3 and 1
    // although reset is set.
    EXPECT_EQ(RationalResampleMultiCh_H(none, 2, 1, 1, &start, h, buf, &sig, y0), 0);
    EXPECT_EQ(y0.rows() * y0.cols(), 0);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(sig, 1);
}

// L = 2 with [0.25, 0.5, 0.25]: inputs at even outputs, midpoints at odd ones. A
// failed resize of the buffer (at reset) or of y gives -20001 with both emptied.
TEST(RationalResample, InterpolationByTwoAndFailedResize)
{
    RealArray x{1, 3, 7, 5}, h{0.25, 0.5, 0.25}, buf, y;
    sizenum start = 0, sig = 0;
    ASSERT_EQ(RationalResample_H(x, 2, 1, 1, &start, h, buf, &sig, y), 0);
    // The values show a gain of L: an input under the centre tap gives 2 * 0.5 * 3 = 3, and
    // between inputs 2 * 0.25 * (1 + 3) = 2. Output begins with the centre tap on the first input
    // and ends with it on the last, hence 2 * 4 - 1 = 7 values.
    EXPECT_EQ(y.values(), (std::vector<double>{1, 2, 3, 5, 7, 6, 5}));
    for (int which : {1, 2}) {
        SCOPED_TRACE(which);
        RealArray b, out{1};
        // The successful call above advanced both values, so each failure case sets them back to
        // 0.
        start = 0, sig = 0;
        // which selects the first or the second resize inside the call, so both points of failure
        // are reached.
        qhInjectResizeFailure(which, 5);
        EXPECT_EQ(RationalResample_H(x, 2, 1, 1, &start, h, b, &sig, out), -20001);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(out.size(), 0);
        EXPECT_EQ(b.size(), 0);
    }
}

// One handle passed as two of x, buffer and y: resizing y or the buffer would move
// or shrink the input under the loop reading it, so the call is refused with
// -20008, single- and multichannel alike.
TEST(RationalResample, SharedHandlesRefused)
{
    RealArray h{0.25, 0.5, 0.25};
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        RealArray x{1, 3, 7, 5}, other;
        FlNum1DH xh = x, oh = other;
        FlNum1DH b = pair == 1 ? xh : oh;  // 1: x is the buffer
        FlNum1DH y = pair == 0 ? xh : oh;  // 0: x is y; 2: the buffer is y
        sizenum start = 0, sig = 0;
        EXPECT_EQ(RationalResample_H(xh, 2, 1, 1, &start, h, b, &sig, y), -20008);
        // Refusal still empties y. For pair 0 that handle is also x, so the caller's input is
        // emptied with it.
        EXPECT_EQ((*y)->dimSize, 0);
        EXPECT_EQ(start, 0);
    }
    using R2 = Array2D<FlNum2D>;
    R2 x2(2, 4, {1, 2, 3, 4, 5, 6, 7, 8}), other2;
    FlNum2DH xh2 = x2, oh2 = other2;
    sizenum start = 0, sig = 0;
    // The three calls cover x as y, the buffer as y, and x as the buffer. They reuse the same
    // arrays, and only the result codes are compared.
    EXPECT_EQ(RationalResampleMultiCh_H(xh2, 2, 1, 1, &start, h, oh2, &sig, xh2), -20008);
    EXPECT_EQ(RationalResampleMultiCh_H(xh2, 2, 1, 1, &start, h, oh2, &sig, oh2), -20008);
    EXPECT_EQ(RationalResampleMultiCh_H(xh2, 2, 1, 1, &start, h, xh2, &sig, oh2), -20008);
}
