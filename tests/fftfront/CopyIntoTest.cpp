// The front ends' copy of a host array into scratch: the same bytes wherever the
// destination lies against the source modulo 4 KiB (CopyInto takes its own loop just
// past the source, memcpy elsewhere), nothing written past the count, PadInto's zeros.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "JX/source/transform/FrontEnd.h"

namespace {

// Destinations this many bytes past the source modulo 4 KiB: memcpy's slow window
// (1-31), its edges, and ordinary distances.
const int kPast[] = {0, 1, 8, 15, 16, 24, 31, 32, 40, 56, 63, 64, 520, 4088};

TEST(CopyInto, SameBytesAtEveryDistanceAndNothingPastTheCount)
{
    // Around the sizes where CopyInto takes its own loop (over 2112 bytes, under 512 KiB).
    const size_t kCounts[] = {0, 1, 15, 16, 17, 255, 2112, 2113, 16 * 1024 + 7, 512 * 1024 - 1, 512 * 1024};
    std::vector<unsigned char> buf(2 * 512 * 1024 + 3 * 4096 + 64);
    unsigned char* src = buf.data() + 3;
    for (size_t count : kCounts)
        for (int past : kPast) {
            for (size_t k = 0; k < count; ++k) src[k] = static_cast<unsigned char>(k * 37 + 11);
            // dst at the next 4 KiB step past the source's end, plus `past` bytes.
            unsigned char* dst = src + (count + 4095) / 4096 * 4096 + 4096 + past;
            const size_t room = static_cast<size_t>(buf.data() + buf.size() - dst);
            ASSERT_GE(room, count + 16);
            std::memset(dst, 0xA5, count + 16);
            jxt::CopyInto(src, static_cast<int64_t>(count), dst);
            EXPECT_EQ(std::memcmp(dst, src, count), 0) << "count " << count << ", past " << past;
            for (size_t k = count; k < count + 16; ++k) EXPECT_EQ(dst[k], 0xA5) << "count " << count << ", past " << past;
            // The loop itself, at every count (CopyInto takes it only at some).
            std::memset(dst, 0xA5, count + 16);
            jxt::CopyChunks(src, static_cast<int64_t>(count), dst);
            EXPECT_EQ(std::memcmp(dst, src, count), 0) << "chunks, count " << count << ", past " << past;
            for (size_t k = count; k < count + 16; ++k) EXPECT_EQ(dst[k], 0xA5) << "chunks, count " << count;
        }
}

TEST(CopyInto, PadIntoKeepsComplexValuesBitForBitThenZeros)
{
    const int64_t n = 1024, avail = 1000;
    std::vector<complexnum> buf(3 * n + 512);
    // The source as a host's array lies, 8 bytes past a 16-byte boundary.
    complexnum* x = reinterpret_cast<complexnum*>(reinterpret_cast<char*>(buf.data()) + 8);
    for (int64_t k = 0; k < avail; ++k) x[k] = complexnum{k - 0.1 * k * k, -1.0 / (k + 1)};
    x[3].re = -0.0;
    std::memset(&x[5].im, 0xFF, sizeof(double));  // a NaN with every payload bit set
    for (int past : {8, 24, 64}) {
        complexnum* dst = reinterpret_cast<complexnum*>(reinterpret_cast<char*>(x) + 4 * 4096 + past);
        std::memset(static_cast<void*>(dst), 0x5A, n * sizeof(complexnum));
        jxt::PadInto(x, avail, n, dst);
        EXPECT_EQ(std::memcmp(dst, x, avail * sizeof(complexnum)), 0) << "past " << past;
        for (int64_t k = avail; k < n; ++k) {
            EXPECT_EQ(std::memcmp(&dst[k], "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", sizeof(complexnum)), 0)
                << "past " << past << ", k " << k;
        }
    }
}

}  // namespace
