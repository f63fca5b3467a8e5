// Host arrays for tests, made and freed through the stand-in host.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "kestrel/types.h"
#include "quillon_host.h"

namespace kxtest {

// Owning wrappers that let tests build host arrays from C++ values and read results back. TypeCode
// turns an element type into the number given to the host's create call, and a wrapper then holds
// its handle until the destructor frees it. The implicit conversion to Block** lets a wrapper go
// straight into an entry point. Sizes and elements are read through the handle on each access, so
// after a call they show what the callee left there.
template <class T> struct TypeCode;
template <> struct TypeCode<double> { static constexpr int32_t value = 10; };
template <> struct TypeCode<complexnum> { static constexpr int32_t value = 13; };
template <> struct TypeCode<int32_t> { static constexpr int32_t value = 3; };
template <> struct TypeCode<uint32_t> { static constexpr int32_t value = 7; };
template <> struct TypeCode<uint8_t> { static constexpr int32_t value = 5; };

// A 1-D host array of Block (FlNum1D, CxFlNum1D, Int1D ...).
template <class Block>
class Array1D {
public:
    using T = typename std::remove_extent<decltype(Block::elt)>::type;
    Array1D() : h_(static_cast<Block**>(qhNewArray1D(TypeCode<T>::value, 0))) {}
    Array1D(std::initializer_list<T> v) : Array1D(std::vector<T>(v)) {}
    explicit Array1D(const std::vector<T>& v)
        : h_(static_cast<Block**>(qhNewArray1D(TypeCode<T>::value, static_cast<int32_t>(v.size()))))
    {
        for (size_t i = 0; i < v.size(); ++i) (*h_)->elt[i] = v[i];
    }
    ~Array1D() { qhFreeArray(h_); }
    // A copy would hold the same handle, and both destructors would free it.
    Array1D(const Array1D&) = delete;
    Array1D& operator=(const Array1D&) = delete;

    Block** handle() const { return h_; }
    operator Block**() const { return h_; }
    int32_t size() const { return (*h_)->dimSize; }
    // The pointer goes stale if the host moves the block, so fetch it again after a call that may
    // resize.
    T* data() const { return (*h_)->elt; }
    T operator[](size_t i) const { return (*h_)->elt[i]; }
    std::vector<T> values() const { return std::vector<T>(data(), data() + size()); }

private:
    Block** h_;
};

// A 2-D host array, row-major.
template <class Block>
class Array2D {
public:
    using T = typename std::remove_extent<decltype(Block::elt)>::type;
    Array2D(int32_t rows = 0, int32_t cols = 0)
        : h_(static_cast<Block**>(qhNewArray2D(TypeCode<T>::value, rows, cols))) {}
    Array2D(int32_t rows, int32_t cols, const std::vector<T>& v) : Array2D(rows, cols)
    {
        // Stops at the shorter of v and the matrix; the product is formed in size_t, so large
        // shapes do not overflow int32_t.
        for (size_t i = 0; i < v.size() && i < static_cast<size_t>(rows) * cols; ++i) (*h_)->elt[i] = v[i];
    }
    ~Array2D() { qhFreeArray(h_); }
    Array2D(const Array2D&) = delete;
    Array2D& operator=(const Array2D&) = delete;

    Block** handle() const { return h_; }
    operator Block**() const { return h_; }
    int32_t rows() const { return (*h_)->rows; }
    int32_t cols() const { return (*h_)->cols; }
    T* data() const { return (*h_)->elt; }
    // In a 3 x 4 matrix, at(1, 2) reads elt[1 * 4 + 2], element 6.
    T at(int32_t r, int32_t c) const { return (*h_)->elt[static_cast<size_t>(r) * cols() + c]; }
    std::vector<T> values() const
    {
        return std::vector<T>(data(), data() + static_cast<size_t>(rows()) * cols());
    }

private:
    Block** h_;
};

using RealArray = Array1D<FlNum1D>;
using CxArray = Array1D<CxFlNum1D>;
using IntArray = Array1D<Int1D>;
using RealMatrix = Array2D<FlNum2D>;
using CxMatrix = Array2D<CxFlNum2D>;

}  // namespace kxtest
