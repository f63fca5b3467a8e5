// Machine constants of the complex Bessel engine and the accuracy and range
// parameters every driver of the engine derives from them.
#pragma once
#include "kestrel/types.h"

extern "C" {
// Entry i of the integer table (1 ... 16); -1 outside.
int32 qxI1mach_(const int32* i__);
// Entry i of the double table (1 ... 5); NaN outside.
double qxD1mach_(const int32* i__);
}

namespace kx {
namespace amos {

struct Limits {
    double tol;   // relative accuracy aimed at
    double elim;  // exp(-elim), exp(elim): underflow and overflow limits of scaled values
    double alim;  // above alim (one precision inside elim) values are carried scaled
    double dig;   // decimal digits of the double format, at most 18
    double rl;    // smallest |z| for the large-argument expansion of I
    double fnul;  // smallest order for the uniform expansions
    double lim;   // range limit of |z| and the order (the integer bound governs)
};

// Derived from qxI1mach_ and qxD1mach_ on every call, as the drivers do.
Limits DeriveLimits();

}  // namespace amos
}  // namespace kx
