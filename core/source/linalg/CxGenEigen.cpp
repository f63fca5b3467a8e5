// The library's own general complex eigensolver, used from order 150 on: balancing
// by powers of 2 with isolation of eigenvalues, unitary Householder reduction to
// Hessenberg form, the complex shifted QR iteration with the transformations
// accumulated, and back-transformation (after the classical EISPACK sequence CBAL,
// CORTH, COMQR2, CBABK2), on 0-based row-major indices.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "linalg/Eigen.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Computes the eigenvalues of a general complex matrix and, on request, its eigenvectors scaled to
// length 1. The entry function at the end checks the input, copies it, brings extreme magnitudes
// into range and hands the copy to Solver, whose Run calls the steps in a fixed order. The steps
// share the work matrix, which each one leaves in the form the next expects, and the active range
// low_ to igh_ found by Balance. Records kept in scale_ and the ort arrays let later steps undo or
// accumulate earlier ones.
constexpr double kEps = 2.220446049250313e-16;  // 2^-52
// A back-substituted entry beyond this (about 1/eps) has its column rescaled, so
// that clustered eigenvalues cannot drive the column to Inf.
constexpr double kBig = 1.0 / kEps;
// sqrt(smallest normal) / eps: entries of a matrix whose largest entry lies between
// this and its reciprocal can be squared without overflow or harmful underflow.
constexpr double kSmallNorm = 1.4916681462400413e-154 / kEps;

// Lies between the modulus and sqrt(2) times it, and needs no squares; good enough for the tests
// and scale factors it is used in.
inline double Abs1(const complexnum& v) { return std::fabs(v.re) + std::fabs(v.im); }

// Modulus as p * sqrt(1 + (q/p)^2), p the larger part.
double Hypot(double x, double y)
{
    double p = std::fabs(x), q = std::fabs(y);
    if (q > p) std::swap(p, q);
    // Without this test two zeros would give 0 / 0 below.
    if (p == 0.0) return 0.0;
    const double r = q / p;
    return p * std::sqrt(1.0 + r * r);
}

// x / d by Smith's method.
complexnum Div(complexnum x, complexnum d)
{
    // Dividing by the larger part of d keeps |r| <= 1, so d is not squared. For (1 + 2i) / (3 +
    // 4i) the second branch has r = 0.75, s = 6.25 and gives 0.44 + 0.08i. d must not be 0.
    if (std::fabs(d.re) >= std::fabs(d.im)) {
        const double r = d.im / d.re, s = r * d.im + d.re;
        return complexnum{(r * x.im + x.re) / s, (x.im - r * x.re) / s};
    }
    const double r = d.re / d.im, s = r * d.re + d.im;
    return complexnum{(r * x.re + x.im) / s, (r * x.im - x.re) / s};
}

// Principal square root.
complexnum Sqrt(complexnum v)
{
    if (v.re == 0.0 && v.im == 0.0) return complexnum{0.0, 0.0};
    const double r = std::fabs(v.re), s = std::fabs(v.im);
    double t;
    // t = sqrt((|v| + |v.re|) / 2), with the larger part taken out of the root so that no square
    // of it is formed.
    if (r >= s) {
        const double q = s / r;
        t = std::sqrt(r) * std::sqrt(0.5 * (std::sqrt(1.0 + q * q) + 1.0));
    } else {
        const double q = r / s;
        t = std::sqrt(s) * std::sqrt(0.5 * (std::sqrt(1.0 + q * q) + q));
    }
    // t is the real part of the root when v.re >= 0, else the size of its imaginary part, which
    // takes the sign of v.im so that the real part is not negative. The other part follows from 2
    // * re * im = v.im. For -3 + 4i, t = 2 and the root is 1 + 2i.
    if (v.re >= 0.0) return complexnum{t, v.im / (2.0 * t)};
    const double im = v.im < 0.0 ? -t : t;
    return complexnum{v.im / (2.0 * im), im};
}

// Works on arrays the caller owns: a and, with vectors, z have n * n entries, the others n. a is
// destroyed, and the state carried from step to step makes an object good for one Run.
class Solver {
public:
    Solver(complexnum* a, int64_t n, bool vectors, complexnum* w, complexnum* z, double* scale, double* ortr,
           double* orti)
        : a_(a), n_(n), vec_(vectors), w_(w), z_(z), scale_(scale), ortr_(ortr), orti_(orti)
    {
    }

    // Accumulate must come before RealSubdiagonal, because it reads the subdiagonal exactly as
    // Hessenberg left it. The eigenvalues isolated by Balance are taken from the diagonal here, as
    // QR delivers only those of low_ to igh_. If QR fails, w_ may still hold rotation factors
    // among the eigenvalues.
    errnum Run()
    {
        Balance();
        Hessenberg();
        if (vec_) Accumulate();
        RealSubdiagonal();
        for (int64_t i = 0; i < n_; ++i)
            if (i < low_ || i > igh_) w_[i] = A(i, i);
        if (!QR()) return kx::kNoConvergenceErr;
        if (vec_) {
            BackSubstitute();
            BackTransform();
        }
        return kx::kNoErr;
    }

private:
    complexnum& A(int64_t i, int64_t j) { return a_[i * n_ + j]; }
    complexnum& Z(int64_t i, int64_t j) { return z_[i * n_ + j]; }

    // Swaps rows and columns j and m, a similarity that keeps the eigenvalues. Rows from l on and
    // columns before k can be left out because their entries there are zero. The partner is
    // recorded 1-based, even for j == m, so that BackTransform can undo each exchange.
    void Exchange(int64_t j, int64_t m, int64_t k, int64_t l)
    {
        scale_[m] = double(j + 1);
        if (j == m) return;
        for (int64_t i = 0; i < l; ++i) std::swap(A(i, j), A(i, m));
        for (int64_t i = k; i < n_; ++i) std::swap(A(j, i), A(m, i));
    }

    // First permutes the matrix so that eigenvalues visible on the diagonal lie outside rows k to
    // l - 1, then scales the rest until row and column sums are of similar size. Sets low_ and
    // igh_, both inclusive.
    void Balance()
    {
        int64_t k = 0, l = n_;
        // Rows isolating an eigenvalue go to the bottom.
        for (bool found = true; found;) {
            found = false;
            // A row with nothing but its diagonal entry in the first l columns gives an
            // eigenvalue. The search restarts after each find, since dropping a column can empty
            // further rows. An upper triangular matrix is used up this way and ends in the l == 1
            // exit.
            for (int64_t j = l - 1; j >= 0; --j) {
                bool zero = true;
                for (int64_t i = 0; i < l && zero; ++i)
                    if (i != j && (A(j, i).re != 0.0 || A(j, i).im != 0.0)) zero = false;
                if (!zero) continue;
                Exchange(j, l - 1, k, l);
                if (l == 1) {
                    low_ = k;
                    igh_ = 0;
                    return;
                }
                --l;
                found = true;
                break;
            }
        }
        // Columns isolating an eigenvalue go to the left.
        for (bool found = true; found;) {
            found = false;
            for (int64_t j = k; j < l; ++j) {
                bool zero = true;
                for (int64_t i = k; i < l && zero; ++i)
                    if (i != j && (A(i, j).re != 0.0 || A(i, j).im != 0.0)) zero = false;
                if (!zero) continue;
                Exchange(j, k, k, l);
                ++k;
                found = true;
                break;
            }
        }
        for (int64_t i = k; i < l; ++i) scale_[i] = 1.0;
        for (bool changed = true; changed;) {
            changed = false;
            for (int64_t i = k; i < l; ++i) {
                double c = 0.0, r = 0.0;
                for (int64_t j = k; j < l; ++j) {
                    if (j == i) continue;
                    c += Abs1(A(j, i));
                    r += Abs1(A(i, j));
                }
                // A zero sum has to be skipped, or one of the loops below would never end.
                if (c == 0.0 || r == 0.0) continue;
                // Finds a power of 2, f, that brings c * f * f near r; c carries the f * f along.
                // With c = 1 and r = 16, f becomes 4 and c 16, so both sums will be 4 after
                // scaling.
                double g = r / 2.0, f = 1.0;
                const double s = c + r;
                while (c < g) {
                    f *= 2.0;
                    c *= 4.0;
                }
                g = r * 2.0;
                while (c >= g) {
                    f /= 2.0;
                    c /= 4.0;
                }
                // (c + r) / f is the new sum of both norms. Requiring a gain of over 5 percent
                // makes the sweeps come to an end.
                if ((c + r) / f < 0.95 * s) {
                    g = 1.0 / f;
                    scale_[i] *= f;
                    changed = true;
                    // Row i is divided by f and column i multiplied by it, again a similarity.
                    // Powers of 2 add no rounding error short of underflow.
                    for (int64_t j = k; j < n_; ++j) A(i, j).re *= g, A(i, j).im *= g;
                    for (int64_t j = 0; j < l; ++j) A(j, i).re *= f, A(j, i).im *= f;
                }
            }
        }
        low_ = k;
        igh_ = l - 1;
    }

    // Clears column m - 1 below the subdiagonal with a reflection I - v v^H / h, applied from both
    // sides. The cleared entries are not overwritten: they keep v for Accumulate, and later steps
    // do not read them as matrix entries.
    void Hessenberg()
    {
        for (int64_t m = low_ + 1; m <= igh_ - 1; ++m) {
            double h = 0.0;
            ortr_[m] = orti_[m] = 0.0;
            double s = 0.0;
            for (int64_t i = m; i <= igh_; ++i) s += Abs1(A(i, m - 1));
            // Nothing to clear. The zeros just stored at m tell Accumulate to skip this
            // reflection.
            if (s == 0.0) continue;
            for (int64_t i = igh_; i >= m; --i) {
                ortr_[i] = A(i, m - 1).re / s;
                orti_[i] = A(i, m - 1).im / s;
                h += ortr_[i] * ortr_[i] + orti_[i] * orti_[i];
            }
            // g is the norm of the scaled column. Its first entry is lengthened in its own
            // direction, which avoids cancellation, and h becomes half the squared length of v.
            // For a column (3, 4): s = 7, f = 3/7, g = 5/7, h = 40/49, and the subdiagonal ends as
            // 3 * (-5/3) = -5.
            double g = std::sqrt(h);
            if (ortr_[m] == 0.0 && orti_[m] == 0.0) {
                ortr_[m] = g;
                A(m, m - 1).re = s;
            } else {
                const double f = Hypot(ortr_[m], orti_[m]);
                h += f * g;
                g /= f;
                ortr_[m] *= 1.0 + g;
                orti_[m] *= 1.0 + g;
            }
            // Starts at column m: column m - 1 is settled by the last two lines of this pass.
            for (int64_t j = m; j < n_; ++j) {
                double fr = 0.0, fi = 0.0;
                for (int64_t i = igh_; i >= m; --i) {
                    fr = fr + ortr_[i] * A(i, j).re + orti_[i] * A(i, j).im;
                    fi = fi + ortr_[i] * A(i, j).im - orti_[i] * A(i, j).re;
                }
                fr /= h;
                fi /= h;
                for (int64_t i = m; i <= igh_; ++i) {
                    A(i, j).re = A(i, j).re - fr * ortr_[i] + fi * orti_[i];
                    A(i, j).im = A(i, j).im - fr * orti_[i] - fi * ortr_[i];
                }
            }
            for (int64_t i = 0; i <= igh_; ++i) {
                double fr = 0.0, fi = 0.0;
                for (int64_t j = igh_; j >= m; --j) {
                    fr = fr + ortr_[j] * A(i, j).re - orti_[j] * A(i, j).im;
                    fi = fi + ortr_[j] * A(i, j).im + orti_[j] * A(i, j).re;
                }
                fr /= h;
                fi /= h;
                for (int64_t j = m; j <= igh_; ++j) {
                    A(i, j).re = A(i, j).re - fr * ortr_[j] - fi * orti_[j];
                    A(i, j).im = A(i, j).im + fr * orti_[j] - fi * ortr_[j];
                }
            }
            // Back to the scale of the matrix entries, so that this value and the untouched
            // entries below the subdiagonal form one consistent v.
            ortr_[m] *= s;
            orti_[m] *= s;
            A(m, m - 1).re *= -g;
            A(m, m - 1).im *= -g;
        }
    }

    // Multiplies the reflections together in Z, last one first, so that each touches only rows and
    // columns i to igh_ of what is still the identity elsewhere.
    void Accumulate()
    {
        for (int64_t i = 0; i < n_; ++i)
            for (int64_t j = 0; j < n_; ++j) Z(i, j) = complexnum{i == j ? 1.0 : 0.0, 0.0};
        for (int64_t i = igh_ - 1; i >= low_ + 1; --i) {
            if (ortr_[i] == 0.0 && orti_[i] == 0.0) continue;
            if (A(i, i - 1).re == 0.0 && A(i, i - 1).im == 0.0) continue;
            // Subdiagonal entry times first component of v equals -h in the scale of the matrix.
            // The negative sign is why the update below adds instead of subtracting.
            const double norm = A(i, i - 1).re * ortr_[i] + A(i, i - 1).im * orti_[i];
            for (int64_t k = i + 1; k <= igh_; ++k) {
                ortr_[k] = A(k, i - 1).re;
                orti_[k] = A(k, i - 1).im;
            }
            for (int64_t j = i; j <= igh_; ++j) {
                double sr = 0.0, si = 0.0;
                for (int64_t k = i; k <= igh_; ++k) {
                    sr = sr + ortr_[k] * Z(k, j).re + orti_[k] * Z(k, j).im;
                    si = si + ortr_[k] * Z(k, j).im - orti_[k] * Z(k, j).re;
                }
                sr /= norm;
                si /= norm;
                for (int64_t k = i; k <= igh_; ++k) {
                    Z(k, j).re = Z(k, j).re + sr * ortr_[k] - si * orti_[k];
                    Z(k, j).im = Z(k, j).im + sr * orti_[k] + si * ortr_[k];
                }
            }
        }
    }

    // Gives each subdiagonal entry a zero imaginary part by scaling row i with the conjugate of a
    // unit factor and column i with the factor itself. QR then works with real subdiagonals and
    // has the imaginary slots free for storage.
    void RealSubdiagonal()
    {
        for (int64_t i = low_ + 1; i <= igh_; ++i) {
            // Column i reaches down to row i + 1, so the next subdiagonal entry changes too; hence
            // the ascending order.
            const int64_t ll = std::min(i + 1, igh_);
            if (A(i, i - 1).im == 0.0) continue;
            const double norm = Hypot(A(i, i - 1).re, A(i, i - 1).im);
            const double yr = A(i, i - 1).re / norm, yi = A(i, i - 1).im / norm;
            A(i, i - 1) = complexnum{norm, 0.0};
            for (int64_t j = i; j < n_; ++j) {
                const complexnum v = A(i, j);
                A(i, j) = complexnum{yr * v.re + yi * v.im, yr * v.im - yi * v.re};
            }
            for (int64_t j = 0; j <= ll; ++j) {
                const complexnum v = A(j, i);
                A(j, i) = complexnum{yr * v.re - yi * v.im, yr * v.im + yi * v.re};
            }
            if (vec_)
                for (int64_t j = low_; j <= igh_; ++j) {
                    const complexnum v = Z(j, i);
                    Z(j, i) = complexnum{yr * v.re - yi * v.im, yr * v.im + yi * v.re};
                }
        }
    }

    // Finds the eigenvalues from the bottom up. en is the last row not yet settled, and tr, ti sum
    // the shifts already subtracted from the diagonal of rows low_ to en. Returns false when one
    // eigenvalue takes more than 30 iterations.
    bool QR()
    {
        int64_t en = igh_;
        double tr = 0.0, ti = 0.0;
        if (en < low_) return true;
        int its = 0;
        int64_t enm1 = en - 1;
        for (;;) {
            int64_t l = en;
            // Looks upward for a subdiagonal entry negligible beside its diagonal neighbours; the
            // block l to en is then iterated on its own. Without such an entry l ends at low_.
            for (; l > low_; --l) {
                const double tst = Abs1(A(l - 1, l - 1)) + Abs1(A(l, l));
                if (std::fabs(A(l, l - 1).re) <= kEps * tst) break;
            }
            // The last row has split off: its diagonal entry plus the summed shifts is an
            // eigenvalue.
            if (l == en) {
                A(en, en).re += tr;
                A(en, en).im += ti;
                w_[en] = A(en, en);
                en = enm1;
                if (en < low_) return true;
                its = 0;
                enm1 = en - 1;
                continue;
            }
            if (its == 30) return false;
            double sr, si;
            if (its == 10 || its == 20) {
                // Exceptional shift. With en = 1 the second term would lie before the
                // array; it is taken as 0.
                sr = std::fabs(A(en, enm1).re) + (en >= 2 ? std::fabs(A(enm1, en - 2).re) : 0.0);
                si = 0.0;
            } else {
                // The shift is the eigenvalue of the trailing 2 x 2 block nearer to its last
                // entry. With diagonal 5, 2 and off-diagonal product 4, y is 1.5, the root 2.5,
                // and the shift 2 - 4 / 4 = 1; the eigenvalues are 6 and 1.
                sr = A(en, en).re;
                si = A(en, en).im;
                const double xr = A(enm1, en).re * A(en, enm1).re;
                const double xi = A(enm1, en).im * A(en, enm1).re;
                if (xr != 0.0 || xi != 0.0) {
                    const double yr = (A(enm1, enm1).re - sr) / 2.0;
                    const double yi = (A(enm1, enm1).im - si) / 2.0;
                    complexnum zz = Sqrt(complexnum{yr * yr - yi * yi + xr, 2.0 * yr * yi + xi});
                    // Picks the sign for which y and the root do not cancel, which also keeps the
                    // divisor away from zero.
                    if (yr * zz.re + yi * zz.im < 0.0) zz = complexnum{-zz.re, -zz.im};
                    const complexnum q = Div(complexnum{xr, xi}, complexnum{yr + zz.re, yi + zz.im});
                    sr -= q.re;
                    si -= q.im;
                }
            }
            for (int64_t i = low_; i <= en; ++i) {
                A(i, i).re -= sr;
                A(i, i).im -= si;
            }
            tr += sr;
            ti += si;
            ++its;
            // Reduce to triangle (rows).
            for (int64_t i = l + 1; i <= en; ++i) {
                // u is not zero, since the search above stopped at no entry between l and en, so
                // the norm has a nonzero part even when d is 0.
                const double u = A(i, i - 1).re;
                A(i, i - 1).re = 0.0;
                const complexnum d = A(i - 1, i - 1);
                const double norm = std::sqrt(u * u + (d.re * d.re + d.im * d.im));
                const double xr = d.re / norm, xi = d.im / norm;
                // The rotation is kept for the column pass: its complex part in w_, where no final
                // eigenvalue stands yet, its real part in the free imaginary slot of the
                // subdiagonal.
                w_[i - 1] = complexnum{xr, xi};
                A(i - 1, i - 1) = complexnum{norm, 0.0};
                const double c = u / norm;
                A(i, i - 1).im = c;
                for (int64_t j = i; j < n_; ++j) {
                    const complexnum y = A(i - 1, j), zz = A(i, j);
                    A(i - 1, j) = complexnum{xr * y.re + xi * y.im + c * zz.re, xr * y.im - xi * y.re + c * zz.im};
                    A(i, j) = complexnum{xr * zz.re - xi * zz.im - c * y.re, xr * zz.im + xi * zz.re - c * y.im};
                }
            }
            // The last diagonal entry is made real like the others, which the column pass relies
            // on. The same unit factor goes onto column en afterwards to complete the similarity.
            const bool rot = A(en, en).im != 0.0;
            double gr = 1.0, gi = 0.0;
            if (rot) {
                const double norm = Hypot(A(en, en).re, A(en, en).im);
                gr = A(en, en).re / norm;
                gi = A(en, en).im / norm;
                A(en, en) = complexnum{norm, 0.0};
                if (vec_)
                    for (int64_t j = en + 1; j < n_; ++j) {
                        const complexnum y = A(en, j);
                        A(en, j) = complexnum{gr * y.re + gi * y.im, gr * y.im - gi * y.re};
                    }
            }
            // Inverse operation (columns).
            for (int64_t j = l + 1; j <= en; ++j) {
                const double xr = w_[j - 1].re, xi = w_[j - 1].im;
                const double c = A(j, j - 1).im;
                for (int64_t i = 0; i <= j; ++i) {
                    complexnum y = A(i, j - 1);
                    const complexnum zz = A(i, j);
                    // At i == j, y is the storage slot: its real part is 0 and its imaginary part
                    // is c, which must not enter the product. As A(j, j) is real, the new
                    // subdiagonal entry c * zz.re is real too. The imaginary slot keeps c until
                    // the next row pass overwrites it.
                    if (i == j) {
                        y.im = 0.0;
                    } else {
                        A(i, j - 1).im = xr * y.im + xi * y.re + c * zz.im;
                    }
                    A(i, j - 1).re = xr * y.re - xi * y.im + c * zz.re;
                    A(i, j) = complexnum{xr * zz.re + xi * zz.im - c * y.re, xr * zz.im - xi * zz.re - c * y.im};
                }
                if (vec_)
                    for (int64_t i = low_; i <= igh_; ++i) {
                        const complexnum y = Z(i, j - 1), zz = Z(i, j);
                        Z(i, j - 1) = complexnum{xr * y.re - xi * y.im + c * zz.re, xr * y.im + xi * y.re + c * zz.im};
                        Z(i, j) = complexnum{xr * zz.re + xi * zz.im - c * y.re, xr * zz.im - xi * zz.re - c * y.im};
                    }
            }
            if (rot) {
                for (int64_t i = 0; i <= en; ++i) {
                    const complexnum y = A(i, en);
                    A(i, en) = complexnum{gr * y.re - gi * y.im, gr * y.im + gi * y.re};
                }
                if (vec_)
                    for (int64_t i = low_; i <= igh_; ++i) {
                        const complexnum y = Z(i, en);
                        Z(i, en) = complexnum{gr * y.re - gi * y.im, gr * y.im + gi * y.re};
                    }
            }
        }
    }

    // Eigenvectors of the triangular form, then of the full matrix. The diagonal of
    // the triangle is not needed any more (w holds the eigenvalues); it carries each
    // column's last component, 1 until an overflow rescale shrinks the column.
    void BackSubstitute()
    {
        double norm = 0.0;
        for (int64_t i = 0; i < n_; ++i)
            for (int64_t j = i; j < n_; ++j) norm += Abs1(A(i, j));
        if (n_ == 1 || norm == 0.0) return;
        for (int64_t j = 0; j < n_; ++j) A(j, j) = complexnum{1.0, 0.0};
        // Solves for the eigenvector of w_[en] from the bottom up and stores it over column en.
        // Descending en leaves the columns to the left, still needed as the triangle, intact.
        for (int64_t en = n_ - 1; en >= 1; --en) {
            const double xr = w_[en].re, xi = w_[en].im;
            for (int64_t i = en - 1; i >= 0; --i) {
                const double last = A(en, en).re;
                // Entries above row i still belong to the triangle and have not been rescaled, so
                // the entry of column en is multiplied by the current last component.
                complexnum zz{A(i, en).re * last, A(i, en).im * last};
                for (int64_t j = i + 1; j <= en - 1; ++j) {
                    const complexnum p = A(i, j), q = A(j, en);
                    zz.re += p.re * q.re - p.im * q.im;
                    zz.im += p.re * q.im + p.im * q.re;
                }
                complexnum y{xr - w_[i].re, xi - w_[i].im};
                // Equal eigenvalues would divide by zero; a difference tiny against the matrix
                // takes its place.
                if (y.re == 0.0 && y.im == 0.0) y.re = kEps * norm;
                A(i, en) = Div(zz, y);
                const double t = Abs1(A(i, en));
                if (t > kBig) {
                    for (int64_t j = i; j <= en; ++j) {
                        A(j, en).re /= t;
                        A(j, en).im /= t;
                    }
                }
            }
        }
        // The accumulated transformations act only on rows low_ to igh_, so the other rows of the
        // vectors are taken straight from the triangle.
        for (int64_t i = 0; i < n_; ++i) {
            if (i >= low_ && i <= igh_) continue;
            Z(i, i) = A(i, i);
            for (int64_t j = i + 1; j < n_; ++j) Z(i, j) = A(i, j);
        }
        // Multiplies Z by the triangular vectors in place. Going from the last column down, the
        // sum reads only columns not yet replaced.
        for (int64_t j = n_ - 1; j >= low_ + 1; --j) {
            const int64_t m = std::min(j - 1, igh_);
            const double last = A(j, j).re;
            for (int64_t i = low_; i <= igh_; ++i) {
                complexnum zz{Z(i, j).re * last, Z(i, j).im * last};
                for (int64_t k = low_; k <= m; ++k) {
                    const complexnum p = Z(i, k), q = A(k, j);
                    zz.re += p.re * q.re - p.im * q.im;
                    zz.im += p.re * q.im + p.im * q.re;
                }
                Z(i, j) = zz;
            }
        }
        const double last = A(low_, low_).re;
        if (low_ <= igh_)
            for (int64_t i = low_; i <= igh_; ++i) Z(i, low_).re *= last, Z(i, low_).im *= last;
    }

    // Undoes Balance on the rows of Z, the scaling first because it was applied last, then
    // normalizes the columns.
    void BackTransform()
    {
        if (igh_ != low_)
            for (int64_t i = low_; i <= igh_; ++i)
                for (int64_t j = 0; j < n_; ++j) Z(i, j).re *= scale_[i], Z(i, j).im *= scale_[i];
        // Replays the exchanges in reverse: from low_ - 1 down to 0, then from igh_ + 1 up. With
        // low_ = 2, ii = 0 and 1 give i = 1 and 0.
        for (int64_t ii = 0; ii < n_; ++ii) {
            int64_t i = ii;
            if (i >= low_ && i <= igh_) continue;
            if (i < low_) i = low_ - ii - 1;
            const int64_t k = int64_t(scale_[i]) - 1;
            if (k == i) continue;
            for (int64_t j = 0; j < n_; ++j) std::swap(Z(i, j), Z(k, j));
        }
        for (int64_t j = 0; j < n_; ++j) {
            double s = 0.0;
            for (int64_t i = 0; i < n_; ++i) s += Z(i, j).re * Z(i, j).re + Z(i, j).im * Z(i, j).im;
            // A column of zeros is left as it is instead of being divided by 0.
            if (s > 0.0) {
                const double r = std::sqrt(s);
                for (int64_t i = 0; i < n_; ++i) Z(i, j).re /= r, Z(i, j).im /= r;
            }
        }
    }

    complexnum* a_;
    int64_t n_;
    bool vec_;
    complexnum* w_;
    complexnum* z_;
    double* scale_;
    double* ortr_;
    double* orti_;
    int64_t low_ = 0, igh_ = 0;
};

}  // namespace

// otype 1 also computes the vectors, as columns of z; 0 gives eigenvalues only and leaves z alone.
errnum _cxGenEigenVectorValue(complexnum* matrix, sizenum n, intnum otype, complexnum* w, complexnum* z)
{
    if (otype != 0 && otype != 1) return kx::kSelectorErr;
    if (n < 1) return kx::kEmptyArrayErr;
    for (int64_t i = 0; i < n; ++i)
        if (qxCxHasInfNaN(matrix + i * int64_t(n), n)) return kx::kInfNaNErr;
    // Without z the vectors overwrite the input, which is possible because the solver works on its
    // own copy.
    if (!z) z = matrix;
    const size_t nn = size_t(n) * size_t(n);
    double* scale = nullptr;
    complexnum* a = nullptr;
    double* ort = nullptr;
    errnum err = kx::kNoErr;
    if (ZEBAllocateMem(&scale, size_t(n) * sizeof(double)) != kx::kNoErr ||
        ZEBAllocateMem(&a, nn * sizeof(complexnum)) != kx::kNoErr ||
        ZEBAllocateMem(&ort, 2 * size_t(n) * sizeof(double)) != kx::kNoErr) {
        err = kx::kOutOfMemoryErr;
    } else {
        std::memcpy(static_cast<void*>(a), matrix, nn * sizeof(complexnum));
        // The iteration squares entries without scaling: far outside this range it
        // overflows to NaN (no convergence) or underflows into wrong results, and
        // overflowing row or column sums never let the balancing end. Such a matrix
        // is scaled by a power of 2, which leaves the vectors as they are.
        double amax = 0.0;
        for (size_t k = 0; k < nn; ++k) amax = std::fmax(amax, std::fmax(std::fabs(a[k].re), std::fabs(a[k].im)));
        int e2 = 0;
        if (amax > 0.0 && (amax < kSmallNorm || amax > 1.0 / kSmallNorm)) {
            // Brings the largest part into [0.5, 1): for 2^600, e2 is 601 and the part becomes
            // 0.5. In the normal range e2 stays 0, which later means that nothing has to be scaled
            // back.
            std::frexp(amax, &e2);
            for (size_t k = 0; k < nn; ++k) a[k].re = std::ldexp(a[k].re, -e2), a[k].im = std::ldexp(a[k].im, -e2);
        }
        Solver s(a, n, otype == 1, w, z, scale, ort, ort + n);
        err = s.Run();
        // Eigenvalues scale with the matrix, so they get the factor back. This also runs after a
        // failed iteration.
        if (e2 != 0)
            for (int64_t i = 0; i < n; ++i) w[i].re = std::ldexp(w[i].re, e2), w[i].im = std::ldexp(w[i].im, e2);
    }
    ZEBDisposeMem(ort);
    ZEBDisposeMem(a);
    ZEBDisposeMem(scale);
    return err;
}
