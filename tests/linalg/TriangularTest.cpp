// Triangular solves and inverses against scipy's solve_triangular and dtrtri/ztrtri,
// upper and lower, one and several right-hand sides, with the opposite triangle
// holding values that must not be read; then the relative singularity test and the
// codes.
#include <cstring>

#include "PackedSupport.h"
#include "linalg/LinAlgPacked.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace packedtest;
using namespace kxtest;

namespace {

constexpr double kTol = 1e-13;

template <class T>
void CheckRow(Row& r)
{
    using H = Host<T>;
    constexpr bool cx = std::is_same_v<T, complexnum>;
    const int upper = r.Int(), n = r.Int(), nrhs = r.Int();
    auto full = latest::Take<T>(r, size_t(n) * n);
    auto b = latest::Take<T>(r, size_t(n) * nrhs);
    auto x = latest::Take<T>(r, size_t(n) * nrhs);
    auto inv = latest::Take<T>(r, size_t(n) * n);
    ASSERT_TRUE(r.Done());
    SCOPED_TRACE(std::string(cx ? "complex" : "real") + (upper ? " upper n=" : " lower n=") + std::to_string(n) +
                 " nrhs=" + std::to_string(nrhs));
    auto packed = upper ? UpperPacked(full, n) : LowerPacked(full, n);
    errnum e = 1;
    {  // full matrix, several right-hand sides
        typename H::Matrix a(n, n, full), bm(n, nrhs, b), xm;
        int32 res;
        if constexpr (cx)
            res = CxTriEqsSetDri_head(a, upper, bm, xm);
        else
            res = TriEqsSetDri_head(a, upper, bm, xm);
        EXPECT_EQ(res, 0);
        EXPECT_EQ(xm.rows(), n);
        EXPECT_EQ(xm.cols(), nrhs);
        EXPECT_LE(RelMax(xm.values(), x), kTol);
        EXPECT_TRUE(SameAll(a.values(), full));
    }
    {  // packed core, X null: the solution over B
        auto p = packed;
        auto bb = b;
        if constexpr (cx)
            EXPECT_EQ(qxCxTriEqsSetDri(p.data(), n, bb.data(), nrhs, upper, nullptr), 0);
        else
            EXPECT_EQ(qxTriEqsSetDri(p.data(), n, bb.data(), nrhs, upper, nullptr), 0);
        EXPECT_LE(RelMax(bb, x), kTol);
    }
    if (nrhs == 1) {  // packed, one right-hand side in place
        typename H::Array p(packed), xv(b);
        auto cl = Clust(p, upper);
        if constexpr (cx)
            CxTriLinEqs_head(&cl, xv, &e);
        else
            TriLinEqs_head(&cl, xv, &e);
        EXPECT_EQ(e, 0);
        EXPECT_LE(RelMax(xv.values(), x), kTol);
        EXPECT_TRUE(SameAll(p.values(), packed));
    }
    {  // packed inverse in place
        typename H::Array p(packed);
        auto cl = Clust(p, upper);
        if constexpr (cx)
            CxTri_InvMatrix_head(&cl, &e);
        else
            Tri_InvMatrix_head(&cl, &e);
        EXPECT_EQ(e, 0);
        EXPECT_LE(RelMax(p.values(), upper ? UpperPacked(inv, n) : LowerPacked(inv, n)), kTol);
    }
    {  // full inverse: the selected triangle inverted, the other strict triangle kept bit for bit
        typename H::Matrix a(n, n, full);
        intnum mtype = upper;
        if constexpr (cx)
            CxInvMatrixTriDri_head(a, &mtype, &e);
        else
            InvMatrixTriDri_head(a, &mtype, &e);
        EXPECT_EQ(e, 0);
        auto got = a.values();
        Vec<T> tri = got;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const size_t k = size_t(i) * n + j;
                if (upper ? j < i : j > i) {
                    EXPECT_TRUE(latest::SameBits(got[k], full[k])) << i << "," << j;
                    tri[k] = T{};
                }
            }
        EXPECT_LE(RelMax(tri, inv), kTol);
    }
}

}  // namespace

TEST(Triangular, SolvesAndInversesAgainstScipy)
{
    auto t = LoadTable("linalg/triangular.txt");
    ASSERT_EQ(t.size(), 20u);
    for (auto& line : t) {
        Row r(line);
        if (r.Int())
            CheckRow<complexnum>(r);
        else
            CheckRow<double>(r);
    }
}

// |a_jj| <= 2^-52 max|a| is singular to the solves though the matrix is invertible;
// the inverses test only for an exact zero.
TEST(Triangular, RelativeSingularityTestOfTheSolves)
{
    errnum e = 0;
    for (intnum type : {0, 1}) {
        // diagonal (1, 1e-17, 1), largest element 1: the diagonal lies at 0, 2, 5
        // upper and at 0, 3, 5 lower
        std::vector<double> v = type ? std::vector<double>{1, 0.5, 1e-17, 0.25, 0.5, 1}
                                     : std::vector<double>{1, 0.5, 0.25, 1e-17, 0.5, 1};
        RealArray p(v), x({1, 1, 1});
        auto cl = Clust(p, type);
        TriLinEqs_head(&cl, x, &e);
        EXPECT_EQ(e, kx::kSingularErr) << type;
        EXPECT_EQ(x.size(), 0);
        Tri_InvMatrix_head(&cl, &e);
        EXPECT_EQ(e, 0) << type;
        EXPECT_EQ(p.size(), 6);
        std::vector<complexnum> cv;
        for (double d : v) cv.push_back({0, d});
        CxArray cp(cv), cx({{1, 0}, {1, 0}, {1, 0}});
        auto ccl = Clust(cp, type);
        CxTriLinEqs_head(&ccl, cx, &e);
        EXPECT_EQ(e, kx::kSingularErr) << type;
    }
    // A lower triangle of 1e-20 diagonal beside a 1.0.
    RealMatrix a(2, 2, {1e-20, 0, 1, 1e-20}), b(2, 1, {1, 1}), x;
    EXPECT_EQ(TriEqsSetDri_head(a, 0, b, x), kx::kSingularErr);
    EXPECT_EQ(x.rows() + x.cols(), 0);
    // 1 x 1: x = c / a, and a = 0 is singular.
    RealArray one({4}), c({2});
    auto cl = Clust(one, 1);
    TriLinEqs_head(&cl, c, &e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(c.values(), std::vector<double>{0.5});
    RealArray zero({0}), c2({2});
    auto zl = Clust(zero, 0);
    TriLinEqs_head(&zl, c2, &e);
    EXPECT_EQ(e, kx::kSingularErr);
    EXPECT_EQ(c2.size(), 0);
}

// The complex test works on squared magnitudes: at scales where those overflow or
// vanish it must still pass a well-conditioned matrix and still catch a diagonal
// element that is small against the rest.
TEST(Triangular, ComplexSingularityTestAtExtremeScales)
{
    errnum e = 0;
    for (double s : {1e200, 1e160, 1e-170, 1e-200}) {
        // L = s [[2, 0], [1 + i, 3]], b = L (1, 1): x = (1, 1)
        CxArray p({{2 * s, 0}, {s, s}, {3 * s, 0}}), x({{2 * s, 0}, {4 * s, s}});
        auto cl = Clust(p, 0);
        CxTriLinEqs_head(&cl, x, &e);
        ASSERT_EQ(e, 0) << s;
        ASSERT_EQ(x.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(x[i].re, 1, 1e-15) << s;
            EXPECT_NEAR(x[i].im, 0, 1e-15) << s;
        }
        CxMatrix a(2, 2, {{2 * s, 0}, {0, 0}, {s, s}, {3 * s, 0}}), b(2, 1, {{2 * s, 0}, {4 * s, s}}), xo;
        EXPECT_EQ(CxTriEqsSetDri_head(a, 0, b, xo), 0) << s;
        // diagonal 1e-17 s beside s: singular at every scale
        CxArray q({{s, 0}, {s, 0}, {1e-17 * s, 0}}), y({{1, 0}, {1, 0}});
        auto ql = Clust(q, 0);
        CxTriLinEqs_head(&ql, y, &e);
        EXPECT_EQ(e, kx::kSingularErr) << s;
    }
}

TEST(Triangular, CodesOfThePackedEntryPoints)
{
    errnum e = 0;
    struct Case {
        int len, xlen;
        intnum type;
        errnum real, complex;
    } cases[] = {
        {5, 2, 0, kx::kNotSquareErr, kx::kNotSquareErr},        // n taken as 2
        {5, 3, 1, kx::kSizeMismatchErr, kx::kSizeMismatchErr},  // the size test replaces -20040
        {0, 2, 0, kx::kSizeMismatchErr, kx::kSizeMismatchErr},  // ... and -20003
        {0, 0, 0, kx::kEmptyArrayErr, kx::kEmptyArrayErr},
        {3, 2, 2, kx::kSelectorErr, kx::kSelectorErr},          // real: from the core
        {4, 2, 2, kx::kNotSquareErr, kx::kNotSquareErr},        // complex: the type test comes first
    };
    for (auto& c : cases) {
        RealArray p(std::vector<double>(c.len, 1.0)), x(std::vector<double>(c.xlen, 1.0));
        CxArray cp(std::vector<complexnum>(c.len, complexnum{1, 0})), cx(std::vector<complexnum>(c.xlen, complexnum{1, 0}));
        auto pc = Clust(p, c.type);
        auto cc = Clust(cp, c.type);
        EXPECT_EQ(TriLinEqs_head(&pc, x, &e), 0);
        EXPECT_EQ(e, c.real) << c.len << " " << c.xlen << " " << c.type;
        EXPECT_EQ(CxTriLinEqs_head(&cc, cx, &e), 0);
        EXPECT_EQ(e, c.complex) << c.len << " " << c.xlen << " " << c.type;
        EXPECT_EQ(x.size() + cx.size(), 0);
        EXPECT_EQ(p.size(), c.len);
    }
    // Inverses: lengths, the type from the core, an exact zero on the diagonal.
    struct Inv {
        std::vector<double> p;
        intnum type;
        errnum want;
    } inv[] = {{{1, 2, 3, 4}, 0, kx::kNotSquareErr}, {{}, 0, kx::kEmptyArrayErr}, {{1, 2, 3}, 2, kx::kSelectorErr},
               {{1, 2, 0}, 0, kx::kSingularErr}, {{0, 2, 3}, 1, kx::kSingularErr}};
    for (auto& c : inv) {
        RealArray p(c.p);
        std::vector<complexnum> cv;
        for (double v : c.p) cv.push_back({v, 0});
        CxArray cp(cv);
        auto pc = Clust(p, c.type);
        auto cc = Clust(cp, c.type);
        Tri_InvMatrix_head(&pc, &e);
        EXPECT_EQ(e, c.want) << c.p.size() << " " << c.type;
        CxTri_InvMatrix_head(&cc, &e);
        EXPECT_EQ(e, c.want) << c.p.size() << " " << c.type;
        EXPECT_EQ(p.size() + cp.size(), 0);
    }
}

TEST(Triangular, CodesOfTheFullMatrixEntryPoints)
{
    errnum e = 0;
    intnum upper = 1, bad = 2;
    RealMatrix r23(2, 3, std::vector<double>(6, 1.0));
    InvMatrixTriDri_head(r23, &upper, &e);
    EXPECT_EQ(e, kx::kNotSquareErr);
    EXPECT_EQ(r23.rows() + r23.cols(), 0);
    CxMatrix c03(0, 3);
    CxInvMatrixTriDri_head(c03, &upper, &e);
    EXPECT_EQ(e, kx::kNotSquareErr);
    RealMatrix sel(2, 2, {1, 2, 0, 1});
    InvMatrixTriDri_head(sel, &bad, &e);
    EXPECT_EQ(e, kx::kSelectorErr);
    EXPECT_EQ(sel.rows(), 0);
    RealMatrix sing(2, 2, {1, 2, 0, 0});
    InvMatrixTriDri_head(sing, &upper, &e);
    EXPECT_EQ(e, kx::kSingularErr);
    EXPECT_EQ(sing.rows(), 0);

    const double nan = std::nan("");
    struct Set {
        int ar, ac, br, bc;
        intnum uplo;
        double bval;
        errnum want;
    } sets[] = {{2, 2, 2, 1, 2, 1, kx::kSelectorErr},     {2, 3, 2, 1, 0, 1, kx::kNotSquareErr},
                {2, 2, 3, 1, 0, 1, kx::kSizeMismatchErr}, {2, 2, 2, 0, 0, 1, kx::kEmptyArrayErr},
                {0, 0, 0, 1, 0, 1, kx::kEmptyArrayErr},   {2, 2, 2, 2, 1, nan, kx::kInfNaNErr}};
    for (auto& s : sets) {
        std::vector<double> av(size_t(s.ar) * s.ac, 1.0);
        RealMatrix a(s.ar, s.ac, av), b(s.br, s.bc, std::vector<double>(size_t(s.br) * s.bc, s.bval)), x(1, 1, {3});
        EXPECT_EQ(TriEqsSetDri_head(a, s.uplo, b, x), s.want) << s.ar << "x" << s.ac << " " << s.uplo;
        EXPECT_EQ(x.rows() + x.cols(), 0);
        CxMatrix ca(s.ar, s.ac, std::vector<complexnum>(av.size(), complexnum{1, 0})),
            cb(s.br, s.bc, std::vector<complexnum>(size_t(s.br) * s.bc, complexnum{s.bval, 0})), cxm(1, 1, {{3, 0}});
        EXPECT_EQ(CxTriEqsSetDri_head(ca, s.uplo, cb, cxm), s.want) << s.ar << "x" << s.ac << " " << s.uplo;
        EXPECT_EQ(cxm.rows() + cxm.cols(), 0);
    }
    // The flag is tested before the sizes.
    EXPECT_EQ(qxTriEqsSetDri(nullptr, 0, nullptr, 0, 2, nullptr), kx::kSelectorErr);
    EXPECT_EQ(qxCxTriInvMatrix(nullptr, 0, 3, nullptr), kx::kSelectorErr);
    EXPECT_EQ(qxInvMatrixTriDri(nullptr, 0, -1, nullptr), kx::kSelectorErr);
    // A refused packed workspace: -20001 and xH emptied.
    RealMatrix a(2, 2, {2, 0, 1, 2}), b(2, 1, {1, 1}), x;
    kx::InjectAllocFailure(1);
    EXPECT_EQ(TriEqsSetDri_head(a, 0, b, x), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(x.rows() + x.cols(), 0);
    EXPECT_EQ(TriEqsSetDri_head(a, 0, b, x), 0);
    EXPECT_EQ(x.values(), (std::vector<double>{0.5, 0.25}));
}
