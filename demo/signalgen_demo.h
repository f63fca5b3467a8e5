// The demonstration's test signal, made with the library's own generators.
#pragma once
#include "kestrel/signalgen.h"

#include "Demo.h"
#include "quillon_host.h"

namespace demo {

// cos(2 pi 20 t/n) + 0.5 sin(2 pi 45 t/n) + Gaussian noise of sigma 0.2, seed 7.
inline FlNum1DH TestSignal(void* lib, int32 n)
{
    auto sine = Entry<decltype(&SineWaveEKP)>(lib, "SineWaveEKP");
    auto gauss = Entry<decltype(&Gauss)>(lib, "Gauss");
    auto x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    auto part = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    sizenum len = n;
    errnum err;
    floatnum amp = 1, f = 20.0 / n, phase = 90;  // a cosine
    sine(x, &len, &amp, &f, &phase, &err);
    amp = 0.5, f = 45.0 / n, phase = 0;
    sine(part, &len, &amp, &f, &phase, &err);
    for (int32 t = 0; t < n; ++t) (*x)->elt[t] += (*part)->elt[t];
    RNGState st{0, 0, 0};
    gaussDevState g{0, 0.0};
    floatnum sd = 0.2;
    intnum seed = 7;
    gauss(part, &len, &sd, &seed, &err, &st, &g);
    for (int32 t = 0; t < n; ++t) (*x)->elt[t] += (*part)->elt[t];
    qhFreeArray(part);
    return x;
}

}  // namespace demo
