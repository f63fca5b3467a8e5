// Generalized SVDs through the entry points: the factors rebuild A and B, C^2 + S^2 =
// I on the rank block, the values in LAPACK's order (+Inf first, NaN last) and, when
// B has full column rank, their squares equal scipy's generalized eigenvalues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SvdTestSupport.h"
#include "kestrel/linalg.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;
using latest::Row;
using latest::Take;
using svdtest::Widen;

namespace {

// Each table line holds six counts, then A and B row by row, then the reference eigenvalues. For
// each opt the call runs with job 0, whose factors are multiplied back, and with job 1, whose
// values must agree with the first factor run.
template <class T, class Matrix, class Call>
void CheckTable(const char* file, Call call)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        Row r(line);
        const int m = r.Int(), p = r.Int(), n = r.Int(), nInf = r.Int(), nNaN = r.Int(), nEig = r.Int();
        const auto a = Take<T>(r, size_t(m) * n);
        const auto b = Take<T>(r, size_t(p) * n);
        const auto eig = r.Real(nEig);
        // The n values fall into three runs: k infinite, l finite, the rest NaN. With n = 5, nInf
        // = 1 and nNaN = 1, l is 3: index 0 is +Inf, 1 to 3 are finite and 4 is NaN.
        const int k = nInf, l = n - nInf - nNaN;
        const auto wa = Widen(a), wb = Widen(b);
        // At least 1, so a zero or tiny pair is judged by absolute error and nothing is divided by
        // zero.
        const double scale = std::max({svdtest::MaxAbs(wa), svdtest::MaxAbs(wb), 1.0});
        std::vector<double> firstValues;
        for (int opt = 0; opt < 2; ++opt) {
            SCOPED_TRACE(testing::Message() << "A " << m << "x" << n << " B " << p << "x" << n << " opt " << opt);
            Matrix am(m, n, a), bm(p, n, b), u, v, rr;
            RealMatrix c, s;
            RealArray sval;
            ASSERT_EQ(call(am, bm, 0, opt, sval, u, v, rr, c, s), 0);
            // opt 1 asks for square U and V, opt 0 for at most n columns: a 5 x 3 A gives a 5 x 5
            // or a 5 x 3 U. C and S take their row counts from these.
            const int uc = opt ? m : std::min(m, n), vc = opt ? p : std::min(p, n);
            // A wrong size stops the test, because the products below index flat vectors by these
            // sizes without range checks.
            ASSERT_EQ(sval.size(), n);
            ASSERT_EQ(u.rows(), m);
            ASSERT_EQ(u.cols(), uc);
            ASSERT_EQ(v.rows(), p);
            ASSERT_EQ(v.cols(), vc);
            ASSERT_EQ(rr.rows(), n);
            ASSERT_EQ(rr.cols(), n);
            ASSERT_EQ(c.rows(), uc);
            ASSERT_EQ(s.rows(), vc);
            ASSERT_EQ(c.cols(), n);

            const auto wu = Widen(u.values()), wv = Widen(v.values()), wr = Widen(rr.values());
            const auto wc = Widen(c.values()), ws = Widen(s.values());
            // (m x uc)(uc x n) gives m x n, and the last argument makes Mul apply the n x n R
            // conjugate-transposed.
            auto ucr = svdtest::Mul(svdtest::Mul(wu, wc, m, uc, n), wr, m, n, n, true);
            auto vsr = svdtest::Mul(svdtest::Mul(wv, ws, p, vc, n), wr, p, n, n, true);
            EXPECT_LE(svdtest::MaxDiff(ucr, wa) / scale, 1e-12) << "U C R^H";
            EXPECT_LE(svdtest::MaxDiff(vsr, wb) / scale, 1e-12) << "V S R^H";
            EXPECT_LE(svdtest::OrthoErr(wu, m, uc), 1e-13);
            EXPECT_LE(svdtest::OrthoErr(wv, p, vc), 1e-13);

            // alpha_i on C's diagonal (0 past its rows), beta_i at S[i - k][i].
            for (int i = 0; i < k; ++i) {
                EXPECT_EQ(sval[i], INFINITY) << i;
                EXPECT_NEAR(c.at(i, i), 1.0, 1e-14) << i;
            }
            std::vector<double> finite;
            for (int i = k; i < k + l; ++i) {
                const double al = i < uc ? c.at(i, i) : 0.0, be = s.at(i - k, i);
                // When C has fewer rows than there are values, such as m = 2 and n = 3 with nInf =
                // 0, index 2 has alpha 0 and beta alone must be 1.
                EXPECT_NEAR(al * al + be * be, 1.0, 1e-14) << i;
                EXPECT_TRUE(std::isfinite(sval[i])) << i;
                // The eigenvalues of A^H A x = lambda B^H B x are the squared ratios alpha / beta,
                // compared below in ascending order.
                finite.push_back(sval[i] * sval[i]);
            }
            for (int i = k + l; i < n; ++i) EXPECT_TRUE(std::isnan(sval[i])) << i;
            std::sort(finite.begin(), finite.end());
            if (nEig == l) {
                for (int i = 0; i < nEig; ++i) EXPECT_NEAR(finite[i], eig[i], 1e-10 * std::max(1.0, eig[i])) << i;
            }
            // Kept from opt 0 only, so the values-only call with opt 1 is also held to the opt 0
            // values.
            if (opt == 0) firstValues = sval.values();

            // Values only: the same values, the five matrices empty.
            Matrix am2(m, n, a), bm2(p, n, b), u2(1, 1), v2(1, 1), r2(1, 1);
            RealMatrix c2(1, 1), s2(1, 1);
            RealArray sv2;
            ASSERT_EQ(call(am2, bm2, 1, opt, sv2, u2, v2, r2, c2, s2), 0);
            ASSERT_EQ(sv2.size(), n);
            // Equality covers +Inf, whose difference with itself is NaN and would fail the
            // tolerance; NaN needs its own test as it equals nothing.
            for (int i = 0; i < n; ++i)
                EXPECT_TRUE(sv2[i] == firstValues[i] || (std::isnan(sv2[i]) && std::isnan(firstValues[i])) ||
                            std::fabs(sv2[i] - firstValues[i]) <= 1e-12 * std::fabs(firstValues[i]))
                    << i;
            EXPECT_EQ(u2.rows() + v2.rows() + r2.rows() + c2.rows() + s2.rows(), 0);
        }
    }
}

}  // namespace

TEST(Gsvd, RealFactorsAndValues)
{
    CheckTable<double, RealMatrix>("svd/gsvd.txt", [](auto& a, auto& b, int job, int opt, auto& sval, auto& u, auto& v,
                                                      auto& r, auto& c, auto& s) {
        return GSVD_head(a, b, job, opt, sval, u, v, r, c, s);
    });
}

TEST(Gsvd, ComplexFactorsAndValues)
{
    CheckTable<complexnum, CxMatrix>("svd/cxgsvd.txt", [](auto& a, auto& b, int job, int opt, auto& sval, auto& u,
                                                          auto& v, auto& r, auto& c, auto& s) {
        return CxGSVD_head(a, b, job, opt, sval, u, v, r, c, s);
    });
}

// The column counts are compared before any size is; every refusal empties all six.
TEST(Gsvd, RefusalsInOrder)
{
    struct Input {
        int ar, ac, br, bc, opt;
        double bad;
        errnum code;
    } inputs[] = {{0, 0, 2, 3, 0, 0, kx::kMatrixPairErr}, {2, 3, 2, 2, 0, 0, kx::kMatrixPairErr},
                  {0, 3, 2, 3, 0, 0, kx::kEmptyArrayErr}, {2, 3, 0, 3, 0, 0, kx::kEmptyArrayErr},
                  {2, 3, 2, 3, 2, 0, kx::kSelectorErr},   {2, 3, 2, 3, 0, NAN, kx::kInfNaNErr}};
    for (const auto& in : inputs) {
        SCOPED_TRACE(testing::Message() << "code " << in.code);
        std::vector<double> av(size_t(in.ar) * in.ac, 1.0), bv(size_t(in.br) * in.bc, 2.0);
        // NaN is the only value unequal to itself, so this plants bad in the last case alone; a B
        // without rows has no element to set.
        if (!bv.empty()) bv[0] = in.bad == in.bad ? 2.0 : in.bad;
        RealMatrix a(in.ar, in.ac, av), b(in.br, in.bc, bv), u(1, 1), v(1, 1), r(1, 1), c(1, 1), s(1, 1);
        RealArray sval{1};
        EXPECT_EQ(GSVD_head(a, b, 0, in.opt, sval, u, v, r, c, s), in.code);
        EXPECT_EQ(sval.size() + u.rows() + v.rows() + r.rows() + c.rows() + s.rows(), 0);
        CxMatrix ca(in.ar, in.ac), cb(in.br, in.bc), cu(1, 1), cv(1, 1), cr(1, 1);
        // The NaN sits in an imaginary part, so a scan of real parts alone would miss it.
        if (in.bad != in.bad) cb.data()[1].im = NAN;
        RealArray csval{1};
        EXPECT_EQ(CxGSVD_head(ca, cb, 0, in.opt, csval, cu, cv, cr, c, s), in.code);
        EXPECT_EQ(csval.size() + cu.rows() + cv.rows() + cr.rows() + c.rows() + s.rows(), 0);
    }
}
