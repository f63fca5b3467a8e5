// The gamma family and the beta functions through their host entry points (both
// twins where there are two), against mpmath tables made by
// tests/gen/specialfunc1/make_tables.py. Tolerances are |got - want| <= rel·|want| + abs.
#include <cmath>

#include "kestrel/specialfunc.h"
#include "ReferenceTables.h"

using sf1test::CheckTable;
using sf1test::Rel;
using sf1test::Row;
using sf1test::Tol;

namespace {

const double kUlp = 2.220446049250313e-16;

double Call1(void (*f)(floatnum, floatnum*), double x)
{
    double v = -12345;
    f(x, &v);
    return v;
}

double DistanceToInteger(double x) { return std::fabs(x - std::nearbyint(x)); }

// Exponents such as a·ln x - ln Γ(a) are rounded before exp(): the relative error
// of the result grows with their size.
double ExponentScale(double a, double x) { return std::fabs(a * std::log(x)) + x + std::fabs(std::lgamma(a)); }

}  // namespace

TEST(GammaTable, BothTwinsMatchMpmath)
{
    // Results that underflow (reflection below -171) are absolute.
    auto tol = [](const Row&) { return Tol{2e-15, 1e-300}; };
    CheckTable("gamma.txt", 200, 1, [](const Row& r) {
        double v = -1;
        JX_Gamma(r[0], NAN, &v);
        return v;
    }, tol);
    CheckTable("gamma.txt", 200, 1, [](const Row& r) {
        double v = -1;
        JX_Gamma_85(r[0], 0.5, &v, 1);  // funcType 1 ignores the second argument
        return v;
    }, tol);
}

TEST(FactTable, FactAndLnFactMatchMpmath)
{
    CheckTable("fact.txt", 200, 1, [](const Row& r) {
        double v = -1;
        JX_Fact(static_cast<intnum>(r[0]), &v);
        return v;
    }, [](const Row&) { return Rel(2e-15); });
    CheckTable("lnfact.txt", 200, 1, [](const Row& r) {
        double v = -1;
        JX_LnFact(static_cast<intnum>(r[0]), &v);
        return v;
    }, [](const Row&) { return Tol{4e-16, 4e-16}; });
}

TEST(LnGammaTable, MatchesMpmath)
{
    // Absolute near the zeros at 1 and 2.
    CheckTable("lngamma.txt", 200, 1, [](const Row& r) { return Call1(JX_LnGamma, r[0]); },
               [](const Row&) { return Tol{4e-16, 4e-16}; });
}

TEST(PsiTable, MatchesMpmath)
{
    // Absolute near the root 1.4616...; for x < 0 the reflection term
    // pi/tan(-pi(1 - t)) is evaluated on the unreduced, rounded pi·(1 - (1 - x)):
    // an argument error of a few ulp(pi·|x|), magnified by pi/sin² near the poles.
    CheckTable("psi.txt", 200, 1, [](const Row& r) { return Call1(JX_Psi, r[0]); }, [](const Row& r) {
        double x = r[0];
        if (x >= 0) return Tol{8e-16, 1e-15};
        double s = std::sin(3.141592653589793 * DistanceToInteger(x));
        return Tol{8e-16, 16 * kUlp * (1 + std::fabs(x)) / (s * s) + 1e-15};
    });
}

TEST(StirlingTable, FormulaAndGamma)
{
    CheckTable("stirling.txt", 200, 1, [](const Row& r) { return Call1(JX_Stirling, r[0]); },
               [](const Row&) { return Rel(1e-15); });
    // From 33 on, where Γ uses it, the fitted correction makes it Γ to rounding;
    // below 33 it is an approximation only, not compared with Γ.
    CheckTable("stirling.txt", 200, 2, [](const Row& r) { return Call1(JX_Stirling, r[0]); }, [](const Row& r) {
        return r[0] >= 33 ? Rel(1e-15) : Rel(INFINITY);
    });
}

TEST(ZetaTable, MatchesMpmath)
{
    // For x < 0 the sine of the functional equation loses digits near its zeros
    // at the even integers (the table keeps 0.01 away from them).
    CheckTable("zeta.txt", 200, 1, [](const Row& r) { return Call1(JX_Zeta, r[0]); }, [](const Row& r) {
        double x = r[0];
        if (x >= 0) return Rel(1e-15);
        double toEven = 2 * DistanceToInteger(x / 2);
        return Rel(2 * kUlp * (1 + std::fabs(x)) * (1 + 1 / toEven));
    });
}

TEST(IncompleteGammaTable, PAndQMatchMpmath)
{
    // The side computed directly is compared relatively, the side obtained as
    // 1 - the other absolutely. Below a = 1e4 the series and fraction carry the
    // rounding of their exponent; from 1e4 on the uniform expansion carries that
    // of e^(-a·eta²/2), about (x - a)²/(2a) in size.
    auto tol = [](const Row& r, bool direct) {
        double a = r[0], x = r[1];
        double t = a >= 1e4 ? 3e-16 * (8 + (x - a) * (x - a) / a) : 2.5e-14 + kUlp * ExponentScale(a, x);
        return direct ? Rel(t) : Tol{0, t};
    };
    auto tolP = [tol](const Row& r) { return tol(r, r[0] >= 1e4 || !(r[1] > 1 && r[1] > r[0])); };
    auto tolQ = [tol](const Row& r) { return tol(r, r[0] >= 1e4 || !(r[1] < 1 || r[1] < r[0])); };
    CheckTable("gammainc.txt", 200, 2, [](const Row& r) {
        double v = -1;
        JX_Gamma(r[0], r[1], &v);  // host: shape first, upper limit second
        return v;
    }, tolP);
    CheckTable("gammainc.txt", 200, 2, [](const Row& r) {
        double v = -1;
        JX_Gamma_85(r[0], r[1], &v, 0);
        return v;
    }, tolP);
    CheckTable("gammainc.txt", 200, 3, [](const Row& r) {
        double v = -1;
        JX_GammaC(r[0], r[1], &v);
        return v;
    }, tolQ);
}

TEST(BetaTable, BothTwinsMatchMpmath)
{
    auto tol = [](const Row& r) {
        double x = r[0], y = r[1];
        return Rel(2.5e-14 + kUlp * (std::fabs(std::lgamma(x)) + std::fabs(std::lgamma(y)) + std::fabs(std::lgamma(x + y))));
    };
    CheckTable("beta.txt", 200, 2, [](const Row& r) {
        double v = -1;
        JX_Beta(r[0], r[1], NAN, &v);
        return v;
    }, tol);
    CheckTable("beta.txt", 200, 2, [](const Row& r) {
        double v = -1;
        JX_Beta_85(r[0], r[1], 0.5, &v, 1);
        return v;
    }, tol);
}

TEST(IncompleteBetaTable, BothTwinsMatchMpmath)
{
    auto tol = [](const Row& r) {
        double a = r[0], b = r[1], x = r[2];
        double e = std::fabs(a * std::log(x)) + std::fabs(b * std::log1p(-x)) + std::fabs(std::lgamma(a + b)) +
                   std::fabs(std::lgamma(a)) + std::fabs(std::lgamma(b));
        return Rel(2.5e-14 + kUlp * e);
    };
    CheckTable("betainc.txt", 200, 3, [](const Row& r) {
        double v = -1;
        JX_Beta(r[0], r[1], r[2], &v);  // host: shapes first, point last
        return v;
    }, tol);
    CheckTable("betainc.txt", 200, 3, [](const Row& r) {
        double v = -1;
        JX_Beta_85(r[0], r[1], r[2], &v, 0);
        return v;
    }, tol);
}
