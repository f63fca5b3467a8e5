/*
 * Compares each kernel's result at a huge input stride with its result on the same values packed
 * at stride 1. The values are scattered over a reserved address range, and the output stays at
 * stride 1, so the two results can be compared element by element. Equality is exact because only
 * the addressing differs. If the reservation is refused, the test is skipped.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <vector>

#include "KernelTables.h"

// Strides whose doubled or row-multiplied value exceeds 32 bits: the composite
// kernels pass 2*istride to their halves and the row loops rows*istride to the
// single kernel. Only a few pages of a large reserved range are ever touched.
namespace {

// Owns one anonymous mapping, whose pages get memory only when first touched. data() is null when
// the reservation failed, so callers test it before use; its pointers die with the object.
class SparseRange {
public:
    explicit SparseRange(std::size_t elements) : bytes_(elements * sizeof(double))
    {
        void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        base_ = p == MAP_FAILED ? nullptr : static_cast<double*>(p);
    }
    ~SparseRange()
    {
        if (base_) munmap(base_, bytes_);
    }
    double* data() const { return base_; }

private:
    std::size_t bytes_;
    double* base_;
};

const sizenum kBig = 1 << 30;   // 2 * kBig no longer fits in sizenum

}  // namespace

TEST(LargeStrides, CompositeKernelsDoNotOverflowTheirSubStrides)
{
    const int lengths[] = {14, 18, 32};
    const fftk::CxKernel cx[] = {fft_14, fft_18, fft_32};
    const fftk::RealSingle re[] = {r2hc_14_single, r2hc_18_single, r2hc_32_single};
    // The longest length, 32, reaches element 31 * 2^30, hence the + 1; that is about 248 GiB of
    // addresses per array. The cast keeps the product out of 32-bit arithmetic.
    SparseRange xr(static_cast<std::size_t>(31) * kBig + 1), xi(static_cast<std::size_t>(31) * kBig + 1);
    if (!xr.data() || !xi.data()) GTEST_SKIP() << "cannot reserve the address range";
    std::mt19937_64 gen(17);
    for (int c = 0; c < 3; ++c) {
        const int n = lengths[c];
        auto ur = fftk::RandomValues(gen, n), ui = fftk::RandomValues(gen, n);
        for (int j = 0; j < n; ++j) {
            xr.data()[static_cast<std::ptrdiff_t>(j) * kBig] = ur[j];
            xi.data()[static_cast<std::ptrdiff_t>(j) * kBig] = ui[j];
        }
        std::vector<double> wr(n), wi(n), yr(n), yi(n), w(n), y(n);
        cx[c](ur.data(), ui.data(), wr.data(), wi.data(), 1, 1);
        cx[c](xr.data(), xi.data(), yr.data(), yi.data(), kBig, 1);
        EXPECT_EQ(yr, wr) << "N = " << n;
        EXPECT_EQ(yi, wi) << "N = " << n;
        re[c](ur.data(), w.data(), 1, 1);
        re[c](xr.data(), y.data(), kBig, 1);
        EXPECT_EQ(y, w) << "N = " << n;
    }
}

TEST(LargeStrides, RowLoopStepBeyond32Bits)
{
    // rows * istride = 4 * 2^29 = 2^31.
    const int n = 7, rows = 4;
    const sizenum is = 1 << 29;
    SparseRange x(static_cast<std::size_t>(rows) * n * is);
    if (!x.data()) GTEST_SKIP() << "cannot reserve the address range";
    std::mt19937_64 gen(23);
    std::vector<double> y(static_cast<std::size_t>(rows) * n), want(y.size());
    for (int i = 0; i < rows; ++i) {
        auto row = fftk::RandomValues(gen, n);
        // The index is widened before the multiplication by is: the last one, (3 + 6 * 4) * 2^29,
        // is far beyond 32 bits.
        for (int k = 0; k < n; ++k) x.data()[(static_cast<std::ptrdiff_t>(i) + k * rows) * is] = row[k];
        r2hc_7_single(row.data(), want.data() + i * n, 1, 1);
    }
    r2hc_7(x.data(), y.data(), is, 1, rows);
    EXPECT_EQ(y, want);
}
