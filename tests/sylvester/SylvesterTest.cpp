// Sylvester and Lyapunov equations against scipy/numpy tables (tests/gen/sylvester):
// the Schur route for every op, sign and type, the least-squares fallbacks on singular
// equations (dense Kronecker system and block substitution, also just past the dense
// limits), the argument checks and what an error leaves behind, and the locks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/Sylvester.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

using V = std::vector<complexnum>;
constexpr double kNaN = NAN;

V Read(const std::vector<double>& row, size_t& pos, size_t count, bool cplx)
{
    V v(count);
    for (auto& z : v) {
        z.re = row[pos++];
        z.im = cplx ? row[pos++] : 0.0;
    }
    return v;
}

std::vector<double> Re(const V& v)
{
    std::vector<double> r;
    for (auto z : v) r.push_back(z.re);
    return r;
}

V Cx(const std::vector<double>& v)
{
    V r;
    for (double d : v) r.push_back({d, 0});
    return r;
}

// Frobenius norm of got - want over that of want (at least 1).
double RelDiff(const V& got, const V& want)
{
    if (got.size() != want.size()) return INFINITY;
    double d = 0, w = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        d += std::pow(got[i].re - want[i].re, 2) + std::pow(got[i].im - want[i].im, 2);
        w += want[i].re * want[i].re + want[i].im * want[i].im;
    }
    return std::sqrt(d) / std::max(1.0, std::sqrt(w));
}

struct Result {
    errnum code = 0;
    V x;
    int32 rows = -1, cols = -1;
    double scale = -7;
    intnum perturbed = 7;  // the caller's value, kept unless the core writes it
};

// One Sylvester call; forward: through the older entry point (type 1 implied).
Result Sylvester(bool cplx, int m, int n, const V& a, const V& b, const V& c, intnum opA, intnum opB, intnum sgn,
                 intnum type, bool forward = false, int am = -1, int bn = -1, int cm = -1, int cn = -1)
{
    const int ar = am < 0 ? m : am, br = bn < 0 ? n : bn, cr = cm < 0 ? m : cm, cc = cn < 0 ? n : cn;
    Result r;
    if (cplx) {
        CxMatrix A(ar, am < 0 ? m : ar, a), B(br, bn < 0 ? n : br, b), C(cr, cc, c);
        r.code = forward ? CxSylvester_head(A, B, C, opA, opB, sgn, &r.scale, &r.perturbed)
                         : CxSylvester81_head(A, B, C, opA, opB, sgn, type, &r.scale, &r.perturbed);
        r.x = C.values();
        r.rows = C.rows();
        r.cols = C.cols();
    } else {
        RealMatrix A(ar, am < 0 ? m : ar, Re(a)), B(br, bn < 0 ? n : br, Re(b)), C(cr, cc, Re(c));
        r.code = forward ? Sylvester_head(A, B, C, opA, opB, sgn, &r.scale, &r.perturbed)
                         : Sylvester81_head(A, B, C, opA, opB, sgn, type, &r.scale, &r.perturbed);
        r.x = Cx(C.values());
        r.rows = C.rows();
        r.cols = C.cols();
    }
    return r;
}

// One Lyapunov call; eqtype -1: through the older entry point (continuous).
Result Lyapunov(bool cplx, int n, const V& a, const V& b, intnum type, intnum eqtype, int bn = -1)
{
    Result r;
    const int br = bn < 0 ? n : bn;
    if (cplx) {
        CxMatrix A(n, n, a), B(br, br, b);
        r.code = eqtype < 0 ? CxLyapunov_head(A, B, type, &r.scale) : CxLyapunov85_head(A, B, type, eqtype, &r.scale);
        r.x = B.values();
        r.rows = B.rows();
        r.cols = B.cols();
    } else {
        RealMatrix A(n, n, Re(a)), B(br, br, Re(b));
        r.code = eqtype < 0 ? Lyapunov_head(A, B, type, &r.scale) : Lyapunov85_head(A, B, type, eqtype, &r.scale);
        r.x = Cx(B.values());
        r.rows = B.rows();
        r.cols = B.cols();
    }
    return r;
}

V Eye(int n, double s = 1.0)
{
    V e(size_t(n) * n, complexnum{0, 0});
    for (int i = 0; i < n; ++i) e[size_t(i) * n + i] = {s, 0};
    return e;
}

V Scaled(const V& v, double s)
{
    V r = v;
    for (auto& z : r) z = {s * z.re, s * z.im};
    return r;
}

V Bidiagonal(const V& d, const V& e)
{
    const size_t n = d.size();
    V b(n * n, complexnum{0, 0});
    for (size_t i = 0; i < n; ++i) b[i * n + i] = d[i];
    for (size_t i = 0; i + 1 < n; ++i) b[i * n + i + 1] = e[i];
    return b;
}

}  // namespace

// The Schur route against scipy.linalg.solve_sylvester(op(A), sgn op(B), C): relative
// error within 1e-11 times the condition number of the equation.
TEST(Sylvester, EveryOpSignAndTypeMatchesScipy)
{
    auto rows = LoadTable("sylvester/sylvester.txt");
    ASSERT_EQ(rows.size(), 96u);
    for (auto& row : rows) {
        size_t p = 0;
        const bool cplx = row[p++] != 0;
        const int m = int(row[p++]), n = int(row[p++]);
        const intnum opA = intnum(row[p++]), opB = intnum(row[p++]), sgn = intnum(row[p++]), type = intnum(row[p++]);
        const double cond = row[p++];
        V a = Read(row, p, size_t(m) * m, cplx), b = Read(row, p, size_t(n) * n, cplx);
        V c = Read(row, p, size_t(m) * n, cplx), x = Read(row, p, size_t(m) * n, cplx);
        SCOPED_TRACE(testing::Message() << "cplx " << cplx << " m " << m << " n " << n << " op " << opA << opB
                                        << " sgn " << sgn << " type " << type);
        Result r = Sylvester(cplx, m, n, a, b, c, opA, opB, sgn, type);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.perturbed, 0);
        EXPECT_EQ(r.scale, 1.0);
        EXPECT_LE(RelDiff(r.x, x), 1e-11 * cond);
        if (type == 1) {
            Result f = Sylvester(cplx, m, n, a, b, c, opA, opB, sgn, 0, true);
            EXPECT_EQ(f.code, 0);
            EXPECT_EQ(RelDiff(f.x, r.x), 0.0);
        }
    }
}

// Continuous against solve_continuous_lyapunov(A, B), discrete against
// solve_discrete_lyapunov(A, -B), within 1e-11 times the condition number.
TEST(Lyapunov, ContinuousAndDiscreteMatchScipy)
{
    auto rows = LoadTable("sylvester/lyapunov.txt");
    ASSERT_EQ(rows.size(), 24u);
    for (auto& row : rows) {
        size_t p = 0;
        const bool cplx = row[p++] != 0;
        const int n = int(row[p++]);
        const intnum type = intnum(row[p++]), eq = intnum(row[p++]);
        const double cond = row[p++];
        V a = Read(row, p, size_t(n) * n, cplx), b = Read(row, p, size_t(n) * n, cplx);
        V x = Read(row, p, size_t(n) * n, cplx);
        SCOPED_TRACE(testing::Message() << "cplx " << cplx << " n " << n << " type " << type << " eq " << eq);
        Result r = Lyapunov(cplx, n, a, b, type, eq);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.scale, 1.0);
        EXPECT_LE(RelDiff(r.x, x), 1e-11 * cond);
        if (eq == 0) {
            Result f = Lyapunov(cplx, n, a, b, type, -1);
            EXPECT_EQ(f.code, 0);
            EXPECT_EQ(RelDiff(f.x, r.x), 0.0);
        }
    }
}

// Discrete equations on real Schur forms with 2 x 2 blocks, taken as they are (type 1):
// the transformed coefficient must keep exactly the block shape of T, or the triangular
// solver reads stray rounding below the diagonal as further blocks.
TEST(Lyapunov, DiscreteOnQuasiTriangularSchurForms)
{
    auto rows = LoadTable("sylvester/discrete_schur.txt");
    ASSERT_EQ(rows.size(), 6u);
    for (auto& row : rows) {
        size_t p = 0;
        const int n = int(row[p++]);
        const double cond = row[p++];
        V t = Read(row, p, size_t(n) * n, false), b = Read(row, p, size_t(n) * n, false);
        V x = Read(row, p, size_t(n) * n, false);
        SCOPED_TRACE(testing::Message() << "n " << n);
        Result r = Lyapunov(false, n, t, b, 1, 1);
        ASSERT_EQ(r.code, 0);
        EXPECT_LE(RelDiff(r.x, x), 1e-11 * cond);
    }
}

// Singular equations on triangular coefficients: the triangular solver reports close
// eigenvalues, and the minimum-norm least-squares solution of the Kronecker system
// (numpy.linalg.lstsq) comes back with scale 1, from the dense system and, when its
// memory is refused, from block substitution.
TEST(Sylvester, SingularEquationsGiveTheMinimumNormSolution)
{
    auto rows = LoadTable("sylvester/singular.txt");
    ASSERT_EQ(rows.size(), 8u);
    for (auto& row : rows) {
        size_t p = 0;
        const bool cplx = row[p++] != 0;
        const int m = int(row[p++]), n = int(row[p++]);
        const intnum opA = intnum(row[p++]), opB = intnum(row[p++]), sgn = intnum(row[p++]);
        V a = Read(row, p, size_t(m) * m, cplx), b = Read(row, p, size_t(n) * n, cplx);
        V c = Read(row, p, size_t(m) * n, cplx), x = Read(row, p, size_t(m) * n, cplx);
        SCOPED_TRACE(testing::Message() << "cplx " << cplx << " m " << m << " n " << n << " op " << opA << opB);
        Result r = Sylvester(cplx, m, n, a, b, c, opA, opB, sgn, 1);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.perturbed, 1);
        EXPECT_EQ(r.scale, 1.0);
        EXPECT_LE(RelDiff(r.x, x), 1e-12);
        // The fourth allocation of a type-1 call is the Kronecker matrix.
        kx::InjectAllocFailure(4);
        Result s = Sylvester(cplx, m, n, a, b, c, opA, opB, sgn, 1);
        kx::InjectAllocFailure(0);
        ASSERT_EQ(s.code, 0);
        EXPECT_EQ(s.perturbed, 1);
        EXPECT_EQ(s.scale, 1.0);
        EXPECT_LE(RelDiff(s.x, r.x), 1e-9);
    }
}

// Just past the dense limits (real m n 1602, complex 801, both with n > m) block
// substitution solves the singular equation; it agrees with the minimum-norm solution
// of the Kronecker system within 1e-9.
TEST(Sylvester, BlockSubstitutionJustPastTheDenseLimit)
{
    auto rows = LoadTable("sylvester/past_limit_sylvester.txt");
    ASSERT_EQ(rows.size(), 2u);
    for (auto& row : rows) {
        size_t p = 0;
        const bool cplx = row[p++] != 0;
        const int m = int(row[p++]), n = int(row[p++]);
        const intnum opA = intnum(row[p++]), opB = intnum(row[p++]), sgn = intnum(row[p++]);
        V a = Read(row, p, size_t(m) * m, cplx), d = Read(row, p, n, cplx), e = Read(row, p, n - 1, cplx);
        V c = Read(row, p, size_t(m) * n, cplx), x = Read(row, p, size_t(m) * n, cplx);
        SCOPED_TRACE(testing::Message() << "cplx " << cplx << " m n " << m * n);
        Result r = Sylvester(cplx, m, n, a, Bidiagonal(d, e), c, opA, opB, sgn, 1);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.perturbed, 1);
        EXPECT_EQ(r.scale, 1.0);
        EXPECT_LE(RelDiff(r.x, x), 1e-9);
    }
}

TEST(Lyapunov, BlockSubstitutionJustPastTheDenseLimit)
{
    auto rows = LoadTable("sylvester/past_limit_lyapunov.txt");
    ASSERT_EQ(rows.size(), 2u);
    for (auto& row : rows) {
        size_t p = 0;
        const bool cplx = row[p++] != 0;
        const int n = int(row[p++]);
        V t = Read(row, p, size_t(n) * n, cplx), b = Read(row, p, size_t(n) * n, cplx);
        V x = Read(row, p, size_t(n) * n, cplx);
        SCOPED_TRACE(testing::Message() << "cplx " << cplx << " n " << n);
        Result r = Lyapunov(cplx, n, t, b, 1, 0);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.scale, 1.0);
        EXPECT_LE(RelDiff(r.x, x), 1e-9);
    }
}

// Closed forms: A = B = I gives C/2 (sgn 1) and the singular sgn -1 the minimum-norm
// 0; zero systems of the complex solver (a + sgn b = 0, Lyapunov A = (i)) give 0 and
// not Inf/NaN; continuous A = -I gives -B/2, n = 1 gives B/(2A), A = diag(1, -1) the
// minimum-norm solution; discrete A = 0 gives -B.
TEST(SylvesterLyapunov, ClosedForms)
{
    const V c23 = {{1, 2}, {-3, 0.5}, {4, -1}, {0.25, 0}, {-2, 3}, {5, 5}};
    for (bool cplx : {false, true}) {
        SCOPED_TRACE(cplx);
        V c = c23;
        if (!cplx)
            for (auto& z : c) z.im = 0;
        for (intnum type : {0, 1}) {
            Result r = Sylvester(cplx, 2, 3, Eye(2), Eye(3), c, 0, 0, 1, type);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.perturbed, 0);
            EXPECT_EQ(r.scale, 1.0);
            EXPECT_LE(RelDiff(r.x, Scaled(c, 0.5)), 1e-15);
            r = Sylvester(cplx, 2, 3, Eye(2), Eye(3), c, 0, 0, -1, type);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.perturbed, 1);
            EXPECT_EQ(r.scale, 1.0);
            EXPECT_LE(RelDiff(r.x, V(6, complexnum{0, 0})), 1e-15);
        }
        const V b33 = {{2, 0}, {1, cplx ? 1.0 : 0.0}, {0, 0}, {1, cplx ? -1.0 : 0.0}, {3, 0}, {-1, 0},
                       {0, 0}, {-1, 0}, {4, 0}};
        for (intnum type : {0, 1}) {
            Result r = Lyapunov(cplx, 3, Eye(3, -1), b33, type, 0);
            EXPECT_EQ(r.code, 0);
            EXPECT_LE(RelDiff(r.x, Scaled(b33, -0.5)), 1e-15);
            r = Lyapunov(cplx, 3, Eye(3, 0), b33, type, 1);
            EXPECT_EQ(r.code, 0);
            EXPECT_LE(RelDiff(r.x, Scaled(b33, -1)), 1e-15);
        }
        Result r = Lyapunov(cplx, 1, {{4, 0}}, {{3, cplx ? 1.0 : 0.0}}, 0, 0);
        EXPECT_EQ(r.code, 0);
        EXPECT_LE(RelDiff(r.x, {{3.0 / 8, cplx ? 1.0 / 8 : 0.0}}), 1e-15);
        // A = diag(1, -1): the off-diagonal unknowns have a zero coefficient, their
        // minimum-norm value is 0.
        for (intnum type : {0, 1}) {
            r = Lyapunov(cplx, 2, {{1, 0}, {0, 0}, {0, 0}, {-1, 0}}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, type, 0);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.scale, 1.0);
            EXPECT_LE(RelDiff(r.x, {{0.5, 0}, {0, 0}, {0, 0}, {-2, 0}}), 1e-15);
        }
    }
    // The zero systems of the complex least-squares solver.
    Result r = Sylvester(true, 1, 1, {{1, 2}}, {{-1, -2}}, {{1, 1}}, 0, 0, 1, 0);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.perturbed, 1);
    EXPECT_EQ(r.scale, 1.0);
    EXPECT_EQ(RelDiff(r.x, {{0, 0}}), 0.0);
    r = Sylvester(false, 1, 1, {{1, 0}}, {{-1, 0}}, {{1, 0}}, 0, 0, 1, 0);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.perturbed, 1);
    EXPECT_EQ(RelDiff(r.x, {{0, 0}}), 0.0);
    for (intnum type : {0, 1}) {
        r = Lyapunov(true, 1, {{0, 1}}, {{2, -1}}, type, 0);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.scale, 1.0);
        EXPECT_EQ(RelDiff(r.x, {{0, 0}}), 0.0);
    }
}

// The discrete solver with an eigenvalue -1 of A: the Cayley transform does not
// exist; -20041, B emptied, scale 1.
TEST(Lyapunov, DiscreteWithEigenvalueMinusOne)
{
    const V a = {{-1, 0}, {2, 0}, {0, 0}, {0.5, 0}};
    const V b = {{1, 0}, {2, 0}, {2, 0}, {1, 0}};
    for (bool cplx : {false, true})
        for (intnum type : {0, 1}) {
            Result r = Lyapunov(cplx, 2, a, b, type, 1);
            EXPECT_EQ(r.code, kx::kSingularErr) << cplx << type;
            EXPECT_EQ(r.rows, 0);
            EXPECT_EQ(r.cols, 0);
            EXPECT_EQ(r.scale, 1.0);
        }
}

// The order of the checks and what an error leaves: C (B) emptied, scale 1, the
// caller's perturbed flag untouched before the solver runs.
TEST(Sylvester, ChecksInOrderAndErrorsEmptyC)
{
    struct Case {
        int am, bn, cm, cn;  // shapes of A (am x am unless am < 0: 2 x 3), B, C
        intnum opA, opB, sgn, type;
        bool nanC;
        errnum want;
    };
    const Case cases[] = {
        {-1, 2, 3, 4, 0, 0, 1, 0, false, kx::kNotSquareErr},   // A 2 x 3
        {3, -1, 3, 2, 0, 0, 1, 0, false, kx::kNotSquareErr},   // B 2 x 3
        {3, 3, 2, 3, 0, 0, 1, 0, false, kx::kSizeMismatchErr},  // C rows
        {3, 3, 3, 2, 0, 0, 1, 0, false, kx::kSizeMismatchErr},  // C columns
        {0, 2, 0, 3, 0, 0, 1, 0, false, kx::kSizeMismatchErr},  // C columns before the empty A
        {0, 2, 0, 2, 0, 0, 1, 0, false, kx::kEmptyArrayErr},
        {2, 0, 2, 0, 0, 0, 1, 0, false, kx::kEmptyArrayErr},
        {2, 2, 2, 2, 2, 0, 1, 0, true, kx::kSelectorErr},  // op before Inf/NaN
        {2, 2, 2, 2, 0, -1, 1, 0, false, kx::kSelectorErr},
        {2, 2, 2, 2, 0, 0, 0, 0, false, kx::kSelectorErr},
        {2, 2, 2, 2, 0, 0, 2, 1, false, kx::kSelectorErr},
        {2, 2, 2, 2, 0, 0, 1, 2, true, kx::kSelectorErr},
        {2, 2, 2, 2, 0, 0, 1, 0, true, kx::kInfNaNErr},
    };
    for (bool cplx : {false, true})
        for (const Case& k : cases) {
            const int ar = k.am < 0 ? 2 : k.am, ac = k.am < 0 ? 3 : k.am;
            const int br = k.bn < 0 ? 2 : k.bn, bc = k.bn < 0 ? 3 : k.bn;
            V a(size_t(ar) * ac, complexnum{1, 0}), b(size_t(br) * bc, complexnum{2, 0});
            V c(size_t(k.cm) * k.cn, complexnum{1, 0});
            if (k.nanC) c[0].re = kNaN;
            Result r;
            if (cplx) {
                CxMatrix A(ar, ac, a), B(br, bc, b), C(k.cm, k.cn, c);
                r.code = CxSylvester81_head(A, B, C, k.opA, k.opB, k.sgn, k.type, &r.scale, &r.perturbed);
                r.rows = C.rows();
                r.cols = C.cols();
            } else {
                RealMatrix A(ar, ac, Re(a)), B(br, bc, Re(b)), C(k.cm, k.cn, Re(c));
                r.code = Sylvester81_head(A, B, C, k.opA, k.opB, k.sgn, k.type, &r.scale, &r.perturbed);
                r.rows = C.rows();
                r.cols = C.cols();
            }
            SCOPED_TRACE(testing::Message() << "cplx " << cplx << " want " << k.want);
            EXPECT_EQ(r.code, k.want);
            EXPECT_EQ(r.rows, 0);
            EXPECT_EQ(r.cols, 0);
            EXPECT_EQ(r.scale, 1.0);
            EXPECT_EQ(r.perturbed, 7);
        }
}

TEST(Lyapunov, ChecksInOrderAndErrorsEmptyB)
{
    struct Case {
        int ar, ac, bn;
        intnum type, eqtype;
        bool nanB;
        errnum want;
    };
    const Case cases[] = {
        {2, 3, 2, 0, 0, false, kx::kNotSquareErr},
        {0, 0, 2, 0, 0, false, kx::kEmptyArrayErr},  // before B's size
        {2, 2, 3, 0, 0, false, kx::kSizeMismatchErr},
        {2, 2, 2, 0, 2, true, kx::kSelectorErr},  // eqtype, without a core call
        {2, 2, 2, 0, -1, false, kx::kSelectorErr},
        {2, 2, 2, 2, 0, true, kx::kSelectorErr},  // type before Inf/NaN
        {2, 2, 2, 2, 1, false, kx::kSelectorErr},
        {2, 2, 2, 0, 0, true, kx::kInfNaNErr},
        {2, 2, 2, 1, 1, true, kx::kInfNaNErr},
    };
    for (bool cplx : {false, true})
        for (const Case& k : cases) {
            V a(size_t(k.ar) * k.ac, complexnum{-1, 0}), b(size_t(k.bn) * k.bn, complexnum{1, 0});
            if (k.nanB) b[0].im = kNaN;
            if (k.nanB && !cplx) b[0].re = kNaN;
            Result r;
            if (cplx) {
                CxMatrix A(k.ar, k.ac, a), B(k.bn, k.bn, b);
                r.code = CxLyapunov85_head(A, B, k.type, k.eqtype, &r.scale);
                r.rows = B.rows();
            } else {
                RealMatrix A(k.ar, k.ac, Re(a)), B(k.bn, k.bn, Re(b));
                r.code = Lyapunov85_head(A, B, k.type, k.eqtype, &r.scale);
                r.rows = B.rows();
            }
            SCOPED_TRACE(testing::Message() << "cplx " << cplx << " want " << k.want);
            EXPECT_EQ(r.code, k.want);
            EXPECT_EQ(r.rows, 0);
            EXPECT_EQ(r.scale, 1.0);
        }
}

// Memory refused in the main route: -20001 and C emptied; the block substitution's
// own refusal is returned as well.
TEST(Sylvester, RefusedMemoryIsReported)
{
    const V a = {{1, 0}, {2, 0}, {0, 0}, {3, 0}}, b = {{1, 0}, {0, 0}, {0, 0}, {4, 0}};
    const V c = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    for (bool cplx : {false, true})
        for (int k = 1; k <= 3; ++k) {
            kx::InjectAllocFailure(k);
            Result r = Sylvester(cplx, 2, 2, a, b, c, 0, 0, 1, 0);
            kx::InjectAllocFailure(0);
            EXPECT_EQ(r.code, kx::kOutOfMemoryErr) << cplx << k;
            EXPECT_EQ(r.rows, 0);
            EXPECT_EQ(r.scale, 1.0);
        }
    // Singular type-1 call: the Kronecker matrix (4th) and then the substitution's
    // first block (5th) refused.
    for (bool cplx : {false, true}) {
        kx::InjectAllocFailure(4);
        Result ok = Sylvester(cplx, 2, 2, Eye(2), Eye(2), c, 0, 0, -1, 1);
        EXPECT_EQ(ok.code, 0);
        EXPECT_EQ(ok.perturbed, 1);
        kx::InjectAllocFailure(0);
    }
}

// Each entry point holds its own library mutex once around the core; the forwarders
// take their target's. eqtype 2 is refused under the lock.
namespace {
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }
}  // namespace

TEST(SylvesterLyapunov, EachEntryPointHoldsItsMutex)
{
    jxla::SetLockHook(Record);
    auto seen = [&](ZEBMutex* want, const char* name) {
        ASSERT_EQ(gSeen.size(), 1u) << name;
        EXPECT_EQ(gSeen[0], want) << name;
        gSeen.clear();
    };
    double s;
    intnum p;
    {
        RealMatrix A(2, 2, {1, 0, 0, 2}), B(2, 2, {1, 0, 0, 1}), C(2, 2, {1, 1, 1, 1});
        EXPECT_EQ(Sylvester81_head(A, B, C, 0, 0, 1, 0, &s, &p), 0);
        seen(&gZEBMutex_2010, "Sylvester81_head");
        EXPECT_EQ(Sylvester_head(A, B, C, 0, 0, 1, &s, &p), 0);
        seen(&gZEBMutex_2010, "Sylvester_head");
        EXPECT_EQ(Lyapunov85_head(A, C, 0, 1, &s), 0);
        seen(&gZEBMutex_2010, "Lyapunov85_head");
        EXPECT_EQ(Lyapunov_head(A, C, 0, &s), 0);
        seen(&gZEBMutex_2010, "Lyapunov_head");
        EXPECT_EQ(Lyapunov85_head(A, C, 0, 2, &s), kx::kSelectorErr);
        seen(&gZEBMutex_2010, "Lyapunov85_head eqtype 2");
    }
    {
        CxMatrix A(2, 2, {{1, 0}, {0, 0}, {0, 0}, {2, 0}}), B(2, 2, {{1, 0}, {0, 0}, {0, 0}, {1, 0}});
        CxMatrix C(2, 2, {{1, 0}, {1, 0}, {1, 0}, {1, 0}});
        EXPECT_EQ(CxSylvester81_head(A, B, C, 0, 0, 1, 0, &s, &p), 0);
        seen(&gZEBMutex, "CxSylvester81_head");
        EXPECT_EQ(CxSylvester_head(A, B, C, 0, 0, 1, &s, &p), 0);
        seen(&gZEBMutex, "CxSylvester_head");
        EXPECT_EQ(CxLyapunov85_head(A, C, 0, 1, &s), 0);
        seen(&gZEBMutex_86, "CxLyapunov85_head");
        EXPECT_EQ(CxLyapunov_head(A, C, 0, &s), 0);
        seen(&gZEBMutex_86, "CxLyapunov_head");
        EXPECT_EQ(CxLyapunov85_head(A, C, 0, 2, &s), kx::kSelectorErr);
        seen(&gZEBMutex_86, "CxLyapunov85_head eqtype 2");
    }
    jxla::SetLockHook(nullptr);
}

// The cores write the solution to x when given, leaving c as it was.
TEST(Sylvester, CoreWritesSeparateOutput)
{
    double a[4] = {2, 1, 0, 3}, b[1] = {1}, c[2] = {3, 8}, x[2] = {0, 0}, scale = 0;
    intnum pert = 5;
    ASSERT_EQ(qxSylvesterEqu(0, 0, 1, 0, a, b, c, 2, 1, x, &scale, &pert), 0);
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(c[1], 8);
    // (A + I) x = c: x = (1/3, 2).
    EXPECT_NEAR(x[0], 1.0 / 3, 1e-15);
    EXPECT_NEAR(x[1], 2.0, 1e-15);
    EXPECT_EQ(pert, 0);
}

// The dense limits, inclusive: at m n = 1600 (complex 800) and n = 40 (complex 25) a
// singular equation first asks for the Kronecker matrix, the fourth allocation of a
// type-1 call; refusing it sends the call on to block substitution, which succeeds.
// One past the limit no Kronecker matrix is asked for, so the fourth allocation is
// block substitution's own and its refusal is the result.
TEST(SylvesterLyapunov, DenseLimitsAreInclusive)
{
    struct Case {
        bool cplx, lyap;
        int m, n;  // Lyapunov: n x n
        errnum want;
    };
    const Case cases[] = {
        {false, false, 40, 40, 0}, {false, false, 1, 1601, kx::kOutOfMemoryErr},
        {true, false, 20, 40, 0},  {true, false, 1, 801, kx::kOutOfMemoryErr},
        {false, true, 40, 40, 0},  {false, true, 41, 41, kx::kOutOfMemoryErr},
        {true, true, 25, 25, 0},   {true, true, 26, 26, kx::kOutOfMemoryErr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "cplx " << k.cplx << " lyap " << k.lyap << " m " << k.m << " n " << k.n);
        // A = I, B = -I with sgn 1 (Lyapunov: A = 0): every eigenvalue sum is 0.
        const V c(size_t(k.m) * k.n, complexnum{1, 0.5});
        kx::InjectAllocFailure(4);
        Result r = k.lyap ? Lyapunov(k.cplx, k.n, Eye(k.n, 0), c, 1, 0)
                          : Sylvester(k.cplx, k.m, k.n, Eye(k.m), Eye(k.n, -1), c, 0, 0, 1, 1);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(r.code, k.want);
        if (k.want == 0) {
            if (!k.lyap) { EXPECT_EQ(r.perturbed, 1); }
            EXPECT_EQ(r.scale, 1.0);
            EXPECT_EQ(RelDiff(r.x, V(c.size(), complexnum{0, 0})), 0.0);
        }
    }
}

// A singular equation on general coefficients: the own solution on the Schur forms,
// transformed back, is the minimum-norm solution of the original Kronecker system.
TEST(Sylvester, SingularGeneralEquationsGiveTheMinimumNormSolution)
{
    auto rows = LoadTable("sylvester/singular_general.txt");
    ASSERT_EQ(rows.size(), 3u);
    for (auto& row : rows) {
        size_t p = 0;
        const bool cplx = row[p++] != 0;
        const int m = int(row[p++]), n = int(row[p++]);
        const intnum opA = intnum(row[p++]), opB = intnum(row[p++]), sgn = intnum(row[p++]);
        V a = Read(row, p, size_t(m) * m, cplx), b = Read(row, p, size_t(n) * n, cplx);
        V c = Read(row, p, size_t(m) * n, cplx), x = Read(row, p, size_t(m) * n, cplx);
        SCOPED_TRACE(testing::Message() << "cplx " << cplx << " m " << m << " n " << n << " op " << opA << opB);
        Result r = Sylvester(cplx, m, n, a, b, c, opA, opB, sgn, 0);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.perturbed, 1);
        EXPECT_EQ(r.scale, 1.0);
        EXPECT_LE(RelDiff(r.x, x), 1e-12);
    }
}
