// The committed bounded-line cases: a header line (kind, n, weighted or outlier
// index, four bounds), then x, y, optionally w, then the reference values.
#pragma once
#include <vector>

#include "support/Table.h"

namespace kxtest {

struct BoundCase {
    int kind = 0, n = 0, extra = 0;
    double minB[2], maxB[2];
    std::vector<double> x, y, w, ref;
};

// `weightsFlag`: the third header value says whether a weight line follows.
inline std::vector<BoundCase> LoadBoundCases(const char* file, bool weightsFlag)
{
    const auto rows = LoadTable(file);
    std::vector<BoundCase> out;
    for (size_t r = 0; r < rows.size();) {
        BoundCase c;
        const auto& h = rows[r++];
        c.kind = int(h[0]);
        c.n = int(h[1]);
        c.extra = int(h[2]);
        c.minB[0] = h[3], c.maxB[0] = h[4], c.minB[1] = h[5], c.maxB[1] = h[6];
        c.x = rows[r++];
        c.y = rows[r++];
        if (weightsFlag && c.extra) c.w = rows[r++];
        c.ref = rows[r++];
        out.push_back(c);
    }
    return out;
}

}  // namespace kxtest
