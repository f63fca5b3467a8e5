/*
 * Checks the choice of a fast transform length and the in-place conversion between halfcomplex and
 * full complex spectra. In halfcomplex order the real part of bin f sits at f and its imaginary
 * part at n - f; expansion adds the conjugate bins, and packing must return the original values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "yvfft/yvfft.h"

namespace {

TEST(GoodFFTSize, SmallestKernelSmoothLength)
{
    // Lengths below 1 give 1, and a length that already fits is kept: 44 stays, but 97 moves up to
    // 98 = 2*7*7.
    const int cases[][2] = {{0, 1},   {1, 1},   {-7, 1},  {23, 24},  {46, 48},  {47, 48},
                            {53, 54}, {100, 100}, {97, 98}, {1031, 1032}, {2, 2}, {44, 44}};
    for (const auto& c : cases) EXPECT_EQ(qxGoodFFTSize(c[0]), c[1]) << c[0];
}

TEST(GoodFFTSize, StopsAtTopOfRange)
{
    EXPECT_EQ(qxGoodFFTSize(2147481600), 2147481600);  // 2^14 * 3 * 5^2 * 7 * 11 * 31 * 43... smooth
    // With no suitable length left in int range the result is 0, for which create_yvfft_table
    // returns null.
    EXPECT_EQ(qxGoodFFTSize(2147481601), 0);
    EXPECT_EQ(qxGoodFFTSize(2147483647), 0);
    EXPECT_EQ(create_yvfft_table(qxGoodFFTSize(2147483647)), nullptr);
}

TEST(Halfcomplex, ExpandFourAndBack)
{
    const double h0 = 1, h1 = 2, h2 = 3, h3 = 4;
    struct Case {
        int shifted;
        std::vector<complexnum> want;
    } cases[] = {
        {0, {{h0, 0}, {h1, h3}, {h2, 0}, {h1, -h3}}},
        {1, {{h2, 0}, {h1, -h3}, {h0, 0}, {h1, h3}}},
    };
    for (const Case& c : cases) {
        // Only the real parts carry input; the 99s must all be overwritten.
        std::vector<complexnum> a{{h0, 99}, {h1, 99}, {h2, 99}, {h3, 99}};
        qxHcplxToCplx(a.data(), 4, c.shifted);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(a[k].re, c.want[k].re) << c.shifted << k;
            EXPECT_EQ(a[k].im, c.want[k].im) << c.shifted << k;
        }
        std::vector<double> hc(4, -1);
        qxCplxToHcplx(a.data(), 4, c.shifted, hc.data());
        EXPECT_EQ(hc, (std::vector<double>{h0, h1, h2, h3}));
    }
}

TEST(Halfcomplex, ShortAndOddLengths)
{
    complexnum one[1] = {{5, 7}};
    qxHcplxToCplx(one, 1, 1);
    EXPECT_EQ(one[0].re, 5);
    EXPECT_EQ(one[0].im, 0);
    complexnum two[2] = {{5, 7}, {6, 8}};
    // Centred order puts bin 0 at index n/2 = 1, so the two values swap.
    qxHcplxToCplx(two, 2, 1);
    EXPECT_EQ(two[0].re, 6);
    EXPECT_EQ(two[0].im, 0);
    EXPECT_EQ(two[1].re, 5);
    EXPECT_EQ(two[1].im, 0);
    // n = 5 centred: X[0] at index 2, X[1] at 3, X[2] at 4, X[-2] at 0, X[-1] at 1.
    complexnum five[5] = {{10, 0}, {1, 0}, {2, 0}, {-2, 0}, {-1, 0}};
    qxHcplxToCplx(five, 5, 1);
    // Bin 1 takes its imaginary part from slot 5 - 1 = 4, giving (1, -1) at index 3.
    const double want[5][2] = {{2, 2}, {1, 1}, {10, 0}, {1, -1}, {2, -2}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(five[k].re, want[k][0]) << k;
        EXPECT_EQ(five[k].im, want[k][1]) << k;
    }
    double hc[5];
    qxCplxToHcplx(five, 5, 1, hc);
    const double back[5] = {10, 1, 2, -2, -1};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(hc[k], back[k]);
}

}  // namespace
