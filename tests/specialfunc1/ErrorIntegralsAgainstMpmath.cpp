// Error functions, Dawson, dilogarithm, Fresnel, E_n, Si, Ci, Shi and Chi through
// their host entry points, against mpmath tables (tests/gen/specialfunc1/make_tables.py).
#include <cmath>

#include "kestrel/specialfunc.h"
#include "ReferenceTables.h"

using sf1test::CheckTable;
using sf1test::Rel;
using sf1test::Row;
using sf1test::Tol;

namespace {
double Call1(void (*f)(floatnum, floatnum*), double x)
{
    double v = -12345;
    f(x, &v);
    return v;
}
}  // namespace

TEST(ErfTable, ErfAndErfcMatchMpmath)
{
    CheckTable("erf.txt", 200, 1, [](const Row& r) { return Call1(JX_Erf, r[0]); },
               [](const Row&) { return Rel(4e-16); });
    // The tail carries the rounding of -x·x inside exp(); beyond 26.64 it is cut to 0.
    CheckTable("erf.txt", 200, 2, [](const Row& r) { return Call1(JX_ErfC, r[0]); }, [](const Row& r) {
        double x = r[0];
        return x > 0 ? Tol{4e-16 + 2.5e-16 * x * x, 1e-300} : Rel(4e-16);
    });
}

TEST(DawsonTable, MatchesMpmath)
{
    CheckTable("dawson.txt", 200, 1, [](const Row& r) { return Call1(JX_Dawson, r[0]); },
               [](const Row&) { return Rel(4e-16); });
}

TEST(DilogTable, MatchesMpmath)
{
    // The reflected branch below 0.5 subtracts ln x·ln(1 - x) from pi²/6.
    CheckTable("diln.txt", 200, 1, [](const Row& r) { return Call1(JX_Diln, r[0]); },
               [](const Row&) { return Rel(4e-15); });
}

TEST(FresnelTable, SineAndCosineMatchMpmath)
{
    // Below 1.6 rational forms (relative); up to 36974 the auxiliary forms, whose
    // phase pi/2·x² carries the rounding of x² (absolute, growing with x); beyond,
    // the fixed value 1/2, off by at most 1/(pi·x).
    auto tol = [](const Row& r) {
        double a = std::fabs(r[0]);
        if (a < 1.6) return Rel(4e-16);
        if (a <= 36974) return Tol{0, 4e-16 + 1.2e-16 * a};
        return Tol{0, 1 / (3.141592653589793 * a)};
    };
    CheckTable("fresnel.txt", 200, 1, [](const Row& r) {
        double s = -1, c = -1;
        JX_FresnelIntegrals(r[0], &s, &c);
        return s;
    }, tol);
    CheckTable("fresnel.txt", 200, 2, [](const Row& r) {
        double s = -1, c = -1;
        JX_FresnelIntegrals(r[0], &s, &c);
        return c;
    }, tol);
}

TEST(ExpIntTable, MatchesMpmath)
{
    // Results below 1e-300 (x near 709) are absolute.
    CheckTable("expint.txt", 200, 2, [](const Row& r) {
        double v = -1;
        JX_ExpI(r[1], static_cast<intnum>(r[0]), &v);  // host: argument first, order second
        return v;
    }, [](const Row&) { return Tol{4e-15, 1e-300}; });
}

TEST(SiCiTable, MatchesMpmath)
{
    CheckTable("sici.txt", 200, 1, [](const Row& r) { return Call1(JX_SinI, r[0]); },
               [](const Row&) { return Rel(5e-16); });
    // Absolute near the zeros of Ci, where up to 4 the rational part cancels ln x + γ.
    CheckTable("sici.txt", 200, 2, [](const Row& r) { return Call1(JX_CosI, r[0]); },
               [](const Row&) { return Tol{5e-16, 1e-15}; });
}

TEST(ShiChiTable, MatchesMpmath)
{
    // On (8, 18] this holds only with the Chebyshev table of Shi whose terms 7 and 8
    // are separate (tests/gen/specialfunc1/shi_chebyshev.py); with the two merged the
    // error is about 1e-7. Above 88 the asymptotic series replaces the extrapolated
    // expansions, which drift to about 1e-9.
    CheckTable("shichi.txt", 200, 1, [](const Row& r) { return Call1(JX_SinhI, r[0]); },
               [](const Row&) { return Rel(5e-16); });
    // Absolute near the zero of Chi at 0.5238.
    CheckTable("shichi.txt", 200, 2, [](const Row& r) { return Call1(JX_CoshI, r[0]); },
               [](const Row&) { return Tol{5e-16, 1.5e-16}; });
}
