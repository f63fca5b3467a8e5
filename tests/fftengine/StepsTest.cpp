#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "FftTestSupport.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef std::complex<long double> cld;

const int kRadices[] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 29, 31, 32, 37, 41, 43};

// Direct DFT in long double, the reference for single steps.
std::vector<cld> Dft(const std::vector<cld>& x)
{
    const size_t n = x.size();
    std::vector<cld> X(n);
    for (size_t k = 0; k < n; ++k)
        for (size_t j = 0; j < n; ++j) X[k] += x[j] * std::polar(1.0L, -2.0L * 3.14159265358979323846264L * (long double)((j * k) % n) / n);
    return X;
}

const double kSentinel = 123.25;

// Leaf with rows = 3, istride = 2, ostride = 3: row i reads x[2i + 6j], writes
// y[3(iN + k)]; the positions between outputs keep their values; rows = 0 writes nothing.
TEST(FftSteps, ComplexLeafStridesAndRows)
{
    for (int N : kRadices) {
        SCOPED_TRACE(N);
        const int rows = 3, is = 2, os = 3;
        fftt::Lcg g(N);
        std::vector<double> xr = g.take(rows * N * is), xi = g.take(rows * N * is);
        std::vector<double> yr(rows * N * os, kSentinel), yi(rows * N * os, kSentinel);
        auto leaf = reinterpret_cast<c2c_leaf_fn>(c2c_dft_func[N]);
        leaf(xr.data(), xi.data(), yr.data(), yi.data(), is, os, 0);
        for (double v : yr) ASSERT_EQ(v, kSentinel);
        leaf(xr.data(), xi.data(), yr.data(), yi.data(), is, os, rows);
        for (int i = 0; i < rows; ++i) {
            std::vector<cld> x(N);
            for (int j = 0; j < N; ++j) x[j] = cld(xr[i * is + j * rows * is], xi[i * is + j * rows * is]);
            std::vector<cld> X = Dft(x);
            for (int k = 0; k < N; ++k) {
                int o = (i * N + k) * os;
                EXPECT_NEAR(yr[o], (double)X[k].real(), 1e-13) << i << " " << k;
                EXPECT_NEAR(yi[o], (double)X[k].imag(), 1e-13) << i << " " << k;
                EXPECT_EQ(yr[o + 1], kSentinel);
                EXPECT_EQ(yi[o + 2], kSentinel);
            }
        }
    }
}

// Twiddle step with all-one twiddles: `columns` independent DFTs; columns = 1 reads
// no twiddles (null); iostride = 2 leaves the odd elements alone.
TEST(FftSteps, ComplexTwiddleColumns)
{
    for (int N : kRadices) {
        SCOPED_TRACE(N);
        auto tw = reinterpret_cast<c2c_tw_fn>(c2c_tw_dft_func[N]);
        for (int columns : {1, 3}) {
            const int io = 2, cs = io * columns;
            fftt::Lcg g(N + columns);
            std::vector<double> xr = g.take(N * cs), xi = g.take(N * cs);
            for (int e = 1; e < N * cs; e += 2) xr[e] = xi[e] = kSentinel;
            std::vector<double> r0 = xr, i0 = xi;
            std::vector<double> ones((N - 1) * (columns - 1) + 1, 1.0), zeros(ones.size(), 0.0);
            tw(xr.data(), xi.data(), columns == 1 ? nullptr : ones.data(), columns == 1 ? nullptr : zeros.data(), io,
               columns);
            for (int j = 0; j < columns; ++j) {
                std::vector<cld> x(N);
                for (int k = 0; k < N; ++k) x[k] = cld(r0[j * io + k * cs], i0[j * io + k * cs]);
                std::vector<cld> X = Dft(x);
                for (int k = 0; k < N; ++k) {
                    EXPECT_NEAR(xr[j * io + k * cs], (double)X[k].real(), 1e-13);
                    EXPECT_NEAR(xi[j * io + k * cs], (double)X[k].imag(), 1e-13);
                    EXPECT_EQ(xr[j * io + k * cs + 1], kSentinel);
                }
            }
        }
    }
}

TEST(FftSteps, RadixTwoTwiddleExample)
{
    // Blocks (a, b) and (c, d), twiddle w = -i: (a + c, b + w d, a - c, b - w d).
    double re[4] = {1, 2, 3, 4}, im[4] = {0.5, -1, 2, 0.25};
    double twr[1] = {0.0}, twi[1] = {-1.0};
    c2c_tw_2(re, im, twr, twi, 1, 2);
    const double wr[4] = {4, 2 + 0.25, -2, 2 - 0.25}, wi[4] = {2.5, -1 - 4, -1.5, -1 + 4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(re[k], wr[k]);
        EXPECT_DOUBLE_EQ(im[k], wi[k]);
    }
}

// Real combining step with one column: a plain real DFT in place, null twiddles;
// iostride = 2 leaves the odd elements alone. Radix 2 middle column: (a, b) -> (a, -b).
TEST(FftSteps, RealCombiningSingleColumnAndRadixTwoMiddle)
{
    for (int N : kRadices) {
        SCOPED_TRACE(N);
        fftt::Lcg g(3 * N);
        std::vector<double> x = g.take(2 * N);
        for (int e = 1; e < 2 * N; e += 2) x[e] = kSentinel;
        std::vector<cld> in(N);
        for (int k = 0; k < N; ++k) in[k] = x[2 * k];
        std::vector<cld> X = Dft(in);
        reinterpret_cast<c2hc_tw_fn>(c2hc_tw_dft_func[N])(x.data(), nullptr, nullptr, 2, 1);
        for (int k = 0; k < N; ++k) {
            double want = 2 * k <= N ? (double)X[k].real() : (double)X[N - k].imag();
            EXPECT_NEAR(x[2 * k], want, 1e-13) << k;
            EXPECT_EQ(x[2 * k + 1], kSentinel);
        }
    }
    // Radix 2 over two columns: column 0 (a0, a1) -> (a0 + a1, a0 - a1); middle
    // column (b0, b1) -> (b0, -b1) with no twiddle read.
    double x[4] = {1, 5, 2, 7};
    c2hc_tw_2(x, nullptr, nullptr, 1, 2);
    EXPECT_EQ(x[0], 3);
    EXPECT_EQ(x[1], 5);
    EXPECT_EQ(x[2], -1);
    EXPECT_EQ(x[3], -7);
}

// The prime cores give the same result in place as out of place (1019 on the padded
// Rader route, with its own work block).
TEST(FftSteps, PrimeCoresInPlace)
{
    for (int p : {23, 47, 53, 59, 107, 1019}) {
        SCOPED_TRACE(p);
        yvfft_table* t = create_yvfft_table(p);
        yvfft_preCompute* c = t->constants[0];
        fftt::Lcg g(p);
        std::vector<double> xr = g.take(2 * p), xi = g.take(2 * p), yr(2 * p), yi(2 * p), br(p), bi(p);
        std::vector<double> ar = xr, ai = xi;
        if (p < 49) {
            fft_prime_general(p, xr.data(), xi.data(), yr.data(), yi.data(), c->costbl, c->sintbl, 2, 2, br.data(),
                              bi.data());
            fft_prime_general(p, ar.data(), ai.data(), ar.data(), ai.data(), c->costbl, c->sintbl, 2, 2, br.data(),
                              bi.data());
        } else {
            ASSERT_EQ(fft_prime_rader(p, xr.data(), xi.data(), yr.data(), yi.data(), c, 2, 2, br.data(), bi.data()), 0);
            ASSERT_EQ(fft_prime_rader(p, ar.data(), ai.data(), ar.data(), ai.data(), c, 2, 2, br.data(), bi.data()), 0);
        }
        std::vector<cld> x(p);
        for (int k = 0; k < p; ++k) x[k] = cld(xr[2 * k], xi[2 * k]);
        std::vector<cld> X = Dft(x);
        for (int k = 0; k < p; ++k) {
            EXPECT_NEAR(yr[2 * k], (double)X[k].real(), 1e-12);
            EXPECT_NEAR(yi[2 * k], (double)X[k].imag(), 1e-12);
            EXPECT_EQ(ar[2 * k], yr[2 * k]);
            EXPECT_EQ(ai[2 * k], yi[2 * k]);
        }
        destroy_yvfft_table(t);
    }
}

// A negative input stride reads the same sequence as a positive one over the reversed
// array: the padded Rader route's gathered leaves (its zero-fill boundary too) give
// the same bits.
TEST(FftSteps, PaddedRaderNegativeStride)
{
    for (int p : {1019, 2039, 4079, 10007}) {
        SCOPED_TRACE(p);
        yvfft_table* t = create_yvfft_table(p);
        yvfft_preCompute* c = t->constants[0];
        ASSERT_NE(c->pad_tbl, nullptr);
        fftt::Lcg g(p);
        std::vector<double> xr = g.take(2 * p), xi = g.take(2 * p), rr(2 * p), ri(2 * p), br(p), bi(p);
        std::vector<double> yr(p), yi(p), zr(p), zi(p);
        for (int k = 0; k < p; ++k) {
            rr[2 * (p - 1 - k)] = xr[2 * k];
            ri[2 * (p - 1 - k)] = xi[2 * k];
        }
        ASSERT_EQ(fft_prime_rader(p, xr.data(), xi.data(), yr.data(), yi.data(), c, 2, 1, br.data(), bi.data()), 0);
        ASSERT_EQ(fft_prime_rader(p, rr.data() + 2 * (p - 1), ri.data() + 2 * (p - 1), zr.data(), zi.data(), c, -2, 1,
                                  br.data(), bi.data()),
                  0);
        for (int k = 0; k < p; ++k) {
            EXPECT_EQ(zr[k], yr[k]) << k;
            EXPECT_EQ(zi[k], yi[k]) << k;
        }
        destroy_yvfft_table(t);
    }
}

// A prime combining step over two columns (its middle column; drivers only reach it
// for 23 before 32): prime factor outermost over halfcomplex blocks of length 2
// reproduces the halfcomplex spectrum of length 2p.
TEST(FftSteps, PrimeCombiningMiddleColumn)
{
    for (int p : {23, 53}) {
        SCOPED_TRACE(p);
        const int n = 2 * p;
        yvfft_table* t = create_yvfft_table(p);
        yvfft_preCompute c = *t->constants[0];
        std::vector<double> twr(p - 1), twi(p - 1);
        for (int k = 1; k < p; ++k) {
            twr[k - 1] = std::cos(2 * M_PI * k / n);
            twi[k - 1] = -std::sin(2 * M_PI * k / n);
        }
        c.twiRe = twr.data();
        c.twiIm = twi.data();
        fftt::Lcg g(p);
        std::vector<double> x = g.take(n), y(n);
        reinterpret_cast<r2hc_leaf_fn>(r2hc_dft_func[2])(x.data(), y.data(), 1, 1, p);
        ASSERT_EQ(p < 49 ? c2hc_prime_general(p, y.data(), &c, 1, 2) : c2hc_prime_rader(p, y.data(), &c, 1, 2), 0);
        std::vector<cld> in(x.begin(), x.end());
        std::vector<cld> X = Dft(in);
        for (int f = 0; f < n; ++f) {
            double want = 2 * f <= n ? (double)X[f].real() : (double)X[n - f].imag();
            EXPECT_NEAR(y[f], want, 1e-12) << f;
        }
        destroy_yvfft_table(t);
    }
}

}  // namespace
