// Inputs of the reference tables (tests/gen/timeseries/make_tables.py) and helpers.
#pragma once
#include <vector>

#include "fftfront/Signals.h"
#include "kestrel/timeseries.h"
#include "support/HostArray.h"
#include "support/Table.h"

namespace tst {

using fftfront::CxFrom;
using fftfront::MatrixA;
using fftfront::MaxErr;
using fftfront::RealPart;
using fftfront::ReFrom;
using fftfront::SignalX;
using fftfront::SignalY;

// B(r, c) = A(c, r) of a cols x rows matrix.
inline std::vector<complexnum> MatrixB(int rows, int cols)
{
    std::vector<complexnum> a = MatrixA(cols, rows), b(a.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) b[static_cast<size_t>(r) * cols + c] = a[static_cast<size_t>(c) * rows + r];
    return b;
}

}  // namespace tst
