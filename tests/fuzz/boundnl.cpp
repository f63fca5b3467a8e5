// The host-driven Levenberg-Marquardt step: coefficients in and out, a square (or
// not) curvature, a right-hand side and a damping, the code through err.
#include "Fuzz.h"
#include "kestrel/curvefit.h"

KFUZZ_REGISTER({"GetNewCoef_head", [](kfuzz::Call& c) {
                    auto k = c.InOut1D<FlNum1D>(1 << 7);
                    auto a = c.In2D<FlNum2D>(1 << 12);
                    auto b = c.In1D<FlNum1D>(1 << 7);
                    floatnum lam = c.in().Double();
                    errnum e = 0;
                    c.Run([&] { return kfuzz::Worst(GetNewCoef_head(k, a, b, &lam, &e), e); });
                }});
