// Chebyshev, inverse Chebyshev, elliptic and Bessel cascade designs: whole responses
// against scipy.signal, the elliptic-function routines against mpmath, the Bessel
// normalisation, and the family checks and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "filters/IIRDesign.h"
#include "iirdesign/Design.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
using namespace iird;

enum Family { kCheby = 0, kInvCheby = 1, kEllip = 2, kBessel = 3 };

Coefs FamilyDesign(int fam, double fs, double fl, double fh, double p1, double p2, int order, int type,
                   int structure = kPlain)
{
    kxtest::RealArray aH{9.0, 9.0}, bH{9.0};
    Coefs c;
    intnum o = order, t = type;
    const bool plain = structure == kPlain;
    switch (fam) {
    case kCheby:
        c.rc = plain ? ChebyshevCoefs(&fs, &fl, &fh, &p1, &o, &t, aH, bH, &c.err)
                     : ChebyshevCoefs90(&fs, &fl, &fh, &p1, &o, &t, structure, aH, bH, &c.err);
        break;
    case kInvCheby:
        c.rc = plain ? InvChebyshevCoefs(&fs, &fl, &fh, &p1, &o, &t, aH, bH, &c.err)
                     : InvChebyshevCoefs90(&fs, &fl, &fh, &p1, &o, &t, structure, aH, bH, &c.err);
        break;
    case kEllip:
        c.rc = plain ? EllipticCoefs(&fs, &fl, &fh, &p1, &p2, &o, &t, aH, bH, &c.err)
                     : EllipticCoefs90(&fs, &fl, &fh, &p1, &p2, &o, &t, structure, aH, bH, &c.err);
        break;
    default:
        c.rc = plain ? BesselCoefs(&fs, &fl, &fh, &o, &t, aH, bH, &c.err)
                     : BesselCoefs90(&fs, &fl, &fh, &o, &t, structure, aH, bH, &c.err);
    }
    c.a = aH.values();
    c.b = bH.values();
    return c;
}

struct FamilyRef {
    int fam, type, order;
    double fl, fh, p1, p2;
    std::vector<double> sos;
};

std::vector<FamilyRef> LoadFamilyRefs()
{
    std::vector<FamilyRef> out;
    for (const auto& row : kxtest::LoadTable("iirfamilies/family_sos.txt")) {
        size_t pos = 8;
        out.push_back({int(row[0]), int(row[1]), int(row[2]), row[3], row[4], row[5], row[6],
                       kxtest::Take(row, pos, 6 * size_t(row[7]))});
    }
    return out;
}

int Native(int type) { return type <= 1 ? 0 : 1; }
int StageSize(int structure) { return structure == 0 ? 2 : 4; }

// Native designs against scipy at 2000 frequencies (|H| <= 1, so the bound is
// absolute), and the converted structure against the native one. The elliptic bound
// is set by arcsc's coarse stop (about 1e-8 relative in v0). Chebyshev band designs
// of order 1 keep the Butterworth pole (next test), so scipy's differ from them. An
// upper edge near fs/2 (470 Hz: tan(0.47 pi) = 10.6) magnifies the rounding of c1 and
// c2, which gets 5e-12.
TEST(FamiliesScipy, ResponsesMatchScipy)
{
    const double tolNative[] = {1e-12, 1e-12, 1e-8, 1e-12};
    double worst[4] = {0, 0, 0, 0}, worstConv = 0;
    for (const auto& r : LoadFamilyRefs()) {
        SCOPED_TRACE(testing::Message() << "family " << r.fam << " type " << r.type << " N " << r.order << " fl "
                                        << r.fl << " fh " << r.fh << " p " << r.p1 << " " << r.p2);
        if (r.fam == kCheby && r.order == 1 && r.type >= 2) continue;
        const Coefs c = FamilyDesign(r.fam, kFs, r.fl, r.type <= 1 ? 400.0 : r.fh, r.p1, r.p2, r.order, r.type);
        ASSERT_EQ(c.err, 0);
        ASSERT_EQ(c.rc, 0);
        int na, nb;
        Sizes(r.order, r.type, Native(r.type), &na, &nb);
        ASSERT_EQ(int(c.a.size()), na);
        ASSERT_EQ(int(c.b.size()), nb);
        const int other = 1 - Native(r.type);
        const Coefs conv = FamilyDesign(r.fam, kFs, r.fl, r.fh, r.p1, r.p2, r.order, r.type, other);
        ASSERT_EQ(conv.err, 0);
        double w = 0, wc = 0;
        for (int k = 0; k < 2000; ++k) {
            const double f = GridFrequency(k);
            const auto h = Response(c.a, c.b, StageSize(Native(r.type)), f);
            w = std::max(w, std::abs(h - SosResponse(r.sos, f)));
            wc = std::max(wc, std::abs(Response(conv.a, conv.b, StageSize(other), f) - h));
        }
        EXPECT_LT(w, r.fam != kEllip && r.fh > 450.0 ? 5e-12 : tolNative[r.fam]);
        EXPECT_LT(wc, 1e-10);
        worst[r.fam] = std::max(worst[r.fam], w);
        worstConv = std::max(worstConv, wc);
    }
    for (int f = 0; f < 4; ++f) RecordProperty("worst_family_" + std::to_string(f), testing::PrintToString(worst[f]));
    RecordProperty("worst_converted", testing::PrintToString(worstConv));
}

// A first-order band prototype keeps the Butterworth pole whatever the ripple.
TEST(FamiliesScipy, ChebyshevFirstOrderBandsAreButterworth)
{
    for (int type : {2, 3})
        for (int st : {0, 1})
            for (double r : {0.1, 3.0}) {
                const Coefs ch = FamilyDesign(kCheby, kFs, 120.0, 260.0, r, 0, 1, type, st);
                const Coefs bw = Design(kFs, 120.0, 260.0, 1, type, st);
                ASSERT_EQ(ch.err, 0);
                ASSERT_EQ(ch.a.size(), bw.a.size());
                for (size_t i = 0; i < ch.a.size(); ++i) EXPECT_NEAR(ch.a[i], bw.a[i], 1e-15);
                for (size_t i = 0; i < ch.b.size(); ++i) EXPECT_NEAR(ch.b[i], bw.b[i], 1e-15);
            }
}

// The elliptic-function routines against mpmath over the moduli the designs use.
TEST(EllipticFunctions, MatchMpmath)
{
    double worst[4] = {0, 0, 0, 0};
    int rows[4] = {0, 0, 0, 0};
    for (const auto& r : kxtest::LoadTable("iirfamilies/ellipfun.txt")) {
        const int kind = int(r[0]);
        ++rows[kind];
        SCOPED_TRACE(testing::Message() << "kind " << kind << " " << r[1] << " " << r[2]);
        if (kind == 0) {
            const double e = kxtest::RelErr(cei(r[1]), r[2]);
            EXPECT_LT(e, 1e-14);
            worst[0] = std::max(worst[0], e);
        } else if (kind == 1) {
            double sn, cn, dn;
            ASSERT_EQ(elp(r[2], r[1], &sn, &cn, &dn), 0);
            // Relative to the larger of the value and 0.01: cn falls to zero at u = K,
            // where its error stays near 1e-16 absolute.
            double e = 0;
            const double got[3] = {sn, cn, dn};
            for (int i = 0; i < 3; ++i)
                e = std::max(e, std::fabs(got[i] - r[3 + i]) / std::max(std::fabs(r[3 + i]), 1e-2));
            EXPECT_LT(e, 1e-13);
            worst[1] = std::max(worst[1], e);
        } else if (kind == 2) {
            // The 1.2e-7 stop: 2e-8 for the moduli of ordinary designs (kc >= 0.01, an
            // attenuation up to about 40 dB above the ripple), 1e-7 below.
            const double e = kxtest::RelErr(arcsc(r[2], r[1]), r[3]);
            EXPECT_LT(e, r[1] >= 0.01 ? 2e-8 : 1e-7);
            worst[2] = std::max(worst[2], e);
        } else {
            const double want = r[2];
            if (want < 0.99999999999999) {
                const double e = kxtest::RelErr(fk(r[1]), want);
                EXPECT_LT(e, 1e-13);
                worst[3] = std::max(worst[3], e);
            } else {
                EXPECT_EQ(fk(r[1]), 0.99999999999999);
            }
        }
    }
    for (int k = 0; k < 4; ++k) EXPECT_GT(rows[k], 0);
    for (int k = 0; k < 4; ++k) RecordProperty("worst_" + std::to_string(k), testing::PrintToString(worst[k]));
    double sn = 5, cn = 5, dn = 5;
    EXPECT_EQ(elp(0.0, 0.3, &sn, &cn, &dn), 0);
    EXPECT_EQ(sn, 0.0);
    EXPECT_EQ(cn, 1.0);
    EXPECT_EQ(dn, 1.0);
    EXPECT_NEAR(cei(1.0), kPi / 2.0, 1e-16);
    EXPECT_EQ(fk(1e-3), 0.99999999999999);
}

// Bessel: the N = 2 scale factor, -3 dB at the cut-off and unit gain at zero frequency
// for every order, and a response that does not depend on the order the eigenvalues
// come in.
TEST(BesselDesign, NormalisationAndRootOrder)
{
    complexnum roots[2];
    floatnum s = 0;
    ASSERT_EQ(RootsBesselPoly(2, roots, &s), 0);
    EXPECT_NEAR(s, 1.272019649514069, 1e-12);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const Coefs c = FamilyDesign(kBessel, kFs, 120.0, 0, 0, 0, n, 0);
        ASSERT_EQ(c.err, 0);
        EXPECT_NEAR(std::abs(Response(c.a, c.b, 2, 120.0)), 1.0 / std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(std::abs(Response(c.a, c.b, 2, 0.0)), 1.0, 1e-12);
        const Coefs h = FamilyDesign(kBessel, kFs, 120.0, 0, 0, 0, n, 1);
        EXPECT_NEAR(std::abs(Response(h.a, h.b, 2, 120.0)), 1.0 / std::sqrt(2.0), 1e-12);
    }
    // Another valid order: pairs reversed and each pair's conjugates swapped.
    const int n = 7;
    std::vector<complexnum> r(n);
    ASSERT_EQ(RootsBesselPoly(n, r.data(), &s), 0);
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        std::vector<complexnum> r1 = r, r2;
        for (int i = n - 1; i >= 0; --i) r2.push_back(r[i]);
        const int m = type <= 1 ? 2 : 4;
        const int st = (n + 1) / 2;
        std::vector<double> a1(m * st), b1((m + 1) * st), a2(a1), b2(b1);
        auto run = [&](std::vector<complexnum>& rr, std::vector<double>& a, std::vector<double>& b) {
            switch (type) {
            case 0: return BsslScaledLPF(kFs, 120.0, n, a.data(), 0, b.data(), 0, rr.data(), s);
            case 1: return BsslScaledHPF(kFs, 120.0, n, a.data(), 0, b.data(), 0, rr.data(), s);
            case 2: return BsslScaledBPF(kFs, 120.0, 260.0, n, a.data(), 0, b.data(), 0, rr.data(), s);
            default: return BsslScaledBSF(kFs, 120.0, 260.0, n, a.data(), 0, b.data(), 0, rr.data(), s);
            }
        };
        ASSERT_EQ(run(r1, a1, b1), 0);
        ASSERT_EQ(run(r2, a2, b2), 0);
        double w = 0;
        for (int k = 0; k < 2000; k += 7) {
            const double f = GridFrequency(k);
            w = std::max(w, std::abs(Response(a1, b1, m, f) - Response(a2, b2, m, f)));
        }
        EXPECT_LT(w, 1e-12);
    }
}

struct CodeCase {
    const char* what;
    int fam;
    double fl, fh, p1, p2;
    int order, type;
    errnum code;
};

const CodeCase kCodes[] = {
    {"inverse Chebyshev atten <= 0 before a cut-off above fs/2", kInvCheby, 120, 600, 0.0, 0, 4, 2, -20025},
    {"inverse Chebyshev negative atten", kInvCheby, 120, 0, -3.0, 0, 4, 0, -20025},
    {"inverse Chebyshev bad band first", kInvCheby, 260, 120, 0.0, 0, 4, 2, -20023},
    {"Chebyshev r <= 0 with a bad edge", kCheby, 120, 600, 0.0, 0, 4, 2, -20020},
    {"Chebyshev r <= 0", kCheby, 120, 260, 0.0, 0, 4, 2, -20024},
    {"Chebyshev r checked before the selector", kCheby, 120, 260, -1.0, 0, 4, 9, -20024},
    {"elliptic r1 <= 0", kEllip, 120, 260, 0.0, 40, 4, 2, -20024},
    {"elliptic r2 <= 0", kEllip, 120, 260, 1.0, 0.0, 4, 2, -20025},
    {"elliptic r1 >= r2", kEllip, 120, 260, 40.0, 40.0, 4, 2, -20028},
    {"elliptic edge above fs/2 first", kEllip, 120, 600, 40.0, 1.0, 4, 2, -20020},
    {"Chebyshev ripple overflowing", kCheby, 120, 0, 1e6, 0, 4, 0, -20063},
    {"Chebyshev ripple overflowing, band", kCheby, 120, 260, 1e6, 0, 5, 3, -20063},
    {"inverse Chebyshev attenuation underflowing", kInvCheby, 120, 0, 1e-320, 0, 4, 1, -20063},
    {"inverse Chebyshev attenuation underflowing, band", kInvCheby, 120, 260, 1e-320, 0, 3, 2, -20063},
    {"Bessel order 200", kBessel, 120, 0, 0, 0, 200, 0, -20063},
    {"Bessel order 0", kBessel, 120, 0, 0, 0, 0, 0, -20021},
};

TEST(FamilyChecks, CodesInOrderAndOutputsEmptied)
{
    for (const auto& c : kCodes) {
        SCOPED_TRACE(c.what);
        for (int st : {kPlain, 0, 1}) {
            const Coefs r = FamilyDesign(c.fam, kFs, c.fl, c.fh, c.p1, c.p2, c.order, c.type, st);
            EXPECT_EQ(r.rc, 0);
            EXPECT_EQ(r.err, c.code);
            EXPECT_TRUE(r.a.empty());
            EXPECT_TRUE(r.b.empty());
        }
    }
}

// Each allocation of a Bessel design failing in turn gives -20001 with both outputs
// empty (the sanitizer build checks nothing leaks); once all succeed the design is
// the plain one.
TEST(FamilyChecks, BesselAllocationFailures)
{
    for (int type : {0, 3})
        for (int st : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " structure " << st);
            const Coefs want = FamilyDesign(kBessel, kFs, 120.0, 260.0, 0, 0, 5, type, st);
            ASSERT_EQ(want.err, 0);
            int failures = 0;
            bool done = false;
            for (int k = 1; k < 1000 && !done; ++k) {
                kx::InjectAllocFailure(k);
                const Coefs c = FamilyDesign(kBessel, kFs, 120.0, 260.0, 0, 0, 5, type, st);
                const bool fired = ZEBAllocFailurePending() == 0;
                kx::InjectAllocFailure(0);
                if (!fired) {
                    EXPECT_EQ(c.err, 0);
                    EXPECT_EQ(c.a, want.a);
                    EXPECT_EQ(c.b, want.b);
                    done = true;
                } else {
                    ++failures;
                    EXPECT_EQ(c.err, kx::kOutOfMemoryErr) << "allocation " << k;
                    EXPECT_TRUE(c.a.empty());
                    EXPECT_TRUE(c.b.empty());
                }
            }
            EXPECT_TRUE(done);
            EXPECT_GE(failures, 9);
        }
}

}  // namespace

namespace {

// A polynomial whose |P(jw)|^2 never reaches 2 has no -3 dB point: no convergence,
// never a zero scale.
TEST(BesselDesign, ScaleFactorWithoutRealRootFails)
{
    // P = 1 + 0 x: the reversed |P(jw)|^2 - 2 is -w^2, whose roots are 0.
    floatnum coeff[2] = {1.0, 0.0};
    floatnum scale = 1.0;
    EXPECT_EQ(bsslScaleFactor(coeff, 2, &scale), kx::kNoConvergenceErr);
    EXPECT_EQ(scale, 1.0);
}

}  // namespace

namespace {

// Narrow or low bands put the four unit-circle zeros of an inverse Chebyshev or elliptic
// band stage close together, and the root finder can merge them: the split numerators
// then missed the stage's quartic by up to 7e-6 relative and the second-order structure
// was off by up to 122 in the stop band. Each split stage must multiply back to its
// fourth-order stage, and the whole response follow the native one.
TEST(FamilyStructures, BandSplitNumeratorsReproduceTheStage)
{
    struct Case {
        int fam, type, order;
        double fs, fl, fh, p1, p2, tol;
    };
    const Case cases[] = {
        {kEllip, 3, 2, 708.77200217009829, 7.7613383313990294, 8.8471786056717754, 0.51624778573324281,
         64.34956300228113, 1e-7},
        {kEllip, 3, 10, 866.53318891249592, 0.1128938516849186, 5.3701619087864758, 0.021754922728962834,
         53.05558167911061, 1e-6},
        {kEllip, 3, 5, 136891.30279688127, 20.042408059337482, 378.09927581871244, 0.059520497949172482,
         87.21446486306904, 1e-4},
        {kInvCheby, 3, 8, 4.5921991599156602, 2.2926992301103875, 2.2954938667193181, 49.908911679368167, 0, 1e-3},
        {kInvCheby, 2, 8, 0.68861097627273382, 0.00010120631168261431, 0.0014116896648031861, 53.420567532320973, 0,
         1e-4},
        {kInvCheby, 2, 4, 22885.789323960329, 2.6832925897605957, 33.112823602806174, 79.960492291731512, 0, 1e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.fam << " type " << c.type << " N " << c.order << " fs "
                                        << c.fs << " " << c.fl << ".." << c.fh);
        const Coefs nat = FamilyDesign(c.fam, c.fs, c.fl, c.fh, c.p1, c.p2, c.order, c.type, 1);
        const Coefs two = FamilyDesign(c.fam, c.fs, c.fl, c.fh, c.p1, c.p2, c.order, c.type, 0);
        ASSERT_EQ(nat.err, 0);
        ASSERT_EQ(two.err, 0);
        const size_t stages = nat.a.size() / 4;
        ASSERT_EQ(two.b.size(), 6 * stages);
        double worst = 0;
        for (size_t s = 0; s < stages; ++s) {
            const double* p = &two.b[6 * s];
            const double* q = p + 3;
            const double prod[5] = {p[0] * q[0], p[0] * q[1] + p[1] * q[0], p[0] * q[2] + p[1] * q[1] + p[2] * q[0],
                                    p[1] * q[2] + p[2] * q[1], p[2] * q[2]};
            double scale = 0;
            for (int i = 0; i < 5; ++i) scale = std::max(scale, std::fabs(nat.b[5 * s + i]));
            for (int i = 0; i < 5; ++i) worst = std::max(worst, std::fabs(prod[i] - nat.b[5 * s + i]) / scale);
        }
        EXPECT_LT(worst, 1e-13);
        // The tolerance follows the conditioning of each response (narrow, steep bands).
        double w = 0;
        for (int k = 0; k < 2000; ++k) {
            const double f = k * (c.fs / 2.0) / 2000.0;
            w = std::max(w, std::abs(Response(two.a, two.b, 2, f, c.fs) - Response(nat.a, nat.b, 4, f, c.fs)));
        }
        EXPECT_LT(w, c.tol);
    }
}

}  // namespace
