// Arguments at the fringes of the gamma family: digamma just left of its pole at 0
// and the incomplete gamma of vanishing shapes, against mpmath rows made by
// tests/gen/specialfunc1/edge_tables.py.
#include <cmath>

#include "kestrel/specialfunc.h"
#include "ReferenceTables.h"

using sf1test::CheckTable;
using sf1test::Row;
using sf1test::Tol;

TEST(PsiNearZero, ReflectionKeepsTheSignAndDigitsOfTinyArguments)
{
    // psi(x) is about -1/x here; 1 - (1 - x) rounds to 0 below 1e-16, so a tangent
    // on the rounded form gives -Inf, and loses digits from there up to about 1e-4.
    CheckTable("psi_near_zero.txt", 14, 1, [](const Row& r) {
        double v = -1;
        JX_Psi(r[0], &v);
        return v;
    }, [](const Row&) { return Tol{1e-15, 2e-16}; });
}
