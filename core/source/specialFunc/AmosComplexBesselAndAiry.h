// The complex Bessel engine: every argument by address, a complex value as its
// real and imaginary parts, a sequence as two arrays whose element k (counted
// from 1) holds the member of order fnu + k - 1. Sequence routines return 0 and
// report through nz (members set to zero by underflow, or a negative code).
// Reentrant: no state is kept between calls.
#pragma once
#include "kestrel/types.h"
#include "specialFunc/AmosMachCon.h"

extern "C" {

// Complex arithmetic. Outputs may alias inputs in zexp_, zdiv_ and zmlt_.
double zabs_(const double* zr, const double* zi);
double d_sign(const double* a, const double* b);
int zexp_(const double* ar, const double* ai, double* br, double* bi);
int zdiv_(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci);
int zmlt_(const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci);
int zsqrt_(const double* ar, const double* ai, double* br, double* bi);
int zlog_(const double* ar, const double* ai, double* br, double* bi, int32* ierr);
int zshch_(const double* zr, const double* zi, double* cshr, double* cshi, double* cchr, double* cchi);

// ln Gamma(z) for real z > 0; ierr 1 and -1.0 for z <= 0.
double dgamln_(const double* z__, int32* ierr);

// Underflow tests and rescaling.
int zuchk_(const double* yr, const double* yi, int32* nz, const double* ascle, const double* tol);
int zkscl_(const double* zrr, const double* zri, const double* fnu, const int32* n, double* yr, double* yi,
           int32* nz, const double* rzr, const double* rzi, const double* ascle, const double* tol,
           const double* elim);
int zs1s2_(const double* zrr, const double* zri, double* s1r, double* s1i, double* s2r, double* s2i, int32* nz,
           const double* ascle, const double* alim, int32* iuf);

// K(fnu + k - 1, z) (kode 1) or exp(z) K (kode 2), k = 1 ... n, for Re z >= 0.
int zbknu_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const double* tol, const double* elim, const double* alim);

// I(fnu + k - 1, z) (kode 1) or exp(-|Re z|) I (kode 2) by one method each.
int zseri_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const double* tol, const double* elim, const double* alim);
int zmlri_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const double* tol);
int zwrsk_(const double* zrr, const double* zri, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, double* cwr, double* cwi, const double* tol, const double* elim,
           const double* alim);
int zrati_(const double* zr, const double* zi, const double* fnu, const int32* n, double* cyr, double* cyi,
           const double* tol);
int zasyi_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const double* rl, const double* tol, const double* elim, const double* alim);

// Ai(z) (id 0) or Ai'(z) (id 1), times exp(2/3 z^(3/2)) for kode 2. ierr: 0, 1 bad
// input, 2 overflow, 3 |z| large (reduced precision), 4 |z| too large, 5 no
// convergence; nz 1 when the value underflowed to zero.
int zairy_(const double* zr, const double* zi, const int32* id, const int32* kode, double* air, double* aii,
           int32* nz, int32* ierr);
// K(fnu, z) for Re z < 0 (n = 1), continued from -z in the direction mr = +1 or -1.
int zacai_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* rl, const double* tol,
           const double* elim, const double* alim);

// Uniform asymptotic expansions for large order. zunik_: Debye-type parameters
// (ikflg 1 for I, 2 for K); init and the 16-element work arrays are the caller's,
// init 0 on the first call for a given z and order. zunhj_: Airy-type parameters.
int zunik_(const double* zrr, const double* zri, const double* fnu, const int32* ikflg, const int32* ipmtr,
           const double* tol, int32* init, double* phir, double* phii, double* zeta1r, double* zeta1i,
           double* zeta2r, double* zeta2i, double* sumr, double* sumi, double* cwrkr, double* cwrki);
int zunhj_(const double* zr, const double* zi, const double* fnu, const int32* ipmtr, const double* tol,
           double* phir, double* phii, double* argr, double* argi, double* zeta1r, double* zeta1i, double* zeta2r,
           double* zeta2i, double* asumr, double* asumi, double* bsumr, double* bsumi);
// Overflow (nuf -1) and underflow (members zeroed, nuf their count) pre-test.
int zuoik_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* ikflg,
           const int32* n, double* yr, double* yi, int32* nuf, const double* tol, const double* elim,
           const double* alim);
// I sequences for large order: Debye-type, Airy-type, and with the order raised by nui.
int zuni1_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, int32* nlast, const double* fnul, const double* tol, const double* elim,
           const double* alim);
int zuni2_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, int32* nlast, const double* fnul, const double* tol, const double* elim,
           const double* alim);
int zbuni_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* yr,
           double* yi, int32* nz, const int32* nui, int32* nlast, const double* fnul, const double* tol,
           const double* elim, const double* alim);
// K sequences for large order at z or, with mr = +1 or -1, continued to Re z < 0.
int zbunk_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* tol, const double* elim,
           const double* alim);
int zunk1_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* tol, const double* elim,
           const double* alim);
int zunk2_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* tol, const double* elim,
           const double* alim);

// Drivers. ierr: 0 normal, 1 bad input (outputs untouched), 2 overflow, 3 |z| or
// the largest order above the square root of the range limit (computed, about
// half the digits), 4 above the range limit (outputs untouched), 5 no convergence.
// kode 2 gives the scaled forms: J, Y by exp(-|Im z|), I by exp(-|Re z|), K by
// exp(z), H(1) by exp(-iz), H(2) by exp(iz), Bi by exp(-|Re zeta|).
int zbesj_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, int32* ierr);
int zbesi_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, int32* ierr);
int zbesk_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, int32* ierr);
// m 1 or 2: the kind.
int zbesh_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* m,
           const int32* n, double* cyr, double* cyi, int32* nz, int32* ierr);
// Y from I and K at -iz; cwrkr, cwrki: work arrays of n doubles each.
int zbesy_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, double* cwrkr, double* cwrki, int32* ierr);
// Bi(z) (id 0) or Bi'(z) (id 1).
int zbiry_(const double* zr, const double* zi, const int32* id, const int32* kode, double* bir, double* bii,
           int32* ierr);
// I for Re z >= 0 by the method that suits |z| and the order; nz < 0 on failure.
int zbinu_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* n, double* cyr,
           double* cyi, int32* nz, const double* rl, const double* fnul, const double* tol, const double* elim,
           const double* alim);
// K for Re z < 0, continued from -z in the direction mr = +1 or -1.
int zacon_(const double* zr, const double* zi, const double* fnu, const int32* kode, const int32* mr,
           const int32* n, double* yr, double* yi, int32* nz, const double* rl, const double* fnul,
           const double* tol, const double* elim, const double* alim);
// c = a / b (IEEE Inf or NaN parts for b = 0).
void z_div(complexnum* c, const complexnum* a, const complexnum* b);
}
