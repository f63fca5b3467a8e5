// A complex value held in two locals, for kernels written in complex notation.
#pragma once
#include "yvfft/yvfft_kernels.h"

struct YVCx {
    floatnum r, i;
};

inline YVCx operator+(YVCx a, YVCx b) { return {a.r + b.r, a.i + b.i}; }
inline YVCx operator-(YVCx a, YVCx b) { return {a.r - b.r, a.i - b.i}; }
inline YVCx operator*(floatnum c, YVCx a) { return {c * a.r, c * a.i}; }
inline YVCx TimesI(YVCx a) { return {-a.i, a.r}; }        // i*a
inline YVCx TimesMinusI(YVCx a) { return {a.i, -a.r}; }   // -i*a

inline YVCx YVLoad(const floatnum* re, const floatnum* im, std::ptrdiff_t at) { return {re[at], im[at]}; }
inline void YVStore(floatnum* re, floatnum* im, std::ptrdiff_t at, YVCx v)
{
    re[at] = v.r;
    im[at] = v.i;
}
