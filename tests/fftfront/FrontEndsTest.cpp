// The FFT entry points against numpy, their argument checks, emptied outputs and
// resize failures.
#include <gtest/gtest.h>

#include <climits>

#include <functional>

#include "Signals.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"

using namespace fftfront;
using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {

// Output handles start non-empty so that emptying is visible.
std::vector<complexnum> Filler(size_t n)
{
    return std::vector<complexnum>(n, complexnum{5, 5});
}

}  // namespace

// Each table row holds kind, n, org, fftSize and shift, then the expected values from column 5 on.
// The kind picks the entry point and its plan slot. Forward rows (kinds 0 and 1) expect fftSize
// values whatever n is, the others n.
TEST(FrontEnds, OneDimensionalMatchNumpy)
{
    auto table = kxtest::LoadTable("fftfront/fft1d.txt");
    // One slot per entry point, kept over the whole table as a host call site would.
    yvfft_table** slots[6] = {};
    // Rows tested per kind, checked after the loop so that a table without rows for some entry
    // point fails instead of passing unnoticed. The kind indexes this array and the slots, so it
    // must lie in 0 to 5.
    int seen[6] = {};
    for (const auto& row : table) {
        const int kind = int(row[0]), n = int(row[1]), org = int(row[2]), fftSize = int(row[3]), shift = int(row[4]);
        SCOPED_TRACE(testing::Message() << "kind " << kind << " n " << n << " org " << org << " fftSize " << fftSize
                                        << " shift " << shift);
        // x stays as the reference for the whole row. The host arrays are built anew from it each
        // time, because the kind 5 call writes over its input.
        auto x = SignalX(n);
        CxArray cxIn(x);
        RealArray reIn(RealPart(x));
        CxArray cxOut(Filler(3));
        RealArray reOut{1, 2, 3};
        ++seen[kind];
        // Rows of one kind share a slot, so a change of length between rows also makes the entry
        // point replace the plan kept there.
        yvfft_table*** tbl = &slots[kind];
        switch (kind) {
        case 0:
            ASSERT_EQ(CxYVFFTH80(cxIn, cxOut, tbl, org, fftSize, shift), 0);
            EXPECT_LT(MaxErr(cxOut.values(), CxFrom(row, 5, fftSize)), kTol);
            break;
        case 1:
            ASSERT_EQ(ReYVFFTH80(reIn, cxOut, tbl, org, fftSize, shift), 0);
            EXPECT_LT(MaxErr(cxOut.values(), CxFrom(row, 5, fftSize)), kTol);
            break;
        case 2:
            // The inverses take no origin or size: the result is as long as the input, hence n
            // expected values.
            ASSERT_EQ(InvCxYVFFTH80(cxIn, cxOut, tbl, shift), 0);
            EXPECT_LT(MaxErr(cxOut.values(), CxFrom(row, 5, n)), kTol);
            break;
        case 3:
            ASSERT_EQ(InvReYVFFTH80(cxIn, reOut, tbl, shift), 0);
            EXPECT_LT(MaxErr(reOut.values(), ReFrom(row, 5, n)), kTol);
            break;
        case 4:
            ASSERT_EQ(ReYVFFTHCH(reIn, reOut, tbl), 0);
            EXPECT_LT(MaxErr(reOut.values(), ReFrom(row, 5, n)), kTol);
            EXPECT_EQ(reIn.values(), RealPart(x));  // input untouched
            break;
        case 5:
            // These rows carry two blocks of n values: the output first, then what the input array
            // holds after the call. For n = 4 the output is in columns 5 to 8 and the overwritten
            // input in 9 to 12.
            ASSERT_EQ(InvReYVFFTHCH(reIn, reOut, tbl), 0);
            EXPECT_LT(MaxErr(reOut.values(), ReFrom(row, 5, n)), kTol);
            // The input is the transform's scratch and ends as the table says.
            EXPECT_LT(MaxErr(reIn.values(), ReFrom(row, 5 + n, n)), kTol);
            break;
        }
        // The forward inputs are read, never written.
        if (kind <= 1) {
            EXPECT_EQ(RealPart(cxIn.values()), RealPart(x));
        }
    }
    for (int k = 0; k < 6; ++k) EXPECT_GE(seen[k], 10) << "kind " << k;
    // The clean-ups release the plans and free the cells the slots point to, so no slot may be
    // used after this call.
    qhRunCleanups();
}

// The defaults are origin 0, a size equal to the input's length (9 here) and no shift. The two
// forms use separate slots, and the comparisons ask for a difference of exactly 0 rather than
// kTol, since both must do the same arithmetic.
TEST(FrontEnds, ShortFormsAreTheLongFormsWithDefaults)
{
    auto x = SignalX(9);
    CxArray cxIn(x);
    RealArray reIn(RealPart(x));
    yvfft_table** t1 = nullptr;
    yvfft_table** t2 = nullptr;
    CxArray a, b;
    RealArray ra, rb;
    ASSERT_EQ(CxYVFFTH(cxIn, a, &t1), 0);
    ASSERT_EQ(CxYVFFTH80(cxIn, b, &t2, 0, 9, 0), 0);
    EXPECT_EQ(MaxErr(a.values(), b.values()), 0.0);
    ASSERT_EQ(InvCxYVFFTH(cxIn, a, &t1), 0);
    ASSERT_EQ(InvCxYVFFTH80(cxIn, b, &t2, 0), 0);
    EXPECT_EQ(MaxErr(a.values(), b.values()), 0.0);
    ASSERT_EQ(ReYVFFTH(reIn, a, &t1), 0);
    ASSERT_EQ(ReYVFFTH80(reIn, b, &t2, 0, 9, 0), 0);
    EXPECT_EQ(MaxErr(a.values(), b.values()), 0.0);
    ASSERT_EQ(InvReYVFFTH(cxIn, ra, &t1), 0);
    ASSERT_EQ(InvReYVFFTH80(cxIn, rb, &t2, 0), 0);
    EXPECT_EQ(MaxErr(ra.values(), rb.values()), 0.0);
    qhRunCleanups();
}

// Even and odd lengths both matter. Half a turn undoes itself only for even n: for n = 4, rotating
// by 2 twice gives 4, a full turn, but for n = 5 it gives 4, one short, so the inverse has to
// rotate by 3 after a forward rotation by 2.
TEST(FrontEnds, CentredInverseUndoesCentredForward)
{
    for (int n : {4, 5, 12, 17}) {
        auto x = SignalX(n);
        CxArray in(x), spectrum, back;
        // One slot serves both directions, as the plan depends on the length alone. It is declared
        // inside the loop, so each length registers a cell of its own, and the single clean-up
        // call after the loop releases them all.
        yvfft_table** t = nullptr;
        ASSERT_EQ(CxYVFFTH80(in, spectrum, &t, 0, n, 1), 0);
        ASSERT_EQ(InvCxYVFFTH80(spectrum, back, &t, 1), 0);
        EXPECT_LT(MaxErr(back.values(), x), kTol) << n;
    }
    qhRunCleanups();
}

TEST(FrontEnds, OneDimensionalErrorsEmptyTheOutput)
{
    CxArray cx3(SignalX(3)), cxEmpty;
    RealArray re3(RealPart(SignalX(3))), reEmpty;
    yvfft_table** t = nullptr;
    struct Case {
        const char* what;
        errnum want;
        std::function<errnum(CxNum1DH, FlNum1DH)> call;  // outputs to check
    };
    // With three elements the valid origins are 0 to 2, so 3 and -1 are the nearest refused
    // values. For an empty input even origin 0 is out of range, yet the empty-array code is
    // wanted: that check has to come first.
    const Case cases[] = {
        {"Cx empty", kx::kEmptyArrayErr, [&](CxNum1DH y, FlNum1DH) { return CxYVFFTH80(cxEmpty, y, &t, 0, 4, 0); }},
        {"Cx org = n", kx::kIndexRangeErr, [&](CxNum1DH y, FlNum1DH) { return CxYVFFTH80(cx3, y, &t, 3, 4, 0); }},
        {"Cx org < 0", kx::kIndexRangeErr, [&](CxNum1DH y, FlNum1DH) { return CxYVFFTH80(cx3, y, &t, -1, 4, 0); }},
        {"Cx fftSize 0", kx::kSecondaryCountErr, [&](CxNum1DH y, FlNum1DH) { return CxYVFFTH80(cx3, y, &t, 0, 0, 0); }},
        {"Cx short empty", kx::kEmptyArrayErr, [&](CxNum1DH y, FlNum1DH) { return CxYVFFTH(cxEmpty, y, &t); }},
        {"Re empty", kx::kEmptyArrayErr, [&](CxNum1DH y, FlNum1DH) { return ReYVFFTH80(reEmpty, y, &t, 0, 4, 0); }},
        {"Re org = n", kx::kIndexRangeErr, [&](CxNum1DH y, FlNum1DH) { return ReYVFFTH80(re3, y, &t, 3, 4, 1); }},
        {"Re org < 0", kx::kIndexRangeErr, [&](CxNum1DH y, FlNum1DH) { return ReYVFFTH80(re3, y, &t, -5, 4, 1); }},
        {"Re fftSize -2", kx::kSecondaryCountErr,
         [&](CxNum1DH y, FlNum1DH) { return ReYVFFTH80(re3, y, &t, 1, -2, 0); }},
        {"InvCx empty", kx::kEmptyArrayErr, [&](CxNum1DH y, FlNum1DH) { return InvCxYVFFTH80(cxEmpty, y, &t, 1); }},
        {"InvRe empty", kx::kEmptyArrayErr, [&](CxNum1DH, FlNum1DH y) { return InvReYVFFTH80(cxEmpty, y, &t, 0); }},
        {"HC empty", kx::kEmptyArrayErr, [&](CxNum1DH, FlNum1DH y) { return ReYVFFTHCH(reEmpty, y, &t); }},
        {"InvHC empty", kx::kEmptyArrayErr, [&](CxNum1DH, FlNum1DH y) { return InvReYVFFTHCH(reEmpty, y, &t); }},
        {"null input", kx::kEmptyArrayErr, [&](CxNum1DH y, FlNum1DH) { return CxYVFFTH(nullptr, y, &t); }},
    };
    for (const Case& c : cases) {
        // Both outputs are made afresh, non-empty, for each case, since the case before has
        // emptied one of them.
        CxArray cy(Filler(4));
        RealArray ry{1, 2, 3, 4};
        EXPECT_EQ(c.call(cy, ry), c.want) << c.what;
        // A case passes only one of the two outputs to its entry point and the other keeps its
        // four elements, hence the "or".
        EXPECT_TRUE(cy.size() == 0 || ry.size() == 0) << c.what;
    }
    EXPECT_EQ(t, nullptr);  // no check failure reached the plan box
}

TEST(FrontEnds, FailedResizePassesTheHostCodeAndEmpties)
{
    // One positive and one negative code: the host's value must come back unchanged, not
    // translated into one of the kx codes.
    for (int32_t code : {7, -31}) {
        CxArray cx(SignalX(6)), cy(Filler(2));
        RealArray rx(RealPart(SignalX(6))), ry{1, 2};
        CxMatrix ca(2, 3, SignalX(6)), cb(1, 1, Filler(1));
        RealMatrix ra(2, 3, RealPart(SignalX(6))), rb(1, 1, {4});
        yvfft_table **t = nullptr, **tc = nullptr;
        // Arms a failure of the next resize, then makes the call. The arguments used below all
        // pass the checks, so the call gets as far as resizing its output.
        auto once = [&](auto call, auto& out) {
            qhInjectResizeFailure(1, code);
            EXPECT_EQ(call(), code);
            EXPECT_EQ(out.size(), 0);
        };
        // The same for matrices, where both counts must be zero.
        auto once2 = [&](auto call, auto& out) {
            qhInjectResizeFailure(1, code);
            EXPECT_EQ(call(), code);
            EXPECT_EQ(out.rows(), 0);
            EXPECT_EQ(out.cols(), 0);
        };
        once([&] { return CxYVFFTH80(cx, cy, &t, 1, 8, 1); }, cy);
        once([&] { return InvCxYVFFTH80(cx, cy, &t, 1); }, cy);
        once([&] { return ReYVFFTH80(rx, cy, &t, 0, 4, 0); }, cy);
        once([&] { return ReYVFFTHCH(rx, ry, &t); }, ry);
        once([&] { return InvReYVFFTH80(cx, ry, &t, 0); }, ry);
        once([&] { return InvReYVFFTHCH(rx, ry, &t); }, ry);
        once2([&] { return CxFFT2D_H(ca, 0, 0, 4, 4, 0, cb, &t, &tc); }, cb);
        once2([&] { return ReFFT2D_H(ra, 0, 0, 4, 4, 1, cb, &t, &tc); }, cb);
        once2([&] { return CxInvFFT2D_H(ca, 0, cb, &t, &tc); }, cb);
        once2([&] { return ReInvFFT2D_H(ca, 1, rb, &t, &tc); }, rb);
    }
    qhRunCleanups();
}

TEST(FrontEnds, TwoDimensionalMatchTheTableAndCheckArguments)
{
    // A few table rows through the entry points (the cores are covered in full).
    auto table = kxtest::LoadTable("fftfront/fft2d.txt");
    yvfft_table **tr = nullptr, **tc = nullptr;
    // Every seventh row: 0, 7, 14 and so on. A row holds kind, the input's rows and columns, the
    // origin's row and column, the frame M x N and the shift, then the expected spectrum from
    // column 8.
    for (size_t i = 0; i < table.size(); i += 7) {
        const auto& row = table[i];
        const int kind = int(row[0]), rowA = int(row[1]), colA = int(row[2]), M = int(row[5]), N = int(row[6]);
        auto a = MatrixA(rowA, colA);
        CxMatrix ca(rowA, colA, a), b(2, 2, Filler(4));
        RealMatrix ra(rowA, colA, RealPart(a));
        errnum err = kind == 0 ? CxFFT2D_H(ca, int(row[3]), int(row[4]), M, N, int(row[7]), b, &tr, &tc)
                               : ReFFT2D_H(ra, int(row[3]), int(row[4]), M, N, int(row[7]), b, &tr, &tc);
        ASSERT_EQ(err, 0) << i;
        EXPECT_EQ(b.rows(), M);
        EXPECT_EQ(b.cols(), N);
        EXPECT_LT(MaxErr(b.values(), CxFrom(row, 8, size_t(M) * N)), kTol) << i;

        CxMatrix back;
        RealMatrix backRe;
        ASSERT_EQ(CxInvFFT2D_H(b, int(row[7]), back, &tr, &tc), 0);
        EXPECT_EQ(back.rows(), M);
        EXPECT_EQ(back.cols(), N);
        // Only the spectrum of a real input has the conjugate symmetry that makes its inverse
        // real, so the real inverse is compared with the complex one for these rows alone.
        if (kind == 1) {
            ASSERT_EQ(ReInvFFT2D_H(b, int(row[7]), backRe, &tr, &tc), 0);
            EXPECT_LT(MaxErr(backRe.values(), RealPart(back.values())), kTol) << i;
        }
    }

    CxMatrix ca(3, 4, MatrixA(3, 4)), empty;
    RealMatrix ra(3, 4, RealPart(MatrixA(3, 4))), rEmpty;
    struct Case {
        const char* what;
        errnum want;
        std::function<errnum(CxFlNum2DH, FlNum2DH)> call;
    };
    // Some cases also fix the order of the checks. The empty matrix comes with origin row 9 and
    // still gives the empty-array code, and origin row 3 comes with a frame of 0 rows and gives
    // the range code. The product of the frame's sides needs 64 bits: 65536 x 65536 is 2^32, which
    // 32 bits would cut to 0.
    const Case cases[] = {
        {"empty", kx::kEmptyArrayErr,
         [&](CxFlNum2DH b, FlNum2DH) { return CxFFT2D_H(empty, 9, 0, 2, 2, 0, b, &tr, &tc); }},
        {"re empty", kx::kEmptyArrayErr,
         [&](CxFlNum2DH b, FlNum2DH) { return ReFFT2D_H(rEmpty, 0, 0, 2, 2, 0, b, &tr, &tc); }},
        {"orgRow = rows", kx::kIndexRangeErr,
         [&](CxFlNum2DH b, FlNum2DH) { return CxFFT2D_H(ca, 3, 0, 0, 2, 0, b, &tr, &tc); }},
        {"orgCol = cols", kx::kIndexRangeErr,
         [&](CxFlNum2DH b, FlNum2DH) { return ReFFT2D_H(ra, 0, 4, 2, 2, 1, b, &tr, &tc); }},
        {"colsFFT 0", kx::kInconsistentSizesErr,
         [&](CxFlNum2DH b, FlNum2DH) { return CxFFT2D_H(ca, 0, 0, 2, 0, 0, b, &tr, &tc); }},
        {"rowsFFT -1", kx::kInconsistentSizesErr,
         [&](CxFlNum2DH b, FlNum2DH) { return ReFFT2D_H(ra, 0, 0, -1, 2, 0, b, &tr, &tc); }},
        {"negative origin", kx::kIndexRangeErr,
         [&](CxFlNum2DH b, FlNum2DH) { return CxFFT2D_H(ca, -1, 0, 2, 2, 0, b, &tr, &tc); }},
        {"re negative origin", kx::kIndexRangeErr,
         [&](CxFlNum2DH b, FlNum2DH) { return ReFFT2D_H(ra, 0, -2, 2, 2, 0, b, &tr, &tc); }},
        // Refused before any plan is built (a plan of length 2^31 - 1 alone is gigabytes).
        {"rowsFFT x colsFFT beyond int32", kx::kOutOfMemoryErr,
         [&](CxFlNum2DH b, FlNum2DH) { return CxFFT2D_H(ca, 0, 0, INT32_MAX, INT32_MAX, 0, b, &tr, &tc); }},
        {"re rowsFFT x colsFFT = 2^32", kx::kOutOfMemoryErr,
         [&](CxFlNum2DH b, FlNum2DH) { return ReFFT2D_H(ra, 0, 0, 65536, 65536, 0, b, &tr, &tc); }},
        {"inverse empty", kx::kEmptyArrayErr,
         [&](CxFlNum2DH b, FlNum2DH) { return CxInvFFT2D_H(empty, 0, b, &tr, &tc); }},
        {"re inverse empty", kx::kEmptyArrayErr,
         [&](CxFlNum2DH, FlNum2DH b) { return ReInvFFT2D_H(empty, 1, b, &tr, &tc); }},
    };
    for (const Case& c : cases) {
        CxMatrix cb(2, 2, Filler(4));
        RealMatrix rb(2, 1, {1, 2});
        EXPECT_EQ(c.call(cb, rb), c.want) << c.what;
        EXPECT_TRUE((cb.rows() == 0 && cb.cols() == 0) || (rb.rows() == 0 && rb.cols() == 0)) << c.what;
    }
    qhRunCleanups();
}

TEST(FrontEnds, AnOutputThatIsTheInputGetsTheTransformOfTheInput)
{
    // Same handle for input and output: the result is that of separate arrays.
    auto x = SignalX(10);
    yvfft_table **t = nullptr, **t2 = nullptr;
    CxArray ref;
    CxArray in(x);
    // The reference has to be made first, while the input is intact. Origin 2 and size 5 read
    // elements 2 to 6 of ten, but the output has only five elements, so shrinking the shared array
    // before reading would lose elements 5 and 6.
    ASSERT_EQ(CxYVFFTH80(in, ref, &t, 2, 5, 1), 0);
    ASSERT_EQ(CxYVFFTH80(in, in, &t, 2, 5, 1), 0);
    EXPECT_EQ(MaxErr(in.values(), ref.values()), 0.0);

    RealArray rin(RealPart(x)), rref;
    ASSERT_EQ(InvReYVFFTH80(CxArray(x), rref, &t, 1), 0);
    CxArray cin(x);
    // One handle is seen as complex input and real output. Output values are half as wide: the
    // first two land on input element 0, the next two on element 1, so results written straight
    // into the array would destroy input still to be read.
    ASSERT_EQ(InvReYVFFTH80(cin, reinterpret_cast<FlNum1DH>(cin.handle()), &t, 1), 0);
    EXPECT_EQ((*reinterpret_cast<FlNum1DH>(cin.handle()))->dimSize, 10);
    // The block now holds ten doubles, so it is read through the real handle type; cin's own
    // accessor would take them for complex values.
    EXPECT_EQ(MaxErr(std::vector<double>((*reinterpret_cast<FlNum1DH>(cin.handle()))->elt,
                                         (*reinterpret_cast<FlNum1DH>(cin.handle()))->elt + 10),
                     rref.values()),
              0.0);

    // The frame starts at row 1, column 1 and is 4 x 2, so it takes rows 1 and 2 and columns 1 and
    // 2 of the input, followed by two rows of zeros. The row width drops from 4 to 2, so elements
    // change places even where the array is shared.
    CxMatrix a(3, 4, MatrixA(3, 4)), b;
    ASSERT_EQ(CxFFT2D_H(a, 1, 1, 4, 2, 0, b, &t, &t2), 0);
    ASSERT_EQ(CxFFT2D_H(a, 1, 1, 4, 2, 0, a, &t, &t2), 0);
    EXPECT_EQ(MaxErr(a.values(), b.values()), 0.0);
    qhRunCleanups();
}
