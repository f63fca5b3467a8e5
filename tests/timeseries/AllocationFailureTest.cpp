// Workspaces and plans refused one at a time: every call reports -20001, the 1-D
// cores write nothing, every plan goes back to the cache and (in the sanitizer
// build) no block is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "Fixtures.h"
#include "timeSeries/TimeSeries.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

namespace {

using namespace tst;

// Refuses the k-th allocation for k = 1, 2, ... until the call succeeds, first
// through the library allocator (workspaces), then through the FFT engine's own
// hook (plans and prime-step scratch); `run` returns the code, `untouched` whether
// the output is as the failure should leave it.
void EveryAllocationRefused(const char* what, const std::function<errnum()>& run,
                            const std::function<bool()>& untouched)
{
    for (int engine = 0; engine < 2; ++engine) {
        auto inject = [engine](int k) { engine ? kx::InjectAllocFailure(k) : kx::InjectAllocFailure(k); };
        int k = 1;
        for (; k < 100; ++k) {
            inject(k);
            const errnum err = run();
            inject(0);
            if (err == 0) break;
            EXPECT_EQ(err, -20001) << what << ", allocation " << k << (engine ? " of the engine" : "");
            EXPECT_TRUE(untouched()) << what << ", allocation " << k << (engine ? " of the engine" : "");
            EXPECT_EQ(yvfft_CacheHead(), nullptr) << what << ", allocation " << k;
        }
        EXPECT_LT(k, 100) << what << " never succeeded";
    }
}

TEST(AllocationFailure, OneDimensionalCores)
{
    // 61 + 37 - 1 = 97 pads to 98; 1000 + 7 - 1 = 1006 pads to 1008.
    for (auto [nx, ny] : {std::pair{61, 37}, {1000, 7}}) {
        const std::vector<double> x = RealPart(SignalX(nx)), y = RealPart(SignalY(ny));
        const std::vector<complexnum> cx = SignalX(nx), cy = SignalY(ny);
        std::vector<double> z;
        std::vector<complexnum> cz;
        auto reset = [&] {
            z.assign(std::max(nx + ny - 1, 2 * nx - 1), 7.0);  // room for the autocorrelation too
            cz.assign(nx + ny - 1, complexnum{7, 7});
        };
        auto realUntouched = [&] { return z[0] == 7.0 && z[nx + ny - 2] == 7.0; };
        auto cxUntouched = [&] { return cz[0].re == 7.0 && cz.back().im == 7.0; };
        EveryAllocationRefused("qxConvolve", [&] { reset(); return qxConvolve(x.data(), nx, y.data(), ny, 1, z.data()); },
                               realUntouched);
        EveryAllocationRefused("qxCorrelate", [&] { reset(); return qxCorrelate(x.data(), nx, y.data(), ny, 1, z.data(), 0); },
                               realUntouched);
        EveryAllocationRefused("qxCorrelate, same array",
                               [&] { reset(); return qxCorrelate(x.data(), nx, x.data(), nx, 1, z.data(), 0); },
                               [&] { return z[0] == 7.0; });
        for (int domain = 0; domain < 2; ++domain) {
            EveryAllocationRefused("qxCxConvolve",
                                   [&] { reset(); return qxCxConvolve(cx.data(), nx, cy.data(), ny, cz.data(), domain); },
                                   cxUntouched);
            EveryAllocationRefused(
                "qxCxCorrelation",
                [&] { reset(); return qxCxCorrelation(cx.data(), nx, cy.data(), ny, cz.data(), domain, 1); }, cxUntouched);
        }
    }
}

TEST(AllocationFailure, TwoDimensionalCoresAndEntryPoints)
{
    // 5 x 7 with 3 x 5: a 7 x 11 FFT (prime lengths); sizes 1 and 2 add the full-result workspace.
    const std::vector<double> x = RealPart(MatrixA(5, 7)), y = RealPart(MatrixB(3, 5));
    const std::vector<complexnum> cx = MatrixA(5, 7), cy = MatrixB(3, 5);
    std::vector<double> out(77);
    std::vector<complexnum> cout(77);
    auto any = [] { return true; };
    for (int domain = 0; domain < 2; ++domain)
        for (int size = 0; size < 3; ++size) {
            if (domain == 0 && size == 0) continue;  // allocates nothing
            EveryAllocationRefused("qxConvolve_2D",
                                   [&] { return qxConvolve_2D(x.data(), 5, 7, y.data(), 3, 5, out.data(), size, domain); }, any);
            EveryAllocationRefused(
                "qxCxConvolve_2D",
                [&] { return qxCxConvolve_2D(cx.data(), 5, 7, cy.data(), 3, 5, cout.data(), size, domain); }, any);
        }
    // A 53 x 4 result: 53 is a Rader prime, whose steps take scratch while transforming.
    const std::vector<double> tall = RealPart(MatrixA(50, 3));
    std::vector<double> tallOut(53 * 4);
    EveryAllocationRefused("qxConvolve_2D, Rader length",
                           [&] { return qxConvolve_2D(tall.data(), 50, 3, y.data(), 4, 2, tallOut.data(), 0, 1); }, any);
    EveryAllocationRefused("qxCorrelation_2D",
                           [&] { return qxCorrelation_2D(x.data(), 5, 7, y.data(), 3, 5, out.data(), 1); }, any);
    EveryAllocationRefused("qxCxCorrelation_2D",
                           [&] { return qxCxCorrelation_2D(cx.data(), 5, 7, cy.data(), 3, 5, cout.data(), 0); }, any);

    // The entry points empty their output on such a failure.
    kxtest::RealMatrix hx(5, 7, x), hy(3, 5, y), hout;
    EveryAllocationRefused("Convolve_2DH", [&] { return Convolve_2DH(hx, hy, hout, 1, 1); },
                           [&] { return hout.rows() == 0 && hout.cols() == 0; });
}

TEST(AllocationFailure, OneDimensionalEntryPoints)
{
    const std::vector<double> x = RealPart(SignalX(61)), y = RealPart(SignalY(37));
    kxtest::RealArray hx(x), hy(y), hc;
    errnum dsperr = 0;
    intnum domain = 1;
    EveryAllocationRefused("Convolution", [&] { Convolution(hx, hy, hc, &domain, &dsperr); return dsperr; },
                           [&] { return hc.size() == 0; });
    // AutoCorrelation80: its copy of the input, then the core's workspaces; the array
    // keeps 2n - 1 elements after a core failure.
    std::unique_ptr<kxtest::RealArray> ha;
    EveryAllocationRefused(
        "AutoCorrelation80",
        [&] {
            ha.reset(new kxtest::RealArray(x));
            AutoCorrelation80(*ha, 0, &dsperr);
            return dsperr;
        },
        [&] { return ha->size() == 61 || ha->size() == 121; });
    kxtest::CxArray cx(SignalX(61)), cy(SignalY(37)), cc;
    EveryAllocationRefused("CxConvolution", [&] { return CxConvolution(cx, cy, cc, 1, 1, 2); },
                           [&] { return cc.size() == 0; });
}

}  // namespace
