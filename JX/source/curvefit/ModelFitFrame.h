// What the exponential, power, logarithmic and Gaussian-peak entry points share:
// the size checks, the optional initial coefficients with their +20010 warning and
// scratch targets for scalar outputs the host did not give.
#pragma once
#include "JX/source/curvefit/CFFrame.h"

namespace jxcf {

// x holds n = count(x) values, y the same, the weights none or n.
template <class Block>
inline bool SamplesFit(Block** yH, Block** xH, Block** weightH)
{
    const int32 n = jx::Count(xH);
    return jx::Count(yH) == n && (jx::Count(weightH) == 0 || jx::Count(weightH) == n);
}

// The initial coefficients are used when at least `want` are given (the first
// `want` of them); any count other than 0 and `want` earns the warning.
struct Initial {
    floatnum* coef;
    bool warn;
};
template <class Block>
inline Initial InitialCoef(Block** h, int32 want)
{
    const int32 m = jx::Count(h);
    return {m >= want ? jx::Data(h) : nullptr, m != 0 && m != want};
}
// The warning replaces only a clean result.
inline errnum WithWarning(errnum e, const Initial& init)
{
    return e == 0 && init.warn ? kx::kInitCoefSizeWarn : e;
}

// A scalar output the caller left null gets a scratch target, so cores may write.
template <class T>
inline T* Or(T* p, T& scratch)
{
    return p ? p : &scratch;
}

}  // namespace jxcf
