// Complex Bessel engine after the published Amos algorithm (ACM TOMS 644):
// complex arithmetic, log-gamma, underflow control, K for Re z >= 0 and the
// five methods for I. Arrays are counted from 1 in the comments and from 0 in
// the code (member k of y is y[k - 1]).
#include "specialFunc/AmosComplexBesselAndAiry.h"

#include <algorithm>
#include <cmath>

#include "array/ArrayHelpers.h"
#include "specialFunc/AmosCoefficientTables.h"

namespace {

const double kPi = 3.141592653589793;
const int32 kIdx1 = 1, kIdx2 = 2, kIdx4 = 4, kIdx5 = 5, kIdx14 = 14;

inline double D1(const int32& i) { return qxD1mach_(&i); }
inline int32 I1(const int32& i) { return qxI1mach_(&i); }

inline double Abs(double r, double i) { return zabs_(&r, &i); }

// c = a * b
inline void Mul(double ar, double ai, double br, double bi, double* cr, double* ci)
{
    zmlt_(&ar, &ai, &br, &bi, cr, ci);
}

// 2/z as 2 conj(z) (1/|z|)^2, never forming |z|^2.
inline void TwoOverZ(double zr, double zi, double* rzr, double* rzi)
{
    double raz = 1.0 / zabs_(&zr, &zi);
    double str = zr * raz, sti = -zi * raz;
    *rzr = (str + str) * raz;
    *rzi = (sti + sti) * raz;
}

// Angle of a for Re a != 0 and Im a != 0, in (-pi, pi].
inline double Angle(double ar, double ai)
{
    double t = std::atan(ai / ar);
    if (ar < 0.0) t = t <= 0.0 ? t + kPi : t - kPi;
    return t;
}

}  // namespace

extern "C" {

double zabs_(const double* zr, const double* zi)
{
    double u = std::fabs(*zr), v = std::fabs(*zi);
    double s = u + v;
    if (s == 0.0) return 0.0;
    if (u > v) {
        double q = v / u;
        return u * std::sqrt(1.0 + q * q);
    }
    double q = u / v;
    return v * std::sqrt(1.0 + q * q);
}

double d_sign(const double* a, const double* b)
{
    double x = std::fabs(*a);
    return *b >= 0.0 ? x : -x;
}

int zexp_(const double* ar, const double* ai, double* br, double* bi)
{
    double x = *ar, y = *ai;
    double e = std::exp(x);
    *br = e * std::cos(y);
    *bi = e * std::sin(y);
    return 0;
}

int zdiv_(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci)
{
    double xr = *ar, xi = *ai, yr = *br, yi = *bi;
    double bm = 1.0 / zabs_(&yr, &yi);
    double cc = yr * bm, cd = yi * bm;
    *cr = (xr * cc + xi * cd) * bm;
    *ci = (xi * cc - xr * cd) * bm;
    return 0;
}

int zmlt_(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci)
{
    double xr = *ar, xi = *ai, yr = *br, yi = *bi;
    *cr = xr * yr - xi * yi;
    *ci = xr * yi + xi * yr;
    return 0;
}

int zsqrt_(const double* ar, const double* ai, double* br, double* bi)
{
    const double drt = 0.7071067811865476;
    double xr = *ar, xi = *ai;
    double zm = std::sqrt(zabs_(&xr, &xi));
    if (xr == 0.0) {
        if (xi > 0.0) {
            *br = zm * drt;
            *bi = zm * drt;
        } else if (xi < 0.0) {
            *br = zm * drt;
            *bi = -zm * drt;
        } else {
            *br = 0.0;
            *bi = 0.0;
        }
        return 0;
    }
    if (xi == 0.0) {
        if (xr > 0.0) {
            *br = std::sqrt(xr);
            *bi = 0.0;
        } else {
            *br = 0.0;
            *bi = std::sqrt(std::fabs(xr));
        }
        return 0;
    }
    double t = Angle(xr, xi) * 0.5;
    *br = zm * std::cos(t);
    *bi = zm * std::sin(t);
    return 0;
}

int zlog_(const double* ar, const double* ai, double* br, double* bi, int32* ierr)
{
    const double hpi = 1.5707963267948966;
    double xr = *ar, xi = *ai;
    *ierr = 0;
    if (xr == 0.0) {
        if (xi == 0.0) {
            *ierr = 1;
            return 0;
        }
        *br = std::log(std::fabs(xi));
        *bi = xi > 0.0 ? hpi : -hpi;
        return 0;
    }
    if (xi == 0.0) {
        if (xr > 0.0) {
            *br = std::log(xr);
            *bi = 0.0;
        } else {
            *br = std::log(std::fabs(xr));
            *bi = kPi;
        }
        return 0;
    }
    double t = Angle(xr, xi);
    *br = std::log(zabs_(&xr, &xi));
    *bi = t;
    return 0;
}

int zshch_(const double* zr, const double* zi, double* cshr, double* cshi, double* cchr, double* cchi)
{
    double x = *zr, y = *zi;
    double sh = std::sinh(x), ch = std::cosh(x);
    double sn = std::sin(y), cn = std::cos(y);
    *cshr = sh * cn;
    *cshi = ch * sn;
    *cchr = ch * cn;
    *cchi = sh * sn;
    return 0;
}

double dgamln_(const double* z__, int32* ierr)
{
    const double con = 1.8378770664093456;  // ln(2 pi)
    double z = *z__;
    *ierr = 0;
    if (!(z > 0.0)) {
        *ierr = 1;
        return -1.0;
    }
    int32 nz = 0;
    if (z <= 101.0) {
        nz = static_cast<int32>(z);
        double fz = z - nz;
        if (fz <= 0.0 && nz <= 100) return kx::amos::kLnGammaOfInteger[nz - 1];
    }
    double wdtol = std::max(D1(kIdx4), 5e-19);
    double fln = D1(kIdx5) * I1(kIdx14);
    fln = std::max(std::min(fln, 20.0), 3.0) - 3.0;
    double zm = 1.8 + 0.3875 * fln;
    double zmin = static_cast<int32>(zm) + 1;
    double zdmy = z, zinc = 0.0;
    if (z < zmin) {
        zinc = zmin - nz;
        zdmy = z + zinc;
    }
    double zp = 1.0 / zdmy;
    double t1 = kx::amos::kStirling[0] * zp;
    double s = t1;
    if (zp >= wdtol) {
        double zsq = zp * zp;
        double tst = t1 * wdtol;
        for (int k = 2; k <= 22; ++k) {
            zp *= zsq;
            double trm = kx::amos::kStirling[k - 1] * zp;
            if (std::fabs(trm) < tst) break;
            s += trm;
        }
    }
    if (zinc == 0.0) {
        double tlg = std::log(z);
        return z * (tlg - 1.0) + 0.5 * (con - tlg) + s;
    }
    double prod = 1.0;
    int32 ninc = static_cast<int32>(zinc);
    for (int32 i = 0; i < ninc; ++i) prod *= z + i;
    double tlg = std::log(zdmy);
    return zdmy * (tlg - 1.0) - std::log(prod) + 0.5 * (con - tlg) + s;
}

int zuchk_(const double* yr, const double* yi, int32* nz, const double* ascle, const double* tol)
{
    *nz = 0;
    double wr = std::fabs(*yr), wi = std::fabs(*yi);
    double st = std::min(wr, wi);
    if (st > *ascle) return 0;
    double ss = std::max(wr, wi);
    st /= *tol;
    if (ss < st) *nz = 1;
    return 0;
}

// exp(log s - zd) / tol, the scaled-back member on the underflow scale.
static void ScaleBack(double sr, double si, double zdr, double zdi, double tol, double* wr, double* wi)
{
    double lr = 0.0, li = 0.0;
    int32 ierr;
    zlog_(&sr, &si, &lr, &li, &ierr);
    lr -= zdr;
    li -= zdi;
    double m = std::exp(lr) / tol;
    *wr = m * std::cos(li);
    *wi = m * std::sin(li);
}

// Whether a member s that carries exp(zd), brought back by exp(-zd) onto the 1/tol
// scale as w, neither underflows nor loses its phase; alas = ln|s|.
static bool BackOnScale(double sr, double si, double zdr, double zdi, double tol, double elim, double ascle,
                        double* wr, double* wi, double* alas)
{
    *alas = std::log(Abs(sr, si));
    if (-zdr + *alas < -elim) return false;
    ScaleBack(sr, si, zdr, zdi, tol, wr, wi);
    int32 nw;
    zuchk_(wr, wi, &nw, &ascle, &tol);
    return nw == 0;
}

// Once a recurring pair has grown past exp(elim/2), moves exp(-elim) of it into zd.
static void LowerPair(double alas, double elim, double* zdr, double* s1r, double* s1i, double* s2r, double* s2i)
{
    if (alas < 0.5 * elim) return;
    double elm = std::exp(-elim);
    *zdr -= elim;
    *s1r *= elm;
    *s1i *= elm;
    *s2r *= elm;
    *s2i *= elm;
}

int zkscl_(const double* zrr, const double* zri, const double* fnu, const int32* n, double* yr, double* yi,
           int32* nz, const double* rzr, const double* rzi, const double* ascle, const double* tol,
           const double* elim)
{
    if (*n < 1) {  // no members asked for: nothing to write
        *nz = 0;
        return 0;
    }
    const int32 nn0 = *n;
    double cyr[2] = {0.0, 0.0}, cyi[2] = {0.0, 0.0};
    *nz = 0;
    int32 ic = 0;
    int32 nn = std::min(2, nn0);
    for (int32 i = 1; i <= nn; ++i) {
        double s1r = yr[i - 1], s1i = yi[i - 1];
        cyr[i - 1] = s1r;
        cyi[i - 1] = s1i;
        ++*nz;
        yr[i - 1] = 0.0;
        yi[i - 1] = 0.0;
        double wr, wi, alas;
        if (!BackOnScale(s1r, s1i, *zrr, *zri, *tol, *elim, *ascle, &wr, &wi, &alas)) continue;
        yr[i - 1] = wr;
        yi[i - 1] = wi;
        ic = i;
        --*nz;
    }
    if (nn0 == 1) return 0;
    if (ic <= 1) {
        yr[0] = 0.0;
        yi[0] = 0.0;
        *nz = 2;
    }
    if (nn0 == 2 || *nz == 0) return 0;

    double fn = *fnu + 1.0;
    double ckr = fn * *rzr, cki = fn * *rzi;
    double s1r = cyr[0], s1i = cyi[0], s2r = cyr[1], s2i = cyi[1];
    double zdr = *zrr, zdi = *zri;
    bool paired = false;
    int32 kk = 0;
    for (int32 i = 3; i <= nn0; ++i) {
        kk = i;
        double csr = s2r, csi = s2i;
        s2r = ckr * csr - cki * csi + s1r;
        s2i = cki * csr + ckr * csi + s1i;
        s1r = csr;
        s1i = csi;
        ckr += *rzr;
        cki += *rzi;
        ++*nz;
        yr[i - 1] = 0.0;
        yi[i - 1] = 0.0;
        double wr, wi, alas;
        if (BackOnScale(s2r, s2i, zdr, zdi, *tol, *elim, *ascle, &wr, &wi, &alas)) {
            yr[i - 1] = wr;
            yi[i - 1] = wi;
            --*nz;
            if (ic == kk - 1) {
                paired = true;
                break;
            }
            ic = kk;
            continue;
        }
        LowerPair(alas, *elim, &zdr, &s1r, &s1i, &s2r, &s2i);
    }
    if (paired) {
        *nz = kk - 2;
    } else {
        *nz = nn0;
        if (ic == nn0) *nz = nn0 - 1;
    }
    for (int32 k = 1; k <= *nz; ++k) {
        yr[k - 1] = 0.0;
        yi[k - 1] = 0.0;
    }
    return 0;
}

int zs1s2_(const double* zrr, const double* zri, double* s1r, double* s1i, double* s2r, double* s2i, int32* nz,
           const double* ascle, const double* alim, int32* iuf)
{
    *nz = 0;
    double as1 = Abs(*s1r, *s1i);
    double as2 = Abs(*s2r, *s2i);
    if ((*s1r != 0.0 || *s1i != 0.0) && as1 != 0.0) {
        double aln = -*zrr - *zrr + std::log(as1);
        double s1dr = *s1r, s1di = *s1i;
        *s1r = 0.0;
        *s1i = 0.0;
        as1 = 0.0;
        if (aln >= -*alim) {
            double cr = 0.0, ci = 0.0;
            int32 ierr;
            zlog_(&s1dr, &s1di, &cr, &ci, &ierr);
            cr = cr - *zrr - *zrr;
            ci = ci - *zri - *zri;
            zexp_(&cr, &ci, s1r, s1i);
            as1 = Abs(*s1r, *s1i);
            ++*iuf;
        }
    }
    double aa = std::max(as1, as2);
    if (aa > *ascle) return 0;
    *s1r = 0.0;
    *s1i = 0.0;
    *s2r = 0.0;
    *s2i = 0.0;
    *nz = 1;
    *iuf = 0;
    return 0;
}

int zbknu_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const double* tol, const double* elim, const double* alim)
{
    if (*n < 1) {  // no members asked for: nothing to write
        *nz = 0;
        return 0;
    }
    const int32 kmax = 30;
    const double r1 = 2.0;
    const double rthpi = 1.2533141373155003;  // sqrt(pi/2)
    const double spi = 1.909859317102744;     // 6/pi
    const double hpi = 1.5707963267948966;
    const double fpi = 1.8976999933151775;
    const double tth = 2.0 / 3.0;
    const double* cc = kx::amos::kTemmeG1;

    const double xx = *zr, yy = *zi, tl = *tol;
    const int32 nn = *n;
    const double caz = Abs(xx, yy);
    // Scales 1 ... 3 (index 0 unused): css carries values, csr brings them back.
    const double cssr[4] = {0.0, 1.0 / tl, 1.0, tl};
    const double csrr[4] = {0.0, tl, 1.0, 1.0 / tl};
    double bry[4];
    bry[1] = 1.0e3 * D1(kIdx1) / tl;
    bry[2] = 1.0 / bry[1];
    bry[3] = D1(kIdx2);

    *nz = 0;
    int iflag = 0;
    int32 koded = *kode;
    double rzr, rzi;
    {
        double rcaz = 1.0 / caz;
        double str = xx * rcaz, sti = -yy * rcaz;
        rzr = (str + str) * rcaz;
        rzi = (sti + sti) * rcaz;
    }
    int32 inu = static_cast<int32>(*fnu + 0.5);
    double dnu = *fnu - inu;
    double dnu2 = 0.0;
    int kflag = 2;
    double s1r = 0.0, s1i = 0.0, s2r = 0.0, s2i = 0.0;
    double ckr = 0.0, cki = 0.0;
    double zdr = xx, zdi = yy;
    int32 inub = 1, kk = 2;
    double cyr[2] = {0.0, 0.0}, cyi[2] = {0.0, 0.0};

    // One step of the forward recurrence K(v + 1) = (2v/z) K(v) + K(v - 1).
    auto step = [&]() {
        double str = s2r, sti = s2i;
        s2r = ckr * str - cki * sti + s1r;
        s2i = cki * str + ckr * sti + s1i;
        s1r = str;
        s1i = sti;
        ckr += rzr;
        cki += rzi;
    };
    // Moves the pair to the next scale once the member brought back, (p2r, p2i),
    // exceeds the bound of the current one.
    auto raise = [&](double p2r, double p2i, double& p1r, double& ascle) {
        if (kflag >= 3) return;
        if (std::max(std::fabs(p2r), std::fabs(p2i)) <= ascle) return;
        ++kflag;
        ascle = bry[kflag];
        double sc = cssr[kflag];
        s1r *= p1r * sc;
        s1i *= p1r * sc;
        s2r = p2r * sc;
        s2i = p2i * sc;
        p1r = csrr[kflag];
    };

    // The control flow follows the published routine; the labels mark its stages.
    if (std::fabs(dnu) == 0.5) goto miller;
    if (std::fabs(dnu) > tl) dnu2 = dnu * dnu;
    if (caz > r1) goto miller;

    {
        // Temme's series for |z| <= 2.
        double fc = 1.0;
        double smur = 0.0, smui = 0.0;
        int32 ierr;
        zlog_(&rzr, &rzi, &smur, &smui, &ierr);
        double fmur = smur * dnu, fmui = smui * dnu;
        double cshr, cshi, cchr, cchi;
        zshch_(&fmur, &fmui, &cshr, &cshi, &cchr, &cchi);
        if (dnu != 0.0) {
            fc = dnu * kPi;
            fc = fc / std::sin(fc);
            smur = cshr / dnu;
            smui = cshi / dnu;
        }
        double a2 = 1.0 + dnu;
        double t2 = std::exp(-dgamln_(&a2, &ierr));
        double t1 = 1.0 / (t2 * fc);
        double g1;
        if (std::fabs(dnu) > 0.1) {
            g1 = (t1 - t2) / (dnu + dnu);
        } else {
            double ak = 1.0, s = cc[0];
            for (int k = 2; k <= 8; ++k) {
                ak *= dnu2;
                double tm = cc[k - 1] * ak;
                s += tm;
                if (std::fabs(tm) < tl) break;
            }
            g1 = -s;
        }
        double g2 = (t1 + t2) * 0.5;
        double fr = fc * (cchr * g1 + smur * g2);
        double fi = fc * (cchi * g1 + smui * g2);
        double str, sti;
        zexp_(&fmur, &fmui, &str, &sti);
        double pr = 0.5 * str / t2, pi = 0.5 * sti / t2;
        double half = 0.5, zero = 0.0, ptr, pti;
        zdiv_(&half, &zero, &str, &sti, &ptr, &pti);
        double qr = ptr / t1, qi = pti / t1;
        s1r = fr;
        s1i = fi;
        s2r = pr;
        s2i = pi;
        double ak = 1.0, a1 = 1.0, ckr0 = 1.0, cki0 = 0.0, bk = 1.0 - dnu2;
        const bool two = inu > 0 || nn > 1;
        if (caz >= tl) {
            double czr, czi;
            Mul(xx, yy, xx, yy, &czr, &czi);
            czr *= 0.25;
            czi *= 0.25;
            double t1s = 0.25 * caz * caz;
            do {
                fr = (fr * ak + pr + qr) / bk;
                fi = (fi * ak + pi + qi) / bk;
                double r = 1.0 / (ak - dnu);
                pr *= r;
                pi *= r;
                r = 1.0 / (ak + dnu);
                qr *= r;
                qi *= r;
                double ctr = ckr0 * czr - cki0 * czi;
                double rak = 1.0 / ak;
                cki0 = (ckr0 * czi + cki0 * czr) * rak;
                ckr0 = ctr * rak;
                s1r += ckr0 * fr - cki0 * fi;
                s1i += ckr0 * fi + cki0 * fr;
                if (two) {
                    double tr = pr - fr * ak, ti = pi - fi * ak;
                    s2r += ckr0 * tr - cki0 * ti;
                    s2i += ckr0 * ti + cki0 * tr;
                }
                a1 = a1 * t1s * rak;
                bk = bk + ak + ak + 1.0;
                ak += 1.0;
            } while (a1 > tl);
        }
        if (!two) {
            yr[0] = s1r;
            yi[0] = s1i;
            if (koded == 1) return 0;
            double er, ei;
            zexp_(zr, zi, &er, &ei);
            Mul(s1r, s1i, er, ei, &yr[0], &yi[0]);
            return 0;
        }
        kflag = 2;
        if ((*fnu + 1.0) * std::fabs(smur) > *alim) kflag = 3;
        double sc = cssr[kflag];
        double p2r = s2r * sc, p2i = s2i * sc;
        Mul(p2r, p2i, rzr, rzi, &s2r, &s2i);
        s1r *= sc;
        s1i *= sc;
        if (koded != 1) {
            double er, ei;
            zexp_(zr, zi, &er, &ei);
            Mul(s1r, s1i, er, ei, &s1r, &s1i);
            Mul(s2r, s2i, er, ei, &s2r, &s2i);
        }
        goto forward;
    }

miller:
    {
        // |z| > 2 or a half-odd-integer order: Miller's algorithm normalised by the
        // sum of the sequence, or the closed form.
        double coefr, coefi;
        {
            double str, sti;
            zsqrt_(zr, zi, &str, &sti);
            double zero = 0.0;
            zdiv_(&rthpi, &zero, &str, &sti, &coefr, &coefi);
        }
        kflag = 2;
        if (koded != 2) {
            if (xx > *alim) {
                koded = 2;
                iflag = 1;
                kflag = 2;
            } else {
                double a1 = std::exp(-xx) * cssr[kflag];
                double str = a1 * std::cos(yy), sti = -a1 * std::sin(yy);
                Mul(coefr, coefi, str, sti, &coefr, &coefi);
            }
        }
        double ak = 0.0, fhs = 0.0;
        bool closed = std::fabs(dnu) == 0.5;
        if (!closed) {
            ak = std::fabs(std::cos(kPi * dnu));
            closed = ak == 0.0;
        }
        if (!closed) {
            fhs = std::fabs(0.25 - dnu2);
            closed = fhs == 0.0;
        }
        if (closed) {
            s1r = s2r = coefr;
            s1i = s2i = coefi;
            goto forward;
        }
        double t1 = (I1(kIdx14) - 1) * D1(kIdx5) * 3.321928094;
        t1 = std::min(std::max(t1, 12.0), 60.0);
        double t2 = tth * t1 - 6.0;
        if (xx == 0.0) {
            t1 = hpi;
        } else {
            t1 = std::fabs(std::atan(yy / xx));
        }
        double fk;
        if (t2 <= caz) {
            // Start index from a cheap real forward recurrence.
            double etest = ak / (kPi * caz * tl);
            fk = 1.0;
            if (etest >= 1.0) {
                double fks = 2.0, ckrr = caz + caz + 2.0, p1r = 0.0, p2r = 1.0;
                bool met = false;
                for (int32 i = 1; i <= kmax; ++i) {
                    ak = fhs / fks;
                    double cbr = ckrr / (fk + 1.0);
                    double ptr = p2r;
                    p2r = cbr * p2r - p1r * ak;
                    p1r = ptr;
                    ckrr += 2.0;
                    fks = fks + fk + fk + 2.0;
                    fhs = fhs + fk + fk;
                    fk += 1.0;
                    if (etest < std::fabs(p2r) * fk) {
                        met = true;
                        break;
                    }
                }
                if (!met) {
                    *nz = -2;
                    return 0;
                }
                fk += spi * t1 * std::sqrt(t2 / caz);
                fhs = std::fabs(0.25 - dnu2);
            }
        } else {
            // Start index from the closed formula.
            double a2 = std::sqrt(caz);
            ak = fpi * ak / (tl * std::sqrt(a2));
            double aa = 3.0 * t1 / (1.0 + caz);
            double bb = 14.7 * t1 / (28.0 + caz);
            ak = (std::log(ak) + caz * std::cos(aa) / (1.0 + 0.008 * caz)) / std::cos(bb);
            fk = 0.12125 * ak * ak / caz + 1.5;
        }
        // Backward recurrence, normalised by the running sum cs.
        int32 k = static_cast<int32>(fk);
        fk = k;
        double fks = fk * fk;
        double p1r = 0.0, p1i = 0.0, p2r = tl, p2i = 0.0, csr = p2r, csi = p2i;
        for (int32 i = 1; i <= k; ++i) {
            double a1 = fks - fk;
            double akk = (fks + fk) / (a1 + fhs);
            double rak = 2.0 / (fk + 1.0);
            double cbr = (fk + xx) * rak, cbi = yy * rak;
            double ptr = p2r, pti = p2i;
            p2r = (ptr * cbr - pti * cbi - p1r) * akk;
            p2i = (pti * cbr + ptr * cbi - p1i) * akk;
            p1r = ptr;
            p1i = pti;
            csr += p2r;
            csi += p2i;
            fks = a1 - fk + 1.0;
            fk -= 1.0;
        }
        {
            double tm = Abs(csr, csi);
            double r = 1.0 / tm;
            s1r = p2r * r;
            s1i = p2i * r;
            csr *= r;
            csi = -csi * r;
            double str, sti;
            Mul(coefr, coefi, s1r, s1i, &str, &sti);
            Mul(str, sti, csr, csi, &s1r, &s1i);
        }
        if (inu == 0 && nn == 1) {
            zdr = xx;
            zdi = yy;
            if (iflag == 1) goto guarded_store;
            goto output;
        }
        {
            double tm = Abs(p2r, p2i);
            double r = 1.0 / tm;
            p1r *= r;
            p1i *= r;
            p2r *= r;
            p2i = -p2i * r;
            double ptr, pti;
            Mul(p1r, p1i, p2r, p2i, &ptr, &pti);
            double nr = dnu + 0.5 - ptr, ni = -pti;
            zdiv_(&nr, &ni, zr, zi, &ptr, &pti);
            ptr += 1.0;
            Mul(ptr, pti, s1r, s1i, &s2r, &s2i);
        }
    }

forward:
    // Forward recurrence from orders dnu, dnu + 1 to fnu.
    {
        double str = dnu + 1.0;
        ckr = str * rzr;
        cki = str * rzi;
    }
    if (nn == 1) --inu;
    if (inu <= 0) {
        if (nn == 1) {
            s1r = s2r;
            s1i = s2i;
        }
        zdr = xx;
        zdi = yy;
        if (iflag == 1) goto guarded_store;
        goto output;
    }
    inub = 1;
    if (iflag == 1) {
        // Underflow-guarded recurrence: the values carry exp(z); find two
        // consecutive members that survive scaling back.
        double ascle = bry[1];
        zdr = xx;
        zdi = yy;
        int32 ic = -1;
        int j = 2;
        for (int32 i = 1; i <= inu; ++i) {
            step();
            double wr, wi, alas;
            {
                if (BackOnScale(s2r, s2i, zdr, zdi, tl, *elim, ascle, &wr, &wi, &alas)) {
                    j = 3 - j;
                    cyr[j - 1] = wr;
                    cyi[j - 1] = wi;
                    if (ic == i - 1) {
                        kflag = 1;
                        inub = i + 1;
                        s2r = cyr[j - 1];
                        s2i = cyi[j - 1];
                        j = 3 - j;
                        s1r = cyr[j - 1];
                        s1i = cyi[j - 1];
                        if (inub <= inu) goto recur;
                        if (nn == 1) {
                            s1r = s2r;
                            s1i = s2i;
                        }
                        goto output;
                    }
                    ic = i;
                    continue;
                }
            }
            LowerPair(alas, *elim, &zdr, &s1r, &s1i, &s2r, &s2i);
        }
        if (nn == 1) {
            s1r = s2r;
            s1i = s2i;
        }
        goto guarded_store;
    }

recur:
    {
        double p1r = csrr[kflag];
        double ascle = bry[kflag];
        for (int32 i = inub; i <= inu; ++i) {
            step();
            raise(s2r * p1r, s2i * p1r, p1r, ascle);
        }
        if (nn == 1) {
            s1r = s2r;
            s1i = s2i;
        }
    }

output:
    {
        double sc = csrr[kflag];
        yr[0] = s1r * sc;
        yi[0] = s1i * sc;
        if (nn == 1) return 0;
        yr[1] = s2r * sc;
        yi[1] = s2i * sc;
        if (nn == 2) return 0;
        kk = 2;
        goto tail;
    }

guarded_store:
    // No two consecutive members on scale: store what there is, let zkscl_ zero
    // the leading members that underflow, and recur on from the rest.
    {
        yr[0] = s1r;
        yi[0] = s1i;
        if (nn > 1) {
            yr[1] = s2r;
            yi[1] = s2i;
        }
        double ascle = bry[1];
        zkscl_(&zdr, &zdi, fnu, n, yr, yi, nz, &rzr, &rzi, &ascle, tol, elim);
        int32 left = nn - *nz;
        if (left <= 0) return 0;
        kk = *nz + 1;
        s1r = yr[kk - 1];
        s1i = yi[kk - 1];
        yr[kk - 1] = s1r * csrr[1];
        yi[kk - 1] = s1i * csrr[1];
        if (left == 1) return 0;
        kk = *nz + 2;
        s2r = yr[kk - 1];
        s2i = yi[kk - 1];
        yr[kk - 1] = s2r * csrr[1];
        yi[kk - 1] = s2i * csrr[1];
        if (left == 2) return 0;
        double t2 = *fnu + (kk - 1);
        ckr = t2 * rzr;
        cki = t2 * rzi;
        kflag = 1;
    }

tail:
    // Members kk + 1 ... n by the same recurrence, stored as they are formed.
    {
        ++kk;
        if (kk > nn) return 0;
        double p1r = csrr[kflag];
        double ascle = bry[kflag];
        for (int32 i = kk; i <= nn; ++i) {
            step();
            yr[i - 1] = s2r * p1r;
            yi[i - 1] = s2i * p1r;
            raise(yr[i - 1], yi[i - 1], p1r, ascle);
        }
        return 0;
    }
}

int zseri_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const double* tol, const double* elim, const double* alim)
{
    if (*n < 1) {  // no members asked for: nothing to write
        *nz = 0;
        return 0;
    }
    const int32 nn0 = *n;
    const double tl = *tol;
    double wr[2] = {0.0, 0.0}, wi[2] = {0.0, 0.0};
    *nz = 0;
    double az = Abs(*zr, *zi);
    if (az != 0.0) {
        double arm = 1.0e3 * D1(kIdx1);
        double rtr1 = std::sqrt(arm);
        double crscr = 1.0;
        int iflag = 0;
        if (az >= arm) {
            double hzr = 0.5 * *zr, hzi = 0.5 * *zi;
            double czr = 0.0, czi = 0.0;
            if (az > rtr1) Mul(hzr, hzi, hzr, hzi, &czr, &czi);
            double acz = Abs(czr, czi);
            int32 nn = nn0;
            double ckr = 0.0, cki = 0.0;
            int32 ierr;
            zlog_(&hzr, &hzi, &ckr, &cki, &ierr);
            double ss = 0.0, ascle = 0.0;
            for (;;) {
                // Top member left: order dfnu. A restart comes back here with nn - 1.
                double dfnu = *fnu + (nn - 1);
                double fnup = dfnu + 1.0;
                double ak1r = ckr * dfnu, ak1i = cki * dfnu;
                ak1r -= dgamln_(&fnup, &ierr);
                if (*kode == 2) ak1r -= *zr;
                bool under = ak1r <= -*elim;
                if (!under) {
                    if (ak1r <= -*alim) {
                        iflag = 1;
                        ss = 1.0 / tl;
                        crscr = tl;
                        ascle = arm * ss;
                    }
                    double aa = std::exp(ak1r);
                    if (iflag == 1) aa *= ss;
                    double coefr = aa * std::cos(ak1i), coefi = aa * std::sin(ak1i);
                    double atol = tl * acz / fnup;
                    int32 il = std::min(2, nn);
                    for (int32 i = 1; i <= il; ++i) {
                        dfnu = *fnu + (nn - i);
                        fnup = dfnu + 1.0;
                        double s1r = 1.0, s1i = 0.0;
                        if (acz >= tl * fnup) {
                            double tr = 1.0, ti = 0.0;
                            double ak = fnup + 2.0, s = fnup, mag = 2.0;
                            do {
                                double rs = 1.0 / s;
                                double qr = tr * czr - ti * czi, qi = tr * czi + ti * czr;
                                tr = qr * rs;
                                ti = qi * rs;
                                s1r += tr;
                                s1i += ti;
                                s += ak;
                                ak += 2.0;
                                mag = mag * acz * rs;
                            } while (mag > atol);
                        }
                        double s2r, s2i;
                        Mul(s1r, s1i, coefr, coefi, &s2r, &s2i);
                        wr[i - 1] = s2r;
                        wi[i - 1] = s2i;
                        if (iflag == 1) {
                            int32 nw;
                            zuchk_(&s2r, &s2i, &nw, &ascle, tol);
                            if (nw != 0) {
                                under = true;
                                break;
                            }
                        }
                        int32 m = nn - i + 1;
                        yr[m - 1] = s2r * crscr;
                        yi[m - 1] = s2i * crscr;
                        if (i != il) {
                            double qr, qi;
                            zdiv_(&coefr, &coefi, &hzr, &hzi, &qr, &qi);
                            coefr = qr * dfnu;
                            coefi = qi * dfnu;
                        }
                    }
                }
                if (under) {
                    // Member nn underflows. Once |z^2/4| exceeds its order the series
                    // is the wrong method for the rest: the caller finishes them.
                    ++*nz;
                    yr[nn - 1] = 0.0;
                    yi[nn - 1] = 0.0;
                    if (acz > dfnu) {
                        *nz = -*nz;
                        return 0;
                    }
                    --nn;
                    if (nn == 0) return 0;
                    continue;
                }
                break;
            }
            if (nn <= 2) return 0;
            int32 k = nn - 2;
            double ak = k;
            double rzr, rzi;
            TwoOverZ(*zr, *zi, &rzr, &rzi);
            int32 ib = 3;
            if (iflag == 1) {
                // Recur on the scaled pair until the members are back on scale.
                double s1r = wr[0], s1i = wi[0], s2r = wr[1], s2i = wi[1];
                bool onscale = false;
                int32 l;
                for (l = 3; l <= nn; ++l) {
                    double ckr2 = s2r, cki2 = s2i;
                    double f = ak + *fnu;
                    double tr = f * (rzr * ckr2 - rzi * cki2), ti = f * (rzr * cki2 + rzi * ckr2);
                    s2r = s1r + tr;
                    s2i = s1i + ti;
                    s1r = ckr2;
                    s1i = cki2;
                    double cr = s2r * crscr, ci = s2i * crscr;
                    yr[k - 1] = cr;
                    yi[k - 1] = ci;
                    ak -= 1.0;
                    --k;
                    if (Abs(cr, ci) > ascle) {
                        onscale = true;
                        break;
                    }
                }
                if (!onscale) return 0;
                ib = l + 1;
                if (ib > nn) return 0;
            }
            for (int32 i = ib; i <= nn; ++i) {
                double f = ak + *fnu;
                double ur = yr[k], ui = yi[k];
                yr[k - 1] = f * (rzr * ur - rzi * ui) + yr[k + 1];
                yi[k - 1] = f * (rzr * ui + rzi * ur) + yi[k + 1];
                ak -= 1.0;
                --k;
            }
            return 0;
        }
        *nz = nn0;
        if (*fnu == 0.0) --*nz;
    }
    // z = 0 or |z| below the underflow limit: the limit values.
    yr[0] = *fnu == 0.0 ? 1.0 : 0.0;
    yi[0] = 0.0;
    for (int32 i = 2; i <= nn0; ++i) {
        yr[i - 1] = 0.0;
        yi[i - 1] = 0.0;
    }
    return 0;
}

// One step of the forward recurrence of I's recurrence in reverse: p2' = p1 - ck p2,
// p1 = p2, ck = ck + rz (ck the order times 2/z).
static void RatioStep(double* p1r, double* p1i, double* p2r, double* p2i, double* ckr, double* cki, double rzr,
                      double rzi)
{
    double ptr = *p2r, pti = *p2i;
    *p2r = *p1r - (*ckr * ptr - *cki * pti);
    *p2i = *p1i - (*cki * ptr + *ckr * pti);
    *p1r = ptr;
    *p1i = pti;
    *ckr += rzr;
    *cki += rzi;
}

int zmlri_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const double* tol)
{
    if (*n < 1) {  // no members asked for: nothing to write
        *nz = 0;
        return 0;
    }
    const int32 nn = *n;
    const double tl = *tol;
    double scle = D1(kIdx1) / tl;
    *nz = 0;
    double az = Abs(*zr, *zi);
    int32 iaz = static_cast<int32>(az);
    int32 ifnu = static_cast<int32>(*fnu);
    int32 inu = ifnu + nn - 1;
    double at = iaz + 1.0;
    double raz = 1.0 / az;
    double str = *zr * raz, sti = -*zi * raz;
    double ckr = str * at * raz, cki = sti * at * raz;
    double rzr = (str + str) * raz, rzi = (sti + sti) * raz;
    double p1r = 0.0, p1i = 0.0, p2r = 1.0, p2i = 0.0;
    double ack = (at + 1.0) * raz;
    double rho = ack + std::sqrt(ack * ack - 1.0);
    double rho2 = rho * rho;
    double tst = (rho2 + rho2) / ((rho2 - 1.0) * (rho - 1.0));
    tst /= tl;

    // Start index where the truncated series of the normalising sum is accurate.
    double ak = at;
    int32 i = 1;
    bool met = false;
    for (; i <= 80; ++i) {
        RatioStep(&p1r, &p1i, &p2r, &p2i, &ckr, &cki, rzr, rzi);
        if (Abs(p2r, p2i) > tst * ak * ak) {
            met = true;
            break;
        }
        ak += 1.0;
    }
    if (!met) {
        *nz = -2;
        return 0;
    }
    ++i;
    int32 k = 0;
    if (inu >= iaz) {
        // Second start index, for the ratios of the highest orders.
        p1r = p1i = 0.0;
        p2r = 1.0;
        p2i = 0.0;
        at = inu + 1.0;
        ckr = str * at * raz;
        cki = sti * at * raz;
        ack = at * raz;
        tst = std::sqrt(ack / tl);
        int itime = 1;
        met = false;
        for (k = 1; k <= 80; ++k) {
            RatioStep(&p1r, &p1i, &p2r, &p2i, &ckr, &cki, rzr, rzi);
            double ap = Abs(p2r, p2i);
            if (ap < tst) continue;
            if (itime == 2) {
                met = true;
                break;
            }
            ack = Abs(ckr, cki);
            double flam = ack + std::sqrt(ack * ack - 1.0);
            double fkap = ap / Abs(p1r, p1i);
            rho = std::min(flam, fkap);
            tst *= std::sqrt(rho / (rho * rho - 1.0));
            itime = 2;
        }
        if (!met) {
            *nz = -2;
            return 0;
        }
    }
    ++k;

    // Backward recurrence from the larger start index, summing the Neumann series.
    int32 kk = std::max(i + iaz, k + inu);
    double fkk = kk;
    p1r = p1i = 0.0;
    p2r = scle;
    p2i = 0.0;
    double fnf = *fnu - ifnu;
    double tfnf = fnf + fnf;
    int32 ierr;
    double a1 = fkk + tfnf + 1.0, a2 = fkk + 1.0, a3 = tfnf + 1.0;
    double bk = std::exp(dgamln_(&a1, &ierr) - dgamln_(&a2, &ierr) - dgamln_(&a3, &ierr));
    double sumr = 0.0, sumi = 0.0;
    auto step = [&]() {
        double ptr = p2r, pti = p2i;
        double f = fkk + fnf;
        p2r = p1r + f * (rzr * ptr - rzi * pti);
        p2i = p1i + f * (rzi * ptr + rzr * pti);
        p1r = ptr;
        p1i = pti;
        double akk = 1.0 - tfnf / (fkk + tfnf);
        double ackk = bk * akk;
        sumr += (ackk + bk) * ptr;
        sumi += (ackk + bk) * pti;
        bk = ackk;
        fkk -= 1.0;
    };
    int32 km = kk - inu;
    for (int32 j = 1; j <= km; ++j) step();
    yr[nn - 1] = p2r;
    yi[nn - 1] = p2i;
    for (int32 j = 2; j <= nn; ++j) {
        step();
        yr[nn - j] = p2r;
        yi[nn - j] = p2i;
    }
    for (int32 j = 1; j <= ifnu; ++j) step();

    // Normalise: exp(z) (z/2)^-fnf / Gamma(1 + fnf) over the sum, divided without |s|^2.
    double ptr = *zr, pti = *zi;
    if (*kode == 2) ptr = 0.0;
    double lr = 0.0, li = 0.0;
    zlog_(&rzr, &rzi, &lr, &li, &ierr);
    double q1r = -fnf * lr + ptr, q1i = -fnf * li + pti;
    double ap1 = 1.0 + fnf;
    double ap = dgamln_(&ap1, &ierr);
    ptr = q1r - ap;
    pti = q1i;
    p2r += sumr;
    p2i += sumi;
    ap = Abs(p2r, p2i);
    double r = 1.0 / ap;
    double er, ei;
    zexp_(&ptr, &pti, &er, &ei);
    er *= r;
    ei *= r;
    double sr = p2r * r, si = -p2i * r;
    double cnr, cni;
    Mul(er, ei, sr, si, &cnr, &cni);
    for (int32 j = 0; j < nn; ++j) {
        double ur = yr[j], ui = yi[j];
        yr[j] = ur * cnr - ui * cni;
        yi[j] = ur * cni + ui * cnr;
    }
    return 0;
}

int zrati_(const double* zr, const double* zi, const double* fnu, const int32* n, double* cyr, double* cyi,
           const double* tol)
{
    if (*n < 1) return 0;  // no ratios asked for: nothing to write
    const double rt2 = 1.4142135623730951;
    const int32 nn = *n;
    const double tl = *tol;
    double az = Abs(*zr, *zi);
    int32 inu = static_cast<int32>(*fnu);
    int32 idnu = inu + nn - 1;
    int32 magz = static_cast<int32>(az);
    double amagz = magz + 1.0;
    double fdnu = idnu;
    double fnup = std::max(amagz, fdnu);
    int32 id = std::min(idnu - magz - 1, 0);
    int itime = 1;
    int32 k = 1;
    double rzr, rzi;
    TwoOverZ(*zr, *zi, &rzr, &rzi);
    double t1r = rzr * fnup, t1i = rzi * fnup;
    double p2r = -t1r, p2i = -t1i;
    double p1r = 1.0, p1i = 0.0;
    t1r += rzr;
    t1i += rzi;
    double ap2 = Abs(p2r, p2i);
    double ap1 = Abs(p1r, p1i);
    // The forward recurrence finds where the backward one may start.
    double test1 = std::sqrt((ap2 + ap2) / (ap1 * tl));
    double test = test1;
    double rap1 = 1.0 / ap1;
    p1r *= rap1;
    p1i *= rap1;
    p2r *= rap1;
    p2i *= rap1;
    ap2 *= rap1;
    for (;;) {
        ++k;
        ap1 = ap2;
        RatioStep(&p1r, &p1i, &p2r, &p2i, &t1r, &t1i, rzr, rzi);
        ap2 = Abs(p2r, p2i);
        if (ap1 <= test) continue;
        if (itime == 2) break;
        double ak = Abs(t1r, t1i) * 0.5;
        double flam = ak + std::sqrt(ak * ak - 1.0);
        double rho = std::min(ap2 / ap1, flam);
        test = test1 * std::sqrt(rho / (rho * rho - 1.0));
        itime = 2;
    }
    int32 kk = k + 1 - id;
    double ak = kk;
    t1r = ak;
    double dfnu = *fnu + (nn - 1);
    p1r = 1.0 / ap2;
    p1i = 0.0;
    p2r = 0.0;
    p2i = 0.0;
    for (int32 i = 1; i <= kk; ++i) {
        double ptr = p1r, pti = p1i;
        double rap = dfnu + t1r;
        double ttr = rzr * rap, tti = rzi * rap;
        p1r = (ptr * ttr - pti * tti) + p2r;
        p1i = (ptr * tti + pti * ttr) + p2i;
        p2r = ptr;
        p2i = pti;
        t1r -= 1.0;
    }
    if (p1r == 0.0 && p1i == 0.0) {
        p1r = tl;
        p1i = tl;
    }
    zdiv_(&p2r, &p2i, &p1r, &p1i, &cyr[nn - 1], &cyi[nn - 1]);
    if (nn == 1) return 0;
    k = nn - 1;
    t1r = k;
    double cdfnur = *fnu * rzr, cdfnui = *fnu * rzi;
    for (int32 i = 2; i <= nn; ++i) {
        double ptr = cdfnur + (t1r * rzr + cyr[k]);
        double pti = cdfnui + (t1r * rzi + cyi[k]);
        double a = Abs(ptr, pti);
        if (a == 0.0) {
            ptr = tl;
            pti = tl;
            a = tl * rt2;
        }
        double rak = 1.0 / a;
        cyr[k - 1] = rak * ptr * rak;
        cyi[k - 1] = -rak * pti * rak;
        t1r -= 1.0;
        --k;
    }
    return 0;
}

int zwrsk_(const double* zrr, const double* zri, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, double* cwr, double* cwi, const double* tol, const double* elim,
           const double* alim)
{
    if (*n < 1) {  // no members asked for: nothing to write
        *nz = 0;
        return 0;
    }
    const int32 two = 2;
    const int32 nn = *n;
    *nz = 0;
    int32 nw;
    zbknu_(zrr, zri, fnu, kode, &two, cwr, cwi, &nw, tol, elim, alim);
    if (nw != 0) {
        *nz = nw == -2 ? -2 : -1;
        return 0;
    }
    zrati_(zrr, zri, fnu, n, yr, yi, tol);

    double cinur = 1.0, cinui = 0.0;
    if (*kode != 1) {
        cinur = std::cos(*zri);
        cinui = std::sin(*zri);
    }
    // K on a scale where the Wronskian sum neither under- nor overflows.
    double acw = Abs(cwr[1], cwi[1]);
    double ascle = 1.0e3 * D1(kIdx1) / *tol;
    double csclr = 1.0;
    if (acw <= ascle) {
        csclr = 1.0 / *tol;
    } else if (acw >= 1.0 / ascle) {
        csclr = *tol;
    }
    double c1r = cwr[0] * csclr, c1i = cwi[0] * csclr;
    double c2r = cwr[1] * csclr, c2i = cwi[1] * csclr;
    double str = yr[0], sti = yi[0];
    // I(fnu) = cinu / (z (r(1) K(fnu) + K(fnu + 1))): I K' - I' K = 1/z.
    double ptr = str * c1r - sti * c1i + c2r;
    double pti = str * c1i + sti * c1r + c2i;
    double ctr = *zrr * ptr - *zri * pti;
    double cti = *zrr * pti + *zri * ptr;
    double act = Abs(ctr, cti);
    double ract = 1.0 / act;
    ctr *= ract;
    cti = -cti * ract;
    ptr = cinur * ract;
    pti = cinui * ract;
    Mul(ptr, pti, ctr, cti, &cinur, &cinui);
    yr[0] = cinur * csclr;
    yi[0] = cinui * csclr;
    for (int32 i = 2; i <= nn; ++i) {
        double cr = str * cinur - sti * cinui;
        cinui = str * cinui + sti * cinur;
        cinur = cr;
        str = yr[i - 1];
        sti = yi[i - 1];
        yr[i - 1] = cinur * csclr;
        yi[i - 1] = cinui * csclr;
    }
    return 0;
}

int zasyi_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const double* rl, const double* tol, const double* elim, const double* alim)
{
    if (*n < 1) {  // no members asked for: nothing to write
        *nz = 0;
        return 0;
    }
    const double rtpi = 0.15915494309189535;  // 1/(2 pi)
    const int32 nn = *n;
    const double xr = *zr, xi = *zi;
    *nz = 0;
    double az = Abs(xr, xi);
    double arm = 1.0e3 * D1(kIdx1);
    double rtr1 = std::sqrt(arm);
    int32 il = std::min(2, nn);
    double dfnu = *fnu + (nn - il);
    double raz = 1.0 / az;
    double str = xr * raz, sti = -xi * raz;
    double ak1r = rtpi * str * raz, ak1i = rtpi * sti * raz;
    zsqrt_(&ak1r, &ak1i, &ak1r, &ak1i);
    double czr = xr, czi = xi;
    if (*kode == 2) czr = 0.0;
    if (std::fabs(czr) > *elim) {
        *nz = -1;
        return 0;
    }
    double dnu2 = dfnu + dfnu;
    // Far inside the overflow margin with several members, exp(cz) waits until after
    // the recurrence so that the intermediate members stay on scale.
    int koded = 1;
    if (!(std::fabs(czr) > *alim && nn > 2)) {
        koded = 0;
        double er, ei;
        zexp_(&czr, &czi, &er, &ei);
        Mul(ak1r, ak1i, er, ei, &ak1r, &ak1i);
    }
    double fdn = 0.0;
    if (dnu2 > rtr1) fdn = dnu2 * dnu2;
    double ezr = xr * 8.0, ezi = xi * 8.0;
    double aez = 8.0 * az;
    double s = *tol / aez;
    int32 jl = static_cast<int32>(*rl + *rl) + 2;
    double p1r = 0.0, p1i = 0.0;
    if (xi != 0.0) {
        // Phase factor of the exp(-z) part, reduced on the fractional order.
        int32 inu = static_cast<int32>(*fnu);
        double arg = (*fnu - inu) * kPi;
        inu = inu + nn - il;
        double ak = -std::sin(arg);
        double bk = std::cos(arg);
        if (xi < 0.0) bk = -bk;
        p1r = ak;
        p1i = bk;
        if (inu % 2 != 0) {
            p1r = -p1r;
            p1i = -p1i;
        }
    }
    for (int32 k = 1; k <= il; ++k) {
        double sqk = fdn - 1.0;
        double atol = s * std::fabs(sqk);
        double sgn = 1.0;
        double cs1r = 1.0, cs1i = 0.0, cs2r = 1.0, cs2i = 0.0, ckr = 1.0, cki = 0.0;
        double ak = 0.0, aa = 1.0, bb = aez, dkr = ezr, dki = ezi;
        bool met = false;
        for (int32 j = 1; j <= jl; ++j) {
            double qr, qi;
            zdiv_(&ckr, &cki, &dkr, &dki, &qr, &qi);
            ckr = qr * sqk;
            cki = qi * sqk;
            cs2r += ckr;
            cs2i += cki;
            sgn = -sgn;
            cs1r += ckr * sgn;
            cs1i += cki * sgn;
            dkr += ezr;
            dki += ezi;
            aa = aa * std::fabs(sqk) / bb;
            bb += aez;
            ak += 8.0;
            sqk -= ak;
            if (aa <= atol) {
                met = true;
                break;
            }
        }
        if (!met) {
            *nz = -2;
            return 0;
        }
        double s2r = cs1r, s2i = cs1i;
        if (xr + xr < *elim) {
            double tzr = -(xr + xr), tzi = -(xi + xi);
            double er, ei;
            zexp_(&tzr, &tzi, &er, &ei);
            Mul(er, ei, p1r, p1i, &er, &ei);
            Mul(er, ei, cs2r, cs2i, &er, &ei);
            s2r += er;
            s2i += ei;
        }
        fdn = fdn + 8.0 * dfnu + 4.0;
        p1r = -p1r;
        p1i = -p1i;
        int32 m = nn - il + k;
        Mul(s2r, s2i, ak1r, ak1i, &yr[m - 1], &yi[m - 1]);
    }
    if (nn <= 2) return 0;
    int32 k = nn - 2;
    double ak = k;
    double rzr, rzi;
    TwoOverZ(xr, xi, &rzr, &rzi);
    for (int32 i = 3; i <= nn; ++i) {
        double f = ak + *fnu;
        double ur = yr[k], ui = yi[k];
        yr[k - 1] = f * (rzr * ur - rzi * ui) + yr[k + 1];
        yi[k - 1] = f * (rzr * ui + rzi * ur) + yi[k + 1];
        ak -= 1.0;
        --k;
    }
    if (koded == 0) return 0;
    double er, ei;
    zexp_(&czr, &czi, &er, &ei);
    for (int32 i = 0; i < nn; ++i) {
        double ur = yr[i], ui = yi[i];
        yr[i] = ur * er - ui * ei;
        yi[i] = ur * ei + ui * er;
    }
    return 0;
}

}  // extern "C"

// ---------------------------------------------------------------------------
// Airy Ai, the uniform asymptotic expansions for large order and the K
// continuation built on them.

namespace {

struct Cx {
    double r, i;
};
inline Cx operator+(Cx a, Cx b) { return {a.r + b.r, a.i + b.i}; }
inline Cx operator-(Cx a, Cx b) { return {a.r - b.r, a.i - b.i}; }
inline Cx operator-(Cx a) { return {-a.r, -a.i}; }
inline Cx operator*(Cx a, Cx b) { return {a.r * b.r - a.i * b.i, a.r * b.i + a.i * b.r}; }
inline Cx operator*(double s, Cx a) { return {s * a.r, s * a.i}; }
inline double CAbs(Cx a) { return zabs_(&a.r, &a.i); }
inline Cx CDiv(Cx a, Cx b)
{
    Cx c;
    zdiv_(&a.r, &a.i, &b.r, &b.i, &c.r, &c.i);
    return c;
}
inline Cx CSqrt(Cx a)
{
    Cx c;
    zsqrt_(&a.r, &a.i, &c.r, &c.i);
    return c;
}
inline Cx CLog(Cx a)
{
    Cx c;
    int32 e = 0;
    zlog_(&a.r, &a.i, &c.r, &c.i, &e);
    return c;
}
inline Cx CExp(Cx a)
{
    Cx c;
    zexp_(&a.r, &a.i, &c.r, &c.i);
    return c;
}
inline Cx Recip2(Cx z)  // 2/z
{
    Cx c;
    TwoOverZ(z.r, z.i, &c.r, &c.i);
    return c;
}
inline double LargerPart(Cx a) { return std::max(std::fabs(a.r), std::fabs(a.i)); }
inline bool IsZero(Cx a) { return a.r == 0.0 && a.i == 0.0; }

const double kAic = 1.2655121234846454;  // ln(2 sqrt(pi))
const double kHalfPi = 1.5707963267948966;
const double kSectorSlope = 1.7321;  // sqrt(3) to five digits, as the published test

// |Im z| > 1.7321 |Re z|: the Airy-type sector.
inline bool AiryTypeSector(double zr, double zi) { return std::fabs(zi) > std::fabs(zr) * kSectorSlope; }

// zeta2 - zb formed as fn^2 / (zb + zeta2), which loses nothing when zeta2 ~ zb.
inline Cx ZetaLessZ(Cx zb, Cx zeta2, double fn)
{
    Cx st = zb + zeta2;
    double rast = fn / CAbs(st);
    return {st.r * rast * rast, -st.i * rast * rast};
}

// v exp(Re s1) sc (cos Im s1, sin Im s1)
inline Cx Scaled(Cx v, Cx s1, double sc)
{
    double m = std::exp(s1.r) * sc;
    return v * Cx{m * std::cos(s1.i), m * std::sin(s1.i)};
}

// Member underflows on the lowest scale.
inline bool Underflows(Cx s, double ascle, double tol)
{
    int32 nw = 0;
    zuchk_(&s.r, &s.i, &nw, &ascle, &tol);
    return nw != 0;
}

// k mod 4 and the parity of k for an integral double k; never an index outside
// 0 ... 3, whatever the order (orders outside the callers' range included).
inline int Mod4(double k)
{
    double r = std::fmod(k, 4.0);
    if (r < 0.0) r += 4.0;
    return r >= 0.0 && r < 4.0 ? static_cast<int>(r) : 0;
}
inline bool Odd(double k) { return std::fmod(std::fabs(k), 2.0) == 1.0; }

// Three-level scaling: the factor multiplying a member's exponential, the one
// undoing it when stored, and the magnitudes where a recurrence moves up.
struct Scales {
    double cssr[3], csrr[3], bry[3];
    explicit Scales(double tol)
    {
        cssr[0] = 1.0 / tol, cssr[1] = 1.0, cssr[2] = tol;
        csrr[0] = tol, csrr[1] = 1.0, csrr[2] = 1.0 / tol;
        bry[0] = 1000.0 * D1(kIdx1) / tol;
        bry[1] = 1.0 / bry[0];
        bry[2] = D1(kIdx2);
    }
};

// Level after a member exponent rs1 (|rs1| < alim: 2; refined, by its sign).
inline int LevelOf(double rs1, bool refined) { return !refined ? 2 : (rs1 >= 0.0 ? 3 : 1); }

// Scaled Ai (id 0) or Ai' (id 1). zairy_ refuses arguments beyond its range
// (and may fail otherwise); *usable is cleared then, as the value is not valid.
Cx Ai(Cx z, int32 id, bool* usable)
{
    Cx a;
    int32 nz = 0, ierr = 0, kode = 2;
    zairy_(&z.r, &z.i, &id, &kode, &a.r, &a.i, &nz, &ierr);
    if (ierr != 0 && ierr != 3) *usable = false;
    return a;
}

// Downward recurrence y(k) from the scaled pair (s1 = member k+2, s2 = member k+1)
// for k = top ... 1 with order fnu + k; the level only rises.
void RecurDown(const Scales& sc, int& iflag, Cx s1, Cx s2, Cx rz, double fnu, int32 top, double* yr, double* yi)
{
    double c1r = sc.csrr[iflag - 1], ascle = sc.bry[iflag - 1];
    double fn = top;
    for (int32 k = top; k >= 1; --k, fn -= 1.0) {
        Cx c2 = s2;
        s2 = s1 + (fnu + fn) * (rz * s2);
        s1 = c2;
        c2 = c1r * s2;
        yr[k - 1] = c2.r;
        yi[k - 1] = c2.i;
        if (iflag >= 3 || LargerPart(c2) <= ascle) continue;
        ++iflag;
        ascle = sc.bry[iflag - 1];
        s1 = c1r * s1;
        s2 = c2;
        s1 = sc.cssr[iflag - 1] * s1;
        s2 = sc.cssr[iflag - 1] * s2;
        c1r = sc.csrr[iflag - 1];
    }
}

// The two power series in z^3 of the Airy functions for |z| <= 1 (s1, s2 start at 1):
// at most 25 terms, stopping when the term bound falls below tol.
void AirySeries(Cx z, double az, double fid, double tol, Cx* s1p, Cx* s2p)
{
    Cx s1 = *s1p, s2 = *s2p;
    double aa = az * az;
    if (aa >= tol / az) {
        Cx trm1{1.0, 0.0}, trm2{1.0, 0.0};
        double atrm = 1.0;
        Cx z3 = z * z * z;
        double az3 = az * aa;
        double ak = 2.0 + fid, bk = 3.0 - fid - fid, ck = 4.0 - fid, dk = 3.0 + fid + fid;
        double d1 = ak * dk, d2 = bk * ck, ad = std::min(d1, d2);
        ak = 24.0 + 9.0 * fid;
        bk = 30.0 - 9.0 * fid;
        for (int k = 1; k <= 25; ++k) {
            trm1 = (1.0 / d1) * (trm1 * z3);
            s1 = s1 + trm1;
            trm2 = (1.0 / d2) * (trm2 * z3);
            s2 = s2 + trm2;
            atrm = atrm * az3 / ad;
            d1 += ak;
            d2 += bk;
            ad = std::min(d1, d2);
            if (atrm < tol * ad) break;
            ak += 18.0;
            bk += 18.0;
        }
    }
    *s1p = s1;
    *s2p = s2;
}

void ZeroAll(int32 n, double* yr, double* yi)
{
    for (int32 k = 0; k < n; ++k) yr[k] = yi[k] = 0.0;
}

}  // namespace

extern "C" {

int zairy_(const double* zr, const double* zi, const int32* id, const int32* kode, double* air, double* aii,
           int32* nz, int32* ierr)
{
    const double tth = 0.6666666666666667, c1 = 0.3550280538878172, c2 = 0.2588194037928068,
                 coef = 0.18377629847393068;
    *ierr = 0;
    *nz = 0;
    if (*id < 0 || *id > 1 || *kode < 1 || *kode > 2) {
        *ierr = 1;
        return 0;
    }
    const Cx z{*zr, *zi};
    double az = CAbs(z);
    double tol = std::max(D1(kIdx4), 1e-18);
    double fid = *id;
    if (az <= 1.0) {
        Cx s1{1.0, 0.0}, s2{1.0, 0.0};
        Cx ai;
        if (az < tol) {
            // Tiny argument: the leading terms, without the exp(zeta) factor.
            double aa = 1000.0 * D1(kIdx1);
            if (*id == 0) {
                ai = az > aa ? Cx{c1 - c2 * z.r, -c2 * z.i} : Cx{c1, 0.0};
            } else {
                ai = {-c2, 0.0};
                if (az > std::sqrt(aa)) ai = ai + (0.5 * c1) * (z * z);
            }
            *air = ai.r;
            *aii = ai.i;
            return 0;
        }
        AirySeries(z, az, fid, tol, &s1, &s2);
        if (*id == 0) {
            ai = c1 * s1 - c2 * (z * s2);
        } else {
            ai = -c2 * s2;
            if (az > tol) ai = ai + (c1 / (1.0 + fid)) * (z * z * s1);
        }
        if (*kode == 2) ai = ai * CExp(tth * (z * CSqrt(z)));
        *air = ai.r;
        *aii = ai.i;
        return 0;
    }

    // Bessel route: Ai = c sqrt(z) K(1/3, zeta), Ai' = -c z K(2/3, zeta).
    double fnu = (1.0 + fid) / 3.0;
    kx::amos::Limits lm = kx::amos::DeriveLimits();
    double elim = lm.elim, alim = lm.alim, rl = lm.rl;
    double alaz = std::log(az);
    const int32 i9 = 9;
    double lim = std::pow(std::min(0.5 / tol, 0.5 * I1(i9)), tth);
    if (!(az <= lim)) {  // NaN too: nothing non-finite reaches the engine
        *ierr = 4;
        *nz = 0;
        return 0;
    }
    if (az > std::sqrt(lim)) *ierr = 3;
    Cx csq = CSqrt(z);
    Cx zta = tth * (z * csq);
    int iflag = 0;
    double sfac = 1.0;
    if (z.r < 0.0) zta.r = -std::fabs(zta.r);
    if (z.i == 0.0 && z.r <= 0.0) zta.r = 0.0;
    double aa = zta.r;
    double cyr[1] = {0.0}, cyi[1] = {0.0};
    const int32 one = 1;
    int32 nn = 0;
    if (aa >= 0.0 && z.r > 0.0) {
        if (*kode != 2 && aa >= alim) {
            aa = -aa - 0.25 * alaz;
            iflag = 2;
            sfac = 1.0 / tol;
            if (aa < -elim) {
                *nz = 1;
                *air = 0.0;
                *aii = 0.0;
                return 0;
            }
        }
        zbknu_(&zta.r, &zta.i, &fnu, kode, &one, cyr, cyi, &nn, &tol, &elim, &alim);
        if (nn < 0) {
            *ierr = 5;
            *nz = 0;
            return 0;
        }
        *nz = nn;
    } else {
        if (*kode != 2 && aa <= -alim) {
            aa = -aa + 0.25 * alaz;
            iflag = 1;
            sfac = tol;
            if (aa > elim) {
                *ierr = 2;
                *nz = 0;
                return 0;
            }
        }
        int32 mr = z.i < 0.0 ? -1 : 1;
        zacai_(&zta.r, &zta.i, &fnu, kode, &mr, &one, cyr, cyi, &nn, &rl, &tol, &elim, &alim);
        if (nn < 0) {
            *ierr = nn == -1 ? 2 : 5;
            *nz = 0;
            return 0;
        }
        *nz += nn;
    }
    Cx s1 = coef * Cx{cyr[0], cyi[0]};
    Cx v;
    if (iflag == 0) {
        v = *id == 0 ? csq * s1 : -(z * s1);
    } else {
        s1 = sfac * s1;
        v = *id == 0 ? csq * s1 : -(z * s1);
        v = (1.0 / sfac) * v;
    }
    *air = v.r;
    *aii = v.i;
    return 0;
}

int zacai_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* rl, const double* tol,
           const double* elim, const double* alim)
{
    *nz = 0;
    if (*n < 1) return 0;
    Cx zn{-*zr, -*zi};
    double az = Abs(*zr, *zi);
    int32 nn = *n;
    double dfnu = *fnu + (nn - 1);
    int32 nw = 0;
    if (az <= 2.0 || az * az * 0.25 <= dfnu + 1.0) {
        zseri_(&zn.r, &zn.i, fnu, kode, &nn, yr, yi, &nw, tol, elim, alim);
    } else if (az >= *rl) {
        zasyi_(&zn.r, &zn.i, fnu, kode, &nn, yr, yi, &nw, rl, tol, elim, alim);
        if (nw < 0) {
            *nz = nw == -2 ? -2 : -1;
            return 0;
        }
    } else {
        zmlri_(&zn.r, &zn.i, fnu, kode, &nn, yr, yi, &nw, tol);
        if (nw < 0) {
            *nz = nw == -2 ? -2 : -1;
            return 0;
        }
    }
    double cyr[1] = {0.0}, cyi[1] = {0.0};
    const int32 one = 1;
    zbknu_(&zn.r, &zn.i, fnu, kode, &one, cyr, cyi, &nw, tol, elim, alim);
    if (nw != 0) {
        *nz = nw == -2 ? -2 : -1;
        return 0;
    }
    double fmr = *mr;
    double sgn = -d_sign(&kPi, &fmr);
    Cx csgn{0.0, sgn};
    if (*kode != 1) {
        double yy = -zn.i;
        csgn = {-sgn * std::sin(yy), sgn * std::cos(yy)};
    }
    double inu = std::trunc(*fnu);
    double arg = (*fnu - inu) * sgn;
    Cx cspn{std::cos(arg), std::sin(arg)};
    if (Odd(inu)) cspn = -cspn;
    Cx c1{cyr[0], cyi[0]}, c2{yr[0], yi[0]};
    if (*kode != 1) {
        int32 iuf = 0;
        double ascle = 1000.0 * D1(kIdx1) / *tol;
        zs1s2_(&zn.r, &zn.i, &c1.r, &c1.i, &c2.r, &c2.i, &nw, &ascle, alim, &iuf);
        *nz += nw;
    }
    Cx y = cspn * c1 + csgn * c2;
    yr[0] = y.r;
    yi[0] = y.i;
    return 0;
}

int zunik_(const double* zrr, const double* zri, const double* fnu, const int32* ikflg, const int32* ipmtr,
           const double* tol, int32* init, double* phir, double* phii, double* zeta1r, double* zeta1i,
           double* zeta2r, double* zeta2i, double* sumr, double* sumi, double* cwrkr, double* cwrki)
{
    static const double con[2] = {0.3989422804014327, 1.2533141373155003};
    using kx::amos::zunik::c__;
    if (*init == 0) {
        double rfn = 1.0 / *fnu;
        double test = 1000.0 * D1(kIdx1);
        double ac = *fnu * test;
        if (std::fabs(*zrr) <= ac && std::fabs(*zri) <= ac) {
            *zeta1r = 2.0 * std::fabs(std::log(test)) + *fnu;
            *zeta1i = 0.0;
            *zeta2r = *fnu;
            *zeta2i = 0.0;
            *phir = 1.0;
            *phii = 0.0;
            return 0;
        }
        Cx t{*zrr * rfn, *zri * rfn};
        Cx s = Cx{1.0, 0.0} + t * t;
        Cx sr = CSqrt(s);
        Cx zn = CLog(CDiv(Cx{1.0, 0.0} + sr, t));
        *zeta1r = *fnu * zn.r;
        *zeta1i = *fnu * zn.i;
        *zeta2r = *fnu * sr.r;
        *zeta2i = *fnu * sr.i;
        sr = CDiv(Cx{rfn, 0.0}, sr);
        Cx q = CSqrt(sr);
        cwrkr[15] = q.r;
        cwrki[15] = q.i;
        *phir = q.r * con[*ikflg - 1];
        *phii = q.i * con[*ikflg - 1];
        if (*ipmtr != 0) return 0;
        Cx t2 = CDiv(Cx{1.0, 0.0}, s);
        cwrkr[0] = 1.0;
        cwrki[0] = 0.0;
        Cx crfn{1.0, 0.0};
        ac = 1.0;
        int l = 1;  // next coefficient (0-based) after u_0
        int k = 2;
        for (; k <= 15; ++k) {
            Cx p{0.0, 0.0};
            for (int j = 1; j <= k; ++j, ++l) p = p * t2 + Cx{c__[l], 0.0};
            crfn = crfn * sr;
            Cx w = crfn * p;
            cwrkr[k - 1] = w.r;
            cwrki[k - 1] = w.i;
            ac *= rfn;
            if (ac < *tol && std::fabs(w.r) + std::fabs(w.i) < *tol) break;
        }
        *init = k > 15 ? 15 : k;
    }
    Cx sum{0.0, 0.0};
    if (*ikflg == 1) {
        for (int k = 0; k < *init; ++k) sum = sum + Cx{cwrkr[k], cwrki[k]};
    } else {
        double tr = 1.0;
        for (int k = 0; k < *init; ++k, tr = -tr) sum = sum + tr * Cx{cwrkr[k], cwrki[k]};
    }
    *sumr = sum.r;
    *sumi = sum.i;
    *phir = cwrkr[15] * con[*ikflg - 1];
    *phii = cwrki[15] * con[*ikflg - 1];
    return 0;
}

int zunhj_(const double* zr, const double* zi, const double* fnu, const int32* ipmtr, const double* tol,
           double* phir, double* phii, double* argr, double* argi, double* zeta1r, double* zeta1i, double* zeta2r,
           double* zeta2i, double* asumr, double* asumi, double* bsumr, double* bsumi)
{
    using kx::amos::zunhj::alfa;
    using kx::amos::zunhj::ar;
    using kx::amos::zunhj::beta;
    using kx::amos::zunhj::br;
    using kx::amos::zunhj::c__;
    using kx::amos::zunhj::gama;
    const double ex1 = 0.3333333333333333, ex2 = 0.6666666666666667, hpi = kHalfPi, gpi = 3.141592653589793,
                 thpi = 4.71238898038469;
    double rfnu = 1.0 / *fnu;
    double test = 1000.0 * D1(kIdx1);
    double ac = *fnu * test;
    if (std::fabs(*zr) <= ac && std::fabs(*zi) <= ac) {
        *zeta1r = 2.0 * std::fabs(std::log(test)) + *fnu;
        *zeta1i = 0.0;
        *zeta2r = *fnu;
        *zeta2i = 0.0;
        *phir = 1.0;
        *phii = 0.0;
        *argr = 1.0;
        *argi = 0.0;
        return 0;
    }
    Cx zb{*zr * rfnu, *zi * rfnu};
    double rfnu2 = rfnu * rfnu;
    double fn13 = std::pow(*fnu, ex1), fn23 = fn13 * fn13, rfn13 = 1.0 / fn13;
    Cx w2 = Cx{1.0, 0.0} - zb * zb;
    double aw2 = CAbs(w2);
    if (aw2 <= 0.25) {
        // Power series in w2 about z = fnu.
        Cx p[30];
        double ap[30];
        p[0] = {1.0, 0.0};
        ap[0] = 1.0;
        Cx suma{gama[0], 0.0};
        int kmax = 1;
        if (aw2 >= *tol) {
            for (int k = 2; k <= 30; ++k) {
                p[k - 1] = p[k - 2] * w2;
                ap[k - 1] = ap[k - 2] * aw2;
                suma = suma + gama[k - 1] * p[k - 1];
                kmax = k;
                if (ap[k - 1] < *tol) break;
            }
        }
        Cx zeta = w2 * suma;
        Cx arg = fn23 * zeta;
        Cx za = CSqrt(suma);
        Cx zeta2 = *fnu * CSqrt(w2);
        Cx zeta1 = zeta2 * (Cx{1.0, 0.0} + ex2 * (zeta * za));
        Cx phi = rfn13 * CSqrt(2.0 * za);
        *argr = arg.r, *argi = arg.i;
        *zeta1r = zeta1.r, *zeta1i = zeta1.i;
        *zeta2r = zeta2.r, *zeta2i = zeta2.i;
        *phir = phi.r, *phii = phi.i;
        if (*ipmtr == 1) return 0;
        Cx bsum{0.0, 0.0};
        for (int k = 0; k < kmax; ++k) bsum = bsum + beta[k] * p[k];
        Cx asum{0.0, 0.0};
        double btol = *tol * (std::fabs(bsum.r) + std::fabs(bsum.i));
        double atol = *tol, pp = 1.0;
        bool aopen = true, bopen = true;
        int l1 = 0, l2 = 30;
        if (rfnu2 >= *tol) {
            for (int is = 2; is <= 7; ++is) {
                atol /= rfnu2;
                pp *= rfnu2;
                if (aopen) {
                    Cx s{0.0, 0.0};
                    for (int k = 0; k < kmax; ++k) {
                        s = s + alfa[l1 + k] * p[k];
                        if (ap[k] < atol) break;
                    }
                    asum = asum + pp * s;
                    if (pp < *tol) aopen = false;
                }
                if (bopen) {
                    Cx s{0.0, 0.0};
                    for (int k = 0; k < kmax; ++k) {
                        s = s + beta[l2 + k] * p[k];
                        if (ap[k] < atol) break;
                    }
                    bsum = bsum + pp * s;
                    if (pp < btol) bopen = false;
                }
                if (!aopen && !bopen) break;
                l1 += 30;
                l2 += 30;
            }
        }
        asum = asum + Cx{1.0, 0.0};
        bsum = (rfnu * rfn13) * bsum;
        *asumr = asum.r, *asumi = asum.i;
        *bsumr = bsum.r, *bsumi = bsum.i;
        return 0;
    }

    // Closed forms of zeta and the sums in powers of 1/fnu.
    Cx w = CSqrt(w2);
    if (w.r < 0.0) w.r = 0.0;
    if (w.i < 0.0) w.i = 0.0;
    Cx zc = CLog(CDiv(Cx{1.0, 0.0} + w, zb));
    if (zc.i < 0.0) zc.i = 0.0;
    if (zc.i > hpi) zc.i = hpi;
    if (zc.r < 0.0) zc.r = 0.0;
    Cx zth = 1.5 * (zc - w);
    Cx zeta1 = *fnu * zc, zeta2 = *fnu * w;
    double azth = CAbs(zth);
    double ang = thpi;
    if (!(zth.r >= 0.0 && zth.i < 0.0)) {
        ang = hpi;
        if (zth.r != 0.0) {
            ang = std::atan(zth.i / zth.r);
            if (zth.r < 0.0) ang += gpi;
        }
    }
    double pp = std::pow(azth, ex2);
    ang *= ex2;
    Cx zeta{pp * std::cos(ang), pp * std::sin(ang)};
    if (zeta.i < 0.0) zeta.i = 0.0;
    Cx arg = fn23 * zeta;
    Cx rtzt = CDiv(zth, zeta);
    Cx phi = rfn13 * CSqrt(2.0 * CDiv(rtzt, w));
    *argr = arg.r, *argi = arg.i;
    *zeta1r = zeta1.r, *zeta1i = zeta1.i;
    *zeta2r = zeta2.r, *zeta2i = zeta2.i;
    *phir = phi.r, *phii = phi.i;
    if (*ipmtr == 1) return 0;
    Cx tfn = CDiv(Cx{rfnu, 0.0}, w);
    Cx rzth = CDiv(Cx{rfnu, 0.0}, zth);
    Cx zcb = ar[1] * rzth;
    Cx t2 = CDiv(Cx{1.0, 0.0}, w2);
    Cx up[14], cr[14], dr[14];
    up[0] = {1.0, 0.0};
    up[1] = (c__[1] * t2 + Cx{c__[2], 0.0}) * tfn;
    Cx bsum = up[1] + zcb;
    Cx asum{0.0, 0.0};
    if (rfnu >= *tol) {
        Cx przth = rzth, ptfn = tfn;
        double btol = *tol * (std::fabs(bsum.r) + std::fabs(bsum.i));
        bool aopen = true, bopen = true;
        int l = 3;  // next coefficient (0-based) of the polynomials
        pp = 1.0;
        for (int lr = 2; lr <= 12; lr += 2) {
            int lrp1 = lr + 1;
            for (int k = lr; k <= lrp1; ++k) {
                ptfn = ptfn * tfn;
                Cx ups{0.0, 0.0};
                for (int j = 0; j <= k; ++j, ++l) ups = ups * t2 + Cx{c__[l], 0.0};
                up[k] = ups * ptfn;                 // up(k + 1)
                cr[k - 2] = br[k - 1] * przth;  // cr(k - 1) = br(k) rzth^(k-1)
                przth = przth * rzth;
                dr[k - 2] = ar[k] * przth;      // dr(k - 1) = ar(k + 1) rzth^k
            }
            pp *= rfnu2;
            if (aopen) {
                Cx s = up[lrp1 - 1];
                for (int jr = 1, ju = lrp1; jr <= lr; ++jr) {
                    --ju;
                    s = s + cr[jr - 1] * up[ju - 1];
                }
                asum = asum + s;
                if (pp < *tol && std::fabs(s.r) + std::fabs(s.i) < *tol) aopen = false;
            }
            if (bopen) {
                Cx s = up[lr + 1] + up[lrp1 - 1] * zcb;
                for (int jr = 1, ju = lrp1; jr <= lr; ++jr) {
                    --ju;
                    s = s + dr[jr - 1] * up[ju - 1];
                }
                bsum = bsum + s;
                if (pp < btol && std::fabs(s.r) + std::fabs(s.i) < btol) bopen = false;
            }
            if (!aopen && !bopen) break;
        }
    }
    asum = asum + Cx{1.0, 0.0};
    bsum = -(rfn13 * CDiv(bsum, rtzt));
    *asumr = asum.r, *asumi = asum.i;
    *bsumr = bsum.r, *bsumi = bsum.i;
    return 0;
}

int zuoik_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* ikflg,
           const int32* n, double* yr, double* yi, int32* nuf, const double* tol, const double* elim,
           const double* alim)
{
    *nuf = 0;
    if (*n < 1) return 0;
    int32 nn = *n;
    Cx zrr{*zr, *zi};
    if (*zr < 0.0) zrr = -zrr;
    Cx zb = zrr;
    int iform = AiryTypeSector(*zr, *zi) ? 2 : 1;
    double gnu = std::max(*fnu, 1.0);
    if (*ikflg != 1) gnu = std::max(*fnu + (nn - 1), static_cast<double>(nn));
    // -i z' turned into the fourth quadrant by the sign of Im z' (the argument
    // tested, not the caller's z, which differs from it in the left half-plane).
    Cx zn{zrr.i, -zrr.r};
    if (zrr.i <= 0.0) zn.r = -zn.r;
    const int32 one = 1;
    double cwrkr[16], cwrki[16];
    Cx phi, arg, zeta1, zeta2, sum, asum, bsum;
    // Exponent of the leading factor of the member of order g.
    auto exponent = [&](double g, int32 ik) {
        if (iform == 2) {
            zunhj_(&zn.r, &zn.i, &g, &one, tol, &phi.r, &phi.i, &arg.r, &arg.i, &zeta1.r, &zeta1.i, &zeta2.r,
                   &zeta2.i, &asum.r, &asum.i, &bsum.r, &bsum.i);
        } else {
            int32 init = 0;
            zunik_(&zrr.r, &zrr.i, &g, &ik, &one, tol, &init, &phi.r, &phi.i, &zeta1.r, &zeta1.i, &zeta2.r,
                   &zeta2.i, &sum.r, &sum.i, cwrkr, cwrki);
        }
        Cx cz = zeta2 - zeta1;
        if (*kode == 2) cz = cz - zb;
        return cz;
    };
    auto refine = [&](double rcz) {
        rcz += std::log(CAbs(phi));
        if (iform == 2) rcz -= 0.25 * std::log(CAbs(arg)) + kAic;
        return rcz;
    };
    // The refined member on the underflow scale.
    auto onScale = [&](Cx cz, double rcz) {
        double ascle = 1000.0 * D1(kIdx1) / *tol;
        cz = cz + CLog(phi);
        if (iform == 2) {
            Cx la = CLog(arg);
            cz.r -= 0.25 * la.r + kAic;
            cz.i -= 0.25 * la.i;
        }
        double ax = std::exp(rcz) / *tol;
        return !Underflows(Cx{ax * std::cos(cz.i), ax * std::sin(cz.i)}, ascle, *tol);
    };
    Cx cz = exponent(gnu, *ikflg);
    if (*ikflg == 2) cz = -cz;
    double rcz = cz.r;
    if (rcz > *elim) {
        *nuf = -1;
        return 0;
    }
    if (rcz >= *alim) {
        rcz = refine(rcz);
        if (rcz > *elim) {
            *nuf = -1;
            return 0;
        }
    } else if (rcz < -*elim) {
        ZeroAll(nn, yr, yi);
        *nuf = nn;
        return 0;
    } else if (rcz <= -*alim) {
        rcz = refine(rcz);
        if (rcz <= -*elim || !onScale(cz, rcz)) {
            ZeroAll(nn, yr, yi);
            *nuf = nn;
            return 0;
        }
    }
    if (*ikflg == 2 || *n == 1) return 0;
    // I: walk down from the top member while members underflow.
    for (;;) {
        gnu = *fnu + (nn - 1);
        cz = exponent(gnu, 1);
        rcz = cz.r;
        bool under = rcz < -*elim;
        if (!under) {
            if (rcz > -*alim) return 0;
            rcz = refine(rcz);
            under = rcz <= -*elim || !onScale(cz, rcz);
            if (!under) return 0;
        }
        yr[nn - 1] = 0.0;
        yi[nn - 1] = 0.0;
        --nn;
        ++*nuf;
        if (nn == 0) return 0;
    }
}

// The two uniform routines for I share everything but the member value.
static int UniformI(bool airy, const double* zr, const double* zi, const double* fnu, const int32* kode,
                    const int32* n, double* yr, double* yi, int32* nz, int32* nlast, const double* fnul,
                    const double* tol, const double* elim, const double* alim)
{
    static const double cipr[4] = {1.0, 0.0, -1.0, 0.0}, cipi[4] = {0.0, 1.0, 0.0, -1.0};
    *nz = 0;
    int32 nd = *n;
    *nlast = 0;
    Scales sc(*tol);
    const Cx z{*zr, *zi};
    // Airy-type: J of zn = -iz, conjugated into the first quadrant when Im z <= 0.
    Cx zn{z.i, -z.r}, zb = z;
    double cidi = -1.0;
    double inu = std::trunc(*fnu);
    double ang = kHalfPi * (*fnu - inu);
    double car = std::cos(ang), sar = std::sin(ang);
    auto phase = [&](int32 count) {
        int in = Mod4(inu + (count - 1));
        Cx c{car * cipr[in] - sar * cipi[in], car * cipi[in] + sar * cipr[in]};
        if (z.i <= 0.0) c.i = -c.i;
        return c;
    };
    if (z.i <= 0.0) {
        zn.r = -zn.r;
        zb.i = -zb.i;
        cidi = -cidi;
    }
    Cx c2 = phase(nd);
    const int32 one = 1, zero = 0, ik1 = 1;
    Cx phi, arg, zeta1, zeta2, sum, asum, bsum;
    double cwrkr[16], cwrki[16];
    auto params = [&](double fn, int32 ipmtr) {
        if (airy) {
            zunhj_(&zn.r, &zn.i, &fn, &ipmtr, tol, &phi.r, &phi.i, &arg.r, &arg.i, &zeta1.r, &zeta1.i, &zeta2.r,
                   &zeta2.i, &asum.r, &asum.i, &bsum.r, &bsum.i);
        } else {
            int32 init = 0;
            zunik_(&z.r, &z.i, &fn, &ik1, &ipmtr, tol, &init, &phi.r, &phi.i, &zeta1.r, &zeta1.i, &zeta2.r,
                   &zeta2.i, &sum.r, &sum.i, cwrkr, cwrki);
        }
        if (*kode == 1) return zeta2 - zeta1;
        return ZetaLessZ(airy ? zb : z, zeta2, fn) - zeta1;
    };
    double fn = std::max(*fnu, 1.0);
    Cx s1 = params(fn, one);
    double rs1 = s1.r;
    if (std::fabs(rs1) > *elim) {
        if (rs1 > 0.0) {
            *nz = -1;
        } else {
            *nz = *n;
            ZeroAll(*n, yr, yi);
        }
        return 0;
    }
    Cx cy[2];
    int iflag = 2;
    for (;;) {
        int32 nn = std::min<int32>(2, nd);
        bool failed = false;
        for (int32 i = 1; i <= nn; ++i) {
            fn = *fnu + (nd - i);
            s1 = params(fn, zero);
            if (*kode == 2) s1.i += airy ? std::fabs(z.i) : z.i;
            rs1 = s1.r;
            if (std::fabs(rs1) > *elim) {
                failed = true;
                break;
            }
            if (i == 1) iflag = 2;
            if (std::fabs(rs1) >= *alim) {
                rs1 += std::log(CAbs(phi));
                if (airy) rs1 -= 0.25 * std::log(CAbs(arg)) + kAic;
                if (std::fabs(rs1) > *elim) {
                    failed = true;
                    break;
                }
                if (i == 1) iflag = LevelOf(rs1, true);
            }
            Cx v;
            if (airy) {
                bool usable = true;
                v = phi * (Ai(arg, 0, &usable) * asum + Ai(arg, 1, &usable) * bsum);
                if (!usable) {  // no valid Airy value: the sequence cannot be computed
                    *nz = -2;
                    return 0;
                }
            } else {
                v = phi * sum;
            }
            Cx s2 = Scaled(v, s1, sc.cssr[iflag - 1]);
            if (iflag == 1 && Underflows(s2, sc.bry[0], *tol)) {
                failed = true;
                break;
            }
            if (airy) {
                if (z.i <= 0.0) s2.i = -s2.i;
                s2 = s2 * c2;
            }
            cy[i - 1] = s2;
            int32 m = nd - i + 1;
            yr[m - 1] = s2.r * sc.csrr[iflag - 1];
            yi[m - 1] = s2.i * sc.csrr[iflag - 1];
            if (airy) c2 = c2 * Cx{0.0, cidi};
        }
        if (!failed) {
            if (nd > 2) RecurDown(sc, iflag, cy[0], cy[1], Recip2(z), *fnu, nd - 2, yr, yi);
            return 0;
        }
        // The top member left the range.
        if (rs1 > 0.0) {
            *nz = -1;
            return 0;
        }
        yr[nd - 1] = 0.0;
        yi[nd - 1] = 0.0;
        ++*nz;
        --nd;
        if (nd == 0) return 0;
        int32 nuf = 0;
        zuoik_(zr, zi, fnu, kode, &one, &nd, yr, yi, &nuf, tol, elim, alim);
        if (nuf < 0) {
            *nz = -1;
            return 0;
        }
        nd -= nuf;
        *nz += nuf;
        if (nd == 0) return 0;
        if (*fnu + (nd - 1) < *fnul) {
            *nlast = nd;
            return 0;
        }
        c2 = phase(nd);
    }
}

int zuni1_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, int32* nlast, const double* fnul, const double* tol, const double* elim,
           const double* alim)
{
    return UniformI(false, zr, zi, fnu, kode, n, yr, yi, nz, nlast, fnul, tol, elim, alim);
}

int zuni2_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, int32* nlast, const double* fnul, const double* tol, const double* elim,
           const double* alim)
{
    return UniformI(true, zr, zi, fnu, kode, n, yr, yi, nz, nlast, fnul, tol, elim, alim);
}

int zbuni_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const int32* nui, int32* nlast, const double* fnul, const double* tol,
           const double* elim, const double* alim)
{
    *nz = 0;
    if (*n < 1) return 0;
    auto uni = AiryTypeSector(*zr, *zi) ? zuni2_ : zuni1_;
    int32 nw = 0;
    if (*nui == 0) {
        uni(zr, zi, fnu, kode, n, yr, yi, &nw, nlast, fnul, tol, elim, alim);
        *nz = nw < 0 ? (nw == -2 ? -2 : -1) : nw;
        return 0;
    }
    double fnui = *nui;
    double dfnu = *fnu + (*n - 1);
    double gnu = dfnu + fnui;
    double cyr[2], cyi[2];
    const int32 two = 2;
    uni(zr, zi, &gnu, kode, &two, cyr, cyi, &nw, nlast, fnul, tol, elim, alim);
    if (nw < 0) {
        *nz = nw == -2 ? -2 : -1;
        return 0;
    }
    if (nw != 0) {
        *nlast = *n;
        return 0;
    }
    double bry[3];
    bry[0] = 1000.0 * D1(kIdx1) / *tol;
    bry[1] = 1.0 / bry[0];
    bry[2] = bry[1];
    double str = Abs(cyr[0], cyi[0]);
    int iflag = 2;
    double ascle = bry[1], csclr = 1.0;
    if (str <= bry[0]) {
        iflag = 1;
        ascle = bry[0];
        csclr = 1.0 / *tol;
    } else if (str >= bry[1]) {
        iflag = 3;
        ascle = bry[2];
        csclr = *tol;
    }
    double cscrr = 1.0 / csclr;
    Cx s1 = csclr * Cx{cyr[1], cyi[1]}, s2 = csclr * Cx{cyr[0], cyi[0]};
    Cx rz = Recip2(Cx{*zr, *zi});
    auto step = [&](double order) {
        Cx st = s2;
        s2 = order * (rz * s2) + s1;
        s1 = st;
        st = cscrr * s2;
        if (iflag < 3 && LargerPart(st) > ascle) {
            ++iflag;
            ascle = bry[iflag - 1];
            s1 = cscrr * s1;
            s2 = st;
            csclr *= *tol;
            cscrr = 1.0 / csclr;
            s1 = csclr * s1;
            s2 = csclr * s2;
        }
        return st;
    };
    for (int32 i = 1; i <= *nui; ++i, fnui -= 1.0) step(dfnu + fnui);
    yr[*n - 1] = s2.r * cscrr;
    yi[*n - 1] = s2.i * cscrr;
    fnui = *n - 1;
    for (int32 k = *n - 1; k >= 1; --k, fnui -= 1.0) {
        Cx st = step(*fnu + fnui);
        yr[k - 1] = st.r;
        yi[k - 1] = st.i;
    }
    return 0;
}

// One parameter set of the uniform expansions: the Debye-type one with the
// terms of its sums (reused through init), or the Airy-type one.
struct UniformSet {
    Cx phi, arg, zeta1, zeta2, sum, asum, bsum;
    int32 init = 0;
    double cwrkr[16], cwrki[16];
};

// K(fnu + k - 1, z'), k = 1 ... n, z' = z or -z in the right half-plane, by the
// Debye-type (airy false) or Airy-type expansion, and for mr != 0 continued to
// -z' by K(nu, -z') = exp(-i pi mr nu) K(nu, z') - i pi mr I(nu, z').
static int UniformK(bool airy, const double* zr, const double* zi, const double* fnu, const int32* kode,
                    const int32* mr, const int32* n, double* yr, double* yi, int32* nz, const double* tol,
                    const double* elim, const double* alim)
{
    static const double cipr[4] = {1.0, 0.0, -1.0, 0.0}, cipi[4] = {0.0, -1.0, 0.0, 1.0};
    const Cx cr1{1.0, 1.7320508075688772}, cr2{-0.5, -0.8660254037844386};
    int kdflg = 1;
    *nz = 0;
    Scales sc(*tol);
    Cx zrr{*zr, *zi};
    if (*zr < 0.0) zrr = -zrr;
    const int32 nn = *n;
    // Airy-type: H(2) of zn = -i z', conjugated into the first quadrant when Im z' <= 0.
    double yy = zrr.i;
    Cx zn{zrr.i, -zrr.r}, zb = zrr;
    double inu = std::trunc(*fnu), fnf = *fnu - inu;
    double ang = -kHalfPi * fnf, car = std::cos(ang), sar = std::sin(ang);
    Cx cs{0.0, 0.0};
    if (airy) {
        int kk = Mod4(inu);
        cs = cr1 * (Cx{kHalfPi * sar, -kHalfPi * car} * Cx{cipr[kk], cipi[kk]});
        if (yy <= 0.0) {
            zn.r = -zn.r;
            zb.i = -zb.i;
        }
    }
    const Cx mi{0.0, -1.0};
    UniformSet set[3];
    // Parameters of order fn into set s (ikflg 2 for K, 1 for I; Debye-type terms
    // are reused when the set's init is non-zero).
    auto params = [&](UniformSet& s, double fn, int32 ikflg, int32 ipmtr) {
        if (airy) {
            if (s.init == 0)
                zunhj_(&zn.r, &zn.i, &fn, &ipmtr, tol, &s.phi.r, &s.phi.i, &s.arg.r, &s.arg.i, &s.zeta1.r,
                       &s.zeta1.i, &s.zeta2.r, &s.zeta2.i, &s.asum.r, &s.asum.i, &s.bsum.r, &s.bsum.i);
        } else {
            zunik_(&zrr.r, &zrr.i, &fn, &ikflg, &ipmtr, tol, &s.init, &s.phi.r, &s.phi.i, &s.zeta1.r, &s.zeta1.i,
                   &s.zeta2.r, &s.zeta2.i, &s.sum.r, &s.sum.i, s.cwrkr, s.cwrki);
        }
    };
    // Exponent of the K (sign +1) or I (sign -1) member.
    auto exponent = [&](const UniformSet& s, double fn, double sign) {
        Cx e = *kode == 1 ? s.zeta2 : ZetaLessZ(airy ? zb : zrr, s.zeta2, fn);
        return sign * (s.zeta1 - e);
    };
    auto refine = [&](const UniformSet& s, double rs1, bool withArg) {
        rs1 += std::log(CAbs(s.phi));
        if (withArg) rs1 -= 0.25 * std::log(CAbs(s.arg)) + kAic;
        return rs1;
    };

    // K members from the bottom until two consecutive ones are on scale.
    int j = 1;
    int kflag = 2;
    Cx cy[2];
    Cx s1;
    double rs1 = 0.0, fn = *fnu;
    int32 i = 1;
    bool pair = false;
    for (i = 1; i <= nn; ++i) {
        j = 1 - j;
        fn = *fnu + (i - 1);
        UniformSet& s = set[j];
        s.init = 0;
        params(s, fn, 2, 0);
        s1 = exponent(s, fn, 1.0);
        rs1 = s1.r;
        bool ok = std::fabs(rs1) <= *elim;
        if (ok) {
            if (kdflg == 1) kflag = 2;
            if (std::fabs(rs1) >= *alim) {
                rs1 = refine(s, rs1, airy);
                ok = std::fabs(rs1) <= *elim;
                if (ok && kdflg == 1) kflag = LevelOf(rs1, true);
            }
        }
        Cx s2{0.0, 0.0};
        if (ok) {
            Cx v;
            if (airy) {
                Cx a = s.arg * cr2;
                bool usable = true;
                v = s.phi * (Ai(a, 0, &usable) * s.asum + cr2 * (Ai(a, 1, &usable) * s.bsum)) * cs;
                if (!usable) {  // no valid Airy value: the sequence cannot be computed
                    *nz = -2;
                    return 0;
                }
            } else {
                v = s.phi * s.sum;
            }
            s2 = Scaled(v, s1, sc.cssr[kflag - 1]);
            if (kflag == 1 && Underflows(s2, sc.bry[0], *tol)) ok = false;
            if (airy && yy <= 0.0) s2.i = -s2.i;
        }
        if (airy) cs = cs * mi;
        if (ok) {
            cy[kdflg - 1] = s2;
            yr[i - 1] = s2.r * sc.csrr[kflag - 1];
            yi[i - 1] = s2.i * sc.csrr[kflag - 1];
            if (kdflg == 2) {
                pair = true;
                break;
            }
            kdflg = 2;
            continue;
        }
        // The member left the range: overflow, or for Re z < 0 an I term that would.
        if (rs1 > 0.0 || *zr < 0.0) {
            *nz = -1;
            return 0;
        }
        kdflg = 1;
        yr[i - 1] = yi[i - 1] = 0.0;
        ++*nz;
        if (i == 1) continue;
        if (yr[i - 2] == 0.0 && yi[i - 2] == 0.0) continue;
        yr[i - 2] = yi[i - 2] = 0.0;  // a lone member on scale is dropped
        ++*nz;
    }
    if (!pair) i = nn;
    Cx rz = Recip2(zrr);
    Cx ck = fn * rz;
    int32 ib = i + 1;
    UniformSet& top = set[2];
    if (nn >= ib) {
        // Top member test, then forward recurrence.
        fn = *fnu + (nn - 1);
        int32 ipard = *mr != 0 ? 0 : 1;
        top.init = 0;
        params(top, fn, 2, ipard);
        s1 = exponent(top, fn, 1.0);
        rs1 = s1.r;
        bool ok = std::fabs(rs1) <= *elim;
        if (ok && std::fabs(rs1) >= *alim) {
            rs1 = refine(top, rs1, false);
            ok = std::fabs(rs1) < *elim;
        }
        if (!ok) {
            if (rs1 > 0.0 || *zr < 0.0) {
                *nz = -1;
                return 0;
            }
            *nz = nn;
            ZeroAll(nn, yr, yi);
            return 0;
        }
        Cx p1 = cy[0], p2 = cy[1];
        double c1r = sc.csrr[kflag - 1], ascle = sc.bry[kflag - 1];
        for (int32 k = ib; k <= nn; ++k) {
            Cx c2 = p2;
            p2 = ck * p2 + p1;
            p1 = c2;
            ck = ck + rz;
            c2 = c1r * p2;
            yr[k - 1] = c2.r;
            yi[k - 1] = c2.i;
            if (kflag >= 3 || LargerPart(c2) <= ascle) continue;
            ++kflag;
            ascle = sc.bry[kflag - 1];
            p1 = (c1r * sc.cssr[kflag - 1]) * p1;
            p2 = sc.cssr[kflag - 1] * c2;
            c1r = sc.csrr[kflag - 1];
        }
    }
    if (*mr == 0) return 0;

    // Continuation: add the I terms from the top down.
    *nz = 0;
    double fmr = *mr;
    double sgn = -d_sign(&kPi, &fmr);
    double csgni = sgn;
    if (airy && yy <= 0.0) csgni = -csgni;
    double ifn = inu + (nn - 1);
    Cx cspn{std::cos(fnf * sgn), std::sin(fnf * sgn)};
    if (Odd(ifn)) cspn = -cspn;
    if (airy) {
        int in = Mod4(ifn);
        Cx c{cipr[in], cipi[in]};
        // (sar, car) csgni times conj of the power of -i: a power of +i.
        cs = Cx{sar * csgni, car * csgni} * Cx{c.r, -c.i};
    }
    double asc = sc.bry[0];
    int32 iuf = 0;
    int32 kk = nn;
    kdflg = 1;
    --ib;
    int32 ic = ib - 1;
    int iflag = 2;
    int32 k = 1;
    bool done = false;
    UniformSet fresh;
    for (k = 1; k <= nn; ++k) {
        fn = *fnu + (kk - 1);
        UniformSet* s;
        if (nn > 2 && kk == nn && ib < nn) {
            s = &top;
        } else if (nn <= 2 || kk == ib || kk == ic) {
            s = &set[j];
            j = 1 - j;
        } else {
            fresh.init = 0;
            s = &fresh;
        }
        // Saved Airy-type sets are complete; saved Debye-type ones give the I sum
        // from their kept terms.
        if (!airy || s == &fresh) params(*s, fn, 1, 0);
        s1 = exponent(*s, fn, -1.0);
        rs1 = s1.r;
        Cx s2{0.0, 0.0};
        bool ok = std::fabs(rs1) <= *elim;
        if (ok) {
            if (kdflg == 1) iflag = 2;
            if (std::fabs(rs1) >= *alim) {
                rs1 = refine(*s, rs1, airy);
                ok = std::fabs(rs1) <= *elim;
                if (ok && kdflg == 1) iflag = LevelOf(rs1, true);
            }
        }
        if (!ok && rs1 > 0.0) {
            *nz = -1;
            return 0;
        }
        if (ok) {
            Cx v;
            if (airy) {
                bool usable = true;
                v = cs * (s->phi * (Ai(s->arg, 0, &usable) * s->asum + Ai(s->arg, 1, &usable) * s->bsum));
                if (!usable) {  // no valid Airy value: the continuation cannot be computed
                    *nz = -2;
                    return 0;
                }
            } else {
                v = Cx{0.0, csgni} * (s->phi * s->sum);
            }
            s2 = Scaled(v, s1, sc.cssr[iflag - 1]);
            if (iflag == 1 && Underflows(s2, sc.bry[0], *tol)) s2 = {0.0, 0.0};
            if (airy && yy <= 0.0) s2.i = -s2.i;
        }
        cy[kdflg - 1] = s2;
        Cx c2 = s2;
        s2 = sc.csrr[iflag - 1] * s2;
        Cx p{yr[kk - 1], yi[kk - 1]};
        if (*kode != 1) {
            int32 nw = 0;
            zs1s2_(&zrr.r, &zrr.i, &p.r, &p.i, &s2.r, &s2.i, &nw, &asc, alim, &iuf);
            *nz += nw;
        }
        Cx y = p * cspn + s2;
        yr[kk - 1] = y.r;
        yi[kk - 1] = y.i;
        --kk;
        cspn = -cspn;
        if (airy) cs = cs * mi;
        if (IsZero(c2)) {
            kdflg = 1;
            continue;
        }
        if (kdflg == 2) {
            done = true;
            break;
        }
        kdflg = 2;
    }
    if (!done) k = nn;
    int32 il = nn - k;
    if (il == 0) return 0;
    // Downward recurrence of the I terms for the remaining members.
    Cx p1 = cy[0], p2 = cy[1];
    double csr = sc.csrr[iflag - 1], ascle = sc.bry[iflag - 1];
    double fo = inu + il;
    for (int32 m = 1; m <= il; ++m) {
        Cx c2 = p2;
        p2 = p1 + (fo + fnf) * (rz * p2);
        p1 = c2;
        fo -= 1.0;
        c2 = csr * p2;
        Cx ckk = c2;
        Cx c1{yr[kk - 1], yi[kk - 1]};
        if (*kode != 1) {
            int32 nw = 0;
            zs1s2_(&zrr.r, &zrr.i, &c1.r, &c1.i, &c2.r, &c2.i, &nw, &asc, alim, &iuf);
            *nz += nw;
        }
        Cx y = c1 * cspn + c2;
        yr[kk - 1] = y.r;
        yi[kk - 1] = y.i;
        --kk;
        cspn = -cspn;
        if (iflag >= 3 || LargerPart(ckk) <= ascle) continue;
        ++iflag;
        ascle = sc.bry[iflag - 1];
        p1 = (csr * sc.cssr[iflag - 1]) * p1;
        p2 = sc.cssr[iflag - 1] * ckk;
        csr = sc.csrr[iflag - 1];
    }
    return 0;
}

int zunk1_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* tol, const double* elim,
           const double* alim)
{
    return UniformK(false, zr, zi, fnu, kode, mr, n, yr, yi, nz, tol, elim, alim);
}

int zunk2_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* tol, const double* elim,
           const double* alim)
{
    return UniformK(true, zr, zi, fnu, kode, mr, n, yr, yi, nz, tol, elim, alim);
}

int zbunk_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* tol, const double* elim,
           const double* alim)
{
    *nz = 0;
    auto unk = AiryTypeSector(*zr, *zi) ? zunk2_ : zunk1_;
    return unk(zr, zi, fnu, kode, mr, n, yr, yi, nz, tol, elim, alim);
}

}  // extern "C"

// ---------------------------------------------------------------------------
// Drivers: input checks, range limits, the map into the right half-plane and
// the phase rotation back.

namespace {

// y c, with a member near the underflow threshold lifted by 1/tol first so that
// a tiny part keeps its phase.
inline Cx PhaseMul(Cx y, Cx c, double ascle, double tol)
{
    if (LargerPart(y) <= ascle) return tol * (((1.0 / tol) * y) * c);
    return y * c;
}

inline double Ascle(double tol) { return 1000.0 * D1(kIdx1) / tol; }

// The checks every Bessel driver starts with. False when the driver is done
// (ierr 1, 2 or 4, outputs untouched); ierr 3 is left as a warning. A NaN order
// or argument never passes: the order counts as bad input, the argument as out
// of range.
bool Prologue(double zr, double zi, double fnu, int32 kode, int32 n, bool zeroBad, bool uflTest,
              const kx::amos::Limits& lm, int32* ierr, int32* nz)
{
    *ierr = 0;
    *nz = 0;
    if (!(fnu >= 0.0) || kode < 1 || kode > 2 || n < 1 || (zeroBad && zr == 0.0 && zi == 0.0)) {
        *ierr = 1;
        return false;
    }
    double az = Abs(zr, zi);
    double fn = fnu + (n - 1);
    if (!(az <= lm.lim) || !(fn <= lm.lim)) {
        *ierr = 4;
        return false;
    }
    double rlim = std::sqrt(lm.lim);
    if (az > rlim || fn > rlim) *ierr = 3;
    if (uflTest && az < 1000.0 * D1(kIdx1)) {
        *ierr = 2;
        return false;
    }
    return true;
}

// Driver status from a negative inner status: -2 no convergence, else overflow.
inline int32 FailCode(int32 nw) { return nw == -2 ? 5 : 2; }

// exp(i fnu pi/2) on the fractional order, the parity of int(fnu)/2 applied apart.
Cx QuarterTurns(double fnu, double sgn)
{
    double inu = std::trunc(fnu);
    double inuh = std::trunc(inu / 2.0);
    double ir = inu - 2.0 * inuh;
    double arg = (fnu - (inu - ir)) * sgn;
    Cx c{std::cos(arg), std::sin(arg)};
    return Odd(inuh) ? -c : c;
}

// Pre-tests of K (and the Hankel functions) on zn for orders above 1. False when
// the driver is done (status in ierr, or every member underflowed).
bool KPreTests(Cx zn, double fnu, const int32* kode, int32* nn, double* cyr, double* cyi,
               const kx::amos::Limits& lm, int32* ierr, int32* nz)
{
    double fn = fnu + (*nn - 1);
    if (fn <= 1.0) return true;
    if (fn > 2.0) {
        const int32 two = 2;
        int32 nuf = 0;
        zuoik_(&zn.r, &zn.i, &fnu, kode, &two, nn, cyr, cyi, &nuf, &lm.tol, &lm.elim, &lm.alim);
        if (nuf < 0) {
            *ierr = 2;
            *nz = 0;
            return false;
        }
        *nz += nuf;
        *nn -= nuf;
        if (*nn == 0) {
            if (zn.r < 0.0) {
                *ierr = 2;
                *nz = 0;
            }
            return false;
        }
        return true;
    }
    double az = CAbs(zn);
    if (az <= lm.tol && -fn * std::log(0.5 * az) > lm.elim) {
        *ierr = 2;
        *nz = 0;
        return false;
    }
    return true;
}

}  // namespace

extern "C" {

void z_div(complexnum* c, const complexnum* a, const complexnum* b)
{
    double re = 0.0, im = 0.0;
    qxCxDiv(a->re, a->im, b->re, b->im, &re, &im);
    c->re = re;
    c->im = im;
}

int zbinu_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, const double* rl, const double* fnul, const double* tol, const double* elim,
           const double* alim)
{
    *nz = 0;
    double az = Abs(*zr, *zi);
    int32 nn = *n, nw = 0;
    double dfnu = *fnu + (nn - 1);
    const int32 one = 1, two = 2;
    enum { kRecur, kMiller, kUniform, kWronskian } next = kRecur;
    if (az <= 2.0 || az * az * 0.25 <= dfnu + 1.0) {
        zseri_(zr, zi, fnu, kode, &nn, cyr, cyi, &nw, tol, elim, alim);
        int32 inw = nw < 0 ? -nw : nw;
        *nz += inw;
        nn -= inw;
        if (nn == 0 || nw >= 0) return 0;
        dfnu = *fnu + (nn - 1);
    }
    if (az >= *rl) {
        if (dfnu <= 1.0 || az + az >= dfnu * dfnu) {
            zasyi_(zr, zi, fnu, kode, &nn, cyr, cyi, &nw, rl, tol, elim, alim);
            if (nw < 0) goto fail;
            return 0;
        }
    } else if (dfnu <= 1.0) {
        next = kMiller;
    }
    if (next == kRecur) {
        zuoik_(zr, zi, fnu, kode, &one, &nn, cyr, cyi, &nw, tol, elim, alim);
        if (nw < 0) goto fail;
        *nz += nw;
        nn -= nw;
        if (nn == 0) return 0;
        dfnu = *fnu + (nn - 1);
        next = (dfnu > *fnul || az > *fnul) ? kUniform : (az > *rl ? kWronskian : kMiller);
    }
    if (next == kUniform) {
        double d = std::trunc(*fnul - dfnu) + 1.0;
        int32 nui = d > 0.0 ? static_cast<int32>(d) : 0;
        int32 nlast = 0;
        zbuni_(zr, zi, fnu, kode, &nn, cyr, cyi, &nw, &nui, &nlast, fnul, tol, elim, alim);
        if (nw < 0) goto fail;
        *nz += nw;
        if (nlast == 0) return 0;
        nn = nlast;
        next = az > *rl ? kWronskian : kMiller;
    }
    if (next == kWronskian) {
        double cwr[2] = {0.0, 0.0}, cwi[2] = {0.0, 0.0};
        zuoik_(zr, zi, fnu, kode, &two, &two, cwr, cwi, &nw, tol, elim, alim);
        if (nw < 0) {
            // The K pair overflows, so the I members underflow.
            *nz = nn;
            ZeroAll(nn, cyr, cyi);
            return 0;
        }
        if (nw > 0) {
            *nz = -1;
            return 0;
        }
        zwrsk_(zr, zi, fnu, kode, &nn, cyr, cyi, &nw, cwr, cwi, tol, elim, alim);
        if (nw < 0) goto fail;
        return 0;
    }
    zmlri_(zr, zi, fnu, kode, &nn, cyr, cyi, &nw, tol);
    if (nw >= 0) return 0;
fail:
    *nz = nw == -2 ? -2 : -1;
    return 0;
}

int zacon_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* rl, const double* fnul,
           const double* tol, const double* elim, const double* alim)
{
    *nz = 0;
    Cx zn{-*zr, -*zi};
    int32 nw = 0;
    zbinu_(&zn.r, &zn.i, fnu, kode, n, yr, yi, &nw, rl, fnul, tol, elim, alim);
    if (nw < 0) {
        *nz = nw == -2 ? -2 : -1;
        return 0;
    }
    int32 nn = std::min<int32>(2, *n);
    double cyr[2] = {0.0, 0.0}, cyi[2] = {0.0, 0.0};
    zbknu_(&zn.r, &zn.i, fnu, kode, &nn, cyr, cyi, &nw, tol, elim, alim);
    if (nw != 0) {
        *nz = nw == -2 ? -2 : -1;
        return 0;
    }
    double fmr = *mr;
    double sgn = -d_sign(&kPi, &fmr);
    Cx csgn{0.0, sgn};
    if (*kode != 1) {
        double yy = -zn.i;
        csgn = csgn * Cx{std::cos(yy), std::sin(yy)};
    }
    double inu = std::trunc(*fnu);
    double arg = (*fnu - inu) * sgn;
    Cx cspn{std::cos(arg), std::sin(arg)};
    if (Odd(inu)) cspn = -cspn;
    int32 iuf = 0;
    double ascle = Ascle(*tol);
    Cx sc1{0.0, 0.0}, sc2{0.0, 0.0};
    // One continued member from K at zn (c1) and I at zn (c2).
    auto member = [&](Cx c1, int32 k, Cx* kept) {
        Cx c2{yr[k], yi[k]};
        if (*kode != 1) {
            zs1s2_(&zn.r, &zn.i, &c1.r, &c1.i, &c2.r, &c2.i, &nw, &ascle, alim, &iuf);
            *nz += nw;
            *kept = c1;
        }
        Cx y = cspn * c1 + csgn * c2;
        yr[k] = y.r;
        yi[k] = y.i;
    };
    member(Cx{cyr[0], cyi[0]}, 0, &sc1);
    if (*n == 1) return 0;
    cspn = -cspn;
    member(Cx{cyr[1], cyi[1]}, 1, &sc2);
    if (*n == 2) return 0;
    cspn = -cspn;
    Cx rz = Recip2(zn);
    Cx ck = (*fnu + 1.0) * rz;
    const Scales sc(*tol);
    Cx s1{cyr[0], cyi[0]}, s2{cyr[1], cyi[1]};
    double as2 = CAbs(s2);
    int kflag = 2;
    if (as2 <= sc.bry[0]) kflag = 1;
    else if (as2 >= sc.bry[1]) kflag = 3;
    double bscle = sc.bry[kflag - 1];
    s1 = sc.cssr[kflag - 1] * s1;
    s2 = sc.cssr[kflag - 1] * s2;
    double csr = sc.csrr[kflag - 1];
    for (int32 i = 3; i <= *n; ++i) {
        Cx st = s2;
        s2 = ck * s2 + s1;
        s1 = st;
        Cx c1 = csr * s2;
        st = c1;
        Cx c2{yr[i - 1], yi[i - 1]};
        if (*kode != 1 && iuf >= 0) {
            zs1s2_(&zn.r, &zn.i, &c1.r, &c1.i, &c2.r, &c2.i, &nw, &ascle, alim, &iuf);
            *nz += nw;
            sc1 = sc2;
            sc2 = c1;
            if (iuf == 3) {
                iuf = -4;
                s1 = sc.cssr[kflag - 1] * sc1;
                s2 = sc.cssr[kflag - 1] * sc2;
                st = sc2;
            }
        }
        Cx y = cspn * c1 + csgn * c2;
        yr[i - 1] = y.r;
        yi[i - 1] = y.i;
        ck = ck + rz;
        cspn = -cspn;
        if (kflag >= 3 || LargerPart(c1) <= bscle) continue;
        ++kflag;
        bscle = sc.bry[kflag - 1];
        s1 = csr * s1;
        s2 = st;
        s1 = sc.cssr[kflag - 1] * s1;
        s2 = sc.cssr[kflag - 1] * s2;
        csr = sc.csrr[kflag - 1];
    }
    return 0;
}

int zbesj_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, int32* ierr)
{
    const kx::amos::Limits lm = kx::amos::DeriveLimits();
    if (!Prologue(*zr, *zi, *fnu, *kode, *n, false, false, lm, ierr, nz)) return 0;
    Cx csgn = QuarterTurns(*fnu, kHalfPi);
    Cx zn{*zi, -*zr};
    double cii = 1.0;
    if (*zi < 0.0) {
        zn = -zn;
        csgn.i = -csgn.i;
        cii = -1.0;
    }
    zbinu_(&zn.r, &zn.i, fnu, kode, n, cyr, cyi, nz, &lm.rl, &lm.fnul, &lm.tol, &lm.elim, &lm.alim);
    if (*nz < 0) {
        *ierr = FailCode(*nz);
        *nz = 0;
        return 0;
    }
    double ascle = Ascle(lm.tol);
    for (int32 k = 0; k < *n - *nz; ++k) {
        Cx y = PhaseMul(Cx{cyr[k], cyi[k]}, csgn, ascle, lm.tol);
        cyr[k] = y.r;
        cyi[k] = y.i;
        csgn = Cx{-csgn.i * cii, csgn.r * cii};
    }
    return 0;
}

int zbesi_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, int32* ierr)
{
    const kx::amos::Limits lm = kx::amos::DeriveLimits();
    if (!Prologue(*zr, *zi, *fnu, *kode, *n, false, false, lm, ierr, nz)) return 0;
    Cx zn{*zr, *zi}, csgn{1.0, 0.0};
    if (*zr < 0.0) {
        zn = -zn;
        double inu = std::trunc(*fnu);
        double arg = (*fnu - inu) * kPi;
        if (*zi < 0.0) arg = -arg;
        csgn = {std::cos(arg), std::sin(arg)};
        if (Odd(inu)) csgn = -csgn;
    }
    zbinu_(&zn.r, &zn.i, fnu, kode, n, cyr, cyi, nz, &lm.rl, &lm.fnul, &lm.tol, &lm.elim, &lm.alim);
    if (*nz < 0) {
        *ierr = FailCode(*nz);
        *nz = 0;
        return 0;
    }
    if (*zr >= 0.0) return 0;
    double ascle = Ascle(lm.tol);
    for (int32 k = 0; k < *n - *nz; ++k) {
        Cx y = PhaseMul(Cx{cyr[k], cyi[k]}, csgn, ascle, lm.tol);
        cyr[k] = y.r;
        cyi[k] = y.i;
        csgn = -csgn;
    }
    return 0;
}

int zbesk_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, int32* ierr)
{
    const kx::amos::Limits lm = kx::amos::DeriveLimits();
    if (!Prologue(*zr, *zi, *fnu, *kode, *n, true, true, lm, ierr, nz)) return 0;
    int32 nn = *n, nw = 0;
    const Cx z{*zr, *zi};
    if (*fnu > lm.fnul) {
        int32 mr = 0;
        if (z.r < 0.0) mr = z.i < 0.0 ? -1 : 1;
        zbunk_(zr, zi, fnu, kode, &mr, &nn, cyr, cyi, &nw, &lm.tol, &lm.elim, &lm.alim);
        if (nw < 0) goto fail;
        *nz += nw;
        return 0;
    }
    if (!KPreTests(z, *fnu, kode, &nn, cyr, cyi, lm, ierr, nz)) return 0;
    if (z.r >= 0.0) {
        zbknu_(zr, zi, fnu, kode, &nn, cyr, cyi, &nw, &lm.tol, &lm.elim, &lm.alim);
        if (nw < 0) goto fail;
        *nz = nw;
        return 0;
    }
    if (*nz != 0) {
        *ierr = 2;
        *nz = 0;
        return 0;
    }
    {
        int32 mr = z.i < 0.0 ? -1 : 1;
        zacon_(zr, zi, fnu, kode, &mr, &nn, cyr, cyi, &nw, &lm.rl, &lm.fnul, &lm.tol, &lm.elim, &lm.alim);
        if (nw < 0) goto fail;
        *nz = nw;
    }
    return 0;
fail:
    *ierr = FailCode(nw);
    *nz = 0;
    return 0;
}

int zbesh_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* m,
           const int32* n, double* cyr, double* cyi, int32* nz, int32* ierr)
{
    const kx::amos::Limits lm = kx::amos::DeriveLimits();
    if (*m < 1 || *m > 2) {
        *ierr = 1;
        *nz = 0;
        return 0;
    }
    if (!Prologue(*zr, *zi, *fnu, *kode, *n, true, true, lm, ierr, nz)) return 0;
    int32 nn = *n, nw = 0;
    double fmm = 3 - 2 * *m;
    Cx zn{fmm * *zi, -fmm * *zr};
    if (*fnu > lm.fnul) {
        int32 mr = 0;
        bool right = zn.r > 0.0 || (zn.r == 0.0 && (zn.i >= 0.0 || *m == 1));
        if (!right) {
            mr = static_cast<int32>(-fmm);
            if (zn.r == 0.0 && zn.i < 0.0) zn = -zn;
        }
        zbunk_(&zn.r, &zn.i, fnu, kode, &mr, &nn, cyr, cyi, &nw, &lm.tol, &lm.elim, &lm.alim);
        if (nw < 0) goto fail;
        *nz += nw;
    } else {
        if (!KPreTests(zn, *fnu, kode, &nn, cyr, cyi, lm, ierr, nz)) return 0;
        if (zn.r < 0.0 || (zn.r == 0.0 && zn.i < 0.0 && *m == 2)) {
            int32 mr = static_cast<int32>(-fmm);
            zacon_(&zn.r, &zn.i, fnu, kode, &mr, &nn, cyr, cyi, &nw, &lm.rl, &lm.fnul, &lm.tol, &lm.elim,
                   &lm.alim);
            if (nw < 0) goto fail;
            *nz = nw;
        } else {
            zbknu_(&zn.r, &zn.i, fnu, kode, &nn, cyr, cyi, &nw, &lm.tol, &lm.elim, &lm.alim);
            if (nw < 0) goto fail;
            *nz = nw;
        }
    }
    {
        double sgnArg = -fmm;
        double sgn = d_sign(&kHalfPi, &sgnArg);
        Cx q = QuarterTurns(*fnu, sgn);  // (cos arg, sin arg), parity applied
        double rhpi = 1.0 / sgn;
        Cx csgn{-rhpi * q.i, rhpi * q.r};
        double ascle = Ascle(lm.tol);
        for (int32 k = 0; k < nn; ++k) {
            Cx y = PhaseMul(Cx{cyr[k], cyi[k]}, csgn, ascle, lm.tol);
            cyr[k] = y.r;
            cyi[k] = y.i;
            csgn = Cx{csgn.i * fmm, -csgn.r * fmm};
        }
    }
    return 0;
fail:
    *ierr = FailCode(nw);
    *nz = 0;
    return 0;
}

int zbesy_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, double* cwrkr, double* cwrki, int32* ierr)
{
    *ierr = 0;
    *nz = 0;
    if ((*zr == 0.0 && *zi == 0.0) || !(*fnu >= 0.0) || *kode < 1 || *kode > 2 || *n < 1) {
        *ierr = 1;
        return 0;
    }
    const double zn[2] = {std::fabs(*zi), -*zr};
    int32 nz1 = 0, nz2 = 0;
    zbesi_(&zn[0], &zn[1], fnu, kode, n, cyr, cyi, &nz1, ierr);
    if (*ierr != 0 && *ierr != 3) return 0;
    zbesk_(&zn[0], &zn[1], fnu, kode, n, cwrkr, cwrki, &nz2, ierr);
    if (*ierr != 0 && *ierr != 3) return 0;
    *nz = std::min(nz1, nz2);
    static const Cx cip[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    double ifnu = std::trunc(*fnu);
    double arg = (*fnu - ifnu) * kHalfPi;
    Cx csgn = Cx{std::cos(arg), std::sin(arg)} * cip[Mod4(ifnu)];
    const double rhpi = 0.6366197723675814;  // 2/pi
    Cx cspn{rhpi * csgn.r, -rhpi * csgn.i};
    csgn = Cx{-csgn.i, csgn.r};
    const bool below = *zi < 0.0;
    if (*kode == 1) {
        for (int32 k = 0; k < *n; ++k) {
            Cx y = csgn * Cx{cyr[k], cyi[k]} - cspn * Cx{cwrkr[k], cwrki[k]};
            cyr[k] = y.r;
            cyi[k] = below ? -y.i : y.i;
            csgn = Cx{-csgn.i, csgn.r};
            cspn = Cx{cspn.i, -cspn.r};
        }
        return 0;
    }
    const kx::amos::Limits lm = kx::amos::DeriveLimits();
    double ay2 = 2.0 * std::fabs(*zi);
    double ey = ay2 < lm.elim ? std::exp(-ay2) : 0.0;
    cspn = ey * (cspn * Cx{std::cos(*zr), std::sin(*zr)});
    *nz = 0;
    double ascle = Ascle(lm.tol);
    for (int32 k = 0; k < *n; ++k) {
        Cx v = PhaseMul(Cx{cwrkr[k], cwrki[k]}, cspn, ascle, lm.tol);
        Cx u = PhaseMul(Cx{cyr[k], cyi[k]}, csgn, ascle, lm.tol);
        Cx y = u - v;
        cyr[k] = y.r;
        cyi[k] = below ? -y.i : y.i;
        if (IsZero(y) && ey == 0.0) ++*nz;
        csgn = Cx{-csgn.i, csgn.r};
        cspn = Cx{cspn.i, -cspn.r};
    }
    return 0;
}

int zbiry_(const double* zr, const double* zi, const int32* id, const int32* kode, double* bir, double* bii,
           int32* ierr)
{
    const double tth = 0.6666666666666667, c1 = 0.6149266274460007, c2 = 0.4482883573538264,
                 coef = 0.5773502691896257;
    *ierr = 0;
    if (*id < 0 || *id > 1 || *kode < 1 || *kode > 2) {
        *ierr = 1;
        return 0;
    }
    const Cx z{*zr, *zi};
    double az = CAbs(z);
    double tol = std::max(D1(kIdx4), 1e-18);
    double fid = *id;
    if (az <= 1.0) {
        Cx bi;
        if (az < tol) {
            bi = {*id == 0 ? c1 : c2, 0.0};
        } else {
            Cx s1{1.0, 0.0}, s2{1.0, 0.0};
            AirySeries(z, az, fid, tol, &s1, &s2);
            if (*id == 0) {
                bi = c1 * s1 + c2 * (z * s2);
            } else {
                bi = c2 * s2;
                if (az > tol) bi = bi + (c1 / (1.0 + fid)) * (z * z * s1);
            }
            if (*kode == 2) bi = std::exp(-std::fabs((tth * (z * CSqrt(z))).r)) * bi;
        }
        *bir = bi.r;
        *bii = bi.i;
        return 0;
    }
    // Bessel route: Bi from I(+-1/3) (Bi' from I(+-2/3)) at zeta = 2/3 z^(3/2).
    double fnu = (1.0 + fid) / 3.0;
    kx::amos::Limits lm = kx::amos::DeriveLimits();
    const int32 i9 = 9;
    double lim = std::pow(std::min(0.5 / tol, 0.5 * I1(i9)), tth);
    if (!(az <= lim)) {  // NaN too
        *ierr = 4;
        return 0;
    }
    if (az > std::sqrt(lim)) *ierr = 3;
    Cx csq = CSqrt(z);
    Cx zta = tth * (z * csq);
    if (z.r < 0.0) zta.r = -std::fabs(zta.r);
    if (z.i == 0.0 && z.r <= 0.0) zta.r = 0.0;
    double aa = zta.r;
    double sfac = 1.0;
    if (*kode == 1) {
        double bb = std::fabs(aa);
        if (bb >= lm.alim) {
            bb += 0.25 * std::log(az);
            sfac = tol;
            if (bb > lm.elim) {
                *ierr = 2;
                return 0;
            }
        }
    }
    double fmr = 0.0;
    if (!(aa >= 0.0 && z.r > 0.0)) {
        fmr = z.i < 0.0 ? -kPi : kPi;
        zta = -zta;
    }
    double cyr[2] = {0.0, 0.0}, cyi[2] = {0.0, 0.0};
    int32 nz = 0;
    const int32 one = 1, two = 2;
    zbinu_(&zta.r, &zta.i, &fnu, kode, &one, cyr, cyi, &nz, &lm.rl, &lm.fnul, &lm.tol, &lm.elim, &lm.alim);
    if (nz < 0) {
        *ierr = FailCode(nz);
        return 0;
    }
    Cx s1 = sfac * (Cx{std::cos(fmr * fnu), std::sin(fmr * fnu)} * Cx{cyr[0], cyi[0]});
    fnu = (2.0 - fid) / 3.0;
    zbinu_(&zta.r, &zta.i, &fnu, kode, &two, cyr, cyi, &nz, &lm.rl, &lm.fnul, &lm.tol, &lm.elim, &lm.alim);
    Cx b1 = sfac * Cx{cyr[0], cyi[0]}, b2 = sfac * Cx{cyr[1], cyi[1]};
    Cx s2 = (fnu + fnu) * CDiv(b1, zta) + b2;
    double a2 = fmr * (fnu - 1.0);
    s1 = coef * (s1 + s2 * Cx{std::cos(a2), std::sin(a2)});
    Cx v = *id == 0 ? csq * s1 : z * s1;
    v = (1.0 / sfac) * v;
    *bir = v.r;
    *bii = v.i;
    return 0;
}

}  // extern "C"
