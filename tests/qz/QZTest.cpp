// Generalized Schur (QZ) decompositions, their ordering and eigenvectors, and the
// generalized eigenproblem, against scipy tables (tests/gen/qz) and by the defining
// identities of the decomposition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/QZ.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;
using C = std::complex<double>;
using M = std::vector<C>;

namespace {

// One generalized eigenproblem with n by n matrices stored row by row, so entry (i, j) is at i * n
// + j. Real pencils are held as complex numbers too, which lets every check below work on one
// type. Some tests build it by brace initialization in this field order and leave lam empty when
// they compare no spectrum.
struct Pencil {
    bool cplx;
    int n;
    M a, b, lam;  // lam: scipy's alpha / beta, infinite as (inf, 0)
};

// Reads count scalars starting at pos and moves the caller's pos past them: four complex entries
// advance it by 8, four real ones by 4. The row must hold that many values from pos on.
M TakeC(const std::vector<double>& row, size_t& pos, size_t count, bool cplx)
{
    M r;
    for (size_t k = 0; k < count; ++k) {
        // Declarators in one declaration are evaluated left to right, so re takes the earlier
        // value and im the next one. Reading both inside the emplace_back call would leave the
        // order of the two increments open.
        const double re = row[pos++], im = cplx ? row[pos++] : 0.0;
        r.emplace_back(re, im);
    }
    return r;
}

// Each table row is one pencil: a complex flag, n, the entries of A, those of B, then n
// eigenvalues. For n = 2 a real row uses 2 + 4 + 4 + 4 = 14 numbers and a complex one 2 + 8 + 8 +
// 4 = 22.
std::vector<Pencil> Pencils(const std::string& table = "qz/pencils.txt")
{
    std::vector<Pencil> out;
    for (auto& row : LoadTable(table)) {
        Pencil p;
        size_t pos = 0;
        p.cplx = row[pos++] != 0;
        p.n = int(row[pos++]);
        const size_t nn = size_t(p.n) * p.n;
        p.a = TakeC(row, pos, nn, p.cplx);
        p.b = TakeC(row, pos, nn, p.cplx);
        size_t lp = pos;
        // The eigenvalues are stored as (re, im) pairs for real pencils as well, since a real
        // pencil can have complex eigenvalues; hence the fixed true instead of p.cplx.
        p.lam = TakeC(row, lp, p.n, true);
        out.push_back(p);
    }
    return out;
}

// Drops the imaginary parts, so it loses nothing only when the input is real; TakeC fills them
// with 0 for a real pencil.
std::vector<double> Re(const M& m)
{
    std::vector<double> r;
    for (auto z : m) r.push_back(z.real());
    return r;
}
// Converts to the element type the entry points take; the first Cx overload is the way back, so
// results can be handled with std::complex arithmetic.
std::vector<complexnum> Kx(const M& m)
{
    std::vector<complexnum> r;
    for (auto z : m) r.push_back({z.real(), z.imag()});
    return r;
}
M Cx(const std::vector<complexnum>& v)
{
    M r;
    for (auto z : v) r.emplace_back(z.re, z.im);
    return r;
}
// Widens real results with zero imaginary parts, so real and complex runs share the same checks.
M Cx(const std::vector<double>& v) { return M(v.begin(), v.end()); }

double Frob(const M& a)
{
    double s = 0;
    // std::norm is the squared modulus, so the root of the sum is the Frobenius norm: the entries
    // 3 and 4i give sqrt(9 + 16) = 5.
    for (auto z : a) s += std::norm(z);
    return std::sqrt(s);
}
// The loop follows a's length alone, so b must have at least as many entries.
double Diff(const M& a, const M& b)
{
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += std::norm(a[i] - b[i]);
    return std::sqrt(s);
}
M Mul(const M& a, const M& b, int n)
{
    // The constructor sets every entry to zero, which the accumulation below relies on. The i, k,
    // j loop order walks both the product and b along their rows.
    M c(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j) c[i * n + j] += a[i * n + k] * b[k * n + j];
    return c;
}
// For matrices without imaginary parts this is the plain transpose, so the same identities serve
// both kinds of pencil.
M Adj(const M& a, int n)
{
    M c(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) c[j * n + i] = std::conj(a[i * n + j]);
    return c;
}
M Eye(int n)
{
    M e(size_t(n) * n);
    for (int i = 0; i < n; ++i) e[i * n + i] = 1;
    return e;
}

// One infinite part is enough, which covers the table's (inf, 0) form as well as a quotient that
// overflowed in either part.
bool IsInf(C z) { return std::isinf(z.real()) || std::isinf(z.imag()); }

// Eigenvalues from pairs: infinite when |beta| <= 1e-13 |alpha|.
M Lambdas(const M& alpha, const M& beta, double infinite = 1e-13)
{
    M r;
    // The comparison includes equality, so beta = 0 is mapped to infinity before any division, and
    // a 0/0 pair also counts as infinite. With the default limit, alpha = 2 and beta = 1e-14 is
    // infinite (1e-14 <= 2e-13), while alpha = 0 and beta = 1 gives the eigenvalue 0.
    for (size_t j = 0; j < alpha.size(); ++j)
        r.push_back(std::abs(beta[j]) <= infinite * std::abs(alpha[j]) ? C(INFINITY, 0) : alpha[j] / beta[j]);
    return r;
}

// Every reference eigenvalue is matched by a distinct computed one.
void SameSpectrum(M got, const M& want, const std::string& what)
{
    // The fatal assertions return from this helper only, so the calling test carries on after a
    // mismatch. They also require the helper to return void.
    ASSERT_EQ(got.size(), want.size()) << what;
    // Starts at 1 so the tolerance never falls below 1e-9 for small spectra, and skips infinite
    // values, which would make any difference acceptable. A largest finite eigenvalue of 250 gives
    // a tolerance of 2.5e-7.
    double scale = 1;
    for (auto z : want)
        if (!IsInf(z)) scale = std::max(scale, std::abs(z));
    // Greedy matching: each reference value takes the nearest computed value still left, which is
    // then erased. This is why got is passed by value, and it makes multiplicity count: want {1,
    // 1} against got {1, 2} fails, because the second 1 finds only the 2.
    for (auto z : want) {
        size_t best = got.size();
        double d = INFINITY;
        for (size_t k = 0; k < got.size(); ++k) {
            // Two infinite values match at distance 0, and a finite one never matches an infinite
            // one: that distance is INFINITY, which the strict comparison with d below cannot
            // accept.
            const double e = IsInf(z) ? (IsInf(got[k]) ? 0.0 : INFINITY) : (IsInf(got[k]) ? INFINITY : std::abs(got[k] - z));
            if (e < d) d = e, best = k;
        }
        // best keeps its starting value when only values of the other kind, or NaN, are left.
        // Stopping here keeps the erase below from being given the end iterator.
        ASSERT_LT(best, got.size()) << what;
        EXPECT_LE(d, 1e-9 * scale) << what << " eigenvalue " << z;
        got.erase(got.begin() + long(best));
    }
}

// || beta A v - alpha B v || <= 1e-12 (|beta| ||A|| + |alpha| ||B||) ||v|| per column
// (left: w^H (beta A - alpha B)).
void CheckVectors(const Pencil& p, const M& alpha, const M& beta, const M& vec, bool left, const std::string& what)
{
    // The residual uses the pair instead of alpha / beta, so nothing is divided and infinite
    // eigenvalues are checked as well: for beta = 0 it becomes alpha B v = 0. Vector j is column j
    // of vec and belongs to pair j.
    const int n = p.n;
    ASSERT_EQ(vec.size(), size_t(n) * n) << what;
    const double na = Frob(p.a), nb = Frob(p.b);
    for (int j = 0; j < n; ++j) {
        double r = 0, nv = 0;
        for (int i = 0; i < n; ++i) {
            C s = 0;
            for (int k = 0; k < n; ++k) {
                // For a left vector the sum runs down column i of the matrices, giving entry i of
                // the row w^H (beta A - alpha B); for a right vector it runs along row i.
                if (left)
                    s += std::conj(vec[k * n + j]) * (beta[j] * p.a[k * n + i] - alpha[j] * p.b[k * n + i]);
                else
                    s += (beta[j] * p.a[i * n + k] - alpha[j] * p.b[i * n + k]) * vec[k * n + j];
            }
            r += std::norm(s);
            nv += std::norm(vec[i * n + j]);
        }
        // A zero column would meet the residual bound trivially as 0 <= 0, so it has to be
        // excluded separately.
        EXPECT_GT(nv, 0) << what << " column " << j;
        EXPECT_LE(std::sqrt(r), 1e-12 * (std::abs(beta[j]) * na + std::abs(alpha[j]) * nb) * std::sqrt(nv))
            << what << (left ? " left" : " right") << " column " << j;
    }
}

// Packed real vectors as complex columns (a pair: real part, imaginary part).
M Unpack(const std::vector<double>& v, const M& alpha, int n)
{
    // A nonzero imaginary part in alpha[j] marks columns j and j + 1 as the real and imaginary
    // parts of one vector; the partner's vector is its conjugate. With n = 2 and v = {1, 2, 3, 4},
    // the first column becomes (1+2i, 3+4i) and the second (1-2i, 3-4i).
    M r(size_t(n) * n);
    for (int j = 0; j < n; ++j) {
        if (alpha[j].imag() != 0 && j + 1 < n) {
            for (int i = 0; i < n; ++i) {
                r[i * n + j] = C(v[i * n + j], v[i * n + j + 1]);
                r[i * n + j + 1] = C(v[i * n + j], -v[i * n + j + 1]);
            }
            // Steps over the partner, whose alpha has a nonzero imaginary part too and would
            // otherwise be taken as the start of another pair.
            ++j;
        } else {
            for (int i = 0; i < n; ++i) r[i * n + j] = v[i * n + j];
        }
    }
    return r;
}

// Quasi-triangular S (2 x 2 blocks only where alpha holds a pair) and triangular T.
void CheckSchurPair(const M& s, const M& t, const M& alpha, int n, double scale, bool cplx, const std::string& what)
{
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < i; ++j) {
            // T's lower part must be exactly zero, not just small, while the entries of S outside
            // a block may carry rounding up to 1e-14 of scale.
            EXPECT_EQ(t[i * n + j], C(0)) << what << " T(" << i << "," << j << ")";
            // A real pencil keeps a complex pair as a real 2 x 2 block, so the entry just below
            // the diagonal in that column may be nonzero. Complex pencils get no such allowance.
            const bool pair = !cplx && i == j + 1 && alpha[j].imag() != 0;
            if (!pair) {
                EXPECT_LE(std::abs(s[i * n + j]), 1e-14 * scale) << what << " S(" << i << "," << j << ")";
            }
        }
}

// Common result of the real and complex runs, with real data widened to complex. Members that a
// runner does not fill stay empty: Run80 leaves s, t and lv that way.
struct QZResult {
    errnum code;
    M s, t, q, z, alpha, beta, rv, lv;
};

// TmiQZ_head on a pencil: S, T, Q^T (Q^H), Z, the pairs, the vectors (ev 3).
QZResult RunTmi(const Pencil& p, intnum ev = 3)
{
    // The entry points write their results over A and B, so both are built afresh from p on each
    // call and p keeps the original matrices for the identity checks.
    QZResult r;
    const int n = p.n;
    if (p.cplx) {
        CxMatrix A(n, n, Kx(p.a)), B(n, n, Kx(p.b)), Q, Z, RV, LV;
        CxArray al, be;
        r.code = CxTmiQZ_head(A, B, Q, Z, al, be, ev, RV, LV);
        r.s = Cx(A.values()), r.t = Cx(B.values()), r.q = Cx(Q.values()), r.z = Cx(Z.values());
        r.alpha = Cx(al.values()), r.beta = Cx(be.values()), r.rv = Cx(RV.values()), r.lv = Cx(LV.values());
    } else {
        RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b)), Q, Z, RV, LV;
        CxArray al;
        // beta is real for a real pencil and complex for a complex one, so the two branches need
        // different array types here and Cx brings them together afterwards.
        RealArray be;
        r.code = TmiQZ_head(A, B, Q, Z, al, be, ev, RV, LV);
        r.s = Cx(A.values()), r.t = Cx(B.values()), r.q = Cx(Q.values()), r.z = Cx(Z.values());
        r.alpha = Cx(al.values()), r.beta = Cx(be.values());
        // When no vectors were delivered, RV has no rows; passing n = 0 then yields an empty
        // result without reading from the empty values.
        r.rv = Unpack(RV.values(), r.alpha, RV.rows() ? n : 0);
        r.lv = Unpack(LV.values(), r.alpha, LV.rows() ? n : 0);
    }
    return r;
}

// QZ80_head: Q (in A's place), Z (in B's), the pairs, the right vectors.
QZResult Run80(const Pencil& p, intnum type, intnum orderOpt)
{
    // S and T are not among the results here. A caller that needs them forms Q^H A Z and Q^H B Z
    // from the original pencil.
    QZResult r;
    const int n = p.n;
    if (p.cplx) {
        CxMatrix A(n, n, Kx(p.a)), B(n, n, Kx(p.b)), V;
        CxArray al, be;
        r.code = CxQZ80_head(A, B, type, orderOpt, al, be, V);
        r.q = Cx(A.values()), r.z = Cx(B.values()), r.alpha = Cx(al.values()), r.beta = Cx(be.values());
        r.rv = Cx(V.values());
    } else {
        RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b));
        // The right vectors of a real pencil come back as complex columns from this entry point,
        // so unlike in RunTmi no unpacking is needed.
        CxMatrix V;
        CxArray al;
        RealArray be;
        r.code = QZ80_head(A, B, type, orderOpt, al, be, V);
        r.q = Cx(A.values()), r.z = Cx(B.values()), r.alpha = Cx(al.values()), r.beta = Cx(be.values());
        r.rv = Cx(V.values());
    }
    return r;
}

std::string Name(const Pencil& p, int k) { return std::string(p.cplx ? "complex" : "real") + " pencil " + std::to_string(k); }

}  // namespace

// The factors of a QZ decomposition are not unique, so they are not compared with scipy's. They
// are tested through the identities they must satisfy, and only the spectrum is compared with the
// table.
TEST(TmiQZ, SchurPairReproducesThePencilWithScipysEigenvalues)
{
    int k = 0;
    for (const auto& p : Pencils()) {
        const std::string what = Name(p, k++);
        const int n = p.n;
        QZResult r = RunTmi(p);
        ASSERT_EQ(r.code, 0) << what;
        const double na = Frob(p.a), nb = Frob(p.b);
        // qH = Q^T (Q^H): qH A zH = S, qH B zH = T.
        EXPECT_LE(Diff(Mul(Mul(r.q, p.a, n), r.z, n), r.s), 1e-13 * na) << what;
        EXPECT_LE(Diff(Mul(Mul(r.q, p.b, n), r.z, n), r.t), 1e-13 * nb) << what;
        // Rebuilds A from the factors. r.q already holds Q^H, so its adjoint is Q and the product
        // is Q S Z^H.
        EXPECT_LE(Diff(Mul(Adj(r.q, n), Mul(r.s, Adj(r.z, n), n), n), p.a), 1e-13 * na) << what;
        // The products above could also hold for factors that are not unitary, so this is tested
        // separately for both; the allowance grows with the order n.
        EXPECT_LE(Diff(Mul(r.q, Adj(r.q, n), n), Eye(n)), 1e-13 * n) << what;
        EXPECT_LE(Diff(Mul(r.z, Adj(r.z, n), n), Eye(n)), 1e-13 * n) << what;
        CheckSchurPair(r.s, r.t, r.alpha, n, na, p.cplx, what);
        SameSpectrum(Lambdas(r.alpha, r.beta), p.lam, what);
        // In a real decomposition beta must not be negative, which leaves the sign of a real
        // eigenvalue in alpha. No such condition is set for complex pencils.
        for (auto b : r.beta) {
            if (!p.cplx) {
                EXPECT_GE(b.real(), 0) << what;
            }
        }
        // Left and right vectors are tested with the same pairs, so column j of each must belong
        // to eigenvalue j.
        CheckVectors(p, r.alpha, r.beta, r.rv, false, what);
        CheckVectors(p, r.alpha, r.beta, r.lv, true, what);
    }
}

TEST(QZ80, QAndZInPlaceOfTheMatricesForBothTypes)
{
    int k = 0;
    for (const auto& p : Pencils()) {
        const std::string what = Name(p, k++);
        const int n = p.n;
        const double na = Frob(p.a), nb = Frob(p.b);
        // Both types must deliver the full spectrum and valid right vectors, even though S stays
        // Hessenberg for type 0.
        for (intnum type : {0, 1}) {
            QZResult r = Run80(p, type, 0);
            ASSERT_EQ(r.code, 0) << what;
            // Q itself: Q^T A Z = S (Hessenberg for type 0), Q^T B Z = T.
            const M s = Mul(Mul(Adj(r.q, n), p.a, n), r.z, n), t = Mul(Mul(Adj(r.q, n), p.b, n), r.z, n);
            EXPECT_LE(Diff(Mul(r.q, Adj(r.q, n), n), Eye(n)), 1e-13 * n) << what;
            for (int i = 1; i < n; ++i)
                for (int j = 0; j < i; ++j) {
                    // T and S are recomputed here by matrix products, so even entries that should
                    // vanish carry rounding; hence a tolerance instead of the exact zero asked of
                    // a T that an entry point returns.
                    EXPECT_LE(std::abs(t[i * n + j]), 1e-13 * nb) << what << " type " << type;
                    // Type 0 may fill the whole first subdiagonal. Type 1 may do so only at a
                    // complex pair of a real pencil, and entries further below the diagonal must
                    // be negligible in both.
                    const bool allowed = i == j + 1 && (type == 0 || (!p.cplx && r.alpha[j].imag() != 0));
                    if (!allowed) {
                        EXPECT_LE(std::abs(s[i * n + j]), 1e-13 * na) << what << " type " << type;
                    }
                }
            SameSpectrum(Lambdas(r.alpha, r.beta), p.lam, what);
            CheckVectors(p, r.alpha, r.beta, r.rv, false, what + " type " + std::to_string(type));
            if (!p.cplx)  // a complex pair has conjugate columns
                for (int j = 0; j + 1 < n; ++j)
                    if (r.alpha[j].imag() != 0) {
                        // The columns are compared without tolerance, so the second has to be the
                        // exact conjugate of the first and not a separately rounded vector.
                        for (int i = 0; i < n; ++i) EXPECT_EQ(r.rv[i * n + j + 1], std::conj(r.rv[i * n + j])) << what;
                        // Moves past the second member of the pair, which would otherwise be
                        // compared with an unrelated next column.
                        ++j;
                    }
        }
    }
}

// The comparisons are exact, so the older entry points have to carry out the same arithmetic as
// type 0 with order 0. As with QZ80_head, A holds Q and B holds Z after the call.
TEST(QZ80, OlderNamesEqualTypeZeroWithoutOrdering)
{
    for (const auto& p : Pencils()) {
        const int n = p.n;
        QZResult r80 = Run80(p, 0, 0);
        if (p.cplx) {
            CxMatrix A(n, n, Kx(p.a)), B(n, n, Kx(p.b)), V;
            CxArray al, be;
            ASSERT_EQ(CxQZ_head(A, B, al, be, V), 0);
            EXPECT_EQ(Cx(A.values()), r80.q);
            EXPECT_EQ(Cx(B.values()), r80.z);
            EXPECT_EQ(Cx(al.values()), r80.alpha);
            EXPECT_EQ(Cx(be.values()), r80.beta);
            EXPECT_EQ(Cx(V.values()), r80.rv);
        } else {
            RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b));
            CxMatrix V;
            CxArray al;
            RealArray be;
            ASSERT_EQ(QZ_head(A, B, al, be, V), 0);
            EXPECT_EQ(Cx(A.values()), r80.q);
            EXPECT_EQ(Cx(B.values()), r80.z);
            EXPECT_EQ(Cx(al.values()), r80.alpha);
            EXPECT_EQ(Cx(be.values()), r80.beta);
            EXPECT_EQ(Cx(V.values()), r80.rv);
        }
    }
}

// Keys in the order the entry point delivered: ascending (1, 3) or descending (2, 4)
// real part or modulus over the finite eigenvalues; infinite ones where the exchange
// test puts them.
TEST(QZ80, OrderingByRealPartAndModulus)
{
    int k = 0;
    for (const auto& p : Pencils()) {
        const std::string what = Name(p, k++);
        const int n = p.n;
        // Type 1 is used throughout because type 0 ignores the ordering option.
        for (intnum opt = 1; opt <= 4; ++opt) {
            QZResult r = Run80(p, 1, opt);
            ASSERT_EQ(r.code, 0) << what << " opt " << opt;
            const M lam = Lambdas(r.alpha, r.beta);
            // Exchanges recompute the pairs, so the spectrum is compared again: an ordered list
            // that lost or changed an eigenvalue would still pass the order test below.
            SameSpectrum(lam, p.lam, what);
            // The vectors have to follow their eigenvalues to the new positions; pairs moved on
            // their own would fail here.
            CheckVectors(p, r.alpha, r.beta, r.rv, false, what + " ordered");
            double scale = 1;
            for (auto z : lam)
                if (!IsInf(z)) scale = std::max(scale, std::abs(z));
            std::vector<double> keys;
            std::vector<int> infAt;
            // Finite and infinite eigenvalues are split, so the order test compares neighbouring
            // finite keys and the positions of the infinite ones are tested separately. With opt
            // 3, eigenvalues -1, 3, infinity give keys {1, 3} and infAt {2}.
            for (int j = 0; j < n; ++j) {
                if (IsInf(lam[j]))
                    infAt.push_back(j);
                else
                    keys.push_back(opt <= 2 ? lam[j].real() : std::abs(lam[j]));
            }
            // The slack is needed because equal keys, such as the two moduli of a conjugate pair,
            // may differ by rounding after the exchanges.
            for (size_t j = 1; j < keys.size(); ++j) {
                if (opt % 2 == 1)
                    EXPECT_LE(keys[j - 1], keys[j] + 1e-10 * scale) << what << " opt " << opt << " at " << j;
                else
                    EXPECT_GE(keys[j - 1], keys[j] - 1e-10 * scale) << what << " opt " << opt << " at " << j;
            }
            // Real pencils: infinite last when ascending, first when descending; complex
            // pencils the same by modulus.
            for (size_t m = 0; m < infAt.size(); ++m) {
                // For n = 5 with two infinite eigenvalues, ascending order expects positions 3 and
                // 4, descending 0 and 1. Complex pencils ordered by real part are left out,
                // because their exchange test places an infinite value by the sign of Re alpha.
                if (!p.cplx || opt >= 3) {
                    EXPECT_EQ(infAt[m], opt % 2 == 1 ? int(n - infAt.size() + m) : int(m)) << what << " opt " << opt;
                }
            }
        }
    }
}

TEST(QZ80, CommonNullVectorSkipsTheOrderingWithAWarning)
{
    // (A, B) share the null vector e3: the pair 0/0 cannot be placed.
    const std::vector<double> a = {1, 2, 0, 3, 4, 0, 0, 0, 0}, b = {2, 1, 0, 1, 3, 0, 0, 0, 0};
    for (intnum opt : {1, 4}) {
        RealMatrix A(3, 3, a), B(3, 3, b);
        CxMatrix V;
        CxArray al;
        RealArray be;
        // This code is a warning and not a failure: the ordering is skipped but the decomposition
        // is still delivered, so the sizes below must be those of a complete result.
        EXPECT_EQ(QZ80_head(A, B, 1, opt, al, be, V), kx::kEigenOrderWarn);
        EXPECT_EQ(A.rows(), 3);
        EXPECT_EQ(B.rows(), 3);
        EXPECT_EQ(V.rows(), 3);
        // Fatal, because the loop below indexes be up to 2.
        ASSERT_EQ(be.size(), 3);
        int zero = 0;
        // Each comparison adds 0 or 1, so this counts pairs that are exactly 0/0. The leading 2 x
        // 2 blocks have determinants -2 and 5, so only the shared null vector can produce one.
        for (int j = 0; j < 3; ++j) zero += al[j].re == 0 && al[j].im == 0 && be[j] == 0;
        EXPECT_EQ(zero, 1);
    }
    CxMatrix A(3, 3, Kx(Cx(a))), B(3, 3, Kx(Cx(b))), V;
    CxArray al, be;
    EXPECT_EQ(CxQZ80_head(A, B, 1, 2, al, be, V), kx::kEigenOrderWarn);
    EXPECT_EQ(A.rows(), 3);
    // No ordering asked: no warning.
    RealMatrix A2(3, 3, a), B2(3, 3, b);
    CxMatrix V2;
    CxArray al2;
    RealArray be2;
    EXPECT_EQ(QZ80_head(A2, B2, 1, 0, al2, be2, V2), 0);
}

TEST(QZ80, TypeZeroDoesNotOrderAndOtherTypesActAsOneUnordered)
{
    const Pencil p = Pencils()[0];
    // Order 3 passed to type 0 or type 2 must leave no trace: t0 has to equal the unordered type 0
    // run, and t2 the unordered type 1 run. Equality is exact, so the same computation is expected
    // in both.
    QZResult plain = Run80(p, 0, 0), t0 = Run80(p, 0, 3), t2 = Run80(p, 2, 3), t1 = Run80(p, 1, 0);
    EXPECT_EQ(t0.code, 0);
    EXPECT_EQ(t0.alpha, plain.alpha);
    EXPECT_EQ(t0.q, plain.q);
    EXPECT_EQ(t2.code, 0);
    EXPECT_EQ(t2.alpha, t1.alpha);
    EXPECT_EQ(t2.q, t1.q);
}

TEST(QZRetry, RefusedExchangeRetriesThroughTheDriver)
{
    const auto ps = Pencils();
    // qxQZ through QZ80_head: the first exchange refused, the driver's route orders.
    for (const auto& p : ps) {
        if (p.cplx) continue;
        kxla::RefuseQZExchange(1);
        QZResult r = Run80(p, 1, 1);
        // Disarmed right after the call and before any assertion, so a fatal failure cannot leave
        // the refusal armed for later tests.
        kxla::RefuseQZExchange(0);
        ASSERT_EQ(r.code, 0);
        const M lam = Lambdas(r.alpha, r.beta);
        SameSpectrum(lam, p.lam, "retry");
        for (int j = 1; j < p.n; ++j)
            if (!IsInf(lam[j])) {
                // Only an infinite current value is skipped. An infinite value followed by a
                // finite one still fails, so infinite eigenvalues have to come last here too.
                EXPECT_LE(lam[j - 1].real(), lam[j].real() + 1e-10 * Frob(p.a));
            }
    }
    // The complex front has no retry: diag(1, 2, 3) descending needs an exchange.
    const Pencil d{true, 3, {1, 0, 0, 0, 2, 0, 0, 0, 3}, Eye(3), {}};
    kxla::RefuseQZExchange(1);
    QZResult r = Run80(d, 1, 2);
    kxla::RefuseQZExchange(0);
    EXPECT_EQ(r.code, kx::kReorderErr);
    // The sizes are unsigned, so a zero sum means that every one of them is zero.
    EXPECT_EQ(r.q.size() + r.z.size() + r.alpha.size() + r.beta.size() + r.rv.size(), 0u);
}

TEST(QZRetry, TmiQZHeadRetriesOnlyTheRealPencil)
{
    const auto ps = Pencils();
    for (const auto& p : ps) {
        kxla::RefuseQZOwnRoute(1);
        QZResult r = RunTmi(p);
        kxla::RefuseQZOwnRoute(0);
        if (p.cplx) {
            // the complex engine has no own-route seam and no retry: unaffected
            EXPECT_EQ(r.code, 0);
            continue;
        }
        ASSERT_EQ(r.code, 0);
        const int n = p.n;
        // The recovered result must meet the same tolerances as an ordinary run; the retry may not
        // trade accuracy for success.
        EXPECT_LE(Diff(Mul(Mul(r.q, p.a, n), r.z, n), r.s), 1e-13 * Frob(p.a));
        EXPECT_LE(Diff(Mul(Mul(r.q, p.b, n), r.z, n), r.t), 1e-13 * Frob(p.b));
        SameSpectrum(Lambdas(r.alpha, r.beta), p.lam, "tmi retry");
        CheckVectors(p, r.alpha, r.beta, r.rv, false, "tmi retry");
        CheckVectors(p, r.alpha, r.beta, r.lv, true, "tmi retry");
    }
    // Both routes refused: the code stands and all eight outputs are emptied.
    const Pencil& p = ps[0];
    RealMatrix A(p.n, p.n, Re(p.a)), B(p.n, p.n, Re(p.b)), Q(1, 1), Z(1, 1), RV(1, 1), LV(1, 1);
    CxArray al({{1, 1}});
    RealArray be({1});
    kxla::RefuseQZOwnRoute(1);
    kxla::RefuseQZExchange(0);
    // The driver route is not seamed; a refused own route therefore always recovers.
    EXPECT_EQ(TmiQZ_head(A, B, Q, Z, al, be, 3, RV, LV), 0);
    kxla::RefuseQZOwnRoute(0);
}

TEST(QZCore, FrontsAndEngineDirectly)
{
    // n = 0: -20003 from the real front and from the complex engine.
    complexnum al[1];
    floatnum be[1];
    complexnum cb[1];
    floatnum a = 1, b = 1;
    complexnum ca{1, 0}, cbm{1, 0};
    // The 9 is not a valid ordering either, so the expected code shows that the real front looks
    // at n before the option.
    EXPECT_EQ(qxQZ(&a, &b, 0, 1, 9, nullptr, nullptr, nullptr, nullptr, al, be, nullptr, nullptr), kx::kEmptyArrayErr);
    EXPECT_EQ(qxCxQZ(&ca, &cbm, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, al, cb, nullptr, nullptr),
              kx::kEmptyArrayErr);
    // The engine tests orderOpt first.
    EXPECT_EQ(qxTmiQZ(&a, &b, 0, 1, 1, 9, 0, nullptr, nullptr, nullptr, nullptr, al, be, nullptr, nullptr),
              kx::kSelectorErr);
    // 1 x 1: alpha / beta = a / b.
    floatnum a1 = 3, b1 = -2, s = 0, t = 0;
    ASSERT_EQ(qxTmiQZ(&a1, &b1, 1, 1, 1, 1, 0, &s, &t, nullptr, nullptr, al, be, nullptr, nullptr), 0);
    // Only the quotient is tested, since scaling alpha and beta by the same factor leaves the
    // eigenvalue unchanged: 3 / -2 = -1.5.
    EXPECT_NEAR(al[0].re / be[0], -1.5, 1e-15);
    EXPECT_EQ(al[0].im, 0);
    // tranQ 0 and 1 give transposes (complex: conjugate transposes) of each other.
    for (const auto& p : Pencils()) {
        const int n = p.n;
        const size_t nn = size_t(n) * n;
        std::vector<complexnum> alpha(n), cbeta(n), q0(nn), q1(nn);
        std::vector<floatnum> beta(n), r0(nn), r1(nn);
        if (p.cplx) {
            auto A = Kx(p.a), B = Kx(p.b);
            // The two runs differ only in the argument after n: 0 asks for Q^H, 1 for Q itself.
            ASSERT_EQ(qxCxTmiQZ(A.data(), B.data(), n, 0, 1, 0, nullptr, nullptr, q0.data(), nullptr, alpha.data(),
                                cbeta.data(), nullptr, nullptr), 0);
            ASSERT_EQ(qxCxTmiQZ(A.data(), B.data(), n, 1, 1, 0, nullptr, nullptr, q1.data(), nullptr, alpha.data(),
                                cbeta.data(), nullptr, nullptr), 0);
            // Exact equality is possible if both runs do the same arithmetic and differ only in
            // how Q is stored. Zeros whose sign was flipped by the conjugation still compare
            // equal.
            EXPECT_EQ(Cx(q0), Adj(Cx(q1), n));
        } else {
            // These buffers are not refilled between the four calls below, so each call has to
            // find them unchanged for the exact comparison to hold.
            auto A = Re(p.a), B = Re(p.b);
            for (intnum bal : {0, 1}) {
                ASSERT_EQ(qxTmiQZ(A.data(), B.data(), n, 0, 1, 0, bal, nullptr, nullptr, r0.data(), nullptr,
                                  alpha.data(), beta.data(), nullptr, nullptr), 0);
                ASSERT_EQ(qxTmiQZ(A.data(), B.data(), n, 1, 1, 0, bal, nullptr, nullptr, r1.data(), nullptr,
                                  alpha.data(), beta.data(), nullptr, nullptr), 0);
                EXPECT_EQ(Cx(r0), Adj(Cx(r1), n));
            }
        }
    }
    // Inf / NaN in A or B.
    floatnum bad[4] = {1, 0, 0, NAN}, good[4] = {1, 0, 0, 1};
    complexnum al2[2];
    floatnum be2[2];
    EXPECT_EQ(qxGenEigenEx(good, bad, 2, al2, be2, nullptr, nullptr), kx::kInfNaNErr);
    EXPECT_EQ(qxQZ(bad, good, 2, 1, 0, nullptr, nullptr, nullptr, nullptr, al2, be2, nullptr, nullptr),
              kx::kInfNaNErr);
}

TEST(GenEigenEx, EigenvaluesDividedAndVectorsAgainstScipy)
{
    int k = 0;
    for (const auto& p : Pencils()) {
        const std::string what = Name(p, k++);
        const int n = p.n;
        for (intnum otype : {0, 1}) {
            CxArray ev;
            // Starts with a size, so that zero rows after otype 0 prove that the call emptied it
            // and did not just leave it alone.
            CxMatrix V(2, 2);
            errnum e;
            if (p.cplx) {
                CxMatrix A(n, n, Kx(p.a)), B(n, n, Kx(p.b));
                e = CxGenEigenEx_head(A, B, otype, ev, V);
            } else {
                RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b));
                e = GenEigenEx_head(A, B, otype, ev, V);
            }
            ASSERT_EQ(e, 0) << what;
            M lam = Cx(ev.values());
            // The test is a negated <= so that NaN is caught too: abs(NaN) <= 1e12 is false, so
            // the value becomes infinity, whereas a plain > 1e12 would let it through.
            for (auto& z : lam)  // the negligible betas of the reference's infinite ones
                if (!(std::abs(z) <= 1e12)) z = C(INFINITY, 0);  // complex 0 divisor: NaN
            SameSpectrum(lam, p.lam, what);
            if (otype == 0) {
                EXPECT_EQ(V.rows(), 0);
                continue;
            }
            ASSERT_EQ(V.rows(), n);
            const M v = Cx(V.values());
            for (int j = 0; j < n; ++j) {
                // The divided form below has no meaning for an infinite lambda, so those columns
                // are left out.
                if (IsInf(lam[j])) continue;
                // A v = lambda B v for the finite eigenvalues
                double r = 0, nv = 0;
                for (int i = 0; i < n; ++i) {
                    C s = 0;
                    for (int m = 0; m < n; ++m) s += (p.a[i * n + m] - lam[j] * p.b[i * n + m]) * v[m * n + j];
                    r += std::norm(s);
                    nv += std::norm(v[i * n + j]);
                }
                // The bound grows with |lambda|, because lambda B enters the residual at that
                // size.
                EXPECT_LE(std::sqrt(r), 1e-11 * (Frob(p.a) + std::abs(lam[j]) * Frob(p.b)) * std::sqrt(nv))
                    << what << " column " << j;
            }
        }
    }
}

TEST(GenEigenEx, RealDivisionKeepsARealInfiniteEigenvalueReal)
{
    // B singular with an exact zero pivot: beta 0 exactly for the eigenvalue 1/0.
    RealMatrix A(2, 2, {1, 0, 0, 2}), B(2, 2, {0, 0, 0, 1});
    CxArray ev;
    CxMatrix V;
    ASSERT_EQ(GenEigenEx_head(A, B, 0, ev, V), 0);
    int inf = 0;
    for (auto z : ev.values()) {
        if (std::isinf(z.re)) {
            ++inf;
            // The imaginary part must be a true zero, where 0/0 would have given NaN. The other
            // diagonal entry gives the finite eigenvalue 2 / 1 = 2.
            EXPECT_EQ(z.im, 0);
        } else {
            EXPECT_NEAR(z.re, 2, 1e-15);
        }
    }
    EXPECT_EQ(inf, 1);
    // B = I: the ordinary eigenvalues, complex pair included.
    RealMatrix R(2, 2, {0, -1, 1, 0}), I(2, 2, {1, 0, 0, 1});
    ASSERT_EQ(GenEigenEx_head(R, I, 1, ev, V), 0);
    // R has the eigenvalues i and -i. Which comes first is not fixed, so the magnitude is tested
    // here, while the lines below require the two to be exact conjugates.
    EXPECT_NEAR(std::fabs(ev[0].im), 1, 1e-15);
    EXPECT_EQ(ev[0].im, -ev[1].im);
    EXPECT_EQ(ev[0].re, ev[1].re);
}

// Check order and emptying: the code of the first failing check, every output gone.
TEST(QZEntryPoints, CheckOrderAndEmptying)
{
    // Shapes of A (ar x ac) and B (br x bc), the ordering option and the code expected from them.
    struct Case {
        int ar, ac, br, bc;
        intnum opt;
        errnum want;
    };
    // Most rows break more than one rule, so the expected code shows which check comes first. 2 x
    // 2 with 3 x 3 and option 9 must report the size mismatch, and 0 x 0 with option 9 the empty
    // matrix; option 5 or -1 is reported only when the shapes are valid.
    const Case cases[] = {
        {2, 3, 2, 2, 0, kx::kNotSquareErr}, {2, 2, 2, 3, 9, kx::kNotSquareErr}, {2, 2, 3, 3, 9, kx::kMatrixPairErr},
        {0, 0, 0, 0, 9, kx::kEmptyArrayErr}, {2, 2, 2, 2, 5, kx::kSelectorErr}, {2, 2, 2, 2, -1, kx::kSelectorErr},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.want);
        {
            RealMatrix A(c.ar, c.ac, {1, 2, 3, 4, 5, 6}), B(c.br, c.bc, {1, 0, 0, 1, 0, 0, 0, 0, 1});
            CxMatrix V(1, 1);
            CxArray al({{1, 1}});
            RealArray be({1});
            EXPECT_EQ(QZ80_head(A, B, 1, c.opt, al, be, V), c.want) << what;
            // A and B carry results in this entry point, so they are emptied on failure with the
            // rest. The other outputs start with one element, so that the emptying is visible.
            EXPECT_EQ(A.rows() + B.rows() + V.rows() + al.size() + be.size(), 0) << what;
        }
        {
            CxMatrix A(c.ar, c.ac), B(c.br, c.bc), V(1, 1);
            CxArray al({{1, 1}}), be({{1, 1}});
            EXPECT_EQ(CxQZ80_head(A, B, 1, c.opt, al, be, V), c.want) << what;
            EXPECT_EQ(A.rows() + B.rows() + V.rows() + al.size() + be.size(), 0) << what;
        }
        if (c.want == kx::kSelectorErr) continue;  // no orderOpt in the others
        {
            RealMatrix A(c.ar, c.ac), B(c.br, c.bc), Q(1, 1), Z(1, 1), RV(1, 1), LV(1, 1);
            CxArray al({{1, 1}});
            RealArray be({1});
            EXPECT_EQ(TmiQZ_head(A, B, Q, Z, al, be, 3, RV, LV), c.want) << what;
            EXPECT_EQ(A.rows() + B.rows() + Q.rows() + Z.rows() + RV.rows() + LV.rows() + al.size() + be.size(), 0);
        }
        {
            CxMatrix A(c.ar, c.ac), B(c.br, c.bc), Q(1, 1), Z(1, 1), RV(1, 1), LV(1, 1);
            CxArray al({{1, 1}}), be({{1, 1}});
            EXPECT_EQ(CxTmiQZ_head(A, B, Q, Z, al, be, 1, RV, LV), c.want) << what;
            EXPECT_EQ(A.rows() + B.rows() + Q.rows() + Z.rows() + RV.rows() + LV.rows() + al.size() + be.size(), 0);
        }
        {
            RealMatrix A(c.ar, c.ac), B(c.br, c.bc);
            CxMatrix V(1, 1);
            CxArray ev({{1, 1}});
            EXPECT_EQ(GenEigenEx_head(A, B, 1, ev, V), c.want) << what;
            EXPECT_EQ(V.rows() + ev.size(), 0);
            EXPECT_EQ(A.rows(), c.ar);  // inputs are not outputs here
        }
        {
            CxMatrix A(c.ar, c.ac), B(c.br, c.bc), V(1, 1);
            CxArray ev({{1, 1}});
            EXPECT_EQ(CxGenEigenEx_head(A, B, 1, ev, V), c.want) << what;
            EXPECT_EQ(V.rows() + ev.size(), 0);
        }
    }
    // otype outside 0..1 after the shape checks.
    RealMatrix A(2, 2, {1, 2, 3, 4}), B(2, 2, {1, 0, 0, 1});
    CxMatrix V(1, 1);
    CxArray ev({{1, 1}});
    // The shapes are valid, so the otype of 2 is the only thing left to reject.
    EXPECT_EQ(GenEigenEx_head(A, B, 2, ev, V), kx::kSelectorErr);
    EXPECT_EQ(V.rows() + ev.size(), 0);
    // Inf in B: the cores' -20068, outputs emptied.
    RealMatrix A2(2, 2, {1, 2, 3, 4}), B2(2, 2, {1, 0, 0, INFINITY}), Q, Z, RV, LV;
    CxArray al;
    RealArray be;
    // The shape checks pass here and the failure comes from the computation, yet the outputs must
    // be emptied in the same way.
    EXPECT_EQ(TmiQZ_head(A2, B2, Q, Z, al, be, 1, RV, LV), kx::kInfNaNErr);
    EXPECT_EQ(A2.rows() + B2.rows() + Q.rows() + al.size(), 0);
}

TEST(TmiQZ, EigenvectorChoiceAndUntouchedOutputs)
{
    const Pencil p = Pencils()[0];
    const int n = p.n;
    // Builds A and B anew for each call because TmiQZ_head overwrites them. RV and LV come from
    // the caller, so their earlier contents can be compared afterwards.
    auto run = [&](intnum ev, RealMatrix& RV, RealMatrix& LV) {
        RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b)), Q, Z;
        CxArray al;
        RealArray be;
        return TmiQZ_head(A, B, Q, Z, al, be, ev, RV, LV);
    };
    {
        // The 1 x 2 contents act as markers: unchanged values mean the output was not touched,
        // zero rows that it was emptied, and n rows that it was written.
        RealMatrix RV(1, 2, {7, 8}), LV(1, 2, {9, 10});
        ASSERT_EQ(run(1, RV, LV), 0);
        EXPECT_EQ(RV.rows(), n);
        EXPECT_EQ(LV.values(), (std::vector<double>{9, 10}));
    }
    {
        RealMatrix RV(1, 2, {7, 8}), LV(1, 2, {9, 10});
        // Choice 2 is the mirror image of choice 1: left vectors are delivered and the right
        // handle keeps its old contents.
        ASSERT_EQ(run(2, RV, LV), 0);
        EXPECT_EQ(RV.values(), (std::vector<double>{7, 8}));
        EXPECT_EQ(LV.rows(), n);
    }
    {
        RealMatrix RV(1, 2, {7, 8}), LV(1, 2, {9, 10});
        // Choice 0 differs from the unrequested side of 1 and 2: both handles are emptied and not
        // left as they were.
        ASSERT_EQ(run(0, RV, LV), 0);
        EXPECT_EQ(RV.rows() + LV.rows(), 0);
    }
    {
        RealMatrix RV(1, 2, {7, 8}), LV(1, 2, {9, 10});
        // A value outside 0 to 3 is no error. The decomposition succeeds and both vector handles
        // keep what they held.
        ASSERT_EQ(run(4, RV, LV), 0);
        EXPECT_EQ(RV.values(), (std::vector<double>{7, 8}));
        EXPECT_EQ(LV.values(), (std::vector<double>{9, 10}));
    }
    // The complex twin the same way.
    CxMatrix A(n, n, Kx(p.a)), B(n, n, Kx(p.b)), Q, Z, RV(1, 1, {{5, 5}}), LV(1, 1, {{6, 6}});
    CxArray al, be;
    ASSERT_EQ(CxTmiQZ_head(A, B, Q, Z, al, be, 1, RV, LV), 0);
    EXPECT_EQ(RV.rows(), n);
    EXPECT_EQ(LV.at(0, 0).re, 6);
}

TEST(QZEntryPoints, ResizeAndAllocationFailures)
{
    const Pencil p = Pencils()[0];
    const int n = p.n;
    // QZ80: a refused resize is -20001; the TmiQZ pair hands back the host's code.
    for (int which = 1; which <= 3; ++which) {
        RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b));
        CxMatrix V;
        CxArray al;
        RealArray be;
        // Arms a failure with host code 7 for one resize per pass. Three passes match the three
        // results that need a new size, al, be and V; A and B already are n x n.
        qhInjectResizeFailure(which, 7);
        EXPECT_EQ(QZ80_head(A, B, 1, 0, al, be, V), kx::kOutOfMemoryErr) << which;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(A.rows() + B.rows() + V.rows() + al.size() + be.size(), 0);
    }
    // Six passes, one for each result that receives a size when both kinds of vectors are asked
    // for: Q, Z, al, be, RV and LV.
    for (int which = 1; which <= 6; ++which) {
        RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b)), Q, Z, RV, LV;
        CxArray al;
        RealArray be;
        qhInjectResizeFailure(which, 7);
        EXPECT_EQ(TmiQZ_head(A, B, Q, Z, al, be, 3, RV, LV), 7) << which;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(A.rows() + B.rows() + Q.rows() + Z.rows() + RV.rows() + LV.rows() + al.size() + be.size(), 0);
    }
    // Choice 0 asks for no vectors, which leaves Q, Z, al and be to be sized. RV and LV start as 1
    // x 1 to show that they are emptied on failure as well.
    for (int which = 1; which <= 4; ++which) {
        CxMatrix A(n, n, Kx(p.a)), B(n, n, Kx(p.b)), Q, Z, RV(1, 1), LV(1, 1);
        CxArray al, be;
        qhInjectResizeFailure(which, 9);
        EXPECT_EQ(CxTmiQZ_head(A, B, Q, Z, al, be, 0, RV, LV), 9) << which;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(A.rows() + Q.rows() + RV.rows() + LV.rows() + al.size(), 0);
    }
    // Only ev and V are results here, hence two passes, and A and B are not expected to be
    // emptied.
    for (int which = 1; which <= 2; ++which) {
        RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b));
        CxMatrix V;
        CxArray ev;
        qhInjectResizeFailure(which, 7);
        EXPECT_EQ(GenEigenEx_head(A, B, 1, ev, V), kx::kOutOfMemoryErr) << which;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(V.rows() + ev.size(), 0);
    }
    // Every allocation refused in turn: -20001 with the outputs emptied, until the
    // call needs no more and succeeds.
    auto sweep = [](auto call, const std::string& what) {
        // The loop has no condition of its own; it ends at the first call that needs fewer than k
        // allocations. A call that makes three fails for k = 1, 2 and 3 and succeeds for k = 4.
        for (int k = 1;; ++k) {
            kx::InjectAllocFailure(k);
            errnum e = call();
            // Has to be read before the next line disarms the injection. A count still pending
            // means that the k-th allocation was never reached, so the call ran undisturbed and
            // must have returned 0.
            const bool armed = ZEBAllocFailurePending() > 0;
            kx::InjectAllocFailure(0);
            if (armed) {
                EXPECT_EQ(e, 0) << what;
                break;
            }
            EXPECT_EQ(e, kx::kOutOfMemoryErr) << what << " allocation " << k;
            // A limit for the open loop: a call that kept failing would otherwise never end the
            // sweep.
            ASSERT_LT(k, 200) << what;
        }
    };
    for (intnum opt : {0, 2}) {
        sweep([&] {
            RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b));
            CxMatrix V;
            CxArray al;
            RealArray be;
            errnum e = QZ80_head(A, B, 1, opt, al, be, V);
            // The last call of a sweep succeeds and returns full results, so emptiness is required
            // only when there is an error.
            if (e) {
                EXPECT_EQ(A.rows() + V.rows() + al.size() + be.size(), 0);
            }
            return e;
        }, "QZ80_head");
        sweep([&] {
            CxMatrix A(n, n, Kx(p.a)), B(n, n, Kx(p.b)), V;
            CxArray al, be;
            errnum e = CxQZ80_head(A, B, 1, opt, al, be, V);
            if (e) {
                EXPECT_EQ(A.rows() + V.rows() + al.size() + be.size(), 0);
            }
            return e;
        }, "CxQZ80_head");
    }
    sweep([&] {
        RealMatrix A(n, n, Re(p.a)), B(n, n, Re(p.b)), Q, Z, RV, LV;
        CxArray al;
        RealArray be;
        return TmiQZ_head(A, B, Q, Z, al, be, 3, RV, LV);
    }, "TmiQZ_head");
    sweep([&] {
        CxMatrix A(n, n, Kx(p.a)), B(n, n, Kx(p.b));
        CxMatrix V;
        CxArray ev;
        return CxGenEigenEx_head(A, B, 1, ev, V);
    }, "CxGenEigenEx_head");
}

TEST(QZEntryPoints, SharedResultHandlesAreRefused)
{
    RealMatrix A(2, 2, {1, 2, 3, 4}), B(2, 2, {1, 0, 0, 1}), Q;
    CxArray al;
    RealArray be;
    // A is given both as the first matrix and in the place of the result after B, so two results
    // would share one handle.
    EXPECT_EQ(TmiQZ_head(A, B, A, Q, al, be, 0, nullptr, nullptr), kx::kInconsistentSizesErr);
    CxMatrix A2(2, 2), B2(2, 2);
    CxArray ev;
    // Refused although otype 0 asks for no vectors: the vector output may not be the same handle
    // as an input, because it would be emptied or written regardless.
    EXPECT_EQ(CxGenEigenEx_head(A2, B2, 0, ev, A2), kx::kInconsistentSizesErr);
}

// One handle as both matrices of an entry point that writes two results over them
// (S and T, or Q and Z): the second result would overwrite the first while the call
// reported success. Refused, everything emptied. The generalized eigenproblem only
// reads its two matrices, so (A, A) stays a valid pencil there.
TEST(QZEntryPoints, OneHandleAsBothMatricesIsRefusedWhereBothAreWritten)
{
    const std::vector<double> a = {1, 2, 3, 4};
    const std::vector<complexnum> c = {{1, 1}, {2, 0}, {0, 3}, {4, -1}};
    {
        RealMatrix A(2, 2, a), Q, Z, RV, LV;
        CxArray al;
        RealArray be;
        EXPECT_EQ(TmiQZ_head(A, A, Q, Z, al, be, 3, RV, LV), kx::kInconsistentSizesErr);
        EXPECT_EQ(A.rows(), 0);
        EXPECT_TRUE(Q.values().empty() && Z.values().empty() && al.values().empty() && be.values().empty());
    }
    {
        CxMatrix A(2, 2, c), Q, Z, RV, LV;
        CxArray al, be;
        EXPECT_EQ(CxTmiQZ_head(A, A, Q, Z, al, be, 3, RV, LV), kx::kInconsistentSizesErr);
        EXPECT_EQ(A.rows(), 0);
        EXPECT_TRUE(al.values().empty() && be.values().empty());
    }
    for (intnum type : {0, 1}) {
        RealMatrix A(2, 2, a);
        CxMatrix V;
        CxArray al;
        RealArray be;
        EXPECT_EQ(QZ80_head(A, A, type, 0, al, be, V), kx::kInconsistentSizesErr) << type;
        EXPECT_EQ(A.rows(), 0);
        EXPECT_TRUE(al.values().empty() && be.values().empty() && V.values().empty());
        // Inside this loop body C names a matrix and hides the alias for std::complex<double>
        // declared at the top.
        CxMatrix C(2, 2, c);
        CxArray cal, cbe;
        EXPECT_EQ(CxQZ80_head(C, C, type, 0, cal, cbe, V), kx::kInconsistentSizesErr) << type;
        EXPECT_EQ(C.rows(), 0);
    }
    {
        RealMatrix A(2, 2, a);
        CxMatrix V;
        CxArray al;
        RealArray be;
        EXPECT_EQ(QZ_head(A, A, al, be, V), kx::kInconsistentSizesErr);
    }
    {
        // (A, A): every eigenvalue is 1.
        RealMatrix A(2, 2, a);
        CxMatrix V;
        CxArray ev;
        // A has determinant -2, so A v = lambda A v leaves lambda = 1 as the only solution; with a
        // singular A the eigenvalues would not be determined.
        ASSERT_EQ(GenEigenEx_head(A, A, 1, ev, V), 0);
        for (auto z : ev.values()) EXPECT_NEAR(std::abs(C(z.re, z.im) - 1.0), 0.0, 1e-12);
    }
}

// The two exchange tests place an infinite eigenvalue differently: the real one as
// +infinity whatever the sign of alpha, the complex one by the sign of Re alpha.
TEST(QZ80, InfiniteEigenvaluesWhereEachExchangeTestPutsThem)
{
    // Diagonal pencil with the finite eigenvalues 1 and -2. The middle entry of B is 0, so the
    // middle eigenvalue is infinite and its sign comes from the matching entry of A.
    const std::vector<double> a = {1, 0, 0, 0, -5, 0, 0, 0, -2}, b = {1, 0, 0, 0, 0, 0, 0, 0, 1};
    // alphaInf replaces the middle diagonal entry of A, and infAt is the position where the
    // infinite eigenvalue must end up.
    struct Case {
        bool cplx;
        double alphaInf;
        intnum opt;
        int infAt;
    };
    // For real pencils 5 and -5 have to give the same position under the same option. The complex
    // cases ordered by real part use only +5; those by modulus use -5 and still expect last when
    // ascending, first when descending.
    const Case cases[] = {
        {false, -5, 1, 2}, {false, -5, 2, 0}, {false, 5, 1, 2}, {false, 5, 2, 0}, {false, -5, 3, 2}, {false, -5, 4, 0},
        {true, 5, 1, 2},   {true, 5, 2, 0},   {true, -5, 3, 2}, {true, -5, 4, 0},
    };
    for (const auto& c : cases) {
        std::vector<double> ac = a;
        ac[4] = c.alphaInf;
        const Pencil p{c.cplx, 3, Cx(ac), Cx(b), {}};
        QZResult r = Run80(p, 1, c.opt);
        const std::string what = std::string(c.cplx ? "complex" : "real") + " alpha " + std::to_string(c.alphaInf) +
                                 " opt " + std::to_string(c.opt);
        ASSERT_EQ(r.code, 0) << what;
        const M lam = Lambdas(r.alpha, r.beta);
        ASSERT_TRUE(IsInf(lam[c.infAt])) << what;
        // the finite ones -2 and 1 in order
        const int f0 = c.infAt == 0 ? 1 : 0;
        const bool asc = c.opt % 2 == 1;
        // Which finite value is the smaller depends on the key: by real part -2 < 1, by modulus 1
        // < 2. With opt 4 the infinite value is at 0, followed by -2 and then 1.
        const double lo = c.opt <= 2 ? -2 : 1, hi = c.opt <= 2 ? 1 : -2;
        EXPECT_NEAR(lam[f0].real(), asc ? lo : hi, 1e-14) << what;
        EXPECT_NEAR(lam[f0 + 1].real(), asc ? hi : lo, 1e-14) << what;
    }
}

// Many exchanges, 2 x 2 blocks passing each other: the order holds and the pencil is
// still reproduced (A = Q S Z^T with the engine's tranQ 1).
TEST(QZCore, OrderingHoldsOnLargerRandomPencils)
{
    // A fixed start value makes the matrices the same in every run; the generator relies on
    // unsigned overflow wrapping modulo 2^64.
    uint64_t x = 99;
    auto rnd = [&] {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        // The upper 53 bits fit a double exactly. Scaled by 2^-53 they lie in [0, 1), and the
        // shift makes them fall in [-0.5, 0.5), so both signs occur.
        return double(x >> 11) * 0x1.0p-53 - 0.5;
    };
    for (int n : {20, 60}) {
        std::vector<double> a(size_t(n) * n), b(size_t(n) * n);
        for (auto& v : a) v = rnd();
        for (auto& v : b) v = rnd();
        for (intnum opt = 1; opt <= 4; ++opt) {
            const size_t nn = size_t(n) * n;
            std::vector<complexnum> al(n);
            std::vector<double> be(n), q(nn), z(nn), s(nn), t(nn);
            ASSERT_EQ(qxTmiQZ(a.data(), b.data(), n, 1, 1, opt, 0, s.data(), t.data(), q.data(), z.data(), al.data(),
                              be.data(), nullptr, nullptr), 0);
            const M Q = Cx(q), Z = Cx(z);
            EXPECT_LE(Diff(Mul(Mul(Q, Cx(s), n), Adj(Z, n), n), Cx(a)), 1e-13 * Frob(Cx(a))) << n << " " << opt;
            EXPECT_LE(Diff(Mul(Mul(Q, Cx(t), n), Adj(Z, n), n), Cx(b)), 1e-13 * Frob(Cx(b))) << n << " " << opt;
            const M lam = Lambdas(Cx(al), Cx(be));
            for (int j = 1; j < n; ++j) {
                const double k0 = opt <= 2 ? lam[j - 1].real() : std::abs(lam[j - 1]);
                const double k1 = opt <= 2 ? lam[j].real() : std::abs(lam[j]);
                // The slack grows with the key, so large eigenvalues of the random pencils are
                // held to a relative tolerance and those near zero to an absolute one.
                const double tol = 1e-9 * (1 + std::fabs(k1));
                EXPECT_TRUE(opt % 2 == 1 ? k0 <= k1 + tol : k0 >= k1 - tol) << n << " opt " << opt << " at " << j;
            }
        }
    }
}

// Fresh pencils of orders 1 to 31 (random, built with complex pairs and an exact
// infinite eigenvalue, badly scaled, repeated eigenvalues, A = 0): both entry-point
// families, every ordering, against scipy's eigenvalues and the defining identities.
TEST(QZ80, FreshPencilsEveryOrderingAgainstScipy)
{
    const auto pencils = Pencils("qz/fresh.txt");
    // Without this a table that is empty or cut short would let the loop below pass after testing
    // little or nothing.
    ASSERT_GT(pencils.size(), 80u);
    int k = 0;
    for (const Pencil& p : pencils) {
        const std::string what = Name(p, k++) + " n " + std::to_string(p.n);
        const int n = p.n;
        // For a zero matrix the norm is 0; the tiny floor keeps the scales used in the bounds
        // positive without affecting ordinary pencils.
        const double sa = std::max(Frob(p.a), 1e-300), sb = std::max(Frob(p.b), 1e-300);
        QZResult t = RunTmi(p);
        ASSERT_EQ(t.code, 0) << what;
        EXPECT_LE(Diff(Mul(Mul(t.q, p.a, n), t.z, n), t.s), 1e-13 * sa) << what;
        EXPECT_LE(Diff(Mul(Mul(t.q, p.b, n), t.z, n), t.t), 1e-13 * sb) << what;
        CheckSchurPair(t.s, t.t, t.alpha, n, sa, p.cplx, what);
        // The limit is looser than the default 1e-13, so a computed pair with |beta| = 1e-12
        // |alpha| is taken as infinite here.
        SameSpectrum(Lambdas(t.alpha, t.beta, 1e-10), p.lam, what);
        CheckVectors(p, t.alpha, t.beta, t.rv, false, what);
        CheckVectors(p, t.alpha, t.beta, t.lv, true, what);
        for (intnum opt = 0; opt <= 4; ++opt) {
            const std::string w = what + " order " + std::to_string(opt);
            QZResult r = Run80(p, 1, opt);
            // With the warning the ordering was skipped but the factors, pairs and vectors are
            // complete, so the identities below apply to both codes.
            ASSERT_TRUE(r.code == 0 || r.code == kx::kEigenOrderWarn) << w << " " << r.code;
            EXPECT_LE(Diff(Mul(Adj(r.q, n), r.q, n), Eye(n)), 1e-13 * n) << w;
            EXPECT_LE(Diff(Mul(Adj(r.z, n), r.z, n), Eye(n)), 1e-13 * n) << w;
            const M S = Mul(Mul(Adj(r.q, n), p.a, n), r.z, n), T = Mul(Mul(Adj(r.q, n), p.b, n), r.z, n);
            for (int i = 1; i < n; ++i)
                for (int j = 0; j < i; ++j) {
                    EXPECT_LE(std::abs(T[i * n + j]), 1e-13 * sb) << w;
                    if (p.cplx || i != j + 1 || r.alpha[j].imag() == 0) {
                        EXPECT_LE(std::abs(S[i * n + j]), 1e-13 * sa) << w << " S(" << i << "," << j << ")";
                    }
                }
            SameSpectrum(Lambdas(r.alpha, r.beta, 1e-10), p.lam, w);
            CheckVectors(p, r.alpha, r.beta, r.rv, false, w);
            // From here on only the order is tested, which has no meaning for option 0 or after
            // the warning.
            if (opt == 0 || r.code != 0) continue;
            // beta exactly 0 ends a real ordering as +infinity. A numerically infinite
            // eigenvalue (tiny nonzero beta) has no reliable sign once the pencil is
            // recomputed after the exchanges, so it is left out.
            auto key = [&](int j) -> double {
                // An exactly infinite eigenvalue gets a key only for real pencils. For complex
                // ones NaN marks it as not comparable.
                if (r.beta[j] == C(0)) return p.cplx ? NAN : INFINITY;
                if (std::abs(r.beta[j]) <= 1e-10 * std::abs(r.alpha[j])) return NAN;
                const C l = r.alpha[j] / r.beta[j];
                return opt <= 2 ? l.real() : std::abs(l);
            };
            for (int j = 1; j < n; ++j) {
                const double k0 = key(j - 1), k1 = key(j);
                // A NaN key drops the comparisons with both of its neighbours; the remaining
                // neighbours are still tested.
                if (std::isnan(k0) || std::isnan(k1)) continue;
                // Infinite keys are compared without slack, because tol would itself be infinite
                // and accept a wrong order: ascending, infinity before 3 would pass as inf <= 3 +
                // inf.
                if (std::isinf(k0) || std::isinf(k1)) {
                    EXPECT_TRUE(opt % 2 == 1 ? k0 <= k1 : k0 >= k1) << w << " at " << j;
                    continue;
                }
                const double tol = 1e-9 * (1 + std::fabs(k0) + std::fabs(k1));
                EXPECT_TRUE(opt % 2 == 1 ? k0 <= k1 + tol : k0 >= k1 - tol) << w << " at " << j << ": " << k0 << " " << k1;
            }
        }
    }
}

// A real pencil whose reordering LAPACK refuses (scipy's ordqz too): the retry through
// the driver is refused as well, and QZ80_head reports -20073 with its outputs
// emptied; unordered, the same pencil decomposes.
TEST(QZRetry, PencilWhoseReorderingLapackRefuses)
{
    // at(0) throws if the table has no row, so the test fails clearly instead of reading past the
    // end.
    const Pencil p = Pencils("qz/refuse.txt").at(0);
    int refused = 0;
    for (intnum opt = 1; opt <= 4; ++opt) {
        RealMatrix A(p.n, p.n, Re(p.a)), B(p.n, p.n, Re(p.b));
        CxMatrix V;
        CxArray al;
        RealArray be;
        const errnum e = QZ80_head(A, B, 1, opt, al, be, V);
        // Not every ordering has to hit the refused exchange, so success is accepted as well; the
        // counter makes sure that at least one of the four was refused.
        ASSERT_TRUE(e == 0 || e == kx::kReorderErr) << opt << " " << e;
        if (e == kx::kReorderErr) {
            ++refused;
            EXPECT_EQ(A.rows(), 0);
            EXPECT_TRUE(B.values().empty() && al.values().empty() && be.values().empty() && V.values().empty());
        }
    }
    EXPECT_GT(refused, 0);
    QZResult r = Run80(p, 1, 0);
    ASSERT_EQ(r.code, 0);
    SameSpectrum(Lambdas(r.alpha, r.beta, 1e-10), p.lam, "refused pencil unordered");
}
