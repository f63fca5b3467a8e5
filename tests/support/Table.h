// Reference tables committed under tests/data: whitespace- or comma-separated
// numbers, one case per line, '#' starts a comment. inf, -inf and nan are read.
#pragma once
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kestrel/types.h"

namespace kxtest {

inline std::string DataPath(const std::string& rel) { return std::string(KESTREL_TEST_DATA) + "/" + rel; }

inline std::vector<std::vector<double>> LoadTable(const std::string& rel)
{
    std::ifstream in(DataPath(rel));
    if (!in) throw std::runtime_error("missing test table " + rel);
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        for (char& c : line)
            if (c == ',') c = ' ';
        std::istringstream ss(line);
        std::vector<double> row;
        std::string tok;
        while (ss >> tok) row.push_back(std::strtod(tok.c_str(), nullptr));
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

// Relative difference with an absolute floor; NaN matches NaN and equal infinities match.
inline double RelErr(double got, double want, double floor = 1e-300)
{
    if (std::isnan(want)) return std::isnan(got) ? 0.0 : INFINITY;
    if (std::isinf(want)) return got == want ? 0.0 : INFINITY;
    double d = std::fabs(got - want);
    double m = std::fabs(want);
    return d / (m > floor ? m : floor);
}

// Variable-length cases in a row: the `count` values from `pos` on; advances pos.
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
