// Periodic random noise: one cosine of amplitude A at every DFT frequency strictly
// between DC and Nyquist, each with a random phase, so the sequence repeats every
// n samples.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "signalGen/RandomStream.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

errnum qxPeriodNoise(sizenum sample, floatnum amplitude, intnum seed, floatnum* noise, intnum* x_seed,
                     intnum* y_seed, intnum* z_seed)
{
    if (sample < 1) return kx::kEmptyArrayErr;
    const sizenum n = sample;
    floatnum* re = nullptr;
    if (ZEBAllocateMem(&re, 2 * static_cast<size_t>(n) * sizeof(floatnum)) != 0) return kx::kOutOfMemoryErr;
    floatnum* im = re + n;
    kxsg::Stream r(x_seed, y_seed, z_seed);
    r.Reseed(seed);

    sizenum h;
    if (n % 2 == 0) {
        h = n / 2 - 1;
        re[n / 2] = 0.0;
        im[n / 2] = 0.0;
    } else {
        h = (n - 1) / 2;
    }
    re[0] = 0.0;
    im[0] = 0.0;
    const double M = (n * amplitude) / 2.0;
    for (sizenum k = 1; k <= h; ++k) {
        const double phi = r.Int();  // an integer number of radians
        re[k] = re[n - k] = std::cos(phi) * M;
        im[k] = std::sin(phi) * M;
        im[n - k] = -im[k];
    }
    const errnum err = qxInvReFFT(re, im, n);
    std::memcpy(noise, re, static_cast<size_t>(n) * sizeof(floatnum));
    ZEBDisposeMem(re);
    return err;
}
