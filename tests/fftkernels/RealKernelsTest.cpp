/*
 * Checks the real-input kernels, both the single-transform form and the form that loops over rows.
 * Accuracy is judged against the long-double direct sum, rearranged into halfcomplex order and
 * compared by a normwise error. Stride and in-place behaviour of the single kernels is judged by
 * exact equality with their own unit-stride output. Sentinel values fill the gaps between strided
 * elements, so a stray write shows up as a changed sentinel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "KernelTables.h"

using fftk::RandomValues;
using fftk::Tolerance;
using fftk::ReferenceDFT;

namespace {

// Reference spectrum of real input, in halfcomplex order.
std::vector<long double> ReferenceHalfcomplex(const std::vector<double>& x)
{
    // Real parts of bins 0 to n/2 go to the front and the imaginary part of bin k goes to n - k.
    // For n = 5 the order is r0 r1 r2 i2 i1, for n = 4 it is r0 r1 r2 i1.
    const int n = static_cast<int>(x.size());
    const auto y = ReferenceDFT(x, std::vector<double>(n, 0.0));
    std::vector<long double> hc(n);
    for (int k = 0; k <= n / 2; ++k) hc[k] = y[k].real();
    // The bound (n + 1) / 2 leaves out bin n/2 of an even length. Its imaginary part is zero for
    // real input, and slot n - n/2 already holds its real part.
    for (int k = 1; k < (n + 1) / 2; ++k) hc[n - k] = y[k].imag();
    return hc;
}

// Normwise relative error, each imaginary position standing for a conjugate pair.
double HalfcomplexError(const double* y, std::ptrdiff_t stride, const std::vector<long double>& ref)
{
    // Every position counts once, without doubling the bins that stand for a pair. The reference
    // must not be all zero: 0/0 gives NaN, which fails the EXPECT_LE of the callers.
    long double num = 0, den = 0;
    for (size_t k = 0; k < ref.size(); ++k) {
        const long double d = y[k * stride] - ref[k];
        num += d * d;
        den += ref[k] * ref[k];
    }
    return static_cast<double>(std::sqrt(num / den));
}


}  // namespace

TEST(RealSingleKernels, MatchDirectSumInHalfcomplexOrder)
{
    std::mt19937_64 gen(99);
    for (const auto& kc : fftk::SingleKernels()) {
        for (int trial = 0; trial < 4; ++trial) {
            auto x = RandomValues(gen, kc.n);
            const auto ref = ReferenceHalfcomplex(x);
            std::vector<double> y(kc.n);
            // The kernel gets a copy, so that the input can be compared afterwards and a write to
            // it is noticed.
            auto c = x;
            kc.fn(c.data(), y.data(), 1, 1);
            EXPECT_LE(HalfcomplexError(y.data(), 1, ref), Tolerance(kc.n)) << "N = " << kc.n;
            EXPECT_EQ(c, x) << "N = " << kc.n;
        }
    }
}

TEST(RealSingleKernels, InPlaceAndStridedCallsAgree)
{
    std::mt19937_64 gen(5);
    const double sentinel = -4.5;
    for (const auto& kc : fftk::SingleKernels()) {
        const int n = kc.n;
        auto u = RandomValues(gen, n);
        std::vector<double> w(n);
        auto t = u;
        // w, the out-of-place result at unit strides, is what the later calls must reproduce
        // exactly.
        kc.fn(t.data(), w.data(), 1, 1);
        // In place at strides 1 and 2.
        for (int s : {1, 2}) {
            std::vector<double> x(static_cast<size_t>(n) * s, sentinel);
            for (int j = 0; j < n; ++j) x[j * s] = u[j];
            kc.fn(x.data(), x.data(), s, s);
            for (int p = 0; p < n * s; ++p)
                ASSERT_EQ(x[p], p % s ? sentinel : w[p / s]) << "N = " << n << " stride " << s;
        }
        // Input stride 3, output stride 2: only those positions are read or written.
        std::vector<double> x(3 * n, sentinel), y(2 * n, sentinel);
        for (int j = 0; j < n; ++j) x[3 * j] = u[j];
        const auto x0 = x;
        kc.fn(x.data(), y.data(), 3, 2);
        EXPECT_EQ(x, x0);
        for (int p = 0; p < 2 * n; ++p) ASSERT_EQ(y[p], p % 2 ? sentinel : w[p / 2]) << "N = " << n;
        // Same array, different strides (y = x, read stride 2, write stride 1).
        std::vector<double> z(2 * n, sentinel);
        // Outputs land on inputs here: output 2 goes where input 1 was read from. The kernel must
        // therefore have read a value before it writes over it. Only the first n elements are
        // compared.
        for (int j = 0; j < n; ++j) z[2 * j] = u[j];
        kc.fn(z.data(), z.data(), 2, 1);
        for (int p = 0; p < n; ++p) ASSERT_EQ(z[p], w[p]) << "N = " << n << " y = x, strides 2 and 1";
    }
}

TEST(RealSingleKernels, ImpulseAndAlternatingInputs)
{
    for (const auto& kc : fftk::SingleKernels()) {
        const int n = kc.n;
        std::vector<double> x(n, 0.0), y(n);
        x[0] = 1;
        kc.fn(x.data(), y.data(), 1, 1);
        // An impulse at index 0 has the spectrum 1 in every bin, so the real slots 0 to n/2 hold 1
        // and the imaginary slots above them 0.
        for (int k = 0; k < n; ++k) EXPECT_NEAR(y[k], k <= n / 2 ? 1.0 : 0.0, 1e-15) << "N = " << n;
        if (n % 2 == 0) {
            // The signs (-1)^j are the wave of bin n/2, which exists only for even n; that bin
            // sums to n and the others cancel.
            for (int j = 0; j < n; ++j) x[j] = j % 2 ? -1.0 : 1.0;
            kc.fn(x.data(), y.data(), 1, 1);
            for (int k = 0; k < n; ++k) EXPECT_NEAR(y[k], k == n / 2 ? n : 0.0, 1e-13) << "N = " << n;
        }
    }
}

TEST(RealRowLoops, TransformInterleavedRowsIntoBlocks)
{
    std::mt19937_64 gen(3);
    const double sentinel = 8.125;
    for (const auto& kc : fftk::RowKernels()) {
        const int n = kc.n;
        for (int rows : {1, 3}) {
            for (int is : {1, 2}) {
                // Input stride 1 goes with output stride 2 and the reverse, so each run has gaps
                // on exactly one side.
                const int os = 3 - is;   // also exercise an output stride
                std::vector<double> x(static_cast<size_t>(n) * rows * is, sentinel);
                std::vector<double> y(static_cast<size_t>(n) * rows * os, sentinel);
                // Value k of row i sits at (i + k * rows) * is: with 3 rows and stride 2, value 1
                // of row 2 is at (2 + 3) * 2 = 10. The output is not interleaved; row i fills the
                // block starting at i * n * os.
                for (int i = 0; i < rows; ++i)
                    for (int k = 0; k < n; ++k) x[(i + k * rows) * is] = RandomValues(gen, 1)[0];
                const auto x0 = x;
                kc.fn(x.data(), y.data(), is, os, rows);
                EXPECT_EQ(x, x0);
                for (int i = 0; i < rows; ++i) {
                    std::vector<double> row(n);
                    for (int k = 0; k < n; ++k) row[k] = x[(i + k * rows) * is];
                    EXPECT_LE(HalfcomplexError(y.data() + static_cast<size_t>(i) * n * os, os, ReferenceHalfcomplex(row)),
                              Tolerance(n))
                        << "N = " << n << " row " << i << " of " << rows;
                }
                // This finds gaps only when os is 2; with os = 1 the blocks fill y completely.
                for (size_t p = 0; p < y.size(); ++p)
                    if (p % os) {
                        ASSERT_EQ(y[p], sentinel) << "N = " << n;
                    }
            }
        }
    }
}

TEST(RealRowLoops, NoRowsTouchNothing)
{
    for (const auto& kc : fftk::RowKernels()) {
        // A negative count must behave like zero, so a row loop may not count down to exactly zero
        // or treat rows as unsigned. The arrays hold one row, enough to show a single row
        // transformed by mistake.
        for (int rows : {0, -1, -1000}) {
            std::vector<double> x(kc.n, 2.0), y(kc.n, 3.0);
            kc.fn(x.data(), y.data(), 1, 1, rows);
            EXPECT_EQ(x, std::vector<double>(kc.n, 2.0));
            EXPECT_EQ(y, std::vector<double>(kc.n, 3.0));
        }
    }
}
