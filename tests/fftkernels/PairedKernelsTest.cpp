#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KernelTables.h"
#include "yvfft/kernels/yvfft_cx.h"

namespace {

using V2Kernel = void (*)(yvv2*, yvv2*, yvv2*, yvv2*, std::ptrdiff_t, std::ptrdiff_t);
struct V2Case { int n; fftk::CxKernel scalar; V2Kernel pair; };

const V2Case kV2[] = {
    {3, fft_3, fft_3_v2},    {5, fft_5, fft_5_v2},    {7, fft_7, fft_7_v2},    {8, fft_8, fft_8_v2},
    {9, fft_9, fft_9_v2},    {10, fft_10, fft_10_v2}, {11, fft_11, fft_11_v2}, {13, fft_13, fft_13_v2},
    {14, fft_14, fft_14_v2}, {16, fft_16, fft_16_v2}, {17, fft_17, fft_17_v2}, {18, fft_18, fft_18_v2},
    {19, fft_19, fft_19_v2}, {29, fft_29, fft_29_v2}, {31, fft_31, fft_31_v2}, {32, fft_32, fft_32_v2},
    {37, fft_37, fft_37_v2}, {41, fft_41, fft_41_v2}, {43, fft_43, fft_43_v2},
};

// Bit for bit, except that which NaN comes out (its sign) depends on operand order.
bool SameBits(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Each lane of a two-lane kernel must be the scalar kernel on that lane's data, bit for
// bit (signed zeros included, a NaN stays in its lane), out of place with different strides and in place.
TEST(PairedKernels, EachLaneIsTheScalarKernelBitForBit)
{
    std::mt19937_64 gen(7);
    for (const auto& c : kV2) {
        const int n = c.n, is = 3, os = 2;
        std::vector<double> ar[2], ai[2];
        for (int l = 0; l < 2; ++l) {
            ar[l] = fftk::RandomValues(gen, n * is);
            ai[l] = fftk::RandomValues(gen, n * is);
        }
        ar[1][is] = NAN;      // a NaN in one lane must stay in that lane
        ai[0][0] = -0.0;
        std::vector<yvv2> xr(n * is), xi(n * is), yr(n * os), yi(n * os);
        for (int j = 0; j < n * is; ++j) {
            xr[j] = yvv2{ar[0][j], ar[1][j]};
            xi[j] = yvv2{ai[0][j], ai[1][j]};
        }
        const yvv2 mark = {123.0, -456.0};
        for (auto& v : yr) v = mark;
        for (auto& v : yi) v = mark;
        c.pair(xr.data(), xi.data(), yr.data(), yi.data(), is, os);
        auto pr = xr, pi = xi;
        c.pair(pr.data(), pi.data(), pr.data(), pi.data(), is, is);   // in place
        for (int l = 0; l < 2; ++l) {
            std::vector<double> sr(n * os, 0.0), si(n * os, 0.0);
            auto qr = ar[l], qi = ai[l];
            c.scalar(ar[l].data(), ai[l].data(), sr.data(), si.data(), is, os);
            c.scalar(qr.data(), qi.data(), qr.data(), qi.data(), is, is);
            for (int k = 0; k < n; ++k) {
                EXPECT_TRUE(SameBits(yr[k * os][l], sr[k * os]) && SameBits(yi[k * os][l], si[k * os]))
                    << "N = " << n << " lane " << l << " k = " << k;
                EXPECT_TRUE(SameBits(pr[k * is][l], qr[k * is]) && SameBits(pi[k * is][l], qi[k * is]))
                    << "in place, N = " << n << " lane " << l << " k = " << k;
            }
            for (int k = 0; k < n * os; ++k) {
                if (k % os) { EXPECT_EQ(yr[k][l], mark[l]) << "N = " << n << " gap " << k; }
            }
            for (int k = 0; k < n * is; ++k) {
                if (k % is) { EXPECT_TRUE(SameBits(pr[k][l], xr[k][l])) << "N = " << n << " gap " << k; }
            }
        }
    }
}
