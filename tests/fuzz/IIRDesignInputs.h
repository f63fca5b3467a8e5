// Inputs shared by the IIR design fuzz entries: orders, edges, types and structures.
#pragma once
#include <cmath>

#include "Fuzz.h"

namespace kfuzz_iird {
using kfuzz::Call;

// Orders a design can afford (a split band design finds roots twice per stage; a
// Bessel order past about 150 overflows and is refused before its eigenproblem), the
// invalid ones, and orders whose arrays would pass int32 (refused before sizing).
inline intnum Order(Call& c)
{
    const uint8_t k = c.in().U8();
    if ((k & 7) != 7) return c.in().Count(64);
    const intnum o = c.in().Int();
    return o > 4096 ? 2147483647 : o;
}

struct Edges {
    floatnum fs, fl, fh;
    explicit Edges(Call& c) : fs(c.in().Double()), fl(c.in().Double()), fh(c.in().Double())
    {
        if (c.in().Bool()) {
            fs = 1000.0;
            fl = std::fabs(std::fmod(fl, 500.0));
            fh = std::fabs(std::fmod(fh, 500.0));
        }
    }
};

inline intnum Type(Call& c)
{
    const uint8_t k = c.in().U8();
    return (k & 15) == 15 ? c.in().Int() : intnum(k % 6) - 1;
}

inline intnum Structure(Call& c)
{
    const uint8_t k = c.in().U8();
    return (k & 15) == 15 ? c.in().Int() : (k & 1);
}

}  // namespace kfuzz_iird
