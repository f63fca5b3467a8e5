// Chirp-Z entry points: the output is emptied on every negative result.
#include <cstdint>

#include "JX/source/transform/FrontEnd.h"
#include "kestrel/transform.h"
#include "transform/Transform.h"

namespace {

// Errors travel in err: the first failure skips the later steps yet still reaches the one exit
// that frees the copy. A and W are dereferenced only in the core call, so a refused input never
// touches them.
template <class In, class Core>
errnum Forward(In** xH, complexnum* A, complexnum* W, sizenum samples, intnum algorithm, CxNum1DH yH, Core core)
{
    const int32 n = jx::Count(xH);
    errnum err = 0;
    if (n < 1) err = kx::kEmptyArrayErr;
    else if (algorithm != 0 && algorithm != 1) err = kx::kSelectorErr;
    // With n = 8, samples = 0 yields 8 outputs and samples = 3 yields 3; an empty input leaves 0
    // here, but err already blocks the resize.
    if (samples < 1) samples = n;
    jx::Elem<In>* copy = nullptr;  // an input that is also the output
    if (err == 0 && jxt::SameHandle(xH, yH)) err = jxt::PaddedCopy(jx::Data(xH), n, n, &copy);
    // Must follow the copy: a shared handle resized from 8 to 3 elements would lose input the core
    // still reads.
    if (err == 0) err = jx::ResizeErr(jx::SetSize(yH, samples));
    if (err == 0) err = core(copy ? copy : jx::Data(xH), n, algorithm, *A, *W, jx::Data(yH), samples);
    FreeScratch(copy);
    if (err < 0) jx::Empty(yH);
    return err;
}

}  // namespace

errnum ChirpZT_head(FlNum1DH xH, complexnum* A, complexnum* W, sizenum samples, intnum algorithm, CxNum1DH yH)
{
    return Forward(xH, A, W, samples, algorithm, yH, qxChirpZT);
}

errnum CxChirpZT_head(CxNum1DH xH, complexnum* A, complexnum* W, sizenum samples, intnum algorithm, CxNum1DH yH)
{
    return Forward(xH, A, W, samples, algorithm, yH, qxCxChirpZT);
}

errnum InvChirpZT_head(CxNum1DH xH, complexnum* A, complexnum* W, sizenum n, CxNum1DH yH)
{
    const int32 m = jx::Count(xH);
    errnum err = 0;
    if (m < 1) err = kx::kEmptyArrayErr;
    if (n < 1) n = m;
    // Checked after the default: m = 8 with n = 0 becomes 8 and passes, while n = 9 is refused
    // before yH is resized.
    if (err == 0 && m < n) err = kx::kInconsistentSizesErr;
    complexnum* copy = nullptr;  // the core reads all m samples after the output's resize
    if (err == 0 && jxt::SameHandle(xH, yH)) err = jxt::PaddedCopy(jx::Data(xH), m, m, &copy);
    if (err == 0) err = jx::ResizeErr(jx::SetSize(yH, n));
    if (err == 0) err = qxInvChirpZT(copy ? copy : jx::Data(xH), m, *A, *W, jx::Data(yH), n);
    FreeScratch(copy);
    // A positive result is returned with the output kept.
    if (err < 0) jx::Empty(yH);
    return err;
}
