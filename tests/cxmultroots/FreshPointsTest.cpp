// A second, independently drawn set of complex structures and GCD cases (roots from
// 1e-3 to 1e3 in modulus, roots at zero, the longer polynomial second, common powers
// of x), each also checked against the real routines on the real part alone where the
// data are real.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "kestrel/numeric.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Roots.h"
#include "support/Table.h"

using namespace kxtest;
using cd = std::complex<double>;
using Poly = std::vector<cd>;

namespace {

std::vector<complexnum> Cx(const Poly& v)
{
    std::vector<complexnum> out;
    for (cd z : v) out.push_back({z.real(), z.imag()});
    return out;
}

Poly Std(const std::vector<complexnum>& v)
{
    Poly out;
    for (complexnum z : v) out.emplace_back(z.re, z.im);
    return out;
}

Poly TakeCx(const std::vector<double>& row, size_t& pos)
{
    const size_t n = static_cast<size_t>(row[pos++]);
    std::vector<double> v = Take(row, pos, 2 * n);
    Poly out;
    for (size_t i = 0; i < n; ++i) out.emplace_back(v[2 * i], v[2 * i + 1]);
    return out;
}

}  // namespace

// Relative to the scale of the roots: multiplicities exact, roots within 1e-10 of
// that scale refined and 1e-6 from the structure stage alone; zero roots last.
TEST(FreshPoints, ComplexStructures)
{
    int k = 0;
    for (const auto& row : LoadTable("cxmultroots/fresh_structures.txt")) {
        size_t pos = 0;
        const size_t nd = static_cast<size_t>(row[pos++]);
        Poly roots;
        std::vector<sizenum> mult;
        double scale = 0;
        for (size_t i = 0; i < nd; ++i) {
            std::vector<double> v = Take(row, pos, 3);
            roots.emplace_back(v[0], v[1]);
            mult.push_back(static_cast<sizenum>(v[2]));
            scale = std::max(scale, std::abs(roots.back()));
        }
        const sizenum z = static_cast<sizenum>(row[pos++]);
        const Poly coef = TakeCx(row, pos);
        // Roots compared at unit scale.
        Poly want = roots;
        for (cd& r : want) r /= scale;
        for (intnum doRef : {1, 0}) {
            const std::string what = "structure " + std::to_string(k) + (doRef ? " refined" : " unrefined");
            CxArray P(Cx(coef)), a, r;
            IntArray m;
            ASSERT_EQ(CxMultPolyRoots_head(P, doRef, 0, a, r, m), 0) << what;
            Poly got = Std(doRef ? r.values() : a.values());
            std::vector<sizenum> gm = m.values();
            if (z > 0) {
                ASSERT_FALSE(got.empty()) << what;
                EXPECT_EQ(got.back(), cd(0.0)) << what;
                EXPECT_EQ(gm.back(), z) << what;
                got.pop_back();
                gm.pop_back();
            }
            for (cd& g : got) g /= scale;
            ExpectRootSet(got, gm, want, mult, doRef ? 1e-10 : 1e-6, what);
            if (!doRef) {
                EXPECT_TRUE(r.values().empty()) << what;
            }
        }
        ++k;
    }
}

// u, v and w recovered within 1e-8 in both argument orders, the LCM outputs included;
// on the real parts alone (a real pair with the same shapes) the complex GCD gives the
// real GCD's u, v and w within 1e-12.
TEST(FreshPoints, GCDs)
{
    int k = 0;
    for (const auto& row : LoadTable("cxmultroots/fresh_gcd.txt")) {
        size_t pos = 1;
        const Poly u = TakeCx(row, pos), v = TakeCx(row, pos), w = TakeCx(row, pos), p = TakeCx(row, pos),
                   q = TakeCx(row, pos);
        for (int order = 0; order < 2; ++order) {
            const std::string what = "gcd " + std::to_string(k) + (order ? " swapped" : "");
            CxArray A(Cx(order ? q : p)), B(Cx(order ? p : q)), uo, vo, wo;
            ASSERT_EQ(CxPolyGCD_H(A, B, 0, uo, vo, wo, 1), 0) << what;
            const Poly gu = Std(uo.values()), gv = Std(vo.values()), gw = Std(wo.values());
            const Poly& wv = order ? w : v;
            const Poly& ww = order ? v : w;
            auto expect = [&](const Poly& got, const Poly& want, const char* name) {
                ASSERT_EQ(got.size(), want.size()) << what << " " << name;
                for (size_t i = 0; i < want.size(); ++i)
                    EXPECT_LE(std::abs(got[i] - want[i]), 1e-8 * std::max(1.0, std::abs(want[i])))
                        << what << " " << name << "[" << i << "]";
            };
            expect(gu, u, "u");
            expect(gv, wv, "v");
            expect(gw, ww, "w");
        }
        // The real parts as a real pair.
        std::vector<double> pr, qr;
        for (cd c : p) pr.push_back(c.real());
        for (cd c : q) qr.push_back(c.real());
        RealArray RP(pr), RQ(qr), ru, rv, rw;
        CxArray CP(Cx(Poly(pr.begin(), pr.end()))), CQ(Cx(Poly(qr.begin(), qr.end()))), cu, cv, cw;
        const errnum re = PolyGCD_H(RP, RQ, 0, ru, rv, rw, 1);
        const errnum ce = CxPolyGCD_H(CP, CQ, 0, cu, cv, cw, 1);
        ASSERT_EQ(re, ce) << k;
        const std::vector<std::vector<double>> real = {ru.values(), rv.values(), rw.values()};
        const std::vector<Poly> cx = {Std(cu.values()), Std(cv.values()), Std(cw.values())};
        for (int j = 0; j < 3; ++j) {
            ASSERT_EQ(real[j].size(), cx[j].size()) << k << " output " << j;
            for (size_t i = 0; i < real[j].size(); ++i)
                EXPECT_LE(std::abs(cx[j][i] - real[j][i]), 1e-12 * std::max(1.0, std::abs(real[j][i])))
                    << k << " output " << j << "[" << i << "]";
        }
        ++k;
    }
}
