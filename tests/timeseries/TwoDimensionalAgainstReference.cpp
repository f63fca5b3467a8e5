// 2-D convolution and correlation against scipy.signal.convolve2d ('full', 'valid',
// and the full result sliced at (m2//2, n2//2) for 'same') and correlate2d(y, x).
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "timeSeries/TimeSeries.h"
#include "yvfft/yvfft_steps.h"

namespace {

using namespace tst;

constexpr double kTol = 1e-12;  // of the largest output; the direct sums are exact

// Gives the output size for a table kind: 1 keeps the size of x, 2 keeps only the positions where
// y fits wholly inside x, and both 0 and 3 (correlation) fall through to the full size. For a 5x4
// x and a 2x3 y that is 5x4, 4x2 and 6x6. Kind 2 needs m2 <= m1 and n2 <= n1, or a dimension drops
// to zero or below.
void Shape(int kind, int m1, int n1, int m2, int n2, int* rows, int* cols)
{
    *rows = kind == 1 ? m1 : kind == 2 ? m1 - m2 + 1 : m1 + m2 - 1;
    *cols = kind == 1 ? n1 : kind == 2 ? n1 - n2 + 1 : n1 + n2 - 1;
}

TEST(Convolution2D, RealCoresAndEntryPointsMatchScipy)
{
    for (const auto& row : kxtest::LoadTable("timeseries/conv2d_real.txt")) {
        // Five leading fields give the two shapes and the kind; the expected values follow from
        // index 5, row by row.
        const int m1 = row[0], n1 = row[1], m2 = row[2], n2 = row[3], kind = row[4];
        int rows, cols;
        Shape(kind, m1, n1, m2, n2, &rows, &cols);
        const std::vector<double> x = RealPart(MatrixA(m1, n1)), y = RealPart(MatrixB(m2, n2));
        const std::vector<double> want = ReFrom(row, 5, static_cast<size_t>(rows) * cols);
        SCOPED_TRACE(testing::Message() << m1 << "x" << n1 << " * " << m2 << "x" << n2 << " kind " << kind);
        for (int domain = 0; domain < 2; ++domain) {
            std::vector<double> got(want.size());
            // Kind 3 selects the correlation core, which takes no size argument because its output
            // is the full one. The cores get a bare pointer, so the buffer must already hold rows
            // * cols values.
            const errnum err = kind == 3 ? qxCorrelation_2D(x.data(), m1, n1, y.data(), m2, n2, got.data(), domain)
                                         : qxConvolve_2D(x.data(), m1, n1, y.data(), m2, n2, got.data(), kind, domain);
            // A failed assertion leaves the whole test, so the remaining table rows and the plan
            // cache check at the end are skipped too.
            ASSERT_EQ(err, 0) << "domain " << domain;
            EXPECT_LE(MaxErr(got, want), kTol) << "domain " << domain;
        }
        // The output starts without a shape, so the entry point has to size it; rows and columns
        // are checked apart because a swapped shape would hold the same number of values.
        kxtest::RealMatrix hx(m1, n1, x), hy(m2, n2, y), out;
        EXPECT_EQ(kind == 3 ? Correlation_2DH(hx, hy, out, 1) : Convolve_2DH(hx, hy, out, kind, 1), 0);
        EXPECT_EQ(out.rows(), rows);
        EXPECT_EQ(out.cols(), cols);
        EXPECT_LE(MaxErr(out.values(), want), kTol);
    }
    EXPECT_EQ(yvfft_CacheHead(), nullptr);  // every plan released (prime lengths hold nested ones)
}

TEST(Convolution2D, ComplexCoresAndEntryPointsMatchScipy)
{
    for (const auto& row : kxtest::LoadTable("timeseries/conv2d_complex.txt")) {
        const int m1 = row[0], n1 = row[1], m2 = row[2], n2 = row[3], kind = row[4];
        int rows, cols;
        Shape(kind, m1, n1, m2, n2, &rows, &cols);
        const std::vector<complexnum> x = MatrixA(m1, n1), y = MatrixB(m2, n2);
        const std::vector<complexnum> want = CxFrom(row, 5, static_cast<size_t>(rows) * cols);
        SCOPED_TRACE(testing::Message() << m1 << "x" << n1 << " * " << m2 << "x" << n2 << " kind " << kind);
        for (int domain = 0; domain < 2; ++domain) {
            std::vector<complexnum> got(want.size());
            const errnum err =
                kind == 3 ? qxCxCorrelation_2D(x.data(), m1, n1, y.data(), m2, n2, got.data(), domain)
                          : qxCxConvolve_2D(x.data(), m1, n1, y.data(), m2, n2, got.data(), kind, domain);
            ASSERT_EQ(err, 0) << "domain " << domain;
            EXPECT_LE(MaxErr(got, want), kTol) << "domain " << domain;
        }
        // The complex entry points run on domain 0 here, while the real ones above run on domain
        // 1.
        kxtest::CxMatrix hx(m1, n1, x), hy(m2, n2, y), out;
        EXPECT_EQ(kind == 3 ? CxCorrelation_2DH(hx, hy, out, 0) : CxConvolve_2DH(hx, hy, out, kind, 0), 0);
        EXPECT_EQ(out.rows(), rows);
        EXPECT_EQ(out.cols(), cols);
        EXPECT_LE(MaxErr(out.values(), want), kTol);
    }
    EXPECT_EQ(yvfft_CacheHead(), nullptr);  // every plan released (prime lengths hold nested ones)
}

// Argument errors leave the output untouched; a core error or a failed resize
// empties it.
TEST(Convolution2D, EntryPointCodes)
{
    struct Case {
        const char* what;
        int m1, n1, m2, n2;
        intnum size, domain;
        int failResize;
        errnum want;
        // True expects the 1 x 2 sentinel output to survive, false expects it emptied. A bad size
        // counts as an argument error, but a bad domain is reported by the core and so empties the
        // output.
        bool untouched;
    } cases[] = {
        {"empty x", 0, 3, 2, 2, 0, 0, 0, -20003, true},
        {"empty y", 3, 3, 2, 0, 1, 1, 0, -20003, true},
        {"size 3", 3, 3, 2, 2, 3, 0, 0, -20061, true},
        {"size -1", 3, 3, 2, 2, -1, 0, 0, -20061, true},
        {"compact, y has more rows", 3, 5, 4, 2, 2, 0, 0, -20008, true},
        {"compact, y has more columns", 3, 5, 2, 6, 2, 1, 0, -20008, true},
        {"domain 2", 3, 3, 2, 2, 1, 2, 0, -20061, false},
        {"resize failure", 3, 3, 2, 2, 0, 1, 1, -20001, false},
    };
    // Inputs and outputs are rebuilt for each case, so an output emptied by one case can't affect
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kxtest::RealMatrix x(c.m1, c.n1, RealPart(MatrixA(c.m1, c.n1))), y(c.m2, c.n2, RealPart(MatrixB(c.m2, c.n2)));
        kxtest::CxMatrix cx(c.m1, c.n1, MatrixA(c.m1, c.n1)), cy(c.m2, c.n2, MatrixB(c.m2, c.n2));
        kxtest::RealMatrix out(1, 2, {7.0, 7.0});
        kxtest::CxMatrix cout(1, 2, {{7, 7}, {7, 7}});
        for (int complexCase = 0; complexCase < 2; ++complexCase) {
            // Armed anew for each of the two calls and cleared after each, so that a pending
            // failure can't reach a later resize. Host code 5 must come back as -20001 from both
            // the real and the complex entry point.
            if (c.failResize) qhInjectResizeFailure(1, 5);
            EXPECT_EQ(complexCase ? CxConvolve_2DH(cx, cy, cout, c.size, c.domain)
                                  : Convolve_2DH(x, y, out, c.size, c.domain),
                      c.want);
            qhInjectResizeFailure(0, 0);
        }
        EXPECT_EQ(out.rows(), c.untouched ? 1 : 0);
        EXPECT_EQ(out.cols(), c.untouched ? 2 : 0);
        EXPECT_EQ(cout.rows(), c.untouched ? 1 : 0);
        if (c.untouched) {
            EXPECT_EQ(out.at(0, 1), 7.0);
            EXPECT_EQ(cout.at(0, 1).re, 7.0);
        }
    }
    // The correlations share the frame: an empty input and a bad domain.
    kxtest::RealMatrix x(2, 2, {1, 2, 3, 4}), e, out(1, 1, {7.0});
    // The empty input has to be tried first: it keeps the 1 x 1 output, which the bad domain below
    // then empties.
    EXPECT_EQ(Correlation_2DH(x, e, out, 0), -20003);
    EXPECT_EQ(out.rows(), 1);
    EXPECT_EQ(Correlation_2DH(x, x, out, 4), -20061);
    EXPECT_EQ(out.rows(), 0);
    kxtest::CxMatrix cx(1, 1, {{1, 1}}), ce, cout(1, 1, {{7, 7}});
    EXPECT_EQ(CxCorrelation_2DH(ce, cx, cout, 1), -20003);
    EXPECT_EQ(cout.rows(), 1);
}

// Correlation of a matrix with itself peaks at (m1 - 1, n1 - 1); a 1 x 1 kernel of 1
// with Size 1 returns x.
TEST(Convolution2D, SelfCorrelationPeakAndIdentityKernel)
{
    const int m = 5, n = 7;
    const std::vector<double> x = RealPart(MatrixA(m, n));
    for (int domain = 0; domain < 2; ++domain) {
        // Full size for 5 x 7 against itself: 9 x 13, or 117 values.
        std::vector<double> r((2 * m - 1) * (2 * n - 1));
        ASSERT_EQ(qxCorrelation_2D(x.data(), m, n, x.data(), m, n, r.data(), domain), 0);
        // Zero lag lies at row 4, column 6, so its index is 4 * 13 + 6 = 58. The value there is
        // the sum of squares, which no shifted overlap of a finite nonzero matrix can reach, hence
        // the strict comparison.
        const size_t peak = static_cast<size_t>(m - 1) * (2 * n - 1) + (n - 1);
        for (size_t i = 0; i < r.size(); ++i) EXPECT_TRUE(i == peak || r[i] < r[peak]) << i;
        const double one = 1.0;
        std::vector<double> same(m * n);
        ASSERT_EQ(qxConvolve_2D(x.data(), m, n, &one, 1, 1, same.data(), 1, domain), 0);
        // Multiplying by 1.0 is exact, so the direct sums must return x bit for bit; the FFT path
        // is allowed rounding.
        EXPECT_LE(MaxErr(same, x), domain == 0 ? 0.0 : 1e-15);
    }
}

}  // namespace
