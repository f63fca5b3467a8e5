// Fixed answers at NaN, the infinities, domain errors and poles, for every entry
// point; the host argument orders and selectors of the twins; null outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "kestrel/specialfunc.h"

namespace {

// Serves three roles: an argument under test, the expected answer "NaN", and, as the last argument
// of plain JX_Gamma and JX_Beta, the selector of the complete function.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using Fn = std::function<double(double)>;

// Turns an entry point that writes through a pointer into a function returning its result, so one
// table can hold them all. The start value -12345 is no row's answer, so an output left unwritten
// fails its row. Lambdas passed here must capture nothing, or they would not convert to the plain
// function pointer.
Fn One(void (*f)(floatnum, floatnum*))
{
    return [f](double x) {
        double v = -12345;
        f(x, &v);
        return v;
    };
}

// One row: the call `fn(x)`, the answer it must give, and the label printed when it does not.
// Whatever else the entry point needs is already bound inside `fn`.
struct Case {
    const char* what;
    Fn fn;
    double x;
    double want;  // NaN means NaN
};

// The comparison is exact, with no tolerance, so infinities must match in sign, while 0 and -0
// count as equal. NaN needs its own branch because it never equals itself. A failing row does not
// stop the rows after it.
void Expect(const Case& c)
{
    double got = c.fn(c.x);
    if (std::isnan(c.want))
        EXPECT_TRUE(std::isnan(got)) << c.what << "(" << c.x << ") = " << got;
    else
        EXPECT_EQ(got, c.want) << c.what << "(" << c.x << ")";
}

// The incomplete forms through the _85 twins: on the plain twins a NaN point selects
// the complete function.
Fn GammaP(double shape)
{
    return [shape](double x) {
        double v = -1;
        JX_Gamma_85(shape, x, &v, 0);
        return v;
    };
}
Fn GammaQ(double shape)
{
    // The shape is bound and the limit varies, as in GammaP, so the same arguments can be checked
    // on both sides: at shape 2 and limit Inf, P is 1 and Q is 0.
    return [shape](double x) {
        double v = -1;
        JX_GammaC(shape, x, &v);
        return v;
    };
}
Fn IncBeta(double a, double b)
{
    return [a, b](double x) {
        double v = -1;
        // Selector 2 has to give the incomplete form just as 0 does: at shapes 2 and 3 and point
        // 1.5 the table wants NaN, where the complete form would give 1/12.
        JX_Beta_85(a, b, x, &v, 2);
        return v;
    };
}
Fn ExpI(intnum n)
{
    return [n](double x) {
        double v = -1;
        // The order is bound and the argument varies, though the host takes the argument first.
        JX_ExpI(x, n, &v);
        return v;
    };
}
Fn FresnelS()
{
    // Both outputs are requested and one is returned, so each integral gets its own rows.
    return [](double x) {
        double s = -1, c = -1;
        JX_FresnelIntegrals(x, &s, &c);
        return s;
    };
}
Fn FresnelC()
{
    return [](double x) {
        double s = -1, c = -1;
        JX_FresnelIntegrals(x, &s, &c);
        return c;
    };
}
// The argument passes through double, which holds -1 and 2147483647 exactly. A NaN has no defined
// conversion to an integer, so these functions have no place in the NaN table.
Fn IntArg(void (*f)(intnum, floatnum*))
{
    return [f](double n) {
        double v = -1;
        f(static_cast<intnum>(n), &v);
        return v;
    };
}

}  // namespace

// Rows labelled "shape" put the NaN in a shape while the point stays valid; the others put it in
// the varying argument.
TEST(SpecialValues, NaNGivesNaNEverywhere)
{
    const Case cases[] = {
        {"Gamma", One([](floatnum x, floatnum* r) { JX_Gamma(x, kNaN, r); }), kNaN, kNaN},
        {"P", GammaP(2), kNaN, kNaN},
        {"P shape", [](double x) { double v; JX_Gamma(kNaN, x, &v); return v; }, 1.0, kNaN},
        {"Q", GammaQ(2), kNaN, kNaN},
        {"LnGamma", One(JX_LnGamma), kNaN, kNaN},
        {"Psi", One(JX_Psi), kNaN, kNaN},
        {"Stirling", One(JX_Stirling), kNaN, kNaN},
        {"Zeta", One(JX_Zeta), kNaN, kNaN},
        {"Beta", [](double x) { double v; JX_Beta(x, 2, kNaN, &v); return v; }, kNaN, kNaN},
        {"IncBeta", IncBeta(2, 3), kNaN, kNaN},
        {"IncBeta shape", [](double a) { double v; JX_Beta(a, 3, 0.5, &v); return v; }, kNaN, kNaN},
        {"Erf", One(JX_Erf), kNaN, kNaN},
        {"ErfC", One(JX_ErfC), kNaN, kNaN},
        {"Dawson", One(JX_Dawson), kNaN, kNaN},
        {"FresnelS", FresnelS(), kNaN, kNaN},
        {"FresnelC", FresnelC(), kNaN, kNaN},
        {"Diln", One(JX_Diln), kNaN, kNaN},
        {"ExpI", ExpI(1), kNaN, kNaN},
        {"CosI", One(JX_CosI), kNaN, kNaN},
        {"SinI", One(JX_SinI), kNaN, kNaN},
        {"CoshI", One(JX_CoshI), kNaN, kNaN},
        {"SinhI", One(JX_SinhI), kNaN, kNaN},
    };
    for (const Case& c : cases) Expect(c);
}

TEST(SpecialValues, InfinitiesDomainErrorsAndPoles)
{
    const double halfPi = 1.5707963267948966;
    // Some rows settle which rule wins: an infinite limit gives P = 1 even for a NaN shape, and a
    // zero limit gives 0 even for an infinite one. Others are limits or cut-offs: Dawson at 2e9 is
    // 1/(2x) = 2.5e-10, E_3(0) is 1/(3 - 1) = 0.5, and E_1(710), truly about 6e-312, must come
    // back as exactly 0.
    const Case cases[] = {
        {"Gamma", One([](floatnum x, floatnum* r) { JX_Gamma(x, kNaN, r); }), kInf, kInf},
        {"Gamma", One([](floatnum x, floatnum* r) { JX_Gamma(x, kNaN, r); }), -kInf, kNaN},
        {"Fact", IntArg(JX_Fact), -1, kNaN},
        {"Fact", IntArg(JX_Fact), 2147483647, kInf},
        {"LnFact", IntArg(JX_LnFact), -1, kNaN},
        {"LnGamma", One(JX_LnGamma), 0, kInf},
        {"LnGamma", One(JX_LnGamma), -0.5, kNaN},
        {"LnGamma", One(JX_LnGamma), -kInf, kNaN},
        {"Psi", One(JX_Psi), 0, kInf},
        {"Psi", One(JX_Psi), -3, kInf},
        {"Psi", One(JX_Psi), -kInf, kNaN},
        {"Stirling", One(JX_Stirling), 0, kInf},
        {"Stirling", One(JX_Stirling), -1, kNaN},
        {"Stirling", One(JX_Stirling), 709.8, kInf},
        {"Zeta", One(JX_Zeta), kInf, kInf},
        {"Zeta", One(JX_Zeta), -kInf, kNaN},
        {"Zeta", One(JX_Zeta), 1, kInf},
        {"Zeta", One(JX_Zeta), -30.8149, kNaN},
        {"P", GammaP(2), kInf, 1},
        {"P", GammaP(kNaN), kInf, 1},
        {"P", GammaP(kInf), 1, kInf},
        {"P", GammaP(kInf), 0, 0},
        {"P", GammaP(0), 1, kNaN},
        {"P", GammaP(2), -1, kNaN},
        {"Q", GammaQ(2), kInf, 0},
        {"Q", GammaQ(kInf), 1, kInf},
        {"Q", GammaQ(-1), 1, kNaN},
        {"Beta", [](double x) { double v; JX_Beta(x, 1, kNaN, &v); return v; }, kInf, kNaN},
        {"IncBeta", IncBeta(2, 3), 1.5, kNaN},
        {"IncBeta", IncBeta(-1, 3), 0.5, kNaN},
        {"IncBeta", IncBeta(kInf, 3), 0.5, kNaN},
        {"Erf", One(JX_Erf), kInf, 1},
        {"Erf", One(JX_Erf), -kInf, -1},
        {"ErfC", One(JX_ErfC), kInf, 0},
        {"ErfC", One(JX_ErfC), -kInf, 2},
        {"ErfC", One(JX_ErfC), 26.7, 0},
        {"ErfC", One(JX_ErfC), -26.7, 2},
        {"Dawson", One(JX_Dawson), kInf, kNaN},
        {"Dawson", One(JX_Dawson), -kInf, kNaN},
        {"Dawson", One(JX_Dawson), 2e9, 2.5e-10},
        {"FresnelS", FresnelS(), kInf, kInf},
        {"FresnelC", FresnelC(), -kInf, -kInf},
        {"FresnelS", FresnelS(), 36975, 0.5},
        {"Diln", One(JX_Diln), kInf, kNaN},
        {"Diln", One(JX_Diln), -0.1, kNaN},
        {"Diln", One(JX_Diln), 1, 0},
        {"Diln", One(JX_Diln), 0, 1.6449340668482264},
        {"ExpI", ExpI(1), kInf, kNaN},
        {"ExpI", ExpI(1), 0, kInf},
        {"ExpI", ExpI(0), 0, kInf},
        {"ExpI", ExpI(3), 0, 0.5},
        {"ExpI", ExpI(-1), 1, kNaN},
        {"ExpI", ExpI(5), -0.1, kNaN},
        {"ExpI", ExpI(1), 710, 0},
        {"SinI", One(JX_SinI), kInf, halfPi},
        {"SinI", One(JX_SinI), -kInf, -halfPi},
        {"SinI", One(JX_SinI), 0, 0},
        {"CosI", One(JX_CosI), kInf, 0},
        {"CosI", One(JX_CosI), -kInf, 0},
        {"CosI", One(JX_CosI), 0, -kInf},
        {"SinhI", One(JX_SinhI), kInf, kInf},
        {"SinhI", One(JX_SinhI), -kInf, -kInf},
        {"SinhI", One(JX_SinhI), 881, kInf},
        {"SinhI", One(JX_SinhI), -881, -kInf},
        {"SinhI", One(JX_SinhI), 0, 0},
        {"CoshI", One(JX_CoshI), -kInf, kInf},
        {"CoshI", One(JX_CoshI), 0, -kInf},
        {"CoshI", One(JX_CoshI), 720, kInf},
        {"CoshI", One(JX_CoshI), -881, kInf},
    };
    for (const Case& c : cases) Expect(c);
}

TEST(HostOrder, SelectorsAndArgumentPlaces)
{
    double v = -1;
    JX_Beta(2, 3, kNaN, &v);
    EXPECT_NEAR(v, 1.0 / 12, 2e-16);
    // I_0.5(2, 3) = 11/16; with the shapes swapped it would be 5/16, so this also pins their
    // order, which the symmetric complete beta above cannot.
    JX_Beta(2, 3, 0.5, &v);
    EXPECT_NEAR(v, 0.6875, 4e-16);
    JX_Beta_85(2, 3, kNaN, &v, 0);  // the incomplete form with a NaN point
    EXPECT_TRUE(std::isnan(v));
    // Selector 1 gives the complete value although the point 0.5 is valid.
    JX_Beta_85(2, 3, 0.5, &v, 1);
    EXPECT_NEAR(v, 1.0 / 12, 2e-16);
    // Γ(4) = 3! = 6 exactly: the NaN limit must not leak into the complete form.
    JX_Gamma_85(4, kNaN, &v, 1);
    EXPECT_EQ(v, 6.0);
    JX_Gamma_85(4, kNaN, &v, 0);
    EXPECT_TRUE(std::isnan(v));
    // Swapped places would give P(1, 2) = 1 - e^-2, about 0.865.
    JX_Gamma(2, 1, &v);  // P(shape 2, limit 1) = 1 - 2/e
    EXPECT_NEAR(v, 0.26424111765711533, 2e-16);
    // E_2(1) would be about 0.148, far outside the tolerance.
    JX_ExpI(2, 1, &v);  // E_1(2), not E_2(1)
    EXPECT_NEAR(v, 0.04890051070806112, 4e-17);
}

TEST(HostOrder, NullOutputsAreSkipped)
{
    double c = -1;
    // Each output is skipped on its own: the one that is given must still receive its
    // full-precision value.
    JX_FresnelIntegrals(1.0, nullptr, &c);
    EXPECT_NEAR(c, 0.779893400376823, 1e-15);
    double s = -1;
    JX_FresnelIntegrals(1.0, &s, nullptr);
    EXPECT_NEAR(s, 0.4382591473903547, 1e-15);
    // From here on there is nothing to compare; the calls pass by returning without a crash.
    JX_FresnelIntegrals(1.0, nullptr, nullptr);
    // A null result pointer is not written through.
    JX_Gamma(2, kNaN, nullptr);
    JX_Beta_85(2, 3, 0.5, nullptr, 1);
    JX_ExpI(1, 1, nullptr);
    JX_Erf(1, nullptr);
}
