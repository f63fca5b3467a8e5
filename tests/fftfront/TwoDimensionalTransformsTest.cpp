// 2-D transforms against numpy.fft.fft2 (fftshift when centred), and their inverses.
#include <gtest/gtest.h>

#include "Signals.h"
#include "utility/ErrorCodes.h"
#include "yvfft/2DYVFFT.h"
#include "yvfft/yvfft.h"

using namespace fftfront;

namespace {

// Runs forward and inverse 2-D transforms on row-major matrices and compares them with reference
// tables, with the original input after a round trip, or with expected error codes. Plans owns the
// two 1-D tables a frame needs and destroys them when it goes out of scope. For a frame of M rows
// and N columns the row plan has length N and the column plan length M, hence Plans p(N, M). The
// input may have another shape than the frame, which is cut from it at an origin and padded with
// zeros.
struct Plans {
    Plans(int rowLen, int colLen) : row(create_yvfft_table(rowLen)), col(create_yvfft_table(colLen)) {}
    ~Plans()
    {
        destroy_yvfft_table(row);
        destroy_yvfft_table(col);
    }
    yvfft_table* row;
    yvfft_table* col;
};

}  // namespace

TEST(TwoDimensionalTransforms, ForwardMatchesNumpyOverShapesOriginsAndShifts)
{
    auto table = kxtest::LoadTable("fftfront/fft2d.txt");
    // Guards against a truncated table, with which the loop would pass after checking little or
    // nothing.
    ASSERT_GE(table.size(), 40u);
    for (const auto& row : table) {
        const int kind = int(row[0]), rowA = int(row[1]), colA = int(row[2]), orgRow = int(row[3]),
                  orgCol = int(row[4]), M = int(row[5]), N = int(row[6]), shift = int(row[7]);
        SCOPED_TRACE(testing::Message() << "kind " << kind << " A " << rowA << "x" << colA << " org (" << orgRow << ","
                                        << orgCol << ") frame " << M << "x" << N << " shift " << shift);
        Plans p(N, M);
        auto a = MatrixA(rowA, colA);
        // The filler makes an element the transform fails to write show up as an error.
        std::vector<complexnum> b(size_t(M) * N, complexnum{-7, -7});
        // The temporary from RealPart lives until the end of this full expression, so its data
        // pointer stays valid during the call.
        errnum err = kind == 0
                         ? qxCxFFT2D(p.row, p.col, a.data(), rowA, colA, orgRow, orgCol, shift, b.data())
                         : qxReFFT2D(p.row, p.col, RealPart(a).data(), rowA, colA, orgRow, orgCol, shift, b.data());
        ASSERT_EQ(err, 0);
        // Columns 0 to 7 describe the case; the M * N expected pairs start at column 8.
        EXPECT_LT(MaxErr(b, CxFrom(row, 8, size_t(M) * N)), kTol);
    }
}

TEST(TwoDimensionalTransforms, InversesReturnTheFramedInput)
{
    // Even and odd sizes both ways, with and without centring; a 3x4 input cut or
    // padded to the frame; 23 and 53 take the direct and Rader prime steps.
    const int shapes[][2] = {{1, 1}, {1, 6}, {5, 1}, {4, 6}, {5, 7}, {6, 5}, {7, 4}, {8, 8}, {11, 16}, {23, 53}};
    for (const auto& s : shapes) {
        const int M = s[0], N = s[1];
        Plans p(N, M);
        for (int shift = 0; shift <= 1; ++shift) {
            SCOPED_TRACE(testing::Message() << M << "x" << N << " shift " << shift);
            auto a = MatrixA(3, 4);
            std::vector<complexnum> framed(size_t(M) * N, complexnum{0, 0});
            // Builds the expected frame by hand: for 5x1, rows 0 to 2 take a[0], a[4] and a[8],
            // and the last two rows stay zero.
            for (int r = 0; r < std::min(M, 3); ++r)
                for (int c = 0; c < std::min(N, 4); ++c) framed[size_t(r) * N + c] = a[size_t(r) * 4 + c];

            std::vector<complexnum> spectrum(framed.size()), back(framed.size());
            ASSERT_EQ(qxCxFFT2D(p.row, p.col, a.data(), 3, 4, 0, 0, shift, spectrum.data()), 0);
            // The inverse must get the same shift as the forward call, because it has to undo the
            // centring before transforming back.
            ASSERT_EQ(qxCxInvFFT2D(p.row, p.col, spectrum.data(), shift, back.data()), 0);
            // No factor is applied here, so the round trip itself must restore the scale of the
            // input.
            EXPECT_LT(MaxErr(back, framed), kTol);

            auto ar = RealPart(a);
            std::vector<double> backRe(framed.size());
            // Overwrites the complex case's spectrum; the real inverse then returns plain doubles,
            // compared with the real part of the same frame.
            ASSERT_EQ(qxReFFT2D(p.row, p.col, ar.data(), 3, 4, 0, 0, shift, spectrum.data()), 0);
            ASSERT_EQ(qxReInvFFT2D(p.row, p.col, spectrum.data(), shift, backRe.data()), 0);
            EXPECT_LT(MaxErr(backRe, RealPart(framed)), kTol);
        }
    }
}

TEST(TwoDimensionalTransforms, ArgumentChecksInOrder)
{
    Plans p(4, 4);
    auto a = MatrixA(4, 4);
    auto ar = RealPart(a);
    std::vector<complexnum> b(16);
    // An empty input is reported before an origin that lies outside it.
    EXPECT_EQ(qxCxFFT2D(p.row, p.col, a.data(), 0, 4, 9, 0, 0, b.data()), kx::kEmptyArrayErr);
    EXPECT_EQ(qxReFFT2D(p.row, p.col, ar.data(), 4, 0, 0, 9, 0, b.data()), kx::kEmptyArrayErr);
    // Valid origins for a 4x4 input are 0 to 3, so 4 and -1 are the nearest values outside on each
    // axis.
    const int origins[][2] = {{0, 4}, {4, 0}, {-1, 0}, {0, -1}};
    for (const auto& o : origins) {
        EXPECT_EQ(qxCxFFT2D(p.row, p.col, a.data(), 4, 4, o[0], o[1], 0, b.data()), kx::kIndexRangeErr);
        EXPECT_EQ(qxReFFT2D(p.row, p.col, ar.data(), 4, 4, o[0], o[1], 1, b.data()), kx::kIndexRangeErr);
    }
}

TEST(TwoDimensionalTransforms, UnitPlansCopyTheOriginElement)
{
    Plans p(1, 1);
    auto a = MatrixA(3, 5);
    complexnum b{9, 9};
    // Origin (2, 3) in five columns is element 2 * 5 + 3 = 13. A one-point transform returns its
    // input, and centring a single element moves nothing, so the match is exact.
    ASSERT_EQ(qxCxFFT2D(p.row, p.col, a.data(), 3, 5, 2, 3, 1, &b), 0);
    EXPECT_EQ(b.re, a[13].re);
    EXPECT_EQ(b.im, a[13].im);
    ASSERT_EQ(qxReFFT2D(p.row, p.col, RealPart(a).data(), 3, 5, 2, 3, 0, &b), 0);
    EXPECT_EQ(b.re, a[13].re);
    EXPECT_EQ(b.im, 0.0);
}
