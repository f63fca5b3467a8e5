// The paired quicksort of the LAR line: sorts as std::sort does, keeps the pairs
// together and stays within its n/7 + 2 stack (the sanitizer build checks the bounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "curveFit/RobustFits.h"

namespace {

std::vector<double> Pattern(int kind, int n, std::mt19937& g)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) {
        switch (kind) {
        case 0: v[i] = i; break;                                  // sorted
        case 1: v[i] = n - i; break;                              // reversed
        case 2: v[i] = 3.5; break;                                // constant
        case 3: v[i] = i < n / 2 ? i : n - i; break;              // organ pipe
        case 4: v[i] = std::uniform_real_distribution<>(-1, 1)(g); break;
        default: v[i] = std::uniform_int_distribution<>(0, 5)(g); break;  // many ties
        }
    }
    return v;
}

}  // namespace

TEST(Sort2, PatternsUpToOneHundredThousand)
{
    std::mt19937 g(41);
    for (int n : {1, 2, 7, 8, 9, 15, 64, 1000, 100000}) {
        for (int kind = 0; kind < 6; ++kind) {
            std::vector<double> a = Pattern(kind, n, g), want = a, b(n);
            for (int i = 0; i < n; ++i) b[i] = i;
            const std::vector<double> orig = a;
            std::sort(want.begin(), want.end());
            const int nstack = n / 7 + 2;
            std::vector<int32> stack(nstack + 1);
            ASSERT_EQ(sort2(a.data(), b.data(), n, stack.data(), nstack), 0) << n << " " << kind;
            EXPECT_EQ(a, want) << n << " " << kind;
            std::vector<bool> seen(n, false);
            for (int i = 0; i < n; ++i) {
                const int k = static_cast<int>(b[i]);
                ASSERT_TRUE(k >= 0 && k < n && !seen[k]);
                seen[k] = true;
                EXPECT_EQ(a[i], orig[k]);
            }
        }
    }
}

// A stack too small for the partitions is refused, never overrun.
TEST(Sort2, StackOverflowRefused)
{
    std::mt19937 g(7);
    std::vector<double> a = Pattern(4, 5000, g), b(5000, 0.0);
    std::vector<int32> stack(3);
    EXPECT_EQ(sort2(a.data(), b.data(), 5000, stack.data(), 2), -20075);
}
