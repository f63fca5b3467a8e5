// J, K and Ai at a complex point, with their result codes.
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"

namespace {

// Arguments go by address, the order as a real number and the result through the last pointer; the
// code is the return value.
typedef errnum (*CxBesselFn)(floatnum*, complexnum*, intnum*, complexnum*);
// The Airy call takes no order; two integers stand between the point and the result.
typedef errnum (*CxAiryFn)(complexnum*, intnum*, intnum*, complexnum*);

void Run(void* lib)
{
    complexnum z{1.5, 2.0}, v{0.0, 0.0};
    double nu = 0.75;
    intnum scale = 0, kind = 1;
    // v is reused by each call, so every result has to be printed before the next call.
    errnum code = demo::Entry<CxBesselFn>(lib, "JX_CxBesselJr")(&nu, &z, &scale, &v);
    std::printf("J_0.75(1.5+2i) = %.15g %+.15gi  code %d\n", v.re, v.im, code);
    code = demo::Entry<CxBesselFn>(lib, "JX_CxBesselKr")(&nu, &z, &scale, &v);
    std::printf("K_0.75(1.5+2i) = %.15g %+.15gi  code %d\n", v.re, v.im, code);
    code = demo::Entry<CxAiryFn>(lib, "JX_CxAiry")(&z, &kind, &scale, &v);
    std::printf("Ai(1.5+2i)     = %.15g %+.15gi  code %d\n", v.re, v.im, code);
    // A real argument this large is chosen to bring out the reduced-precision code.
    complexnum far{40000.0, 0.0};
    // nu still holds 0.75 from the calls above and must be cleared to get J_0.
    nu = 0.0;
    code = demo::Entry<CxBesselFn>(lib, "JX_CxBesselJr")(&nu, &far, &scale, &v);
    std::printf("J_0(40000)     = %.15g %+.15gi  code %d (reduced precision)\n", v.re, v.im, code);
}

}  // namespace

DEMO_SECTION("23 complex Bessel", Run);
