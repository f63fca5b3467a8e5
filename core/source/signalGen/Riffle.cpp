// Riffles: for each position in order, swap with a partner drawn from the whole
// array (not only the part not yet visited, so the permutation is biased).
#include <cmath>
#include <utility>

#include "signalGen/RandomStream.h"
#include "utility/ErrorCodes.h"

namespace {

template <class T>
errnum Riffle(sizenum n, intnum theSeed, T* riffle, intnum* x_seed, intnum* y_seed, intnum* z_seed,
              sizenum* idx)
{
    if (n < 1) return kx::kEmptyArrayErr;
    kxsg::Stream r(x_seed, y_seed, z_seed);
    r.Reseed(theSeed);
    if (idx)
        for (sizenum i = 0; i < n; ++i) idx[i] = i;
    const double dn = n;
    for (sizenum i = 0; i < n; ++i) {
        const sizenum j = static_cast<sizenum>(std::floor(dn * r.U()));
        std::swap(riffle[i], riffle[j]);
        if (idx) std::swap(idx[i], idx[j]);
    }
    return 0;
}

}  // namespace

errnum qxRiffleArrayDBL(sizenum n, intnum theSeed, floatnum* riffle, intnum* x_seed, intnum* y_seed, intnum* z_seed,
                        sizenum* riffleIndx)
{
    return Riffle(n, theSeed, riffle, x_seed, y_seed, z_seed, riffleIndx);
}

errnum qxRiffleArrayCDB(sizenum n, intnum theSeed, complexnum* riffle, intnum* x_seed, intnum* y_seed,
                        intnum* z_seed, sizenum* riffleIndx)
{
    return Riffle(n, theSeed, riffle, x_seed, y_seed, z_seed, riffleIndx);
}

errnum qxRiffleArrayInt(sizenum n, intnum theSeed, intnum* riffle, intnum* x_seed, intnum* y_seed, intnum* z_seed,
                        sizenum* riffleIndx)
{
    return Riffle(n, theSeed, riffle, x_seed, y_seed, z_seed, riffleIndx);
}

errnum qxRiffleIntNum(sizenum n, intnum theSeed, intnum* riffle, intnum* x_seed, intnum* y_seed, intnum* z_seed)
{
    if (n < 1) return kx::kEmptyArrayErr;
    for (sizenum i = 0; i < n; ++i) riffle[i] = i;
    return Riffle<intnum>(n, theSeed, riffle, x_seed, y_seed, z_seed, nullptr);
}
