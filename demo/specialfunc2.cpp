/*
 * Evaluates hypergeometric, confluent, Bessel and Airy functions at single points, several of
 * which have closed forms to check against. The hypergeometric and confluent calls take the
 * argument before the parameters, while the Bessel calls take the order first.
 */
#include <cmath>
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"

namespace {

typedef void (*GaussFn)(floatnum, floatnum, floatnum, floatnum, floatnum*);
typedef void (*ConfluentFn)(floatnum, floatnum, floatnum, floatnum*);
typedef void (*IrFn)(floatnum, floatnum, floatnum*);
typedef void (*KnFn)(intnum, floatnum, floatnum*);
typedef void (*AiryFn)(floatnum, floatnum*, floatnum*, floatnum*, floatnum*);

void Run(void* lib)
{
    double v = 0, a = 0, b = 0, da = 0, db = 0;
    demo::Entry<GaussFn>(lib, "JX_Gauss_2011")(0.5, 1, 1, 2, &v);
    std::printf("JX_Gauss_2011 2F1(1,1;2;0.5)  = %.15g (2 ln 2)\n", v);
    // The argument 1 is the edge of the series' disc; it converges there because c - a - b = 2 -
    // 0.5 - 0.5 = 1 is positive.
    demo::Entry<GaussFn>(lib, "JX_Gauss")(1.0, 0.5, 0.5, 2, &v);
    std::printf("JX_Gauss 2F1(.5,.5;2;1)       = %.15g (4/pi)\n", v);
    demo::Entry<ConfluentFn>(lib, "JX_Kummer")(-50, 0.5, 1.5, &v);
    std::printf("JX_Kummer M(.5,1.5,-50)       = %.15g\n", v);
    // With a = -2 the function is a polynomial, x^2 - 5x + 3.75 for b = 1.5, which at x = 2 gives
    // -2.25.
    demo::Entry<ConfluentFn>(lib, "JX_Tricomi")(2, -2, 1.5, &v);
    std::printf("JX_Tricomi U(-2,1.5,2)        = %.15g\n", v);
    demo::Entry<IrFn>(lib, "JX_BesselIr")(-0.5, 1, &v);
    std::printf("JX_BesselIr I_-0.5(1)         = %.15g\n", v);
    demo::Entry<KnFn>(lib, "JX_BesselKn")(3, 2.5, &v);
    std::printf("JX_BesselKn K_3(2.5)          = %.15g\n", v);
    demo::Entry<AiryFn>(lib, "JX_Airy")(-1, &a, &b, &da, &db);
    std::printf("JX_Airy(-1) Ai Bi Ai' Bi'     = %.12g %.12g %.12g %.12g\n", a, b, da, db);
}

}  // namespace

DEMO_SECTION("21 special functions II", Run);
