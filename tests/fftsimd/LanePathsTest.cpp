// The wide-lane paths of the FFT engine give the two-lane (SSE2) path's results bit
// for bit: every lane kernel, every step, and whole transforms. A path this machine or
// build lacks is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kestrel/yvfft.h"
#include "yvfft/2DYVFFT.h"
#include "yvfft/kernels/yvfft_kernels.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_lanes.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef std::ptrdiff_t idx;

const char* const kNames[] = {"sse2", "avx2", "avx512"};

// FNV-1a over the bits, signed zeros and NaN payloads included.
uint64_t Hash(const double* p, size_t n)
{
    uint64_t h = 1469598103934665603ULL;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n * sizeof(double); ++i) h = (h ^ b[i]) * 1099511628211ULL;
    return h;
}
uint64_t Hash(const std::vector<double>& v) { return Hash(v.data(), v.size()); }

std::vector<double> Random(std::mt19937_64& g, size_t n)
{
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> v(n);
    for (double& d : v) d = u(g);
    return v;
}

// Doubles aligned for the widest vector.
struct Aligned {
    double* p;
    explicit Aligned(size_t n) : p(static_cast<double*>(std::aligned_alloc(64, ((n * 8 + 63) / 64) * 64))) {}
    ~Aligned() { std::free(p); }
    Aligned(const Aligned&) = delete;
    Aligned& operator=(const Aligned&) = delete;
};

typedef void (*ScalarKernel)(floatnum*, floatnum*, floatnum*, floatnum*, std::ptrdiff_t, std::ptrdiff_t);
ScalarKernel fft_w_of(int n)
{
    switch (n) {
#define SCALAR(N) \
    case N:       \
        return fft_##N##_w;
        SCALAR(3) SCALAR(5) SCALAR(7) SCALAR(8) SCALAR(9) SCALAR(10) SCALAR(11) SCALAR(13) SCALAR(14) SCALAR(16)
        SCALAR(17) SCALAR(18) SCALAR(19) SCALAR(29) SCALAR(31) SCALAR(32) SCALAR(37) SCALAR(41) SCALAR(43)
#undef SCALAR
    }
    return nullptr;
}

constexpr int kKernelRadices[] = {3, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 29, 31, 32, 37, 41, 43};
constexpr int kStepRadices[] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 29, 31, 32, 37, 41, 43};

bool ProcessorHas(int path)
{
#if defined(__x86_64__) || defined(__i386__)
    if (path == kYVLaneAvx2) return __builtin_cpu_supports("avx2");
    if (path == kYVLaneAvx512) return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f");
#endif
    return path == kYVLaneSse2;
}

// The lane-ordered copy of a twiddle table of c columns: groups of kYVTwLaneGroup
// columns, each group's rows 1 .. n-1 one after the other, lane l in place l of its
// row; column 0 and the columns past c (a last group's padding) NaN, which no output
// may take up.
std::vector<double> LaneOrder(const std::vector<double>& plain, int n, int c)
{
    const int G = kYVTwLaneGroup;
    std::vector<double> out;
    for (int g = 0; g * G < c; ++g)
        for (int k = 1; k < n; ++k)
            for (int l = 0; l < G; ++l) {
                const int j = g * G + l;
                out.push_back(j >= 1 && j < c ? plain[(size_t)(j - 1) * (n - 1) + k - 1] : std::nan(""));
            }
    return out;
}

// The four-lane radix-5/10 copy (yvfft_preCompute::twQuadRe) of a plain table of c
// columns: the whole groups of four columns row by row, a row's four entries together
// (column 0's NaN: its lane takes its input), then the columns after them as they are.
std::vector<double> QuadOrder(const std::vector<double>& plain, int n, int c)
{
    std::vector<double> out;
    for (int g = 0; g + 4 <= c; g += 4)
        for (int k = 1; k < n; ++k)
            for (int j = g; j < g + 4; ++j) out.push_back(j ? plain[(size_t)(j - 1) * (n - 1) + k - 1] : std::nan(""));
    for (int j = c - c % 4; j < c; ++j)
        for (int k = 1; k < n; ++k) out.push_back(plain[(size_t)(j - 1) * (n - 1) + k - 1]);
    return out;
}

// Runs the lane-ordered twiddle step of radix n of the two-lane path and of `wide` on
// copies of z (c columns at stride io; im at im - re after re) and checks each against
// want; the twiddles untouched.
void ExpectLaneTwiddleStep(const YVLaneSteps& wide, int n, int c, idx io, const std::vector<double>& z,
                           idx im, const std::vector<double>& tr, const std::vector<double>& ti,
                           const std::vector<double>& want, const std::string& at)
{
    const YVLaneSteps* paths[] = {&yvfft_LaneSteps(kYVLaneSse2), &wide};
    const auto lr = LaneOrder(tr, n, c), li = LaneOrder(ti, n, c);
    for (const YVLaneSteps* t : paths) {
        ASSERT_TRUE(t->c2c_twLane[n]) << at;
        auto a = z, twr = lr, twi = li;
        reinterpret_cast<c2c_tw_fn>(t->c2c_twLane[n])(a.data(), a.data() + im, twr.data(), twi.data(), io, c);
        EXPECT_EQ(Hash(a), Hash(want)) << at << " (lane-ordered twiddles, " << t->lanes << " lanes)";
        EXPECT_EQ(Hash(twr) ^ Hash(twi), Hash(lr) ^ Hash(li)) << at << ": twiddles written";
    }
}

class LanePath : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const int p = GetParam();
        if (!ProcessorHas(p)) GTEST_SKIP() << "this processor has no " << kNames[p];
        if (!yvfft_LaneSteps(p).lanes) GTEST_SKIP() << "the " << kNames[p] << " path was not built (compiler lacks its flag)";
    }
    void TearDown() override { yvfft_ForceLanePath(yvfft_LaneBest()); }
    const YVLaneSteps& Wide() const { return yvfft_LaneSteps(GetParam()); }
    static const YVLaneSteps& Narrow() { return yvfft_LaneSteps(kYVLaneSse2); }
};

std::string PathName(const ::testing::TestParamInfo<int>& i) { return kNames[i.param]; }

// Each lane of a wide kernel is the scalar kernel on that lane's data, out of place with
// different strides and in place.
TEST_P(LanePath, EveryLaneOfEveryKernelIsTheScalarKernel)
{
    std::mt19937_64 g(47);
    const int L = Wide().lanes;
    for (int n : kKernelRadices) {
        const idx is = 3, os = 2;
        std::vector<std::vector<double>> ar(L), ai(L);
        for (int l = 0; l < L; ++l) {
            ar[l] = Random(g, n * is);
            ai[l] = Random(g, n * is);
        }
        ai[L - 1][0] = -0.0;
        Aligned xr(n * is * L), xi(n * is * L), yr(n * os * L), yi(n * os * L);
        for (idx j = 0; j < n * is; ++j)
            for (int l = 0; l < L; ++l) {
                xr.p[j * L + l] = ar[l][j];
                xi.p[j * L + l] = ai[l][j];
            }
        for (idx j = 0; j < n * os * L; ++j) yr.p[j] = yi.p[j] = 7.0;
        Wide().kernel[n](xr.p, xi.p, yr.p, yi.p, is, os);
        Wide().kernel[n](xr.p, xi.p, xr.p, xi.p, is, is);  // in place
        for (int l = 0; l < L; ++l) {
            std::vector<double> sr(n * os, 7.0), si(n * os, 7.0), qr = ar[l], qi = ai[l];
            fft_w_of(n)(ar[l].data(), ai[l].data(), sr.data(), si.data(), is, os);
            fft_w_of(n)(qr.data(), qi.data(), qr.data(), qi.data(), is, is);
            std::vector<double> wr(n * os), wi(n * os), pr(n * is), pi(n * is);
            for (idx j = 0; j < n * os; ++j) {
                wr[j] = yr.p[j * L + l];
                wi[j] = yi.p[j * L + l];
            }
            for (idx j = 0; j < n * is; ++j) {
                pr[j] = xr.p[j * L + l];
                pi[j] = xi.p[j * L + l];
            }
            EXPECT_EQ(Hash(wr), Hash(sr)) << "N = " << n << " lane " << l << " (re, out of place)";
            EXPECT_EQ(Hash(wi), Hash(si)) << "N = " << n << " lane " << l << " (im, out of place)";
            EXPECT_EQ(Hash(pr), Hash(qr)) << "N = " << n << " lane " << l << " (re, in place)";
            EXPECT_EQ(Hash(pi), Hash(qi)) << "N = " << n << " lane " << l << " (im, in place)";
        }
    }
}

// The leaf, twiddle and real combining steps of every radix, over counts that fill the
// lanes, leave every remainder below the lane count or fall short of one vector, at
// strides 1 and 2 and on interleaved data: the wide step's output equals the two-lane
// one's, and both touch the same elements. 256 columns at stride 1 put the rows a
// power of two apart, where the twiddle steps of radices 16 to 32 work through a
// stack block.
TEST_P(LanePath, EveryStepMatchesTheTwoLaneStep)
{
    std::mt19937_64 g(4747);
    const int L = Wide().lanes;
    std::vector<int> counts = {1, 2, 3, L - 1, L, 2 * L + 3, 3 * L, 8 * L + 5, 256, 40};
    for (int r = 1; r < L; ++r) counts.push_back(L + r);
    for (int n : kStepRadices)
        for (int c : counts)
            for (int s1 = 1; s1 <= 2; ++s1)
                for (int s2 = 1; s2 <= 2; ++s2) {
                    const std::string at = "N = " + std::to_string(n) + " count " + std::to_string(c) + " strides " +
                                           std::to_string(s1) + "," + std::to_string(s2);
                    const size_t m = (size_t)n * c;
                    // Leaf: c rows, input stride s1, output stride s2.
                    const auto xr = Random(g, m * s1), xi = Random(g, m * s1);
                    std::vector<double> y[2][2];
                    for (int w = 0; w < 2; ++w) {
                        auto ar = xr, ai = xi;
                        y[w][0].assign(m * s2, 5.0);
                        y[w][1].assign(m * s2, 5.0);
                        reinterpret_cast<c2c_leaf_fn>((w ? Wide() : Narrow()).c2c[n])(
                            ar.data(), ai.data(), y[w][0].data(), y[w][1].data(), s1, s2, c);
                        EXPECT_TRUE(ar == xr && ai == xi) << at << ": leaf wrote its input";
                    }
                    EXPECT_EQ(Hash(y[1][0]), Hash(y[0][0])) << at << " (leaf, re)";
                    EXPECT_EQ(Hash(y[1][1]), Hash(y[0][1])) << at << " (leaf, im)";
                    if (s1 == 1 && s2 == 1) {
                        // Interleaved input and output (im right after re): the leaf,
                        // then the twiddle step in place on the leaf's output.
                        const auto tr = Random(g, (size_t)(c > 1 ? c - 1 : 1) * (n - 1)),
                                   ti = Random(g, (size_t)(c > 1 ? c - 1 : 1) * (n - 1));
                        std::vector<double> x(2 * m), q[2];
                        for (size_t j = 0; j < m; ++j) {
                            x[2 * j] = xr[j];
                            x[2 * j + 1] = xi[j];
                        }
                        for (int w = 0; w < 2; ++w) {
                            const YVLaneSteps& t = w ? Wide() : Narrow();
                            auto a = x, twr = tr, twi = ti;
                            q[w].assign(2 * m, 5.0);
                            reinterpret_cast<c2c_leaf_fn>(t.c2c[n])(a.data(), a.data() + 1, q[w].data(),
                                                                    q[w].data() + 1, 2, 2, c);
                            EXPECT_TRUE(a == x) << at << ": interleaved leaf wrote its input";
                            reinterpret_cast<c2c_tw_fn>(t.c2c_tw[n])(q[w].data(), q[w].data() + 1, twr.data(),
                                                                     twi.data(), 2, c);
                        }
                        EXPECT_EQ(Hash(q[1]), Hash(q[0])) << at << " (interleaved leaf and twiddle)";
                        if (Narrow().c2c_twLane[n]) {
                            auto a = x;
                            std::vector<double> leaf(2 * m, 5.0);
                            reinterpret_cast<c2c_leaf_fn>(Narrow().c2c[n])(a.data(), a.data() + 1, leaf.data(),
                                                                           leaf.data() + 1, 2, 2, c);
                            ExpectLaneTwiddleStep(Wide(), n, c, 2, leaf, 1, tr, ti, q[0], at + " interleaved");
                        }
                        // Interleaved input, split output (as the front ends run the
                        // wide paths): the split leaf's result.
                        for (int w = 0; w < 2; ++w) {
                            auto a = x;
                            q[w].assign(2 * m, 5.0);
                            reinterpret_cast<c2c_leaf_fn>((w ? Wide() : Narrow()).c2c[n])(
                                a.data(), a.data() + 1, q[w].data(), q[w].data() + m, 2, 1, c);
                        }
                        EXPECT_EQ(Hash(q[1]), Hash(q[0])) << at << " (interleaved leaf into split output)";
                        // The same at input stride 4 (the values of a sibling between
                        // them, as in the real route's half plans 2 x ...), on an
                        // exact-size array.
                        std::vector<double> x4(4 * (m - 1) + 2, 7.0);
                        for (size_t j = 0; j < m; ++j) {
                            x4[4 * j] = xr[j];
                            x4[4 * j + 1] = xi[j];
                        }
                        for (int w = 0; w < 2; ++w) {
                            auto a = x4;
                            q[w].assign(2 * m, 5.0);
                            reinterpret_cast<c2c_leaf_fn>((w ? Wide() : Narrow()).c2c[n])(
                                a.data(), a.data() + 1, q[w].data(), q[w].data() + m, 4, 1, c);
                            EXPECT_TRUE(a == x4) << at << ": stride-4 interleaved leaf wrote its input";
                        }
                        EXPECT_EQ(Hash(q[1]), Hash(q[0])) << at << " (interleaved leaf at stride 4 into split output)";
                    }
                    if (s2 != 1) continue;  // the in-place steps have one stride
                    // Twiddle and combining steps: c columns at stride s1, in place.
                    const auto tr = Random(g, (size_t)(c > 1 ? c - 1 : 1) * (n - 1)),
                               ti = Random(g, (size_t)(c > 1 ? c - 1 : 1) * (n - 1));
                    std::vector<double> z[2][3];
                    for (int w = 0; w < 2; ++w) {
                        const YVLaneSteps& t = w ? Wide() : Narrow();
                        auto twr = tr, twi = ti;
                        z[w][0] = xr;
                        z[w][1] = xi;
                        reinterpret_cast<c2c_tw_fn>(t.c2c_tw[n])(z[w][0].data(), z[w][1].data(), twr.data(),
                                                                 twi.data(), s1, c);
                        z[w][2] = xr;
                        reinterpret_cast<c2hc_tw_fn>(t.c2hc_tw[n])(z[w][2].data(), twr.data(), twi.data(), s1, c);
                    }
                    EXPECT_EQ(Hash(z[1][0]), Hash(z[0][0])) << at << " (twiddle, re)";
                    EXPECT_EQ(Hash(z[1][1]), Hash(z[0][1])) << at << " (twiddle, im)";
                    if (s1 == 1) {
                        // Split columns on a vector boundary (the kernel writes its rows in
                        // place) and one to three doubles past it (the four-lane radix-16
                        // and 32 steps by unaligned stores, the others through a buffer),
                        // both paths.
                        for (int w = 0; w < 2; ++w)
                            for (int off = 0; off < 4; ++off) {
                                Aligned re(m + 8), im(m + 8);
                                std::memcpy(re.p + off, xr.data(), m * sizeof(double));
                                std::memcpy(im.p + off, xi.data(), m * sizeof(double));
                                auto twr = tr, twi = ti;
                                reinterpret_cast<c2c_tw_fn>((w ? Wide() : Narrow()).c2c_tw[n])(
                                    re.p + off, im.p + off, twr.data(), twi.data(), 1, c);
                                EXPECT_EQ(Hash(re.p + off, m), Hash(z[0][0])) << at << " offset " << off << " (re)";
                                EXPECT_EQ(Hash(im.p + off, m), Hash(z[0][1])) << at << " offset " << off << " (im)";
                            }
                    }
                    if (Narrow().c2c_twLane[n]) {
                        // Split arrays as one block, im after re.
                        std::vector<double> both = xr, want = z[0][0];
                        both.insert(both.end(), xi.begin(), xi.end());
                        want.insert(want.end(), z[0][1].begin(), z[0][1].end());
                        ExpectLaneTwiddleStep(Wide(), n, c, s1, both, (idx)xr.size(), tr, ti, want, at);
                    }
                    if (((c == 256 && s1 == 1) || n == 5 || n == 10) && fft_w_of(n)) {
                        // Both paths take the stack block at 256 columns, and radices 5
                        // and 10 compile their kernel into the step on both: each column
                        // is also the scalar kernel on its own twiddled values.
                        std::vector<double> sr = xr, si = xi;
                        for (int j = 0; j < c; ++j) {
                            std::vector<double> ar(n), ai(n);
                            for (int k = 0; k < n; ++k) {
                                const size_t e = ((size_t)k * c + j) * s1;
                                const double a = xr[e], v = xi[e];
                                if (k == 0 || j == 0) {
                                    ar[k] = a;
                                    ai[k] = v;
                                } else {
                                    const double w = tr[(size_t)(j - 1) * (n - 1) + k - 1],
                                                 u = ti[(size_t)(j - 1) * (n - 1) + k - 1];
                                    ar[k] = a * w - u * v;
                                    ai[k] = v * w + u * a;
                                }
                            }
                            fft_w_of(n)(ar.data(), ai.data(), sr.data() + (size_t)j * s1, si.data() + (size_t)j * s1, 1,
                                        (idx)c * s1);
                        }
                        for (int w = 0; w < 2; ++w) {
                            EXPECT_EQ(Hash(z[w][0]), Hash(sr)) << at << " path " << w << " (twiddle, re, scalar columns)";
                            EXPECT_EQ(Hash(z[w][1]), Hash(si)) << at << " path " << w << " (twiddle, im, scalar columns)";
                        }
                    }
                    EXPECT_EQ(Hash(z[1][2]), Hash(z[0][2])) << at << " (real combining)";
                }
}

// Radix-32 leaves of fewer rows than the lanes, lanes across each row's halves: every
// row count up to two groups of four and a remainder, at strides 1 to 4, split or
// interleaved on either side (interleaved input at strides 2 and 4: the runs; at 3:
// the gathers), give the two-lane leaf's output and touch the same elements.
TEST_P(LanePath, FewRowLeavesMatchTheTwoLaneLeaf)
{
    std::mt19937_64 g(3232);
    int tried = 0;
    std::vector<yvfft_proc> leaves(std::begin(Wide().leaf32Few), std::end(Wide().leaf32Few));
    leaves.push_back(Narrow().leaf32Few[0]);
    for (yvfft_proc few : leaves) {
        if (!few) continue;
        ++tried;
        for (int rows = 1; rows <= 9; ++rows)
            for (int s1 = 1; s1 <= 4; ++s1)
                for (int s2 = 1; s2 <= 3; ++s2)
                    for (int cx = 0; cx < 4; ++cx) {
                        // Bit 0: input interleaved, bit 1: output interleaved.
                        const bool cxIn = cx & 1, cxOut = cx & 2;
                        if ((cxIn && s1 < 2) || (cxOut && s2 < 2)) continue;
                        const std::string at = "rows " + std::to_string(rows) + " strides " + std::to_string(s1) +
                                               "," + std::to_string(s2) + (cxIn ? " interleaved in" : "") +
                                               (cxOut ? " interleaved out" : "");
                        const size_t m = (size_t)32 * rows;
                        // Exact sizes: the sanitizer build sees any access past the values.
                        const size_t xn = (m - 1) * s1 + 1 + cxIn, yn = (m - 1) * s2 + 1 + cxOut;
                        const auto xr = Random(g, xn), xi = Random(g, xn);
                        std::vector<double> y[2][2];
                        for (int w = 0; w < 2; ++w) {
                            auto ar = xr, ai = xi;
                            y[w][0].assign(yn, 5.0);
                            y[w][1].assign(yn, 5.0);
                            // Interleaved: im right after re, in the re arrays.
                            double* xim = cxIn ? ar.data() + 1 : ai.data();
                            double* yim = cxOut ? y[w][0].data() + 1 : y[w][1].data();
                            reinterpret_cast<c2c_leaf_fn>(w ? few : Narrow().c2c[32])(ar.data(), xim, y[w][0].data(),
                                                                                     yim, s1, s2, rows);
                            EXPECT_TRUE(ar == xr && ai == xi) << at << ": leaf wrote its input";
                        }
                        EXPECT_EQ(Hash(y[1][0]), Hash(y[0][0])) << at << " (re)";
                        EXPECT_EQ(Hash(y[1][1]), Hash(y[0][1])) << at << " (im)";
                    }
    }
    EXPECT_GT(tried, 0) << "no few-row leaf on this path";
}

// The range forms the wider paths run their leftover rows and columns through: a range
// of lane groups starting anywhere in a leaf or twiddle step (split at strides 1 and 3,
// and interleaved) writes exactly those rows' or columns' values of the two-lane whole
// step, bit for bit, and nothing else.
TEST_P(LanePath, RangeFormsGiveTheirRowsOfTheWholeStep)
{
    std::mt19937_64 g(5353);
    int tried = 0;
    // This path's range forms, and the two-lane ones that the wider paths also run.
    for (const YVLaneSteps* t : {&Wide(), &Narrow()}) {
        for (int n : kKernelRadices)
            for (int layout = 0; layout < 3; ++layout) {
                const int L = t->lanes;
                const bool cx = layout == 2;
                const int s = layout == 1 ? 3 : 1;  // stride of the split layouts
                const int total = 3 * L + 3;        // rows of the leaf, columns of the twiddle step
                for (int first : {1, L - 1, L + 1, 2 * L + 3})
                    for (int groups = 1; first + groups * L <= total; ++groups) {
                        if (groups > 2) break;
                        const int count = groups * L;
                        const std::string at = "N = " + std::to_string(n) + " on " + std::to_string(L) +
                                               " lanes, layout " + std::to_string(layout) + " first " +
                                               std::to_string(first) + " count " + std::to_string(count);
                        const size_t m = (size_t)n * total;
                        const size_t len = cx ? 2 * m : m * s;  // one array: interleaved values or the split re
                        const idx d = cx ? 2 : s;               // element stride in the arrays
                        const auto xr = Random(g, len), xi = Random(g, len);
                        const auto tr = Random(g, (size_t)(total - 1) * (n - 1)),
                                   ti = Random(g, (size_t)(total - 1) * (n - 1));
                        // Leaf: rows first .. first+count-1 of a leaf of `total` rows.
                        if (t->leafRange[n]) {
                            ++tried;
                            std::vector<double> y[2][2];
                            for (int w = 0; w < 2; ++w) {
                                auto ar = xr, ai = xi;
                                y[w][0].assign(len, 5.0);
                                y[w][1].assign(len, 5.0);
                                double* xim = cx ? ar.data() + 1 : ai.data();
                                double* yim = cx ? y[w][0].data() + 1 : y[w][1].data();
                                if (w)
                                    t->leafRange[n](ar.data(), xim, y[w][0].data(), yim, d, d, total, first, count);
                                else
                                    reinterpret_cast<c2c_leaf_fn>(Narrow().c2c[n])(ar.data(), xim, y[w][0].data(), yim,
                                                                                   d, d, total);
                                EXPECT_TRUE(ar == xr && ai == xi) << at << ": leaf wrote its input";
                            }
                            // Row i's outputs are elements (i*N + k)*d: those of the range
                            // are the whole step's, all others untouched.
                            for (int part = 0; part < (cx ? 1 : 2); ++part)
                                for (size_t e = 0; e < len; ++e) {
                                    const idx row = (idx)(e / d) / n;
                                    const bool in = e % d == 0 || (cx && e % d == 1);
                                    const bool mine = in && row >= first && row < first + count;
                                    const double want = mine ? y[0][part][e] : 5.0;
                                    if (std::memcmp(&y[1][part][e], &want, sizeof want) != 0) {
                                        ADD_FAILURE() << at << " (leaf): element " << e << " of part " << part;
                                        e = len;
                                        part = 2;
                                    }
                                }
                        }
                        // Twiddle step in place: columns first .. first+count-1 of `total`.
                        if (t->twRange[n]) {
                            ++tried;
                            std::vector<double> z[2][2];
                            for (int w = 0; w < 2; ++w) {
                                auto twr = tr, twi = ti;
                                z[w][0] = xr;
                                z[w][1] = xi;
                                double* im = cx ? z[w][0].data() + 1 : z[w][1].data();
                                if (w)
                                    t->twRange[n](z[w][0].data(), im, twr.data(), twi.data(), d, total, first, count);
                                else
                                    reinterpret_cast<c2c_tw_fn>(Narrow().c2c_tw[n])(z[w][0].data(), im, twr.data(),
                                                                                    twi.data(), d, total);
                                EXPECT_TRUE(twr == tr && twi == ti) << at << ": twiddle step wrote its twiddles";
                            }
                            // Column j's values are elements (j + k*total)*d.
                            for (int part = 0; part < (cx ? 1 : 2); ++part)
                                for (size_t e = 0; e < len; ++e) {
                                    const idx col = (idx)(e / d) % total;
                                    const bool in = e % d == 0 || (cx && e % d == 1);
                                    const bool mine = in && col >= first && col < first + count;
                                    const double want = mine ? z[0][part][e] : (part ? xi[e] : xr[e]);
                                    if (std::memcmp(&z[1][part][e], &want, sizeof want) != 0) {
                                        ADD_FAILURE() << at << " (twiddle): element " << e << " of part " << part;
                                        e = len;
                                        part = 2;
                                    }
                                }
                        }
                    }
            }
    }
    EXPECT_GT(tried, 0) << "no range forms on this path";
}

// One case of the member twiddle-step tests: radix n, c columns, layout 0 split at unit
// stride, 1 split at stride 2, 2 interleaved; the members' columns from off, each
// after the one before and a gap of 3 doubles (none on another's lines), random
// values and twiddles.
struct MemberSteps {
    std::string at;
    bool cx;
    idx d;  // element stride
    size_t at0[3];
    std::vector<double> xr, xi, tr, ti;
    MemberSteps(std::mt19937_64& g, int n, int c, int layout, int off, int members)
        : at("N = " + std::to_string(n) + " columns " + std::to_string(c) + " layout " + std::to_string(layout) +
             " offset " + std::to_string(off)),
          cx(layout == 2),
          d(layout == 0 ? 1 : 2)
    {
        const size_t m = (size_t)n * c * d;  // one member's span in its array
        for (int q = 0; q < members; ++q) at0[q] = off + q * (m + 3);
        const size_t len = off + members * (m + 3) + 5;
        xr = Random(g, len);
        xi = Random(g, len);
        tr = Random(g, (size_t)(c - 1) * (n - 1));
        ti = Random(g, (size_t)(c - 1) * (n - 1));
    }
};

// Two members' twiddle steps at once (the paths that have the form: four lanes, radix 5
// and 10) give each member the two-lane step's result and touch nothing else: column
// counts whose lane groups leave two columns (joined across the members, the row
// distance 10 among them) and others, split columns at unit stride (each member at 0-3
// doubles off a vector boundary) and at stride 2, interleaved columns. So do the
// pair and the single step reading the four-lane copy of the table (QuadOrder).
TEST_P(LanePath, PairedTwiddleStepsAreTheTwoSteps)
{
    std::mt19937_64 g(5910);
    int tried = 0;
    for (int n : {5, 10}) {
        const yv_tw_pair_fn pair = Wide().twPair[n];
        if (!pair) continue;
        for (int c : {2, 3, 5, 6, 7, 10, 14, 18, 22, 26, 40})
            for (int layout = 0; layout < 3; ++layout)
                for (int off = 0; off < 4; ++off) {
                    ++tried;
                    const MemberSteps t(g, n, c, layout, off, 2);
                    const std::string& at = t.at;
                    const bool cx = t.cx;
                    const idx d = t.d;
                    const size_t bAt = t.at0[1];
                    const auto &xr = t.xr, &xi = t.xi, &tr = t.tr, &ti = t.ti;
                    // w 2 and 3: the forms on the four-lane copy, where plans have one.
                    const bool quad = Wide().twPairQuad[n] && c >= 4;
                    const auto qr = quad ? QuadOrder(tr, n, c) : tr, qi = quad ? QuadOrder(ti, n, c) : ti;
                    std::vector<double> z[4][2];
                    for (int w = 0; w < (quad ? 4 : 2); ++w) {
                        auto twr = w < 2 ? tr : qr, twi = w < 2 ? ti : qi;
                        z[w][0] = xr;
                        z[w][1] = xi;
                        double* re = z[w][0].data();
                        double* im = cx ? re + 1 : z[w][1].data();
                        if (w == 1) {
                            pair(re + off, im + off, re + bAt, im + bAt, twr.data(), twi.data(), d, c);
                        } else if (w == 2) {
                            Wide().twPairQuad[n](re + off, im + off, re + bAt, im + bAt, twr.data(), twi.data(), d, c);
                        } else if (w == 3) {
                            const auto step = reinterpret_cast<c2c_tw_fn>(Wide().c2c_twQuad[n]);
                            step(re + off, im + off, twr.data(), twi.data(), d, c);
                            step(re + bAt, im + bAt, twr.data(), twi.data(), d, c);
                        } else {
                            const auto step = reinterpret_cast<c2c_tw_fn>(Narrow().c2c_tw[n]);
                            step(re + off, im + off, twr.data(), twi.data(), d, c);
                            step(re + bAt, im + bAt, twr.data(), twi.data(), d, c);
                        }
                        EXPECT_TRUE(Hash(twr) == Hash(w < 2 ? tr : qr) && Hash(twi) == Hash(w < 2 ? ti : qi))
                            << at << ": twiddles written";
                    }
                    for (int w = 1; w < (quad ? 4 : 2); ++w) {
                        EXPECT_EQ(Hash(z[w][0]), Hash(z[0][0])) << at << " form " << w;
                        EXPECT_EQ(Hash(z[w][1]), Hash(z[0][1])) << at << " form " << w;
                    }
                }
    }
    if (Wide().lanes == 4) {
        EXPECT_GT(tried, 0) << "no paired twiddle steps on four lanes";
    }
}

// Three members' twiddle steps at once (the paths that have the form: four lanes, the
// odd radices 7 to 13) give each member the two-lane step's result and touch nothing
// else: odd column counts, whose last columns are one lane group across the members,
// and others; split columns at unit stride (members 0-3 doubles off a vector boundary,
// 3 apart) and at stride 2, interleaved columns.
TEST_P(LanePath, ThreeMembersTwiddleStepsAreTheThreeSteps)
{
    std::mt19937_64 g(6120);
    int tried = 0;
    for (int n : {7, 9, 11, 13}) {
        const yv_tw_three_fn three = Wide().twThree[n];
        if (!three) continue;
        const auto step = reinterpret_cast<c2c_tw_fn>(Narrow().c2c_tw[n]);
        for (int c : {2, 3, 4, 5, 6, 7, 9, 13, 15, 143})
            for (int layout = 0; layout < 3; ++layout)
                for (int off = 0; off < 4; ++off) {
                    ++tried;
                    const MemberSteps t(g, n, c, layout, off, 3);
                    const std::string& at = t.at;
                    const bool cx = t.cx;
                    const idx d = t.d;
                    const auto &xr = t.xr, &xi = t.xi, &tr = t.tr, &ti = t.ti;
                    std::vector<double> z[2][2];
                    for (int w = 0; w < 2; ++w) {
                        auto twr = tr, twi = ti;
                        z[w][0] = xr;
                        z[w][1] = xi;
                        double* re = z[w][0].data();
                        double* im = cx ? re + 1 : z[w][1].data();
                        double* const mr[3] = {re + t.at0[0], re + t.at0[1], re + t.at0[2]};
                        double* const mi[3] = {im + t.at0[0], im + t.at0[1], im + t.at0[2]};
                        if (w)
                            three(mr, mi, twr.data(), twi.data(), d, c);
                        else
                            for (int q = 0; q < 3; ++q) step(mr[q], mi[q], twr.data(), twi.data(), d, c);
                        EXPECT_TRUE(twr == tr && twi == ti) << at << ": twiddles written";
                    }
                    EXPECT_EQ(Hash(z[1][0]), Hash(z[0][0])) << at;
                    EXPECT_EQ(Hash(z[1][1]), Hash(z[0][1])) << at;
                }
    }
    if (Wide().lanes == 4) {
        EXPECT_GT(tried, 0) << "no three-member twiddle steps on four lanes";
    }
}

// Two or three members' leaves at once (the paths that have the forms: four lanes,
// two members at radix 5 and 10, three at the odd radices up to 13 but 5) give each
// member the two-lane leaf's rows and write nothing else; the input arrays end at the
// last value read, so a lane read past it shows under the sanitizer build. Layouts a
// form does not take (pairs: odd rows; members not neighbours, output stride 2; three:
// interleaved input too) are refused with nothing written.
TEST_P(LanePath, PairedLeavesAreTheTwoLeaves)
{
    struct Form {
        int members;
        std::vector<int> radices, rows;
        const yv_leaf_pair_fn* slots;
    };
    const Form forms[] = {{2, {5, 10}, {2, 4, 10, 3}, Wide().leafPair},
                          {3, {3, 7, 9, 11, 13}, {1, 2, 3, 4, 5, 6, 7, 11}, Wide().leafThree}};
    std::mt19937_64 g(6010);
    for (const Form& f : forms) {
        int tried = 0;
        const int M = f.members;
        for (int n : f.radices) {
            const yv_leaf_pair_fn form = f.slots[n];
            if (!form) continue;
            const auto leaf = reinterpret_cast<c2c_leaf_fn>(Narrow().c2c[n]);
            for (int rows : f.rows)
                for (idx is : {2, 10, 11})
                    for (int layout = 0; layout < 5; ++layout)
                        for (int off = 0; off < 4; ++off) {
                            ++tried;
                            const std::string at = std::to_string(M) + " members, N = " + std::to_string(n) +
                                                   " rows " + std::to_string(rows) + " stride " + std::to_string(is) +
                                                   " layout " + std::to_string(layout) + " offset " +
                                                   std::to_string(off);
                            // Layout 0: split input; 1: members two apart; 2: output stride 2;
                            // 3: interleaved input; 4: interleaved, members two values apart.
                            const bool cx = layout >= 3;
                            const idx os = layout == 2 ? 2 : 1, gap = (layout == 1 || layout == 4 ? 2 : 1) * (cx ? 2 : 1);
                            const bool takes = M == 2 ? rows % 2 == 0 && (layout == 0 || layout == 3) : layout == 0;
                            const size_t xlen = (size_t)((M - 1) * gap + ((idx)rows * n - 1) * is + (cx ? 2 : 1));
                            const size_t span = (size_t)rows * n * os;
                            idx xo[3], yo[3];
                            for (int m = 0; m < M; ++m) {
                                xo[m] = m * gap;
                                yo[m] = m * ((idx)span + 3) + off;
                            }
                            const auto xr = Random(g, xlen), xi = Random(g, xlen);
                            const size_t ylen = M * (span + 3) + 8;
                            const auto y0 = Random(g, ylen);
                            std::vector<double> y[2][2];
                            for (int w = 0; w < 2; ++w) {
                                y[w][0] = y0;
                                y[w][1] = y0;
                                auto x0 = xr, x1 = xi;
                                double* xre = x0.data();
                                double* xim = cx ? xre + 1 : x1.data();
                                if (w) {
                                    EXPECT_EQ(form(xre, xim, y[w][0].data(), y[w][1].data(), is, os, rows, xo, yo),
                                              takes)
                                        << at;
                                } else if (takes) {
                                    for (int m = 0; m < M; ++m)
                                        leaf(xre + xo[m], xim + xo[m], y[w][0].data() + yo[m],
                                             y[w][1].data() + yo[m], is, os, rows);
                                }
                                EXPECT_TRUE(x0 == xr && (cx || x1 == xi)) << at << ": input written";
                            }
                            EXPECT_EQ(Hash(y[1][0]), Hash(y[0][0])) << at;
                            EXPECT_EQ(Hash(y[1][1]), Hash(y[0][1])) << at;
                        }
        }
        if (Wide().lanes == 4) {
            EXPECT_GT(tried, 0) << "no leaves of " << M << " members on four lanes";
        }
    }
}

// Sibling leaves: groups of members that fill the wide lanes, and counts that do not
// (taken by the two-lane form), with neighbouring and scattered inputs. Interleaved
// input (im right after re, as the even-length real route reads its samples), into
// split or interleaved output: with neighbouring members each group is two full loads,
// and its result must also be that of the same values in split arrays; `last` moves
// the last member so that only the last group is not a run of neighbours.
TEST_P(LanePath, SiblingLeavesMatchTheTwoLaneForm)
{
    std::mt19937_64 g(470);
    enum { kSplit, kCxIn, kCxBoth };
    // far: rows a page or more apart, where the eight-lane path takes its own leaves
    // for neighbouring interleaved members (and the four-lane ones otherwise).
    struct Case { int count, spread, layout, last, far; };
    const Case cases[] = {{2, 1, kSplit, 0}, {4, 1, kSplit, 0},  {6, 1, kSplit, 0},  {8, 1, kSplit, 0},
                          {4, 3, kSplit, 0}, {8, 2, kSplit, 0},  {8, 5, kSplit, 0},  {2, 1, kCxIn, 0},
                          {4, 1, kCxIn, 0},  {6, 1, kCxIn, 0},   {8, 1, kCxIn, 0},   {8, 1, kCxIn, 1},
                          {4, 3, kCxIn, 0},  {4, 1, kCxBoth, 0}, {8, 1, kCxBoth, 0}, {8, 1, kCxBoth, 1},
                          {8, 2, kCxBoth, 0},  {8, 1, kCxIn, 0, 1},  {8, 1, kCxBoth, 0, 1}, {8, 1, kCxIn, 1, 1},
                          {4, 1, kCxIn, 0, 1},  {8, 1, kSplit, 0, 1},  {8, 2, kCxBoth, 0, 1}};
    const idx rows = 5;
    for (int n : kKernelRadices)
        for (const Case& c : cases) {
            const idx istride = c.far ? 256 : 8 * 5;
            // Offsets and strides in complex values; interleaved arrays double them.
            const int u = c.layout == kSplit ? 1 : 2, v = c.layout == kCxBoth ? 2 : 1;
            idx xoff[8], yoff[8], xs[8], ys[8];
            for (int m = 0; m < c.count; ++m) {
                xs[m] = (idx)m * c.spread + (m == c.count - 1 ? c.last : 0);
                ys[m] = (idx)m * rows * n;
                xoff[m] = u * xs[m];
                yoff[m] = v * ys[m];
            }
            const size_t in = (size_t)(xs[c.count - 1] + (rows * n - 1) * istride + 1);
            const size_t out = (size_t)c.count * rows * n;
            const auto xr = Random(g, in), xi = Random(g, in);
            std::vector<double> x(2 * in);
            for (size_t j = 0; j < in; ++j) {
                x[2 * j] = xr[j];
                x[2 * j + 1] = xi[j];
            }
            // w = 0, 1: the two-lane and the wide form in the case's layout; 2: the
            // two-lane form on split arrays, the reference for interleaved layouts.
            std::vector<double> y[3][2];
            bool done[3] = {true, true, true};
            for (int w = 0; w < 3; ++w) {
                if (w == 2 && c.layout == kSplit) break;
                const YVLaneSteps& t = w == 1 ? Wide() : Narrow();
                auto ar = xr, ai = xi, a = x;
                y[w][0].assign(w == 2 ? out : out * v, 3.0);
                y[w][1].assign(out, 3.0);
                if (c.layout == kSplit || w == 2) {
                    const idx* so = w == 2 ? xs : xoff;
                    done[w] = t.siblings(n, ar.data(), ai.data(), y[w][0].data(), y[w][1].data(), istride, 1, rows,
                                         so, w == 2 ? ys : yoff, c.count);
                } else {
                    double* yim = c.layout == kCxBoth ? y[w][0].data() + 1 : y[w][1].data();
                    done[w] = t.siblings(n, a.data(), a.data() + 1, y[w][0].data(), yim, 2 * istride, v, rows, xoff,
                                         yoff, c.count);
                    EXPECT_TRUE(a == x) << "N = " << n << ": siblings wrote their input";
                    if (c.layout == kCxBoth) {
                        // Split it, to compare with the reference.
                        std::vector<double> re(out), im(out);
                        for (size_t j = 0; j < out; ++j) {
                            re[j] = y[w][0][2 * j];
                            im[j] = y[w][0][2 * j + 1];
                        }
                        y[w][0] = re;
                        y[w][1] = im;
                    }
                }
                EXPECT_TRUE(ar == xr && ai == xi) << "N = " << n << ": siblings wrote their input";
            }
            const std::string at = "N = " + std::to_string(n) + " count " + std::to_string(c.count) + " spread " +
                                   std::to_string(c.spread) + " layout " + std::to_string(c.layout) + " last " +
                                   std::to_string(c.last) + (c.far ? " far" : "");
            EXPECT_TRUE(done[0] && done[1] && done[2]) << at;
            EXPECT_EQ(Hash(y[1][0]), Hash(y[0][0])) << at << " (re)";
            EXPECT_EQ(Hash(y[1][1]), Hash(y[0][1])) << at << " (im)";
            // And each member's rows are what the plain leaf gives them.
            std::vector<double> lr(out, 3.0), li(out, 3.0);
            auto leaf = reinterpret_cast<c2c_leaf_fn>(Narrow().c2c[n]);
            for (int m = 0; m < c.count; ++m) {
                auto ar = xr, ai = xi;
                leaf(ar.data() + xs[m], ai.data() + xs[m], lr.data() + ys[m], li.data() + ys[m], istride, 1, rows);
            }
            const int ref = c.layout == kSplit ? 0 : 2;
            EXPECT_EQ(Hash(lr), Hash(y[ref][0])) << at << " (re, against the leaf)";
            EXPECT_EQ(Hash(li), Hash(y[ref][1])) << at << " (im, against the leaf)";
            if (c.layout == kSplit) continue;
            EXPECT_EQ(Hash(y[0][0]), Hash(y[2][0])) << at << " (re, against split arrays)";
            EXPECT_EQ(Hash(y[0][1]), Hash(y[2][1])) << at << " (im, against split arrays)";
        }
}

// Outputs of the four one-dimensional drivers at input and output strides `s`, x read
// from `seed`; the plan is the cached one, re-pointed by the path switch.
std::vector<double> Transforms(int n, int s, uint64_t seed)
{
    std::mt19937_64 g(seed);
    yvfft_table* tbl = create_yvfft_table(n);
    std::vector<double> all;
    if (!tbl) return all;
    const size_t m = (size_t)n * s;
    auto xr = Random(g, m), xi = Random(g, m);
    std::vector<double> yr(m, 0.0), yi(m, 0.0), h(m, 0.0), r(m, 0.0);
    auto keep = [&](const std::vector<double>& v) { all.insert(all.end(), v.begin(), v.end()); };
    EXPECT_EQ(CxYVFFT(tbl, xr.data(), xi.data(), yr.data(), yi.data(), s, s, n), 0);
    keep(yr);
    keep(yi);
    EXPECT_EQ(InvCxYVFFT(tbl, yr.data(), yi.data(), xr.data(), xi.data(), s, s, n), 0);
    keep(xr);
    keep(xi);
    EXPECT_EQ(ReYVFFT(tbl, xr.data(), h.data(), s, s, n), 0);
    keep(h);
    EXPECT_EQ(InvReYVFFT(tbl, h.data(), r.data(), s, s, n), 0);
    keep(r);
    destroy_yvfft_table(tbl);
    return all;
}

// Powers of two, smooth composites, the direct primes 23 and 47 and their multiples,
// Rader primes (nested plans included, the zero-padded route of 1019, 2039, 4079 and
// 10007 among them) and mixtures.
const int kLengths[] = {2,    4,     8,     16,    32,     64,    128,   512,   1024,  4096,   16384, 65536,
                        6,    12,    30,    60,    100,    210,   360,   1000,  1155,  2310,   15015, 100000,
                        23,   47,    46,    23 * 64, 47 * 35, 53,   101,   1009,  10007, 4 * 1009, 65537, 112404,
                        1019, 2039,  4079,  2 * 4079,
                        // The padded route as the leaf of three rows (its gather at stride 3).
                        3 * 1019,
                        // Radix-32 leaves of 3, 7, 9 rows (and 2 * 3 * 32: three factors).
                        3 * 32, 7 * 32, 9 * 32, 6 * 32,
                        // Where the complex front ends run interleaved into interleaved (the
                        // eight-lane sibling leaves among them from 2^18 on); the sibling
                        // leaves prefetch their next rows from 2^17 split, 2^16 interleaved.
                        1 << 17, 200000, 1 << 18,
                        // Short transforms whose walk groups children to fill the lanes:
                        // at the top level with members left over (500, 1000, 1600), after
                        // a level handing all its children down (2000, 4000, 6000, real
                        // 8000), or none on some paths (3000, 12000).
                        500, 1600, 2000, 3000, 4000, 6000, 8000, 12000,
                        // Sibling members' radix-10 twiddle steps of 14 and 18 columns
                        // joined in pairs on four lanes.
                        1400, 1800,
                        // Two factors whose one twiddle step reads the four-lane radix-5
                        // copy through the two-factor shortcut (5 x 5; 100 is the radix-10 one).
                        25};

TEST_P(LanePath, WholeTransformsMatchTheTwoLanePath)
{
    for (int n : kLengths)
        for (int s = 1; s <= 2; ++s) {
            ASSERT_EQ(yvfft_ForceLanePath(kYVLaneSse2), kYVLaneSse2);
            const auto narrow = Transforms(n, s, 1000 + n);
            ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
            const auto wide = Transforms(n, s, 1000 + n);
            ASSERT_FALSE(narrow.empty()) << "n = " << n;
            EXPECT_EQ(Hash(wide), Hash(narrow)) << "n = " << n << " stride " << s;
        }
}

// Even real lengths whose pair counts (h-1)/2, h = n/2, leave every leftover below
// eight lanes, fall short of one vector, or span many: the split step of the path (on
// its own, at output strides 1 and 2) and whole transforms give the two-lane result;
// the split step with the inverse's mix, on either path, is the two-lane split step
// followed by HartleyMix.
TEST_P(LanePath, EvenRealSplitStepMatchesTheTwoLanePath)
{
    const int lengths[] = {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36,
                           38, 40, 66, 68, 70, 72, 74, 76, 78, 80, 82, 2 * 1009, 2310, 131074};
    std::mt19937_64 g(77);
    for (int n : lengths) {
        const int h = n / 2;
        for (int s = 1; s <= 2; ++s) {
            // The step alone on random bins, roots of this length.
            std::vector<double> wr(h + 8), wi(h + 8);
            for (int k = 1; k < h + 8; ++k) {
                wr[k - 1] = std::cos(-2 * M_PI * k / n);
                wi[k - 1] = std::sin(-2 * M_PI * k / n);
            }
            const auto z = Random(g, (size_t)n * s);
            auto narrow = z, wide = z;
            Narrow().split(narrow.data(), narrow.data() + (size_t)h * s, wr.data(), wi.data(), h, s);
            Wide().split(wide.data(), wide.data() + (size_t)h * s, wr.data(), wi.data(), h, s);
            EXPECT_EQ(Hash(wide), Hash(narrow)) << "step, n = " << n << " stride " << s;
            HartleyMix(narrow.data(), s, n);
            for (const YVLaneSteps* p : {&Narrow(), &Wide()}) {
                auto mixed = z;
                p->splitMix(mixed.data(), mixed.data() + (size_t)h * s, wr.data(), wi.data(), h, s);
                EXPECT_EQ(Hash(mixed), Hash(narrow))
                    << (p == &Narrow() ? "two lanes" : "wide") << " mixed step, n = " << n << " stride " << s;
            }
            // Whole transforms through the cached plan.
            ASSERT_EQ(yvfft_ForceLanePath(kYVLaneSse2), kYVLaneSse2);
            const auto before = Transforms(n, s, 3000 + n);
            ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
            const auto after = Transforms(n, s, 3000 + n);
            ASSERT_FALSE(before.empty()) << "n = " << n;
            EXPECT_EQ(Hash(after), Hash(before)) << "n = " << n << " stride " << s;
        }
    }
    EXPECT_EQ(yvfft_LaneSplit(), Wide().split);
    EXPECT_NE(Wide().split, Narrow().split);
    EXPECT_EQ(yvfft_LaneSplitMix(), Wide().splitMix);
    EXPECT_NE(Wide().splitMix, Narrow().splitMix);
}

// The four-lane radix-2 top step with the split fused (the real route's half plans
// 2 x ...: real 4096, 4000, 2^17) against the two-lane step and then the two-lane
// split step or split-and-mix, bit for bit: the fewest columns (8: the two lane groups
// share column m/2), and more pairs of groups; column 0's values a negative zero
// (untwiddled, where a product by 1 + 0i could turn it positive). Other paths have none.
TEST_P(LanePath, FusedRadix2SplitIsTheStepAndThenTheSplit)
{
    if (Wide().lanes != 4) {
        EXPECT_EQ(Wide().twSplit2, nullptr);
        return;
    }
    ASSERT_NE(Wide().twSplit2, nullptr);
    EXPECT_EQ(Narrow().twSplit2, nullptr);
    std::mt19937_64 g(62);
    for (int m : {8, 16, 24, 40, 512}) {
        const int h = 2 * m;
        const auto twr = Random(g, m), twi = Random(g, m), wr = Random(g, h), wi = Random(g, h);
        auto z = Random(g, 2 * (size_t)h);
        z[0] = z[h] = -0.0;
        for (bool mixed : {false, true}) {
            auto want = z, got = z;
            reinterpret_cast<c2c_tw_fn>(Narrow().c2c_tw[2])(want.data(), want.data() + h, const_cast<double*>(twr.data()),
                                                          const_cast<double*>(twi.data()), 1, m);
            (mixed ? Narrow().splitMix : Narrow().split)(want.data(), want.data() + h, wr.data(), wi.data(), h, 1);
            Wide().twSplit2(got.data(), got.data() + h, twr.data(), twi.data(), m, wr.data(), wi.data(), mixed);
            EXPECT_EQ(Hash(got), Hash(want)) << "m = " << m << (mixed ? " mixed" : "");
        }
    }
}

// The real inverse's scaled mix of both paths, odd and even lengths whose pair counts
// leave every tail below eight lanes, at strides 1 and 3: bit for bit every value
// scaled, then HartleyMix.
TEST_P(LanePath, ScaledMixIsTheScaledValuesMixed)
{
    std::mt19937_64 g(79);
    for (int n = 1; n <= 70; ++n)
        for (int s = 1; s <= 3; s += 2) {
            const auto x = Random(g, (size_t)n * s);
            const double scale = 1.0 / n;
            auto want = x;
            for (int i = 0; i < n; ++i) want[(size_t)i * s] *= scale;
            HartleyMix(want.data(), s, n);
            for (const YVLaneSteps* p : {&Narrow(), &Wide()}) {
                auto got = x;
                p->scaledMix(got.data(), s, n, scale);
                EXPECT_EQ(Hash(got), Hash(want)) << (p == &Narrow() ? "two lanes" : "wide") << ", n = " << n
                                                 << " stride " << s;
            }
        }
    ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
    EXPECT_EQ(yvfft_LaneScaledMix(), Wide().scaledMix);
    EXPECT_NE(Wide().scaledMix, Narrow().scaledMix);
}

// The split-and-expand step of both the two-lane and the wide path, at the same even
// lengths: bit for bit the split step followed by the halfcomplex expansion, every bin
// written and nothing past the spectrum touched.
TEST_P(LanePath, SplitAndExpandStepIsTheSplitStepExpanded)
{
    const int lengths[] = {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36,
                           38, 40, 66, 68, 70, 72, 74, 76, 78, 80, 82, 2 * 1009, 2310, 131074};
    std::mt19937_64 g(78);
    const YVLaneSteps* paths[] = {&Narrow(), &Wide()};
    for (int n : lengths) {
        const int h = n / 2;
        std::vector<double> wr(h + 8), wi(h + 8);
        for (int k = 1; k < h + 8; ++k) {
            wr[k - 1] = std::cos(-2 * M_PI * k / n);
            wi[k - 1] = std::sin(-2 * M_PI * k / n);
        }
        const auto z = Random(g, (size_t)n);
        auto hc = z;
        Narrow().split(hc.data(), hc.data() + h, wr.data(), wi.data(), h, 1);
        std::vector<complexnum> want(n);
        for (int k = 0; k < n; ++k) want[k] = complexnum{hc[k], 0.0};
        qxHcplxToCplx(want.data(), n, 0);
        for (const YVLaneSteps* p : paths) {
            // One guard spectrum on each side, filled with a marker value.
            std::vector<double> out(6 * (size_t)n, -7.0);
            p->splitExpand(z.data(), z.data() + h, wr.data(), wi.data(), h, out.data() + 2 * n);
            EXPECT_EQ(std::memcmp(out.data() + 2 * n, want.data(), want.size() * sizeof(complexnum)), 0)
                << (p == paths[0] ? "two lanes" : "wide") << ", n = " << n;
            for (int i = 0; i < 2 * n; ++i) {
                ASSERT_EQ(out[i], -7.0) << "n = " << n << ", before the spectrum";
                ASSERT_EQ(out[4 * (size_t)n + i], -7.0) << "n = " << n << ", after the spectrum";
            }
        }
    }
    ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
    EXPECT_EQ(yvfft_LaneSplitExpand(), Wide().splitExpand);
    EXPECT_NE(Wide().splitExpand, Narrow().splitExpand);
}

// Complex transforms of interleaved data (each im right after its re, at an even or odd
// double offset), forward then inverse: the wide path gives the two-lane split result.
std::vector<double> CxTransforms(int n, bool interleaved, int offset, uint64_t seed)
{
    std::mt19937_64 g(seed);
    yvfft_table* tbl = create_yvfft_table(n);
    std::vector<double> all;
    if (!tbl) return all;
    const auto v = Random(g, 2 * (size_t)n);
    std::vector<double> x(2 * (size_t)n + 1), y(2 * (size_t)n + 1);
    double *xr = x.data() + offset, *xi = xr + n, *yr = y.data() + offset, *yi = yr + n;
    const idx s = interleaved ? 2 : 1;
    if (interleaved) {
        xi = xr + 1;
        yi = yr + 1;
    }
    for (int k = 0; k < n; ++k) {
        xr[k * s] = v[k];
        xi[k * s] = v[n + k];
    }
    auto keep = [&](const double* re, const double* im) {
        for (int k = 0; k < n; ++k) all.push_back(re[k * s]);
        for (int k = 0; k < n; ++k) all.push_back(im[k * s]);
    };
    EXPECT_EQ(CxYVFFT(tbl, xr, xi, yr, yi, s, s, n), 0);
    keep(yr, yi);
    EXPECT_EQ(InvCxYVFFT(tbl, yr, yi, xr, xi, s, s, n), 0);
    keep(xr, xi);
    destroy_yvfft_table(tbl);
    return all;
}

TEST_P(LanePath, InterleavedDataGiveTheTwoLaneSplitResult)
{
    for (int n : kLengths) {
        ASSERT_EQ(yvfft_ForceLanePath(kYVLaneSse2), kYVLaneSse2);
        const auto split = CxTransforms(n, false, 0, 3000 + n);
        ASSERT_FALSE(split.empty()) << "n = " << n;
        ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
        for (int offset = 0; offset <= 1; ++offset)
            EXPECT_EQ(Hash(CxTransforms(n, true, offset, 3000 + n)), Hash(split))
                << "n = " << n << " offset " << offset;
    }
}

// Interleaved input into split output with the input 0 to 7 doubles past a cache line,
// as the front ends read the host's arrays (8 bytes past a 16-byte boundary): complex
// 4096 (4 x 32 x 32), whose four-lane radix-32 sibling leaves then read each row's
// line once, the next line's part kept from the row before or after (the walk's
// direction and the lanes' order by the offset), with the first and last rows as they
// lie. Each offset gives the two-lane split result.
TEST_P(LanePath, InterleavedInputOffTheCacheLinesGivesTheSplitResult)
{
    const int n = 4096;
    yvfft_table* tbl = create_yvfft_table(n);
    ASSERT_TRUE(tbl);
    std::mt19937_64 g(4096);
    const auto v = Random(g, 2 * (size_t)n);
    Aligned x(2 * (size_t)n + 8), yr(n), yi(n), wr(n), wi(n);
    ASSERT_EQ(yvfft_ForceLanePath(kYVLaneSse2), kYVLaneSse2);
    ASSERT_EQ(CxYVFFT(tbl, const_cast<double*>(v.data()), const_cast<double*>(v.data()) + n, wr.p, wi.p, 1, 1, n), 0);
    ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
    for (int offset = 0; offset < 8; ++offset) {
        double* xc = x.p + offset;
        for (int k = 0; k < n; ++k) {
            xc[2 * k] = v[k];
            xc[2 * k + 1] = v[n + k];
        }
        ASSERT_EQ(CxYVFFT(tbl, xc, xc + 1, yr.p, yi.p, 2, 1, n), 0);
        EXPECT_EQ(Hash(yr.p, n), Hash(wr.p, n)) << "offset " << offset << " (re)";
        EXPECT_EQ(Hash(yi.p, n), Hash(wi.p, n)) << "offset " << offset << " (im)";
    }
    destroy_yvfft_table(tbl);
}

// Complex 64 (plan 2 x 32), which the four-lane path runs as one whole transform from
// split input at stride 1 or interleaved input at stride 2 into split output at unit
// stride: the two-lane leaf and twiddle step's result, out of place (output on and off
// vector boundaries) and in place, on exact-size arrays; other strides as before.
TEST_P(LanePath, Complex64MatchesTheTwoLaneSteps)
{
    const int n = 64;
    yvfft_table* tbl = create_yvfft_table(n);
    ASSERT_TRUE(tbl);
    ASSERT_EQ(tbl->nFact, 2);
    ASSERT_EQ(tbl->factor[0], 2);
    std::mt19937_64 g(6464);
    // in: 0 split stride 1, 1 interleaved stride 2, 2 split stride 2; out offset 0, 1 or in place.
    for (int in = 0; in < 3; ++in)
        for (int out = 0; out < 3; ++out) {
            const std::string at = "input " + std::to_string(in) + " output " + std::to_string(out);
            const idx s = in == 0 ? 1 : 2;
            if (out == 2 && in != 0) continue;
            const size_t xn = (size_t)(n - 1) * s + 1 + (in == 1);
            const auto vr = Random(g, xn), vi = Random(g, xn);
            std::vector<double> y[2][2];
            for (int w = 0; w < 2; ++w) {
                auto xr = vr, xi = vi;
                double* xim = in == 1 ? xr.data() + 1 : xi.data();
                y[w][0].assign(n + 1, 5.0);
                y[w][1].assign(n + 1, 5.0);
                double *yr = y[w][0].data() + (out == 1), *yi = y[w][1].data() + (out == 1);
                if (out == 2) {
                    yr = xr.data();
                    yi = xi.data();
                }
                if (w == 0) {
                    // The plan's leaf and twiddle step, two-lane.
                    std::vector<double> tr(2 * n), ti(2 * n);
                    double *pr = out == 2 ? yr : tr.data(), *pi = out == 2 ? yi : ti.data();
                    if (out == 2) {
                        tr.assign(xr.begin(), xr.end());
                        ti.assign(xi.begin(), xi.end());
                        reinterpret_cast<c2c_leaf_fn>(Narrow().c2c[32])(tr.data(), ti.data(), pr, pi, s, 1, 2);
                    } else {
                        reinterpret_cast<c2c_leaf_fn>(Narrow().c2c[32])(xr.data(), xim, pr, pi, s, 1, 2);
                        std::copy(tr.begin(), tr.begin() + n, yr);
                        std::copy(ti.begin(), ti.begin() + n, yi);
                    }
                    reinterpret_cast<c2c_tw_fn>(Narrow().c2c_tw[2])(yr, yi, tbl->constants[0]->twiRe,
                                                                    tbl->constants[0]->twiIm, 1, 32);
                } else {
                    ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
                    EXPECT_EQ(CxYVFFT(tbl, xr.data(), xim, yr, yi, s, 1, n), 0) << at;
                }
                if (out == 2) {
                    y[w][0].assign(xr.begin(), xr.end());
                    y[w][1].assign(xi.begin(), xi.end());
                } else {
                    EXPECT_TRUE(xr == vr && xi == vi) << at << ": the transform wrote its input";
                }
            }
            EXPECT_EQ(Hash(y[1][0]), Hash(y[0][0])) << at << " (re)";
            EXPECT_EQ(Hash(y[1][1]), Hash(y[0][1])) << at << " (im)";
        }
    destroy_yvfft_table(tbl);
}

// Two-dimensional transforms, complex and real, forward (plain and centred) and inverse.
std::vector<double> Transforms2D(int rows, int cols)
{
    std::mt19937_64 g(rows * 100 + cols);
    yvfft_table* tr = create_yvfft_table(cols);
    yvfft_table* tc = create_yvfft_table(rows);
    const size_t m = (size_t)rows * cols;
    const auto v = Random(g, 2 * m);
    std::vector<complexnum> a(m), b(m), c(m);
    std::vector<floatnum> re(v.begin(), v.begin() + m), back(m);
    for (size_t i = 0; i < m; ++i) a[i] = complexnum{v[i], v[m + i]};
    std::vector<double> all;
    auto keep = [&](const std::vector<complexnum>& x) {
        for (const complexnum& z : x) {
            all.push_back(z.re);
            all.push_back(z.im);
        }
    };
    for (int shift = 0; shift <= 1; ++shift) {
        EXPECT_EQ(qxCxFFT2D(tr, tc, a.data(), rows, cols, 0, 0, shift, b.data()), 0);
        keep(b);
        EXPECT_EQ(qxCxInvFFT2D(tr, tc, b.data(), shift, c.data()), 0);
        keep(c);
        EXPECT_EQ(qxReFFT2D(tr, tc, re.data(), rows, cols, 0, 0, shift, b.data()), 0);
        keep(b);
        EXPECT_EQ(qxReInvFFT2D(tr, tc, b.data(), shift, back.data()), 0);
        all.insert(all.end(), back.begin(), back.end());
    }
    destroy_yvfft_table(tr);
    destroy_yvfft_table(tc);
    return all;
}

TEST_P(LanePath, TwoDimensionalTransformsMatchTheTwoLanePath)
{
    const int shapes[][2] = {{16, 64}, {24, 40}, {47, 36}, {128, 96}, {53, 1024}};
    for (const auto& sh : shapes) {
        ASSERT_EQ(yvfft_ForceLanePath(kYVLaneSse2), kYVLaneSse2);
        const auto narrow = Transforms2D(sh[0], sh[1]);
        ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
        const auto wide = Transforms2D(sh[0], sh[1]);
        EXPECT_EQ(Hash(wide), Hash(narrow)) << sh[0] << " x " << sh[1];
    }
}

// The switch re-points cached plans: slots of steps that fill the lanes take the wide
// path, those of short counts keep the two-lane one, and switching back restores them.
TEST_P(LanePath, PlanSlotsFollowTheSwitchAndKeepShortStepsNarrow)
{
    const int L = Wide().lanes;
    yvfft_table* big = create_yvfft_table(1 << 16);   // 2 * 32 * 32 * 32: every step fills the lanes
    yvfft_table* tiny = create_yvfft_table(2 * 3);    // leaf of 2 rows, twiddle step of 3 columns
    ASSERT_TRUE(big && tiny);
    ASSERT_EQ(yvfft_ForceLanePath(GetParam()), GetParam());
    EXPECT_EQ(yvfft_LanePath(), GetParam());
    const sizenum last = big->nFact - 1;
    // Its radix-32 leaf of 32 rows: four rows at a time across halves in eight lanes.
    EXPECT_EQ(big->c2c_dft_func[last], Wide().leaf32Few[2] ? Wide().leaf32Few[2] : Wide().c2c[32]);
    EXPECT_EQ(big->c2c_tw_dft_func[0], Wide().c2c_tw[big->factor[0]]);
    EXPECT_EQ(big->c2hc_tw_dft_func[0], Wide().c2hc_tw[big->factor[0]]);
    ASSERT_TRUE(big->half);  // the real transform's private half-length plan follows too
    // Its half plan 32 x 32 x 32: radix-32 steps of 1024 and 32 columns, which read the
    // lane-ordered twiddle copy.
    ASSERT_EQ(big->half->factor[0], 32);
    EXPECT_EQ(big->half->c2c_tw_dft_func[0], Wide().c2c_twLane[32]);
    ASSERT_EQ(tiny->nFact, 2);
    ASSERT_GE(L, 4);
    EXPECT_EQ(tiny->c2c_dft_func[1], Narrow().c2c[tiny->factor[1]]);
    EXPECT_EQ(tiny->c2c_tw_dft_func[0], Narrow().c2c_tw[tiny->factor[0]]);
    // Radix-32 leaves of two and four rows take the few-row leaves.
    yvfft_table* two = create_yvfft_table(2 * 32);
    yvfft_table* four = create_yvfft_table(4 * 32);
    ASSERT_TRUE(two && four);
    ASSERT_TRUE(Wide().leaf32Few[1]);
    EXPECT_EQ(two->c2c_dft_func[1], Wide().leaf32Few[1]);
    EXPECT_EQ(four->c2c_dft_func[1], L == 4 ? Wide().c2c[32] : Wide().leaf32Few[2]);
    ASSERT_TRUE(two->half);  // one row of 32: a row's two halves in two lanes
    EXPECT_EQ(two->half->c2c_dft_func[0], Wide().leaf32Few[0]);
    ASSERT_EQ(yvfft_ForceLanePath(kYVLaneSse2), kYVLaneSse2);
    EXPECT_EQ(two->c2c_dft_func[1], Narrow().c2c[32]);
    EXPECT_EQ(two->half->c2c_dft_func[0], Narrow().leaf32Few[0]);
    destroy_yvfft_table(two);
    destroy_yvfft_table(four);
    EXPECT_EQ(big->c2c_dft_func[last], Narrow().c2c[big->factor[last]]);
    EXPECT_EQ(big->c2c_tw_dft_func[0], Narrow().c2c_tw[big->factor[0]]);
    EXPECT_EQ(big->half->c2c_tw_dft_func[0], Narrow().c2c_twLane[32]);
    destroy_yvfft_table(big);
    destroy_yvfft_table(tiny);
}

INSTANTIATE_TEST_SUITE_P(Paths, LanePath, ::testing::Values(kYVLaneAvx2, kYVLaneAvx512), PathName);

// The path tables of a processor without AVX2 (or without AVX-512F) hold no step of
// the wide units it lacks: their code, the fillers included, never runs there. Only
// the processors this machine can stand for are filled.
// A plan's radix 16 and 32 twiddle steps of a multiple of the copy's group of columns
// hold the lane-ordered copy of their table (column 0 aside), every slot of them reads
// it, and other steps have none: 512 = 16 x 32, 8192 = 8 x 32 x 32 (32 and 256 columns
// the radix-8 step none), 272 = 16 x 17 (17 columns), 96 = 3 x 32. Radix 5 and 10 steps
// of 4 to kYVTwQuadMost columns hold the four-lane copy (QuadOrder) besides the plain
// table, and only the four-lane path's slots read it: 1000 = 10 x 10 x 10 (100 and 10
// columns), 100000 = 10^5 (10000 columns: none; 1000), 25 = 5 x 5 (5 columns),
// 2560 = 8 x 10 x 32 (the radix-10 step of 32 columns), 20 = 2 x 10 (radix 2: none).
TEST(LaneTwiddleCopy, HoldsTheTableInLaneOrderWhereTheStepReadsIt)
{
    struct Case {
        int n, factor;
        bool lane, quad;
    } const cases[] = {{512, 0, true, false},    {8192, 0, false, false},  {8192, 1, true, false},
                       {272, 0, false, false},   {96, 0, false, false},    {1000, 0, false, true},
                       {1000, 1, false, true},   {100000, 0, false, false}, {100000, 1, false, true},
                       {25, 0, false, true},     {2560, 1, false, true},   {20, 0, false, false}};
    for (const Case& k : cases) {
        yvfft_table* t = create_yvfft_table(k.n);
        ASSERT_TRUE(t) << k.n;
        const yvfft_preCompute* c = t->constants[k.factor];
        const int r = t->factor[k.factor];
        int columns = k.n;
        for (int i = 0; i <= k.factor; ++i) columns /= t->factor[i];
        ASSERT_EQ(c->twLaneRe != nullptr, k.lane) << k.n;
        ASSERT_EQ(c->twLaneIm != nullptr, k.lane) << k.n;
        ASSERT_EQ(c->twQuadRe != nullptr, k.quad) << k.n;
        ASSERT_EQ(c->twQuadIm != nullptr, k.quad) << k.n;
        ASSERT_TRUE(c->twiRe && c->twiIm) << k.n;
        // The copy against the plain entries put in its order (NaN: column 0's, unread).
        const auto expectCopy = [&](const double* copyRe, const double* copyIm, auto order) {
            const size_t count = (size_t)(columns - 1) * (r - 1);
            const auto wr = order(std::vector<double>(c->twiRe, c->twiRe + count), r, columns);
            const auto wi = order(std::vector<double>(c->twiIm, c->twiIm + count), r, columns);
            for (size_t e = 0; e < wr.size(); ++e)
                if (!std::isnan(wr[e])) {
                    ASSERT_EQ(copyRe[e], wr[e]) << k.n << " entry " << e;
                    ASSERT_EQ(copyIm[e], wi[e]) << k.n << " entry " << e;
                }
        };
        if (k.lane) expectCopy(c->twLaneRe, c->twLaneIm, LaneOrder);
        if (k.quad) expectCopy(c->twQuadRe, c->twQuadIm, QuadOrder);
        for (int p = 0; p < kYVLanePaths; ++p) {
            if (!ProcessorHas(p) || !yvfft_LaneSteps(p).lanes) continue;
            ASSERT_EQ(yvfft_ForceLanePath(p), p);
            bool lane = false;
            for (int q = 0; q < kYVLanePaths; ++q)
                lane = lane || (yvfft_LaneSteps(q).lanes && t->c2c_tw_dft_func[k.factor] == yvfft_LaneSteps(q).c2c_twLane[r]);
            EXPECT_EQ(lane, k.lane) << k.n << " on " << kNames[p];
            const yvfft_proc quad = yvfft_LaneSteps(p).c2c_twQuad[r];
            EXPECT_EQ(quad != nullptr, yvfft_LaneSteps(p).lanes == 4 && (r == 5 || r == 10)) << kNames[p];
            EXPECT_EQ(quad && t->c2c_tw_dft_func[k.factor] == quad, k.quad && quad) << k.n << " on " << kNames[p];
        }
        yvfft_ForceLanePath(yvfft_LaneBest());
        destroy_yvfft_table(t);
    }
}

// The real route's half plan keeps a factor's plain twiddles only where it has no
// lane-ordered copy (the complex plan of the half length, which keeps both, has the same
// copies), and its real transforms, run on every path whichever path made the plan,
// give the two-lane path's bits.
TEST(LaneTwiddleCopy, HalfPlanHoldsOnlyTheCopyWhereItHasOne)
{
    const int lengths[] = {1000, 1024, 8192, 65536, 3 << 15};
    for (int made = 0; made < kYVLanePaths; ++made) {
        if (!ProcessorHas(made) || !yvfft_LaneSteps(made).lanes) continue;
        for (int n : lengths) {
            ASSERT_EQ(yvfft_ForceLanePath(made), made);
            yvfft_table* t = create_yvfft_table(n);
            yvfft_table* c = create_yvfft_table(n / 2);
            ASSERT_TRUE(t && t->half && c) << n;
            const yvfft_table* h = t->half;
            ASSERT_EQ(h->nFact, c->nFact) << n;
            int copies = 0;
            for (int i = 0; i + 1 < h->nFact; ++i) {
                const yvfft_preCompute *hc = h->constants[i], *cc = c->constants[i];
                int columns = n / 2;
                for (int f = 0; f <= i; ++f) columns /= h->factor[f];
                const size_t count = (size_t)(columns - 1) * (h->factor[i] - 1);
                const size_t lane = (size_t)columns * (h->factor[i] - 1);
                ASSERT_EQ(hc->twLaneRe != nullptr, cc->twLaneRe != nullptr) << n << " factor " << i;
                if (hc->twLaneRe) {
                    ++copies;
                    EXPECT_TRUE(!hc->twiRe && !hc->twiIm) << n << " factor " << i;
                    EXPECT_EQ(std::memcmp(hc->twLaneRe, cc->twLaneRe, lane * sizeof(double)), 0) << n;
                    EXPECT_EQ(std::memcmp(hc->twLaneIm, cc->twLaneIm, lane * sizeof(double)), 0) << n;
                } else {
                    ASSERT_TRUE(hc->twiRe && hc->twiIm) << n << " factor " << i;
                    EXPECT_EQ(std::memcmp(hc->twiRe, cc->twiRe, count * sizeof(double)), 0) << n;
                    EXPECT_EQ(std::memcmp(hc->twiIm, cc->twiIm, count * sizeof(double)), 0) << n;
                }
            }
            EXPECT_EQ(copies > 0, n != 1000) << n;
            std::vector<uint64_t> got;
            for (int p = 0; p < kYVLanePaths; ++p) {
                if (!ProcessorHas(p) || !yvfft_LaneSteps(p).lanes) continue;
                ASSERT_EQ(yvfft_ForceLanePath(p), p);
                std::mt19937_64 g(n);
                auto x = Random(g, n), w = std::vector<double>(n), y = std::vector<double>(n);
                std::vector<double> full(2 * (size_t)n);
                const auto x0 = x;
                ASSERT_EQ(ReYVFFT(t, x.data(), y.data(), 1, 1, n), 0);
                ASSERT_EQ(ReYVFFTFull(t, x.data(), w.data(), full.data(), n), 0);
                ASSERT_EQ(InvReYVFFT(t, x.data(), w.data(), 1, 1, n), 0);
                got.push_back(Hash(y) ^ Hash(full) * 3 ^ Hash(w) * 5);
                EXPECT_EQ(got.back(), got.front()) << n << " made on " << kNames[made] << ", run on " << kNames[p];
            }
            destroy_yvfft_table(c);
            destroy_yvfft_table(t);
        }
    }
    yvfft_ForceLanePath(yvfft_LaneBest());
}

// Every allocation of a 1024 build failing in turn (its radix-32 step and its half
// plan's radix-16 step each hold a copy): null, the cache as before (no leak under
// ASan), and the build that succeeds has both copies.
TEST(LaneTwiddleCopy, AllocationFailureLeavesNoPlan)
{
    const auto cached = [] {
        int k = 0;
        for (yvfft_table* t = yvfft_CacheHead(); t; t = t->next) ++k;
        return k;
    };
    const int before = cached();
    // 1024: the radix 16/32 lane-ordered copies; 1000: the four-lane radix 5/10 ones.
    for (int n : {1024, 1000}) {
        int k = 1;
        for (;; ++k) {
            ZEBInjectAllocFailure(k);
            yvfft_table* t = create_yvfft_table(n);
            ZEBInjectAllocFailure(0);
            if (t) {
                const yvfft_preCompute* c = t->constants[0];
                EXPECT_TRUE(n == 1024 ? c->twLaneRe && t->half->constants[0]->twLaneRe
                                      : c->twQuadRe && t->half->constants[0]->twQuadRe)
                    << n;
                destroy_yvfft_table(t);
                break;
            }
            EXPECT_EQ(cached(), before) << n << " " << k;
            ASSERT_LT(k, 100);
        }
        EXPECT_GT(k, 8) << n;  // the plan, its constants, two twiddle tables and two copies, the half plan's
        EXPECT_EQ(cached(), before);
    }
}

TEST(LaneTables, AProcessorGetsOnlyThePathsItHas)
{
    struct Case { bool avx2, avx512; };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        if ((c.avx2 && !ProcessorHas(kYVLaneAvx2)) || (c.avx2 && c.avx512 && !ProcessorHas(kYVLaneAvx512))) continue;
        YVLaneSteps t[kYVLanePaths] = {};
        yvfft_FillLanePaths(t, c.avx2, c.avx512);
        const std::string at = std::string("avx2 ") + (c.avx2 ? "yes" : "no") + ", avx512f " + (c.avx512 ? "yes" : "no");
        EXPECT_EQ(t[kYVLaneSse2].lanes, 2) << at;
        EXPECT_EQ(t[kYVLaneSse2].c2c[3], yvfft_LaneSteps(kYVLaneSse2).c2c[3]) << at;
        EXPECT_EQ(t[kYVLaneAvx2].lanes, c.avx2 ? yvfft_LaneSteps(kYVLaneAvx2).lanes : 0) << at;
        EXPECT_EQ(t[kYVLaneAvx512].lanes, c.avx2 && c.avx512 ? yvfft_LaneSteps(kYVLaneAvx512).lanes : 0) << at;
        for (int p = kYVLaneAvx2; p < kYVLanePaths; ++p) {
            if (t[p].lanes) continue;
            for (int r = 0; r < kYVDispatchSize; ++r)
                EXPECT_TRUE(!t[p].c2c[r] && !t[p].c2c_tw[r] && !t[p].c2hc_tw[r] && !t[p].kernel[r] && !t[p].siblings &&
                            !t[p].split && !t[p].splitExpand && !t[p].leaf32Few[0] && !t[p].leaf32Few[1] && !t[p].leaf32Few[2])
                    << at << ", path " << kNames[p] << ", radix " << r;
        }
    }
}

// KESTREL_SIMD: a named path, lowered to what the machine has; anything else is the best.
TEST(LaneSetting, NamesAPathAndFallsBackToTheBest)
{
    struct Case { const char* v; int best, want; };
    const Case cases[] = {
        {nullptr, kYVLaneAvx512, kYVLaneAvx512}, {"", kYVLaneAvx2, kYVLaneAvx2},
        {"sse2", kYVLaneAvx512, kYVLaneSse2},    {"avx2", kYVLaneAvx512, kYVLaneAvx2},
        {"avx512", kYVLaneAvx512, kYVLaneAvx512}, {"avx512", kYVLaneAvx2, kYVLaneAvx2},
        {"avx512", kYVLaneSse2, kYVLaneSse2},    {"avx2", kYVLaneSse2, kYVLaneSse2},
        {"AVX2", kYVLaneAvx512, kYVLaneAvx512},  {"neon", kYVLaneAvx2, kYVLaneAvx2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yvfft_LanePathFromSetting(c.v, c.best), c.want) << (c.v ? c.v : "(unset)") << " best " << c.best;
    // The switch never goes above what the processor has, nor below the baseline.
    EXPECT_EQ(yvfft_ForceLanePath(kYVLanePaths + 3), yvfft_LaneBest());
    EXPECT_EQ(yvfft_ForceLanePath(-1), kYVLaneSse2);
    yvfft_ForceLanePath(yvfft_LaneBest());
}

}  // namespace
