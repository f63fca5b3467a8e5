// Every workspace, zero-filled copy and scratch array of the DCT/DST, Hilbert, Hartley
// and Zak entry points refused in turn through the library allocator's test hook:
// -20001, the output emptied, and the next call through the same slots succeeds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Inputs.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using kxtest::CxArray;
using kxtest::RealArray;
using kxtest::RealMatrix;

TEST(WorkspaceFailure, EachAllocationRefusedInTurn)
{
    // Lengths whose plans have only kernel radices, so that the transforms
    // themselves allocate nothing.
    RealArray x(rt::Signal(6));
    RealMatrix m(3, 4, rt::Matrix(3, 4));
    CxArray z(rt::CxSignal(24));
    struct Case {
        const char* what;
        int allocations;  // how many the call makes
        std::function<errnum()> call;
        std::function<bool()> emptied;
    };
    RealArray y;
    std::unique_ptr<RealArray> h;  // a fresh signal for each in-place call
    RealMatrix ym;
    CxArray yz;
    yvfft_table **s1 = nullptr, **s2 = nullptr;
    auto y0 = [&] { return y.size() == 0; };
    auto m0 = [&] { return ym.rows() == 0 && ym.cols() == 0; };
    const Case cases[] = {
        {"DCT_1DH", 1, [&] { return DCT_1DH(x, y, 0, &s1); }, y0},
        {"DCT_1DH padded (workspace, zero-filled copy)", 2, [&] { return DCT_1DH(x, y, 9, &s1); }, y0},
        {"InvDCT_1DH", 1, [&] { return InvDCT_1DH(x, y, &s1); }, y0},
        {"DST_1DH padded", 2, [&] { return DST_1DH(x, y, 10, &s1); }, y0},
        {"InvDST_1DH", 1, [&] { return InvDST_1DH(x, y, &s1); }, y0},
        {"DCT_2DH", 1, [&] { return DCT_2DH(m, ym, 0, 0, &s1, &s2); }, m0},
        {"DCT_2DH resized (copy, workspace)", 2, [&] { return DCT_2DH(m, ym, 5, 2, &s1, &s2); }, m0},
        {"DST_2DH resized", 2, [&] { return DST_2DH(m, ym, 2, 6, &s1, &s2); }, m0},
        {"InvDCT_2DH", 1, [&] { return InvDCT_2DH(m, ym, &s1, &s2); }, m0},
        {"InvDST_2DH", 1, [&] { return InvDST_2DH(m, ym, &s1, &s2); }, m0},
        {"FastHilbertTransformH", 1,
         [&] {
             h = std::make_unique<RealArray>(rt::Signal(6));
             return FastHilbertTransformH(*h, &s1);
         },
         [&] { return h->size() == 0; }},
        {"InvFHTH (scratch: emptied, unlike a plan failure)", 1,
         [&] {
             h = std::make_unique<RealArray>(rt::Signal(6));
             return InvFHTH(*h, &s1);
         },
         [&] { return h->size() == 0; }},
        {"CxDZTH", 1, [&] { return CxDZTH(z, 4, 6, 1, 8, yz, &s1); }, [&] { return yz.size() == 0; }},
        {"ReDZTH", 1, [&] { return ReDZTH(x, 2, 3, -1, 8, yz, &s1); }, [&] { return yz.size() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.call(), 0);  // plans built, slots filled
        for (int k = 1; k <= c.allocations; ++k) {
            SCOPED_TRACE(k);
            kx::InjectAllocFailure(k);
            EXPECT_EQ(c.call(), kx::kOutOfMemoryErr);
            kx::InjectAllocFailure(0);
            EXPECT_TRUE(c.emptied());
        }
        // No allocation past those: the next one to be refused is not reached.
        kx::InjectAllocFailure(c.allocations + 1);
        EXPECT_EQ(c.call(), 0);
        kx::InjectAllocFailure(0);
        EXPECT_FALSE(c.emptied());
    }
    qhRunCleanups();
}
