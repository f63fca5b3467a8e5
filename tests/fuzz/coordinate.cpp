// Coordinates: parallel runs of point coordinates in, as many out; rotation matrices
// and direction-cosine matrices in and out. Every output may be given as the same
// handle as an input or as another output.
#include "Fuzz.h"
#include "kestrel/coordinate.h"
#include "utility/ErrorCodes.h"

namespace {
using kfuzz::Call;

#define D c.in().Double()
#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// The points: three runs of decoded (often unequal) lengths. An empty first run and
// runs of unequal lengths are refused before any output is touched.
struct Points {
    explicit Points(Call& c) : x(c.In1D<FlNum1D>()), y(c.In1D<FlNum1D>()), z(c.In1D<FlNum1D>())
    {
        c.KeepsOutputsOn({kx::kEmptyArrayErr, kx::kInconsistentSizesErr});
    }
    FlNum1DH x, y, z;
};

// An output: fresh, or one of the given handles (an input, an earlier output).
FlNum1DH Out(Call& c, std::initializer_list<FlNum1DH> candidates)
{
    uint8_t k = c.in().U8();
    FlNum1DH alias = candidates.size() ? candidates.begin()[k % candidates.size()] : nullptr;
    return c.Out1D<FlNum1D>(alias);
}

// A small enumeration (conversion type, angle unit, rotation order, parameter type):
// mostly in range, else any value.
uint16_t Small16(Call& c, int range)
{
    uint8_t k = c.in().U8();
    return (k & 3) == 3 ? c.in().U16() : k % range;
}
intnum SmallInt(Call& c, int range)
{
    uint8_t k = c.in().U8();
    return (k & 3) == 3 ? c.in().Int() : k % range;
}

}  // namespace

KFUZZ_REGISTER(
    {"CoordConversion_head",
     ENTRY(Points p(c); uint16_t t = Small16(c, 8), u = Small16(c, 3); auto o1 = Out(c, {p.x, p.y, p.z});
           auto o2 = Out(c, {p.y, p.x, o1}); auto o3 = Out(c, {p.z, o1, o2});
           c.Run([&] { return CoordConversion_head(p.x, p.y, p.z, t, u, o1, o2, o3); });)},
    {"CoordRotation2D_head", ENTRY(Points p(c); floatnum th = D; auto o1 = Out(c, {p.x, p.y}); auto o2 = Out(c, {p.y, p.x, o1});
                                   c.Run([&] { return CoordRotation2D_head(p.x, p.y, th, o1, o2); });)},
    {"CoordRotationDirect_head",
     ENTRY(Points p(c); auto m = c.In2D<FlNum2D>(64); uint16_t t = Small16(c, 4); auto o1 = Out(c, {p.x, p.y, p.z});
           auto o2 = Out(c, {p.y, p.x, o1}); auto o3 = Out(c, {p.z, o1, o2});
           c.Run([&] { return CoordRotationDirect_head(p.x, p.y, p.z, m, t, o1, o2, o3); });)},
    {"CoordRotationEuler2011_head",
     ENTRY(Points p(c); floatnum a = D, b = D, g = D; intnum r = SmallInt(c, 14); auto o1 = Out(c, {p.x, p.y, p.z});
           auto o2 = Out(c, {p.y, p.x, o1}); auto o3 = Out(c, {p.z, o1, o2});
           c.Run([&] { return CoordRotationEuler2011_head(p.x, p.y, p.z, a, b, g, r, o1, o2, o3); });)},
    {"CoordRotationEuler_head",
     ENTRY(Points p(c); floatnum a = D, b = D, g = D; auto o1 = Out(c, {p.x, p.y, p.z}); auto o2 = Out(c, {p.y, p.x, o1});
           auto o3 = Out(c, {p.z, o1, o2}); c.Run([&] { return CoordRotationEuler_head(p.x, p.y, p.z, a, b, g, o1, o2, o3); });)},
    {"CartesianShift2D_head", ENTRY(Points p(c); floatnum dx = D, dy = D; auto o1 = Out(c, {p.x, p.y});
                                    auto o2 = Out(c, {p.y, p.x, o1});
                                    c.Run([&] { return CartesianShift2D_head(p.x, p.y, dx, dy, o1, o2); });)},
    {"CartesianShift3D_head",
     ENTRY(Points p(c); floatnum dx = D, dy = D, dz = D; auto o1 = Out(c, {p.x, p.y, p.z}); auto o2 = Out(c, {p.y, p.x, o1});
           auto o3 = Out(c, {p.z, o1, o2}); c.Run([&] { return CartesianShift3D_head(p.x, p.y, p.z, dx, dy, dz, o1, o2, o3); });)},
    {"Euler2Direction2011_head", ENTRY(floatnum a = D, b = D, g = D; intnum r = SmallInt(c, 14); auto m = c.Out2D<FlNum2D>();
                                       c.Run([&] { return Euler2Direction2011_head(a, b, g, r, m); });)},
    {"Euler2Direction_head", ENTRY(floatnum a = D, b = D, g = D; auto m = c.Out2D<FlNum2D>();
                                   c.Run([&] { return Euler2Direction_head(a, b, g, m); });)},
    {"Direction2Euler2011_head", ENTRY(auto m = c.In2D<FlNum2D>(64); intnum r = SmallInt(c, 14); floatnum a, b, g;
                                       c.Run([&] { return Direction2Euler2011_head(m, r, &a, &b, &g); });)},
    {"Direction2Euler_head", ENTRY(auto m = c.In2D<FlNum2D>(64); floatnum a, b, g;
                                   c.Run([&] { return Direction2Euler_head(m, &a, &b, &g); });)});
