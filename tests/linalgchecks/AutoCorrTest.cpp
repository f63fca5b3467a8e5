// The running autocorrelation matrix: one block against numpy's construction of the
// data matrix, a stream cut into blocks against the stream as one block, the check
// order and the caller-held state on failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kestrel/linalg.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

double Re(double x) { return x; }
double Im(double) { return 0; }
double Re(complexnum z) { return z.re; }
double Im(complexnum z) { return z.im; }

template <class T>
std::vector<T> Values(const std::vector<double>& v, size_t& pos, size_t count);
template <>
std::vector<double> Values<double>(const std::vector<double>& v, size_t& pos, size_t count)
{
    return Take(v, pos, count);
}
template <>
std::vector<complexnum> Values<complexnum>(const std::vector<double>& v, size_t& pos, size_t count)
{
    std::vector<double> f = Take(v, pos, 2 * count);
    std::vector<complexnum> z(count);
    for (size_t i = 0; i < count; ++i) z[i] = {f[2 * i], f[2 * i + 1]};
    return z;
}

// Largest elementwise difference relative to the largest reference magnitude.
template <class T>
double MaxRel(const std::vector<T>& got, const std::vector<T>& want)
{
    if (got.size() != want.size()) return 1e300;
    double scale = 0, d = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        scale = std::max(scale, std::hypot(Re(want[i]), Im(want[i])));
        d = std::max(d, std::hypot(Re(got[i]) - Re(want[i]), Im(got[i]) - Im(want[i])));
    }
    return d / std::max(scale, 1e-300);
}

template <class T>
struct Run;
template <>
struct Run<double> {
    using V = RealArray;
    using M = RealMatrix;
    static int32 Call(V& x, V& h, M& r, M& X, sizenum p, intnum m, sizenum* i, sizenum* ps)
    {
        return AutoCorrMtrxH(x, h, r, X, p, m, i, ps);
    }
};
template <>
struct Run<complexnum> {
    using V = CxArray;
    using M = CxMatrix;
    static int32 Call(V& x, V& h, M& r, M& X, sizenum p, intnum m, sizenum* i, sizenum* ps)
    {
        return CxAutoCorrMtrxH(x, h, r, X, p, m, i, ps);
    }
};

template <class T>
void OneBlock(const std::vector<double>& row)
{
    const intnum method = intnum(row[1]);
    const sizenum nx = sizenum(row[2]), p = sizenum(row[3]);
    const int rows = method == 0 ? nx + p : method == 3 ? nx - p : method == 4 ? 2 * (nx - p) : nx;
    size_t pos = 4;
    const std::vector<T> x = Values<T>(row, pos, nx);
    const std::vector<T> X = Values<T>(row, pos, size_t(rows) * (p + 1));
    const std::vector<T> R = Values<T>(row, pos, size_t(p + 1) * (p + 1));
    // A first block reads neither History nor R.
    T junk;
    std::memset(static_cast<void*>(&junk), 0, sizeof junk);
    reinterpret_cast<double*>(&junk)[0] = 5;
    typename Run<T>::V xh(x), hist(std::vector<T>(p, junk));
    typename Run<T>::M rh(p + 1, p + 1, std::vector<T>(size_t(p + 1) * (p + 1), junk)), Xh;
    sizenum index = 0, prev = 0;
    SCOPED_TRACE(testing::Message() << "method " << method << " nx " << nx << " order " << p);
    ASSERT_EQ(Run<T>::Call(xh, hist, rh, Xh, p, method, &index, &prev), 0);
    EXPECT_EQ(Xh.rows(), rows);
    EXPECT_EQ(Xh.cols(), p + 1);
    EXPECT_LE(MaxRel(Xh.values(), X), 1e-14);
    EXPECT_LE(MaxRel(rh.values(), R), 1e-14);
    EXPECT_EQ(index, nx);
}

TEST(AutoCorr, OneBlockMatchesNumpy)
{
    int n = 0;
    for (const auto& row : LoadTable("linalgchecks/autocorr.txt")) {
        if (row[0] == 0) OneBlock<double>(row);
        else OneBlock<complexnum>(row);
        ++n;
    }
    EXPECT_EQ(n, 42);
}

template <class T>
void Stream(const std::vector<double>& row)
{
    const intnum method = intnum(row[1]);
    const sizenum p = sizenum(row[2]), total = sizenum(row[3]);
    size_t pos = 4;
    const std::vector<T> x = Values<T>(row, pos, total);
    const std::vector<T> R = Values<T>(row, pos, size_t(p + 1) * (p + 1));
    // Mixed lengths; methods 3 and 4 need every block longer than the order.
    std::vector<std::vector<int>> cuts = {{total}};
    if (method >= 3) cuts.push_back({p + 1, 2 * p + 3, total - 3 * p - 4});
    else cuts = {{total}, {1, 2, 9, 1, 5, total - 18}, {p + 1, 1, total - p - 2}, {2, total - 2}};
    for (const auto& cut : cuts) {
        typename Run<T>::V hist(std::vector<T>(p, T{}));
        typename Run<T>::M rh, Xh;
        sizenum index = 0, prev = 0;
        int at = 0;
        for (int len : cut) {
            typename Run<T>::V xh(std::vector<T>(x.begin() + at, x.begin() + at + len));
            ASSERT_EQ(Run<T>::Call(xh, hist, rh, Xh, p, method, &index, &prev), 0);
            prev = len;
            at += len;
        }
        ASSERT_EQ(at, total);
        EXPECT_EQ(index, total);
        const std::vector<T> got = rh.values();
        EXPECT_LE(MaxRel(got, R), 1e-13) << "method " << method << " order " << p << " blocks " << cut.size();
        for (int i = 0; i <= p; ++i)
            for (int j = 0; j <= p; ++j) {  // Hermitian to rounding
                const T a = got[i * (p + 1) + j], b = got[j * (p + 1) + i];
                EXPECT_NEAR(Re(a), Re(b), 1e-14);
                EXPECT_NEAR(Im(a), -Im(b), 1e-14);
            }
        // History holds the last order samples of the stream.
        for (int k = 0; k < p; ++k) EXPECT_EQ(Re(hist[k]), Re(x[total - p + k]));
    }
}

TEST(AutoCorr, BlocksGiveTheOneBlockEstimate)
{
    for (const auto& row : LoadTable("linalgchecks/stream.txt")) {
        if (row[0] == 0) Stream<double>(row);
        else Stream<complexnum>(row);
    }
}

TEST(AutoCorr, CheckOrderEmptiesOutputsAndKeepsState)
{
    struct Case {
        int nx, hist;
        sizenum order;
        intnum method;
        errnum want;
    };
    const Case cases[] = {
        {0, 2, -1, 9, -20003},  // empty block first
        {4, 2, -1, 9, -20059},
        {4, 4, 4, 3, -20037},
        {4, 1, 2, 0, -20999},   // History of the wrong length
        {4, 1, 2, 9, -20999},   // before the method
        {4, 2, 2, 5, -20061},
        {4, 2, 2, -1, -20061},
    };
    for (const Case& c : cases) {
        RealArray x(std::vector<double>(c.nx, 1.0)), hist(std::vector<double>(c.hist, 3.0));
        RealMatrix r(2, 2, {1, 2, 3, 4}), X(2, 2, {1, 2, 3, 4});
        sizenum index = 5, prev = 5;
        EXPECT_EQ(AutoCorrMtrxH(x, hist, r, X, c.order, c.method, &index, &prev), c.want);
        EXPECT_EQ(r.rows() * r.cols(), 0);
        EXPECT_EQ(X.rows() * X.cols(), 0);
        EXPECT_EQ(index, 5);
        EXPECT_EQ(prev, 5);
        for (int k = 0; k < c.hist; ++k) EXPECT_EQ(hist[k], 3.0);
    }
    // The documented shapes of a first block.
    for (auto [method, rows] : {std::pair<int, int>{0, 6}, {3, 2}, {4, 4}}) {
        CxArray x(std::vector<complexnum>(4, complexnum{1, 1})), hist(std::vector<complexnum>(2));
        CxMatrix r, X;
        sizenum index = 0, prev = 0;
        EXPECT_EQ(CxAutoCorrMtrxH(x, hist, r, X, 2, method, &index, &prev), 0);
        EXPECT_EQ(X.rows(), rows);
        EXPECT_EQ(X.cols(), 3);
        EXPECT_EQ(r.rows(), 3);
        EXPECT_EQ(r.cols(), 3);
    }
}

// After a failure has emptied R and X, continuing the run (index and PrevSize as
// before) must not write into the empty R; nor may a mid-run change of order.
TEST(AutoCorr, ContinuedRunAfterFailureAndOrderChange)
{
    RealArray x({1, 2, 3, 4, 5}), hist({0, 0});
    RealMatrix r, X;
    sizenum index = 0, prev = 0;
    ASSERT_EQ(AutoCorrMtrxH(x, hist, r, X, 2, 0, &index, &prev), 0);
    prev = 5;
    RealArray shortHist({0});
    EXPECT_EQ(AutoCorrMtrxH(x, shortHist, r, X, 2, 0, &index, &prev), -20999);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(AutoCorrMtrxH(x, hist, r, X, 2, 0, &index, &prev), -20008);  // R is gone
    EXPECT_EQ(index, 5);
    EXPECT_EQ(r.rows() * r.cols(), 0);

    // A fresh run, then the order grows with the same block length.
    index = 0;
    ASSERT_EQ(AutoCorrMtrxH(x, hist, r, X, 2, 1, &index, &prev), 0);
    RealArray hist4({0, 0, 0, 0});
    EXPECT_EQ(AutoCorrMtrxH(x, hist4, r, X, 4, 1, &index, &prev), -20008);
    EXPECT_EQ(index, 5);
    // The method changes mid-run: X is resized to the new shape, R keeps its order.
    index = 0;
    ASSERT_EQ(AutoCorrMtrxH(x, hist, r, X, 2, 1, &index, &prev), 0);
    EXPECT_EQ(AutoCorrMtrxH(x, hist, r, X, 2, 0, &index, &prev), 0);
    EXPECT_EQ(X.rows(), 7);
    EXPECT_EQ(X.cols(), 3);
}

// nx = 2 with order 3: the columns 2 and 3 hold the block, the others are zero.
TEST(AutoCorr, MethodTwoWithOrderAboveBlockLength)
{
    RealArray x({2, 3}), hist({0, 0, 0});
    RealMatrix r, X;
    sizenum index = 0, prev = 0;
    ASSERT_EQ(AutoCorrMtrxH(x, hist, r, X, 3, 2, &index, &prev), 0);
    const double s = 1 / std::sqrt(2.0);
    const std::vector<double> want = {0, 0, 3 * s, 2 * s, 0, 0, 0, 3 * s};
    const std::vector<double> got = X.values();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-15) << i;
    EXPECT_NEAR(r.at(3, 3), (4 + 9) / 2.0, 1e-14);
}

TEST(AutoCorr, RefusedWorkspaceEmptiesAndKeepsState)
{
    RealArray x({1, 2, 3}), hist({7});
    RealMatrix r, X;
    sizenum index = 0, prev = 0;
    ASSERT_EQ(AutoCorrMtrxH(x, hist, r, X, 1, 0, &index, &prev), 0);
    prev = 3;
    int refused = 0;
    for (int k = 1; k <= 3; ++k) {
        RealMatrix r2(2, 2, r.values()), X2(4, 2, X.values());
        sizenum i2 = index;
        kx::InjectAllocFailure(k);
        const errnum e = AutoCorrMtrxH(x, hist, r2, X2, 1, 2, &i2, &prev);
        kx::InjectAllocFailure(0);
        if (e == 0) continue;
        ++refused;
        EXPECT_EQ(e, -20001);
        EXPECT_EQ(i2, index);
        EXPECT_EQ(hist[0], 3.0);
        EXPECT_EQ(r2.rows() * r2.cols(), 0);
    }
    EXPECT_GT(refused, 0);
}

// A refused resize, on a fresh run or when a continued run gets a block of another
// length: -20001 whatever the host answered, both outputs empty, state untouched.
TEST(AutoCorr, RefusedResizeEmptiesAndKeepsState)
{
    struct Case {
        bool fresh;
        int k;  // which resize from now fails
    };
    const Case cases[] = {{true, 1}, {true, 2}, {false, 1}};
    for (const Case& c : cases) {
        RealArray x({1, 2, 3}), x4({4, 5, 6, 7}), hist({0, 0});
        RealMatrix r, X;
        sizenum index = 0, prev = 0;
        if (!c.fresh) {
            ASSERT_EQ(AutoCorrMtrxH(x, hist, r, X, 2, 1, &index, &prev), 0);
            prev = 3;
        }
        const sizenum before = index;
        const std::vector<double> histBefore = hist.values();
        qhInjectResizeFailure(c.k, 9);
        const errnum e = AutoCorrMtrxH(c.fresh ? x : x4, hist, r, X, 2, 1, &index, &prev);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(e, -20001) << c.fresh << c.k;
        EXPECT_EQ(index, before);
        EXPECT_EQ(hist.values(), histBefore);
        EXPECT_EQ(r.rows() * r.cols(), 0);
        EXPECT_EQ(X.rows() * X.cols(), 0);
    }
}

}  // namespace
