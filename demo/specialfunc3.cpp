/*
 * Evaluates Bessel, Kelvin, Struve, elliptic and parabolic cylinder functions at single points,
 * some of them at large arguments. The variables a to d are reused from one group of calls to the
 * next, so each group is printed before the following one starts.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"

namespace {

typedef void (*Real2Fn)(floatnum, floatnum, floatnum*);
typedef void (*IntRealFn)(intnum, floatnum, floatnum*);
typedef void (*KelvinFn)(floatnum, intnum, floatnum*, floatnum*);
typedef void (*Elliptic85Fn)(floatnum, floatnum, floatnum*, intnum);
typedef void (*JacobiFn)(floatnum, floatnum, floatnum*, floatnum*, floatnum*, floatnum*);

void Run(void* lib)
{
    double a = 0, b = 0, c = 0, d = 0;
    demo::Entry<Real2Fn>(lib, "JX_BesselJr")(2.5, 10.0, &a);
    demo::Entry<Real2Fn>(lib, "JX_BesselYr")(250.5, 300.0, &b);
    std::printf("J_2.5(10) = %.15g   Y_250.5(300) = %.15g\n", a, b);
    demo::Entry<IntRealFn>(lib, "JX_BesselJs")(2, 3.0, &a);
    demo::Entry<IntRealFn>(lib, "JX_BesselYs")(2, 3.0, &b);
    std::printf("j_2(3) = %.15g   y_2(3) = %.15g\n", a, b);
    demo::Entry<KelvinFn>(lib, "JX_KelvinI")(100.0, 0, &a, &b);
    // Written to c and d because a and b still hold ber and bei for the shared printout.
    demo::Entry<KelvinFn>(lib, "JX_KelvinK")(100.0, 0, &c, &d);
    std::printf("ber_0(100) = %.10g  bei_0(100) = %.10g  ker_0(100) = %.10g  kei_0(100) = %.10g\n", a, b, c, d);
    // The argument comes first and the order second, the reverse of the Bessel calls above.
    demo::Entry<Real2Fn>(lib, "JX_Struve")(40.0, 0.5, &a);
    std::printf("H_0.5(40) = %.15g\n", a);
    // The final flag 1 asks for the complete integral K; the next call passes 0 to get E at
    // amplitude 1.
    demo::Entry<Elliptic85Fn>(lib, "JX_Elliptic1_85")(0.5, 0.0, &a, 1);
    demo::Entry<Elliptic85Fn>(lib, "JX_Elliptic2_85")(0.5, 1.0, &b, 0);
    std::printf("K(0.5) = %.15g   E(1 | 0.5) = %.15g\n", a, b);
    double phi = 0;
    // With m this close to 1, K is about 12.09, so u = 30 lies between 2K and 3K: cn and sn are
    // both negative and the amplitude lies between pi and 1.5 pi.
    demo::Entry<JacobiFn>(lib, "JX_EllipticJ")(30.0, 0.9999999995, &a, &b, &c, &phi);
    std::printf("u = 30, m = 1 - 5e-10: cn = %.10g  sn = %.10g  dn = %.10g  am = %.10g\n", a, b, c, phi);
    // D_0(x) is exp(-x^2 / 4), so exp(-25), about 1.39e-11, is expected.
    demo::Entry<Real2Fn>(lib, "JX_ParabolicCylinder")(10.0, 0.0, &a);
    std::printf("D_0(10) = %.15g\n", a);
}

}  // namespace

DEMO_SECTION("22 special functions III", Run);
