// Where the stages go: the first-order stage of an odd lowpass, the real-pole slot of
// an odd band design with its pass-through stage under second-order stages, and the
// padded or merged fourth-order stages of a lowpass.
#include <gtest/gtest.h>

#include "Design.h"

namespace {
using namespace iird;

const Reference& Find(int type, int order, double fl)
{
    static const auto refs = LoadReferences();
    for (const auto& r : refs)
        if (r.type == type && r.order == order && r.fl == fl) return r;
    throw std::runtime_error("no such reference");
}

std::vector<double> Slice(const std::vector<double>& v, size_t from, size_t n)
{
    return std::vector<double>(v.begin() + from, v.begin() + from + n);
}

// The product of two quadratics (constant term first).
std::vector<double> Product(const std::vector<double>& p, const std::vector<double>& q)
{
    std::vector<double> r(5, 0.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i + j] += p[i] * q[j];
    return r;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "index " << i;
}

TEST(StageLayout, FirstOrderLowpass)
{
    const Coefs c = Design(kFs, 120.0, 0.0, 1, 0);
    ASSERT_EQ(c.err, 0);
    const auto& sos = Find(0, 1, 120.0).sos;  // scipy: b0 b1 0 1 a1 0
    ASSERT_EQ(c.a.size(), 2u);
    ASSERT_EQ(c.b.size(), 3u);
    EXPECT_NEAR(c.a[0], sos[4], 1e-16);
    EXPECT_EQ(c.a[1], 0.0);
    EXPECT_NEAR(c.b[0], sos[0], 1e-16);
    EXPECT_EQ(c.b[1], c.b[0]);
    EXPECT_EQ(c.b[2], 0.0);
}

TEST(StageLayout, OddBandpassRealPoleSlotAndPassThrough)
{
    const Coefs four = Design(kFs, 120.0, 260.0, 3, 2);
    ASSERT_EQ(four.err, 0);
    ASSERT_EQ(four.a.size(), 8u);
    ASSERT_EQ(four.b.size(), 10u);
    // The real pole's section equals scipy's first-order bandpass.
    const auto& sos = Find(2, 1, 120.0).sos;
    EXPECT_NEAR(four.a[0], sos[4], 1e-15);
    EXPECT_NEAR(four.a[1], sos[5], 1e-15);
    EXPECT_NEAR(four.b[0], sos[0], 1e-16);
    EXPECT_EQ(four.a[2], 0.0);
    EXPECT_EQ(four.a[3], 0.0);
    EXPECT_EQ(four.b[1], 0.0);
    EXPECT_EQ(four.b[2], -four.b[0]);
    EXPECT_EQ(four.b[3], 0.0);
    EXPECT_EQ(four.b[4], 0.0);

    const Coefs two = Design(kFs, 120.0, 260.0, 3, 2, 0);
    ASSERT_EQ(two.err, 0);
    ASSERT_EQ(two.a.size(), 8u);
    ASSERT_EQ(two.b.size(), 12u);
    EXPECT_EQ(Slice(two.a, 0, 2), Slice(four.a, 0, 2));
    EXPECT_EQ(Slice(two.b, 0, 3), Slice(four.b, 0, 3));
    EXPECT_EQ(Slice(two.a, 2, 2), (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(Slice(two.b, 3, 3), (std::vector<double>{1.0, 0.0, 0.0}));
    // The last two second-order stages multiply back to the pole pair's section.
    std::vector<double> den = Product({1.0, two.a[4], two.a[5]}, {1.0, two.a[6], two.a[7]});
    ExpectNear(Slice(den, 1, 4), Slice(four.a, 4, 4), 1e-13);
    ExpectNear(Product(Slice(two.b, 6, 3), Slice(two.b, 9, 3)), Slice(four.b, 5, 5), 1e-15);
}

TEST(StageLayout, LowpassFourthOrderStagesPadAndMerge)
{
    for (int order : {3, 5}) {
        SCOPED_TRACE(order);
        const Coefs two = Design(kFs, 120.0, 0.0, order, 0, 0);
        const Coefs four = Design(kFs, 120.0, 0.0, order, 0, 1);
        ASSERT_EQ(four.err, 0);
        const size_t s4 = order == 3 ? 1 : 2;
        ASSERT_EQ(four.a.size(), 4 * s4);
        ASSERT_EQ(four.b.size(), 5 * s4);
        // The second-order stages taken two at a time; an odd count pads the first.
        size_t first2 = 0;
        size_t at4 = 0;
        if (order == 5) {
            EXPECT_EQ(Slice(four.a, 0, 4), (std::vector<double>{two.a[0], 0.0, 0.0, 0.0}));
            EXPECT_EQ(Slice(four.b, 0, 5), (std::vector<double>{two.b[0], two.b[1], 0.0, 0.0, 0.0}));
            first2 = 1;
            at4 = 1;
        }
        const std::vector<double> den =
            Product({1.0, two.a[2 * first2], two.a[2 * first2 + 1]}, {1.0, two.a[2 * first2 + 2], two.a[2 * first2 + 3]});
        ExpectNear(Slice(four.a, 4 * at4, 4), Slice(den, 1, 4), 1e-16);
        ExpectNear(Slice(four.b, 5 * at4, 5), Product(Slice(two.b, 3 * first2, 3), Slice(two.b, 3 * first2 + 3, 3)),
                   1e-17);
        if (order == 3) {
            EXPECT_EQ(four.a[3], 0.0);
            EXPECT_EQ(four.b[4], 0.0);
        }
    }
}

}  // namespace
