// Rows of trapezoid_pulses*.txt: the train, then its expected values in order.
#pragma once
#include <vector>

#include "support/Table.h"

struct TrapezoidRow {
    int n;
    double x0, dx;
    sizenum k;
    double lo, hi;
    std::vector<double> x;
    std::vector<double> rest;  // pulse (polarity 1, 0), cycle, then edge values
};

inline std::vector<TrapezoidRow> LoadTrapezoids(const char* file = "measurement/trapezoid_pulses.txt")
{
    std::vector<TrapezoidRow> rows;
    for (const auto& row : kxtest::LoadTable(file)) {
        TrapezoidRow t;
        size_t pos = 0;
        t.n = static_cast<int>(row[pos++]);
        t.x0 = row[pos++];
        t.dx = row[pos++];
        t.k = static_cast<sizenum>(row[pos++]);
        t.lo = row[pos++];
        t.hi = row[pos++];
        t.x = kxtest::Take(row, pos, t.n);
        t.rest.assign(row.begin() + static_cast<long>(pos), row.end());
        rows.push_back(t);
    }
    return rows;
}
