// Every LAPACK routine the bindings declare, and the CBLAS routines the family calls,
// resolve in the linked libraries.
#include <gtest/gtest.h>

#include <cblas.h>
#include <dlfcn.h>

#include <fstream>
#include <set>
#include <string>

#include "linalg/LapackBindings.h"
#include "support/Table.h"

TEST(LapackBindings, EveryDeclaredRoutineResolves)
{
    std::ifstream in(kxtest::DataPath("../../core/source/linalg/LapackBindings.h"));
    ASSERT_TRUE(in);
    std::set<std::string> names;
    // Declarations start a line: "void name_(" or "double name_(", name in [a-z0-9].
    std::string line;
    while (std::getline(in, line)) {
        std::size_t p = line.rfind("void ", 0) == 0 ? 5 : line.rfind("double ", 0) == 0 ? 7 : 0;
        if (p == 0) continue;
        std::size_t e = p;
        while (e < line.size() && ((line[e] >= 'a' && line[e] <= 'z') || (line[e] >= '0' && line[e] <= '9'))) ++e;
        if (e > p && e + 1 < line.size() && line[e] == '_' && line[e + 1] == '(') names.insert(line.substr(p, e + 1 - p));
    }
    EXPECT_GE(names.size(), 70u);
    for (const auto& n : names) EXPECT_NE(dlsym(RTLD_DEFAULT, n.c_str()), nullptr) << n;
    // Taking their addresses makes the link itself resolve a few of them.
    const void* linked[] = {reinterpret_cast<const void*>(&dgesdd_), reinterpret_cast<const void*>(&zgees_),
                            reinterpret_cast<const void*>(&dggsvd_), reinterpret_cast<const void*>(&dlapy2_)};
    for (const void* p : linked) EXPECT_NE(p, nullptr);
    double three = 3, four = 4;
    EXPECT_EQ(dlapy2_(&three, &four), 5.0);
}

TEST(LapackBindings, CblasRoutinesResolve)
{
    const char* names[] = {"cblas_dgemm", "cblas_zgemm", "cblas_dgemv", "cblas_zgemv", "cblas_ddot",
                           "cblas_zdotu_sub", "cblas_zdotc_sub", "cblas_daxpy", "cblas_zaxpy", "cblas_dcopy",
                           "cblas_zcopy", "cblas_dnrm2", "cblas_dznrm2"};
    for (const char* n : names) EXPECT_NE(dlsym(RTLD_DEFAULT, n), nullptr) << n;
}

// A character argument with its hidden length: the Cholesky factor of [[4, 2], [2, 5]].
TEST(LapackBindings, CharacterArgumentsCarryTheirLength)
{
    double a[4] = {4, 2, 2, 5};
    la_int n = 2, info = -1;
    dpotrf_("L", &n, a, &n, &info, 1);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(a[0], 2.0);
    EXPECT_EQ(a[1], 1.0);
    EXPECT_EQ(a[3], 2.0);
}
