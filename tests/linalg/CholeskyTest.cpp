// Cholesky factors, solves and inverses against numpy (cholesky, solve, inv) and
// scipy's dpptrf/dpptrs (zpptrf/zpptrs), on orders either side of the own packed
// substitution's limit (13/14 real, 39/40 complex); then the codes and what each
// entry point leaves behind on failure.
#include <cstring>

#include "PackedSupport.h"
#include "linalg/LinAlgPacked.h"
#include "quillon_host.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace packedtest;
using namespace kxtest;

namespace {

template <class T>
struct Case {
    int n;
    double cond;
    Vec<T> a, b, lp, r, x, inv;
};

template <class T>
Case<T> Read(Row& r, int n)
{
    Case<T> c;
    c.n = n;
    c.cond = r.Real(1)[0];
    c.a = latest::Take<T>(r, size_t(n) * n);
    c.b = latest::Take<T>(r, n);
    c.lp = latest::Take<T>(r, size_t(n) * (n + 1) / 2);
    c.r = latest::Take<T>(r, size_t(n) * n);
    c.x = latest::Take<T>(r, n);
    c.inv = latest::Take<T>(r, size_t(n) * n);
    EXPECT_TRUE(r.Done());
    return c;
}

inline double MinusTwice(double v) { return -2 * v; }
inline complexnum MinusTwice(complexnum v) { return {-2 * v.re, -2 * v.im}; }

template <class T> int32 Factor(typename Host<T>::Array& a, errnum* e);
template <> int32 Factor<double>(RealArray& a, errnum* e) { return Cholesky_head(a, e); }
template <> int32 Factor<complexnum>(CxArray& a, errnum* e) { return CxCholesky_head(a, e); }

// Every entry point on one table case. The bound 1e-12 * cond(A) is relative to the
// largest element of the reference.
template <class T>
void CheckCase(const Case<T>& c)
{
    using H = Host<T>;
    const int n = c.n;
    const double tol = 1e-12 * c.cond;
    const double nan = std::nan("");
    const bool cx = std::is_same_v<T, complexnum>;
    SCOPED_TRACE(std::string(cx ? "complex n=" : "real n=") + std::to_string(n));
    errnum e = 1;
    {  // packed factor
        typename H::Array a(LowerPacked(c.a, n));
        EXPECT_EQ(Factor<T>(a, &e), 0);
        EXPECT_EQ(e, 0);
        EXPECT_LE(RelMax(a.values(), c.lp), tol);
    }
    {  // packed solve with the reference factor; the factor is left as it was
        typename H::Array a(c.lp), x(c.b);
        if constexpr (cx)
            CxCholeskyLinEqs_head(a, x, &e);
        else
            CholeskyLinEqs_head(a, x, &e);
        EXPECT_EQ(e, 0);
        EXPECT_LE(RelMax(x.values(), c.x), tol);
        EXPECT_EQ(std::memcmp(a.data(), c.lp.data(), c.lp.size() * sizeof(T)), 0);
        // The core with x null solves over b.
        Vec<T> b = c.b, lp = c.lp;
        if constexpr (cx)
            EXPECT_EQ(qxCxCholeskyLinEqs(lp.data(), b.data(), n, nullptr), 0);
        else
            EXPECT_EQ(qxCholeskyLinEqs(lp.data(), b.data(), n, nullptr), 0);
        EXPECT_LE(RelMax(b, c.x), tol);
    }
    {  // packed inverse from the factor
        typename H::Array a(c.lp);
        if constexpr (cx)
            CxCholesky_InvMatrix_head(a, &e);
        else
            Cholesky_InvMatrix_head(a, &e);
        EXPECT_EQ(e, 0);
        EXPECT_LE(RelMax(a.values(), LowerPacked(c.inv, n)), tol);
    }
    {  // full factor from the upper triangle alone
        typename H::Matrix a(n, n, WithStrictTriangle(c.a, n, true, Value<T>(nan, nan)));
        int32 res;
        if constexpr (cx)
            res = CxFullCholesky_head(a, &e);
        else
            res = FullCholesky_head(a, &e);
        EXPECT_EQ(res, 0);
        EXPECT_EQ(e, 0);
        auto got = a.values();
        EXPECT_LE(RelMax(got, c.r), tol);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < i; ++j) EXPECT_TRUE(latest::SameBits(got[size_t(i) * n + j], T{})) << i << "," << j;
    }
    {  // driver solve, one right-hand side: the upper triangle alone is read
        typename H::Matrix a(n, n, WithStrictTriangle(c.a, n, true, Value<T>(5, -3)));
        typename H::Array b(c.b), x;
        if constexpr (cx)
            EXPECT_EQ(CxEqsByCholeskyDri_head(a, b, x, &e), 0);
        else
            EXPECT_EQ(EqsByCholeskyDri_head(a, b, x, &e), 0);
        EXPECT_EQ(e, 0);
        EXPECT_LE(RelMax(x.values(), c.x), tol);
    }
    for (intnum uplo : {0, 1}) {  // several right-hand sides: b and -2b
        typename H::Matrix a(n, n, WithStrictTriangle(c.a, n, uplo == 1, Value<T>(-4, 2)));
        Vec<T> bb, xx;
        for (int i = 0; i < n; ++i) {
            bb.push_back(c.b[i]);
            bb.push_back(MinusTwice(c.b[i]));
            xx.push_back(c.x[i]);
            xx.push_back(MinusTwice(c.x[i]));
        }
        typename H::Matrix b(n, 2, bb), x;
        int32 res;
        if constexpr (cx)
            res = CxEqsSetByCholeskyDri_head(a, uplo, b, x);
        else
            res = EqsSetByCholeskyDri_head(a, uplo, b, x);
        EXPECT_EQ(res, 0) << uplo;
        EXPECT_EQ(x.rows(), n);
        EXPECT_EQ(x.cols(), 2);
        EXPECT_LE(RelMax(x.values(), xx), tol) << uplo;
    }
    {  // driver inverse: exactly symmetric (Hermitian)
        typename H::Matrix a(n, n, WithStrictTriangle(c.a, n, true, Value<T>(8, 8)));
        if constexpr (cx)
            CxInvMatrixChoDri_head(a, &e);
        else
            InvMatrixChoDri_head(a, &e);
        EXPECT_EQ(e, 0);
        auto got = a.values();
        EXPECT_LE(RelMax(got, c.inv), tol);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j)
                    EXPECT_TRUE(latest::SameBits(got[size_t(i) * n + j], Conj(got[size_t(j) * n + i])));
                else
                    EXPECT_EQ(latest::Diff(got[size_t(i) * n + i], Conj(got[size_t(i) * n + i])), 0.0);
    }
}

}  // namespace

TEST(Cholesky, FactorsSolvesAndInversesAgainstNumpy)
{
    auto t = LoadTable("linalg/cholesky.txt");
    ASSERT_EQ(t.size(), 8u);
    for (auto& line : t) {
        Row r(line);
        const int cx = r.Int(), n = r.Int();
        if (cx)
            CheckCase(Read<complexnum>(r, n));
        else
            CheckCase(Read<double>(r, n));
    }
}

// The allocation-free inverse reads the lower triangle, leaves the packed lower
// triangle of the inverse in aH, and never touches dsperr.
TEST(Cholesky, PreallocatedInverseAgainstNumpy)
{
    auto t = LoadTable("linalg/cholesky.txt");
    int seen = 0;
    for (auto& line : t) {
        Row r(line);
        if (r.Int()) continue;
        const int n = r.Int();
        auto c = Read<double>(r, n);
        RealMatrix m(n, n, WithStrictTriangle(c.a, n, false, 1e3));
        RealArray a(std::vector<double>(size_t(n) * (n + 1) / 2 + 2, 0.0)), x(std::vector<double>(n, 0.0));
        errnum dsperr = 4242;
        EXPECT_EQ(PreallocInvMatrixChoDri_H(m, a, x, &dsperr), 0);
        EXPECT_EQ(dsperr, 4242);
        EXPECT_LE(RelMax(m.values(), c.inv), 1e-12 * c.cond) << n;
        auto packed = a.values();
        packed.resize(size_t(n) * (n + 1) / 2);
        EXPECT_LE(RelMax(packed, LowerPacked(c.inv, n)), 1e-12 * c.cond) << n;
        ++seen;
    }
    EXPECT_EQ(seen, 4);
}

TEST(Cholesky, PreallocatedInverseCodes)
{
    // Indefinite: -20071 as the result, every step still run, dsperr untouched.
    RealMatrix m(2, 2, {1, 2, 2, 1});
    RealArray a(std::vector<double>(3)), x(std::vector<double>(2));
    errnum dsperr = 4242;
    EXPECT_EQ(PreallocInvMatrixChoDri_H(m, a, x, &dsperr), kx::kNotPosDefErr);
    EXPECT_EQ(dsperr, 4242);
    EXPECT_NE(m.values(), (std::vector<double>{1, 2, 2, 1}));
    // Arrays that do not fit the order: refused, nothing touched.
    struct Bad {
        int rows, cols, la, lx;
        errnum want;
    } bad[] = {{3, 2, 6, 3, kx::kNotSquareErr}, {3, 3, 5, 3, kx::kSizeMismatchErr}, {3, 3, 6, 2, kx::kSizeMismatchErr},
               {3, 3, 0, 0, kx::kSizeMismatchErr}};
    for (auto& b : bad) {
        std::vector<double> mv(size_t(b.rows) * b.cols, 2.0), av(b.la, 7.0), xv(b.lx, 9.0);
        for (int i = 0; i < std::min(b.rows, b.cols); ++i) mv[size_t(i) * b.cols + i] = 5;
        RealMatrix mm(b.rows, b.cols, mv);
        RealArray aa(av), xx(xv);
        EXPECT_EQ(PreallocInvMatrixChoDri_H(mm, aa, xx, &dsperr), b.want);
        EXPECT_EQ(mm.values(), mv);
        EXPECT_EQ(aa.values(), av);
        EXPECT_EQ(xx.values(), xv);
    }
    // One array given as both workspaces is refused too: the inverse columns would
    // overwrite the factor they are computed from.
    RealMatrix ms(2, 2, {4, 1, 1, 3});
    RealArray shared({7, 7, 7});
    EXPECT_EQ(PreallocInvMatrixChoDri_H(ms, shared, shared, &dsperr), kx::kSizeMismatchErr);
    EXPECT_EQ(ms.values(), (std::vector<double>{4, 1, 1, 3}));
    EXPECT_EQ(shared.values(), (std::vector<double>{7, 7, 7}));
    EXPECT_EQ(dsperr, 4242);
}

// Packed group: lengths, the right-hand side, indefinite and singular factors.
TEST(Cholesky, PackedGroupCodes)
{
    errnum e = 0;
    for (int len : {4, 0, 2}) {
        RealArray a(std::vector<double>(len, 1.0));
        CxArray c(std::vector<complexnum>(len, complexnum{1, 0}));
        errnum want = len ? kx::kNotSquareErr : kx::kEmptyArrayErr;
        EXPECT_EQ(Cholesky_head(a, &e), 0);
        EXPECT_EQ(e, want);
        EXPECT_EQ(a.size(), 0);
        CxCholesky_InvMatrix_head(c, &e);
        EXPECT_EQ(e, want);
        EXPECT_EQ(c.size(), 0);
    }
    // The solve empties xH, never aH.
    RealArray a({4, 2, 3}), x({1, 2, 3});
    CholeskyLinEqs_head(a, x, &e);
    EXPECT_EQ(e, kx::kSizeMismatchErr);
    EXPECT_EQ(x.size(), 0);
    EXPECT_EQ(a.values(), (std::vector<double>{4, 2, 3}));
    // Not positive definite: -20071 and aH emptied.
    RealArray ind({1, 2, 1});
    CxArray cind({{1, 0}, {0, 2}, {1, 0}});
    Cholesky_head(ind, &e);
    EXPECT_EQ(e, kx::kNotPosDefErr);
    EXPECT_EQ(ind.size(), 0);
    CxCholesky_head(cind, &e);
    EXPECT_EQ(e, kx::kNotPosDefErr);
    EXPECT_EQ(cind.size(), 0);
    // A zero on the factor's diagonal: -20071 real, -20041 complex.
    RealArray z({2, 1, 0});
    CxArray cz({{2, 0}, {1, 1}, {0, 0}});
    Cholesky_InvMatrix_head(z, &e);
    EXPECT_EQ(e, kx::kNotPosDefErr);
    CxCholesky_InvMatrix_head(cz, &e);
    EXPECT_EQ(e, kx::kSingularErr);
    // ...which the solve does not notice (own substitution and LAPACK alike).
    for (int n : {2, 20}) {
        std::vector<double> lp(size_t(n) * (n + 1) / 2, 0.0);
        for (int j = 0; j < n - 1; ++j) lp[size_t(j) * n - size_t(j) * (j - 1) / 2] = 1;
        RealArray l(lp), xv(std::vector<double>(n, 1.0));
        CholeskyLinEqs_head(l, xv, &e);
        EXPECT_EQ(e, 0) << n;
        ASSERT_EQ(xv.size(), n);
        EXPECT_FALSE(std::isfinite(xv[n - 1])) << n;
    }
}

TEST(Cholesky, FullMatrixGroupCodes)
{
    errnum e = 0;
    struct Shape {
        int rows, cols;
        errnum want;
    } shapes[] = {{0, 3, kx::kNotSquareErr}, {0, 0, kx::kEmptyArrayErr}, {2, 3, kx::kNotSquareErr}};
    for (auto& s : shapes) {
        RealMatrix a(s.rows, s.cols, std::vector<double>(size_t(s.rows) * s.cols, 1.0));
        CxMatrix c(s.rows, s.cols, std::vector<complexnum>(size_t(s.rows) * s.cols, complexnum{1, 0}));
        EXPECT_EQ(FullCholesky_head(a, &e), s.want);
        EXPECT_EQ(e, s.want);
        EXPECT_EQ(CxFullCholesky_head(c, &e), s.want);
        EXPECT_EQ(a.rows() + a.cols() + c.rows() + c.cols(), 0);
    }
    {  // not positive definite: the code as the result too
        RealMatrix a(2, 2, {1, 3, 3, 1});
        EXPECT_EQ(FullCholesky_head(a, &e), kx::kNotPosDefErr);
        EXPECT_EQ(e, kx::kNotPosDefErr);
        EXPECT_EQ(a.rows(), 0);
    }
    {  // 3 x 2 with a right-hand side of length 2: the real one decides on the shape
        RealMatrix a(3, 2, std::vector<double>(6, 1.0));
        CxMatrix c(3, 2, std::vector<complexnum>(6, complexnum{1, 0}));
        RealArray b({1, 2}), x({5});
        CxArray cb({{1, 0}, {2, 0}}), cxv({{5, 0}});
        EXPECT_EQ(EqsByCholeskyDri_head(a, b, x, &e), 0);
        EXPECT_EQ(e, kx::kNotSquareErr);
        EXPECT_EQ(CxEqsByCholeskyDri_head(c, cb, cxv, &e), 0);
        EXPECT_EQ(e, kx::kSizeMismatchErr);
        EXPECT_EQ(x.size() + cxv.size(), 0);
        EXPECT_EQ(b.size(), 2);
        RealMatrix empty(0, 2);
        EXPECT_EQ(EqsByCholeskyDri_head(empty, b, x, &e), 0);
        EXPECT_EQ(e, kx::kEmptyArrayErr);
    }
    {  // several right-hand sides: the cascade, uplo, NaN in the unread triangle, indefinite
        const double nan = std::nan("");
        struct Set {
            std::vector<double> a;
            int brows;
            intnum uplo;
            errnum want;
        } sets[] = {{{4, 1, 1, 3}, 2, 2, kx::kSelectorErr},
                    {{4, 1, 1, 3}, 3, 0, kx::kSizeMismatchErr},
                    {{4, nan, 1, 3}, 2, 0, kx::kInfNaNErr},
                    {{1, 2, 2, 1}, 2, 1, kx::kNotPosDefErr}};
        for (auto& s : sets) {
            RealMatrix a(2, 2, s.a), b(s.brows, 1, std::vector<double>(s.brows, 1.0)), x(1, 1, {3});
            EXPECT_EQ(EqsSetByCholeskyDri_head(a, s.uplo, b, x), s.want);
            EXPECT_EQ(x.rows() + x.cols(), 0);
        }
        RealMatrix a(2, 2, {4, 1, 1, 3}), b(2, 0), x(1, 1, {3});
        EXPECT_EQ(EqsSetByCholeskyDri_head(a, 0, b, x), kx::kEmptyArrayErr);
    }
    {  // driver inverse
        RealMatrix a(2, 2, {1, 2, 2, 1}), s(2, 3, std::vector<double>(6, 1.0));
        InvMatrixChoDri_head(a, &e);
        EXPECT_EQ(e, kx::kNotPosDefErr);
        EXPECT_EQ(a.rows(), 0);
        InvMatrixChoDri_head(s, &e);
        EXPECT_EQ(e, kx::kNotSquareErr);
        CxMatrix zero(0, 3);
        CxInvMatrixChoDri_head(zero, &e);
        EXPECT_EQ(e, kx::kNotSquareErr);
    }
}

// A workspace that cannot be had: -20001, the caller's data as it was (the packed
// solve's x already holds b).
TEST(Cholesky, RefusedWorkspaces)
{
    const int n = 14;
    std::vector<double> lp(size_t(n) * (n + 1) / 2, 0.0), b(n, 2.0), x(n, 0.0);
    for (int j = 0; j < n; ++j) lp[size_t(j) * n - size_t(j) * (j - 1) / 2] = 2;
    for (int k : {1, 2}) {
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxCholeskyLinEqs(lp.data(), b.data(), n, x.data()), kx::kOutOfMemoryErr) << k;
        EXPECT_EQ(x, b);
    }
    std::vector<double> a = {4, 1, 1, 3}, a0 = a, bb = {1, 1}, xx = {0, 0};
    for (int k : {1, 2}) {
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxEqsSetByCholeskyDri(a.data(), 2, 1, bb.data(), 1, xx.data()), kx::kOutOfMemoryErr) << k;
        EXPECT_EQ(xx, (std::vector<double>{0, 0}));
    }
    kx::InjectAllocFailure(1);
    EXPECT_EQ(qxInvMatrixChoDri(a.data(), 2, nullptr), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(1);
    EXPECT_EQ(qxCompactCholesky(lp.data(), 2), kx::kOutOfMemoryErr);
    EXPECT_EQ(a, a0);
    RealMatrix m(2, 2, a);
    errnum e = 0;
    kx::InjectAllocFailure(1);
    EXPECT_EQ(FullCholesky_head(m, &e), kx::kOutOfMemoryErr);
    EXPECT_EQ(e, kx::kOutOfMemoryErr);
    EXPECT_EQ(m.rows(), 0);
    kx::InjectAllocFailure(0);
}
