// Reading variable-length cases from a reference table row.
#pragma once
#include <cstddef>
#include <vector>

#include "kestrel/types.h"

namespace kxtest {

// The `count` values of a row from `pos` on; advances pos.
inline std::vector<double> Take(const std::vector<double>& row, size_t& pos, size_t count)
{
    std::vector<double> v(row.begin() + pos, row.begin() + pos + count);
    pos += count;
    return v;
}

inline std::vector<sizenum> TakeLabels(const std::vector<double>& row, size_t& pos, size_t count)
{
    std::vector<sizenum> v;
    for (double d : Take(row, pos, count)) v.push_back(static_cast<sizenum>(d));
    return v;
}

}  // namespace kxtest
