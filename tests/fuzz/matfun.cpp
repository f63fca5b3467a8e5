// Matrix functions: exponential, logarithm, square root and integer power. Matrices the
// call rewrites in place are inputs; the logarithm and the square root may be handed
// the input's own handle as their complex output.
#include "Fuzz.h"
#include "kestrel/linalg.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// The logarithm may take a hundred Schur square roots: orders stay at 64.
constexpr int64_t kElems = 1 << 12;
constexpr int32_t kSide = 64;

}  // namespace

KFUZZ_REGISTER(
    {"MatrixExp_head", ENTRY(auto a = c.In2D<FlNum2D>(kElems, kSide); errnum e;
                             c.Run([&] { return Worst(MatrixExp_head(a, &e), e); });)},
    {"CxMatrixExp_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kElems, kSide); errnum e;
                               c.Run([&] { return Worst(CxMatrixExp_head(a, &e), e); });)},
    {"MatrixLn_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kElems, kSide);
           auto l = c.Out2D<CxFlNum2D>(c.in().Bool() ? reinterpret_cast<CxFlNum2DH>(a) : nullptr); errnum e;
           c.Run([&] { return Worst(MatrixLn_head(a, l, &e), e); });)},
    {"CxMatrixLn_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kElems, kSide); errnum e;
                              c.Run([&] { return Worst(CxMatrixLn_head(a, &e), e); });)},
    {"MatrixSqrtH",
     ENTRY(auto a = c.In2D<FlNum2D>(kElems, kSide);
           auto r = c.Out2D<CxFlNum2D>(c.in().Bool() ? reinterpret_cast<CxFlNum2DH>(a) : nullptr);
           c.Run([&] { return MatrixSqrtH(a, r); });)},
    {"MatrixSqrt_head", ENTRY(auto a = c.In2D<FlNum2D>(kElems, kSide); errnum e;
                              c.Run([&] { return Worst(MatrixSqrt_head(a, &e), e); });)},
    {"CxMatrixSqrt_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kElems, kSide); errnum e;
                                c.Run([&] { return Worst(CxMatrixSqrt_head(a, &e), e); });)},
    {"MatrixPower_head", ENTRY(auto a = c.In2D<FlNum2D>(kElems, kSide); intnum p = c.in().Int();
                               c.Run([&] { return MatrixPower_head(a, p); });)},
    {"CxMatrixPower_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kElems, kSide); intnum p = c.in().Int();
                                 c.Run([&] { return CxMatrixPower_head(a, p); });)});
