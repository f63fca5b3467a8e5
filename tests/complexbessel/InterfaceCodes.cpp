// Result codes, untouched outputs and the special values of the complex Bessel
// entry points; the status at the range thresholds against Octave's.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "ComplexBesselCalls.h"
#include "support/Table.h"

namespace {

const complexnum kSentinel{12345.0, -678.0};
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

bool Untouched(const complexnum& c) { return c.re == kSentinel.re && c.im == kSentinel.im; }

errnum FromIerr(int ierr)
{
    switch (ierr) {
        case 0: return 0;
        case 2: return -20046;
        case 3: return 20006;
        case 4: return -20117;
        default: return -99999;
    }
}

TEST(ComplexBesselCodes, StatusAtThresholdsMatchesOctave)
{
    for (const auto& r : kxtest::LoadTable("complexbessel/octave_ierr.txt")) {
        complexnum out = kSentinel;
        errnum code = cbcall::Call(static_cast<int>(r[0]), r[1], complexnum{r[2], r[3]}, static_cast<intnum>(r[4]),
                                   &out);
        SCOPED_TRACE(testing::Message() << "func " << r[0] << " nu " << r[1] << " z " << r[2] << "," << r[3]);
        EXPECT_EQ(code, FromIerr(static_cast<int>(r[5])));
        if (code == -20117) { EXPECT_TRUE(Untouched(out)); }
        if (code == 0 || code == 20006) { EXPECT_TRUE(std::isfinite(out.re) && std::isfinite(out.im)); }
    }
}

TEST(ComplexBesselCodes, WarningValuesKeepHalfTheDigits)
{
    const auto ref = kxtest::LoadTable("complexbessel/interface_edges.txt");
    struct Case {
        int tag;
        double x;
        intnum scale;
    } cases[] = {{0, 40000.0, 0}, {10, 2000.0, 1}, {6, 40000.0, 0}};
    for (int k = 0; k < 3; ++k) {
        complexnum out = kSentinel;
        EXPECT_EQ(cbcall::Call(cases[k].tag, 0.0, complexnum{cases[k].x, 0.0}, cases[k].scale, &out), 20006);
        EXPECT_NEAR(out.re, ref[k][1], 1e-8 * std::fabs(ref[k][1])) << k;
        EXPECT_NEAR(out.im, 0.0, 1e-8 * std::fabs(ref[k][1])) << k;
    }
}

// Both sides of each range bound: the K-driver underflow bound 2.23e-305 (shared
// by Y and H), the warning and range limits 32768 and 1.07e9 for |z| and the
// order, and the Airy limits 1024 and 1.05e6.
TEST(ComplexBesselCodes, BothSidesOfTheRangeBounds)
{
    struct Case {
        int tag;
        double nu, x;
        intnum scale;
        errnum code;
    } cases[] = {{3, 0.0, 2.2e-305, 0, -20046}, {3, 0.0, 2.3e-305, 0, 0},      {1, 0.0, 2.2e-305, 0, -20046},
                 {1, 0.0, 2.3e-305, 0, 0},      {4, 1.0, 2.2e-305, 1, -20046}, {5, 0.0, 2.3e-305, 0, 0},
                 {0, 0.0, 32767.0, 0, 0},       {0, 0.0, 32769.0, 0, 20006},   {0, 0.0, 1.0737e9, 1, 20006},
                 {0, 0.0, 1.0738e9, 1, -20117}, {2, 32767.0, 1.0, 0, 0},       {2, 32769.0, 1.0, 1, 20006},
                 {2, 1.0738e9, 1.0, 0, -20117}, {10, 0.0, 1023.0, 1, 0},       {10, 0.0, 1025.0, 1, 20006},
                 {12, 0.0, 1.04e6, 1, 20006},   {12, 0.0, 1.05e6, 1, -20117},  {11, 0.0, 1.05e6, 1, -20117}};
    for (const Case& c : cases) {
        complexnum out = kSentinel;
        EXPECT_EQ(cbcall::Call(c.tag, c.nu, complexnum{c.x, 0.0}, c.scale, &out), c.code)
            << c.tag << " " << c.nu << " " << c.x;
        if (c.code == -20117) { EXPECT_TRUE(Untouched(out)); }
        if (c.code >= 0) { EXPECT_TRUE(std::isfinite(out.re) && std::isfinite(out.im)); }
    }
}

TEST(ComplexBesselCodes, BadInputLeavesTheOutputUntouched)
{
    const complexnum zero{0.0, 0.0}, one{1.0, 0.5};
    // z = 0 where the function is infinite: Y, K, H1, H2, j, y, h1, h2.
    for (int tag : {1, 3, 4, 5, 6, 7, 8, 9}) {
        complexnum out = kSentinel;
        EXPECT_EQ(cbcall::Call(tag, 0.0, zero, 0, &out), -23039) << tag;
        EXPECT_TRUE(Untouched(out)) << tag;
    }
    // Scales outside 0 ... 1 (INT_MAX included) from every function.
    for (int tag = 0; tag <= 13; ++tag)
        for (intnum scale : {2, -1, INT_MAX, INT_MIN}) {
            complexnum out = kSentinel;
            EXPECT_EQ(cbcall::Call(tag, 0.5, one, scale, &out), -23039) << tag << " " << scale;
            EXPECT_TRUE(Untouched(out));
        }
    // Negative or NaN orders; the spherical functions take orders down to -1/2.
    for (int tag = 0; tag <= 9; ++tag)
        for (double nu : {-1.0, tag >= 6 ? -0.5000001 : -1e-300, kNaN}) {
            complexnum out = kSentinel;
            EXPECT_EQ(cbcall::Call(tag, nu, one, 0, &out), -23039) << tag << " " << nu;
            EXPECT_TRUE(Untouched(out));
        }
    complexnum out = kSentinel;
    EXPECT_EQ(cbcall::Call(6, -0.25, one, 0, &out), 0);
    EXPECT_EQ(cbcall::Call(0, -0.25, one, 0, &out), -23039);
    // Hankel kind outside 1 ... 2.
    for (intnum kind : {0, 3}) {
        double nu = 1.0;
        complexnum z = one;
        intnum scale = 0;
        out = kSentinel;
        EXPECT_EQ(JX_CxBesselHr(&nu, &z, &kind, &scale, &out), -23039);
        EXPECT_EQ(JX_CxBesselHs(&nu, &z, &kind, &scale, &out), -23039);
        EXPECT_TRUE(Untouched(out));
    }
    // Airy selector: checked before anything else, whatever the scale.
    for (intnum kind : {0, 5, -1})
        for (intnum scale : {0, 7}) {
            complexnum z = one;
            out = kSentinel;
            EXPECT_EQ(JX_CxAiry(&z, &kind, &scale, &out), -20061);
            EXPECT_TRUE(Untouched(out));
        }
}

TEST(ComplexBesselCodes, NonFiniteArgumentsAreOutOfRange)
{
    for (int tag = 0; tag <= 13; ++tag)
        for (complexnum z : {complexnum{kNaN, 0.0}, complexnum{1.0, kNaN}, complexnum{kInf, 0.0},
                             complexnum{0.0, -kInf}}) {
            complexnum out = kSentinel;
            EXPECT_EQ(cbcall::Call(tag, 1.0, z, 0, &out), -20117) << tag;
            EXPECT_TRUE(Untouched(out)) << tag;
        }
    complexnum out = kSentinel;
    EXPECT_EQ(cbcall::Call(0, kInf, complexnum{1.0, 0.0}, 0, &out), -20117);
    EXPECT_TRUE(Untouched(out));
}

TEST(ComplexBesselCodes, ValuesAtTheOrigin)
{
    const complexnum zero{0.0, 0.0};
    struct Case {
        int tag;
        double nu, re;
    } cases[] = {{0, 0.0, 1.0},
                 {0, 2.5, 0.0},
                 {2, 0.0, 1.0},
                 {2, 1.0, 0.0},
                 {10, 0.0, 0.3550280538878172},
                 {11, 0.0, -0.2588194037928068},
                 {12, 0.0, 0.6149266274460007},
                 {13, 0.0, 0.4482883573538264}};
    for (const Case& c : cases)
        for (intnum scale : {0, 1}) {
            complexnum out = kSentinel;
            EXPECT_EQ(cbcall::Call(c.tag, c.nu, zero, scale, &out), 0) << c.tag;
            EXPECT_EQ(out.re, c.re) << c.tag;
            EXPECT_EQ(out.im, 0.0) << c.tag;
        }
}

TEST(ComplexBesselCodes, SphericalOrderZeroClosedForms)
{
    // j0 = sin x / x and y0 = -cos x / x, real, for x of either sign: on the
    // negative real axis (either sign of zero) the factor must follow the branch of
    // the cylinder functions, or j0(-2) would come out as -sin 2 / 2.
    for (double x : {0.1, 1.0, 7.5, 30.0, -2.0, -9.0}) {
        for (double im : {0.0, -0.0}) {
            complexnum z{x, im}, j = kSentinel, y = kSentinel;
            ASSERT_EQ(cbcall::Call(6, 0.0, z, 0, &j), 0);
            ASSERT_EQ(cbcall::Call(7, 0.0, z, 0, &y), 0);
            EXPECT_NEAR(j.re, std::sin(x) / x, 1e-13 / std::fabs(x)) << x;
            EXPECT_NEAR(j.im, 0.0, 1e-13 / std::fabs(x)) << x;
            EXPECT_NEAR(y.re, -std::cos(x) / x, 1e-13 / std::fabs(x)) << x;
            EXPECT_NEAR(y.im, 0.0, 1e-13 / std::fabs(x)) << x;
        }
    }
}

// Spherical y, h1, h2 at small |z|: the factor is large there, and a finite
// cylinder value times it may leave the double range. That is an overflow, never
// a value of Inf or NaN parts with code 0; just inside the range the value stands.
TEST(ComplexBesselCodes, SphericalProductBeyondTheRangeIsOverflow)
{
    for (const auto& r : kxtest::LoadTable("complexbessel/spherical_top.txt")) {
        complexnum out = kSentinel;
        const errnum code = cbcall::Call(static_cast<int>(r[0]), r[1], complexnum{r[2], r[3]},
                                         static_cast<intnum>(r[4]), &out);
        SCOPED_TRACE(testing::Message() << "tag " << r[0] << " nu " << r[1] << " z " << r[2] << "," << r[3]
                                        << " scale " << r[4]);
        if (std::isinf(r[5])) {
            EXPECT_EQ(code, -20046);
            continue;
        }
        ASSERT_EQ(code, 0);
        EXPECT_LE(std::hypot(out.re - r[6], out.im - r[7]), 1e-13 * r[5]);
    }
}

TEST(ComplexBesselCodes, SameResultsFromEightThreads)
{
    const auto rows = kxtest::LoadTable("complexbessel/interface.txt");
    std::vector<complexnum> one(rows.size());
    std::vector<errnum> codes(rows.size());
    auto run = [&](size_t from, size_t step, std::vector<complexnum>* out, std::vector<errnum>* cs) {
        for (size_t i = from; i < rows.size(); i += step) {
            const auto& r = rows[i];
            (*cs)[i] = cbcall::Call(static_cast<int>(r[0]), r[1], complexnum{r[2], r[3]},
                                    static_cast<intnum>(r[4]), &(*out)[i]);
        }
    };
    run(0, 1, &one, &codes);
    std::vector<complexnum> many(rows.size());
    std::vector<errnum> codes8(rows.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 8; ++t) threads.emplace_back(run, t, 8, &many, &codes8);
    for (auto& th : threads) th.join();
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(codes[i], codes8[i]) << i;
        ASSERT_EQ(one[i].re, many[i].re) << i;
        ASSERT_EQ(one[i].im, many[i].im) << i;
    }
}

}  // namespace
