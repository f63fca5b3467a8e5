// The committed reference cases of the robust fits, read into plain vectors.
#pragma once
#include <string>
#include <vector>

#include "support/Table.h"

namespace robust {

struct Case {
    int kind = 0, n = 0, extra = 0;
    std::vector<double> x, y, w, ref;
};

// lar_linear.txt: (n, weighted), x, y, [w], (cols, optimum, ls).
inline std::vector<Case> LinearCases()
{
    const auto rows = kxtest::LoadTable("robustfit/lar_linear.txt");
    std::vector<Case> cs;
    for (size_t r = 0; r < rows.size();) {
        Case c;
        c.n = static_cast<int>(rows[r][0]);
        const bool weighted = rows[r][1] != 0;
        ++r;
        c.x = rows[r++];
        c.y = rows[r++];
        if (weighted) c.w = rows[r++];
        c.kind = static_cast<int>(rows[r][0]);
        c.ref = {rows[r][1], rows[r][2]};
        ++r;
        cs.push_back(c);
    }
    return cs;
}

// lar_models.txt: (kind, n), x, y, (optimum); bi_clean.txt: (kind, n, outlier), x, y, coefficients.
inline std::vector<Case> ModelCases(const std::string& file, bool withExtra)
{
    const auto rows = kxtest::LoadTable(file);
    std::vector<Case> cs;
    for (size_t r = 0; r + 3 < rows.size() + 1; r += 4) {
        Case c;
        c.kind = static_cast<int>(rows[r][0]);
        c.n = static_cast<int>(rows[r][1]);
        if (withExtra) c.extra = static_cast<int>(rows[r][2]);
        c.x = rows[r + 1];
        c.y = rows[r + 2];
        c.ref = rows[r + 3];
        cs.push_back(c);
    }
    return cs;
}

}  // namespace robust
