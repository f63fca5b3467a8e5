// The caller's three seeds seen as one stream of fractions, reseeded by the rule
// every generator shares: a seed input above 0 restarts the sequence.
#pragma once
#include "signalGen/SignalGen.h"

namespace kxsg {

struct Stream {
    intnum* x;
    intnum* y;
    intnum* z;

    Stream(intnum* xs, intnum* ys, intnum* zs) : x(xs), y(ys), z(zs) {}
    explicit Stream(RNGState* s) : x(&s->XSeed), y(&s->YSeed), z(&s->ZSeed) {}

    // Returns whether it reseeded.
    bool Reseed(intnum seed)
    {
        if (seed <= 0) return false;
        qxRandSeed(seed, x, y, z);
        return true;
    }
    double U() { return qxFractionRandNum(x, y, z); }
    intnum Int() { return qxRandNum(x, y, z); }
    // Three zero seeds stay zero and make every fraction 0.
    bool Dead() const { return *x == 0 && *y == 0 && *z == 0; }
};

}  // namespace kxsg
