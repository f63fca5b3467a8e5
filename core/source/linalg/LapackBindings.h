// Prototypes of the LAPACK routines the linear-algebra family calls (the Fortran
// ABI of the system's LP64 LAPACK): every argument by address, INTEGER and LOGICAL
// as int32, COMPLEX*16 as complexnum, and one trailing hidden length (size_t) per
// CHARACTER argument, in the order of those arguments. Callers pass 1 for each.
#pragma once
#include <cstddef>

#include "kestrel/types.h"

// Must match the library's INTEGER width: an ILP64 build would read eight bytes through each of
// these addresses.
typedef int32 la_int;
// Fortran gives LOGICAL the same storage as default INTEGER, hence the same width as la_int.
typedef int32 la_logical;
// SELECT callbacks of the Schur drivers return a LOGICAL.
typedef la_logical (*la_dselect2)(const double* wr, const double* wi);
// The eigenvalue is (alphar + i alphai) / beta. It arrives undivided, so a callback can handle
// beta = 0, an infinite eigenvalue.
typedef la_logical (*la_dselect3)(const double* alphar, const double* alphai, const double* beta);
// One pointer is enough, since a complex eigenvalue is a single element here.
typedef la_logical (*la_zselect1)(const complexnum* w);

extern "C" {

// --- LU, general solves and inverses ---------------------------------------------
void dgetrf_(const la_int* m, const la_int* n, double* a, const la_int* lda, la_int* ipiv, la_int* info);
// ipiv receives min(m, n) 1-based row numbers. A positive info names the first exactly zero pivot,
// yet the factorisation has been completed.
void zgetrf_(const la_int* m, const la_int* n, complexnum* a, const la_int* lda, la_int* ipiv, la_int* info);
// Takes a and ipiv as dgetrf_ left them and overwrites a with the inverse. lwork must be at least
// n; -1 only asks for the best size, returned in work[0]. With a positive info there is no
// inverse.
void dgetri_(const la_int* n, double* a, const la_int* lda, const la_int* ipiv, double* work, const la_int* lwork,
             la_int* info);
// Same contract as the real routine; a size query returns its answer in the real part of work[0].
void zgetri_(const la_int* n, complexnum* a, const la_int* lda, const la_int* ipiv, complexnum* work,
             const la_int* lwork, la_int* info);
// Factors and solves in one call: a ends as the LU factors and b as the solution. With a positive
// info, b holds no solution.
void dgesv_(const la_int* n, const la_int* nrhs, double* a, const la_int* lda, la_int* ipiv, double* b,
            const la_int* ldb, la_int* info);
// Complex twin; ipiv needs n entries, and b is stored with one right-hand side per column.
void zgesv_(const la_int* n, const la_int* nrhs, complexnum* a, const la_int* lda, la_int* ipiv, complexnum* b,
            const la_int* ldb, la_int* info);

// --- Cholesky, full and packed ----------------------------------------------------
void dpotrf_(const char* uplo, const la_int* n, double* a, const la_int* lda, la_int* info, size_t uplo_len);
// Reads and writes only the uplo triangle, so the other keeps its old contents. A positive info is
// the order of the first leading minor that is not positive definite.
void zpotrf_(const char* uplo, const la_int* n, complexnum* a, const la_int* lda, la_int* info, size_t uplo_len);
// Expects the factor from dpotrf_ with the same uplo, not the original matrix. Only that triangle
// of the inverse is filled; a caller wanting the full matrix must mirror it.
void dpotri_(const char* uplo, const la_int* n, double* a, const la_int* lda, la_int* info, size_t uplo_len);
// Mirroring this result into the other triangle takes a conjugation, since the inverse is
// Hermitian.
void zpotri_(const char* uplo, const la_int* n, complexnum* a, const la_int* lda, la_int* info, size_t uplo_len);
// Cholesky factorisation and solve together: the uplo triangle of a becomes the factor and b the
// solution. If info is positive, b is not solved.
void dposv_(const char* uplo, const la_int* n, const la_int* nrhs, double* a, const la_int* lda, double* b,
            const la_int* ldb, la_int* info, size_t uplo_len);
// Hermitian twin; the imaginary parts of the diagonal are taken as zero.
void zposv_(const char* uplo, const la_int* n, const la_int* nrhs, complexnum* a, const la_int* lda, complexnum* b,
            const la_int* ldb, la_int* info, size_t uplo_len);
// Packed storage holds n(n+1)/2 elements, column after column, so there is no leading dimension.
// For n = 3 and "L" the order is 11, 21, 31, 22, 32, 33, which is also the row-major upper
// triangle of a symmetric matrix.
void dpptrf_(const char* uplo, const la_int* n, double* ap, la_int* info, size_t uplo_len);
// In the Hermitian case, reading a row-major triangle as the opposite column-major one gives the
// conjugate matrix, not the same one.
void zpptrf_(const char* uplo, const la_int* n, complexnum* ap, la_int* info, size_t uplo_len);
// Input is the packed factor from dpptrf_ with an unchanged uplo; the inverse replaces it in the
// same packed order.
void dpptri_(const char* uplo, const la_int* n, double* ap, la_int* info, size_t uplo_len);
// Complex twin, to be fed by zpptrf_; a positive info means a zero diagonal element in the factor.
void zpptri_(const char* uplo, const la_int* n, complexnum* ap, la_int* info, size_t uplo_len);
// The factor is const, so one dpptrf_ result can serve many right-hand sides. info reports bad
// arguments only; the factorisation's own info has to be checked earlier.
void dpptrs_(const char* uplo, const la_int* n, const la_int* nrhs, const double* ap, double* b, const la_int* ldb,
             la_int* info, size_t uplo_len);
// Solves with a zpptrf_ factor; b is overwritten column by column with the solutions.
void zpptrs_(const char* uplo, const la_int* n, const la_int* nrhs, const complexnum* ap, complexnum* b,
             const la_int* ldb, la_int* info, size_t uplo_len);

// --- triangular ------------------------------------------------------------------
void dtrtri_(const char* uplo, const char* diag, const la_int* n, double* a, const la_int* lda, la_int* info,
             size_t uplo_len, size_t diag_len);
// With diag "U" the diagonal is taken as ones and not read. With "N" an exact zero there gives a
// positive info. The hidden lengths follow info in the order uplo, diag.
void ztrtri_(const char* uplo, const char* diag, const la_int* n, complexnum* a, const la_int* lda, la_int* info,
             size_t uplo_len, size_t diag_len);
// Triangular inverse in packed storage, in place; the opposite triangle has no storage at all.
void dtptri_(const char* uplo, const char* diag, const la_int* n, double* ap, la_int* info, size_t uplo_len,
             size_t diag_len);
// Complex twin of the packed inverse, with the same two hidden lengths.
void ztptri_(const char* uplo, const char* diag, const la_int* n, complexnum* ap, la_int* info, size_t uplo_len,
             size_t diag_len);
// Tests the diagonal before solving, so a positive info leaves b unsolved. trans lets a row-major
// triangle be used directly: flip uplo and ask for "T".
void dtptrs_(const char* uplo, const char* trans, const char* diag, const la_int* n, const la_int* nrhs,
             const double* ap, double* b, const la_int* ldb, la_int* info, size_t uplo_len, size_t trans_len,
             size_t diag_len);
// For complex data "T" and "C" differ: only "T" undoes the transposition implied by row-major
// storage, as "C" also conjugates.
void ztptrs_(const char* uplo, const char* trans, const char* diag, const la_int* n, const la_int* nrhs,
             const complexnum* ap, complexnum* b, const la_int* ldb, la_int* info, size_t uplo_len,
             size_t trans_len, size_t diag_len);

// --- band and tridiagonal ---------------------------------------------------------
void dgbsv_(const la_int* n, const la_int* kl, const la_int* ku, const la_int* nrhs, double* ab, const la_int* ldab,
            la_int* ipiv, double* b, const la_int* ldb, la_int* info);
// ab needs 2 kl + ku + 1 rows: the top kl are room for fill-in from pivoting. Element (i, j),
// counted from 1, sits in row kl + ku + 1 + i - j. For kl = ku = 1 that is four rows with the
// diagonal in the third.
void zgbsv_(const la_int* n, const la_int* kl, const la_int* ku, const la_int* nrhs, complexnum* ab,
            const la_int* ldab, la_int* ipiv, complexnum* b, const la_int* ldb, la_int* info);
// dl and du hold n - 1 elements and d holds n. All three are overwritten by the factors; du2, n -
// 2 long, takes the second superdiagonal that row exchanges create.
void dgttrf_(const la_int* n, double* dl, double* d, double* du, double* du2, la_int* ipiv, la_int* info);
// Uses the five arrays from dgttrf_ unchanged. It does not test for zero pivots, so a positive
// info from the factorisation must stop the caller first.
void dgttrs_(const char* trans, const la_int* n, const la_int* nrhs, const double* dl, const double* d,
             const double* du, const double* du2, const la_int* ipiv, double* b, const la_int* ldb, la_int* info,
             size_t trans_len);

// --- QR and LQ --------------------------------------------------------------------
void dgelqf_(const la_int* m, const la_int* n, double* a, const la_int* lda, double* tau, double* work,
             const la_int* lwork, la_int* info);
// L lands on and below the diagonal, the reflectors above it, with min(m, n) scalars in tau. An LQ
// of the column-major view corresponds to a QR of the row-major matrix.
void zgelqf_(const la_int* m, const la_int* n, complexnum* a, const la_int* lda, complexnum* tau, complexnum* work,
             const la_int* lwork, la_int* info);
// Expands k reflectors from dgelqf_ into m orthonormal rows of length n, in place; requires n >= m
// >= k. L must be saved beforehand, because a is overwritten.
void dorglq_(const la_int* m, const la_int* n, const la_int* k, double* a, const la_int* lda, const double* tau,
             double* work, const la_int* lwork, la_int* info);
// The unitary counterpart, fed by zgelqf_ with its tau.
void zunglq_(const la_int* m, const la_int* n, const la_int* k, complexnum* a, const la_int* lda,
             const complexnum* tau, complexnum* work, const la_int* lwork, la_int* info);
// jpvt is read as well as written: a zero entry leaves the column free, a nonzero one moves it to
// the front. It must therefore be set before the call. On return it holds 1-based original column
// numbers.
void dgeqp3_(const la_int* m, const la_int* n, double* a, const la_int* lda, la_int* jpvt, double* tau,
             double* work, const la_int* lwork, la_int* info);
// Adds rwork of 2 n doubles for the column norms, which are real even for complex data.
void zgeqp3_(const la_int* m, const la_int* n, complexnum* a, const la_int* lda, la_int* jpvt, complexnum* tau,
             complexnum* work, const la_int* lwork, double* rwork, la_int* info);
// Forms the first n columns of Q from k reflectors, with m >= n >= k. It overwrites a, so R has to
// be copied out first.
void dorgqr_(const la_int* m, const la_int* n, const la_int* k, double* a, const la_int* lda, const double* tau,
             double* work, const la_int* lwork, la_int* info);
// Unitary counterpart for the reflectors of zgeqp3_.
void zungqr_(const la_int* m, const la_int* n, const la_int* k, complexnum* a, const la_int* lda,
             const complexnum* tau, complexnum* work, const la_int* lwork, la_int* info);

// --- singular values and least squares --------------------------------------------
void dgesdd_(const char* jobz, const la_int* m, const la_int* n, double* a, const la_int* lda, double* s, double* u,
             const la_int* ldu, double* vt, const la_int* ldvt, double* work, const la_int* lwork, la_int* iwork,
             la_int* info, size_t jobz_len);
// s is real and descending, and vt is the conjugate transpose of V. a is destroyed unless jobz "O"
// reuses it for vectors; iwork needs 8 min(m, n) entries.
void zgesdd_(const char* jobz, const la_int* m, const la_int* n, complexnum* a, const la_int* lda, double* s,
             complexnum* u, const la_int* ldu, complexnum* vt, const la_int* ldvt, complexnum* work,
             const la_int* lwork, double* rwork, la_int* iwork, la_int* info, size_t jobz_len);
// b is input and output, so ldb must cover max(m, n): right-hand sides have m rows, solutions n.
// Singular values up to rcond times the largest count as zero; a negative rcond means machine
// precision.
void dgelsd_(const la_int* m, const la_int* n, const la_int* nrhs, double* a, const la_int* lda, double* b,
             const la_int* ldb, double* s, const double* rcond, la_int* rank, double* work, const la_int* lwork,
             la_int* iwork, la_int* info);
// a is m x n and b is p x n, sharing their columns. k + l returns the numerical rank of the two
// stacked, and alpha and beta hold the cosine and sine parts of the value pairs.
void dggsvd_(const char* jobu, const char* jobv, const char* jobq, const la_int* m, const la_int* n,
             const la_int* p, la_int* k, la_int* l, double* a, const la_int* lda, double* b, const la_int* ldb,
             double* alpha, double* beta, double* u, const la_int* ldu, double* v, const la_int* ldv, double* q,
             const la_int* ldq, double* work, la_int* iwork, la_int* info, size_t jobu_len, size_t jobv_len,
             size_t jobq_len);
// alpha and beta stay real for complex matrices, and rwork joins the complex work array.
void zggsvd_(const char* jobu, const char* jobv, const char* jobq, const la_int* m, const la_int* n,
             const la_int* p, la_int* k, la_int* l, complexnum* a, const la_int* lda, complexnum* b,
             const la_int* ldb, double* alpha, double* beta, complexnum* u, const la_int* ldu, complexnum* v,
             const la_int* ldv, complexnum* q, const la_int* ldq, complexnum* work, double* rwork, la_int* iwork,
             la_int* info, size_t jobu_len, size_t jobv_len, size_t jobq_len);
// The successors of the two above, for a LAPACK built without deprecated routines.
void dggsvd3_(const char* jobu, const char* jobv, const char* jobq, const la_int* m, const la_int* n,
              const la_int* p, la_int* k, la_int* l, double* a, const la_int* lda, double* b, const la_int* ldb,
              double* alpha, double* beta, double* u, const la_int* ldu, double* v, const la_int* ldv, double* q,
              const la_int* ldq, double* work, const la_int* lwork, la_int* iwork, la_int* info, size_t jobu_len,
              size_t jobv_len, size_t jobq_len);
// Differs from the older interface by lwork, placed after work, so the two argument lists are not
// interchangeable.
void zggsvd3_(const char* jobu, const char* jobv, const char* jobq, const la_int* m, const la_int* n,
              const la_int* p, la_int* k, la_int* l, complexnum* a, const la_int* lda, complexnum* b,
              const la_int* ldb, double* alpha, double* beta, complexnum* u, const la_int* ldu, complexnum* v,
              const la_int* ldv, complexnum* q, const la_int* ldq, complexnum* work, const la_int* lwork,
              double* rwork, la_int* iwork, la_int* info, size_t jobu_len, size_t jobv_len, size_t jobq_len);

// --- eigenproblems ----------------------------------------------------------------
void dsyevd_(const char* jobz, const char* uplo, const la_int* n, double* a, const la_int* lda, double* w,
             double* work, const la_int* lwork, la_int* iwork, const la_int* liwork, la_int* info, size_t jobz_len,
             size_t uplo_len);
// Three workspaces, each with its own length; setting any length to -1 asks for all three sizes.
// Eigenvalues come back ascending, and with jobz "V" the eigenvectors replace a.
void zheevd_(const char* jobz, const char* uplo, const la_int* n, complexnum* a, const la_int* lda, double* w,
             complexnum* work, const la_int* lwork, double* rwork, const la_int* lrwork, la_int* iwork,
             const la_int* liwork, la_int* info, size_t jobz_len, size_t uplo_len);
// A complex pair takes two entries, positive wi first; its vector is stored as real part in column
// j and imaginary part in column j + 1. A positive info means the iteration failed and no vectors
// were computed.
void dgeev_(const char* jobvl, const char* jobvr, const la_int* n, double* a, const la_int* lda, double* wr,
            double* wi, double* vl, const la_int* ldvl, double* vr, const la_int* ldvr, double* work,
            const la_int* lwork, la_int* info, size_t jobvl_len, size_t jobvr_len);
// One complex w per eigenvalue, so no pairing of columns; rwork needs 2 n doubles.
void zgeev_(const char* jobvl, const char* jobvr, const la_int* n, complexnum* a, const la_int* lda, complexnum* w,
            complexnum* vl, const la_int* ldvl, complexnum* vr, const la_int* ldvr, complexnum* work,
            const la_int* lwork, double* rwork, la_int* info, size_t jobvl_len, size_t jobvr_len);

// --- balancing and back-transformation ---------------------------------------------
void dgebal_(const char* job, const la_int* n, double* a, const la_int* lda, la_int* ilo, la_int* ihi, double* scale,
             la_int* info, size_t job_len);
// ilo, ihi and scale record the permutation and scaling. They must be kept for zgebak_ if
// eigenvectors are wanted for the original matrix.
void zgebal_(const char* job, const la_int* n, complexnum* a, const la_int* lda, la_int* ilo, la_int* ihi,
             double* scale, la_int* info, size_t job_len);
// Undoes balancing on m vectors stored in v. job, ilo, ihi and scale must be those of the dgebal_
// call; side tells right from left vectors, which scale inversely.
void dgebak_(const char* job, const char* side, const la_int* n, const la_int* ilo, const la_int* ihi,
             const double* scale, const la_int* m, double* v, const la_int* ldv, la_int* info, size_t job_len,
             size_t side_len);
// scale remains real here, as zgebal_ returns it.
void zgebak_(const char* job, const char* side, const la_int* n, const la_int* ilo, const la_int* ihi,
             const double* scale, const la_int* m, complexnum* v, const la_int* ldv, la_int* info, size_t job_len,
             size_t side_len);

// --- Hessenberg and Schur forms ----------------------------------------------------
void dgehrd_(const la_int* n, const la_int* ilo, const la_int* ihi, double* a, const la_int* lda, double* tau,
             double* work, const la_int* lwork, la_int* info);
// Reduces rows and columns ilo..ihi only, so a must already be triangular outside them, as
// balancing leaves it. Without balancing pass 1 and n.
void zgehrd_(const la_int* n, const la_int* ilo, const la_int* ihi, complexnum* a, const la_int* lda,
             complexnum* tau, complexnum* work, const la_int* lwork, la_int* info);
// Builds Q from the reflectors stored below the subdiagonal; ilo and ihi must match the reduction.
// It overwrites a, so the Hessenberg part must be copied first.
void dorghr_(const la_int* n, const la_int* ilo, const la_int* ihi, double* a, const la_int* lda, const double* tau,
             double* work, const la_int* lwork, la_int* info);
// Unitary counterpart, fed by zgehrd_.
void zunghr_(const la_int* n, const la_int* ilo, const la_int* ihi, complexnum* a, const la_int* lda,
             const complexnum* tau, complexnum* work, const la_int* lwork, la_int* info);
// With sort "N", select and bwork are not referenced. The real form is quasi-triangular: a complex
// pair stays as a 2 x 2 block, and is selected if either member is.
void dgees_(const char* jobvs, const char* sort, la_dselect2 select, const la_int* n, double* a, const la_int* lda,
            la_int* sdim, double* wr, double* wi, double* vs, const la_int* ldvs, double* work, const la_int* lwork,
            la_logical* bwork, la_int* info, size_t jobvs_len, size_t sort_len);
// The complex form is truly triangular, with the eigenvalues w on its diagonal.
void zgees_(const char* jobvs, const char* sort, la_zselect1 select, const la_int* n, complexnum* a,
            const la_int* lda, la_int* sdim, complexnum* w, complexnum* vs, const la_int* ldvs, complexnum* work,
            const la_int* lwork, double* rwork, la_logical* bwork, la_int* info, size_t jobvs_len, size_t sort_len);
// ifst and ilst are not const: if one points at the second row of a 2 x 2 block, it is moved to
// the first.
void dtrexc_(const char* compq, const la_int* n, double* t, const la_int* ldt, double* q, const la_int* ldq,
             la_int* ifst, la_int* ilst, double* work, la_int* info, size_t compq_len);
// No blocks exist in a complex triangular form, so the positions are const and no work array is
// needed.
void ztrexc_(const char* compq, const la_int* n, complexnum* t, const la_int* ldt, complexnum* q, const la_int* ldq,
             const la_int* ifst, const la_int* ilst, la_int* info, size_t compq_len);

// --- generalized Schur (QZ) ---------------------------------------------------------
void dgghrd_(const char* compq, const char* compz, const la_int* n, const la_int* ilo, const la_int* ihi, double* a,
             const la_int* lda, double* b, const la_int* ldb, double* q, const la_int* ldq, double* z,
             const la_int* ldz, la_int* info, size_t compq_len, size_t compz_len);
// b must be upper triangular on entry. compq and compz "I" start from the identity, while "V"
// multiplies into the matrix already supplied.
void zgghrd_(const char* compq, const char* compz, const la_int* n, const la_int* ilo, const la_int* ihi,
             complexnum* a, const la_int* lda, complexnum* b, const la_int* ldb, complexnum* q, const la_int* ldq,
             complexnum* z, const la_int* ldz, la_int* info, size_t compq_len, size_t compz_len);
// job "E" computes eigenvalues only, "S" the Schur form too. h and t are the Hessenberg and
// triangular pair that dgghrd_ produces.
void dhgeqz_(const char* job, const char* compq, const char* compz, const la_int* n, const la_int* ilo,
             const la_int* ihi, double* h, const la_int* ldh, double* t, const la_int* ldt, double* alphar,
             double* alphai, double* beta, double* q, const la_int* ldq, double* z, const la_int* ldz, double* work,
             const la_int* lwork, la_int* info, size_t job_len, size_t compq_len, size_t compz_len);
// A single complex alpha replaces alphar and alphai, and beta is complex in type as well.
void zhgeqz_(const char* job, const char* compq, const char* compz, const la_int* n, const la_int* ilo,
             const la_int* ihi, complexnum* h, const la_int* ldh, complexnum* t, const la_int* ldt,
             complexnum* alpha, complexnum* beta, complexnum* q, const la_int* ldq, complexnum* z, const la_int* ldz,
             complexnum* work, const la_int* lwork, double* rwork, la_int* info, size_t job_len, size_t compq_len,
             size_t compz_len);
// Runs the whole reduction from a general pair. Eigenvalues stay as alpha and beta, because
// dividing could overflow or hit a zero beta.
void dgges_(const char* jobvsl, const char* jobvsr, const char* sort, la_dselect3 selctg, const la_int* n, double* a,
            const la_int* lda, double* b, const la_int* ldb, la_int* sdim, double* alphar, double* alphai,
            double* beta, double* vsl, const la_int* ldvsl, double* vsr, const la_int* ldvsr, double* work,
            const la_int* lwork, la_logical* bwork, la_int* info, size_t jobvsl_len, size_t jobvsr_len,
            size_t sort_len);
// wantq and wantz are LOGICAL values passed by address, not characters, so no hidden lengths
// follow.
void dtgexc_(const la_logical* wantq, const la_logical* wantz, const la_int* n, double* a, const la_int* lda,
             double* b, const la_int* ldb, double* q, const la_int* ldq, double* z, const la_int* ldz, la_int* ifst,
             la_int* ilst, double* work, const la_int* lwork, la_int* info);
// Takes neither work nor lwork, unlike the real routine, and ifst is const while ilst is not.
void ztgexc_(const la_logical* wantq, const la_logical* wantz, const la_int* n, complexnum* a, const la_int* lda,
             complexnum* b, const la_int* ldb, complexnum* q, const la_int* ldq, complexnum* z, const la_int* ldz,
             const la_int* ifst, la_int* ilst, la_int* info);
// mm is the number of columns supplied, m the number used; a complex pair needs two. With howmny
// "B", vl and vr must hold the Schur vectors on entry, and the results are back-transformed.
void dtgevc_(const char* side, const char* howmny, const la_logical* select, const la_int* n, const double* s,
             const la_int* lds, const double* p, const la_int* ldp, double* vl, const la_int* ldvl, double* vr,
             const la_int* ldvr, const la_int* mm, la_int* m, double* work, la_int* info, size_t side_len,
             size_t howmny_len);
// One column is enough for each vector here, and rwork is an extra real workspace.
void ztgevc_(const char* side, const char* howmny, const la_logical* select, const la_int* n, const complexnum* s,
             const la_int* lds, const complexnum* p, const la_int* ldp, complexnum* vl, const la_int* ldvl,
             complexnum* vr, const la_int* ldvr, const la_int* mm, la_int* m, complexnum* work, double* rwork,
             la_int* info, size_t side_len, size_t howmny_len);

// --- Sylvester equations -------------------------------------------------------------
void dtrsyl_(const char* trana, const char* tranb, const la_int* isgn, const la_int* m, const la_int* n,
             const double* a, const la_int* lda, const double* b, const la_int* ldb, double* c, const la_int* ldc,
             double* scale, la_int* info, size_t trana_len, size_t tranb_len);
// Solves op(A) X + isgn X op(B) = scale C, with X replacing C. scale may be below 1 to prevent
// overflow, so the caller has to divide by it. info = 1 warns that close eigenvalues were
// perturbed.
void ztrsyl_(const char* trana, const char* tranb, const la_int* isgn, const la_int* m, const la_int* n,
             const complexnum* a, const la_int* lda, const complexnum* b, const la_int* ldb, complexnum* c,
             const la_int* ldc, double* scale, la_int* info, size_t trana_len, size_t tranb_len);

// --- auxiliaries ------------------------------------------------------------------
// sqrt(x^2 + y^2) without needless overflow.
double dlapy2_(const double* x, const double* y);

}  // extern "C"
