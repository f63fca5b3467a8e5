// Host entry points of the complex Bessel, Hankel, spherical Bessel and Airy
// functions: scalar pointers dereferenced, the value in a caller cell, no lock.
#include "kestrel/specialfunc.h"
#include "specialFunc/ComplexBesselAPI.h"
#include "utility/ErrorCodes.h"

errnum JX_CxBesselJr(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _jr)
{
    // The host gives the order before the argument, while the core takes the argument first, still
    // as a pointer, with order and scale by value.
    return qxCxBesJ(_x, *_nu, *_scale, _jr);
}

errnum JX_CxBesselYr(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _yr)
{
    return qxCxBesY(_x, *_nu, *_scale, _yr);
}

errnum JX_CxBesselHr(floatnum* _nu, complexnum* _x, intnum* _kind, intnum* _scale, complexnum* _hr)
{
    // The kind goes to the core as given, without the selector check that JX_CxAiry makes.
    return qxCxBesH(_x, *_nu, *_kind, *_scale, _hr);
}

errnum JX_CxBesselKr(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _kr)
{
    return qxCxBesK(_x, *_nu, *_scale, _kr);
}

errnum JX_CxBesselIr(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _ys)
{
    return qxCxBesI(_x, *_nu, *_scale, _ys);
}

errnum JX_CxBesselJs(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _js)
{
    return qxCxBesJs(_x, *_nu, *_scale, _js);
}

errnum JX_CxBesselYs(floatnum* _nu, complexnum* _x, intnum* _scale, complexnum* _ys)
{
    return qxCxBesYs(_x, *_nu, *_scale, _ys);
}

errnum JX_CxBesselHs(floatnum* _nu, complexnum* _x, intnum* _kind, intnum* _scale, complexnum* _hs)
{
    return qxCxBesHs(_x, *_nu, *_kind, *_scale, _hs);
}

// One kind covers two cores that each take 0 or 1: kinds 1 and 2 go to qxCxAiry as 0 and 1, kinds
// 3 and 4 to qxCxBiry as 0 and 1. Kind 4 thus calls qxCxBiry with 1.
errnum JX_CxAiry(complexnum* _x, intnum* _kind, intnum* _scale, complexnum* _airy)
{
    switch (*_kind) {
        case 1:
        case 2: return qxCxAiry(_x, *_kind - 1, *_scale, _airy);
        case 3:
        case 4: return qxCxBiry(_x, *_kind - 3, *_scale, _airy);
        // _airy is not written on this path.
        default: return kx::kSelectorErr;
    }
}
