// Complex arithmetic of the linear-algebra loops, in one fixed order of operations.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kestrel/types.h"

namespace kxla {
// Small inline operations that let one template body serve both real and complex elements.
inline complexnum Mul(complexnum a, complexnum b)
{
    return complexnum{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline complexnum Add(complexnum a, complexnum b) { return complexnum{a.re + b.re, a.im + b.im}; }
inline complexnum Conj(complexnum a) { return complexnum{a.re, -a.im}; }
// The pointer argument is not read; its type alone selects the overload, so a template can pass a
// T* and get the zero of T.
inline floatnum Zero(floatnum*) { return 0.0; }
inline complexnum Zero(complexnum*) { return complexnum{0.0, 0.0}; }
inline floatnum One(floatnum*) { return 1.0; }
inline complexnum One(complexnum*) { return complexnum{1.0, 0.0}; }
inline floatnum Mul(floatnum a, floatnum b) { return a * b; }
inline floatnum Add(floatnum a, floatnum b) { return a + b; }
}  // namespace kxla
