// Symmetry, definiteness and semidefiniteness: the documented small cases, numpy
// references for definiteness, and random semidefinite matrices of every rank.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Pairs up interleaved re, im values as the tables store them: {1, 2, 3, 4} becomes 1+2i, 3+4i.
std::vector<complexnum> ToCx(const std::vector<double>& v)
{
    std::vector<complexnum> z(v.size() / 2);
    for (size_t i = 0; i < z.size(); ++i) z[i] = {v[2 * i], v[2 * i + 1]};
    return z;
}

TEST(PropertyChecks, RealCasesThroughTheEntryPoints)
{
    struct Case {
        int rows, cols;
        std::vector<double> a;
        // Goes to the symmetry test only; the semidefinite test gets -1 in each case. That is why
        // {1, 1e-20, 0, 1} is symmetric through its own 1e-19 but semidefinite through the
        // tolerance that -1 selects.
        double tol;
        // With 0 the difference is held against tol itself, with 1 against tol scaled by the
        // elements. For 2 and 2.001 the difference is 0.001: tol 0.01 allows 2*0.01*2.001 = 0.04
        // and passes, tol 1e-4 allows only 0.0004 and fails.
        intnum reltol;
        int sym, posdef, psd, rank;  // -1 sym/posdef/psd: an error code is expected instead
        errnum symCode, pdCode, psdCode;
    };
    const Case cases[] = {
        {2, 2, {2, 1, 1, 2}, -1, 0, 1, 1, 1, 2, 0, 0, 0},
        {2, 2, {1, 2, 2, 1}, -1, 0, 1, 0, 0, -1, 0, 0, 0},              // eigenvalues 3, -1
        {2, 2, {2, 1, 1.0000001, 2}, 1e-6, 0, 1, 0, 0, -1, 0, 0, 0},    // not exactly symmetric
        {2, 2, {1, 1, 1, 1}, -1, 0, 1, 0, 1, 1, 0, 0, 0},                // an exact 0 pivot
        {2, 2, {1, 2, 2.001, 1}, 0.01, 0, 1, 0, 0, -1, 0, 0, 0},
        {2, 2, {1, 2, 2.001, 1}, 0, 0, 0, 0, 0, -1, 0, 0, 0},
        {2, 2, {1, 2, 2.001, 1}, 0.01, 1, 1, 0, 0, -1, 0, 0, 0},        // 2*0.01*2.001 > 0.001
        {2, 2, {1, 2, 2.001, 1}, 1e-4, 1, 0, 0, 0, -1, 0, 0, 0},
        {2, 2, {0, 1, 1, 0}, -1, 0, 1, 0, 0, -1, 0, 0, 0},               // zero pivot, nonzero row
        {3, 3, {2, 0, 0, 0, 1, 0, 0, 0, 0}, -1, 0, 1, 0, 1, 2, 0, 0, 0},
        {3, 3, {1, 0, 0, 0, 3, 0, 0, 0, 3}, -1, 0, 1, 1, 1, 3, 0, 0, 0}, // ties pivot on the first
        {3, 3, std::vector<double>(9, 0.0), -1, 0, 1, 0, 1, 0, 0, 0, 0},
        {1, 1, {5}, -1, 0, 1, 1, 1, 1, 0, 0, 0},
        {1, 1, {0}, -1, 0, 1, 0, 1, 0, 0, 0, 0},
        {1, 1, {-3}, -1, 0, 1, 0, 0, -1, 0, 0, 0},
        {2, 2, {1, 1e-20, 0, 1}, 1e-19, 0, 1, 0, 1, 2, 0, 0, 0},  // 1e-20 apart: symmetric only within a tolerance
        {2, 2, {1, kNaN, kNaN, 1}, -1, 0, -1, 0, -1, -1, -20068, 0, -20068},
        {2, 3, {1, 2, 3, 4, 5, 6}, -1, 0, -1, -1, -1, -1, -20040, -20040, -20040},
        {0, 0, {}, -1, 0, -1, -1, -1, -1, -20003, -20003, -20003},
        {0, 3, {}, -1, 0, -1, -1, -1, -1, -20003, -20003, -20040},       // non-square tested first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " a0=" << (c.a.empty() ? 0 : c.a[0])
                                        << " tol=" << c.tol << " reltol=" << c.reltol);
        RealMatrix a(c.rows, c.cols, c.a);
        // 7 is a value none of the cases expects, so an output the call leaves unwritten fails the
        // comparison.
        intnum sym = 7, pd = 7, psd = 7;
        sizenum rank = 7;
        errnum dsperr = 7;
        EXPECT_EQ(CheckSym_head(a, c.tol, c.reltol, &sym), c.symCode);
        // On an error the entry point still writes the flag, as 0; the core qxCheckSym leaves it
        // alone instead.
        EXPECT_EQ(sym, c.sym < 0 ? 0 : c.sym);
        // This entry point returns 0 even when it fails and reports the code through dsperr, while
        // the other two return theirs. A NaN element is no error here: the matrix just counts as
        // not positive definite.
        EXPECT_EQ(CheckPosdef_head(a, &pd, &dsperr), 0);
        EXPECT_EQ(dsperr, c.pdCode);
        EXPECT_EQ(pd, c.posdef < 0 ? 0 : c.posdef);
        EXPECT_EQ(CheckPosSemiDef_head(a, -1, &psd, &rank), c.psdCode);
        EXPECT_EQ(psd, c.psd < 0 ? 0 : c.psd);
        // The rank is -1 both after an error and for a matrix that is not semidefinite, so only
        // the return code tells the two apart. The zero matrix is semidefinite with rank 0.
        EXPECT_EQ(rank, c.rank);
        const std::vector<double> got = a.values();  // the matrix is only read
        ASSERT_EQ(got.size(), c.a.size());
        // NaN never equals itself, so a NaN found where one was put in has to be accepted
        // separately.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == c.a[i] || (std::isnan(got[i]) && std::isnan(c.a[i])));
    }
}

TEST(PropertyChecks, ComplexCasesThroughTheEntryPoints)
{
    struct Case {
        std::vector<complexnum> a;
        // 0 compares each element with its mirror element, 1 and 2 with the conjugate of it. With
        // i in both off-diagonal places the matrix passes under 0, but it is not Hermitian, since
        // the conjugate of i is -i, and so fails both definiteness tests.
        intnum conj;
        int sym, posdef, psd, rank;
    };
    const Case cases[] = {
        {{{2, 0}, {0, 1}, {0, -1}, {2, 0}}, 1, 1, 1, 1, 2},
        {{{2, 0.5}, {0, 0}, {0, 0}, {2, 0}}, 1, 0, 0, 0, -1},   // diagonal not real
        {{{2, 0.5}, {0, 0}, {0, 0}, {2, 0}}, 2, 1, 0, 0, -1},   // conj 2 skips the diagonal
        {{{1, 0}, {0, 1}, {0, 1}, {1, 0}}, 0, 1, 0, 0, -1},     // symmetric, not Hermitian
        {{{1, 0}, {0, 1}, {0, -1}, {1, 0}}, 1, 1, 0, 1, 1},     // Hermitian, rank 1
        {{{1, 0}, {2, 0}, {2, 0}, {1, 0}}, 1, 1, 0, 0, -1},
    };
    for (const Case& c : cases) {
        CxMatrix a(2, 2, c.a);
        intnum sym = 7, pd = 7, psd = 7;
        sizenum rank = 7;
        errnum dsperr = 7;
        EXPECT_EQ(CxCheckSym_head(a, 0, 0, c.conj, &sym), 0);
        EXPECT_EQ(sym, c.sym);
        EXPECT_EQ(CxCheckPosdef_head(a, &pd, &dsperr), 0);
        EXPECT_EQ(dsperr, 0);
        EXPECT_EQ(pd, c.posdef);
        EXPECT_EQ(CxCheckPosSemiDef_head(a, -1, &psd, &rank), 0);
        EXPECT_EQ(psd, c.psd);
        EXPECT_EQ(rank, c.rank);
    }
    CxMatrix bad(2, 3);
    intnum psd = 7;
    sizenum rank = 7;
    EXPECT_EQ(CxCheckPosSemiDef_head(bad, -1, &psd, &rank), -20040);
    EXPECT_EQ(psd, 0);
    EXPECT_EQ(rank, -1);
}

TEST(PropertyChecks, DiagonalAndSymmetryCores)
{
    double a[4] = {1, kNaN, 0, 2};
    intnum diag = 0, sym = 7;
    EXPECT_EQ(qxCheckDiag(a, 2, 0, &diag), 0);
    EXPECT_EQ(diag, 1);  // NaN is never above the tolerance
    // Reset so that the 1 expected next must come from the call: the empty matrix returns an error
    // and still sets the flag.
    diag = 0;
    EXPECT_EQ(qxCheckDiag(a, 0, 0, &diag), -20003);
    EXPECT_EQ(diag, 1);
    double b[9] = {1, 0, 0, 0, 1, 0, 0, 0.5, 1};
    // The 0.5 below the diagonal exceeds 0.4 and clears the flag. At a tolerance of exactly 0.5 it
    // passes, so the limit itself is allowed.
    EXPECT_EQ(qxCheckDiag(b, 3, 0.4, &diag), 0);
    EXPECT_EQ(diag, 0);
    EXPECT_EQ(qxCheckDiag(b, 3, 0.5, &diag), 0);
    EXPECT_EQ(diag, 1);
    complexnum z[4] = {{1, 0}, {0, 0.1}, {0, 0}, {1, 0}};
    EXPECT_EQ(qxCxCheckDiag(z, 2, 0.05, &diag), 0);
    EXPECT_EQ(diag, 0);
    // A NaN tolerance counts as 0, with or without reltol, in both tests.
    double c[4] = {1, 2, 2.5, 3};
    // The off-diagonal elements 2 and 2.5 differ by 0.5. Comparing that with NaN directly is
    // false, which would let the matrix pass as symmetric; the expected 0 shows that NaN has been
    // replaced.
    for (intnum reltol : {0, 1}) {
        EXPECT_EQ(qxCheckSym(c, 2, kNaN, reltol, &sym), 0);
        EXPECT_EQ(sym, 0);
    }
    double d2[4] = {1, 0, 0, 2};
    intnum psd = 7;
    sizenum rank = 7;
    EXPECT_EQ(qxCheckPosSemiDef(d2, 2, kNaN, &psd, &rank), 0);
    EXPECT_EQ(psd, 1);
    EXPECT_EQ(rank, 2);
    sym = 7;
    // The NaN sits off the diagonal, where qxCheckDiag accepted it above; the symmetry core
    // refuses the same matrix with a code.
    EXPECT_EQ(qxCheckSym(a, 2, 1, 0, &sym), -20068);
    EXPECT_EQ(sym, 7);  // not written on an error
}

TEST(PropertyChecks, DefinitenessAgreesWithEigvalsh)
{
    for (const auto& row : LoadTable("linalgchecks/posdef.txt")) {
        const int cx = int(row[0]), n = int(row[1]), want = int(row[2]);
        // A row is the complex flag, the order, the expected answer, then the elements: n*n
        // numbers for a real matrix and twice as many for a complex one.
        std::vector<double> v(row.begin() + 3, row.end());
        intnum pd = 7;
        errnum e = 7;
        if (cx) {
            CxMatrix a(n, n, ToCx(v));
            CxCheckPosdef_head(a, &pd, &e);
        } else {
            RealMatrix a(n, n, v);
            CheckPosdef_head(a, &pd, &e);
        }
        EXPECT_EQ(e, 0);
        EXPECT_EQ(pd, want) << "cx " << cx << " n " << n;
    }
}

// Rounding leaves pivots of a rank-deficient matrix a few ulps below 0: they must
// count as 0, and every rank 0..n must be found.
TEST(PropertyChecks, SemidefiniteOfEveryRank)
{
    int seen = 0;
    for (const auto& row : LoadTable("linalgchecks/semidef.txt")) {
        const int cx = int(row[0]), n = int(row[1]), want = int(row[2]);
        std::vector<double> v(row.begin() + 3, row.end());
        intnum psd = 7;
        sizenum rank = 7;
        errnum e;
        if (cx) {
            CxMatrix a(n, n, ToCx(v));
            e = CxCheckPosSemiDef_head(a, -1, &psd, &rank);
        } else {
            RealMatrix a(n, n, v);
            e = CheckPosSemiDef_head(a, -1, &psd, &rank);
        }
        EXPECT_EQ(e, 0);
        EXPECT_EQ(psd, 1) << "cx " << cx << " n " << n << " rank " << want;
        EXPECT_EQ(rank, want) << "cx " << cx << " n " << n;
        ++seen;
    }
    // Without the count, a table that loads short or empty would pass with few or no matrices
    // tested.
    EXPECT_EQ(seen, 78);
}

TEST(PropertyChecks, RefusedWorkspaceKeepsFlagsAtZero)
{
    // Positive definite, so both flags would be 1 if the calls ran through; the zeros below can
    // only come from the refused allocation.
    RealMatrix a(2, 2, {2, 1, 1, 2});
    intnum pd = 7, psd = 7;
    sizenum rank = 7;
    errnum e = 7;
    kx::InjectAllocFailure(1);
    EXPECT_EQ(CheckPosdef_head(a, &pd, &e), 0);
    EXPECT_EQ(e, -20001);
    EXPECT_EQ(pd, 0);
    // Armed anew because each call is to meet the refusal at its own first allocation.
    kx::InjectAllocFailure(1);
    EXPECT_EQ(CheckPosSemiDef_head(a, -1, &psd, &rank), -20001);
    EXPECT_EQ(psd, 0);
    EXPECT_EQ(rank, -1);
    // Switched off so that the injected failure does not carry over into later tests.
    kx::InjectAllocFailure(0);
}

}  // namespace
