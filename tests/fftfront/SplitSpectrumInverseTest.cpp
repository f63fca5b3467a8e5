// qxInvReFFT: the real signal of a Hermitian spectrum given as real and imaginary parts.
#include <gtest/gtest.h>

#include "Signals.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"

using namespace fftfront;

TEST(SplitSpectrumInverse, RecoversTheSignalOfNumpySpectra)
{
    // The table's real forward transforms of whole signals (org 0, fftSize n, no
    // shift) are numpy spectra of known real signals.
    int cases = 0;
    for (const auto& row : kxtest::LoadTable("fftfront/fft1d.txt")) {
        const int kind = int(row[0]), n = int(row[1]);
        if (kind != 1 || row[2] != 0 || row[3] != n || row[4] != 0) continue;
        SCOPED_TRACE(n);
        auto X = CxFrom(row, 5, n);
        std::vector<double> re(n), im(n);
        for (int k = 0; k < n; ++k) {
            re[k] = X[k].re;
            im[k] = X[k].im;
        }
        ASSERT_EQ(qxInvReFFT(re.data(), im.data(), n), 0);
        EXPECT_LT(MaxErr(re, RealPart(SignalX(n))), kTol);
        ++cases;
    }
    EXPECT_GE(cases, 5);
}

TEST(SplitSpectrumInverse, ShortLengths)
{
    double x = 3.5, y = -2.0;
    EXPECT_EQ(qxInvReFFT(&x, &y, 1), 0);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(qxInvReFFT(&x, &y, 0), kx::kEmptyArrayErr);
    EXPECT_EQ(qxInvReFFT(&x, &y, -4), kx::kEmptyArrayErr);
}
