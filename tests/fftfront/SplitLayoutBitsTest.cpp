// The complex and full-spectrum real front ends give, bit for bit, the engine's result
// on split arrays at unit stride, whatever the layout they are called with: origins,
// zero padding, centring, an output that is the input, an output that grows or
// shrinks; on every lane path the machine has (the two-lane one runs the engine on
// the host's layout, the wide ones on split scratch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_lanes.h"

using kxtest::CxArray;
using kxtest::RealArray;

namespace {

// Odd and even, split route with odd and even halves, prime kernels, Rader primes,
// powers of two and the benchmark's mixed lengths; where the four-lane forward's last
// step writes the host's layout itself: plans of two factors (12 = 3 x 4, 48 = 3 x 16,
// 128 = 4 x 32, 160 = 10 x 16, 512 = 16 x 32, 1024) and more (500 = 5 x 10 x 10, 1000,
// 2000, 3000 = 3 x 10 x 10 x 10, 4096 = 4 x 32 x 32, 65536, 100000; 160, 500 and 1000's
// last step on the radix-5/10 lane-ordered twiddles), centred too where the last radix
// is 2, 4 or 10 (not 12, 48, 500, 3000, 512, 1024), with prime steps below the last (636 =
// 3 x 4 x 53 by Rader, 1472 = 2 x 23 x 32 direct); 16384 = 16 x 32 x 32 keeps its join;
// 8184 and 8192 on either side of where the wide forward's split result puts its
// imaginary half in the output. The inverse's last step writes the host's layout at the
// same plans unrotated where the last radix is 2-5 or 10, on the plain table (2000's
// radix 2, 100000) or the radix-5/10 lane-ordered copy (160, 500, 1000); 2491 = 47 x 53,
// whose last step is a prime one past the lane table's radices, keeps the join.
const int kLengths[] = {1,    2,    3,    4,     5,     6,     7,     9,     12,    15,     23,   47,
                        48,   64,   97,   128,   160,   210,   500,   512,   636,   1000,   1019, 1024,
                        1472, 2000, 2491, 3000, 4096,  8184,  8192,  10007, 15015, 16384, 65536, 100000};

std::vector<complexnum> Random(int n, unsigned seed)
{
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<complexnum> v(n);
    for (auto& z : v) z = complexnum{u(g), u(g)};
    return v;
}

bool SameBits(const std::vector<complexnum>& a, const std::vector<complexnum>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(complexnum)) == 0;
}

// fftSize values from x[org], zeros past the end, as split arrays.
void SplitFrom(const std::vector<complexnum>& x, int org, int fftSize, std::vector<double>& re,
               std::vector<double>& im)
{
    re.assign(fftSize, 0.0);
    im.assign(fftSize, 0.0);
    for (int i = 0; i < fftSize && org + i < (int)x.size(); ++i) {
        re[i] = x[org + i].re;
        im[i] = x[org + i].im;
    }
}

std::vector<complexnum> Join(const std::vector<double>& re, const std::vector<double>& im)
{
    std::vector<complexnum> z(re.size());
    for (size_t i = 0; i < z.size(); ++i) z[i] = complexnum{re[i], im[i]};
    return z;
}

// Zero frequency moved to index n/2.
void Centre(std::vector<complexnum>& z)
{
    const size_t n = z.size();
    std::rotate(z.begin(), z.begin() + (n - n / 2), z.end());
}

struct Layout {
    int org, extra;  // fftSize = n - org + extra: extra > 0 pads with zeros, < 0 cuts
    int shift;
};
const Layout kLayouts[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {3, 5, 1}, {0, -2, 0}, {2, 7, 0}};

// From where the wide paths' unshifted complex transforms into another handle run the
// engine on the host's layout rather than joining a split result: that and the
// centred form (still joined, rotating), each also into its own input (joined).
const int kLargeLengths[] = {1 << 17};
const Layout kLargeLayouts[] = {{0, 0, 0}, {0, 0, 1}};

std::vector<complexnum> EngineCx(const std::vector<complexnum>& x, int org, int fftSize, int shift)
{
    std::vector<double> re, im, yr(fftSize), yi(fftSize);
    SplitFrom(x, org, fftSize, re, im);
    yvfft_table* t = create_yvfft_table(fftSize);
    EXPECT_EQ(CxYVFFT(t, re.data(), im.data(), yr.data(), yi.data(), 1, 1, fftSize), 0);
    destroy_yvfft_table(t);
    auto z = Join(yr, yi);
    if (shift) Centre(z);
    return z;
}

std::vector<complexnum> EngineRe(const std::vector<complexnum>& x, int org, int fftSize, int shift)
{
    std::vector<double> re, im, hc(fftSize);
    SplitFrom(x, org, fftSize, re, im);
    yvfft_table* t = create_yvfft_table(fftSize);
    EXPECT_EQ(ReYVFFT(t, re.data(), hc.data(), 1, 1, fftSize), 0);
    destroy_yvfft_table(t);
    std::vector<complexnum> z(fftSize);
    for (int k = 0; k < fftSize; ++k) z[k] = complexnum{hc[k], 0.0};
    qxHcplxToCplx(z.data(), fftSize, shift);
    return z;
}

std::vector<complexnum> EngineInvCx(std::vector<complexnum> x, int shifted)
{
    const int n = (int)x.size();
    if (shifted) std::rotate(x.begin(), x.begin() + n / 2, x.end());
    std::vector<double> re, im, yr(n), yi(n);
    SplitFrom(x, 0, n, re, im);
    yvfft_table* t = create_yvfft_table(n);
    EXPECT_EQ(InvCxYVFFT(t, re.data(), im.data(), yr.data(), yi.data(), 1, 1, n), 0);
    destroy_yvfft_table(t);
    return Join(yr, yi);
}

std::vector<double> RealPart(const std::vector<complexnum>& x)
{
    std::vector<double> r(x.size());
    for (size_t i = 0; i < x.size(); ++i) r[i] = x[i].re;
    return r;
}

}  // namespace

TEST(SplitLayoutBits, ForwardFrontEndsAreTheSplitEngineBitForBit)
{
    yvfft_table **tc = nullptr, **tr = nullptr;
    const int was = yvfft_LanePath();  // the path KESTREL_SIMD chose, for the tests after
    auto each = [&](auto&& check) {
        for (int path = kYVLaneSse2; path <= yvfft_LaneBest(); ++path) {
            for (int n : kLengths)
                for (const Layout& l : kLayouts) check(path, n, l);
            for (int n : kLargeLengths)
                for (const Layout& l : kLargeLayouts) check(path, n, l);
        }
    };
    each([&](int path, int n, const Layout& l) {
        ASSERT_EQ(yvfft_ForceLanePath(path), path);
        const int org = std::min(l.org, n - 1), fftSize = std::max(1, n - org + l.extra);
        SCOPED_TRACE(testing::Message() << "path " << path << " n " << n << " org " << org << " fftSize "
                                        << fftSize << " shift " << l.shift);
        const auto x = Random(n, 17 * n + org);
        const auto wantCx = EngineCx(x, org, fftSize, l.shift);
        const auto wantRe = EngineRe(x, org, fftSize, l.shift);
        // Outputs of another size first (grown or shrunk by the host), then the
        // output that is the input.
        CxArray in(x), out(Random(fftSize / 2 + 1, 5));
        ASSERT_EQ(CxYVFFTH80(in, out, &tc, org, fftSize, l.shift), 0);
        EXPECT_TRUE(SameBits(out.values(), wantCx)) << "complex";
        EXPECT_TRUE(SameBits(in.values(), x)) << "input written";
        ASSERT_EQ(CxYVFFTH80(in, in, &tc, org, fftSize, l.shift), 0);
        EXPECT_TRUE(SameBits(in.values(), wantCx)) << "complex in place";

        RealArray rin(RealPart(x));
        CxArray rout(Random(2 * fftSize + 3, 6));
        ASSERT_EQ(ReYVFFTH80(rin, rout, &tr, org, fftSize, l.shift), 0);
        EXPECT_TRUE(SameBits(rout.values(), wantRe)) << "real";
        EXPECT_EQ(rin.values(), RealPart(x)) << "input written";
    });
    yvfft_ForceLanePath(was);
    qhRunCleanups();
}

TEST(SplitLayoutBits, ComplexInverseIsTheSplitEngineBitForBit)
{
    yvfft_table** t = nullptr;
    const int was = yvfft_LanePath();
    std::vector<int> lengths(std::begin(kLengths), std::end(kLengths));
    lengths.insert(lengths.end(), std::begin(kLargeLengths), std::end(kLargeLengths));
    for (int path = kYVLaneSse2; path <= yvfft_LaneBest(); ++path)
        for (int n : lengths)
            for (int shifted = 0; shifted <= 1; ++shifted) {
                ASSERT_EQ(yvfft_ForceLanePath(path), path);
                SCOPED_TRACE(testing::Message() << "path " << path << " n " << n << " shifted " << shifted);
                const auto x = Random(n, 31 * n + shifted);
                const auto want = EngineInvCx(x, shifted);
                CxArray in(x), out;
                ASSERT_EQ(InvCxYVFFTH80(in, out, &t, shifted), 0);
                EXPECT_TRUE(SameBits(out.values(), want));
                EXPECT_TRUE(SameBits(in.values(), x)) << "input written";
                ASSERT_EQ(InvCxYVFFTH80(in, in, &t, shifted), 0);
                EXPECT_TRUE(SameBits(in.values(), want)) << "in place";
            }
    yvfft_ForceLanePath(was);
    qhRunCleanups();
}
