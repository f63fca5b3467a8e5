// Matrix and vector norms, determinants, ranks and condition numbers against numpy,
// and the selector, shape and non-finite cases of each entry point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LinAlgTestSupport.h"
#include "lu/LUTestSupport.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using namespace kxtest;
using lutest::Val;
using latest::Row;

namespace {


template <class T> struct Ops;
template <> struct Ops<double> {
    using M = RealMatrix;
    using V = RealArray;
    static int32 Norm(M& a, intnum t, double* v, errnum* e) { return Norm_head(a, &t, v, e); }
    static int32 VNorm(V& x, double p, double* v) { return vectorNormH(x, p, v); }
    static int32 Det(M& a, intnum t, double* d, errnum* e) { return Determinant_head(a, &t, d, e); }
    static int32 Rank(M& a, double tol, sizenum* r, errnum* e) { return Rank_head(a, &tol, r, e); }
    static int32 Cond(M& a, intnum t, double* c, errnum* e) { return CondNumber_head(a, &t, c, e); }
    static const char* Suffix() { return ""; }
};
template <> struct Ops<complexnum> {
    using M = CxMatrix;
    using V = CxArray;
    static int32 Norm(M& a, intnum t, double* v, errnum* e) { return CxNorm_head(a, &t, v, e); }
    static int32 VNorm(V& x, double p, double* v) { return CxVectorNormH(x, p, v); }
    static int32 Det(M& a, intnum t, complexnum* d, errnum* e) { return CxDeterminant_head(a, &t, d, e); }
    static int32 Rank(M& a, double tol, sizenum* r, errnum* e) { return CxRank_head(a, &tol, r, e); }
    static int32 Cond(M& a, intnum t, double* c, errnum* e) { return CxCondNumber_head(a, &t, c, e); }
    static const char* Suffix() { return "cx"; }
};

std::string Table(const char* name, const char* suffix) { return std::string("lu/") + suffix + name; }
bool IsNaN(double v) { return std::isnan(v); }
bool IsNaN(complexnum v) { return std::isnan(v.re) && std::isnan(v.im); }

template <class T>
class NormDetRankCond : public ::testing::Test {};
using ElementTypes = ::testing::Types<double, complexnum>;
TYPED_TEST_SUITE(NormDetRankCond, ElementTypes);

// numpy.linalg.norm for ord 2, 1, 'fro', inf, to 1e-15 relative (the 2-norm is
// LAPACK's largest singular value on both sides).
TYPED_TEST(NormDetRankCond, MatrixNormsMatchNumpy)
{
    using T = TypeParam;
    using O = Ops<T>;
    for (const auto& r : LoadTable(Table("norms.txt", O::Suffix()))) {
        Row row(r);
        const int m = row.Int(), n = row.Int();
        const auto a = latest::Take<T>(row, size_t(m) * n);
        const auto want = row.Real(4);
        for (intnum t = 0; t < 4; ++t) {
            SCOPED_TRACE(testing::Message() << m << "x" << n << " type " << t);
            typename O::M x(m, n, a);
            double v = 0;
            errnum e = 1;
            EXPECT_EQ(O::Norm(x, t, &v, &e), 0);
            EXPECT_EQ(e, 0);
            EXPECT_LE(RelErr(v, want[t]), 1e-15);
        }
    }
}

// Elements of modulus near 1e+-200 and 1e+-300: the norms of every type to 1e-15 and
// the condition numbers to 1e-13 relative against mpmath; a complex modulus squared
// plainly would give Inf or 0 for the 1- and infinity norms, and NaN for the
// condition numbers of those types.
TYPED_TEST(NormDetRankCond, NormsAndConditionNearTheEndsOfTheRange)
{
    using T = TypeParam;
    using O = Ops<T>;
    for (const auto& r : LoadTable(Table("norms_extreme.txt", O::Suffix()))) {
        Row row(r);
        const int n = row.Int();
        const auto a = latest::Take<T>(row, size_t(n) * n);
        const auto want = row.Real(8);
        typename O::M x(n, n, a);
        for (intnum t = 0; t < 4; ++t) {
            SCOPED_TRACE(testing::Message() << n << "x" << n << " |a00| " << latest::Abs(a[0]) << " type " << t);
            double v = 0, c = 0;
            errnum e = 1, ec = 1;
            EXPECT_EQ(O::Norm(x, t, &v, &e), 0);
            EXPECT_EQ(O::Cond(x, t, &c, &ec), 0);
            EXPECT_EQ(e, 0);
            EXPECT_EQ(ec, 0);
            EXPECT_LE(RelErr(v, want[t]), 1e-15);
            EXPECT_LE(RelErr(c, want[4 + t]), 1e-13);
        }
    }
}

// numpy.linalg.norm of vectors for p = +-inf, 1, 2, 3, 0.5, -1.5, to 1e-15 relative.
TYPED_TEST(NormDetRankCond, VectorNormsMatchNumpy)
{
    using T = TypeParam;
    using O = Ops<T>;
    // The second table holds elements near 1e+-200 and 1e+-300, where plain sums of
    // |x|^p (and a complex modulus taken as sqrt(re^2 + im^2)) overflow or underflow.
    // There a sum that stays in range still loses |ln s| ulps of 1/p in pow(s, 1/p):
    // up to 4e-14 relative.
    for (const char* name : {"vnorms.txt", "vnorms_extreme.txt"})
    for (const auto& r : LoadTable(Table(name, O::Suffix()))) {
        Row row(r);
        const int n = row.Int();
        const auto x = latest::Take<T>(row, n);
        const double p = row.Real(1)[0], want = row.Real(1)[0];
        SCOPED_TRACE(testing::Message() << name << " n " << n << " x0 " << latest::Abs(x[0]) << " p " << p);
        typename O::V h(x);
        double v = 0;
        EXPECT_EQ(O::VNorm(h, p, &v), 0);
        EXPECT_LE(RelErr(v, want), std::string(name) == "vnorms.txt" ? 1e-15 : 5e-14);
        EXPECT_EQ(h.values().size(), size_t(n));
    }
}

// numpy's det (1e-13 relative to the product of the row norms, Hadamard's bound),
// matrix_rank exactly, and cond for p = 2, 1, 'fro', inf to 1e-12 cond relative.
TYPED_TEST(NormDetRankCond, DeterminantRankConditionMatchNumpy)
{
    using T = TypeParam;
    using O = Ops<T>;
    for (const auto& r : LoadTable(Table("detrankcond.txt", O::Suffix()))) {
        Row row(r);
        const int n = row.Int();
        const auto a = latest::Take<T>(row, size_t(n) * n);
        const T det = latest::Take<T>(row, 1)[0];
        const int rank = row.Int();
        const auto cond = row.Real(4);
        SCOPED_TRACE(testing::Message() << "n " << n);
        double hadamard = 1;
        for (int i = 0; i < n; ++i) {
            double s = 0;
            for (int j = 0; j < n; ++j) s += latest::Abs(a[size_t(i) * n + j]) * latest::Abs(a[size_t(i) * n + j]);
            hadamard *= std::sqrt(s);
        }
        typename O::M x(n, n, a);
        T d{};
        errnum e = 1;
        O::Det(x, 0, &d, &e);
        EXPECT_EQ(e, 0);
        EXPECT_LE(latest::Diff(d, det), 1e-13 * hadamard);
        sizenum rk = 0;
        O::Rank(x, -1.0, &rk, &e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(rk, rank);
        for (intnum t = 0; t < 4; ++t) {
            double c = 0;
            O::Cond(x, t, &c, &e);
            EXPECT_EQ(e, 0) << t;
            if (rank < n) {
                // numpy's 2-norm cond of a rank-deficient matrix is huge but finite; only
                // the order of magnitude is meaningful.
                EXPECT_GT(c, 1e12) << t;
            } else {
                EXPECT_LE(RelErr(c, cond[t]), 1e-12 * cond[0]) << t;
            }
        }
        EXPECT_EQ(x.values().size(), a.size());
    }
    for (const auto& r : LoadTable(Table("rectrank.txt", O::Suffix()))) {
        Row row(r);
        const int m = row.Int(), n = row.Int();
        const auto a = latest::Take<T>(row, size_t(m) * n);
        const int rank = row.Int();
        const double cond = row.Real(1)[0];
        typename O::M x(m, n, a);
        sizenum rk = 0;
        errnum e = 1;
        O::Rank(x, -1.0, &rk, &e);
        EXPECT_EQ(rk, rank);
        double c = 0;
        O::Cond(x, 0, &c, &e);
        EXPECT_EQ(e, 0);
        if (std::isinf(cond))
            EXPECT_GT(c, 1e12);
        else
            EXPECT_LE(RelErr(c, cond), 1e-12 * cond);
        O::Cond(x, 1, &c, &e);
        EXPECT_EQ(e, kx::kNotSquareErr);
        EXPECT_TRUE(std::isnan(c));
    }
}

// The worked cases of the norms and their failures: selector -20061, Inf/NaN -20068
// before the selector, empty -20003, each with the norm NaN; p = 0 -20141, p NaN
// -20068.
TYPED_TEST(NormDetRankCond, NormCasesAndFailures)
{
    using T = TypeParam;
    using O = Ops<T>;
    const std::vector<T> a = {Val<T>(1), Val<T>(-2), Val<T>(3), Val<T>(4)};
    struct Case { intnum t; double want; errnum code; };
    const Case cases[] = {{1, 6, 0}, {3, 7, 0}, {2, std::sqrt(30.0), 0}, {4, NAN, kx::kSelectorErr},
                          {-1, NAN, kx::kSelectorErr}};
    for (const auto& c : cases) {
        typename O::M x(2, 2, a);
        double v = 0;
        errnum e = 1;
        O::Norm(x, c.t, &v, &e);
        EXPECT_EQ(e, c.code) << c.t;
        if (c.code == 0)
            EXPECT_EQ(v, c.want) << c.t;
        else
            EXPECT_TRUE(std::isnan(v)) << c.t;
    }
    for (double bad : {NAN, INFINITY}) {
        typename O::M x(2, 2, {a[0], Val<T>(bad), a[2], a[3]});
        double v = 0;
        errnum e = 0;
        O::Norm(x, 7, &v, &e);
        EXPECT_EQ(e, kx::kInfNaNErr);
        EXPECT_TRUE(std::isnan(v));
    }
    typename O::M empty(0, 2);
    double v = 0;
    errnum e = 0;
    O::Norm(empty, 1, &v, &e);
    EXPECT_EQ(e, kx::kEmptyArrayErr);
    EXPECT_TRUE(std::isnan(v));

    typename O::V x{Val<T>(3), Val<T>(-4)};
    struct VCase { double p, want; errnum code; };
    const VCase vcases[] = {{2, 5, 0}, {1, 7, 0}, {INFINITY, 4, 0}, {-INFINITY, 3, 0},
                            {3, std::pow(91.0, 1.0 / 3.0), 0}, {0, NAN, kx::kMustBeNonzeroErr},
                            {NAN, NAN, kx::kInfNaNErr}};
    for (const auto& c : vcases) {
        v = 0;
        EXPECT_EQ(O::VNorm(x, c.p, &v), c.code) << c.p;
        if (c.code == 0)
            EXPECT_NEAR(v, c.want, 4e-16 * c.want) << c.p;
        else
            EXPECT_TRUE(std::isnan(v)) << c.p;
    }
    typename O::V none;
    v = 0;
    EXPECT_EQ(O::VNorm(none, 2, &v), kx::kEmptyArrayErr);
    EXPECT_TRUE(std::isnan(v));
}

// The determinant's worked cases: the 2 x 2 formula for every type, one row exchange,
// an exactly singular matrix (0, code 0), Cholesky (16; -20071 when not positive
// definite), the diagonal product for types 2 and 3; failures leave det NaN.
TYPED_TEST(NormDetRankCond, DeterminantCases)
{
    using T = TypeParam;
    using O = Ops<T>;
    auto M = [](int n, std::vector<double> v) {
        std::vector<T> t;
        for (double d : v) t.push_back(Val<T>(d));
        return typename O::M(n, n, t);
    };
    struct Case { int n; std::vector<double> a; intnum t; double want; errnum code; };
    const Case cases[] = {
        {2, {0, 1, 1, 0}, 0, -1, 0},
        {2, {0, 1, 1, 0}, 1, -1, 0},  // not positive definite, but n = 2 answers by the formula
        {2, {3, 1, 2, 5}, 3, 13, 0},
        {3, {0, 1, 0, 1, 0, 0, 0, 0, 1}, 0, -1, 0},
        {3, {1, 1, 1, 1, 1, 1, 0, 0, 1}, 0, 0, 0},
        {3, {4, 2, 0, 2, 5, 0, 0, 0, 1}, 1, 16, 0},
        {3, {1, 2, 0, 2, 1, 0, 0, 0, 1}, 1, NAN, kx::kNotPosDefErr},
        {3, {2, 9, 9, 0, 3, 9, 0, 0, 4}, 3, 24, 0},
        {3, {2, 9, 9, 0, 3, 9, 0, 0, 4}, 2, 24, 0},
        {3, {2, 9, 9, 0, 3, 9, 0, 0, 4}, 4, NAN, kx::kSelectorErr},
        {3, {2, 9, 9, 0, INFINITY, 9, 0, 0, 4}, 0, NAN, kx::kInfNaNErr},
        {1, {-2.5}, 0, -2.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " type " << c.t << " a[0] " << c.a[0]);
        auto x = M(c.n, c.a);
        T d = Val<T>(99, 99);
        errnum e = 1;
        EXPECT_EQ(O::Det(x, c.t, &d, &e), 0);
        EXPECT_EQ(e, c.code);
        if (c.code == 0) {
            EXPECT_LE(latest::Diff(d, Val<T>(c.want)), 4e-15 * std::fabs(c.want));
        } else {
            EXPECT_TRUE(IsNaN(d));
        }
    }
    typename O::M wide(2, 3, std::vector<T>(6, Val<T>(1)));
    T d{};
    errnum e = 0;
    O::Det(wide, 0, &d, &e);
    EXPECT_EQ(e, kx::kNotSquareErr);
    EXPECT_TRUE(IsNaN(d));
    typename O::M empty(0, 0);
    O::Det(empty, 0, &d, &e);
    EXPECT_EQ(e, kx::kEmptyArrayErr);
}

// Rank with the default and an explicit tolerance, and -1 on every failure; the
// condition number of diagonal and singular matrices and the shape and selector
// failures with cond NaN.
TYPED_TEST(NormDetRankCond, RankAndConditionCases)
{
    using T = TypeParam;
    using O = Ops<T>;
    auto M = [](int r, int c, std::vector<double> v) {
        std::vector<T> t;
        for (double d : v) t.push_back(Val<T>(d));
        return typename O::M(r, c, t);
    };
    struct RCase { double tol; int want; };
    for (const RCase& c : {RCase{-1, 1}, RCase{100, 0}, RCase{4.9, 1}}) {
        auto x = M(2, 2, {1, 2, 2, 4});
        sizenum r = 7;
        errnum e = 1;
        O::Rank(x, c.tol, &r, &e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(r, c.want) << c.tol;
    }
    {
        auto x = M(0, 2, {});
        sizenum r = 7;
        errnum e = 0;
        O::Rank(x, -1, &r, &e);
        EXPECT_EQ(e, kx::kEmptyArrayErr);
        EXPECT_EQ(r, -1);
        auto y = M(2, 2, {1, NAN, 0, 1});
        r = 7;
        O::Rank(y, -1, &r, &e);
        EXPECT_EQ(e, kx::kInfNaNErr);
        EXPECT_EQ(r, -1);
    }
    struct CCase { int rows, cols; std::vector<double> a; intnum t; double want; errnum code; };
    const CCase cases[] = {
        {2, 2, {1, 0, 0, 0.5}, 0, 2, 0},
        {2, 2, {1, 0, 0, 2}, 1, 2, 0},
        {2, 2, {1, 0, 0, 2}, 3, 2, 0},
        {2, 2, {1, 0, 0, 2}, 2, 2.5, 0},  // sqrt(5) sqrt(1.25)
        {2, 2, {1, 0, 0, 0}, 0, INFINITY, 0},
        {2, 2, {1, 2, 2, 4}, 1, INFINITY, 0},
        {2, 2, {0, 0, 0, 0}, 0, INFINITY, 0},
        {2, 3, {1, 0, 0, 0, 1, 0}, 1, NAN, kx::kNotSquareErr},
        {2, 3, {1, 0, 0, 0, 2, 0}, 0, 2, 0},
        {2, 2, {1, 0, 0, 2}, 5, NAN, kx::kSelectorErr},
        {0, 2, {}, 0, NAN, kx::kEmptyArrayErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " type " << c.t);
        auto x = M(c.rows, c.cols, c.a);
        double v = 0;
        errnum e = 1;
        O::Cond(x, c.t, &v, &e);
        EXPECT_EQ(e, c.code);
        if (c.code == 0)
            EXPECT_LE(RelErr(v, c.want), 4e-16);
        else
            EXPECT_TRUE(std::isnan(v));
    }
}

}  // namespace

// The real condition number tests the selector before Inf/NaN, the complex one after.
TEST(ConditionOrder, SelectorAndNonFinite)
{
    RealMatrix a(2, 2, {1, NAN, 0, 1});
    CxMatrix c(2, 2, {{1, 0}, {NAN, 0}, {0, 0}, {1, 0}});
    intnum t = 7;
    double v = 0;
    errnum e = 0;
    CondNumber_head(a, &t, &v, &e);
    EXPECT_EQ(e, kx::kSelectorErr);
    CxCondNumber_head(c, &t, &v, &e);
    EXPECT_EQ(e, kx::kInfNaNErr);
    EXPECT_TRUE(std::isnan(v));
}
