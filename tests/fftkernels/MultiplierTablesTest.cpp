#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/Table.h"

// The multiplier tables are function-local to the kernels, so they are read here
// from the kernel sources that are compiled into the library.
namespace {

const std::string kKernelDir = std::string(KESTREL_TEST_DATA) + "/../../core/source/yvfft/kernels";

std::vector<double> KernelTable(const std::string& file)
{
    std::ifstream in(kKernelDir + "/" + file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // The table is the first "u[K] = { ... }" of the file.
    const size_t at = text.find("u[");
    const size_t open = text.find('{', at), close = text.find('}', open);
    if (at == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
    const unsigned long declared = std::stoul(text.substr(at + 2));
    std::string body = text.substr(open + 1, close - open - 1);
    for (char& c : body)
        if (c == ',') c = ' ';
    std::istringstream vs(body);
    std::vector<double> u;
    std::string tok;
    while (vs >> tok) u.push_back(std::strtod(tok.c_str(), nullptr));
    EXPECT_EQ(u.size(), declared) << file;
    return u;
}

std::map<int, std::vector<double>> ComplexTables()
{
    std::map<int, std::vector<double>> t;
    for (int n : {7, 11, 13, 17, 19, 29, 31, 37, 41, 43}) t[n] = KernelTable("fft_" + std::to_string(n) + ".cpp");
    return t;
}

}  // namespace

TEST(MultiplierTables, CountsMatchTheConstruction)
{
    const auto tables = ComplexTables();
    for (const auto& row : kxtest::LoadTable("fftkernels/multiplier_counts.txt")) {
        const int n = static_cast<int>(row[0]);
        EXPECT_EQ(tables.at(n).size(), static_cast<size_t>(row[1])) << "N = " << n;
        // The real kernel of the same length uses the same table.
        EXPECT_EQ(KernelTable("r2hc_" + std::to_string(n) + ".cpp"), tables.at(n)) << "N = " << n;
    }
}

TEST(MultiplierTables, ReproducePublishedEntries)
{
    // Published entries carry 15 decimals and lie within 3e-15 of the exact values.
    const auto tables = ComplexTables();
    for (const auto& row : kxtest::LoadTable("fftkernels/printed_multipliers.txt")) {
        const int n = static_cast<int>(row[0]), i = static_cast<int>(row[1]);
        EXPECT_NEAR(tables.at(n).at(i), row[2], 3e-15) << "N = " << n << " u[" << i << "]";
    }
}

TEST(MultiplierTables, AgreeWithTheExplicitValueRule)
{
    // Every table holds its values to full double precision (within about one unit).
    const auto tables = ComplexTables();
    for (const auto& row : kxtest::LoadTable("fftkernels/value_rule_u.txt")) {
        const int n = static_cast<int>(row[0]), i = static_cast<int>(row[1]);
        const double tol = 2.3e-16 * std::fmax(1.0, std::fabs(row[2]));
        EXPECT_NEAR(tables.at(n).at(i), row[2], tol) << "N = " << n << " u[" << i << "]";
    }
}

TEST(MultiplierTables, RegenerationReproducesTheCommittedKernels)
{
    if (access("/usr/bin/python3", X_OK) != 0 || std::system("/usr/bin/python3 -c 'import mpmath' 2>/dev/null") != 0)
        GTEST_SKIP() << "needs /usr/bin/python3 with mpmath";
    const std::string cmd = "/usr/bin/python3 " + kKernelDir + "/gen/gen_prime_kernels.py --check --out " + kKernelDir;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}
