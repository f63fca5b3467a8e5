/*
 * Checks how a length is split into factors and what a plan then stores for each one. Decompose
 * runs the splitting step alone on a table of its own, while the other tests build whole plans
 * with create_yvfft_table and read their kernel slots, stage twiddles and prime tables directly.
 * The flag kept beside each factor ties the two together: 0 goes with a built-in kernel, 1 with
 * cosine and sine tables for a direct prime, 2 with Rader constants and a nested plan of length p
 * - 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/Table.h"
#include "yvfft/yvfft_steps.h"

namespace {

struct Factors {
    std::vector<int> factor, flag;
};

Factors Decompose(sizenum n)
{
    // Zeroed, so the table starts with no factors; only nFact, factor and flag are read back.
    yvfft_table t{};
    dft_decomposition(radices, n, &t);
    Factors f;
    for (int i = 0; i < t.nFact; ++i) {
        f.factor.push_back(t.factor[i]);
        f.flag.push_back(t.flag[i]);
    }
    return f;
}

TEST(FftFactors, WorkedExamples)
{
    // Order counts, since the vectors are compared element by element: each expected list
    // multiplies back to n and never decreases, so 64 must come out as 2, 32 and not 32, 2.
    struct Case {
        sizenum n;
        std::vector<int> factor, flag;
    } cases[] = {
        {1, {}, {}},
        {1024, {32, 32}, {0, 0}},
        {1000, {10, 10, 10}, {0, 0, 0}},
        {64, {2, 32}, {0, 0}},
        {48, {3, 16}, {0, 0}},
        {4096, {4, 32, 32}, {0, 0, 0}},
        {1 << 30, {32, 32, 32, 32, 32, 32}, {0, 0, 0, 0, 0, 0}},
        {529, {23, 23}, {1, 1}},
        {47, {47}, {1}},
        {53, {53}, {2}},
        {106, {2, 53}, {0, 2}},
        {1081, {23, 47}, {1, 1}},
        {49, {7, 7}, {0, 0}},
        {43, {43}, {0}},
        {12, {3, 4}, {0, 0}},
        {7 * 244140625, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 7}, std::vector<int>(13, 0)},
        {2147483647, {2147483647}, {2}},   // a prime at the top of the range
        {2147483646, {7, 11, 18, 31, 151, 331}, {0, 0, 0, 0, 2, 2}},  // 2*3^2*7*11*31*151*331
    };
    for (const Case& c : cases) {
        Factors f = Decompose(c.n);
        EXPECT_EQ(f.factor, c.factor) << c.n;
        EXPECT_EQ(f.flag, c.flag) << c.n;
    }
}

TEST(FftFactors, PlanSlotsAndTwiddlesOfTwelve)
{
    yvfft_table* t = create_yvfft_table(12);
    ASSERT_EQ(t->nFact, 2);
    // 12 splits into 3 and 4: the last factor runs a plain kernel, the one before it a twiddle
    // kernel, so the two slots are looked up in different function tables.
    EXPECT_EQ(t->c2c_dft_func[1], c2c_dft_func[4]);
    EXPECT_EQ(t->c2c_tw_dft_func[0], c2c_tw_dft_func[3]);
    EXPECT_EQ(t->c2hc_tw_dft_func[0], c2hc_tw_dft_func[3]);
    EXPECT_EQ(t->r2hc_dft_func[1], r2hc_dft_func[4]);
    const yvfft_preCompute* c = t->constants[0];
    ASSERT_NE(c->twiRe, nullptr);
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 2; ++k) {
            // Row j = 0 and column k = 0 would be all ones and are not stored, leaving r - 1 = 2
            // entries a row. For j = 3, k = 2 the index is 5 and the angle 2 pi 6/12, so the root
            // is -1.
            int e = (j - 1) * 2 + (k - 1);
            EXPECT_NEAR(c->twiRe[e], std::cos(2 * M_PI * j * k / 12), 1e-15);
            EXPECT_NEAR(c->twiIm[e], -std::sin(2 * M_PI * j * k / 12), 1e-15);
        }
    EXPECT_EQ(t->constants[1]->twiRe, nullptr);  // the last factor has no stage
    destroy_yvfft_table(t);

    for (int n : {1, 43}) {
        yvfft_table* s = create_yvfft_table(n);
        EXPECT_EQ(s->nFact, n == 1 ? 0 : 1);
        if (n == 43) {
            EXPECT_EQ(s->constants[0]->twiRe, nullptr);
        }
        destroy_yvfft_table(s);
    }
    int nonNull = 0;
    // A radix counts only if all four kernel tables have an entry for it, so a kernel missing from
    // just one table lowers the sum.
    for (int r = 0; r < 44; ++r) nonNull += r2hc_dft_func[r] && c2hc_tw_dft_func[r] && c2c_dft_func[r] && c2c_tw_dft_func[r];
    EXPECT_EQ(nonNull, 21);
}

// Over a 2^20 plan every entry stays at the true root (checked against cos/sin of the
// double angle, itself a few 1e-16 off at the far columns).
TEST(FftFactors, TwiddlesOfALongStage)
{
    yvfft_table* t = create_yvfft_table(1 << 20);
    const int L = 1 << 20, r = 32, m = L / r;
    const yvfft_preCompute* c = t->constants[0];
    double worst = 0;
    for (int j = 1; j < m; j += 997)
        for (int k = 1; k < r; k += 5) {
            int e = (j - 1) * (r - 1) + (k - 1);
            double a = 2 * M_PI * (double)j * k / L;
            // twiIm holds the negative sine, so adding sin(a) gives the difference.
            worst = std::fmax(worst, std::hypot(c->twiRe[e] - std::cos(a), c->twiIm[e] + std::sin(a)));
        }
    EXPECT_LT(worst, 1e-15);
    destroy_yvfft_table(t);
}

TEST(FftFactors, DirectPrimeTables)
{
    yvfft_table* t = create_yvfft_table(23);
    const yvfft_preCompute* c = t->constants[0];
    EXPECT_EQ(c->costbl[0], 1.0);
    EXPECT_EQ(c->sintbl[0], 0.0);
    for (int k = 1; k < 23; ++k) {
        EXPECT_NEAR(c->costbl[k], std::cos(2 * M_PI * k / 23), 4e-15);
        EXPECT_NEAR(c->sintbl[k], -std::sin(2 * M_PI * k / 23), 4e-15);
    }
    EXPECT_EQ(c->rader_tbl, nullptr);
    destroy_yvfft_table(t);
}

TEST(FftFactors, RaderConstantsMatchReference)
{
    auto rows = kxtest::LoadTable("fftengine/rader.txt");
    ASSERT_EQ(rows.size(), 52u + 58u + 70u);
    yvfft_table* t = nullptr;
    int p = 0;
    for (const auto& r : rows) {
        // Rows come grouped by prime, so one plan serves a whole group; on the first row t is
        // still null.
        if ((int)r[0] != p) {
            destroy_yvfft_table(t);
            p = (int)r[0];
            t = create_yvfft_table(p);
            ASSERT_EQ(t->flag[0], 2);
            EXPECT_EQ(t->constants[0]->rader_tbl->n, p - 1);
            EXPECT_EQ(t->constants[0]->ip[0], 0);
            EXPECT_EQ(t->constants[0]->op[0], 0);
            sizenum g = 0;
            find_generator(p, &g);
            EXPECT_EQ(g, (int)r[2]);
        }
        const yvfft_preCompute* c = t->constants[0];
        int k = (int)r[1];
        // Slot 0 of both permutations maps index 0 to itself, so the entries for k sit one place
        // later, while gRe and gIm are indexed by k itself.
        EXPECT_EQ(c->op[k + 1], (int)r[3]) << p << " " << k;
        EXPECT_EQ(c->ip[k + 1], (int)r[4]) << p << " " << k;
        EXPECT_NEAR(c->gRe[k], r[5], 1e-15) << p << " " << k;
        EXPECT_NEAR(c->gIm[k], r[6], 1e-15) << p << " " << k;
    }
    destroy_yvfft_table(t);
    // 52 is the length of the nested plan for 53, and it needs no prime step of its own.
    Factors f = Decompose(52);
    EXPECT_EQ(f.factor, (std::vector<int>{4, 13}));
}

}  // namespace
