// The uniform generator bit for bit, the first samples of white and Gaussian noise
// and the riffles from known seeds, and every generator's sequence continuing
// across calls through the caller-held state and caches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "kestrel/signalgen.h"
#include "signalGen/SignalGen.h"
#include "support/HostArray.h"

using kxtest::Array1D;
using kxtest::IntArray;
using kxtest::RealArray;

namespace {

// Plain copy of the three generator words, so a test can run the generator apart from an RNGState
// and compare the two afterwards.
struct Seeds {
    intnum x, y, z;
};

// Starts from zeros because a seed of 0 leaves the words untouched, so Seeded(0) would give 0, 0,
// 0 rather than unset values.
Seeds Seeded(intnum seed)
{
    Seeds s{0, 0, 0};
    qxRandSeed(seed, &s.x, &s.y, &s.z);
    return s;
}

}  // namespace

// Checks the words right after seeding, then one draw, then the words after it. The row for 300000
// shows a plain step of X: 171 * 300000 = 51300000, whose remainder modulo 30269 is 24314. For
// 20000000 the product wraps to -874967296 and the remainder keeps its sign, giving -11582, yet
// the fraction must still land in [0, 1).
TEST(UniformGenerator, SeedingAndFirstFractions)
{
    // Y and Z are the low 14 bits of the wrapped products; X is not reduced, so a
    // large seed wraps in its first step (171 * 20000000). -1: not checked.
    struct Case {
        intnum seed;
        Seeds seeded, after;
        double u;
    };
    // Since -1 means "not checked", a row cannot ask for a word that really is -1. 16384 is 2^14,
    // so the low 14 bits of its products are 0 and Y and Z stay 0 after the step as well.
    const Case cases[] = {
        {1, {1, 8191, 1}, {-1, -1, -1}, 0.49728198020896164},
        {16384, {16384, 0, 0}, {-1, 0, 0}, -1},
        {20000000, {20000000, -1, -1}, {-11582, -1, -1}, 0.8064508405264408},
        {300000, {300000, 11296, 5088}, {24314, 3264, 15916}, 0.4358440598161357},
        {2147483647, {2147483647, 8193, 16383}, {-1, -1, -1}, 0.9732829682679733},
    };
    auto expectSeeds = [](const Seeds& got, const Seeds& want) {
        if (want.x != -1) {
            EXPECT_EQ(got.x, want.x);
        }
        if (want.y != -1) {
            EXPECT_EQ(got.y, want.y);
        }
        if (want.z != -1) {
            EXPECT_EQ(got.z, want.z);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Seeds s = Seeded(c.seed);
        expectSeeds(s, c.seeded);
        // The draw advances s in place, so the seeded words have to be compared before this line
        // and the advanced ones after it.
        const double u = qxFractionRandNum(&s.x, &s.y, &s.z);
        if (c.u != -1) {
            EXPECT_EQ(u, c.u);
        }
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        expectSeeds(s, c.after);
    }
    // Seeds that are a multiple of 16384 leave only X running.
    Seeds s = Seeded(16384 * 3);
    // A step multiplies each word and takes a remainder, so a 0 in Y or Z can never leave 0, while
    // X keeps moving.
    for (int i = 0; i < 5; ++i) qxFractionRandNum(&s.x, &s.y, &s.z);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.z, 0);
    EXPECT_NE(s.x, 0);
}

// Three draws take X from 1 through 171 and 29241 to 5000211 mod 30269 = 5826. Z goes the same way
// with 170 and 30323: 4913000 mod 30323 = 674. The fractions are compared with EXPECT_EQ, so even
// a reordering of the floating-point sum that changes the last bit fails here.
TEST(UniformGenerator, SeedOneSequences)
{
    Seeds s = Seeded(1);
    const double want[] = {0.49728198020896164, 0.5156386408384215, 0.8176645124890956};
    for (double w : want) EXPECT_EQ(qxFractionRandNum(&s.x, &s.y, &s.z), w);
    EXPECT_EQ(s.x, 5826);
    EXPECT_EQ(s.y, 18274);
    EXPECT_EQ(s.z, 674);

    s = Seeded(1);
    // These are the fractions of the same seed scaled by 32768 and truncated: 0.49728198 * 32768 =
    // 16294.9 gives 16294, and 0.51563864 * 32768 = 16896.4 gives 16896.
    const intnum ints[] = {16294, 16896, 26793, 13152, 18507};
    for (intnum w : ints) EXPECT_EQ(qxRandNum(&s.x, &s.y, &s.z), w);

    // A seed of 0 leaves the state alone.
    Seeds t{7, 8, 9};
    qxRandSeed(0, &t.x, &t.y, &t.z);
    EXPECT_EQ(t.x, 7);
    EXPECT_EQ(t.y, 8);
    EXPECT_EQ(t.z, 9);
}

// Remainders of negative products are negative or zero, so a state that starts below zero does not
// return to positive words by itself. The fraction is still brought into [0, 1), but the integer
// draw keeps the sign and lies in -32767..0.
TEST(UniformGenerator, NegativeStateGivesNonPositiveIntegers)
{
    Seeds s{-5, -7, -11};
    for (int i = 0; i < 1000; ++i) {
        // Both functions must see the same words, so the fraction is drawn from a copy and only
        // the integer draw moves s on to the next round.
        Seeds c = s;
        const double u = qxFractionRandNum(&c.x, &c.y, &c.z);
        const intnum k = qxRandNum(&s.x, &s.y, &s.z);
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        EXPECT_LE(k, 0);
        EXPECT_GE(k, -32767);
    }
}

// White noise maps a fraction u to amp * (2u - 1): 2 * 0.49728198 - 1 = -0.00543604. Gauss makes
// deviates in pairs from two such values, here v1 = -0.005436 and v2 = 0.031277. With r = v1^2 +
// v2^2 = 0.0010078 the factor sqrt(-2 ln r / r) is about 117.02, so v2 yields 3.65996, which is
// returned, and v1 yields -0.63611, which is cached.
TEST(NoiseFixtures, WhiteAndGaussianFromSeedOne)
{
    RNGState st{0, 0, 0};
    RealArray x;
    sizenum n = 2;
    floatnum amp = 1;
    intnum seed = 1;
    // A non-zero start shows that the call itself writes 0 to err.
    errnum err = 9;
    ASSERT_EQ(white(x, &n, &amp, &seed, &err, &st), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(x.values(), (std::vector<double>{-0.005436039582076724, 0.03127728167684296}));

    gaussDevState g{0, 0.0};
    n = 1;
    floatnum sd = 1;
    ASSERT_EQ(Gauss(x, &n, &sd, &seed, &err, &st, &g), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(x.values(), (std::vector<double>{3.659959301228305}));
    EXPECT_EQ(g.normalPreset, 1);
    EXPECT_EQ(g.normalPresetValue, -0.6361065464649147);
    // Snapshot of the words, compared below to prove that handing out the cached deviate leaves
    // the generator where it was.
    const RNGState before = st;
    seed = 0;  // continue: the cached deviate comes first and draws nothing
    ASSERT_EQ(Gauss(x, &n, &sd, &seed, &err, &st, &g), 0);
    EXPECT_EQ(x.values(), (std::vector<double>{-0.6361065464649147}));
    EXPECT_EQ(g.normalPreset, 0);
    EXPECT_EQ(std::memcmp(&before, &st, sizeof st), 0);

    // Reseeding clears the cache.
    g = {1, 123.0};
    // With the cache marked full, a call that failed to clear it would return a sample built on
    // 123.0 instead of the first deviate of seed 1.
    seed = 1;
    ASSERT_EQ(Gauss(x, &n, &sd, &seed, &err, &st, &g), 0);
    EXPECT_EQ(x[0], 3.659959301228305);
}

// Element i is swapped with element floor(u * n), starting from 0, 1, 2, ... For n = 3 the
// partners are 1, 1, 2, so only the first swap changes anything: 1, 0, 2. For n = 5 they are 2, 2,
// 4, 2, 2, which leads through 2 1 0 3 4, 2 0 1 3 4, 2 0 4 3 1 and 2 0 3 4 1 to 2 0 1 4 3.
TEST(NoiseFixtures, RiffleIntNumFromSeedOne)
{
    RNGState st{0, 0, 0};
    IntArray r;
    EXPECT_EQ(RiffleIntNum_head(r, 3, 1, &st), 0);
    EXPECT_EQ(r.values(), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(RiffleIntNum_head(r, 5, 1, &st), 0);
    EXPECT_EQ(r.values(), (std::vector<int32_t>{2, 0, 1, 4, 3}));
}

TEST(NoiseFixtures, RifflesPermuteAndIndexTheSource)
{
    // The three array riffles draw the same partners as RiffleIntNum from one seed.
    RNGState st{0, 0, 0};
    // Reference permutation. The arrays below have seven elements too, and their values encode
    // their original index, so a moved value tells where it came from.
    IntArray order;
    ASSERT_EQ(RiffleIntNum_head(order, 7, 42, &st), 0);
    RealArray d{10, 11, 12, 13, 14, 15, 16};
    IntArray idx;
    ASSERT_EQ(RiffleArrayDBL_head(d, idx, 42, &st), 0);
    Array1D<CxFlNum1D> c{{0, 0}, {1, -1}, {2, -2}, {3, -3}, {4, -4}, {5, -5}, {6, -6}};
    IntArray cidx;
    ASSERT_EQ(RiffleArrayCDB_head(c, cidx, 42, &st), 0);
    IntArray iv{100, 101, 102, 103, 104, 105, 106};
    IntArray iidx;
    ASSERT_EQ(RiffleArrayInt_head(iv, iidx, 42, &st), 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(idx[i], order[i]);
        EXPECT_EQ(d[i], 10 + order[i]);
        EXPECT_EQ(cidx[i], order[i]);
        EXPECT_EQ(c[i].re, order[i]);
        EXPECT_EQ(c[i].im, -order[i]);
        EXPECT_EQ(iidx[i], order[i]);
        EXPECT_EQ(iv[i], 100 + order[i]);
    }
    // The state advanced by one fraction per element.
    Seeds s = Seeded(42);
    // Each riffle reseeds with 42, so the state left in st is that of the last one alone: seven
    // draws from a fresh seed.
    for (int i = 0; i < 7; ++i) qxFractionRandNum(&s.x, &s.y, &s.z);
    EXPECT_EQ(st.XSeed, s.x);
    EXPECT_EQ(st.YSeed, s.y);
    EXPECT_EQ(st.ZSeed, s.z);
}

// Each generator: n1 + n2 samples in two calls with the state (and cache) handed
// back equal n1 + n2 samples in one call, bit for bit, the final state included.
TEST(Continuation, SplitCallsEqualOneCall)
{
    // One row per generator and algorithm branch. The cache is passed as void* so that generators
    // with different cache types, or none, share one signature; cacheSize tells how many of its
    // bytes to compare.
    struct Gen {
        const char* name;
        std::vector<double> (*run)(sizenum n, intnum seed, RNGState* st, void* cache);
        size_t cacheSize;
    };
    // Static, so the captureless lambdas below can use it and still convert to plain function
    // pointers.
    static auto toVecR = +[](RealArray& a) { return a.values(); };
    const Gen gens[] = {
        {"white", [](sizenum n, intnum seed, RNGState* st, void*) {
             RealArray x; floatnum a = 3; errnum e; white(x, &n, &a, &seed, &e, st); return toVecR(x); }, 0},
        {"gauss", [](sizenum n, intnum seed, RNGState* st, void* c) {
             RealArray x; floatnum s = 2; errnum e;
             Gauss(x, &n, &s, &seed, &e, st, static_cast<gaussDevState*>(c)); return toVecR(x); }, sizeof(gaussDevState)},
        {"binomial small", [](sizenum n, intnum seed, RNGState* st, void* c) {
             Array1D<UInt1D> x; BinomialNoiseH(x, n, 20, 0.7, seed, st, static_cast<binomialDevState*>(c));
             std::vector<double> v(x.data(), x.data() + x.size()); return v; }, sizeof(binomialDevState)},
        {"binomial sparse", [](sizenum n, intnum seed, RNGState* st, void* c) {
             Array1D<UInt1D> x; BinomialNoiseH(x, n, 200, 0.003, seed, st, static_cast<binomialDevState*>(c));
             std::vector<double> v(x.data(), x.data() + x.size()); return v; }, sizeof(binomialDevState)},
        {"binomial rejection", [](sizenum n, intnum seed, RNGState* st, void* c) {
             Array1D<UInt1D> x; BinomialNoiseH(x, n, 90, 0.6, seed, st, static_cast<binomialDevState*>(c));
             std::vector<double> v(x.data(), x.data() + x.size()); return v; }, sizeof(binomialDevState)},
        {"poisson", [](sizenum n, intnum seed, RNGState* st, void*) {
             RealArray x; PoissonNoiseH(x, n, 3.5, seed, st); return toVecR(x); }, 0},
        {"poisson rejection", [](sizenum n, intnum seed, RNGState* st, void*) {
             RealArray x; PoissonNoiseH(x, n, 30, seed, st); return toVecR(x); }, 0},
        {"gamma", [](sizenum n, intnum seed, RNGState* st, void*) {
             RealArray x; GammaNoiseH(x, n, 4, seed, st); return toVecR(x); }, 0},
        {"gamma rejection", [](sizenum n, intnum seed, RNGState* st, void*) {
             RealArray x; GammaNoiseH(x, n, 9, seed, st); return toVecR(x); }, 0},
    };
    for (const Gen& g : gens) {
        SCOPED_TRACE(g.name);
        // With an odd n1 of 1 or 7 Gauss ends its first call with half a pair unused, so the
        // second call must start from the cache. With 4 it starts on a fresh pair.
        for (sizenum n1 : {1, 4, 7}) {
            const sizenum n2 = 9;
            // Raw storage for whichever cache the row uses. It must be aligned for a double and no
            // smaller than the largest cacheSize, and it starts as zeros so both runs begin with
            // an empty cache.
            alignas(8) unsigned char c1[64] = {}, c2[64] = {};
            RNGState s1{0, 0, 0}, s2{0, 0, 0};
            std::vector<double> one = g.run(n1 + n2, 77, &s1, c1);
            std::vector<double> a = g.run(n1, 77, &s2, c2);
            // Seed 0 means continue. A non-zero seed here would restart the sequence and repeat
            // the samples of the first part.
            std::vector<double> b = g.run(n2, 0, &s2, c2);
            a.insert(a.end(), b.begin(), b.end());
            EXPECT_EQ(one, a);
            EXPECT_EQ(std::memcmp(&s1, &s2, sizeof s1), 0);
            // A cacheSize of 0 compares nothing and passes, which covers the generators without a
            // cache.
            EXPECT_EQ(std::memcmp(c1, c2, g.cacheSize), 0);
        }
    }
}

// The second call finds N = 80 and p = 0.35 already in warm and may reuse what is stored there.
// Seed 5 restarts the generator for each call, so sharing st does not affect the result.
TEST(Continuation, BinomialCacheOnlyMemoises)
{
    // A zeroed cache and the cache of an earlier call give the same samples.
    binomialDevState warm{}, cold{};
    RNGState st{0, 0, 0};
    Array1D<UInt1D> x, y;
    ASSERT_EQ(BinomialNoiseH(x, 50, 80, 0.35, 5, &st, &warm), 0);
    ASSERT_EQ(BinomialNoiseH(x, 50, 80, 0.35, 5, &st, &warm), 0);
    ASSERT_EQ(BinomialNoiseH(y, 50, 80, 0.35, 5, &st, &cold), 0);
    EXPECT_EQ(x.values(), y.values());
    EXPECT_EQ(warm.nold, 80);
    EXPECT_EQ(warm.pold, 0.35);
}

TEST(Continuation, BinomialForeignCacheIgnored)
{
    // Keys that match N and p with other fields no call wrote: the samples are
    // those of a zeroed cache, and the call returns (it used to loop for ever).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // All rows carry the matching keys p = 0.5 and N = 1000. The first two spoil the fifth and
    // sixth values, and the third spoils the second to fourth while leaving the later ones
    // plausible, so checking a single field would not be enough.
    const binomialDevState foreign[] = {
        {0.5, 0.5, std::log(0.5), std::log(0.5), nan, 0.0, 1000},
        {0.5, 0.5, std::log(0.5), std::log(0.5), 1000.0, -1e300, 1000},
        {0.5, nan, nan, nan, 1000.0, 5912.1281784881639, 1000},
    };
    RNGState st{0, 0, 0};
    binomialDevState cold{};
    Array1D<UInt1D> want;
    ASSERT_EQ(BinomialNoiseH(want, 20, 1000, 0.5, 9, &st, &cold), 0);
    for (const binomialDevState& f : foreign) {
        // The call writes to its cache, so it works on a copy. The comparisons below require the
        // stored fields to be rebuilt to what a zeroed cache ends up with; a NaN left behind would
        // fail them, since NaN equals nothing.
        binomialDevState bs = f;
        Array1D<UInt1D> x;
        ASSERT_EQ(BinomialNoiseH(x, 20, 1000, 0.5, 9, &st, &bs), 0);
        EXPECT_EQ(x.values(), want.values());
        EXPECT_EQ(bs.en, cold.en);
        EXPECT_EQ(bs.oldg, cold.oldg);
        EXPECT_EQ(bs.pc, cold.pc);
        EXPECT_EQ(bs.plog, cold.plog);
        EXPECT_EQ(bs.pclog, cold.pclog);
    }
}

// For n = 10 the bins at 0 and n/2 = 5 must not draw. One extra or missing draw would leave the
// state different from that of four integer draws.
TEST(Continuation, PeriodicNoiseDrawsOneIntegerPerBin)
{
    RNGState st{0, 0, 0};
    RealArray x;
    sizenum n = 10;  // bins 1..4
    floatnum a = 1;
    intnum seed = 3;
    errnum err;
    ASSERT_EQ(PeriodNoise(&n, &a, &seed, x, &err, &st), 0);
    Seeds s = Seeded(3);
    for (int i = 0; i < 4; ++i) qxRandNum(&s.x, &s.y, &s.z);
    EXPECT_EQ(st.XSeed, s.x);
    EXPECT_EQ(st.YSeed, s.y);
    EXPECT_EQ(st.ZSeed, s.z);
}
