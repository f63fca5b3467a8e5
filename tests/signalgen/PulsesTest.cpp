// Pulses at given and generated instants: monopulse and triangle against Octave's
// gmonopuls and tripuls, the modulated pulse against scipy.signal.gausspulse, the
// periodic sinc against scipy.special.diric, and the modes and check orders.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "kestrel/signalgen.h"
#include "signalGen/SignalGen.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::RealArray;

namespace {
using Rows = std::vector<std::vector<double>>;

// Groups rows by their leading parameter columns, runs each group once through
// the entry point in the given-instants mode and checks the last column.
template <class Entry, class Tol>
void CheckGiven(const Rows& rows, size_t nParams, Entry entry, Tol tolOf)
{
    std::map<std::vector<double>, std::pair<std::vector<double>, std::vector<double>>> groups;
    for (const auto& r : rows) {
        auto& g = groups[std::vector<double>(r.begin(), r.begin() + nParams)];
        g.first.push_back(r[nParams]);
        g.second.push_back(r[nParams + 1]);
    }
    for (auto& [params, tv] : groups) {
        RealArray x(tv.first);
        ASSERT_EQ(entry(x, params), 0);
        ASSERT_EQ(x.size(), static_cast<int32_t>(tv.first.size()));
        const double tol = tolOf(params);
        for (size_t i = 0; i < tv.second.size(); ++i)
            EXPECT_NEAR(x[i], tv.second[i], tol) << "params " << params[0] << " " << params[1] << " t " << tv.first[i];
    }
}
}  // namespace

TEST(GaussMonopulse, AgainstOctave)
{
    // 1e-14 |amp|: one exp and a few products.
    CheckGiven(kxtest::LoadTable("signalgen/monopulse.txt"), 2,
               [](RealArray& x, const std::vector<double>& p) { return GaussMonopulseH(x, 99, 1, 0, p[0], p[1]); },
               [](const std::vector<double>& p) { return 1e-14 * std::fabs(p[1]); });
    RealArray x{1 / (2 * M_PI), 0, -1 / (2 * M_PI)};
    ASSERT_EQ(GaussMonopulseH(x, 0, 1, 0, 1, 1), 0);
    EXPECT_NEAR(x[0], 1.0, 1e-15);
    EXPECT_EQ(x[1], 0.0);
    EXPECT_NEAR(x[2], -1.0, 1e-15);
}

TEST(GaussPulse, AgainstScipy)
{
    CheckGiven(kxtest::LoadTable("signalgen/gausspulse.txt"), 4,
               [](RealArray& x, const std::vector<double>& p) {
                   return GaussPulseH(x, 0, p[3], 0, 1, p[0], p[1], p[2]);
               },
               [](const std::vector<double>& p) { return 1e-14 * std::fabs(p[3]); });
    RealArray x{0, 1};
    ASSERT_EQ(GaussPulseH(x, 0, 2, 0, 1, 1, 0.5, 6), 0);
    EXPECT_EQ(x[0], 2.0);
    EXPECT_NEAR(x[1], 2 * std::exp(-5 * std::pow(M_PI * 0.5, 2) / (6 * std::log(10.0))), 1e-15);
}

TEST(AperiodTriangle, AgainstOctaveAndBothModes)
{
    CheckGiven(kxtest::LoadTable("signalgen/triangle.txt"), 3,
               [](RealArray& x, const std::vector<double>& p) { return AperiodTriangleH(x, 0, p[2], 0, 1, p[0], p[1]); },
               [](const std::vector<double>& p) { return 1e-14 * std::fabs(p[2]); });
    // Generated mode: begins at t = 0 (delay) and covers the width.
    RealArray g;
    ASSERT_EQ(AperiodTriangleH(g, 5, 2, 0, 1, 4, 0.5), 0);
    EXPECT_EQ(g.values(), (std::vector<double>{0, 1, 2, 1, 0}));
    RealArray g2;  // g now holds values and would be read as instants
    ASSERT_EQ(AperiodTriangleH(g2, 6, 2, 1, 1, 4, 0.5), 0);
    EXPECT_EQ(g2.values(), (std::vector<double>{0, 0, 1, 2, 1, 0}));
    RealArray given{-2, -1, 0, 1, 2};
    ASSERT_EQ(AperiodTriangleH(given, 77, 2, 0, 1, 4, 0.5), 0);
    EXPECT_EQ(given.values(), (std::vector<double>{0, 1, 2, 1, 0}));
    // With a separate output the instants are left shifted by width/2.
    std::vector<double> t{-2, -1, 0, 1, 2}, y(5);
    ASSERT_EQ(qxAperiodTriangle(t.data(), y.data(), 5, 2, 0, 1, 4, 0.5), 0);
    EXPECT_EQ(t, (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(y, (std::vector<double>{0, 1, 2, 1, 0}));
    // The ramps of asymmetry 0 and 1, and the vertex Octave leaves as NaN.
    RealArray r0{-2, -1, 0, 1, 2, 3};
    ASSERT_EQ(AperiodTriangleH(r0, 0, 2, 0, 1, 4, 0), 0);
    EXPECT_EQ(r0.values(), (std::vector<double>{2, 1.5, 1, 0.5, 0, 0}));
    RealArray r1{-3, -2, -1, 0, 1, 2};
    ASSERT_EQ(AperiodTriangleH(r1, 0, 2, 0, 1, 4, 1), 0);
    EXPECT_EQ(r1.values(), (std::vector<double>{0, 0, 0.5, 1, 1.5, 2}));
    RealArray bad{0};
    EXPECT_EQ(AperiodTriangleH(bad, 0, 2, 0, 1, 4, 1.5), -20053);
    EXPECT_EQ(bad.size(), 0);  // the instants are lost with the error
}

TEST(PeriodicSinc, AgainstScipyAndSingularPoints)
{
    CheckGiven(kxtest::LoadTable("signalgen/diric.txt"), 2,
               [](RealArray& x, const std::vector<double>& p) { return PeriodicSincH(x, 0, p[1], int(p[0]), 1, 0); },
               [](const std::vector<double>& p) { return 1e-14 * std::fabs(p[1]); });
    // 1.0 at every singular point, even where the limit is -1 (even N at t = 2 pi).
    RealArray x{0, 2 * M_PI, 4 * M_PI, 1.0};
    ASSERT_EQ(PeriodicSincH(x, 0, 3, 2, 1, 0), 0);
    EXPECT_EQ(x[0], 3.0);
    EXPECT_EQ(x[1], 3.0);
    EXPECT_EQ(x[2], 3.0);
    EXPECT_NEAR(x[3], 3 * std::cos(0.5), 1e-15);
    RealArray one;
    ASSERT_EQ(PeriodicSincH(one, 50, 2, 1, 0.37, 1), 0);
    for (double v : one.values()) EXPECT_NEAR(v, 2.0, 1e-15);
}

TEST(PulseEntries, ModesAndCheckOrder)
{
    // Generated instants i*delta - delay.
    RealArray g;
    ASSERT_EQ(GaussPulseH(g, 3, 1, 0.5, 0.25, 1, 0.5, 6), 0);
    std::vector<double> t{-0.5, -0.25, 0.0};
    RealArray given(t);
    ASSERT_EQ(GaussPulseH(given, 0, 1, 0, 1, 1, 0.5, 6), 0);
    EXPECT_EQ(g.values(), given.values());

    // The cores' own orders, where an entry's size check cannot come first.
    double y[1];
    EXPECT_EQ(qxGaussMonopulse(nullptr, y, 0, 1, 0, 0, 1), -20140);
    EXPECT_EQ(qxGaussPulse(nullptr, y, 0, 1, 0, 1, 1, 1, -6), -20140);
    EXPECT_EQ(qxPeriodicSinc(nullptr, y, 0, 1, 0, 1, 0), -20140);
    EXPECT_EQ(qxAperiodTriangle(nullptr, y, 0, 1, 0, 1, 0, 0.5), -20003);

    // The entries: an empty array with samples <= 0 is -20003 first.
    struct Case {
        const char* what;
        errnum (*call)(FlNum1DH);
        errnum code;
    };
    const Case cases[] = {
        {"mono n", [](FlNum1DH h) { return GaussMonopulseH(h, 0, 1, 0, 0, 1); }, -20003},
        {"mono fc", [](FlNum1DH h) { return GaussMonopulseH(h, 2, 1, 0, 0, 1); }, -20140},
        {"mono fc before delta", [](FlNum1DH h) { return GaussMonopulseH(h, 2, 0, 0, -1, 1); }, -20140},
        {"mono delta", [](FlNum1DH h) { return GaussMonopulseH(h, 3, 0, 0, 1, 1); }, -20016},
        {"pulse n", [](FlNum1DH h) { return GaussPulseH(h, -1, 1, 0, 1, 1, 1, -6); }, -20003},
        {"pulse bwr before delta", [](FlNum1DH h) { return GaussPulseH(h, 3, 1, 0, 0, 1, 1, -6); }, -20140},
        {"pulse bw", [](FlNum1DH h) { return GaussPulseH(h, 3, 1, 0, 1, 1, 0, 6); }, -20140},
        {"pulse delta", [](FlNum1DH h) { return GaussPulseH(h, 3, 1, 0, -1, 1, 1, 6); }, -20016},
        {"tri n before width", [](FlNum1DH h) { return AperiodTriangleH(h, 0, 1, 0, 1, 0, 0.5); }, -20003},
        {"tri width", [](FlNum1DH h) { return AperiodTriangleH(h, 3, 1, 0, 0, 0, 0.5); }, -20140},
        {"tri delta before asy", [](FlNum1DH h) { return AperiodTriangleH(h, 3, 1, 0, 0, 1, 2); }, -20016},
        {"tri asy", [](FlNum1DH h) { return AperiodTriangleH(h, 3, 1, 0, 1, 1, -0.1); }, -20053},
        {"sinc N before delta", [](FlNum1DH h) { return PeriodicSincH(h, 3, 1, 0, 0, 0); }, -20140},
        {"sinc n", [](FlNum1DH h) { return PeriodicSincH(h, 0, 1, 3, 1, 0); }, -20003},
        {"sinc delta", [](FlNum1DH h) { return PeriodicSincH(h, 3, 1, 3, 0, 0); }, -20016},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealArray x;
        EXPECT_EQ(c.call(x), c.code);
        EXPECT_EQ(x.size(), 0);
    }
}
