// The model callbacks against 40-digit mpmath values and derivatives, the central
// differences, and the projection onto the box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "boundnl/BoundNLCases.h"
#include "curveFit/BoundNLFit.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

// Sums over a few samples of well-scaled terms: 1e-12 relative to the largest term.
void ExpectNearAll(const std::vector<double>& got, const std::vector<double>& want, double tol, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    double scale = 1e-300;
    for (double v : want) scale = std::fmax(scale, std::fabs(v));
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol * scale) << what << " [" << i << "]";
}

TEST(ModelCallbacks, ValuesAndOnePassSumsMatchHighPrecision)
{
    const auto cases = bnl::ModelCases();
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " B " << c.B << " weighted " << !c.w.empty());
        bnl::LogBase base(c.B);
        const sizenum p = bnl::CoefCount(c.model);
        std::vector<double> coef = c.coef;
        for (sizenum i = 0; i < c.n(); ++i)
            EXPECT_LT(kxtest::RelErr(bnl::ValueFun(c.model)(c.x[i], coef.data(), p, base.ptr()), c.f[i]), 1e-14);
        std::vector<double> H(p * p, 0.0), G(p, 0.0), J(c.n() * p, 0.0);
        double res = 0.0;
        bnl::GradHessFun(c.model)(c.x.data(), c.y.data(), c.weights(), c.n(), coef.data(), p, &res, H.data(), J.data(),
                                  G.data(), base.ptr());
        EXPECT_LT(kxtest::RelErr(res, c.residue), 1e-12);
        ExpectNearAll(H, c.H, 1e-12, "hessian");
        ExpectNearAll(G, c.G, 1e-12, "gradient");
        ExpectNearAll(J, c.J, 1e-13, "jacobian");
        // Only the Hessian is required: the other outputs may be null.
        std::vector<double> H2(p * p, 0.0);
        bnl::GradHessFun(c.model)(c.x.data(), c.y.data(), c.weights(), c.n(), coef.data(), p, nullptr, H2.data(),
                                  nullptr, nullptr, base.ptr());
        EXPECT_EQ(H2, H);
        // The central differences through the value function agree to the accuracy
        // of the step: 3e-6 relative leaves 1e-8; the absolute step 4.47e-14 of a
        // zero coefficient leaves the rounding of f over it, a few eps |f| / h.
        std::vector<double> d(p);
        for (sizenum i = 0; i < c.n(); ++i) {
            MSDerivative(c.x[i], bnl::ValueFun(c.model), nullptr, coef.data(), d.data(), p, base.ptr());
            EXPECT_EQ(coef, c.coef);  // restored
            for (sizenum j = 0; j < p; ++j) {
                const double want = c.J[i * p + j];
                const double tol = std::fabs(c.coef[j]) > 1.4901161193847656e-08
                                       ? 1e-8 * (1 + std::fabs(want))
                                       : 8 * 2.220446049250313e-16 * (1 + std::fabs(c.f[i])) / 4.470348358154297e-14;
                EXPECT_NEAR(d[j], want, tol) << "sample " << i << " coef " << j;
            }
        }
    }
}

TEST(ModelCallbacks, ReducedModelsAndUnknownCounts)
{
    double pw[] = {2.0, 0.5, 1.0}, g[] = {3.0, 1.0, 0.5, 0.25};
    EXPECT_DOUBLE_EQ(PowerModelFun(4.0, pw, 3, nullptr), 5.0);
    EXPECT_DOUBLE_EQ(PowerModelFun(4.0, pw, 2, nullptr), 4.0);
    EXPECT_TRUE(std::isnan(PowerModelFun(4.0, pw, 4, nullptr)));
    EXPECT_DOUBLE_EQ(GaussianModelFun(1.5, g, 4, nullptr), 3.0 * std::exp(-0.5) + 0.25);
    EXPECT_DOUBLE_EQ(GaussianModelFun(1.5, g, 3, nullptr), 3.0 * std::exp(-0.5));
    EXPECT_TRUE(std::isnan(GaussianModelFun(1.5, g, 2, nullptr)));
    double lg[] = {2.0, 5.0};
    EXPECT_TRUE(std::isnan(LogModelFun(2.0, lg, 2, nullptr)));  // no base given
    // the derivative of a log_10 model reads ln B from the context
    double ctx[] = {10.0, 2.0};
    const double x[] = {2.0}, y[] = {0.0};
    double H[4] = {}, J[2] = {};
    LogGradHessFun(x, y, nullptr, 1, lg, 2, nullptr, H, J, nullptr, ctx);
    EXPECT_DOUBLE_EQ(J[0], 1.0);             // log10(10)
    EXPECT_DOUBLE_EQ(J[1], 2.0 / (5.0 * 2.0));
}

// Records the coefficient values a model is called with.
floatnum Recording(floatnum x, floatnum* coef, sizenum, void* pthis)
{
    static_cast<std::vector<double>*>(pthis)->push_back(coef[0]);
    return x * coef[0];
}

TEST(ModelCallbacks, CentralDifferenceSteps)
{
    struct Step {
        double c, h;
    } steps[] = {{0.0, 4.470348358154297e-14},
                 {1.4901161193847656e-08, 4.470348358154297e-14},  // not above the threshold
                 {-2.0, 6e-06},
                 {1e10, 3e4}};
    for (const auto& s : steps) {
        std::vector<double> seen;
        double coef[] = {s.c}, d[1];
        MSDerivative(3.0, Recording, nullptr, coef, d, 1, &seen);
        const double h = s.c == -2.0 || s.c == 1e10 ? 3e-06 * std::fabs(s.c) : s.h;
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], s.c + h);
        EXPECT_EQ(seen[1], (s.c + h) - 2 * h);
        EXPECT_EQ(coef[0], s.c);
        EXPECT_NEAR(d[0], 3.0, 1e-6);
    }
    // an analytic derivative replaces the differences
    double coef[] = {1.0, 2.0}, d[2];
    MSDerivative(
        0.5, nullptr, [](floatnum x, floatnum*, sizenum, floatnum* dv) { dv[0] = x; dv[1] = -x; }, coef, d, 2, nullptr);
    EXPECT_EQ(d[0], 0.5);
    EXPECT_EQ(d[1], -0.5);
}

TEST(ProjectOntoBox, ClampsAndFlags)
{
    const double lo[] = {0.0, -1.0, 2.0, -kInf, 1.0}, hi[] = {1.0, 1.0, 2.0, kInf, 3.0};
    std::vector<double> c = {-0.5, 1.0, 7.0, 1e300, 3.0};
    std::vector<intnum> f(5, 9);
    ProjectParameter(c.data(), hi, lo, 5, f.data());
    EXPECT_EQ(c, (std::vector<double>{0.0, 1.0, 2.0, 1e300, 3.0}));
    // on a bound counts as at it; the minimum is tested first
    EXPECT_EQ(f, (std::vector<intnum>{1, 2, 2, 0, 2}));
    std::vector<double> fixed = {2.0};
    intnum ff = 0;
    ProjectParameter(fixed.data(), hi + 2, lo + 2, 1, &ff);
    EXPECT_EQ(ff, 1);
    // without flags: the same clamp
    std::vector<double> c2 = {-0.5, 1.5, 7.0, -1e300, 0.0};
    ProjectParameter(c2.data(), hi, lo, 5, nullptr);
    EXPECT_EQ(c2, (std::vector<double>{0.0, 1.0, 2.0, -1e300, 1.0}));
    // one bound array missing: nothing at all
    std::vector<double> c3 = {-0.5, 9.0};
    std::vector<intnum> f3 = {7, 7};
    ProjectParameter(c3.data(), hi, nullptr, 2, f3.data());
    ProjectParameter(c3.data(), nullptr, lo, 2, f3.data());
    EXPECT_EQ(c3, (std::vector<double>{-0.5, 9.0}));
    EXPECT_EQ(f3, (std::vector<intnum>{7, 7}));
}

TEST(ProjectOntoBox, FreezesFlaggedRowsAndOutwardGradients)
{
    std::vector<double> H = {1, 2, 3, 2, 4, 5, 3, 5, 6};
    std::vector<double> G = {-1.0, 1.0, 1.0};
    const intnum flags[] = {1, 0, 2};
    ProjectHessianGradient(flags, 3, H.data(), G.data());
    EXPECT_EQ(H, (std::vector<double>{1, 0, 0, 0, 4, 0, 0, 0, 1}));
    EXPECT_EQ(G, (std::vector<double>{0.0, 1.0, 0.0}));  // both pointed out of the box
    std::vector<double> G2 = {1.0, 1.0, -1.0};  // both point back in: kept
    std::vector<double> H2 = {1, 2, 3, 2, 4, 5, 3, 5, 6};
    ProjectHessianGradient(flags, 3, H2.data(), G2.data());
    EXPECT_EQ(G2, (std::vector<double>{1.0, 1.0, -1.0}));
}

}  // namespace
