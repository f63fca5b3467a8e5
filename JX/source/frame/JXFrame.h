// Shared steps of every exported wrapper: reading host arrays, sizing and emptying
// outputs through the host, NaN scalars, code combining.
#pragma once
#include <cstdint>
#include <type_traits>

#include "kestrel/types.h"
#include "mac/loadjxfunction/LoadJXFunction.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"

namespace jx {

template <class T>
struct HostTypeCode;
template <> struct HostTypeCode<floatnum> { static constexpr int32 value = kHostTypeDouble; };
template <> struct HostTypeCode<complexnum> { static constexpr int32 value = kHostTypeComplexDouble; };
template <> struct HostTypeCode<int32> { static constexpr int32 value = kHostTypeInt32; };
template <> struct HostTypeCode<uint32_t> { static constexpr int32 value = kHostTypeUInt32; };
template <> struct HostTypeCode<uint8_t> { static constexpr int32 value = kHostTypeUInt8; };

template <class Block>
using Elem = typename std::remove_extent<decltype(Block::elt)>::type;

// Blocks with a `cols` member are two-dimensional.
template <class Block, class = void>
struct IsTwoD : std::false_type {};
template <class Block>
struct IsTwoD<Block, std::void_t<decltype(Block::cols)>> : std::true_type {};

// --- inputs -------------------------------------------------------------
// A null handle or block reads as an empty array.
template <class Block>
inline int32 Count(Block** h)
{
    return (h && *h) ? (*h)->dimSize : 0;
}
template <class Block>
inline int32 Rows(Block** h)
{
    return (h && *h) ? (*h)->rows : 0;
}
template <class Block>
inline int32 Cols(Block** h)
{
    return (h && *h) ? (*h)->cols : 0;
}
// rows*cols in 64 bits; negative size words count as empty.
template <class Block>
inline int64_t Elements2D(Block** h)
{
    int64_t r = Rows(h), c = Cols(h);
    return (r > 0 && c > 0) ? r * c : 0;
}
template <class Block>
inline Elem<Block>* Data(Block** h)
{
    return (h && *h) ? (*h)->elt : nullptr;
}

// True when an output handle is also an input: resizing it would move or shrink the
// input under the routine that reads it.
template <class A, class B>
inline bool SameHandle(A** a, B** b)
{
    return a && static_cast<const void*>(a) == static_cast<const void*>(b);
}

// --- outputs ------------------------------------------------------------
// Resizes a 1-D output to n elements and writes its size word. Returns 0, or the
// host's nonzero code (kHostBindFailed when no host could be bound).
template <class Block>
inline int32 SetSize(Block** h, int64_t n)
{
    static_assert(!IsTwoD<Block>::value, "use SetSize2D");
    if (!h || n < 0 || !kx::FitsInt32(n)) return kx::kOutOfMemoryErr;
    int32 rc = kx::HostArraySetSize(HostTypeCode<Elem<Block>>::value, 1, &h, static_cast<int32>(n));
    if (rc != 0) return rc;
    if (!*h) return kx::kOutOfMemoryErr;
    (*h)->dimSize = static_cast<int32>(n);
    return 0;
}

template <class Block>
inline int32 SetSize2D(Block** h, int64_t rows, int64_t cols)
{
    static_assert(IsTwoD<Block>::value, "use SetSize");
    if (!h || rows < 0 || cols < 0 || !kx::FitsInt32(rows) || !kx::FitsInt32(cols) ||
        !kx::FitsInt32(rows * cols))
        return kx::kOutOfMemoryErr;
    int32 rc = kx::HostArraySetSize(HostTypeCode<Elem<Block>>::value, 2, &h, static_cast<int32>(rows * cols));
    if (rc != 0) return rc;
    if (!*h) return kx::kOutOfMemoryErr;
    (*h)->rows = static_cast<int32>(rows);
    (*h)->cols = static_cast<int32>(cols);
    return 0;
}

// Empties an output: resize to 0 elements, then zero the size words whatever the
// host answered.
template <class Block>
inline void Empty(Block** h)
{
    if (!h) return;
    constexpr bool twoD = IsTwoD<Block>::value;
    kx::HostArraySetSize(HostTypeCode<Elem<Block>>::value, twoD ? 2 : 1, &h, 0);
    if (!*h) return;
    if constexpr (twoD) {
        (*h)->rows = 0;
        (*h)->cols = 0;
    } else {
        (*h)->dimSize = 0;
    }
}

template <class... Blocks>
inline void EmptyAll(Blocks**... hs)
{
    (Empty(hs), ...);
}

inline void SetNaN() {}
template <class... Rest>
inline void SetNaN(floatnum* p, Rest*... rest);
// A complex scalar output: both parts NaN.
template <class... Rest>
inline void SetNaN(complexnum* p, Rest*... rest)
{
    if (p) *p = complexnum{iDNaN.d, iDNaN.d};
    SetNaN(rest...);
}
template <class... Rest>
inline void SetNaN(floatnum* p, Rest*... rest)
{
    if (p) *p = iDNaN.d;
    SetNaN(rest...);
}

// Host code -> library code for a failed resize.
inline errnum ResizeErr(int32 hostCode) { return hostCode == 0 ? 0 : kx::kOutOfMemoryErr; }

}  // namespace jx
