// Running integrals, differences and unwrapping: edge tables, scipy/numpy
// references and the check order of the six entry points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kestrel/timeseries.h"
#include "support/HostArray.h"
#include "support/Table.h"

namespace {

using kxtest::RealArray;
// Serves as a step in the tables below. A NaN step passes the step check, so those rows expect 0,
// or the length code where x is empty.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The size check is an ASSERT because the loop indexes both vectors by the same i. It only leaves
// this helper, so the calling test goes on to its next case.
void ExpectClose(const std::vector<double>& got, const std::vector<double>& want, double rel, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_LE(kxtest::RelErr(got[i], want[i], 1.0), rel) << what << " at " << i << ": " << got[i] << " vs " << want[i];
}

TEST(Integral, EdgeTables)
{
    // init holds the samples just before x and fin those just after it. Methods 0 to 3 need 1, 1,
    // 2 and 2 initial values and 0, 1, 1 and 2 final ones.
    struct Case {
        intnum method;
        std::vector<double> x, init, fin, want;
    };
    const double a = 0.3, b = -1.1, c = 2.5, d = 0.7, x0 = 4.0;
    // Line case for method 2: the first step is (-1 + 3 * (0 + 1) + 2) / 8 = 0.5 and the second (0
    // + 3 * (1 + 2) + 3) / 8 = 1.5, so the running values start 0.5, 2. Method 3 starts with (12 *
    // 1 + 7 * (-1 + 3) + 32 * (0 + 2)) / 90 = 1.
    const Case cases[] = {
        {0, {1, 1, 1}, {1}, {}, {1, 2, 3}},
        {1, {1, 1, 1}, {1}, {1}, {1, 2, 3}},
        // n = 1: one value from the boundary samples (dt 1)
        {0, {x0}, {a}, {}, {(a + x0) / 2}},
        {1, {x0}, {a}, {c}, {((4 * x0 + a) + c) / 6}},
        {2, {x0}, {a, b}, {c}, {(a + 3 * (b + x0) + c) / 8}},
        {3, {x0}, {a, b}, {c, d}, {(12 * x0 + (7 * (a + d) + 32 * (b + c))) / 90}},
        // a straight line: Simpson 3/8 steps are centred half a sample back, Bode's on
        // the sample itself
        {2, {1, 2, 3, 4}, {-1, 0}, {5}, {0.5, 2, 4.5, 8}},
        {3, {1, 2, 3, 4}, {-1, 0}, {5, 6}, {1, 3, 6, 10}},
    };
    for (const Case& k : cases) {
        // The integral is written over x, so each case builds its own arrays.
        RealArray x(k.x), in(k.init), fi(k.fin);
        EXPECT_EQ(Integral90(x, in, fi, 1.0, k.method), 0);
        ExpectClose(x.values(), k.want, 4e-16, "Integral90");
    }
    RealArray x{1, 1, 1};
    double init = 1, fin = 1, dt = 1;
    // Starts at a nonzero value so that the 0 checked below must have been written by the call.
    errnum err = 5;
    EXPECT_EQ(Integral(x, &init, &fin, &dt, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(x.values(), (std::vector<double>{1, 2, 3}));
}

TEST(Integral, TrapezoidMatchesScipy)
{
    // Row layout: init, dt, n, then n samples and n reference values.
    for (const auto& r : kxtest::LoadTable("streaming/trapezoid.txt")) {
        size_t pos = 0;
        const double init = r[pos++], dt = r[pos++];
        const size_t n = static_cast<size_t>(r[pos++]);
        const auto xv = kxtest::Take(r, pos, n), ref = kxtest::Take(r, pos, n);
        // fi stays empty because method 0 reads no final condition.
        RealArray x(xv), in{init}, fi;
        EXPECT_EQ(Integral90(x, in, fi, dt, 0), 0);
        // a running sum: the error is relative to the sum of magnitudes, not the value
        double scale = std::fabs(init) * dt;
        // scale takes in sample i before the check, so the tolerance grows with the part of the
        // sum done so far. Samples 1, -1 with init 0 and dt 1 give a scale of 2 at i = 1, even
        // though the terms partly cancel.
        for (size_t i = 0; i < n; ++i) {
            scale += std::fabs(xv[i]) * dt;
            EXPECT_NEAR(x[i], ref[i], 1e-13 * scale) << i;
        }
    }
}

TEST(Derivative, EdgeTablesAndNumpy)
{
    const double dx = 0.25;
    struct Case {
        intnum type;
        std::vector<double> init, fin;
    };
    // x[k] = k: every form gives 1/dx (in units of k, so 4 here).
    const Case cases[] = {{0, {-1}, {5}}, {1, {-2, -1}, {5, 6}}, {2, {}, {5}}, {3, {-1}, {}}};
    for (const Case& c : cases) {
        RealArray x{0, 1, 2, 3, 4}, in(c.init), fi(c.fin);
        // The step is passed by address, and dx is const, so the call gets a copy.
        double h = dx;
        EXPECT_EQ(Derivative85(x, in, fi, &h, c.type), 0) << c.type;
        ExpectClose(x.values(), std::vector<double>(5, 4.0), 1e-15, "line");
    }
    // Row layout: dt, n, n samples, then n - 2 references, since the two end samples have no
    // central difference of their own. They become init and fin, and x holds the samples between
    // them. A row needs n of at least 3, because an empty x is an error.
    for (const auto& r : kxtest::LoadTable("streaming/central.txt")) {
        size_t pos = 0;
        double dt = r[pos++];
        const size_t n = static_cast<size_t>(r[pos++]);
        const auto xv = kxtest::Take(r, pos, n), ref = kxtest::Take(r, pos, n - 2);
        RealArray x(std::vector<double>(xv.begin() + 1, xv.end() - 1));
        double init = xv.front(), fin = xv.back();
        errnum err = 7;
        EXPECT_EQ(Derivative(x, &init, &fin, &dt, &err), 0);
        EXPECT_EQ(err, 0);
        // x[i] started as xv[i + 1], so its neighbours are xv[i] and xv[i + 2]. Their difference
        // can cancel, so the bound follows their magnitudes divided by dt and not the result.
        for (size_t i = 0; i < n - 2; ++i)
            EXPECT_NEAR(x[i], ref[i], 1e-13 * (std::fabs(xv[i]) + std::fabs(xv[i + 2])) / dt) << i;
    }
}

TEST(UnWrap, EdgeTablesAndNumpy)
{
    // The step 0 to 6 exceeds pi and loses one period. The raw step 6 to 12.5 does too, and its
    // correction adds to the first, hence 4 pi on the last sample.
    RealArray p{0, 6, 12.5};
    EXPECT_EQ(unWrap85(p, 0), 0);
    ExpectClose(p.values(), {0, 6 - 2 * M_PI, 12.5 - 4 * M_PI}, 1e-15, "radians");
    RealArray half{0, M_PI};  // a step of exactly half a period is moved down
    errnum err = 3;
    EXPECT_EQ(unWrap(half, &err), 0);
    EXPECT_EQ(err, 0);
    ExpectClose(half.values(), {0, M_PI - 6.283185307179586}, 1e-15, "half period");
    // The selector fixes both units: 0 is radians throughout, 1 radians to degrees, 2 degrees
    // throughout, 3 degrees to radians. From 350 to 10 is a step of -340, below -180, so 360 is
    // added and 10 becomes 370.
    RealArray deg{350, 10}, rad{350, 10}, degOut{0, 6, 12.5};
    EXPECT_EQ(unWrap85(deg, 2), 0);
    EXPECT_EQ(deg.values(), (std::vector<double>{350, 370}));
    EXPECT_EQ(unWrap85(rad, 3), 0);
    ExpectClose(rad.values(), {350 * M_PI / 180, 370 * M_PI / 180}, 1e-15, "deg to rad");
    EXPECT_EQ(unWrap85(degOut, 1), 0);
    ExpectClose(degOut.values(), {0, (6 - 2 * M_PI) * 180 / M_PI, (12.5 - 4 * M_PI) * 180 / M_PI}, 1e-14, "rad to deg");

    for (const auto& r : kxtest::LoadTable("streaming/unwrap.txt")) {
        size_t pos = 0;
        // A nonzero first column marks a row in degrees. Selectors 2 and 0 keep the unit of the
        // input, so ref needs no conversion.
        const bool degrees = r[pos++] != 0;
        const size_t n = static_cast<size_t>(r[pos++]);
        const auto pv = kxtest::Take(r, pos, n), ref = kxtest::Take(r, pos, n);
        RealArray x(pv);
        EXPECT_EQ(unWrap85(x, degrees ? 2 : 0), 0);
        double scale = 0;
        // Corrections pile up along the signal, so the tolerance follows the largest unwrapped
        // value in the row.
        for (double v : ref) scale = std::max(scale, std::fabs(v));
        for (size_t i = 0; i < n; ++i) EXPECT_NEAR(x[i], ref[i], 1e-13 * scale) << i;
    }
}

// Check order: each row gives the arrays' lengths, the step and the selector, and
// the code; every failing check empties x.
TEST(CalculusEntryPoints, CheckOrder)
{
    // n, ni and nf are the lengths of x, the initial and the final conditions. sel is the method,
    // the type or, in the last table, the function to call.
    struct Case {
        int n, ni, nf;
        double step;
        intnum sel;
        errnum want;
    };
    // A step of zero or less is reported first, even with x empty or the selector out of range.
    // Then come empty arrays (-20003). A boundary that is present but too short gives -20006, and
    // an unknown method -20061.
    const Case integral90[] = {{0, 0, 0, 0, 9, -20016}, {0, 2, 2, kNaN, 0, -20003}, {3, 0, 0, 1, 0, -20003},
                               {3, 1, 0, 1, 1, -20003}, {3, 0, 1, 1, 1, -20003},   {3, 2, 0, 1, 2, -20003},
                               {3, 1, 1, 1, 2, -20006}, {3, 2, 1, 1, 3, -20006},   {3, 1, 2, 1, 3, -20006},
                               {3, 2, 2, 1, 4, -20061}, {3, 2, 2, -1, 4, -20016},  {3, 2, 2, kNaN, 3, 0}};
    for (const Case& c : integral90) {
        RealArray x(std::vector<double>(c.n, 1.0)), in(std::vector<double>(c.ni, 1.0)),
            fi(std::vector<double>(c.nf, 1.0));
        EXPECT_EQ(Integral90(x, in, fi, c.step, c.sel), c.want) << c.n << c.ni << c.nf << " " << c.sel;
        if (c.want != 0) { EXPECT_EQ(x.size(), 0); }
    }
    // Here an empty x comes before the step: the first row has both faults and gives -20003, where
    // Integral90 gives -20016. Types 2 and 3 accept an empty array on the side they don't read.
    const Case derivative85[] = {{0, 0, 0, 0, 9, -20003}, {3, 2, 2, 0, 9, -20016}, {3, 2, 2, -2, 0, -20016},
                                 {3, 0, 1, 1, 0, -20003}, {3, 1, 0, 1, 0, -20003}, {3, 1, 2, 1, 1, -20006},
                                 {3, 2, 1, 1, 1, -20006}, {3, 0, 0, 1, 2, -20003}, {3, 0, 1, 1, 2, 0},
                                 {3, 0, 0, 1, 3, -20003}, {3, 1, 0, 1, 3, 0},      {3, 2, 2, 1, -1, -20061},
                                 {3, 2, 2, kNaN, 1, 0}};
    for (const Case& c : derivative85) {
        RealArray x(std::vector<double>(c.n, 1.0)), in(std::vector<double>(c.ni, 1.0)),
            fi(std::vector<double>(c.nf, 1.0));
        double h = c.step;
        EXPECT_EQ(Derivative85(x, in, fi, &h, c.sel), c.want) << c.n << c.ni << c.nf << " " << c.sel;
        if (c.want != 0) { EXPECT_EQ(x.size(), 0); }
    }
    // The dsperr forms run both tests and the later one wins: Integral checks dt then
    // n, Derivative n then dx.
    const Case dsperrForms[] = {{0, 0, 0, -1, 0, -20003}, {0, 0, 0, -1, 1, -20016}, {2, 0, 0, 0, 0, -20016},
                                {0, 0, 0, 1, 1, -20003},  {2, 0, 0, kNaN, 0, 0},    {2, 0, 0, kNaN, 1, 0}};
    for (const Case& c : dsperrForms) {
        RealArray x(std::vector<double>(c.n, 1.0));
        // These forms take bare pointers, which carry no length, so ni and nf are not read in this
        // loop.
        double init[2] = {1, 1}, fin[2] = {1, 1}, h = c.step;
        errnum err = 99;
        const errnum got = c.sel == 0 ? Integral(x, init, fin, &h, &err) : Derivative(x, init, fin, &h, &err);
        // A failed check is reported through err alone; the return value is 0 even then.
        EXPECT_EQ(got, 0);
        EXPECT_EQ(err, c.want) << (c.sel == 0 ? "Integral " : "Derivative ") << c.n << " " << c.step;
        if (c.want != 0) { EXPECT_EQ(x.size(), 0); }
    }
    RealArray empty;
    // An empty input has its own code here, -20008, and unWrap both returns it and stores it in
    // err, unlike Integral and Derivative.
    EXPECT_EQ(unWrap85(empty, 0), -20008);
    errnum err = 0;
    EXPECT_EQ(unWrap(empty, &err), -20008);
    EXPECT_EQ(err, -20008);
}

TEST(CalculusEntryPoints, ArrayAsItsOwnBoundary)
{
    // A periodic extension passes x itself as the initial and final conditions: the
    // result must be that of separate copies, though the outputs overwrite x's first
    // samples before the last windows read the final ones.
    const std::vector<double> v = {1, 2, 4, 8, 16, 32, 64};
    // The same number serves as integration method and as difference type, since both run from 0
    // to 3.
    for (intnum sel = 0; sel < 4; ++sel) {
        RealArray a(v), ia(v), fa(v), shared(v);
        // These must be ASSERTs: a failed call empties x, and two emptied arrays would compare
        // equal below.
        ASSERT_EQ(Integral90(a, ia, fa, 0.5, sel), 0);
        ASSERT_EQ(Integral90(shared, shared, shared, 0.5, sel), 0);
        EXPECT_EQ(shared.values(), a.values()) << "integration method " << sel;
        RealArray b(v), ib(v), fb(v), sharedD(v);
        double dx = 0.5;
        ASSERT_EQ(Derivative85(b, ib, fb, &dx, sel), 0);
        ASSERT_EQ(Derivative85(sharedD, sharedD, sharedD, &dx, sel), 0);
        EXPECT_EQ(sharedD.values(), b.values()) << "difference type " << sel;
    }
}

}  // namespace
