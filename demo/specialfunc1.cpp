/*
 * Evaluates gamma, zeta, beta, error, Fresnel and exponential-type integrals at single points and
 * prints 15 digits for checking against tables. Results arrive through pointers into v and w,
 * which successive calls overwrite, so each value is printed before the next call.
 */
#include <cmath>
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"

namespace {

typedef void (*Fn1)(floatnum, floatnum*);
typedef void (*Fn2)(floatnum, floatnum, floatnum*);
typedef void (*Beta3)(floatnum, floatnum, floatnum, floatnum*);
typedef void (*ExpIFn)(floatnum, intnum, floatnum*);
typedef void (*FresnelFn)(floatnum, floatnum*, floatnum*);

void Run(void* lib)
{
    double v = 0, w = 0;
    // NAN as the second argument asks for the complete function; an ordinary number there, as in
    // the next call, gives the regularised incomplete P.
    demo::Entry<Fn2>(lib, "JX_Gamma")(4.5, NAN, &v);
    std::printf("JX_Gamma(4.5)            = %.15g\n", v);
    demo::Entry<Fn2>(lib, "JX_Gamma")(3.0, 2.0, &v);
    std::printf("JX_Gamma P(3, 2)         = %.15g\n", v);
    demo::Entry<Fn1>(lib, "JX_LnGamma")(100.0, &v);
    std::printf("JX_LnGamma(100)          = %.15g\n", v);
    demo::Entry<Fn1>(lib, "JX_Zeta")(3.0, &v);
    std::printf("JX_Zeta(3)               = %.15g\n", v);
    // The limit 0.5 comes last. I_0.5(2, 3) is 11/16, so 0.6875 is expected.
    demo::Entry<Beta3>(lib, "JX_Beta")(2.0, 3.0, 0.5, &v);
    std::printf("JX_Beta I_0.5(2, 3)      = %.15g\n", v);
    demo::Entry<Fn1>(lib, "JX_Erf")(0.5, &v);
    std::printf("JX_Erf(0.5)              = %.15g\n", v);
    // The sine integral is written first and the cosine integral second.
    demo::Entry<FresnelFn>(lib, "JX_FresnelIntegrals")(1.0, &v, &w);
    std::printf("JX_FresnelIntegrals(1)   = S %.15g, C %.15g\n", v, w);
    demo::Entry<ExpIFn>(lib, "JX_ExpI")(2.0, 1, &v);
    std::printf("JX_ExpI E_1(2)           = %.15g\n", v);
    demo::Entry<Fn1>(lib, "JX_SinhI")(12.0, &v);
    std::printf("JX_SinhI(12)             = %.15g\n", v);
}

}  // namespace

DEMO_SECTION("20 special functions I", Run);
